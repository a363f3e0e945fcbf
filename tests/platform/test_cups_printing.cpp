#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/ReportPrinter.h"
#include "support/RenderedPdf.h"

using namespace platform;

namespace {

// The queue scripts/start-cups.sh sets up: cups-pdf, which writes every job as a PDF file into
// ~/PDF/, named after the job's title.
const QString QueueName = QStringLiteral("PDF");
constexpr qint64 JobTimeoutMs = 60000;

QString OutputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The file cups-pdf made of the job titled `title`, once the queue is empty; empty on time-out.
QString WaitForJobFile(const QString& title)
{
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    const QDir output(QDir::homePath() + QStringLiteral("/PDF"));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < JobTimeoutMs) {
        // A file appears shortly before it is complete: only an empty queue means it is.
        if (OutputOf(lpstat, {QStringLiteral("-o"), QueueName}).trimmed().isEmpty()) {
            const QStringList files = output.entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
            if (!files.isEmpty())
                return output.filePath(files.first());
        }
        QThread::msleep(100);
    }
    return QString();
}

} // namespace

TEST(CupsPrinting, AJobSentToThePdfQueueArrivesAsAPdfFile)
{
    const QStringList printers = TReportPrinter::Printers();
    if (!printers.contains(QueueName))
        GTEST_SKIP() << "No CUPS queue named PDF: the CUPS daemon is not running here or has no cups-pdf "
                        "queue (scripts/start-cups.sh starts it and creates the queue)";
    if (QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty())
        GTEST_SKIP() << "lpstat (cups-client) is not installed, so the end of the job cannot be seen";

    const QString title = QStringLiteral("TessalyCupsCheck%1x%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QDateTime::currentMSecsSinceEpoch());
    TReportPrinter printer;
    printer.SetPrinterIndex(int(printers.indexOf(QueueName)));
    printer.Title = title;
    printer.SetPaperSize(1, 0, 0);
    printer.OnPrint = [](TBaseReport& report) {
        report.SetPen(clBlack, PenStyle::psClear, 1, PenMode::pmCopy);
        report.SetBrush(clBlack, BrushStyle::bsSolid, nullptr);
        report.Rectangle(1, 2, 3, 3);
    };
    printer.Execute();
    ASSERT_FALSE(printer.Aborted());

    const QString arrived = WaitForJobFile(title);
    ASSERT_FALSE(arrived.isEmpty()) << "no file for job " << title.toStdString() << " in ~/PDF within 60 s";
    QFile file(arrived);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    file.close();

    // The queue rewrites the document; the box must still be where it was drawn.
    constexpr int dpi = 100;
    QString whyNot;
    const QImage page = RenderFirstPdfPage(arrived, dpi, &whyNot);
    QFile::remove(arrived);
    if (page.isNull())
        GTEST_SKIP() << whyNot.toStdString();
    EXPECT_EQ(page.size(), QSize(850, 1100)) << "a letter sheet";
    const QPoint corner = DarkBoxCorner(page, QPointF(1, 2) * dpi, QSizeF(2, 1) * dpi);
    EXPECT_NEAR(corner.x(), 100, 1);
    EXPECT_NEAR(corner.y(), 200, 1);
}
