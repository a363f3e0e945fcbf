/*
 * Tests a counter label: how its caption joins the texts and zero-padded number, how it steps and
 * repeats, how it lays out, prints, saves and reads back, and how its menu, tool and settings
 * dialog behave. CounterTest places counters on the fixture's panel through AddCounter. PrintRun
 * sends a one-column print job through a report filer into a buffer and replays the recorded pages
 * onto TextCapture, whose engine collects each drawn text. AnswerModal must be called before the
 * call that opens a dialog, because its timer only fires inside the event loop that the dialog
 * runs.
 */
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

#include "layout/LabelLayout.h"
#include "objects/text/Ggetctr.h"
#include "objects/text/Gpclabel.h"
#include "platform/Arith.h"
#include "platform/Help.h"
#include "platform/ReportFiler.h"
#include "platform/Screen.h"
#include "platform/ValueStream.h"
#include "print/Printlbl.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/PrintedSheet.h"
#include "support/ReadBack.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

// The integer limits serve as edge cases: MinInt padded to 12 digits, and MaxInt stepping on to
// MinInt.
constexpr int MaxInt = std::numeric_limits<int>::max();
constexpr int MinInt = std::numeric_limits<int>::min();

// Answers the next modal dialog of type T once it is on screen.
template<typename T>
void AnswerModal(std::function<void(T*)> answer)
{
    // The timer has no parent and deletes itself once it has found the dialog it waits for.
    auto* timer = new QTimer;
    // It polls every 5 ms, so the answer comes from within the modal dialog's own event loop.
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        // qobject_cast yields null when no modal widget is open or it is of another type, so
        // polling goes on until a T appears.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopping before answering keeps a later timeout from answering the same dialog
            // twice.
            timer->stop();
            // deleteLater rather than delete, because the timer is still inside its own timeout
            // slot.
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// A paint device that keeps the texts drawn on it, in drawing order.
class TextCapture : public QPaintDevice {
public:
    // The engine holds a reference to this list, so it must be declared before engine_ to be
    // constructed first.
    QStringList texts;

    // engine_ is mutable so that this const override can hand out a non-const pointer.
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // The device reports 4000 px at 300 dpi, which is about 13.3 in or 339 mm, so the millimetre
    // sizes of 340 roughly match the pixel sizes.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return 4000;
        case PdmWidthMM:
        case PdmHeightMM: return 340;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 300;
        case PdmDepth: return 32;
        // A 32-bit depth is reported with the largest int as its colour count.
        case PdmNumColors: return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        // Any metric not listed falls through to 0.
        return 0;
    }

private:
    // The engine draws nothing. Its begin and end succeed so that a QPainter can open on the
    // device, and each text item it receives is appended to the shared list.
    class Engine : public QPaintEngine {
    public:
        explicit Engine(QStringList& texts)
            : QPaintEngine(QPaintEngine::AllFeatures)
            , texts_(texts)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        // drawPixmap, begin, end, updateState and type are pure virtual in QPaintEngine, so they
        // must be defined even when they do nothing.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        // Only the text of each item is kept. Position, font and colour are dropped.
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts_.append(item.text()); }
        Type type() const override { return QPaintEngine::User; }

    private:
        QStringList& texts_;
    };
    // engine_ is built from texts, which is constructed earlier because it is declared earlier.
    mutable Engine engine_{texts};
};

class CounterTest : public PanelTest {
protected:
    // Each counter belongs to the fixture's owner. Loaded is called before the panel takes the
    // counter at the given bounds, which are converted to a TRect.
    TGCounterLabel* AddCounter(const QRect& bounds = {10, 10, 142, 33})
    {
        auto* counter = new TGCounterLabel(&owner);
        counter->Loaded();
        panel->AddObject(counter, TRect::FromQRect(bounds));
        return counter;
    }

    // Prints `labels` positions of a one-column sheet through the page recorder, as the print
    // dialog does (the counters reset first), and returns the texts printed, label by label.
    QStringList PrintRun(int labels)
    {
        // The job has one label across and `labels` down, so labels print in sheet order, one per
        // row.
        TLabelPrintJob job;
        job.NumberAcross = 1;
        job.NumberDown = labels;
        job.VerticalStep = 0.5;
        QBuffer stream;
        // ReadWrite, because the recorded pages are written to the buffer and then read back from
        // it.
        stream.open(QIODevice::ReadWrite);
        TReportFiler filer;
        filer.SetStream(&stream);
        panel->ResetCountAll();
        // The callback captures job and panel by reference, which holds only because Execute runs
        // it before PrintRun returns.
        filer.OnPrint = [&](TBaseReport& report) { PrintLabelSheets(job, *panel, report, {}); };
        filer.Execute();
        TextCapture capture;
        QPainter painter(&capture);
        // Each page is replayed into a 3000 by 3000 rectangle of the capture device, in order, so
        // texts stay label by label.
        for (const RecordedPage& page : ReadRecordedPages(stream))
            PlayRecordedPage(painter, page, QRectF(0, 0, 3000, 3000));
        return capture.texts;
    }
};

// ---- The caption ---------------------------------------------------------------------------

TEST_F(CounterTest, TheCaptionIsTheTextsAroundTheZeroPaddedNumber)
{
    // Worked example: "No. " and 7 padded to 3 digits give "No. 007". The sign stands before the
    // zeros and is not counted, so -12 with 4 digits gives "-0012". A zero or negative digit count
    // leaves the number as it is, and MaxInt's 10 digits already exceed 9.
    const struct {
        QString before;
        int number;
        int leadingZeros;
        QString after;
        QString expected;
    } cases[] = {
        {"No. ", 7, 3, "", "No. 007"},
        {"", 12345, 4, "", "12345"},
        {"", -12, 4, "", "-0012"},
        {"", 12, 0, "", "12"},
        {"", 12, -3, "", "12"},
        {" #", 0, 1, " pcs ", " #0 pcs "},
        {"", MinInt, 12, "", "-002147483648"},
        {"", MaxInt, 9, "", "2147483647"},
    };
    TGCounterLabel* counter = AddCounter();
    for (const auto& c : cases) {
        counter->SetTextBefore(c.before);
        counter->SetTextAfter(c.after);
        counter->SetLeadingZeros(c.leadingZeros);
        counter->SetStartingnumber(c.number);
        // ResetCount after setting the start makes the current number take the start even when it
        // equals the previous case's start, since an unchanged start leaves the count.
        counter->ResetCount();
        EXPECT_EQ(counter->Caption(), c.expected) << c.expected.toStdString();
    }
}

TEST_F(CounterTest, ANewCounterCountsFromOneAndKeepsTheTextLabelLook)
{
    TGCounterLabel* counter = AddCounter();
    EXPECT_EQ(counter->Startingnumber(), 1);
    EXPECT_EQ(counter->CurrentNumber(), 1);
    EXPECT_EQ(counter->RepeatEach(), 1);
    EXPECT_EQ(counter->RepeatCount(), 0);
    EXPECT_EQ(counter->LeadingZeros(), 0);
    EXPECT_TRUE(counter->TextBefore().isEmpty());
    EXPECT_TRUE(counter->TextAfter().isEmpty());
    EXPECT_EQ(counter->Font().Name, "Arial");

    // grab paints the panel offscreen, which rebuilds the caption from the settings.
    panel->grab();
    EXPECT_EQ(counter->Caption(), "1") << "painting rebuilds the caption";
}

TEST_F(CounterTest, SettersChangeTheCaptionAtOnceAndTheStartResets)
{
    TGCounterLabel* counter = AddCounter();
    counter->SetStartingnumber(40);
    EXPECT_EQ(counter->Caption(), "40");
    counter->NextCount();
    counter->SetTextBefore(QStringLiteral("Box "));
    // The caption follows each setter at once: 40, stepped to 41, then padded with "Box " before
    // it.
    counter->SetLeadingZeros(3);
    EXPECT_EQ(counter->Caption(), "Box 041");
    // The fitted bounds are kept to show that painting does not refit the counter.
    const QRect fitted = counter->BoundsRect();
    panel->grab();
    EXPECT_EQ(counter->Caption(), "Box 041");
    EXPECT_EQ(counter->BoundsRect(), fitted) << "painting changes nothing";
    counter->SetStartingnumber(40);
    EXPECT_EQ(counter->CurrentNumber(), 41) << "an unchanged start leaves the count";
}

// ---- Counting ------------------------------------------------------------------------------

TEST_F(CounterTest, NumbersStepAfterEachRepeatOfLabels)
{
    // A repeat of 3 shows each number three times. A repeat of 0 or less never steps. -1 with 2
    // crosses zero, and MaxInt steps on to MinInt.
    const struct {
        int start;
        int repeatEach;
        QList<int> shown;
    } cases[] = {
        {1, 3, {1, 1, 1, 2, 2, 2, 3}}, {1000, 1, {1000, 1001, 1002}}, {5, 0, {5, 5, 5, 5}}, {5, -2, {5, 5, 5}},
        {-1, 2, {-1, -1, 0, 0, 1}},    {MaxInt, 1, {MaxInt, MinInt}},
    };
    TGCounterLabel* counter = AddCounter();
    for (const auto& c : cases) {
        counter->SetStartingnumber(c.start);
        counter->SetRepeatEach(c.repeatEach);
        counter->ResetCount();
        QList<int> shown;
        // Each caption is read before NextCount, so the first number shown is the start.
        for (int i = 0; i < c.shown.size(); ++i) {
            // toInt reads the caption whole, since this counter has no texts or padding.
            shown.append(counter->Caption().toInt());
            counter->NextCount();
        }
        EXPECT_EQ(shown, c.shown) << c.start << " repeated " << c.repeatEach;
    }
}

TEST_F(CounterTest, APrintRunStartsFromTheStartingNumberAndStepsPerLabel)
{
    TGCounterLabel* counter = AddCounter();
    counter->SetTextBefore(QStringLiteral("No. "));
    counter->SetLeadingZeros(3);
    counter->SetStartingnumber(7);
    counter->SetRepeatEach(2);
    // With a repeat of 2, five steps from 7 pass through 7, 8, 8, 9, 9, ending on 9 with one
    // repeat used. The design is moved away from its start before the print run.
    for (int i = 0; i < 5; ++i)
        counter->NextCount();
    panel->grab();
    ASSERT_EQ(counter->Caption(), "No. 009");

    const QStringList labels = {"No. 007", "No. 007", "No. 008", "No. 008", "No. 009"};
    EXPECT_EQ(PrintRun(5), labels);
    // Printing five labels takes five steps from the start, which leaves the design at the same 9
    // and one repeat it held before.
    EXPECT_EQ(counter->CurrentNumber(), 9) << "the design shows the number that comes next";
    EXPECT_EQ(counter->RepeatCount(), 1);
    EXPECT_EQ(PrintRun(5), labels) << "every run starts again";
}

TEST_F(CounterTest, AWiderNumberIsMeasuredBeforeItIsPrinted)
{
    TGCounterLabel* counter = AddCounter({10, 10, 100, 33});
    counter->SetStartingnumber(99);
    counter->SetAlignment(TGBaseLabel::taRightJustify);
    // CalcLayout is called after each count change so that Layout reflects the new caption.
    counter->CalcLayout();
    const int twoDigits = counter->Layout().TextOrigin.x();
    counter->NextCount();
    counter->CalcLayout();
    // With right alignment, going from "99" to "100" moves the text origin left, and ResetCount
    // brings it back.
    EXPECT_LT(counter->Layout().TextOrigin.x(), twoDigits) << "right alignment of 100";
    counter->ResetCount();
    counter->CalcLayout();
    EXPECT_EQ(counter->Layout().TextOrigin.x(), twoDigits);
}

// The settings dialog fits the width to the number as it shows, zeros included.
TEST_F(CounterTest, ZeroPaddedNumbersShowWholeOnScreenAndPaper)
{
    // The counter starts only 40 wide. The dialog's Ok refits it to "No. 000000001", and `whole`
    // is a wide counter with the same settings whose ink width is the reference.
    TGCounterLabel* counter = AddCounter({10, 5, 40, 33});
    AnswerModal<TGetCounter>([](TGetCounter* dialog) {
        dialog->TextBefore()->setText(QStringLiteral("No. "));
        dialog->LeadingZeros()->setValue(9);
        dialog->OkButton()->click();
    });
    counter->EditCounter();
    ASSERT_EQ(counter->Caption(), "No. 000000001");
    TGCounterLabel* whole = AddCounter({10, 50, 240, 33});
    whole->SetTextBefore(QStringLiteral("No. "));
    whole->SetLeadingZeros(9);

    const QImage screen = panel->RenderImage();
    const int expected = InkExtent(screen, whole->BoundsRect()).width();
    ASSERT_GT(expected, 0);
    EXPECT_NEAR(InkExtent(screen, counter->BoundsRect()).width(), expected, 1);
    // The band spans the whole panel width at the counter's row, so any ink past the counter's
    // bounds on paper counts too.
    const QRect band(0, counter->Top(), panel->width(), counter->Height());
    EXPECT_NEAR(InkExtent(PrintedSheet(*panel), band).width(), expected, 1);
}

// A number that grew wider than the counter during a run prints whole, the counter widened away
// from its alignment, but never past the label's edges.
TEST_F(CounterTest, AGrownNumberPrintsWholeWithinTheLabel)
{
    using Alignment = TGBaseLabel::TAlignment;
    // Left and centred counters can widen to the right. A right-aligned counter at the panel's
    // right edge widens leftward. A left-aligned one at that edge cannot widen, so its number is
    // cut.
    const struct {
        Alignment alignment;
        bool nearRightEdge;
        bool whole;
    } cases[] = {
        {TGBaseLabel::taLeftJustify, false, true},
        {TGBaseLabel::taCenter, false, true},
        {TGBaseLabel::taRightJustify, true, true},
        {TGBaseLabel::taLeftJustify, true, false},
    };
    constexpr double Step = 0.5;
    // The second label lies one step lower on the sheet. At 96 pixels per inch, for example, 0.5
    // gives 48 pixels.
    const int stepPixels = Round(Step * Screen::PixelsPerInch());
    for (const auto& c : cases) {
        panel->ClearObjects();
        TGCounterLabel* counter = AddCounter({100, 5, 40, 33});
        counter->SetStartingnumber(9);
        // Ok without changes refits the counter to "9".
        AnswerModal<TGetCounter>([](TGetCounter* dialog) { dialog->OkButton()->click(); });
        counter->EditCounter();
        ASSERT_EQ(counter->Caption(), "9");
        // Narrowed to leave the number little room, so that the next one needs more.
        counter->SetWidth(counter->Width() - 12);
        const QRect fitted = counter->BoundsRect();
        if (c.nearRightEdge)
            counter->SetLeft(panel->width() - fitted.width());
        counter->SetAlignment(c.alignment);

        // The second label carries 10.
        const QImage sheet = PrintedSheet(*panel, 2, Step);
        // The band reaches 50 pixels past the panel so that ink beyond the label's edge would be
        // caught.
        const QRect band(0, stepPixels + counter->Top(), panel->width() + 50, counter->Height());
        const QRect paper = InkExtent(sheet, band);
        EXPECT_EQ(counter->BoundsRect().size(), fitted.size()) << "the design keeps its size";

        // The reference is taken after printing: the same counter set to 10, 200 wide at x 0 and
        // left-aligned, rendered on screen for the full width of "10".
        counter->SetStartingnumber(10);
        counter->SetBounds(0, counter->Top(), 200, counter->Height());
        counter->SetAlignment(TGBaseLabel::taLeftJustify);
        const int wholeWidth = InkExtent(panel->RenderImage(), counter->BoundsRect()).width();
        ASSERT_GT(wholeWidth, 0);
        // Widening toward the label's edge stops there, whatever that cuts.
        if (c.whole) {
            // Cases that must be cut are checked only against the edge.
            EXPECT_NEAR(paper.width(), wholeWidth, 1) << c.alignment;
        }
        EXPECT_LT(paper.right(), panel->width()) << c.alignment;
    }
}

// A counter the user made narrower than its caption prints its first label cut at its bounds, as
// the screen shows it; a later, wider number gains only the width it grew by.
TEST_F(CounterTest, ANarrowedCounterIsWidenedOnlyByWhatItsNumberGrew)
{
    // Each counter fitted to its caption by the settings dialog's Ok.
    const auto fittedCounter = [this](int number, int top) {
        // Each counter is fitted to "No. <number> pcs" by Ok in the settings dialog.
        TGCounterLabel* counter = AddCounter({20, top, 40, 33});
        counter->SetTextBefore(QStringLiteral("No. "));
        counter->SetTextAfter(QStringLiteral(" pcs"));
        counter->SetStartingnumber(number);
        AnswerModal<TGetCounter>([](TGetCounter* dialog) { dialog->OkButton()->click(); });
        counter->EditCounter();
        return counter;
    };
    // The 1000 counter stays on the panel at top 50 and serves only as the width reference.
    const int widthOf1000 = fittedCounter(1000, 50)->Width();
    TGCounterLabel* counter = fittedCounter(998, 5);
    const int widthOf998 = counter->Width();
    ASSERT_GT(widthOf1000, widthOf998);
    // The counter is 25 pixels narrower than its fitted caption, so even the first label is cut.
    counter->SetBounds(20, 5, widthOf998 - 25, counter->Height()); // narrower than "No. 998 pcs"
    counter->ResetCount();
    EXPECT_EQ(counter->PrintedRect(), counter->BoundsRect()) << "the first label prints as the screen shows it";
    counter->NextCount();
    EXPECT_EQ(counter->PrintedRect(), counter->BoundsRect()) << "999 is no wider than 998";
    counter->NextCount();
    ASSERT_EQ(counter->Caption(), QStringLiteral("No. 1000 pcs"));
    const QRect printed = counter->PrintedRect();
    EXPECT_EQ(printed.topLeft(), counter->BoundsRect().topLeft());
    EXPECT_EQ(printed.height(), counter->Height());
    // The printed width exceeds the bounds by the fitted growth from 998 to 1000, within 1 pixel,
    // and not by the whole caption's width.
    EXPECT_NEAR(printed.width() - counter->Width(), widthOf1000 - widthOf998, 1) << "widened by the growth alone";
}

// ---- Files ---------------------------------------------------------------------------------

TEST_F(CounterTest, ALabelFileKeepsTheSettingsAndALoadedCounterStartsAtItsStart)
{
    // The class itself declares exactly five properties. None has a "default:" class info, which
    // goes with the search below that finds the plain counter's start of 1 in the file.
    EXPECT_EQ(TGCounterLabel::staticMetaObject.propertyCount() - TGCounterLabel::staticMetaObject.propertyOffset(), 5);
    const QMetaObject& meta = TGCounterLabel::staticMetaObject;
    QStringList declared;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        declared << QString::fromLatin1(meta.property(i).name());
        EXPECT_EQ(meta.indexOfClassInfo(QByteArray("default:") + meta.property(i).name()), -1);
    }
    EXPECT_EQ(declared, QStringList({"TextBefore", "TextAfter", "Startingnumber", "RepeatEach", "LeadingZeros"}));

    TGCounterLabel* plain = AddCounter({10, 10, 142, 33});
    plain->setObjectName(QStringLiteral("Counter1"));
    // The counter is 33 wide and 142 tall, turned by 90 degrees.
    TGCounterLabel* counter = AddCounter({10, 50, 33, 142});
    counter->setObjectName(QStringLiteral("Counter2"));
    counter->SetTextBefore(QStringLiteral(" No. "));
    counter->SetTextAfter(QStringLiteral(" pcs"));
    counter->SetStartingnumber(-5);
    counter->SetRepeatEach(0);
    counter->SetLeadingZeros(4);
    counter->SetAngle(90);
    counter->NextCount();
    counter->FormatCounter();
    const QByteArray bytes = TGLabelObjectFiler::EncodeLabelFile(panel->LabelObjects(), DefaultLayout());
    // 0x0e is the 14-letter length of "Startingnumber" before the name, and the value follows as a
    // one-byte signed integer.
    EXPECT_TRUE(bytes.contains("\x0eStartingnumber\x02\xfb")) << "-5 as vaInt8";
    EXPECT_TRUE(bytes.contains("\x0eStartingnumber\x02\x01")) << "the constructor's 1 is written too";

    const ReadBackDesign target(bytes);
    ASSERT_EQ(target.Objects().size(), 2);
    ExpectSameStoredProperties(target.Objects(), panel->LabelObjects());
    // Objects read back keep their order, so the second is Counter2.
    auto* read = qobject_cast<TGCounterLabel*>(target.Objects()[1]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->CurrentNumber(), -5);
    // " No. " and -5 padded to 4 digits as "-0005", then " pcs".
    EXPECT_EQ(read->Caption(), " No. -0005 pcs");
    EXPECT_EQ(read->BoundsRect(), counter->BoundsRect());
    EXPECT_NE(FindItem(read->ObjectMenu(), QStringLiteral("Counter Settings")), nullptr);
}

// ---- Menus and the tool --------------------------------------------------------------------

TEST_F(CounterTest, TheMenuHasCounterSettingsAndRotationButNoText)
{
    TGCounterLabel* counter = AddCounter();
    QMenu* menu = counter->ObjectMenu();
    const QList<QAction*> items = menu->actions();
    // The menu ends with a separator, Counter Settings, a separator and Rotation. It has no Text
    // item.
    ASSERT_GE(items.size(), 4);
    EXPECT_TRUE(items[items.size() - 4]->isSeparator());
    EXPECT_EQ(items[items.size() - 3]->text(), "Counter Settings");
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items.last()->text(), "Rotation");
    EXPECT_EQ(FindItem(menu, QStringLiteral("Text")), nullptr);
    EXPECT_TRUE(counter->HasRotationMenu());

    FindItem(menu, QStringLiteral("270 Degrees"))->trigger();
    EXPECT_EQ(counter->Angle(), 270);
    // Counter Settings opens the dialog modally, so a Cancel is queued first to keep the test from
    // blocking.
    AnswerModal<TGetCounter>([](TGetCounter* dialog) { dialog->CancelButton()->click(); });
    FindItem(menu, QStringLiteral("Counter Settings"))->trigger();
}

TEST_F(CounterTest, TheCounterToolCountsFromAThousandInThePanelFont)
{
    CanvasFont panelFont;
    panelFont.Name = QStringLiteral("Courier New");
    panelFont.Size = 14;
    // The panel font is set before the tool runs, so the new counter takes Courier New at 14.
    panel->SetContainerFont(panelFont);

    AnswerModal<TGetCounter>([](TGetCounter* dialog) {
        EXPECT_EQ(dialog->StartingNumber()->value(), 1000);
        EXPECT_TRUE(dialog->TextBefore()->text().isEmpty());
        dialog->TextBefore()->setText(QStringLiteral("Ticket "));
        dialog->OkButton()->click();
    });
    panel->SetPanelState(TGTessalyPanel32::psCounterLabel);
    // Creating with the counter tool opens the dialog, which offers 1000 as the start, and then
    // returns the panel to pointing.
    panel->CreateToolObject({10, 10, 40, 20});
    auto* counter = qobject_cast<TGCounterLabel*>(panel->LabelObjects().last());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->CurrentNumber(), 1000);
    EXPECT_EQ(counter->Caption(), "Ticket 1000");
    EXPECT_EQ(counter->Font().Name, "Courier New");
    EXPECT_EQ(panel->PanelState(), TGTessalyPanel32::psPointing);

    // A cancelled dialog still leaves a counter, with its default caption "1000".
    AnswerModal<TGetCounter>([](TGetCounter* dialog) { dialog->CancelButton()->click(); });
    panel->SetPanelState(TGTessalyPanel32::psCounterLabel);
    panel->CreateToolObject({10, 50, 40, 60});
    EXPECT_EQ(qobject_cast<TGCounterLabel*>(panel->LabelObjects().last())->Caption(), "1000");
}

// ---- The settings dialog -------------------------------------------------------------------

TEST_F(CounterTest, SettingsShowTheLabelWithinTheFieldBoundsAndApplyOnOk)
{
    TGCounterLabel* counter = AddCounter({10, 10, 300, 33});
    counter->SetStartingnumber(5);
    counter->SetLeadingZeros(12);
    counter->SetTextBefore(QStringLiteral("A"));
    counter->NextCount();
    ASSERT_EQ(counter->CurrentNumber(), 6) << "as after a print run";
    // A repeat of 0 and 12 zeros lie outside the dialog's ranges.
    counter->SetRepeatEach(0);
    const int changesBefore = changes;

    AnswerModal<TGetCounter>([](TGetCounter* dialog) {
        // The dialog shows out-of-range values clamped: repeat 0 as 1 and 12 zeros as the maximum
        // of 9.
        EXPECT_EQ(dialog->RepeatFor()->value(), 1) << "0 is shown as the lower bound";
        EXPECT_EQ(dialog->LeadingZeros()->value(), 9);
        EXPECT_EQ(dialog->StartingNumber()->value(), 5);
        EXPECT_EQ(dialog->TextBefore()->text(), "A");
        dialog->TextBefore()->setText(QStringLiteral("Lot "));
        dialog->TextAfter()->setText(QStringLiteral("/B"));
        dialog->LeadingZeros()->setValue(3);
        dialog->OkButton()->click();
    });
    counter->EditCounter();
    // Ok keeps the count at 6 because the start is unchanged, so the caption is "Lot " and 006 and
    // "/B". The clamped repeat of 1 is applied as well.
    EXPECT_EQ(counter->CurrentNumber(), 6) << "only the texts changed: the count stays";
    EXPECT_EQ(counter->RepeatEach(), 1);
    EXPECT_EQ(counter->TextAfter(), "/B");
    EXPECT_EQ(counter->Caption(), "Lot 006/B");
    EXPECT_LT(counter->Width(), 300) << "refitted to the caption";
    EXPECT_GT(counter->Width(), 10);
    // `changes` is the fixture's modification count, and it rose with the edit.
    EXPECT_GT(changes, changesBefore);

    AnswerModal<TGetCounter>([](TGetCounter* dialog) {
        dialog->StartingNumber()->setValue(20);
        dialog->OkButton()->click();
    });
    counter->EditCounter();
    EXPECT_EQ(counter->CurrentNumber(), 20) << "a new start resets the count";

    counter->SetAngle(90);
    const QRect turned = counter->BoundsRect();
    AnswerModal<TGetCounter>([](TGetCounter* dialog) {
        dialog->TextBefore()->setText(QStringLiteral("A much longer text before the number "));
        dialog->OkButton()->click();
    });
    counter->EditCounter();
    // Once rotated, the counter is not refitted to its longer caption.
    EXPECT_EQ(counter->BoundsRect(), turned) << "a rotated counter keeps its size";

    AnswerModal<TGetCounter>([](TGetCounter* dialog) {
        dialog->StartingNumber()->setValue(77);
        dialog->CancelButton()->click();
    });
    counter->EditCounter();
    // Cancel discards the typed 77.
    EXPECT_EQ(counter->Startingnumber(), 20);
}

// Each field starts at 5, so the result shows what the typing left. Empty, "-" and "12-3" give 0.
// Overlong numbers clamp to the int limits. "x7y" keeps 7. RepeatFor ranges from 1 to 999 and
// LeadingZeros from 0 to 9.
TEST(CounterDialog, TypedNumbersSettleIntoTheFieldBounds)
{
    const struct {
        const char* field;
        const char* typed;
        int expected;
    } cases[] = {
        {"StartingNumber", "-42", -42},
        {"StartingNumber", "", 0},
        {"StartingNumber", "-", 0},
        {"StartingNumber", "12-3", 0},
        {"StartingNumber", "99999999999", MaxInt},
        {"StartingNumber", "-99999999999", MinInt},
        {"StartingNumber", "x7y", 7},
        {"RepeatFor", "0", 1},
        {"RepeatFor", "1000", 999},
        {"RepeatFor", "", 1},
        {"RepeatFor", "25", 25},
        {"LeadingZeros", "12", 9},
        {"LeadingZeros", "-3", 0},
        {"LeadingZeros", "", 0},
    };
    for (const auto& c : cases) {
        TGetCounter dialog;
        dialog.StartingNumber()->setValue(5);
        dialog.RepeatFor()->setValue(5);
        dialog.LeadingZeros()->setValue(5);
        dialog.show();
        // Spin boxes are found by object name, so the names in the cases must match them.
        auto* field = dialog.findChild<QSpinBox*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        field->setFocus();
        // The old text is selected and deleted before typing, so the new keys replace the 5.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        // OkButtonClick is called directly, without a modal loop, and the dialog accepts even
        // after odd typing.
        dialog.OkButtonClick();
        EXPECT_EQ(field->value(), c.expected) << c.field << " typed '" << c.typed << "'";
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST(CounterDialog, CaptionsHelpAndTabOrder)
{
    TGetCounter dialog;
    EXPECT_EQ(dialog.windowTitle(), "Counter");
    EXPECT_EQ(dialog.size(), QSize(304, 247));
    QStringList captions;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        captions << label->text();
    // The captions are matched as they stand, double spaces included.
    for (const char* caption : {"Text  before", "Starting Number", "Repeat number for #of  labels?", "Text after",
                                "Leading zeros to ", "digits"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(caption))) << caption;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == dialog.StartingNumber() || label->buddy() == dialog.RepeatFor()) {
            // Each buddied label shares its field's help text.
            EXPECT_EQ(label->whatsThis(), label->buddy()->whatsThis());
        }
    }
    EXPECT_EQ(dialog.StartingNumber()->whatsThis(), "Enter the starting counter number here");
    EXPECT_TRUE(dialog.LeadingZeros()->whatsThis().startsWith(
        "To have the counter number padded with leading zeros, enter the number of digits to pad here. "));
    EXPECT_TRUE(dialog.OkButton()->isDefault());

    const QList<QWidget*> order = {dialog.TextBefore(),   dialog.StartingNumber(),  dialog.RepeatFor(),
                                   dialog.TextAfter(),    dialog.MouseHelpButton(), dialog.OkButton(),
                                   dialog.CancelButton(), dialog.HelpButton(),      dialog.LeadingZeros()};
    QList<QWidget*> chain;
    QWidget* widget = order.first();
    // The walk follows the focus chain for up to 100 steps and collects listed widgets in the
    // order first met. It stops once all are found, and the limit ends a chain that never reaches
    // them all.
    for (int step = 0; step < 100 && chain.size() < order.size(); ++step, widget = widget->nextInFocusChain())
        if (order.contains(widget) && !chain.contains(widget))
            chain << widget;
    EXPECT_EQ(chain, order);

    QString shown;
    // The help viewer is swapped for a lambda that keeps the HTML, then restored with an empty
    // function so later tests are unaffected.
    Help::SetViewerForTesting([&shown](const QString& html) { shown = html; });
    dialog.HelpButton()->click();
    EXPECT_TRUE(shown.contains("Numbering labels with a counter"));
    Help::SetViewerForTesting({});
}

} // namespace
