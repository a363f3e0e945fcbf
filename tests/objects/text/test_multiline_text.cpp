/*
 * Tests the multi-line text object, from its layout helpers up to its dialogs. PlaceLines and
 * WrapText are checked as plain functions, with FiveEach as a font in which every character is 5
 * pixels wide, and against line lengths recorded in real fonts; LinesFromText and TextFromLines
 * are checked against string-list splitting. The object tests run on the panel fixture: they set
 * properties, render the panel or print through a recording report, and judge the result by
 * scanning images for dark columns. Dialogs that the object opens modally are answered by
 * AnswerModal, which must be armed before the call that opens them.
 */
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMetaProperty>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "layout/LabelLayout.h"
#include "objects/text/Gmlted.h"
#include "objects/text/Gpmlabel.h"
#include "platform/Help.h"
#include "platform/Screen.h"
#include "support/AnswerModal.h"
#include "support/CaseName.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/PrintedSheet.h"
#include "support/ReadBack.h"
#include "support/RecordingPrompts.h"
#include "support/RecordingReport.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

// Lets gtest show a TPlacedLine in failure messages as its quoted text, its X and its band's left,
// top, right and bottom edges.
void PrintTo(const TPlacedLine& line, std::ostream* os)
{
    *os << '"' << line.Text.toStdString() << "\" at " << line.X << " in (" << line.Band.Left << "," << line.Band.Top
        << "," << line.Band.Right << "," << line.Band.Bottom << ")";
}

namespace {

using Alignment = TGMultiLineBaseLabel::TAlignment;

// Answers the next modal dialog of type T once it is on screen.
template<typename T>
void AnswerModal(std::function<void(T*)> answer)
{
    // The timer has no parent and polls every 5 ms. Arming it before the call that opens the
    // dialog matters: that call blocks in the dialog's own event loop, where the timer still
    // fires. Once the active modal widget is a T, the timer is stopped and queued for deletion
    // before `answer` runs, so each dialog is answered only once.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// A font in which every character is 5 pixels wide.
int FiveEach(const QString& text) { return 5 * static_cast<int>(text.size()); }

// The columns of `area` that hold a dark pixel, as (first, last), or (-1, -1).
std::pair<int, int> InkColumns(const QImage& image, const QRect& area)
{
    // Scans the columns left to right and stops each column at its first dark pixel, where gray is
    // below 128. So `first` is the leftmost column with ink and `last` the rightmost: ink in
    // columns 3 and 7 only gives (3, 7).
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// The 1 by 1 image only gives the painter a device. The Canvas is set to the screen's pixels per
// inch, and the height of "XXX" is taken as a line's height.
int ScreenLineHeight(const CanvasFont& font)
{
    QImage surface(1, 1, QImage::Format_RGB32);
    QPainter painter(&surface);
    Canvas canvas(painter, Screen::PixelsPerInch());
    canvas.SetFont(font);
    return canvas.TextHeight(QStringLiteral("XXX"));
}

// Uses the same measuring canvas as ScreenLineHeight and returns a text's width at screen
// resolution.
int ScreenWidth(const CanvasFont& font, const QString& text)
{
    QImage surface(1, 1, QImage::Format_RGB32);
    QPainter painter(&surface);
    Canvas canvas(painter, Screen::PixelsPerInch());
    canvas.SetFont(font);
    return canvas.TextWidth(text);
}

// ---- Line layout -----------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    QStringList lines;
    Alignment alignment;
    QVector<TPlacedLine> expected;
};

// Every case places its lines in a 190 by 33 object with 16-pixel lines and FiveEach widths, so
// the bands stack as 0 to 16 and 16 to 32. Centred X is half the width less half the line, plus
// one: "40pixels" is 40 pixels, giving 95 - 20 + 1 = 76, and "odd" is 15 pixels, giving 95 - 7 + 1
// = 89. Right-aligned X is the width less the line less one: 190 - 40 - 1 = 149 and 190 - 5 - 1 =
// 184, and 40 w's at 200 pixels give 190 - 200 - 1 = -11.
const PlaceCase PlaceCases[] = {
    {"no lines show the placeholder", {}, TGMultiLineBaseLabel::taLeftJustify, {{"<blank>", 0, {0, 0, 190, 16}}}},
    {"a single line of blanks gets the placeholder under it",
     {"   "},
     TGMultiLineBaseLabel::taLeftJustify,
     {{"   ", 0, {0, 0, 190, 16}}, {"<blank>", 0, {0, 16, 190, 32}}}},
    {"two empty lines are shown as they are",
     {"", ""},
     TGMultiLineBaseLabel::taLeftJustify,
     {{"", 0, {0, 0, 190, 16}}, {"", 0, {0, 16, 190, 32}}}},
    {"centred: half the width less half the line, plus one",
     {"40pixels", "odd"},
     TGMultiLineBaseLabel::taCenter,
     {{"40pixels", 76, {0, 0, 190, 16}}, {"odd", 89, {0, 16, 190, 32}}}},
    {"right aligned: one pixel short of the right edge",
     {"40pixels", "x"},
     TGMultiLineBaseLabel::taRightJustify,
     {{"40pixels", 149, {0, 0, 190, 16}}, {"x", 184, {0, 16, 190, 32}}}},
    {"a line wider than the object starts before its left edge",
     {QString(40, QLatin1Char('w'))},
     TGMultiLineBaseLabel::taRightJustify,
     {{QString(40, QLatin1Char('w')), -11, {0, 0, 190, 16}}}},
};

class LinePlacement : public ::testing::TestWithParam<PlaceCase> { };

TEST_P(LinePlacement, StacksBandsAndAlignsEachLine)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(PlaceLines(c.lines, c.alignment, 190, 33, 16, FiveEach), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LinePlacement, ::testing::ValuesIn(PlaceCases), NamedBy<&PlaceCase::name>());

// ---- Word wrap -------------------------------------------------------------------------------

struct WrapCase {
    const char* name;
    QStringList lines;
    int usableWidth;
    QStringList expected;
};

// FiveEach turns the usable width into a character count: 50 holds 10 characters, 20 holds 4 and
// 25 holds 5. So "the quick " fits at 50 with its blank and "brown fox" goes on the next line. A
// 12-letter word at 25 splits 5, 5, 2, and at width 0 each line still takes one character.
const WrapCase WrapCases[] = {
    {"a line that fits stays whole", {"short line"}, 50, {"short line"}},
    {"broken at the last blank that lets it fit", {"the quick brown fox"}, 50, {"the quick ", "brown fox"}},
    {"blanks hang at the end of the broken line", {"abcd      efgh"}, 20, {"abcd      ", "efgh"}},
    {"trailing blanks never make a line too wide", {"abcd   "}, 20, {"abcd   "}},
    {"a word wider than the width is broken inside", {"abcdefghijkl"}, 25, {"abcde", "fghij", "kl"}},
    {"a short word first, then a long one broken inside", {"ab cdefghijkl"}, 25, {"ab ", "cdefg", "hijkl"}},
    {"every line break starts a line, empty lines stay", {"one two", "", "x"}, 20, {"one ", "two", "", "x"}},
    {"at least one character per line however narrow", {"ab"}, 0, {"a", "b"}},
    {"a character outside the basic plane is never split",
     {QString::fromUtf8("a\xF0\x9F\x98\x80")},
     5,
     {"a", QString::fromUtf8("\xF0\x9F\x98\x80")}},
    {"no lines give no lines", {}, 50, {}},
};

class WordWrapTable : public ::testing::TestWithParam<WrapCase> { };

TEST_P(WordWrapTable, BreaksLikeAWordWrappingEditBox)
{
    const WrapCase& c = GetParam();
    // The measure passed in is the only source of widths, which is what lets FiveEach serve as the
    // font here.
    EXPECT_EQ(WrapText(c.lines, c.usableWidth, FiveEach), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WordWrapTable, ::testing::ValuesIn(WrapCases), NamedBy<&WrapCase::name>());

// Where ordinary texts break in real fonts, as recorded from the wrap that measured every head
// whole: the text, the font, the usable width and the lengths of the lines.
const CanvasFont RecordedFonts[] = {{QStringLiteral("Arial"), 10}, {QStringLiteral("Times New Roman"), 12, true, true}};
// The texts cover plain sentences, runs of blanks at both ends and between words, tabs, a word too
// long for any line and a long paragraph, among others.
const QString RecordedTexts[] = {
    QStringLiteral("The quick brown fox jumps over the lazy dog."),
    QStringLiteral("Flat 4, The Old Rectory, 27 Church Lane, Upper Slaughter GL54 2JB"),
    QStringLiteral("  leading blanks and   several   blanks between words   "),
    QStringLiteral("tabs\tbetween\twords and averyveryverylongwordthatcannotfitonanyline in the middle"),
    QString::fromUtf8("Caf\xC3\xA9 fa\xC3\xA7"
                      "ade na\xC3\xAFve \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x94 dashes "
                      "\xE2\x80\x93 and \xC3\x9Cml\xC3\xA4ute"),
    QString::fromUtf8("smile \xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                      "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80 done"),
    QStringLiteral("WWWWWWWWWWWWWWWWWWWW iiiiiiiiiiiiiiiiiiii AVAVAVAV To Ty Wa fi fl ffi"),
    QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut "
                   "labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco "
                   "laboris nisi ut aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit in "
                   "voluptate velit esse cillum."),
};
// `font` and `text` index RecordedFonts and RecordedTexts, and `lineLengths` holds the length of
// each wrapped line in UTF-16 units.
struct RecordedWrap {
    int font;
    int text;
    int usableWidth;
    QList<qsizetype> lineLengths;
};
// Each text is wrapped at widths 23, 67 and 143 in both fonts. The lengths in a row add up to the
// length of its text: the 44 characters of the first text give 20 + 24 at width 143.
const RecordedWrap RecordedWraps[] = {
    {0, 0, 23, {4, 3, 3, 3, 3, 4, 3, 3, 3, 2, 4, 5, 3, 1}},
    {0, 0, 67, {10, 10, 11, 9, 4}},
    {0, 0, 143, {20, 24}},
    {0, 1, 23, {5, 3, 4, 4, 3, 4, 5, 2, 3, 2, 3, 3, 2, 4, 3, 3, 4, 2, 3, 3}},
    {0, 1, 67, {12, 4, 12, 7, 6, 6, 10, 8}},
    {0, 1, 143, {25, 22, 18}},
    {0, 2, 23, {2, 3, 3, 2, 3, 4, 6, 3, 7, 3, 4, 3, 2, 3, 3, 5}},
    {0, 2, 67, {10, 13, 10, 7, 8, 8}},
    {0, 2, 143, {23, 25, 8}},
    {0, 3, 23, {3, 2, 3, 2, 3, 3, 3, 4, 3, 3, 3, 3, 3, 2, 3, 3, 3, 3, 5, 3, 4, 3, 3, 4, 3, 3}},
    {0, 3, 67, {5, 8, 10, 10, 10, 10, 12, 9, 6}},
    {0, 3, 143, {13, 10, 22, 25, 10}},
    {0, 4, 23, {3, 2, 3, 4, 3, 3, 3, 3, 3, 2, 3, 4, 2, 4, 3, 3, 1}},
    {0, 4, 67, {5, 7, 6, 11, 9, 4, 7}},
    {0, 4, 143, {18, 20, 11}},
    {0, 5, 23, {4, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 1}},
    {0, 5, 67, {6, 8, 9, 4}},
    {0, 5, 143, {23, 4}},
    {0, 6, 23, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 8, 8, 5, 2, 2, 2, 3, 3, 3, 3, 6, 3}},
    {0, 6, 67, {5, 5, 5, 6, 21, 9, 12, 6}},
    {0, 6, 143, {11, 10, 33, 15}},
    {0, 7, 23, {3, 3, 3, 3, 3, 3, 4, 2, 4, 3, 3, 4, 2, 3, 4, 4, 6, 4, 3, 3, 2, 3, 3, 4, 4, 3, 4, 3, 3, 4, 3,
                3, 4, 2, 4, 4, 4, 3, 3, 2, 3, 3, 3, 3, 3, 2, 3, 2, 3, 5, 3, 4, 4, 2, 4, 2, 2, 3, 5, 5, 3, 4,
                4, 3, 3, 2, 2, 4, 3, 3, 5, 3, 2, 3, 2, 4, 2, 3, 3, 3, 4, 3, 3, 4, 3, 3, 3, 4, 6, 3, 2, 5, 2}},
    {0, 7, 67, {6, 12, 10, 12, 11, 13, 8, 7,  11, 13, 7, 6,  11, 8,  6,  8, 5,
                8, 13, 8,  13, 11, 6,  8, 11, 10, 12, 3, 10, 7,  10, 11, 7}},
    {0, 7, 143, {22, 18, 24, 15, 24, 24, 22, 26, 24, 22, 21, 15, 17, 21, 7}},
    {1, 0, 23, {2, 2, 3, 3, 3, 3, 4, 2, 2, 2, 3, 2, 4, 3, 2, 2, 2}},
    {1, 0, 67, {10, 10, 6, 9, 9}},
    {1, 0, 143, {20, 20, 4}},
    {1, 1, 23, {3, 5, 2, 2, 2, 2, 2, 3, 4, 3, 2, 3, 2, 2, 4, 2, 4, 3, 2, 3, 2, 2, 3, 2, 1}},
    {1, 1, 67, {8, 8, 9, 3, 7, 6, 6, 10, 5, 3}},
    {1, 1, 143, {16, 19, 12, 18}},
    {1, 2, 23, {2, 3, 3, 2, 3, 4, 2, 4, 3, 3, 4, 3, 4, 3, 2, 3, 2, 6}},
    {1, 2, 67, {10, 7, 6, 10, 7, 8, 8}},
    {1, 2, 143, {23, 17, 16}},
    {1, 3, 23, {3, 2, 3, 2, 3, 2, 4, 2, 2, 3, 3, 3, 3, 3, 2, 2, 3, 3, 2, 2, 4, 3, 2, 3, 3, 3, 4, 2, 3, 1}},
    {1, 3, 67, {5, 8, 6, 4, 9, 8, 9, 9, 9, 7, 6}},
    {1, 3, 143, {13, 10, 19, 20, 18}},
    {1, 4, 23, {2, 3, 3, 4, 3, 3, 2, 3, 4, 2, 3, 4, 2, 2, 2, 1, 2, 3, 1}},
    {1, 4, 67, {5, 7, 6, 9, 9, 6, 7}},
    {1, 4, 143, {18, 20, 11}},
    {1, 5, 23, {3, 3, 2, 2, 2, 2, 2, 2, 2, 3, 2, 2}},
    {1, 5, 67, {6, 8, 9, 4}},
    {1, 5, 143, {6, 17, 4}},
    {1, 6, 23, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 5, 5, 5, 6, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3}},
    {1, 6, 67, {4, 4, 4, 4, 5, 15, 6, 6, 9, 12}},
    {1, 6, 143, {10, 11, 21, 18, 9}},
    {1, 7, 23, {2, 2, 2, 3, 3, 3, 3, 4, 2, 4, 2, 3, 4, 3, 3, 3, 3, 2, 4, 2, 4, 3, 3, 2, 3, 2, 2, 3,
                3, 3, 2, 3, 3, 3, 4, 3, 3, 4, 2, 2, 2, 3, 2, 3, 3, 3, 2, 3, 2, 2, 2, 3, 2, 3, 3, 2,
                3, 3, 2, 3, 4, 3, 3, 3, 2, 3, 3, 3, 2, 3, 5, 3, 3, 2, 3, 3, 2, 1, 2, 3, 2, 3, 2, 4,
                2, 3, 3, 2, 3, 3, 3, 3, 3, 3, 3, 2, 3, 3, 3, 3, 3, 4, 4, 2, 3, 2, 4, 2, 1}},
    {1, 7, 67, {6, 6, 10, 6, 9, 3, 9, 12, 3, 8, 7, 9, 5,  10, 7, 6, 11, 8,  6, 8,
                5, 8, 10, 3, 8, 8, 8, 11, 3, 8, 9, 7, 11, 9,  8, 9, 10, 11, 7}},
    {1, 7, 143, {18, 22, 24, 15, 21, 16, 19, 19, 21, 21, 17, 19, 22, 20, 21, 7}},
};

TEST(WordWrapInRealFonts, BreaksOrdinaryTextsWhereTheyAlwaysBroke)
{
    // Each row gets a fresh canvas on a 1 by 1 image at screen pixels per inch, set to its
    // recorded font. The measure is that canvas's TextWidth, so the breaks come from widths in the
    // real font.
    for (const RecordedWrap& c : RecordedWraps) {
        QImage surface(1, 1, QImage::Format_RGB32);
        QPainter painter(&surface);
        Canvas canvas(painter, Screen::PixelsPerInch());
        canvas.SetFont(RecordedFonts[c.font]);
        const QStringList lines = WrapText({RecordedTexts[c.text]}, c.usableWidth,
                                           [&canvas](const QString& text) { return canvas.TextWidth(text); });
        QList<qsizetype> lengths;
        for (const QString& line : lines)
            lengths << line.size();
        EXPECT_EQ(lengths, c.lineLengths) << "text " << c.text << ", font " << c.font << ", width " << c.usableWidth;
    }
}

// A long line is measured in pieces about as long as its wrapped lines, never again and again
// from each break to its end.
TEST(WordWrapOfALongLine, MeasuresAboutAsMuchTextAsItHolds)
{
    // Each word is 1 to 9 copies of one letter followed by a blank, cycling every 9 and every 26
    // words. The loop stops once the line reaches 50000 characters.
    QString line;
    for (int word = 0; line.size() < 50000; ++word)
        line += QString(1 + word % 9, QChar(u'a' + word % 26)) + QLatin1Char(' ');
    qint64 measured = 0;
    // Adds up the length of every piece that WrapText measures, so `measured` is the total number
    // of characters measured over the whole wrap.
    const TextMeasure counting = [&measured](const QString& text) {
        measured += text.size();
        return FiveEach(text);
    };
    const QStringList wrapped = WrapText({line}, 190, counting);
    // Joined again, the wrapped lines give back the line exactly, blanks included: no character is
    // lost or added.
    EXPECT_EQ(wrapped.join(QString()), line);
    // With a fourth argument of 3, the wrap must yield just the first three lines of the full
    // wrap.
    EXPECT_EQ(WrapText({line}, 190, FiveEach, 3), wrapped.mid(0, 3)) << "stopping after three lines";
    // At width 190, FiveEach fits 38 characters on a line. The bound allows fewer than 40
    // measurements per character in total.
    EXPECT_LT(measured, 40 * line.size());
}

TEST(MultiLineEditorText, LinesAndMemoTextConvertLikeAStringList)
{
    // A trailing line break adds no empty line, a lone break gives one empty line, CR LF splits
    // like LF, and an empty text gives no lines.
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\n", {"one"}},
        {"one\n\nthree", {"one", "", "three"}},
        {"one\r\ntwo", {"one", "two"}},
        {"\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinesFromText(c.text), c.lines) << c.text.toStdString();
    // Going back, the lines are joined with LF and no break is added after the last one.
    EXPECT_EQ(TextFromLines({"one", "", "three"}), "one\n\nthree");
}

// ---- The object ------------------------------------------------------------------------------

class MultiLineTest : public PanelTest {
protected:
    // Loaded is called and the items are set before the object joins the panel.
    TGMultiLineLabel* AddText(const QRect& bounds, const QStringList& items = {})
    {
        auto* text = new TGMultiLineLabel(&owner);
        text->Loaded();
        text->SetItems(items);
        panel->AddObject(text, TRect::FromQRect(bounds));
        return text;
    }
};

TEST(MultiLineProperties, PublishedNamesAndDefaultsAreThoseOfTheLabelFiles)
{
    // propertyOffset skips inherited properties, so each list holds only what that class declares
    // itself: five for the base and none for TGMultiLineLabel.
    const auto declared = [](const QMetaObject& meta) {
        QStringList names;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            names << QString::fromLatin1(meta.property(i).name());
        return names;
    };
    EXPECT_EQ(declared(TGMultiLineBaseLabel::staticMetaObject),
              QStringList({"Items", "AutoSize", "Alignment", "Font", "WordWrap"}));
    EXPECT_TRUE(declared(TGMultiLineLabel::staticMetaObject).isEmpty());

    // A parentless object shows the defaults: 190 by 33, the size PlaceCases uses, no lines, left
    // aligned, no wrap and a 10-point font.
    TGMultiLineLabel text(nullptr);
    EXPECT_EQ(text.BoundsRect().size(), QSize(190, 33));
    EXPECT_TRUE(text.Items().isEmpty());
    EXPECT_FALSE(text.AutoSize());
    EXPECT_EQ(text.Alignment(), TGMultiLineBaseLabel::taLeftJustify);
    EXPECT_FALSE(text.WordWrap());
    EXPECT_EQ(text.FontObject()->Name(), "Arial");
    EXPECT_EQ(text.FontObject()->Size(), 10);
    EXPECT_FALSE(text.ParentFont());
    // Alignment and WordWrap are left out at their defaults; AutoSize and Font are always written.
    QStringList stored;
    // StoredProperties gives name and value pairs, and the font is stored under nested names such
    // as Font.Name.
    for (const auto& [name, value] : TGLabelObjectFiler::StoredProperties(&text))
        stored << name;
    EXPECT_TRUE(stored.contains("AutoSize"));
    EXPECT_TRUE(stored.contains("Font.Name"));
    EXPECT_FALSE(stored.contains("Alignment"));
    EXPECT_FALSE(stored.contains("WordWrap"));
}

TEST_F(MultiLineTest, FileRoundTripKeepsLinesAndRewrapsOnReading)
{
    // At 80 pixels wide with word wrap on, the long second item must wrap, and the blank and empty
    // items must survive the file.
    TGMultiLineLabel* text = AddText({12, 8, 80, 160},
                                     {"Jane Doe", "1 Long Meadow Road, Little Whinging", "   ", "", "Surrey"});
    text->setObjectName(QStringLiteral("Special1"));
    text->SetAlignment(TGMultiLineBaseLabel::taCenter);
    text->SetAutoSize(true);
    text->SetObjectFont({QStringLiteral("Times New Roman"), 12, true});
    text->SetWordWrap(true);
    // The expected byte runs are matched exactly as the encoder writes them, once for the list of
    // lines and once for the alignment value.
    const QByteArray bytes = TGLabelObjectFiler::EncodeLabelFile(panel->LabelObjects(), DefaultLayout());
    EXPECT_TRUE(bytes.contains("\x0dItems.Strings\x01")) << "the lines as a list";
    EXPECT_TRUE(bytes.contains("\x09"
                               "Alignment\x07\x08taCenter"));

    // The bytes are read back into fresh objects, and exactly one must come back, as a
    // TGMultiLineLabel.
    const ReadBackDesign target(bytes);
    ASSERT_EQ(target.Objects().size(), 1);
    auto* read = qobject_cast<TGMultiLineLabel*>(target.Objects().first());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Items(), text->Items());
    EXPECT_EQ(read->BoundsRect(), text->BoundsRect());
    EXPECT_EQ(read->Alignment(), TGMultiLineBaseLabel::taCenter);
    EXPECT_TRUE(read->AutoSize());
    EXPECT_EQ(read->Font(), text->Font());
    EXPECT_TRUE(read->WordWrap());
    // More wrapped lines than items shows that reading rewrapped the text instead of leaving it
    // unwrapped.
    EXPECT_GT(read->WrappedLines().size(), read->Items().size());
    EXPECT_EQ(read->WrappedLines(), text->WrappedLines());
    EXPECT_EQ(TGLabelObjectFiler::StoredProperties(read), TGLabelObjectFiler::StoredProperties(text));
}

TEST_F(MultiLineTest, WordWrapFollowsWidthZoomAndFont)
{
    const QString address = QStringLiteral("Flat 4, The Old Rectory, 27 Church Lane, Upper Slaughter");
    TGMultiLineLabel* text = AddText({10, 10, 190, 200}, {address, "GL54 2JB"});
    // With word wrap off, the shown lines are the items themselves.
    EXPECT_EQ(text->ShownLines(), text->Items()) << "unwrapped until word wrap is on";

    // Every wrapped line fits the usable width in the font drawn, and nothing is lost.
    const auto expectWrappedToWidth = [text](const char* when) {
        const QStringList& lines = text->WrappedLines();
        CanvasFont font = text->Font();
        // Width is checked in the font as drawn: the size times the zoom, truncated, so 10 points
        // at zoom 2 measure as 20. Each line is trimmed first, since blanks hanging at its end
        // never make it too wide.
        font.Size = Trunc(font.Size * static_cast<double>(text->ZoomFactor()));
        for (const QString& line : lines)
            EXPECT_LE(ScreenWidth(font, line.trimmed()), WrapWidth(text->Width()))
                << when << ": " << line.toStdString();
        // All lines but the last rebuild the first item exactly, and the second item stays a line
        // of its own, so nothing is dropped or repeated.
        EXPECT_EQ(QStringList(lines.mid(0, lines.size() - 1)).join(QString()), text->Items().first()) << when;
        EXPECT_EQ(lines.last(), "GL54 2JB") << when;
    };
    text->SetWordWrap(true);
    const qsizetype atFullWidth = text->WrappedLines().size();
    EXPECT_GE(atFullWidth, 3);
    expectWrappedToWidth("turned on");

    // SetWidth alone must rewrap the text, with no other call.
    text->SetWidth(100);
    EXPECT_GT(text->WrappedLines().size(), atFullWidth) << "narrowing rewraps at once";
    expectWrappedToWidth("narrowed");

    panel->SetZoom(2.0f);
    expectWrappedToWidth("zoomed");
    // Zoom goes back to 1 so that the counts which follow compare at full size.
    panel->SetZoom(1.0f);

    const qsizetype atTen = text->WrappedLines().size();
    text->SetObjectFont({QStringLiteral("Arial"), 16});
    EXPECT_GT(text->WrappedLines().size(), atTen) << "a larger font rewraps";
    expectWrappedToWidth("larger font");

    const int lineHeight = ScreenLineHeight(text->Font());
    // At one pixel more than a line, the second line starts inside the object and reaches past its
    // bottom. It is kept and the wrap stops after it, which gives two lines.
    text->SetHeight(lineHeight + 1);
    EXPECT_EQ(text->WrappedLines().size(), 2) << "the wrap stops at the first line reaching the bottom";
}

TEST_F(MultiLineTest, DrawsThePlaceholderAlignedLinesAndNothingBelowItsHeight)
{
    TGMultiLineLabel* text = AddText({0, 0, 190, 33});
    const QRect bounds = text->BoundsRect();
    // With no items the placeholder is drawn, so some column of the bounds has ink.
    EXPECT_NE(InkColumns(panel->RenderImage(), bounds).first, -1) << "an empty object shows <blank>";

    text->SetItems({"Hi"});
    const auto [leftStart, leftEnd] = InkColumns(panel->RenderImage(), bounds);
    text->SetAlignment(TGMultiLineBaseLabel::taRightJustify);
    const auto [rightStart, rightEnd] = InkColumns(panel->RenderImage(), bounds);
    // Left-aligned ink ends before column 30 and right-aligned ink starts after column 160 of 190,
    // with the same ink width in both, so only the position moved.
    EXPECT_LT(leftEnd, 30);
    EXPECT_GT(rightStart, 160);
    EXPECT_EQ(rightEnd - rightStart, leftEnd - leftStart);

    // Lines beyond the height are cut off, and the object keeps its size.
    const int lineHeight = ScreenLineHeight(text->Font());
    text->SetAlignment(TGMultiLineBaseLabel::taLeftJustify);
    text->SetItems({"one", "two", "three", "four", "five", "six"});
    // Two line heights hold "one" and "two". Ink must reach the second band, and none may appear
    // in the two bands below it.
    text->SetBounds(0, 0, 190, 2 * lineHeight);
    EXPECT_EQ(text->BoundsRect(), QRect(0, 0, 190, 2 * lineHeight));
    const QImage image = panel->RenderImage();
    EXPECT_NE(InkColumns(image, {0, lineHeight, 190, lineHeight}).first, -1);
    EXPECT_EQ(InkColumns(image, {0, 2 * lineHeight, 190, 4 * lineHeight}).first, -1);
}

// The paper shows what the screen shows: a line cut by the bottom edge is cut on paper too, and
// blanks print as they show.
TEST_F(MultiLineTest, PrintsOnlyWhatTheScreenShowsOfItsRectangle)
{
    // A temporary object gives the line height of the default font. The first case cuts the fifth
    // line halfway; the second leaves one pixel row of the band below the blank line, where the
    // placeholder goes.
    const int lineHeight = ScreenLineHeight(TGMultiLineLabel(nullptr).Font());
    const struct {
        QStringList items;
        int height;
    } cases[] = {
        {{"one", "two", "three", "four", "fifth line"}, 4 * lineHeight + lineHeight / 2},
        {{"   "}, lineHeight + 1},
    };
    for (const auto& c : cases) {
        panel->ClearObjects();
        TGMultiLineLabel* text = AddText({20, 5, 190, c.height}, c.items);
        ASSERT_EQ(text->Height(), c.height);
        const QRect label = panel->rect();
        // InkExtent is taken over the whole panel, both on screen and on the printed sheet. Either
        // both are empty, or their edges agree within one pixel.
        const QRect screen = InkExtent(panel->RenderImage(), label);
        const QRect paper = InkExtent(PrintedSheet(*panel), label);
        ASSERT_EQ(paper.isEmpty(), screen.isEmpty()) << c.items.join('|').toStdString();
        if (screen.isEmpty())
            continue;
        // The ink on paper must also stay above the object's bottom edge.
        EXPECT_LE(paper.bottom(), text->BoundsRect().bottom());
        EXPECT_NEAR(paper.bottom(), screen.bottom(), 1);
        EXPECT_NEAR(paper.top(), screen.top(), 1);
        EXPECT_NEAR(paper.left(), screen.left(), 1);
        EXPECT_NEAR(paper.right(), screen.right(), 1);
    }
}

TEST_F(MultiLineTest, FitToLinesSizesToTheLinesAndTheWidestLine)
{
    // Starting at 60 by 20, the object grows to the width of its widest line and to the height of
    // three lines.
    TGMultiLineLabel* text = AddText({10, 10, 60, 20});
    const int lineHeight = ScreenLineHeight(text->Font());
    const QString wide = QStringLiteral("A line rather wider than sixty pixels");
    text->SetItems({"short", wide, "x"});
    text->FitToLines();
    EXPECT_EQ(text->BoundsRect(), QRect(10, 10, ScreenWidth(text->Font(), wide), 3 * lineHeight));

    text->SetItems({"tiny"});
    text->FitToLines();
    // Fewer and shorter items shrink the height to one line but keep the width.
    EXPECT_EQ(text->Width(), ScreenWidth(text->Font(), wide)) << "never narrower";
    EXPECT_EQ(text->Height(), lineHeight);

    text->SetItems({});
    text->FitToLines();
    // With no items, fitting gives zero height.
    EXPECT_EQ(text->Height(), 0);
}

TEST_F(MultiLineTest, MenusChangeTheObjectAndCarryItsState)
{
    // RecordingPrompts takes the font dialog: it records the font the dialog starts with and
    // returns fontAnswer. While that is unset, the call acts as cancelled.
    RecordingPrompts prompts;
    TGMultiLineLabel* text = AddText({10, 10, 190, 33}, {"A line long enough to need two lines at this width"});
    QMenu* menu = text->ObjectMenu();
    QAction* wordWrap = FindItem(menu, QStringLiteral("Word Wrap"));
    ASSERT_NE(wordWrap, nullptr);
    ASSERT_NE(FindItem(menu, QStringLiteral("Text")), nullptr);
    EXPECT_FALSE(wordWrap->isChecked());
    // `changes` is reset before each action, so a count above zero shows that this action reported
    // a change.
    changes = 0;

    wordWrap->trigger();
    EXPECT_TRUE(text->WordWrap());
    EXPECT_TRUE(wordWrap->isChecked());
    EXPECT_GT(changes, 0);
    wordWrap->trigger();
    EXPECT_FALSE(text->WordWrap());
    EXPECT_FALSE(wordWrap->isChecked());

    const struct {
        const char* item;
        Alignment alignment;
    } alignments[] = {{"Center", TGMultiLineBaseLabel::taCenter},
                      {"Right", TGMultiLineBaseLabel::taRightJustify},
                      {"Left", TGMultiLineBaseLabel::taLeftJustify}};
    for (const auto& a : alignments) {
        changes = 0;
        FindItem(menu, QString::fromLatin1(a.item))->trigger();
        EXPECT_EQ(text->Alignment(), a.alignment);
        EXPECT_GT(changes, 0) << a.item;
        // UpdateMenuChecks is called before the checks are read, and afterwards only the item just
        // chosen is checked.
        text->UpdateMenuChecks();
        for (const char* caption : {"Left", "Center", "Right"})
            EXPECT_EQ(FindItem(menu, QString::fromLatin1(caption))->isChecked(), caption == a.item) << caption;
    }

    // The first Font choice has no answer set, so the size stays 10. The second returns a 16-point
    // font, and the object takes it.
    FindItem(menu, QStringLiteral("Font"))->trigger();
    EXPECT_EQ(prompts.fontDialogStart.family(), "Liberation Sans");
    EXPECT_EQ(text->FontObject()->Size(), 10) << "a cancelled font dialog changes nothing";
    QFont chosen(QStringLiteral("Times New Roman"));
    chosen.setPointSize(16);
    prompts.fontAnswer = chosen;
    FindItem(menu, QStringLiteral("Font"))->trigger();
    EXPECT_EQ(text->FontObject()->Name(), "Times New Roman");
    EXPECT_EQ(text->FontObject()->Size(), 16);
}

// ---- Printing --------------------------------------------------------------------------------

class PictureReport : public RecordingReport {
public:
    // Keeps only the last picture drawn; the test checks that exactly one drawing is made.
    void ScreenDrawing(const QRect& r, const QPicture& drawn) override
    {
        RecordingReport::ScreenDrawing(r, drawn);
        picture = drawn;
    }
    QPicture picture;
};

TEST_F(MultiLineTest, PrintsItsPictureIntoItsInchRectangleAtAnyResolution)
{
    // The object sits at 48, 24 in screen pixels, and PrintObject is given offsets of 1 and 0.5
    // inch.
    TGMultiLineLabel* text = AddText({48, 24, 190, 33});
    const QRect bounds = text->BoundsRect();
    for (const int dpi : {300, 600}) {
        PictureReport report;
        report.xdpi = report.ydpi = dpi;
        text->PrintObject(report, 1.0, 0.5, {});
        ASSERT_EQ(report.Names(), QStringList({"ScreenDrawing"}));
        const double P = Screen::PixelsPerInch();
        // The expected rectangle adds the offsets to the bounds in inches. At 96 pixels per inch
        // the left edge is 1 + 48 / 96 = 1.5 and the top is 0.5 + 24 / 96 = 0.75, and CreateRect
        // gives the matching rectangle at the report's resolution.
        const QRect expected = report.CreateRect(1.0 + bounds.left() / P, 0.5 + bounds.top() / P,
                                                 1.0 + (bounds.left() + bounds.width()) / P,
                                                 0.5 + (bounds.top() + bounds.height()) / P);
        const QVector<double>& args = report.calls[0].args;
        // The first four arguments of the one recorded call are the device rectangle.
        const QRect device{int(args[0]), int(args[1]), int(args[2]), int(args[3])};
        EXPECT_EQ(device, expected) << dpi;
        // The picture itself is drawn in object pixels from the origin, whatever the resolution.
        EXPECT_EQ(report.picture.boundingRect(), QRect(QPoint(0, 0), bounds.size()));

        // Replayed at the printer's resolution, the placeholder of the empty object is printed
        // at the left of the top band.
        QImage page(device.size(), QImage::Format_RGB32);
        // Dots per meter are the dpi over 0.0254 meters per inch, which is 11811 at 300 dpi.
        page.setDotsPerMeterX(Round(dpi / 0.0254));
        page.setDotsPerMeterY(Round(dpi / 0.0254));
        page.fill(Qt::white);
        QPainter painter(&page);
        const double scale = 96.0 / dpi;
        // The painter scales object pixels to the device rectangle, with a further factor of 96 /
        // dpi, before the picture is replayed.
        painter.scale(scale * device.width() / bounds.width(), scale * device.height() / bounds.height());
        report.picture.play(&painter);
        painter.end();
        // Ink must exist and stay in the left half of the page, where the placeholder prints at
        // the left of the top band.
        const auto [first, last] = InkColumns(page, page.rect());
        EXPECT_GE(first, 0) << dpi;
        EXPECT_LT(last, page.width() / 2) << dpi;
    }
}

// ---- The tool and the editor -----------------------------------------------------------------

TEST_F(MultiLineTest, TheToolCreatesAnObjectInThePanelFontEditsAndFitsIt)
{
    // The panel's font is set before the tool runs, so the editor and the new object both take it
    // up.
    CanvasFont panelFont;
    panelFont.Name = QStringLiteral("Courier New");
    panelFont.Size = 14;
    panel->SetContainerFont(panelFont);

    // Armed before CreateToolObject, which opens the editor modally and waits on it.
    AnswerModal<TMultiLineTextEditor>([](TMultiLineTextEditor* editor) {
        EXPECT_TRUE(editor->Memo()->toPlainText().isEmpty());
        EXPECT_EQ(editor->Memo()->font().family(), "Courier New");
        editor->Memo()->setPlainText(QStringLiteral("Jane Doe\n1 Main Street\nSpringfield"));
        editor->OkButton()->click();
    });
    panel->SetPanelState(TGTessalyPanel32::psMultiLineLabel);
    panel->CreateToolObject({10, 10, 40, 20});
    auto* text = qobject_cast<TGMultiLineLabel*>(panel->LabelObjects().last());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Items(), QStringList({"Jane Doe", "1 Main Street", "Springfield"}));
    EXPECT_EQ(text->Font().Name, "Courier New");
    // After OK, the new object is fitted: three lines high and as wide as its widest line.
    EXPECT_EQ(text->Height(), 3 * ScreenLineHeight(text->Font()));
    EXPECT_EQ(text->Width(), ScreenWidth(text->Font(), QStringLiteral("1 Main Street")));
    // Once the object is made, the panel returns to pointing.
    EXPECT_EQ(panel->PanelState(), TGTessalyPanel32::psPointing);

    // A later edit to more lines keeps the size.
    const QRect fitted = text->BoundsRect();
    changes = 0;
    AnswerModal<TMultiLineTextEditor>([](TMultiLineTextEditor* editor) {
        EXPECT_EQ(editor->Memo()->toPlainText(), "Jane Doe\n1 Main Street\nSpringfield");
        editor->Memo()->appendPlainText(QStringLiteral("USA"));
        editor->OkButton()->click();
    });
    // The Text menu item opens the same editor on the object's lines, and adding a line does not
    // refit the object.
    FindItem(text->ObjectMenu(), QStringLiteral("Text"))->trigger();
    EXPECT_EQ(text->Items().size(), 4);
    EXPECT_EQ(text->BoundsRect(), fitted);
    EXPECT_GT(changes, 0);

    // Cancelled with no text, the new object has no height.
    AnswerModal<TMultiLineTextEditor>([](TMultiLineTextEditor* editor) {
        editor->Memo()->setPlainText(QStringLiteral("never taken"));
        editor->CancelButton()->click();
    });
    panel->SetPanelState(TGTessalyPanel32::psMultiLineLabel);
    panel->CreateToolObject({10, 60, 40, 70});
    // On Cancel the typed text is not taken, and the object is made with no items and zero height.
    auto* cancelled = qobject_cast<TGMultiLineLabel*>(panel->LabelObjects().last());
    ASSERT_NE(cancelled, nullptr);
    EXPECT_TRUE(cancelled->Items().isEmpty());
    EXPECT_EQ(cancelled->Height(), 0);

    // Blanks only: fitted to the blank line and the placeholder shown under it.
    AnswerModal<TMultiLineTextEditor>([](TMultiLineTextEditor* editor) {
        editor->Memo()->setPlainText(QStringLiteral("   "));
        editor->OkButton()->click();
    });
    panel->SetPanelState(TGTessalyPanel32::psMultiLineLabel);
    panel->CreateToolObject({10, 100, 40, 110});
    auto* blanks = qobject_cast<TGMultiLineLabel*>(panel->LabelObjects().last());
    ASSERT_NE(blanks, nullptr);
    ASSERT_EQ(blanks->Items(), QStringList({"   "}));
    const int lineHeight = ScreenLineHeight(blanks->Font());
    // One blank line plus the placeholder band under it makes two line heights.
    EXPECT_EQ(blanks->Height(), 2 * lineHeight);
    EXPECT_GE(blanks->Width(), ScreenWidth(blanks->Font(), QStringLiteral("<blank>")));
}

// Tab in the text box walks on to the next control, as in every other dialog, and types nothing;
// Ctrl+Tab types a tab. Tabs already in a text stay.
TEST_F(MultiLineTest, TabInTheEditorMovesOnAndCtrlTabTypesATab)
{
    // The dialog runs inside CreateToolObject, so the lambda only records what it sees, and the
    // checks come after that call returns.
    QString afterTab;
    QString afterCtrlTab;
    bool focusLeftTheText = false;
    AnswerModal<TMultiLineTextEditor>([&](TMultiLineTextEditor* editor) {
        QPlainTextEdit* memo = editor->Memo();
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("Sixth"));
        QTest::keyClick(memo, Qt::Key_Tab);
        afterTab = memo->toPlainText();
        focusLeftTheText = !memo->hasFocus();
        memo->setFocus();
        // Ctrl+Tab inserts a tab at the cursor, and "col" is typed after it.
        QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClicks(memo, QStringLiteral("col"));
        afterCtrlTab = memo->toPlainText();
        editor->OkButton()->click();
    });
    panel->SetPanelState(TGTessalyPanel32::psMultiLineLabel);
    panel->CreateToolObject({10, 10, 40, 20});
    EXPECT_EQ(afterTab, QStringLiteral("Sixth"));
    EXPECT_TRUE(focusLeftTheText);
    EXPECT_EQ(afterCtrlTab, QStringLiteral("Sixth\tcol"));
    auto* text = qobject_cast<TGMultiLineLabel*>(panel->LabelObjects().last());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Items(), QStringList({QStringLiteral("Sixth\tcol")}));
}

TEST(MultiLineEditor, CaptionsLimitHelpAndWhatsThis)
{
    // The captions, size, default button and What's This texts are checked exactly as shown.
    TMultiLineTextEditor editor;
    EXPECT_EQ(editor.windowTitle(), "Multi-line Text Editor");
    EXPECT_EQ(editor.size(), QSize(342, 243));
    EXPECT_EQ(editor.OkButton()->text(), "Ok");
    EXPECT_TRUE(editor.OkButton()->isDefault());
    EXPECT_EQ(editor.CancelButton()->text(), "Cancel");
    EXPECT_EQ(editor.Memo()->whatsThis(),
              "Enter the multi-line text here. You will be able to enter a maximum of 255 characters.");
    EXPECT_EQ(editor.OkButton()->whatsThis(), "Click to accept and return to the previous screen");
    EXPECT_EQ(editor.CancelButton()->whatsThis(), "Click to cancel and return to the previous screen");

    // Typing and pasting stop at the limit; a longer text from a file is kept whole.
    editor.SetLines({QString(250, QLatin1Char('a'))});
    editor.Memo()->moveCursor(QTextCursor::End);
    editor.Memo()->insertPlainText(QStringLiteral("bcdefgh"));
    // After 250 characters, only "bcde" of "bcdefgh" is taken before the limit stops typing.
    EXPECT_EQ(editor.Memo()->toPlainText(), QString(250, QLatin1Char('a')) + "bcde");
    const QStringList stored = {QString(200, QLatin1Char('x')), QString(100, QLatin1Char('y'))};
    // SetLines keeps 300 characters whole. Typing at the start then takes nothing, since the text
    // is already past the limit.
    editor.SetLines(stored);
    EXPECT_EQ(editor.Lines(), stored);
    editor.Memo()->moveCursor(QTextCursor::Start);
    editor.Memo()->insertPlainText(QStringLiteral("z"));
    EXPECT_EQ(editor.Lines(), stored) << "nothing typed is taken beyond the limit";

    QString shown;
    // The help viewer is replaced by one that records the HTML, and afterwards it is reset with an
    // empty function.
    Help::SetViewerForTesting([&shown](const QString& html) { shown = html; });
    editor.HelpButton()->click();
    EXPECT_TRUE(shown.contains("Entering multi-line text"));
    Help::SetViewerForTesting({});
}

} // namespace
