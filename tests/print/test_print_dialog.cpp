/*
 * Tests the label print dialog and the free functions behind its sheet miniature and its hand-over
 * file. A one-fifth-scale miniature maps each label position to a rectangle that mouse clicks
 * toggle. The design reaches the dialog through a temporary label file that the dialog reads into
 * its own panel. Previews are recorded as pages and passed to an injected shower instead of a
 * window, and printing can go to a PDF file named through a save question. RecordingPrompts
 * collects messages and file questions, and AnswerModal dismisses the status window once its run
 * has finished.
 */
#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"
#include "platform/ReportFiler.h"
#include "platform/ReportPrinter.h"
#include "print/Prelpr.h"
#include "print/Printlbl.h"
#include "support/AnswerModal.h"
#include "support/PanelFixture.h"
#include "support/RecordingPrompts.h"
#include "support/TestObject.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

// The default sheet: Avery 5160, 3 across and 10 down on letter paper.
TLayoutWorkingCopy Letter3By10() { return ToWorkingCopy(DefaultLayout()); }

} // namespace

TEST(SheetMiniature, RectanglesAreOneFifthOfTheSheetWithEveryTermTruncated)
{
    // Every miniature term is its inches times ppi / 5, truncated separately, after a 10-pixel
    // sheet offset. At 96 ppi, the first position runs from 10 + 3 = 13 across and 10 + 9 = 19
    // down, to 13 + 50 = 63 and 19 + 19 = 38. Index 29, column 2 of row 9, starts at 13 + 2 × 53 =
    // 119 and 19 + 9 × 19 = 190. A 0.25-inch gutter is 4.8, truncated to 4, so the second column
    // moves from 66 to 70 while the first column stays put.
    struct Case {
        const char* what;
        double horizontalGutter;
        int ppi;
        int index;
        TRect expected;
    };
    // At 96 pixels per inch an inch is 19.2 miniature pixels: the label 2.65 x 1.0 is 50 x 19,
    // the pitches 2.765 and 1.01 are 53 and 19, the margins 0.188 and 0.5 are 3 and 9.
    const Case cases[] = {
        {"first position", 0, 96, 0, {13, 19, 63, 38}},
        {"second column", 0, 96, 1, {66, 19, 116, 38}},
        {"second row", 0, 96, 3, {13, 38, 63, 57}},
        {"last position", 0, 96, 29, {119, 190, 169, 209}},
        {"a gutter shifts the second and third column", 0.25, 96, 1, {70, 19, 120, 38}},
        {"the first column stays", 0.25, 96, 0, {13, 19, 63, 38}},
        // At 120 pixels per inch an inch is 24: margins 4 and 12, pitches 66 and 24, label 63 x 24.
        {"120 pixels per inch", 0, 120, 4, {4 + 66 + 10, 12 + 24 + 10, 80 + 63, 46 + 24}},
    };
    for (const Case& c : cases) {
        TLayoutWorkingCopy layout = Letter3By10();
        layout.HorizontalGutter = c.horizontalGutter;
        const QList<TRect> rects = MiniatureLabelRects(layout, c.ppi);
        ASSERT_EQ(rects.size(), 30) << c.what;
        EXPECT_EQ(rects[c.index], c.expected) << c.what;
    }
    // 8.5 and 11 inches make 163.2 and 211.2, which truncate to 163 and 211, each after the same
    // 10-pixel offset.
    EXPECT_EQ(MiniatureSheetRect(Letter3By10(), 96), (TRect{10, 10, 173, 221}));
}

TEST(SheetMiniature, PanelSizeAndGridsBeyondTheTable)
{
    // The panel is 10 pixels wider than the sheet's right edge (173 + 10 = 183), and as tall as
    // the sheet plus the two given heights plus 20.
    EXPECT_EQ(PagePanelSize(Letter3By10(), 96, 16, 30), QSize(183, 211 + 16 + 30 + 20));
    TLayoutWorkingCopy narrow = Letter3By10();
    narrow.PageWidth = 2;
    // A two-inch sheet would give only 10 + 38 + 10 = 58 pixels, so the panel widens to the 114
    // pixels the two buttons need.
    EXPECT_EQ(PagePanelSize(narrow, 96, 16, 30).width(), 55 + 59) << "room for the two buttons";

    TLayoutWorkingCopy many = Letter3By10();
    many.NumberAcross = 30;
    many.NumberDown = 20;
    // 30 × 20 = 600 positions exceed MaxLabelPositions, so the rectangles stop at that cap, while
    // the caption still counts all 600.
    EXPECT_EQ(MiniatureLabelRects(many, 96).size(), MaxLabelPositions);
    EXPECT_EQ(LabelsPerPageCaption(30, 20), QStringLiteral("(600 labels per page)"));
}

TEST(SheetMiniature, AClickTogglesTheFirstContainingRectangleOfEachRow)
{
    // Two rows whose rectangles overlap: the click toggles one position in each row.
    const QList<TRect> rects = {{0, 0, 20, 20}, {10, 0, 30, 20}, {0, 10, 20, 30}, {10, 10, 30, 30}};
    struct Case {
        QPoint point;
        QList<int> toggled;
    };
    // rects holds two rows of two overlapping rectangles. (15, 15) lies in all four and toggles
    // the first of each row, 0 and 2. (20, 25) sits on rectangle 2's right edge, so only 3 is
    // toggled.
    const Case cases[] = {
        {{5, 5}, {0}}, {{15, 5}, {0}}, {{25, 5}, {1}}, {{15, 15}, {0, 2}}, {{20, 25}, {3}}, // right edges are outside
        {{35, 5}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionsAtPoint(rects, 2, c.point), c.toggled) << c.point.x() << "," << c.point.y();
}

TEST(HandOver, TheFirstFreeTemporaryNameAndALayoutWithOnlyThePaperCode)
{
    QTemporaryDir folder;
    const QString prefix = folder.path() + QLatin1Char('/');
    // The name is the prefix, then QZ, then the lowest number with no existing file, then .TMP, so
    // the gap at 2 is used before 4.
    EXPECT_EQ(TemporaryPrintFileName(prefix), prefix + QStringLiteral("QZ0.TMP"));
    for (const char* taken : {"QZ0.TMP", "QZ1.TMP", "QZ3.TMP"}) {
        QFile file(prefix + QString::fromLatin1(taken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(TemporaryPrintFileName(prefix), prefix + QStringLiteral("QZ2.TMP"));

    // The hand-over record keeps the paper code and the grid but leaves the name, printer type,
    // shape and product fields empty.
    const TLabelLayout record = HandOverLayout(Letter3By10());
    EXPECT_TRUE(record.Name.isEmpty());
    EXPECT_TRUE(record.PrinterType.isEmpty());
    EXPECT_TRUE(record.LabelShape.isEmpty());
    EXPECT_TRUE(record.ProductType.isEmpty());
    EXPECT_EQ(record.PaperSize, QStringLiteral("LTR"));
    EXPECT_EQ(record.NumberDown, 10);
}

namespace {

// A label object that records the positions it printed at; registered, so that it travels
// through the hand-over file.
class PrintedAt : public TestObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit PrintedAt(QObject* owner)
        : TestObject(owner)
    {
    }
    // Origins arrive in inches, which the margin and pitch arithmetic in the tests below relies
    // on; the small rectangle gives each printed label some ink.
    void PrintObject(Report& report, double x, double y, const merge::TLabelContext&) override
    {
        origins.append({x, y});
        report.Rectangle(x, y, x + 0.5, y + 0.25);
    }
    // Appended in print order, so origins[0] is the first position printed.
    QList<TInchPoint> origins;
};

class PrintDialogTest : public PanelTest {
protected:
    // The nudges are 4/32 on the top margin and -2/32 on the left margin, which the preview test
    // finds again in the printed origins.
    PrintDialogTest()
        : dialog(Letter3By10(), TPrinterNudges{4, -2, 0, 0})
    {
        // Registering PrintedAt by name lets the dialog re-create the probe when it reads the
        // hand-over file.
        TObjectRegistry::Register(QStringLiteral("PrintedAt"), [](QObject* owner) { return new PrintedAt(owner); });
        // The design reaches the dialog as the main window hands it over: through a label file.
        probe = new PrintedAt(panel->Owner());
        probe->Loaded();
        panel->AddObject(probe, TRect::Bounds(10, 10, 40, 20));
        // The dialog reads the design from the hand-over file into its own panel, so DialogProbe,
        // not probe, records what the dialog prints.
        const QString handOver = TemporaryPrintFileName(folder.path() + QLatin1Char('/'));
        WriteHandOverFile(*panel, Letter3By10(), handOver);
        dialog.ReadDesign(handOver);
        // Previews are collected here as recorded bytes instead of opening a preview window.
        dialog.SetPreviewShower([this](const QByteArray& pages) { previews.append(pages); });
        dialog.show();
    }

    PrintedAt* DialogProbe() const { return dynamic_cast<PrintedAt*>(dialog.LabelPanel()->LabelObjects().value(0)); }

    // Answers the status window once its run is over, leaving its final text in `finalStatus`.
    void CloseStatusWindowWhenDone()
    {
        // The answer waits until Finished() is true, captures the status text, and only then
        // clicks Cancel to dismiss the window.
        AnswerModal<TLabelPrinter>(
            [this](TLabelPrinter* status) {
                finalStatus = status->RStatusLabel()->text();
                status->CancelButton()->click();
            },
            [](TLabelPrinter* status) { return status->Finished(); });
    }

    void Click(const TRect& rect, Qt::MouseButton button)
    {
        // The click lands two pixels inside the top-left corner, away from edges shared with
        // neighbouring rectangles.
        QTest::mouseClick(dialog.PaintBox1(), button, {}, QPoint(rect.Left + 2, rect.Top + 2));
    }

    RecordingPrompts prompts;
    PrintedAt* probe = nullptr;
    TLabelPrintPrep dialog;
    QList<QByteArray> previews;
    QString finalStatus;
};

} // namespace

TEST_F(PrintDialogTest, OpensWithEveryPositionSelectedAndTheLabelCount)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Labels Print"));
    EXPECT_EQ(dialog.LabelsPerPage()->text(), QStringLiteral("(30 labels per page)"));
    EXPECT_EQ(dialog.LabelRects().size(), 30);
    EXPECT_TRUE(dialog.AnyChecked());
    ASSERT_NE(DialogProbe(), nullptr);
    EXPECT_EQ(DialogProbe()->parent(), &dialog) << "the dialog owns its copy of the design";
    // The PDF choice is the last entry in the printer list.
    EXPECT_EQ(dialog.PrinterCombo()->itemText(dialog.PrinterCombo()->count() - 1), TLabelPrintPrep::PdfChoiceCaption());
}

TEST_F(PrintDialogTest, AnyMouseButtonTogglesAPositionAndAllOrNoneSetTheGrid)
{
    const TRect second = dialog.LabelRects()[1];
    // Any mouse button toggles the position, so two clicks of the same button restore the
    // selection.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Click(second, button);
        EXPECT_FALSE(dialog.Selected()[1]) << button;
        Click(second, button);
        EXPECT_TRUE(dialog.Selected()[1]) << button;
    }
    dialog.SelectnoneClick();
    EXPECT_FALSE(dialog.AnyChecked());
    // Select None clears only the 30 positions of the grid; index 30, just past the grid, keeps
    // its flag.
    EXPECT_TRUE(dialog.Selected()[30]) << "positions beyond the grid keep their flags";
    dialog.SelectAllClick();
    EXPECT_TRUE(dialog.AnyChecked());
}

TEST_F(PrintDialogTest, NothingSelectedRefusesToPrint)
{
    dialog.SelectnoneClick();
    dialog.PrintNow()->click();
    // The refusal comes before any file question and before anything is printed.
    EXPECT_EQ(prompts.informations, QStringList{QStringLiteral("Need at least one label selected")});
    EXPECT_TRUE(prompts.fileDialogs.isEmpty());
    EXPECT_TRUE(DialogProbe()->origins.isEmpty());
}

TEST_F(PrintDialogTest, APreviewRecordsOneNudgedSheetOfTheSelectedPositions)
{
    // Position 1 is deselected and five pages are requested, yet the preview records a single
    // sheet of the 29 remaining positions.
    Click(dialog.LabelRects()[0], Qt::LeftButton);
    dialog.NumberOfPagesToPrint()->setValue(5);
    CloseStatusWindowWhenDone();
    dialog.Previewbutton()->click();

    EXPECT_EQ(finalStatus, QStringLiteral("\nLabel Preview Ready!"));
    ASSERT_EQ(previews.size(), 1);
    QBuffer recorded(&previews[0]);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadRecordedPages(recorded).size(), 1);
    ASSERT_EQ(DialogProbe()->origins.size(), 29);
    // Position 2 with the top nudge of 4/32 and the left nudge of -2/32 inch.
    EXPECT_NEAR(DialogProbe()->origins[0].X, 0.188 + 2.765 - 2 / 32.0, 1e-6);
    EXPECT_NEAR(DialogProbe()->origins[0].Y, 0.5 + 4 / 32.0, 1e-6);
    // After a preview, the panel is left in its previewing state and not in its printing state.
    EXPECT_TRUE(dialog.LabelPanel()->Previewing());
    EXPECT_FALSE(dialog.LabelPanel()->Printing());
    EXPECT_EQ(dialog.NumberOfPagesToPrint()->value(), 1) << "the page count is back to 1";
    EXPECT_TRUE(dialog.Selected()[1] && !dialog.Selected()[0]) << "the selection stays";
}

// "First sheet starts at position" 29: the miniature shows the positions before it as used and
// the preview records the first sheet's labels from there on.
TEST_F(PrintDialogTest, APartlyUsedFirstSheetStartsAtTheChosenPosition)
{
    EXPECT_EQ(dialog.StartPosition()->value(), 1);
    EXPECT_EQ(dialog.StartPosition()->maximum(), 30);
    // Ctrl+A selects the spin box text, so typing 29 replaces the 1 rather than appending to it.
    dialog.StartPosition()->setFocus();
    QTest::keyClick(dialog.StartPosition(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog.StartPosition(), QStringLiteral("29"));
    EXPECT_EQ(dialog.StartPosition()->value(), 29);
    const QImage miniature = dialog.PaintBox1()->grab().toImage();
    const auto inside = [&](int index) {
        return miniature.pixel(dialog.LabelRects()[index].Left + 2, dialog.LabelRects()[index].Top + 2);
    };
    // Positions before the start position are painted grey, 0xC0 in each channel.
    EXPECT_EQ(inside(0), qRgb(0xC0, 0xC0, 0xC0)) << "a used position";
    EXPECT_NE(inside(28), inside(0)) << "the first position to print";

    CloseStatusWindowWhenDone();
    dialog.Previewbutton()->click();
    ASSERT_EQ(previews.size(), 1);
    // Only positions 29 and 30 remain. Row ten's top is 0.5 + 9 × 1.01 = 9.59 inches, and adding
    // the 4/32 top nudge gives 9.715.
    ASSERT_EQ(DialogProbe()->origins.size(), 2);
    EXPECT_GT(DialogProbe()->origins[0].Y, 9.0) << "positions 29 and 30, in the last of ten rows";
    EXPECT_EQ(DialogProbe()->origins[0].Y, DialogProbe()->origins[1].Y);
    EXPECT_LT(DialogProbe()->origins[0].X, DialogProbe()->origins[1].X);
}

// Presses Stop on the print status window as soon as it shows, before its run begins; a poll
// could come only after a short run has ended.
class StopOnShow : public QObject {
public:
    // An application-wide filter sees the Show event of every object, including the status window
    // created during the click.
    StopOnShow() { QCoreApplication::instance()->installEventFilter(this); }
    ~StopOnShow() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets the Show event go on, so the window still appears, and its run then
        // ends as cancelled.
        if (auto* status = qobject_cast<TLabelPrinter*>(watched); status && event->type() == QEvent::Show)
            status->CancelButton()->click();
        return false;
    }
};

TEST_F(PrintDialogTest, AStoppedPreviewShowsNothing)
{
    const StopOnShow stop;
    CloseStatusWindowWhenDone();
    // PreviewbuttonClick returns only after the status window has been dealt with, so the answer
    // is queued before the call.
    dialog.PreviewbuttonClick();
    EXPECT_EQ(finalStatus, QStringLiteral("\nLabel Preview Canceled!"));
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(PrintDialogTest, PaperCodesChooseTheSheetAndItsOrientation)
{
    struct Case {
        const char* paperSize;
        QSizeF inches;
    };
    const Case cases[] = {
        {"LTR", {8.5, 11}}, {"LTRL", {11, 8.5}}, {"A4", {8.27, 11.69}}, {"A4L", {11.69, 8.27}}, {"A5", {5.83, 8.27}},
    };
    // A trailing L swaps width and height. Each code gets a fresh dialog with default nudges, and
    // the page size is read back from its recording.
    for (const Case& c : cases) {
        TLayoutWorkingCopy layout = Letter3By10();
        layout.PaperSize = QString::fromLatin1(c.paperSize);
        TLabelPrintPrep other(layout, {});
        other.SetPreviewShower([this](const QByteArray& pages) { previews.append(pages); });
        // previews is cleared first, so index 0 holds this code's recording.
        previews.clear();
        CloseStatusWindowWhenDone();
        other.PreviewbuttonClick();
        ASSERT_EQ(previews.size(), 1) << c.paperSize;
        QBuffer recorded(&previews[0]);
        ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
        const QSizeF page = ReadRecordedPages(recorded).value(0).SizeInches;
        EXPECT_NEAR(page.width(), c.inches.width(), 0.01) << c.paperSize;
        EXPECT_NEAR(page.height(), c.inches.height(), 0.01) << c.paperSize;
    }
}

TEST_F(PrintDialogTest, PrintingToAPdfFileAsksForItsNameAndPrintsTheSheets)
{
    const QString pdf = folder.filePath(QStringLiteral("sheets"));
    dialog.PrinterCombo()->setCurrentIndex(dialog.PrinterCombo()->count() - 1);
    dialog.PrinterComboClick(dialog.PrinterCombo()->currentIndex());
    ASSERT_TRUE(dialog.PdfChosen());

    // A cancelled file question prints nothing.
    dialog.PrintNowClick();
    // With no saveAnswer set, the file question is cancelled, so its only trace is the prompt with
    // the PDF caption.
    EXPECT_EQ(prompts.fileDialogs, QStringList{TLabelPrintPrep::PdfChoiceCaption()});
    EXPECT_TRUE(DialogProbe()->origins.isEmpty());

    prompts.saveAnswer = pdf;
    // Two pages of 30 positions give 60 origins, and the PDF's page tree must report /Count 2.
    dialog.NumberOfPagesToPrint()->setValue(2);
    CloseStatusWindowWhenDone();
    dialog.PrintNowClick();
    EXPECT_EQ(finalStatus, QStringLiteral("Label Print Completed!"));
    EXPECT_EQ(DialogProbe()->origins.size(), 60);
    QFile file(pdf + QStringLiteral(".pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the missing extension is added";
    EXPECT_TRUE(file.readAll().contains("/Count 2"));
    EXPECT_TRUE(prompts.informations.isEmpty());
}

TEST_F(PrintDialogTest, AnUnwritablePdfFileIsReportedAndLeavesNoFile)
{
    // A file can't be created under /proc, so this PDF run fails.
    const QString unwritable = QStringLiteral("/proc/x.pdf");
    dialog.PrinterCombo()->setCurrentIndex(dialog.PrinterCombo()->count() - 1);
    dialog.PrinterComboClick(dialog.PrinterCombo()->currentIndex());
    prompts.saveAnswer = unwritable;
    dialog.PrintNow()->click(); // the status window closes on its own after the failed run

    ASSERT_EQ(prompts.informations.size(), 1);
    EXPECT_TRUE(prompts.informations[0].startsWith(PrintPreviewErrorText()));
    EXPECT_TRUE(prompts.informations[0].contains(unwritable)) << prompts.informations[0].toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));
    EXPECT_FALSE(dialog.LabelPanel()->Printing());

    // The next question for a name opens where a file can be made, not in the refused folder.
    prompts.saveAnswer.clear();
    // The cleared answer cancels this question; only the folder and the file name it proposed are
    // checked.
    dialog.PrintNow()->click();
    EXPECT_EQ(prompts.saveFolder, DocumentsFolder());
    EXPECT_EQ(prompts.proposedSaveName, QStringLiteral("x.pdf"));
}

TEST_F(PrintDialogTest, SetupShowsAPageSetupDialogWithoutASecondPrintButton)
{
    QString title;
    QStringList buttons;
    // The hook receives the setup dialog instead of it being run. Ampersands are stripped so
    // captions compare as they are displayed.
    TReportPrinter::SetSetupDialogForTesting([&](QDialog& setup) {
        title = setup.windowTitle();
        for (const QAbstractButton* button : setup.findChildren<QAbstractButton*>())
            buttons.append(button->text().remove(QLatin1Char('&')));
        return true;
    });
    dialog.findChild<QPushButton*>(QStringLiteral("PrinterSetupButton"))->click();
    // The hook is cleared afterwards so later tests get the real setup dialog.
    TReportPrinter::SetSetupDialogForTesting({});

    EXPECT_EQ(title, QStringLiteral("Page Setup"));
    EXPECT_FALSE(buttons.contains(QStringLiteral("Print"), Qt::CaseInsensitive)) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("OK"), Qt::CaseInsensitive)) << buttons.join('|').toStdString();
}

#include "test_print_dialog.moc"
