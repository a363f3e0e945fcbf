#include "support/RenderedPdf.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

QImage RenderFirstPdfPage(const QString& pdfFile, int dpi, QString* whyNot)
{
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty()) {
        *whyNot = QStringLiteral("pdftoppm (poppler-utils) is not installed");
        return {};
    }
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(renderer, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                             QStringLiteral("-gray"), QStringLiteral("-png"), pdfFile, prefix});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *whyNot = QStringLiteral("pdftoppm failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    QImage page(prefix + QStringLiteral(".png"));
    if (page.isNull())
        *whyNot = QStringLiteral("pdftoppm wrote no readable page");
    return page.convertToFormat(QImage::Format_Grayscale8);
}

namespace {

bool Dark(const QImage& page, int x, int y)
{
    return page.valid(x, y) && qGray(page.pixel(x, y)) < 128;
}

} // namespace

int FirstDarkColumn(const QImage& page, int y, int fromX, int span)
{
    for (int x = fromX; x < fromX + span; ++x)
        if (Dark(page, x, y))
            return x;
    return -1;
}

int FirstDarkRow(const QImage& page, int x, int fromY, int span)
{
    for (int y = fromY; y < fromY + span; ++y)
        if (Dark(page, x, y))
            return y;
    return -1;
}
