/*
 * Runs poppler's pdftoppm, pdftotext and pdfinfo, found on the search path, each with a 60-second
 * limit, and puts into `whyNot` the reason a tool gave no answer. PdfTextInDrawingOrder and
 * PdfPageCount go through PopplerToolOutput. CountPdfPageDrawing reads the PDF bytes itself,
 * inflating content streams and scanning their operators.
 */
#include "support/RenderedPdf.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

QImage RenderFirstPdfPage(const QString& pdfFile, int dpi, QString* whyNot)
{
    // A missing tool yields a null image and a reason, not an error.
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty()) {
        *whyNot = QStringLiteral("pdftoppm (poppler-utils) is not installed");
        return {};
    }
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess process;
    // With -singlefile, pdftoppm writes only the first page, to the prefix plus ".png" with no
    // page number, which is the name read back below; the folder is removed when `folder` is
    // destroyed on return.
    process.start(renderer,
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-gray"),
                   QStringLiteral("-png"), pdfFile, prefix});
    // waitForFinished is false when the process did not start or ran past 60000 ms; in either
    // case, and on a non-zero exit, stderr becomes the reason.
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
    return PopplerToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdfFile, QStringLiteral("-")},
                             whyNot);
}

int PdfPageCount(const QString& pdfFile, QString* whyNot)
{
    const QString info = PopplerToolOutput(QStringLiteral("pdfinfo"), {pdfFile}, whyNot);
    // For example, "Pages:          3" gives 3 after the six-character label is dropped and the
    // rest trimmed; with no such line, including the empty output of a failed tool, the count is
    // 0.
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

namespace {

constexpr int SearchMargin = 4;

// Pixels outside the page count as light, so the scans may start past the image's edge.
bool Dark(const QImage& page, int x, int y) { return page.valid(x, y) && qGray(page.pixel(x, y)) < 128; }

} // namespace

QPoint DarkBoxCorner(const QImage& page, const QPointF& corner, const QSizeF& size)
{
    // For corner (100, 50) and size (20, 10), row 55 is scanned over x 96 to 104 and column 110
    // over y 46 to 54; each loop keeps the first dark pixel it meets.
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

namespace {

// The streams of a PDF file that inflate to text (the page contents); fonts, pictures and streams
// stored as they are are left out.
QList<QByteArray> InflatedStreams(const QByteArray& pdf)
{
    static const QRegularExpression stream(QStringLiteral("stream\\r?\\n"));
    QList<QByteArray> streams;
    const QString text = QString::fromLatin1(pdf);
    for (QRegularExpressionMatchIterator it = stream.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype start = match.capturedEnd();
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        // qUncompress wants the inflated size first; a guess that is too small is doubled.
        QByteArray framed("\x00\x01\x00\x00", 4);
        framed += pdf.mid(start, end - start);
        const QByteArray inflated = qUncompress(framed);
        // Only output made entirely of printable ASCII and line breaks counts as text; a stream
        // that fails to inflate gives an empty array and is skipped as well.
        const bool text = std::all_of(inflated.begin(), inflated.end(),
                                      [](char c) { return c == '\n' || c == '\r' || (c >= ' ' && c <= '~'); });
        if (!inflated.isEmpty() && text)
            streams.append(inflated);
    }
    return streams;
}

} // namespace

PdfPageDrawing CountPdfPageDrawing(const QString& pdfFile)
{
    static const QSet<QByteArray> painting = {"f",  "f*", "F",  "S", "s",  "B",  "B*", "b",
                                              "b*", "Tj", "TJ", "'", "\"", "Do", "sh"};
    QFile file(pdfFile);
    PdfPageDrawing result;
    if (!file.open(QIODevice::ReadOnly))
        return result;
    result.Read = true;
    for (const QByteArray& content : InflatedStreams(file.readAll())) {
        // One flag per open "q", kept separately for each content stream.
        QList<bool> paintedInGroup;
        for (const QByteArray& token : content.simplified().split(' ')) {
            if (token == "q") {
                paintedInGroup.append(false);
            } else if (token == "Q" && !paintedInGroup.isEmpty()) {
                const bool painted = paintedInGroup.takeLast();
                result.EmptyGroups += painted ? 0 : 1;
                // A painted inner group marks its enclosing group as painted: "q q 0 0 1 1 re f Q
                // Q" counts no empty group, while "q q Q 0 0 1 1 re f Q" counts one.
                if (painted && !paintedInGroup.isEmpty())
                    paintedInGroup.last() = true;
            } else if (painting.contains(token) && !paintedInGroup.isEmpty()) {
                paintedInGroup.last() = true;
            } else if (token == "W" || token == "W*") {
                // Clip operators are counted wherever they appear, inside a group or outside one.
                ++result.Clips;
            }
        }
    }
    return result;
}
