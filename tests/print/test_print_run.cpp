/*
 * Tests the label print loop and the print status window that runs it. PrintLabelSheets walks a
 * TLabelPrintJob's grid sheet by sheet and calls PrintObject on each panel object at the origin of
 * each chosen position. PrintProbe records those calls, and TReportFiler records the pages into a
 * QBuffer that ReadRecordedPages counts. Merge data turns selected positions into records and sets
 * the sheet count. PrepareLabelPrint builds a job from a TPrintRequest. TLabelPrinter runs one job
 * per window: ChooseTarget must come before RunJob, and cancel clicks are queued with zero-delay
 * timers that fire while the run processes events.
 */
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "merge/MergeData.h"
#include "platform/Prompts.h"
#include "platform/ReportFiler.h"
#include "platform/ReportPrinter.h"
#include "print/Printlbl.h"
#include "support/CupsJobs.h"
#include "support/PanelFixture.h"
#include "support/RecordingPrompts.h"
#include "support/TestObject.h"

using namespace platform;

namespace {

// A counter-like label object: it steps a value per printed label and records where it printed
// and which value it printed there.
class PrintProbe : public TestObject {
public:
    using TestObject::TestObject;

    // One PrintObject call: the position's origin in inches and the counter value at that moment.
    struct Print {
        double x;
        double y;
        int value;
        bool operator==(const Print&) const = default;
    };

    // Starting at 100 makes a reset tell apart from the default 0. The first label printed after a
    // reset sees 100, and NextCount steps it afterwards.
    void ResetCount() override { value = 100; }
    void NextCount() override { ++value; }
    // Called once for each position printed. It keeps the running label number and the record's
    // Name, and draws a small rectangle so the page has content.
    void PrintObject(Report& report, double x, double y, const merge::TLabelContext& label) override
    {
        printed.append({x, y, value});
        labelNumbers.append(label.LabelNumber);
        names.append(label.Record.Value(QStringLiteral("Name")));
        report.Rectangle(x, y, x + 0.5, y + 0.25);
    }

    int value = 0;
    QList<Print> printed;
    QList<int> labelNumbers;
    QStringList names;
};

// A 3 by 10 sheet with one inch steps across and a quarter inch down, from (0.5, 0.25).
TLabelPrintJob ThreeByTen()
{
    // Position n sits at column (n-1) % 3 and row (n-1) / 3, at x = 0.5 + column and y = 0.25 +
    // row * 0.25. For example, position 5 is at (1.5, 0.5) and position 30 at (2.5, 2.5).
    TLabelPrintJob job;
    job.NumberAcross = 3;
    job.NumberDown = 10;
    job.LeftStart = 0.5;
    job.TopStart = 0.25;
    job.HorizontalStep = 1;
    job.VerticalStep = 0.25;
    return job;
}

// Position numbers count from 1 and the selection table from 0. The numbers must be in the table's
// range, because the index is not checked.
LabelSelection Only(std::initializer_list<int> positionNumbers)
{
    LabelSelection selection{};
    for (const int number : positionNumbers)
        selection[number - 1] = true;
    return selection;
}

class PrintRunTest : public PanelTest {
protected:
    PrintRunTest()
    {
        // Every run prints through this single probe on the panel.
        probe = new PrintProbe(panel->Owner());
        probe->Loaded();
        panel->AddObject(probe, TRect::Bounds(10, 10, 40, 20));
        // The buffer is opened read-write before the filer gets it, so pages can be recorded into
        // it and read back.
        stream.open(QIODevice::ReadWrite);
        filer.SetStream(&stream);
        filer.SetStatusLabel(&status);
    }

    // Runs `job` on the page recorder and returns the number of recorded sheets.
    qsizetype Run(TLabelPrintJob& job, const std::function<void()>& processMessages = {})
    {
        // The counters are reset before each run, so the values the probe records start at 100
        // every time.
        panel->ResetCountAll();
        // The lambda captures `job` by reference, so changes the loop makes to the job (PageCount,
        // MergeLabels, Stop) are visible to the test after Run.
        filer.OnPrint = [&](TBaseReport& report) { PrintLabelSheets(job, *panel, report, processMessages); };
        filer.Execute();
        return ReadRecordedPages(stream).size();
    }

    PrintProbe* probe = nullptr;
    QBuffer stream;
    QLabel status;
    TReportFiler filer;
};

} // namespace

TEST_F(PrintRunTest, EverySheetPrintsTheSelectedPositionsAndCountersContinue)
{
    TLabelPrintJob job = ThreeByTen();
    // Positions 1, 5 and 30 lie at (0.5, 0.25), (1.5, 0.5) and (2.5, 2.5). Two sheets repeat them,
    // giving six prints.
    job.Selected = Only({1, 5, 30});
    job.PageCount = 2;
    EXPECT_EQ(Run(job), 2);
    const QList<PrintProbe::Print> sheet = {{0.5, 0.25, 0}, {1.5, 0.5, 0}, {2.5, 2.5, 0}};
    ASSERT_EQ(probe->printed.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(probe->printed[i].x, sheet[i % 3].x) << i;
        EXPECT_DOUBLE_EQ(probe->printed[i].y, sheet[i % 3].y) << i;
        // The value grows by one per printed label across both sheets, so the second sheet
        // continues from 103.
        EXPECT_EQ(probe->printed[i].value, 100 + i) << "the counter steps at printed positions only";
    }
    EXPECT_EQ(probe->labelNumbers, QList<int>({1, 2, 3, 4, 5, 6})) << "labels are numbered across sheets";
    // The status label ends on the last label printed: position 30 of sheet 2.
    EXPECT_EQ(status.text(), QStringLiteral("Printed label 30 on page 2"));
}

// A preview holds its pages in memory, so a merge's preview stops at MaxPreviewSheets; a print
// goes on to the last record.
TEST_F(PrintRunTest, AMergesPreviewRecordsAtMostItsLimitOfSheets)
{
    // One selected position takes one record per sheet, so MaxPreviewSheets + 1 records would need
    // one sheet more than a preview records.
    QByteArray csv = "Name\n";
    for (int record = 1; record <= MaxPreviewSheets + 1; ++record)
        csv += "R" + QByteArray::number(record) + "\n";
    const merge::TMergeDataResult read = merge::ParseMergeData(csv);
    ASSERT_TRUE(read.Ok());
    TLabelPrintJob job = ThreeByTen();
    job.Selected = Only({1});
    job.MergeData = &read.Data;
    job.PrintToPrinter = false;
    EXPECT_EQ(Run(job), MaxPreviewSheets);
    EXPECT_EQ(probe->names.size(), MaxPreviewSheets);
    EXPECT_EQ(probe->names.last(), QStringLiteral("R%1").arg(MaxPreviewSheets));
    // The full merge still needs MaxPreviewSheets + 1 sheets; only the preview's recording stops
    // early.
    EXPECT_EQ(job.SheetsForLabels(job.MergeLabels->Count()), MaxPreviewSheets + 1);
}

TEST_F(PrintRunTest, MergeDataGivesEachSelectedPositionTheNextRecordAndAsManySheetsAsTheRecordsNeed)
{
    // Seven records on three selected positions need ceil(7 / 3) = 3 sheets, whatever PageCount
    // was set to.
    const merge::TMergeDataResult read = merge::ParseMergeData("Name\nA\nB\nC\nD\nE\nF\nG\n");
    ASSERT_TRUE(read.Ok());
    TLabelPrintJob job = ThreeByTen();
    job.Selected = Only({1, 5, 30});
    job.PageCount = 1; // the records decide
    job.MergeData = &read.Data;
    EXPECT_EQ(Run(job), 3);
    EXPECT_EQ(job.PageCount, 3);
    EXPECT_EQ(probe->names, QStringList({"A", "B", "C", "D", "E", "F", "G"}));
    EXPECT_EQ(probe->labelNumbers, QList<int>({1, 2, 3, 4, 5, 6, 7}));
    // Records 1 to 6 fill sheets 1 and 2. Record 7 lands on position 1 of sheet 3, at y = 0.25.
    EXPECT_DOUBLE_EQ(probe->printed.last().y, 0.25) << "the seventh record takes position 1 of the third sheet";

    probe->names.clear();
    // Run again as a preview, the merge keeps its three sheets and all seven records.
    job.PrintToPrinter = false;
    Run(job);
    EXPECT_EQ(job.PageCount, 3) << "a preview shows every sheet of a merge";
    EXPECT_EQ(probe->names, QStringList({"A", "B", "C", "D", "E", "F", "G"}));
}

TEST_F(PrintRunTest, APreviewRecordsOneSheetWhateverThePageCount)
{
    TLabelPrintJob job = ThreeByTen();
    job.PrintToPrinter = false;
    job.PageCount = 5;
    job.Selected = Only({2});
    EXPECT_EQ(Run(job), 1);
    // A preview without merge data records a single sheet and writes that back into PageCount.
    EXPECT_EQ(job.PageCount, 1);
    EXPECT_EQ(probe->printed.size(), 1);
}

TEST_F(PrintRunTest, NothingSelectedPrintsNothing)
{
    TLabelPrintJob job = ThreeByTen();
    job.Selected = LabelSelection{};
    job.PageCount = 2;
    // The sheets are still produced, only with no label on them.
    EXPECT_EQ(Run(job), 2);
    EXPECT_TRUE(probe->printed.isEmpty());
}

TEST_F(PrintRunTest, GuttersShiftTheSecondHalfOfTheColumnsAndRows)
{
    struct Case {
        int across;
        int down;
        double horizontalGutter;
        double verticalGutter;
        QList<double> xs; // of the first row
        QList<double> ys; // of the first column
    };
    // The gutter is added from column or row count / 2 on. With 3 across, columns 1 and 2 move by
    // 0.25: 1.5 becomes 1.75 and 2.5 becomes 2.75. With 3 down, rows 1 and 2 move by 0.125: 0.5
    // becomes 0.625 and 0.75 becomes 0.875.
    const Case cases[] = {
        {3, 2, 0.25, 0, {0.5, 1.75, 2.75}, {0.25, 0.5}},
        {2, 3, 0, 0.125, {0.5, 1.5}, {0.25, 0.625, 0.875}},
        {4, 1, -0.25, 0, {0.5, 1.5, 2.5, 3.5}, {0.25}}, // a negative gutter is ignored
    };
    for (const Case& c : cases) {
        TLabelPrintJob job = ThreeByTen();
        job.NumberAcross = c.across;
        job.NumberDown = c.down;
        job.HorizontalGutter = c.horizontalGutter;
        job.VerticalGutter = c.verticalGutter;
        for (int column = 0; column < c.across; ++column)
            EXPECT_DOUBLE_EQ(LabelPrintOrigin(job, column, 0).X, c.xs[column]) << c.across << " across";
        for (int row = 0; row < c.down; ++row)
            EXPECT_DOUBLE_EQ(LabelPrintOrigin(job, 0, row).Y, c.ys[row]) << c.down << " down";
    }
}

TEST_F(PrintRunTest, NudgesMoveTheStartsAndWidenTheSteps)
{
    // The nudges count in 32nds of an inch. The first one moves the top start: 0.5 + 4/32 = 0.625.
    // The second moves the left start by -2/32, the third widens the vertical step by 1/32 and the
    // fourth widens the horizontal step by 3/32.
    TLayoutWorkingCopy layout = ToWorkingCopy(DefaultLayout());
    layout.TopMargin = 0.5f;
    TLabelPrintJob job;
    job.SetSheet(layout, TPrinterNudges{4, -2, 1, 3});
    EXPECT_DOUBLE_EQ(LabelPrintOrigin(job, 0, 0).Y, 0.625);
    EXPECT_DOUBLE_EQ(job.LeftStart, double(layout.LeftMargin) - 2 / 32.0);
    EXPECT_DOUBLE_EQ(job.VerticalStep, double(layout.VerticalPitch) + 1 / 32.0);
    EXPECT_DOUBLE_EQ(job.HorizontalStep, double(layout.HorizontalPitch) + 3 / 32.0);
    EXPECT_EQ(job.NumberAcross, layout.NumberAcross);
    EXPECT_EQ(job.NumberDown, layout.NumberDown);
}

TEST_F(PrintRunTest, StopAndAbortEndTheLoopBeforeTheNextLabel)
{
    TLabelPrintJob job = ThreeByTen();
    // The callback runs between labels. Setting Stop once two labels have printed ends the loop
    // before a third.
    Run(job, [&] {
        if (probe->printed.size() == 2)
            job.Stop = true;
    });
    EXPECT_EQ(probe->printed.size(), 2);

    probe->printed.clear();
    TLabelPrintJob other = ThreeByTen();
    other.PageCount = 3;
    // Aborting the filer after four labels ends the three-sheet run there, and the filer reports
    // it as aborted.
    Run(other, [&] {
        if (probe->printed.size() == 4)
            filer.Abort();
    });
    EXPECT_EQ(probe->printed.size(), 4);
    EXPECT_TRUE(filer.Aborted());
}

TEST_F(PrintRunTest, GridsLargerThanTheSelectionTablePrintOnlyWhatItHolds)
{
    TLabelPrintJob job = ThreeByTen();
    job.NumberAcross = 30;
    job.NumberDown = 20; // 600 positions, room for 501
    job.Selected = AllLabelsSelected();
    Run(job);
    // All selected still prints no more positions than the selection table holds.
    EXPECT_EQ(probe->printed.size(), MaxLabelPositions);
}

TEST(PrintStatus, FinalTexts)
{
    struct Case {
        bool printing;
        bool aborted;
        bool complex;
        const char* text;
    };
    // When aborted, only printing matters: the complex flag does not change the cancel texts. \r
    // marks the line breaks.
    const Case cases[] = {
        {true, true, true, "\rLabel Print Canceled!"},
        {false, true, false, "\rLabel Preview Canceled!"},
        {true, false, true,
         "Print job completed and sent to printer!\r\rNote: this label contains complex shapes or text.\r"
         "Please be patient while the printer produces its\routput..."},
        {false, false, true,
         "Label preview ready to view!\r\rNote: This label contains complex shapes or text.\r"
         "Please be patient while the label previewer\rprepares the viewing page"},
        {true, false, false, "Label Print Completed!"},
        {false, false, false, "\rLabel Preview Ready!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinalStatus(c.printing, c.aborted, c.complex), QString::fromLatin1(c.text)) << c.text;
}

// A sheet already partly used: the first sheet prints its chosen positions from the start
// position on, every later sheet all of them, and the records a merge needs count so.
TEST_F(PrintRunTest, TheFirstSheetStartsAtTheStartPositionAndLaterSheetsAreWhole)
{
    // With positions 1 to 4 selected and start 3, sheet 1 prints positions 3 and 4, and sheet 2
    // prints all four, which gives LabelsOnSheets(2) = 2 + 4 = 6.
    TLabelPrintJob job = ThreeByTen();
    job.Selected = Only({1, 2, 3, 4});
    job.StartPosition = 3;
    job.PageCount = 2;
    EXPECT_EQ(Run(job), 2);
    QList<std::pair<double, double>> places;
    for (const PrintProbe::Print& print : probe->printed)
        places.append({print.x, print.y});
    const QList<std::pair<double, double>> expected{{2.5, 0.25}, {0.5, 0.5}, // positions 3 and 4
                                                    {0.5, 0.25}, {1.5, 0.25}, {2.5, 0.25}, {0.5, 0.5}};
    EXPECT_EQ(places, expected);
    EXPECT_EQ(job.LabelsOnSheets(2), 6);

    struct Case {
        int start;
        int records;
        int sheets;
    };
    // With start 3, sheet 1 holds 2 records and each later sheet 4: 3 records need 2 sheets, 6 fit
    // in 2, 7 need 3. With start 5, sheet 1 holds none of positions 1 to 4, so 4 records need 2
    // sheets.
    for (const Case& c : {Case{1, 4, 1}, Case{3, 2, 1}, Case{3, 3, 2}, Case{3, 6, 2}, Case{3, 7, 3}, Case{5, 4, 2}}) {
        job.StartPosition = c.start;
        EXPECT_EQ(job.SheetsForLabels(c.records), c.sheets) << c.start << " " << c.records;
    }
}

// The print dialog and the batch tool both start a run from a request: the job takes its sheet
// with the nudges, selection, sheets and data; the panel prints or previews from its counters'
// start; the report takes the title and the layout's paper.
TEST_F(PrintRunTest, APrintRequestMakesTheJobThePanelAndTheReportReady)
{
    // Only the data's address is compared, so empty merge data will do.
    const merge::TMergeData data;
    merge::TMergeProblems problems;
    TPrintRequest request;
    request.Layout.NumberAcross = 3;
    request.Layout.NumberDown = 10;
    request.Layout.LeftMargin = 0.5f;
    request.Layout.HorizontalPitch = 1;
    request.Layout.PaperSize = QStringLiteral("A4L");
    // 16/32 inch added to the 0.5 margin gives the left start of 1.0 checked below.
    request.Nudges.LeftMarginNudge = 16;
    request.Selected = Only({2, 4});
    // Zero sheets is raised to the one-sheet minimum.
    request.Sheets = 0;
    request.MergeData = &data;
    request.MergeProblems = &problems;
    for (const bool printing : {false, true}) {
        // Stepping the probe first shows that PrepareLabelPrint itself resets the counters back to
        // 100.
        probe->NextCount();
        request.PrintToPrinter = printing;
        const TLabelPrintJob job = PrepareLabelPrint(request, *panel, filer);
        EXPECT_EQ(job.PrintToPrinter, printing);
        EXPECT_EQ(job.NumberAcross, 3);
        EXPECT_DOUBLE_EQ(job.LeftStart, 1.0);
        EXPECT_EQ(job.Selected, request.Selected);
        EXPECT_EQ(job.PageCount, 1) << "at least one sheet";
        EXPECT_EQ(job.MergeData, &data);
        EXPECT_EQ(job.MergeProblems, &problems);
        EXPECT_TRUE(panel->Printing());
        EXPECT_EQ(panel->Previewing(), !printing) << "a print after a preview is no preview";
        EXPECT_EQ(probe->value, 100) << "the counters start again";
        EXPECT_EQ(filer.Title, QStringLiteral("Vorlane"));
        // A4L is landscape A4, so the width is the long side, 11.69 inches.
        EXPECT_NEAR(filer.PageSizeInches().width(), 11.69, 0.01);
    }
}

// --- The print status window -----------------------------------------------------------------

class StatusWindowTest : public PrintRunTest {
protected:
    // The window gets a 3 by 10 job with positions 1 to 3 and this panel, with counters reset;
    // each test still chooses the target.
    StatusWindowTest()
    {
        window.SetJob(ThreeByTen());
        window.Job().Selected = Only({1, 2, 3});
        window.LabelPanel = panel.get();
        panel->ResetCountAll();
    }
    QString Status() const { return window.RStatusLabel()->text(); }

    TLabelPrinter window;
    RecordingPrompts prompts;
};

TEST_F(StatusWindowTest, APreviewRunsOnceAndEndsReadyToView)
{
    // A preview records into the buffer, and its button starts as Stop.
    window.ChooseTarget(false, &stream);
    EXPECT_EQ(window.CancelButton()->text(), QStringLiteral("Stop"));
    window.RunJob();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Preview Status"));
    // The window shows the final texts with \n where FinalStatus uses \r.
    EXPECT_EQ(Status(), QStringLiteral("\nLabel Preview Ready!"));
    EXPECT_EQ(window.CancelButton()->text(), QStringLiteral("Ok"));
    EXPECT_FALSE(window.Report->Aborted());
    EXPECT_EQ(ReadRecordedPages(stream).size(), 1);
    EXPECT_EQ(probe->printed.size(), 3);

    // A second RunJob on the same window prints nothing more.
    window.RunJob();
    EXPECT_EQ(probe->printed.size(), 3) << "one run per window";
}

// The button acts by the window's state, and its caption follows the state through a run.
TEST_F(StatusWindowTest, TheButtonsCaptionFollowsItsState)
{
    using State = TLabelPrinter::TButtonState;
    // Maps each button state to the caption it must show.
    const QMap<State, QString> captions{{State::Cancel, QStringLiteral("Cancel")},
                                        {State::Stop, QStringLiteral("Stop")},
                                        {State::Ok, QStringLiteral("Ok")}};
    QTemporaryDir folder;
    for (const bool printing : {true, false}) {
        SCOPED_TRACE(printing ? "print" : "preview");
        TLabelPrinter run;
        run.SetJob(ThreeByTen());
        run.LabelPanel = panel.get();
        run.ChooseTarget(printing, &stream);
        // A print without a PDF file would go to a printer, so the run writes into the temporary
        // folder instead.
        if (printing)
            run.LabelReportPrinter().SetPdfFile(folder.filePath(QStringLiteral("run.pdf")));
        // Before the run, a print's button reads Cancel and a preview's reads Stop. Both end as
        // Ok.
        EXPECT_EQ(run.ButtonState(), printing ? State::Cancel : State::Stop);
        EXPECT_EQ(run.CancelButton()->text(), captions.value(run.ButtonState()));
        run.RunJob();
        EXPECT_EQ(run.ButtonState(), State::Ok);
        EXPECT_EQ(run.CancelButton()->text(), captions.value(run.ButtonState()));
    }
}

TEST_F(StatusWindowTest, StopDuringAPreviewCancelsIt)
{
    window.ChooseTarget(false, &stream);
    // The zero-delay timer fires when the run first processes events, after the first label, so
    // exactly one label prints.
    QTimer::singleShot(0, &window, [this] { window.CancelButtonClick(); });
    window.RunJob();
    EXPECT_TRUE(window.Job().Stop);
    EXPECT_TRUE(window.Report->Aborted());
    EXPECT_EQ(probe->printed.size(), 1);
    EXPECT_EQ(Status(), QStringLiteral("\nLabel Preview Canceled!"));
    // Stopping a preview asks no question.
    EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(StatusWindowTest, StopBeforeAPreviewBeginsCancelsIt)
{
    window.ChooseTarget(false, &stream);
    window.CancelButtonClick(); // the window shows before its run begins
    window.RunJob();
    EXPECT_TRUE(window.Cancelled());
    EXPECT_TRUE(probe->printed.isEmpty());
    EXPECT_EQ(Status(), QStringLiteral("\nLabel Preview Canceled!"));
}

TEST_F(StatusWindowTest, CancelWhilePrintingAsksAndDropsTheDocument)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("run.pdf"));
    // A print records into no buffer; the PDF file set next is its target.
    window.ChooseTarget(true, nullptr);
    window.LabelReportPrinter().SetPdfFile(pdf);
    window.Job().PageCount = 2;
    prompts.answerYes = false;
    // Two cancel clicks are queued. The first is answered no and the run continues; the second is
    // answered yes and cancels it. That gives the two identical questions checked below.
    QTimer::singleShot(0, &window, [this] { window.CancelButtonClick(); });
    QTimer::singleShot(0, &window, [this] {
        prompts.answerYes = true;
        window.CancelButtonClick();
    });
    window.RunJob();
    EXPECT_EQ(prompts.questions, QStringList(2, QStringLiteral("Information|Cancel Label Printing?")));
    EXPECT_EQ(prompts.questionIcons, QList<QuestionIcon>(2, QuestionIcon::Information));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Status "));
    EXPECT_EQ(Status(), QStringLiteral("\nLabel Print Canceled!"));
    // Two sheets of three positions would be 6 labels; the run was cancelled before all of them
    // printed.
    EXPECT_LT(probe->printed.size(), 6);
    // A cancelled print leaves no PDF behind.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(StatusWindowTest, CancelWhilePrintingToACupsQueueSubmitsNothing)
{
    // The test needs a CUPS test queue and is skipped with the reason when there is none.
    if (const QString why = WhyNoTestQueue(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // The process id and the current milliseconds make the job title unique, so the queue search
    // below finds only this run.
    const QString title = QStringLiteral("TessalyCancelledRun%1x%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QDateTime::currentMSecsSinceEpoch());
    window.ChooseTarget(true, nullptr);
    window.LabelReportPrinter().SetPrinterIndex(int(TReportPrinter::Printers().indexOf(TestQueue)));
    window.LabelReportPrinter().Title = title;
    // 2000 sheets make sure the cancel arrives long before the run could finish.
    window.Job().PageCount = 2000;
    prompts.answerYes = true;
    QTimer::singleShot(0, &window, [this] { window.CancelButtonClick(); });
    window.RunJob();
    EXPECT_EQ(Status(), QStringLiteral("\nLabel Print Canceled!"));
    EXPECT_LT(probe->printed.size(), 6000);
    // Nothing bearing the title reached the queue.
    EXPECT_TRUE(JobsTitled(TestQueue, title).isEmpty()) << "the cancelled run reached the queue";
}

TEST_F(StatusWindowTest, AFinishedPrintSaysSoAndOkClosesTheWindow)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("run.pdf"));
    window.ChooseTarget(true, nullptr);
    window.LabelReportPrinter().SetPdfFile(pdf);
    // The paper is set on the report before the run, from the layout's paper code.
    SetReportPaper(*window.Report, QStringLiteral("A4L"));
    window.Job().PageCount = 2;
    window.show();
    window.RunJob();
    EXPECT_EQ(Status(), QStringLiteral("Label Print Completed!"));
    EXPECT_EQ(probe->printed.size(), 6);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The PDF holds two pages, the two sheets of the job.
    EXPECT_TRUE(file.readAll().contains("/Count 2"));

    // After a finished run the button reads Ok, and clicking it hides the window with a Rejected
    // result.
    window.CancelButton()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(StatusWindowTest, AFailingRunClosesTheWindowAsAborted)
{
    window.ChooseTarget(false, nullptr); // the recorder has nowhere to write
    window.show();
    window.RunJob();
    // A run that cannot write reports an error, counts as aborted and closes its window.
    EXPECT_FALSE(window.RunError().isEmpty());
    EXPECT_TRUE(window.Report->Aborted());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Status(), QStringLiteral("\nLabel Preview Canceled!"));
}

TEST_F(StatusWindowTest, PaperCodesSetPaperAndOrientation)
{
    struct Case {
        const char* code;
        QSizeF inches;
    };
    // The cases run in order on one report, so "ODD" keeps A5's size from the case before and is
    // portrait.
    const Case cases[] = {
        {"A4L", {11.69, 8.27}},
        {"A5", {5.83, 8.27}},
        {"ODD", {5.83, 8.27}}, // unknown: the paper stays, portrait
        {"LTRL", {11, 8.5}},
    };
    window.ChooseTarget(false, &stream);
    for (const Case& c : cases) {
        SetReportPaper(*window.Report, QString::fromLatin1(c.code));
        EXPECT_NEAR(window.Report->PageSizeInches().width(), c.inches.width(), 0.01) << c.code;
        EXPECT_NEAR(window.Report->PageSizeInches().height(), c.inches.height(), 0.01) << c.code;
    }
}
