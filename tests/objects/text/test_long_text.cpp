// Texts far longer than any label shows: only what can show inside an object is laid out,
// measured and drawn, on screen and in print, and what is drawn of ordinary texts stays the same.

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <functional>
#include <gtest/gtest.h>

#include "layout/LabelLayout.h"
#include "objects/text/Gpcirct.h"
#include "objects/text/Gpclabel.h"
#include "objects/text/Gplabel.h"
#include "objects/text/Gpmlabel.h"
#include "objects/text/Gpslabel.h"
#include "objects/text/gsstext.h"
#include "platform/Canvas.h"
#include "platform/TextFit.h"
#include "support/CaseName.h"
#include "support/PanelFixture.h"
#include "support/RecordingReport.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

// Words of 1 to 9 letters separated by single blanks, `size` characters in all.
QString Prose(qsizetype size)
{
    QString text;
    text.reserve(size + 10);
    for (int word = 0; text.size() < size; ++word) {
        for (int i = 0; i <= word % 9; ++i)
            text += QChar(u'a' + (word * 7 + i) % 26);
        text += QLatin1Char(' ');
    }
    text.truncate(size);
    return text;
}

// ---- Fitting by doubling and bisecting --------------------------------------------------------

TEST(FirstFailing, FindsWhereAConditionStopsHoldingAskingOnlyNearIt)
{
    const struct {
        qsizetype first, last, failsFrom, expected;
    } cases[] = {
        {1, 100, 1, 1},       // fails at once
        {1, 100, 37, 37},     // inside the range
        {1, 100, 101, 101},   // holds throughout
        {1, 100, 100, 100},   // fails at the last position only
        {5, 4, 1, 5},         // an empty range
        {3, 1000000, 12, 12}, // a short answer in a long range
    };
    for (const auto& c : cases) {
        qsizetype highestAsked = 0;
        const qsizetype found = FirstFailing(c.first, c.last, [&](qsizetype position) {
            highestAsked = std::max(highestAsked, position);
            return position < c.failsFrom;
        });
        EXPECT_EQ(found, c.expected) << c.first << ".." << c.last << " failing from " << c.failsFrom;
        EXPECT_LE(highestAsked, std::max(c.first, 2 * c.failsFrom)) << "asked no further than twice the answer";
    }
}

// Draws `text` with its start at `origin`, turned by `angle` degrees, clipped to `clip`.
QImage DrawnText(const QString& text, int angle, const QPoint& origin, const QRect& clip)
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Canvas canvas(painter, 96);
    CanvasFont font{QStringLiteral("Times New Roman"), 14, false, true};
    font.Escapement = angle * 10;
    canvas.SetFont(font);
    canvas.SetBrush({clWhite, BrushStyle::bsClear});
    canvas.TextRect(clip, origin.x(), origin.y(), text);
    return image;
}

TEST(VisibleHead, DrawsWhatTheWholeTextDrawsWithinItsReach)
{
    const QString text = Prose(5000);
    QImage surface(1, 1, QImage::Format_RGB32);
    QPainter painter(&surface);
    Canvas canvas(painter, 96);
    canvas.SetFont({QStringLiteral("Times New Roman"), 14, false, true});
    const TextMeasure measure = [&canvas](const QString& part) { return canvas.TextWidth(part); };
    const int fontHeight = canvas.GetTextMetrics().Height;

    const struct {
        int angle;
        QPoint origin;
        QRect clip;
        int reach;
    } cases[] = {
        {0, {10, 20}, {10, 20, 250, 30}, 270},
        {90, {40, 280}, {20, 10, 30, 270}, 290},
        {0, {-400, 100}, {0, 100, 200, 30}, 630}, // starting far before the visible part
    };
    for (const auto& c : cases) {
        const QString head = VisibleHead(text, c.reach, fontHeight, measure);
        EXPECT_LT(head.size(), 200) << c.angle;
        EXPECT_TRUE(text.startsWith(head));
        EXPECT_EQ(DrawnText(head, c.angle, c.origin, c.clip), DrawnText(text, c.angle, c.origin, c.clip)) << c.angle;
    }
    const QString ordinary = Prose(200);
    EXPECT_EQ(VisibleHead(ordinary, 10, fontHeight, measure), ordinary) << "short texts stay whole";
}

// ---- Every text object with a very long text -------------------------------------------------

// Records the size of each printed picture and the length of each printed text.
class SizeReport : public RecordingReport {
public:
    void ScreenDrawing(const QRect& r, const QPicture& drawn) override
    {
        RecordingReport::ScreenDrawing(r, drawn);
        largestPicture = std::max(largestPicture, qsizetype(drawn.size()));
    }
    void Print(const QString& text) override
    {
        RecordingReport::Print(text);
        longestText = std::max(longestText, text.size());
    }
    qsizetype largestPicture = 0;
    qsizetype longestText = 0;
};

struct LongTextCase {
    const char* kind;
    std::function<TGGraphicControl*(QObject* owner, const QString& text)> make;
    // The circle text draws each of its letters, at most MaxCircleLetters of them.
    qsizetype largestPicture = 20000;
};

template<typename Label>
TGGraphicControl* Captioned(QObject* owner, const QString& text)
{
    auto* label = new Label(owner);
    label->SetCaption(text);
    return label;
}

const LongTextCase LongTextCases[] = {
    {"text label", Captioned<TGPLabel>},
    {"turned text label",
     [](QObject* owner, const QString& text) {
         auto* label = new TGPLabel(owner);
         label->SetCaption(text);
         label->SetAngle(270);
         return static_cast<TGGraphicControl*>(label);
     }},
    {"right-aligned text label",
     [](QObject* owner, const QString& text) {
         auto* label = new TGPLabel(owner);
         label->SetCaption(text);
         label->SetAlignment(TGBaseLabel::taRightJustify);
         return static_cast<TGGraphicControl*>(label);
     }},
    {"counter",
     [](QObject* owner, const QString& text) {
         auto* counter = new TGCounterLabel(owner);
         counter->SetTextBefore(text);
         return static_cast<TGGraphicControl*>(counter);
     }},
    {"symbol", Captioned<TGSymbolLabel>},
    {"circle text", Captioned<TGPCircleText>, MaxCircleLetters * 500},
    {"super text", Captioned<TGSuperText>},
    {"multi-line text with one long line",
     [](QObject* owner, const QString& text) {
         auto* lines = new TGMultiLineLabel(owner);
         lines->SetItems({text});
         return static_cast<TGGraphicControl*>(lines);
     }},
    {"word-wrapped multi-line text",
     [](QObject* owner, const QString& text) {
         auto* lines = new TGMultiLineLabel(owner);
         lines->SetItems({text});
         lines->SetWordWrap(true);
         return static_cast<TGGraphicControl*>(lines);
     }},
    {"multi-line text of one-character lines",
     [](QObject* owner, const QString& text) {
         auto* lines = new TGMultiLineLabel(owner);
         QStringList items;
         for (qsizetype i = 0; i < text.size() / 10; ++i)
             items << text.mid(i, 1);
         lines->SetItems(items);
         return static_cast<TGGraphicControl*>(lines);
     }},
};

class LongText : public PanelTest, public ::testing::WithParamInterface<LongTextCase> { };

// The design is written and read back through the label file, as the preview reads it; the
// printed picture (the screen drawing recorded) holds only what shows.
TEST_P(LongText, ReadsPaintsAndPrintsOnlyWhatShows)
{
    const LongTextCase& c = GetParam();
    QObject designOwner;
    TGGraphicControl* written = c.make(&designOwner, Prose(200000));
    written->SetBounds(10, 10, 150, 60);
    const QByteArray file = TGLabelObjectFiler::EncodeObjects({written});

    ValueReader reader(file);
    TGLabelObjectFiler filer;
    const QList<TGGraphicControl*> read = filer.ReadObjects(reader, &owner, panel.get());
    ASSERT_EQ(read.size(), 1) << c.kind;
    EXPECT_FALSE(panel->RenderImage().isNull()) << c.kind;

    SizeReport report;
    read.first()->PrintObject(report, 1.0, 1.0, {});
    EXPECT_LT(report.largestPicture, c.largestPicture) << c.kind;
    EXPECT_LT(report.longestText, 200) << c.kind;

    // However wide its fit to such a text asks to be, what was read saves and reads again.
    ValueReader again(TGLabelObjectFiler::EncodeObjects(read));
    EXPECT_NO_THROW(TGLabelObjectFiler().ReadObjects(again, &owner, panel.get())) << c.kind;
}

INSTANTIATE_TEST_SUITE_P(Kinds, LongText, ::testing::ValuesIn(LongTextCases), NamedBy<&LongTextCase::kind>());

} // namespace
