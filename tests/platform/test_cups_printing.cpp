#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/CupsJob.h"
#include "platform/ReportPrinter.h"
#include "support/CupsJobs.h"
#include "support/RenderedPdf.h"

using namespace platform;

namespace {

constexpr int JobTimeoutMs = 30000;

QString UniqueTitle(const char* what)
{
    return QStringLiteral("Tessaly%1%2x%3")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}

// The private files a printer run spools a queue's job into.
QStringList SpoolFiles() { return QDir(QDir::tempPath()).entryList({QStringLiteral("tessaly-job-*")}, QDir::Files); }

// A temporary folder of the test's own while it lives, so that jobs other tests spool at the
// same time cannot be taken for this test's leftovers.
class PrivateTemporaryFolder {
public:
    PrivateTemporaryFolder()
        : previous_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", folder_.path().toLocal8Bit());
    }
    ~PrivateTemporaryFolder() { qputenv("TMPDIR", previous_); }
    PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
    PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;

private:
    QTemporaryDir folder_;
    QByteArray previous_;
};

void DrawBox(TBaseReport& report)
{
    report.SetPen(clBlack, PenStyle::psClear, 1, PenMode::pmCopy);
    report.SetBrush(clBlack, BrushStyle::bsSolid, nullptr);
    report.Rectangle(1, 2, 3, 3);
}

} // namespace

// Qt's own CUPS engine submits the part printed so far when a job is aborted; a cancelled sheet
// run must leave the printer alone.
TEST(CupsPrinting, ARunThatDoesNotCompleteSubmitsNoJob)
{
    if (const QString why = WhyNoTestQueue(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    struct Ending {
        const char* name;
        std::function<void(TBaseReport&)> end;
    };
    const Ending endings[] = {
        {"Cancelled", [](TBaseReport& report) { report.Abort(); }},
        {"Failed", [](TBaseReport&) { throw std::runtime_error("the label could not be drawn"); }},
    };
    const PrivateTemporaryFolder temporaryFolder;
    for (const Ending& ending : endings) {
        const QString title = UniqueTitle(ending.name);
        TReportPrinter printer;
        printer.SetPrinterIndex(int(TReportPrinter::Printers().indexOf(TestQueue)));
        printer.Title = title;
        printer.OnPrint = [&](TBaseReport& report) {
            for (int sheet = 0; sheet < 3; ++sheet) {
                DrawBox(report);
                report.NewPage();
            }
            ending.end(report);
            DrawBox(report);
        };
        try {
            printer.Execute();
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(printer.Aborted()) << ending.name;
        EXPECT_EQ(printer.CupsJobId(), 0) << ending.name;
        EXPECT_TRUE(JobsTitled(TestQueue, title).isEmpty()) << ending.name << " run reached the queue";
    }
    EXPECT_TRUE(SpoolFiles().isEmpty()) << "the spooled job is deleted";
}

TEST(CupsPrinting, AJobSentToThePdfQueueArrivesOnItsPaperWithTheBoxInPlace)
{
    if (const QString why = WhyNoTestQueue(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    struct Sheet {
        const char* name;
        TOrientation orientation;
        QRectF box; // where the box lies on the sheet as it leaves the printer, in inches
    };
    const Sheet sheets[] = {
        {"Portrait", TOrientation::poPortrait, QRectF(1, 2, 2, 1)},
        // Landscape pages leave on upright paper, turned a quarter anticlockwise.
        {"Landscape", TOrientation::poLandScape, QRectF(2, 8, 1, 2)},
    };
    for (const Sheet& sheet : sheets) {
        const QString title = UniqueTitle(sheet.name);
        TReportPrinter printer;
        printer.SetPrinterIndex(int(TReportPrinter::Printers().indexOf(TestQueue)));
        printer.Title = title;
        printer.SetPaperSize(1, 0, 0);
        printer.SetOrientation(sheet.orientation);
        printer.OnPrint = DrawBox;
        printer.Execute();
        ASSERT_FALSE(printer.Aborted());
        const int jobId = printer.CupsJobId();
        ASSERT_NE(jobId, 0);
        ASSERT_TRUE(WaitForJobCompleted(jobId, JobTimeoutMs)) << sheet.name << " job did not complete";
        EXPECT_EQ(JobImpressionsCompleted(jobId), 1) << sheet.name;

        const QString arrived = CupsPdfOutput(jobId);
        if (arrived.isEmpty())
            GTEST_SKIP() << "cups-pdf wrote no file for job " << jobId << " into the job owner's ~/PDF";
        // The queue rewrites the document; the box must still be where it was drawn.
        constexpr int dpi = 100;
        QString whyNot;
        const QImage page = RenderFirstPdfPage(arrived, dpi, &whyNot);
        QFile::remove(arrived);
        if (page.isNull())
            GTEST_SKIP() << whyNot.toStdString();
        EXPECT_EQ(page.size(), QSize(850, 1100)) << sheet.name << ": a letter sheet";
        const QPoint corner = DarkBoxCorner(page, sheet.box.topLeft() * dpi, sheet.box.size() * dpi);
        EXPECT_NEAR(corner.x(), sheet.box.left() * dpi, 1) << sheet.name;
        EXPECT_NEAR(corner.y(), sheet.box.top() * dpi, 1) << sheet.name;
    }
}

// A queue that is gone by the end of the run (removed, or a name the server does not know).
TEST(CupsPrinting, ASubmissionCupsRefusesFailsWithCupsOwnReason)
{
    if (const QString why = WhyNoTestQueue(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QTemporaryFile document;
    ASSERT_TRUE(document.open());
    document.write("%PDF-1.4\n");
    document.close();
    try {
        SubmitCupsPdf(QStringLiteral("TessalyNoSuchQueue"), document.fileName(), QStringLiteral("Vorlane"), {});
        FAIL() << "the server took a job for a queue it does not have";
    } catch (const std::runtime_error& error) {
        const QString message = QString::fromLocal8Bit(error.what());
        EXPECT_TRUE(message.startsWith(QStringLiteral("The printer \"TessalyNoSuchQueue\" did not accept the job: ")))
            << error.what();
        EXPECT_GT(message.section(QStringLiteral(": "), 1).size(), 0) << "CUPS gave its reason";
    }
}
