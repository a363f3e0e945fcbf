/*
 * Drives the print preview window on recorded pages. RecordPages runs a TReportFiler into a byte
 * array, and a TPreviewForm is given that recording and shown. The tests then check its caption,
 * page and zoom buttons, mouse and key handling, and the placement it saves to the preferences
 * file. The geometry fixture lays objects out on the label panel, records the sheet as the print
 * dialog does, and prints it to a PDF that an external tool rasterises at 96 dpi. It then compares
 * where the dark pixels fall in each label across the window, the batch renderer, the PDF and the
 * panel's screen image.
 */
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "app/Preferences.h"
#include "objects/barcode/Gbarcode.h"
#include "objects/graphic/Glines.h"
#include "objects/graphic/Glshapes.h"
#include "objects/graphic/Gsshape.h"
#include "objects/text/Gpcirct.h"
#include "objects/text/Gpclabel.h"
#include "objects/text/Gplabel.h"
#include "objects/text/Gpmlabel.h"
#include "objects/text/Gprich.h"
#include "objects/text/Gpslabel.h"
#include "objects/text/gsstext.h"
#include "platform/Arith.h"
#include "platform/FilePreview.h"
#include "platform/IniFile.h"
#include "platform/ReportFiler.h"
#include "platform/ReportPrinter.h"
#include "print/Prevue.h"
#include "print/Printlbl.h"
#include "support/PanelFixture.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

// Letter pages, each with a one-inch square.
QByteArray RecordPages(int pages)
{
    // The recording lands in `bytes` through a write-only QBuffer that the filer uses as its
    // stream.
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    TReportFiler filer;
    filer.SetStream(&stream);
    // OnPrint draws every page in one call. NewPage comes before every page but the first, so the
    // page count equals `pages`.
    filer.OnPrint = [pages](TBaseReport& report) {
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                report.NewPage();
            report.Rectangle(1, 1, 2, 2);
        }
    };
    filer.Execute();
    return bytes;
}

class PreviewWindowTest : public PanelTest {
protected:
    // A preview window as the print dialog opens it, shown.
    std::unique_ptr<TPreviewForm> Open(int pages)
    {
        // An opening zoom of 100 fixes the scale that the captions and pixel comparisons below
        // assume.
        auto form = std::make_unique<TPreviewForm>();
        form->SetRecordedPages(RecordPages(pages));
        form->OpeningZoom = 100;
        form->show();
        return form;
    }
};

} // namespace

TEST_F(PreviewWindowTest, ShowPreviewWindowOpensModallyAtOneHundredPercent)
{
    QString caption;
    bool pageButtonsHidden = false;
    // ShowPreviewWindow opens the form modally and returns only when it closes. The checks are
    // therefore queued on a zero timer that fires inside the modal loop, and clicking Close ends
    // that loop.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TPreviewForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        caption = form->windowTitle();
        // With a single page, the first-page and last-page buttons are hidden.
        pageButtonsHidden = form->Button(QStringLiteral("sbFirstPage"))->isHidden()
            && form->Button(QStringLiteral("sbLastPAge"))->isHidden();
        form->CloseButton()->click();
    });
    ShowPreviewWindow(RecordPages(1), nullptr);
    EXPECT_EQ(caption, QStringLiteral("Preview Page 1 of 1 ( 100% )"));
    EXPECT_TRUE(pageButtonsHidden);
}

TEST_F(PreviewWindowTest, AnUnreadableRecordingFailsAtTheCaller)
{
    // Bytes that are not a recording make ShowPreviewWindow throw, so this test queues no answer
    // for a modal window.
    EXPECT_THROW(ShowPreviewWindow(QByteArrayLiteral("nothing recorded"), nullptr), std::runtime_error);
}

TEST_F(PreviewWindowTest, PageButtonsStepThroughSeveralPages)
{
    const auto form = Open(3);
    for (const char* name : {"sbFirstPage", "sbPrevPage", "sbNextPage", "sbLastPAge"})
        EXPECT_FALSE(form->Button(QString::fromLatin1(name))->isHidden()) << name;
    // The clicks run in sequence, each caption showing the page and zoom left by the clicks so
    // far. Zoom In and Zoom Out each move 10 percentage points, and the 100 % button goes straight
    // back to 100.
    const std::pair<const char*, const char*> clicks[] = {
        {"sbNextPage", "Preview Page 2 of 3 ( 100% )"}, {"sbLastPAge", "Preview Page 3 of 3 ( 100% )"},
        {"sbPrevPage", "Preview Page 2 of 3 ( 100% )"}, {"sbFirstPage", "Preview Page 1 of 3 ( 100% )"},
        {"sbZoomIn", "Preview Page 1 of 3 ( 110% )"},   {"zbZoom100", "Preview Page 1 of 3 ( 100% )"},
        {"sbZoomOut", "Preview Page 1 of 3 ( 90% )"},
    };
    for (const auto& [button, caption] : clicks) {
        form->Button(QString::fromLatin1(button))->click();
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(caption)) << button;
    }
}

TEST_F(PreviewWindowTest, ClicksOnThePageZoomLeftInAndOtherButtonsOut)
{
    const auto form = Open(1);
    QWidget* page = form->FilePreview1().PageControl();
    EXPECT_EQ(page->cursor().shape(), Qt::BitmapCursor) << "the magnifier";
    // The clicks accumulate: left goes 100 to 110, right goes back to 100, and middle goes down to
    // 90. The left click on the scroll box viewport then zooms in again, from 90 to 100.
    const std::pair<Qt::MouseButton, double> clicks[] = {
        {Qt::LeftButton, 110}, {Qt::RightButton, 100}, {Qt::MiddleButton, 90}};
    for (const auto& [button, zoom] : clicks) {
        QTest::mouseClick(page, button, Qt::NoModifier, QPoint(50, 50));
        EXPECT_DOUBLE_EQ(form->FilePreview1().ZoomFactor(), zoom) << button;
    }
    QTest::mouseClick(form->ScrollBox1()->viewport(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(form->FilePreview1().ZoomFactor(), 100);
}

namespace {

// A key pressed in the window as the keyboard sends it: to whichever control has the focus.
void PressKey(TPreviewForm& form, Qt::Key key) { QTest::keyClick(form.windowHandle(), key); }

QWidget* FocusableButton(const TPreviewForm& form, const char* name)
{
    return form.findChild<QWidget*>(QString::fromLatin1(name));
}

} // namespace

TEST_F(PreviewWindowTest, ArrowAndPageKeysScrollWhicheverButtonHasTheFocus)
{
    const auto form = Open(1);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // These assertions make sure the page at 100 % overflows the viewport in both directions, so
    // every key case has room to scroll.
    QScrollBar* down = form->ScrollBox1()->verticalScrollBar();
    QScrollBar* across = form->ScrollBox1()->horizontalScrollBar();
    ASSERT_GT(down->maximum(), down->pageStep());
    ASSERT_GT(across->maximum(), across->singleStep());
    struct KeyCase {
        Qt::Key key;
        QScrollBar* bar;
        int start;
        int expected;
    };
    // Some cases start at an end of the bar to show the value clamps there; for example, Page Up
    // from 1 lands on 0 rather than going negative.
    const KeyCase cases[] = {
        {Qt::Key_Up, down, 0, 0},
        {Qt::Key_Down, down, 0, down->singleStep()},
        {Qt::Key_Down, down, down->maximum() - 1, down->maximum()},
        {Qt::Key_PageDown, down, 0, down->pageStep()},
        {Qt::Key_PageUp, down, down->maximum(), down->maximum() - down->pageStep()},
        {Qt::Key_PageUp, down, 1, 0},
        {Qt::Key_Right, across, 0, across->singleStep()},
        {Qt::Key_Left, across, across->maximum(), across->maximum() - across->singleStep()},
        {Qt::Key_Left, across, 0, 0},
    };
    // The key is delivered to whichever button has the focus. It must scroll the box while the
    // focus stays on that button and the window stays open.
    for (const char* name : {"CloseButton", "Helpbutton", "MouseHelpButton"}) {
        QWidget* button = FocusableButton(*form, name);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), button) << name;
        for (const KeyCase& c : cases) {
            c.bar->setValue(c.start);
            PressKey(*form, c.key);
            EXPECT_EQ(c.bar->value(), c.expected) << name << ", key " << c.key << " from " << c.start;
            EXPECT_EQ(QApplication::focusWidget(), button) << name << ", key " << c.key;
        }
    }
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PreviewWindowTest, TabWalksTheButtonsEnterIsOkAndEscapeCloses)
{
    const auto form = Open(1);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->CloseButton()->setFocus(Qt::TabFocusReason);
    // Tab moves the focus from Close to Help. Return then accepts the dialog even though Help, not
    // Close, has the focus.
    PressKey(*form, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), FocusableButton(*form, "Helpbutton"));
    PressKey(*form, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted) << "Enter is Ok, even with Help focused";

    const auto second = Open(1);
    second->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second.get()));
    second->CloseButton()->setFocus(Qt::TabFocusReason);
    // Escape rejects the dialog even while Close has the focus.
    PressKey(*second, Qt::Key_Escape);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->result(), QDialog::Rejected);
}

TEST_F(PreviewWindowTest, ClosingAndReopeningRestoresSizeAndPosition)
{
    const QRect placed(50, 40, 600, 450); // inside the offscreen platform's 800 by 600 screen
    {
        // The form is closed, then destroyed at the end of this block, before the preferences file
        // is read below.
        const auto form = Open(1);
        form->setGeometry(placed);
        form->CloseButton()->click();
    }
    // The placement section keeps Left and Bottom, where Bottom is top plus height: 40 + 450 =
    // 490. The reopened window must come back exactly at `placed`.
    const IniFile ini(PreferencesFileName());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TPreviewForm_Placement"), QStringLiteral("Left"), 0), 50);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TPreviewForm_Placement"), QStringLiteral("Bottom"), 0), 490);
    const auto reopened = Open(1);
    EXPECT_EQ(reopened->geometry(), placed);
    EXPECT_EQ(reopened->windowTitle(), QStringLiteral("Preview Page 1 of 1 ( 100% )"));
}

// ---- The previewed sheet against the printed one ----------------------------------------------

namespace {

// The PDF's first page as a 96 dpi picture, through whichever PDF rasteriser is installed; a null
// image without one.
QImage RasterisePdf(const QString& pdf, const QString& folder)
{
    // pdftocairo with -singlefile writes the prefix plus .png, and gs writes straight to png, so
    // both produce printed.png. With neither tool installed, QImage finds no file and is null.
    const QString png = folder + QStringLiteral("/printed.png");
    if (const QString cairo = QStandardPaths::findExecutable(QStringLiteral("pdftocairo")); !cairo.isEmpty())
        QProcess::execute(cairo,
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                           QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/printed")});
    else if (const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs")); !gs.isEmpty())
        QProcess::execute(gs,
                          {QStringLiteral("-q"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r96"),
                           QStringLiteral("-dTextAlphaBits=4"), QStringLiteral("-dGraphicsAlphaBits=4"),
                           QStringLiteral("-o"), png, pdf});
    return QImage(png);
}

// The smallest rectangle holding every dark pixel of `area`; empty when there is none.
QRect InkBounds(const QImage& image, const QRect& area)
{
    // A default QRect is null, and uniting it with a pixel gives that pixel, so the first dark
    // pixel starts the bounds. Only gray below 128 counts as ink, which leaves out light smoothing
    // and faint borders.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

class PreviewGeometryTest : public PanelTest {
protected:
    PreviewGeometryTest()
    {
        // Four objects of different kinds (a text label, a rectangle, an ellipse and a line) give
        // every printed label ink of several kinds to compare.
        auto* text = new TGPLabel(&owner);
        text->Loaded();
        panel->AddObject(text, TRect::Bounds(12, 8, 150, 30));
        text->SetCaption(QStringLiteral("Tessaly label"));
        auto* rectangle = new TGLabelShapes(&owner);
        rectangle->Loaded();
        panel->AddObject(rectangle, TRect::Bounds(10, 50, 90, 40));
        auto* ellipse = new TGLabelShapes(&owner);
        ellipse->Loaded();
        ellipse->SetShape(TGLabelShapes::stEllipse);
        panel->AddObject(ellipse, TRect::Bounds(170, 12, 70, 60));
        auto* line = new TGLineShape(&owner);
        line->Loaded();
        panel->AddObject(line, TRect::Bounds(110, 70, 130, 20));
        // The job prints the default layout with default-constructed nudges, so the cells that
        // LabelCells computes from the same layout match where it prints.
        job.SetSheet(ToWorkingCopy(DefaultLayout()), TPrinterNudges{});
    }

    // The label positions of the sheet in pixels at 96 per inch.
    QList<QRect> LabelCells() const
    {
        const TLabelLayout layout = DefaultLayout();
        // Label sizes and origins are converted from inches at 96 per inch, the resolution of both
        // the window at 100 % and the rasterised PDF.
        const QSize label(Round(layout.LabelWidth * 96), Round(layout.LabelHeight * 96));
        QList<QRect> cells;
        for (int row = 0; row < job.NumberDown; ++row)
            for (int column = 0; column < job.NumberAcross; ++column) {
                const TInchPoint origin = LabelPrintOrigin(job, column, row);
                cells.append(QRect(QPoint(Round(origin.X * 96), Round(origin.Y * 96)), label));
            }
        return cells;
    }

    // The paper as the preview window shows the recording at 100 %.
    static QImage ShownInWindow(const QByteArray& recording)
    {
        TPreviewForm form;
        form.SetRecordedPages(recording);
        form.OpeningZoom = 100;
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Preview Page 1 of 1 ( 100% )"));
        // Grabbing only the paper rectangle leaves out the area around the page, so the image can
        // be compared pixel for pixel with a whole rasterised page.
        return form.FilePreview1()
            .PageControl()
            ->grab(form.FilePreview1().PaperRect())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Each label's ink in `shown` lies where it lies in `expected`, within a pixel.
    void ExpectSameInkPerLabel(const QImage& shown, const QImage& expected) const
    {
        // Comparing each label cell on its own makes one misplaced label show at its own position.
        // Each of the four ink edges may differ by one pixel of smoothing.
        for (const QRect& cell : LabelCells()) {
            const QRect want = InkBounds(expected, cell);
            const QRect got = InkBounds(shown, cell);
            ASSERT_FALSE(want.isEmpty()) << "nothing expected in the label at " << cell.x() << "," << cell.y();
            ASSERT_FALSE(got.isEmpty()) << "nothing shown in the label at " << cell.x() << "," << cell.y();
            for (const auto& [edge, wantedEdge] :
                 {std::pair(got.left(), want.left()), std::pair(got.top(), want.top()),
                  std::pair(got.right(), want.right()), std::pair(got.bottom(), want.bottom())})
                EXPECT_NEAR(edge, wantedEdge, 1) << "label at " << cell.x() << "," << cell.y();
        }
    }

    // The sheet recorded as the print dialog's preview records it.
    QByteArray RecordPreview()
    {
        QByteArray recording;
        QBuffer stream(&recording);
        stream.open(QIODevice::WriteOnly);
        TReportFiler filer;
        filer.SetStream(&stream);
        // Passing false makes the run a preview: job.PrintToPrinter is cleared before the sheets
        // are drawn into the filer.
        Run(filer, false);
        return recording;
    }

    void Run(TBaseReport& report, bool printToPrinter)
    {
        job.PrintToPrinter = printToPrinter;
        // The paper size and orientation come from the default layout's paper code, so the filer
        // and the printer get the same page and their pictures can match in size.
        const TPaperChoice paper = PaperForCode(DefaultLayout().PaperSize);
        report.SetPaperSize(paper.PaperNumber, 0, 0);
        report.SetOrientation(paper.Landscape ? TOrientation::poLandScape : TOrientation::poPortrait);
        // ResetCountAll runs before every report, so consecutive runs in one test start the panel
        // from the same point.
        panel->ResetCountAll();
        // PrintLabelSheets draws the job's sheets from the panel onto whichever report is
        // executing, filer or printer.
        report.OnPrint = [this](TBaseReport& r) { PrintLabelSheets(job, *panel, r, {}); };
        report.Execute();
    }

    TLabelPrintJob job;
};

TEST_F(PreviewGeometryTest, ThePreviewedSheetLinesUpWithThePrintedPdf)
{
    const QByteArray recording = RecordPreview();

    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    TReportPrinter printer;
    printer.SetPdfFile(pdf);
    Run(printer, true);
    const QImage printed = RasterisePdf(pdf, folder.path());
    // Without pdftocairo or gs there is nothing to compare against, so the test is skipped instead
    // of failed.
    if (printed.isNull())
        GTEST_SKIP() << "no PDF rasteriser (pdftocairo or gs) installed";

    const QImage previewed = ShownInWindow(recording);
    // Equal sizes are required first, because the cell rectangles are applied to both images in
    // the same coordinates.
    ASSERT_EQ(previewed.size(), printed.size());
    ExpectSameInkPerLabel(previewed, printed);
}

// The preview window shows what the batch tool's preview draws, text included: a sheet of text
// labels only, recorded as the print dialog records it.
TEST_F(PreviewGeometryTest, TheWindowShowsTheTextOfTextLabelsAsTheBatchPreviewDoes)
{
    // The fixture's four objects are replaced by two text labels with different captions, so the
    // text itself is what gets compared.
    panel->ClearObjects();
    for (const int top : {8, 50}) {
        auto* text = new TGPLabel(&owner);
        text->Loaded();
        panel->AddObject(text, TRect::Bounds(12, top, 150, 30));
        text->SetCaption(QStringLiteral("Preview %1").arg(top));
    }
    const QByteArray recording = RecordPreview();

    const QImage previewed = ShownInWindow(recording);
    QBuffer recorded;
    recorded.setData(recording);
    recorded.open(QIODevice::ReadOnly);
    // The recording is parsed again separately and rendered at 96 dpi by RenderPreviewPage, giving
    // a second picture of the same page to set against the window's.
    const QList<RecordedPage> pages = ReadRecordedPages(recorded);
    ASSERT_EQ(pages.size(), 1);
    const QImage batch = RenderPreviewPage(pages.front(), 96).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(previewed.size(), batch.size());
    ExpectSameInkPerLabel(previewed, batch);
}

// One object of each kind, printed into a PDF file and rasterised at 96 dpi, lands where the
// screen draws it at 100 %, within a pixel of smoothing: its ink in the first label equals its
// ink on the panel (screen-only marks and paper's one-dot borders are not ink at this threshold).
// A barcode is the exception by design: its modules are whole device pixels, so on paper it takes
// more of its rectangle than on screen, about the same centre.
TEST_F(PreviewGeometryTest, EachKindPrintsWhereTheScreenDrawsIt)
{
    struct Row {
        const char* kind;
        QRect bounds;
        std::function<void(TGGraphicControl&)> set;
    };
    // caption returns a setter that captions a label and turns it by an angle. The 90-degree row
    // uses a tall, narrow box to hold turned text.
    const auto caption = [](const char* text, int angle = 0) {
        return [text, angle](TGGraphicControl& object) {
            auto& label = static_cast<TGBaseLabel&>(object);
            label.SetCaption(QString::fromLatin1(text));
            label.SetAngle(angle);
        };
    };
    const Row rows[] = {
        {"TGPLabel", {20, 10, 150, 30}, caption("Plain label")},
        {"TGPLabel", {20, 10, 30, 150}, caption("Turned label", 90)},
        {"TGPLabel", {20, 10, 150, 30}, caption("Turned over", 180)},
        {"TGCounterLabel", {20, 10, 100, 30}, {}},
        {"TGSymbolLabel", {20, 10, 40, 40}, {}},
        {"TGMultiLineLabel",
         {20, 10, 120, 60},
         [](TGGraphicControl& object) {
             static_cast<TGMultiLineLabel&>(object).SetItems({QStringLiteral("First line"), QStringLiteral("Second")});
         }},
        {"TGPCircleText", {20, 10, 70, 70}, {}},
        {"TGSuperText", {20, 10, 160, 40}, {}},
        {"TGLabelShapes", {20, 10, 90, 40}, {}},
        {"TGLineShape", {20, 10, 120, 30}, {}},
        {"TSuperShape", {20, 10, 60, 50}, {}},
        {"TGBarcode", {20, 10, 180, 60}, {}},
        {"TGPRichBaseLabel",
         {20, 10, 150, 40},
         [](TGGraphicControl& object) {
             QTextDocument document;
             QTextCharFormat format;
             format.setFontFamilies({QStringLiteral("Arial")});
             format.setFontPointSize(14);
             QTextCursor(&document).insertText(QStringLiteral("Rich text"), format);
             static_cast<TGPRichBaseLabel&>(object).SetDocument(document);
         }},
    };
    AddMasterRichText(&owner);
    // All rows share one temporary folder. Each kind gets its own PDF name, but its rasterised
    // picture is always named printed.png.
    QTemporaryDir pdfFolder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        panel->ClearObjects();
        // Objects are created by class name through TObjectRegistry, so every row's kind must be a
        // registered name; a null result stops the test.
        auto* object = static_cast<TGGraphicControl*>(TObjectRegistry::Create(QString::fromLatin1(row.kind), &owner));
        ASSERT_NE(object, nullptr);
        object->Loaded();
        panel->AddObject(object, TRect::FromQRect(row.bounds));
        if (row.set)
            row.set(*object);
        // The screen image starts at the panel's origin, which is why the paper's ink is shifted
        // by the cell's top left before the two are compared.
        const QImage screen = panel->RenderImage().convertToFormat(QImage::Format_RGB32);

        const QString pdf = pdfFolder.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(row.kind)));
        TReportPrinter printer;
        printer.SetPdfFile(pdf);
        Run(printer, true);
        const QImage printed = RasterisePdf(pdf, pdfFolder.path());
        if (printed.isNull())
            GTEST_SKIP() << "no PDF rasteriser (pdftocairo or gs) installed";
        const QRect cell = LabelCells().front();
        // The screen area is clipped to one label's size, so only what would print inside the
        // first label counts as ink.
        const QRect onScreen = InkBounds(screen, QRect(QPoint(0, 0), cell.size()).intersected(screen.rect()));
        const QRect onPaper = InkBounds(printed, cell).translated(-cell.topLeft());
        ASSERT_FALSE(onScreen.isEmpty());
        ASSERT_FALSE(onPaper.isEmpty());
        // For the barcode, the printed ink must lie within the object's bounds and share its
        // centre with the screen ink, within a pixel on each axis.
        if (QLatin1String(row.kind) == QLatin1String("TGBarcode")) {
            EXPECT_TRUE(object->BoundsRect().contains(onPaper));
            EXPECT_NEAR(onPaper.center().x(), onScreen.center().x(), 1);
            EXPECT_NEAR(onPaper.center().y(), onScreen.center().y(), 1);
            continue;
        }
        for (const auto& [paperEdge, screenEdge] :
             {std::pair(onPaper.left(), onScreen.left()), std::pair(onPaper.top(), onScreen.top()),
              std::pair(onPaper.right(), onScreen.right()), std::pair(onPaper.bottom(), onScreen.bottom())})
            EXPECT_NEAR(paperEdge, screenEdge, 1);
    }
}
