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

QString PopplerToolOutput(const QString& tool, const QStringList& arguments, QString* whyNot)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        *whyNot = tool + QStringLiteral(" (poppler-utils) is not installed");
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *whyNot = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfTextInDrawingOrder(const QString& pdfFile, QString* whyNot)
{
    return PopplerToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdfFile, QStringLiteral("-")}, whyNot);
}

int PdfPageCount(const QString& pdfFile, QString* whyNot)
{
    const QString info = PopplerToolOutput(QStringLiteral("pdfinfo"), {pdfFile}, whyNot);
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

namespace {

constexpr int SearchMargin = 4;

bool Dark(const QImage& page, int x, int y)
{
    return page.valid(x, y) && qGray(page.pixel(x, y)) < 128;
}

} // namespace

QPoint DarkBoxCorner(const QImage& page, const QPointF& corner, const QSizeF& size)
{
    const int middleRow = qRound(corner.y() + size.height() / 2);
    const int middleColumn = qRound(corner.x() + size.width() / 2);
    QPoint found(-1, -1);
    for (int x = qRound(corner.x()) - SearchMargin; x <= qRound(corner.x()) + SearchMargin && found.x() < 0; ++x)
        if (Dark(page, x, middleRow))
            found.setX(x);
    for (int y = qRound(corner.y()) - SearchMargin; y <= qRound(corner.y()) + SearchMargin && found.y() < 0; ++y)
        if (Dark(page, middleColumn, y))
            found.setY(y);
    return found;
}
