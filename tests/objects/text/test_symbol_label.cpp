/*
 * Tests the symbol label (TGSymbolLabel) and its selector dialog (TGetSymbol) with GoogleTest
 * under Qt. They cover the symbol-font registry, the mapping of picture-font codes to Unicode
 * symbols, the code/list-index conversions and grid column bands, and the label's defaults. They
 * also cover its self-fitting size under effects, zoom and font changes, the selector dialog, and
 * label files and printing. SymbolTest builds on PanelTest, which gives it `panel`, `owner` and
 * the `changes` counter. Several tests read `changes` to show that painting after a fit alters
 * nothing. Each dialog test sets its AnswerModal callback (and any RecordingPrompts answer) before
 * the call that opens the dialog. Expected sizes come from FittedExtent, which recomputes the fit
 * by hand instead of asking the label.
 */
#include <QAction>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "layout/LabelLayout.h"
#include "objects/text/Ggetsym.h"
#include "objects/text/Gplabel.h"
#include "objects/text/Gpslabel.h"
#include "platform/Arith.h"
#include "platform/Canvas.h"
#include "platform/FontObject.h"
#include "platform/Help.h"
#include "platform/Screen.h"
#include "platform/SymbolFonts.h"
#include "platform/ValueStream.h"
#include "support/AnswerModal.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/PrintedSheet.h"
#include "support/RecordingPrompts.h"
#include "support/RecordingReport.h"
#include "surface/GHandle.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

// A check mark in Wingdings.
constexpr int CheckMarkCode = 0xFC;

// Fixture with a helper that places a new symbol label on the panel and one that computes the size
// the label is expected to fit itself to.
class SymbolTest : public PanelTest {
protected:
    // Loaded() runs before AddObject, the same order the font test uses for a plain TGPLabel. The
    // given bounds only fix the top-left corner: the first label test passes 142x33 and still
    // expects the fitted size at (10, 10).
    TGSymbolLabel* AddSymbol(const QRect& bounds = {10, 10, 20, 20})
    {
        auto* symbol = new TGSymbolLabel(&owner);
        symbol->Loaded();
        panel->AddObject(symbol, TRect::FromQRect(bounds));
        return symbol;
    }

    // The label's size for `text` in `family` at `points` on the screen: the drawn characters (a
    // picture font's symbols) with a tenth more room across, and a tenth more than the font's
    // own line height (a picture font's, not that of the font drawing its symbols), at least as
    // tall as a text label's text block.
    static QSize FittedExtent(const QString& family, int points, const QString& text)
    {
        // The QFont from MakeQFont is the one the symbols are drawn in, so the advance is measured
        // in it. `glyphs` is built before setFamilies changes `line`, so it keeps those metrics.
        // For example, an advance of 30 gives 1.1 × 30 = 33.0 before Trunc.
        const CanvasFont font{family, points};
        QFont line = MakeQFont(font, Screen::PixelsPerInch());
        const QFontMetrics glyphs(line);
        // Replacing the families with the picture font's own name makes the second QFontMetrics
        // report that font's line height rather than the taller drawing font's.
        line.setFamilies({family});
        return {Trunc(1.1 * glyphs.horizontalAdvance(SymbolText(family, text))),
                std::max(Trunc(1.1 * QFontMetrics(line).height()), MeasureCaption(font, text).Height)};
    }
};

// ---- Fonts -----------------------------------------------------------------------------------

TEST(SymbolFonts, AMissingFolderAddsNothingAndTheWineFontsResolveByName)
{
    // An empty folder and a folder that does not exist both register no fonts.
    const QTemporaryDir empty;
    EXPECT_TRUE(AddSymbolFonts(empty.path()).isEmpty());
    EXPECT_TRUE(AddSymbolFonts(empty.path() + QStringLiteral("/none")).isEmpty());

    // The rest needs the Wine fonts on disk, so the test is skipped without them.
    if (!QDir(WineFontFolder()).exists())
        GTEST_SKIP() << "fonts-wine is not installed";
    const QStringList families = EnsureSymbolFonts();
    for (const char* family : {"Wingdings", "Webdings", "Symbol", "Marlett"})
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
    // Equal addresses show that EnsureSymbolFonts hands back one shared list on every call rather
    // than building a new one.
    EXPECT_EQ(&EnsureSymbolFonts(), &EnsureSymbolFonts());
    // Qt resolves the mixed-case name "WingDings" to the installed family, which is why labels can
    // keep the name as stored.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("WingDings"))).family(), "Wingdings") << "names match without case";
}

// The characters a caption is drawn as, as code points.
std::vector<uint32_t> Drawn(const char* family, const QString& caption)
{
    // Converting to UCS-4 makes a symbol above U+FFFF one element rather than a surrogate pair, so
    // it compares with a single char32_t.
    const QList<uint> drawn = SymbolText(QString::fromLatin1(family), caption).toUcs4();
    return {drawn.cbegin(), drawn.cend()};
}

TEST(SymbolFonts, PictureFontCodesAreDrawnAsTheirUnicodeSymbols)
{
    // The rows show how codes are read. Family names match regardless of case and surrounding
    // spaces. A code may come as its byte, as 0xF000 plus the byte ('[' is 0x5B, hence 0xF05B), or
    // as the Windows-1252 character for a byte in 0x80-0x9F. Codes without a symbol, and
    // characters with no 1252 byte, draw as a space. Fonts that are not picture sets, Symbol
    // included, draw the text unchanged.
    const struct {
        const char* family;
        QString caption;
        char32_t symbol;
    } cases[] = {
        {"WingDings", QStringLiteral("("), U'\U0001F57F'}, // telephone
        {"Wingdings", QStringLiteral("J"), U'\u263A'},     // smiley
        {"Wingdings", QStringLiteral("N"), U'\u2620'},     // skull
        {"Wingdings", QStringLiteral("["), U'\u262F'},     // yin-yang
        {"Wingdings", QString(QChar(0xFC)), U'\u2714'},    // check mark
        {"Wingdings", QString(QChar(0xF05B)), U'\u262F'},  // the code at its private-use point
        {"Wingdings", QString(QChar(0x20AC)), U'\u24EA'},  // euro sign = code 0x80
        {"Wingdings", QString(QChar(0x7F)), U' '},         // a code without a symbol
        {"Wingdings", QString(QChar(0x3A9)), U' '},        // no Windows-1252 code at all
        {" wingdings 2 ", QStringLiteral("P"), U'\u2713'}, // check mark
        {"Wingdings 3", QStringLiteral("f"), U'\u2190'},   // leftwards arrow
        {"Webdings", QStringLiteral("!"), U'\U0001F577'},  // spider
        {"Webdings", QStringLiteral("a"), U'\u2714'},      // check mark
        {"Arial", QStringLiteral("J"), U'J'},              // other fonts draw their text
        {"Symbol", QStringLiteral("a"), U'a'},
    };
    // Each caption is a single code, so each result must be exactly one code point.
    for (const auto& c : cases)
        EXPECT_EQ(Drawn(c.family, c.caption), std::vector<uint32_t>{c.symbol})
            << c.family << " " << c.caption.toStdString();
    // SymbolText maps each character on its own, so "\n" passes through between the two symbols.
    EXPECT_EQ(Drawn("Wingdings", QStringLiteral("J\nN")), (std::vector<uint32_t>{U'\u263A', U'\n', U'\u2620'}))
        << "line breaks of multi-line text stay";
}

// Every symbol of the four sets is in one of the drawing fonts, so no code shows a missing-glyph
// box on screen or paper.
TEST(SymbolFonts, EverySymbolOfThePictureFontsHasAGlyph)
{
    // Unlike the Wine check above, a missing Symbola fails this test instead of skipping it, since
    // the drawing fonts are required.
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Symbola"))) << "fonts-symbola is not installed";
    // One metrics object per drawing family, so each symbol can be looked up in every font that
    // may draw it.
    std::vector<QFontMetrics> drawing;
    for (const QString& family : SymbolDrawingFamilies())
        drawing.emplace_back(QFont(family));
    for (const SymbolSet set :
         {SymbolSet::Wingdings, SymbolSet::Wingdings2, SymbolSet::Wingdings3, SymbolSet::Webdings}) {
        int symbols = 0;
        // Codes 0x21-0xFF are checked; a zero from UnicodeSymbol means the code has no symbol and
        // is not counted.
        for (char32_t code = 0x21; code <= 0xFF; ++code) {
            const char32_t symbol = UnicodeSymbol(set, code);
            if (symbol == 0)
                continue;
            ++symbols;
            const bool carried = std::any_of(drawing.cbegin(), drawing.cend(),
                                             [symbol](const QFontMetrics& font) { return font.inFontUcs4(symbol); });
            EXPECT_TRUE(carried) << int(set) << " code " << uint32_t(code) << " U+" << std::hex << uint32_t(symbol);
        }
        // Each set must map at least 200 of its 223 codes, so a mapping table that comes back
        // mostly empty fails here.
        EXPECT_GE(symbols, 200) << int(set);
    }
}

// ---- Codes and the grid ----------------------------------------------------------------------

TEST(SymbolCodes, ListItemsAreTheCodesFrom32To255)
{
    // SymbolIndexOf reads only the first character and returns code − 32, so 32-255 give indices
    // 0-223 and "ab" gives 'a' (97) − 32 = 65. Empty text and codes below 32 give −1. A 1252
    // character such as U+201C counts as its byte (0x93 − 32 = 115). Raw U+0081 stays 0x81, but
    // raw U+0080 gives −1 because code 0x80 is held as the euro sign.
    const struct {
        QString caption;
        int index;
    } cases[] = {
        {QStringLiteral("["), 59},
        {QString(QChar(32)), 0},
        {QString(QChar(255)), 223},
        {QStringLiteral("ab"), 65},
        {QString(), -1},
        {QString(QChar(31)), -1},
        // Codes 0x80-0x9F are stored as those bytes, which read as Windows-1252 characters.
        {QString(QChar(0x20AC)), 0x80 - 32},
        {QString(QChar(0x201C)), 0x93 - 32},
        {QString(QChar(0x81)), 0x81 - 32},
        {QString(QChar(0x80)), -1},
        {QStringLiteral("\u03A9"), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SymbolIndexOf(c.caption), c.index) << c.caption.toStdString();
        if (c.index >= 0) {
            // SymbolCaption is the inverse for valid indices: it returns the first character of
            // the caption, the one the index was read from.
            EXPECT_EQ(SymbolCaption(c.index), c.caption.left(1));
        }
    }
}

TEST(SymbolCodes, TheGridHasFewerColumnsForLargerSymbols)
{
    // Each pair is a point size and its column count, tested at both ends of each band. Up to 5
    // gives 1, 6-10 give 14, 11-20 give 10, 21-30 give 8, 31-40 give 6, 41-50 give 4, 51-60 give
    // 3, 61-72 give 2, and above 72 gives 1.
    const int cases[][2] = {{5, 1},  {6, 14}, {10, 14}, {11, 10}, {20, 10}, {21, 8}, {30, 8}, {31, 6},
                            {40, 6}, {41, 4}, {50, 4},  {51, 3},  {60, 3},  {61, 2}, {72, 2}, {73, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(SymbolColumnsForSize(c[0]), c[1]) << c[0];
}

TEST(SymbolCodes, TheFontButtonNamesFamilySizeAndOneStyle)
{
    // The caption is "family, Npt " with a trailing space and at most one style word; when a font
    // is both bold and italic, only "Italic" is shown.
    const struct {
        bool bold;
        bool italic;
        QString caption;
    } cases[] = {
        {false, false, "WingDings, 20pt "},
        {true, false, "WingDings, 20pt Bold "},
        {false, true, "WingDings, 20pt Italic "},
        {true, true, "WingDings, 20pt Italic "},
    };
    for (const auto& c : cases) {
        QFont font(QStringLiteral("WingDings"));
        font.setPointSize(20);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        EXPECT_EQ(SymbolFontCaption(font), c.caption);
    }
}

// ---- The label -------------------------------------------------------------------------------

TEST_F(SymbolTest, ANewSymbolIsABracketInWingDingsSizedToIt)
{
    // The requested 142x33 is discarded for the fitted size, while the corner stays at (10, 10).
    // FittedExtent uses "Wingdings" against the label's "WingDings", relying on case-insensitive
    // family matching.
    TGSymbolLabel* symbol = AddSymbol({10, 10, 142, 33});
    EXPECT_EQ(symbol->Caption(), "[");
    EXPECT_EQ(symbol->FontObject()->Name(), "WingDings");
    EXPECT_EQ(symbol->FontObject()->Size(), 24);
    EXPECT_EQ(symbol->BoundsRect().size(), FittedExtent(QStringLiteral("Wingdings"), 24, QStringLiteral("[")));
    EXPECT_EQ(symbol->BoundsRect().topLeft(), QPoint(10, 10));

    QStringList captions;
    const QList<QAction*> items = symbol->ObjectMenu()->actions();
    // Only the last seven items are compared: the separator-delimited effects group and the
    // selector entry at the end of the menu.
    for (qsizetype i = items.size() - 7; i < items.size(); ++i)
        captions << (items[i]->isSeparator() ? QStringLiteral("-") : items[i]->text());
    EXPECT_EQ(captions,
              QStringList({"-", "3D Effects", "Transparent", "Background Color", "Border", "-", "Symbol Selector"}));
    // Font, alignment, rotation and text editing must not appear, since the symbol label keeps its
    // own font and caption handling.
    for (const char* absent : {"Font", "Alignment", "Left", "Rotation", "Text"})
        EXPECT_EQ(FindItem(symbol->ObjectMenu(), QString::fromLatin1(absent)), nullptr) << absent;
    // Emitting aboutToShow fires the handler that opening the menu would, then checks that no
    // rotation submenu was added.
    emit symbol->ObjectMenu()->aboutToShow();
    EXPECT_FALSE(symbol->HasRotationMenu());
}

TEST_F(SymbolTest, CodesOfTheWindowsRangeAreStoredAsTheirByteAndDrawnAsThatCode)
{
    // Registering the fonts first makes the measurements in FittedExtent use the same fonts the
    // label draws with.
    EnsureSymbolFonts();
    for (const int code : {0x80, 0x85, 0x8C, 0x93}) {
        TGSymbolLabel* symbol = AddSymbol();
        // code − FirstSymbolCode is the list index; SymbolCaption turns it back into the caption,
        // here a Windows-1252 character.
        symbol->SetCaption(SymbolCaption(code - FirstSymbolCode));
        symbol->AdjustBounds();
        // Painting the panel before the size check shows that drawing does not move the label off
        // its fit.
        panel->grab();
        EXPECT_EQ(symbol->BoundsRect().size(), FittedExtent(QStringLiteral("Wingdings"), 24, symbol->Caption()))
            << code;
        const QByteArray bytes = TGLabelObjectFiler::EncodeObjects({symbol});
        // The literals are split because a hex escape consumes every following hex digit:
        // "\x07Caption" would swallow the 'C' and 'a'. The code is appended as one raw byte.
        EXPECT_TRUE(bytes.contains(QByteArray("\x07"
                                              "Caption"
                                              "\x06\x01")
                                   + char(code)))
            << code;

        // The Windows-1252 character is drawn as the Unicode symbol of its code.
        const auto drawn = [&](const std::function<void(QPainter&)>& draw) {
            // A white 60x60 image is large enough for a 24-point symbol drawn from (0, 0).
            QImage image(60, 60, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            draw(painter);
            return image;
        };
        const CanvasFont font{QStringLiteral("WingDings"), 24};
        // Draws the stored 1252 character through Canvas, which must map it to the Wingdings
        // symbol.
        const QImage byCanvas = drawn([&](QPainter& painter) {
            Canvas canvas(painter, 96);
            canvas.SetFont(font);
            canvas.TextOut(0, 0, symbol->Caption());
        });
        // Draws the expected Unicode symbol directly in the canvas's resolved font, with the
        // baseline at the ascent so its top matches TextOut at (0, 0). Identical images prove the
        // mapping.
        const QImage byCode = drawn([&](QPainter& painter) {
            Canvas canvas(painter, 96);
            canvas.SetFont(font);
            painter.setFont(canvas.ResolvedFont());
            painter.setPen(Qt::black);
            const char32_t symbol = UnicodeSymbol(SymbolSet::Wingdings, char32_t(code));
            painter.drawText(QPoint(0, canvas.GetTextMetrics().Ascent), QString::fromUcs4(&symbol, 1));
        });
        EXPECT_EQ(byCanvas, byCode) << code;
    }
}

TEST_F(SymbolTest, TheSizeFollowsTheSymbolWithRoomForShadowAndHighlight)
{
    TGSymbolLabel* symbol = AddSymbol();
    // The fitted size with no effects, the reference for every later check.
    const QSize plain = symbol->BoundsRect().size();

    // A direct resize is overridden by the fit, as a handle drag would be.
    symbol->SetBounds(symbol->Left(), symbol->Top(), 200, 150);
    EXPECT_EQ(symbol->BoundsRect().size(), plain) << "a handle drag snaps back";

    symbol->SetDepthShadow(3);
    symbol->SetDepthHighlight(3);
    panel->grab();
    // The text starts at (3, 3), the shadow at (6, 6): room for the farthest of them.
    EXPECT_EQ(symbol->BoundsRect().size(), plain + QSize(6, 6));
    // The layout is computed for the fitted size, not for the size requested before fitting.
    EXPECT_EQ(symbol->Layout().Width, symbol->Width()) << "laid out for the fitted size";
    EXPECT_EQ(symbol->Layout().Height, symbol->Height());

    // Clearing the effects refits at once, without waiting for a paint.
    symbol->SetDepthShadow(0);
    symbol->SetDepthHighlight(0);
    EXPECT_EQ(symbol->BoundsRect().size(), plain) << "fitted as soon as the effects change";
    // The counter is read after the refit, so the only expected change is the move: changesBefore
    // + 1. Extra paints must add nothing, or the fit would keep firing changes.
    const int changesBefore = changes;
    panel->grab();
    symbol->SetLeft(40);
    panel->grab();
    EXPECT_EQ(symbol->BoundsRect().size(), plain);
    panel->grab();
    EXPECT_EQ(changes, changesBefore + 1) << "the fit settles: painting changes nothing";
}

TEST_F(SymbolTest, AtAZoomTheSymbolShowsItsFitTimesTheZoom)
{
    // Zoom 2 doubles the corner (20, 10) → (40, 20) and doubles the fitted size exactly. That is
    // only possible because the fit is computed at 100 % and then scaled, not measured in a zoomed
    // font.
    TGSymbolLabel* symbol = AddSymbol({20, 10, 20, 20});
    const QRect plain = symbol->BoundsRect();
    panel->SetZoom(2.0f);
    panel->grab();
    EXPECT_EQ(symbol->BoundsRect(), QRect(40, 20, 2 * plain.width(), 2 * plain.height()))
        << "the fit is made at 100 %, not in the zoomed font";
    // Going back to 100 % restores the original rectangle exactly, with no rounding drift.
    panel->SetZoom(1.0f);
    EXPECT_EQ(symbol->BoundsRect(), plain);
}

TEST_F(SymbolTest, AFontWithLargeLeadingsIsKeptAtItsTextBlockHeight)
{
    TGSymbolLabel* symbol = AddSymbol();
    // Arial at 10 points has leadings large enough that 1.1 × its line height is below its text
    // block, so the text-block minimum in the fit takes over.
    CanvasFont arial = symbol->Font();
    arial.Name = QStringLiteral("Arial");
    arial.Size = 10;
    symbol->FontObject()->Assign(arial);
    symbol->AdjustBounds();
    EXPECT_EQ(symbol->Height(), MeasureCaption(arial, symbol->Caption()).Height)
        << "1.1 times the character's height is less than its block with the leadings";
    // Invalidating and repainting must not shrink the label back below its text block, which would
    // count as a change.
    const int changesBefore = changes;
    panel->grab();
    symbol->Invalidate();
    panel->grab();
    EXPECT_EQ(changes, changesBefore) << "the layout does not undo the fit";
}

TEST_F(SymbolTest, AFontForAllObjectsLeavesSymbolsInTheirFonts)
{
    // RecordingPrompts answers the font dialog that FontCommand opens with Courier New 14.
    RecordingPrompts prompts;
    TGSymbolLabel* symbol = AddSymbol();
    auto* text = new TGPLabel(&owner);
    text->Loaded();
    panel->AddObject(text, TRect{10, 60, 152, 93});
    // Both labels are selected, so the one command reaches both; only the text label takes the
    // font, and the symbol keeps its font and bounds.
    panel->Selection()->Add(symbol);
    panel->Selection()->Add(text);
    const QRect bounds = symbol->BoundsRect();
    prompts.fontAnswer = QFont(QStringLiteral("Courier New"), 14);
    panel->FontCommand();
    EXPECT_EQ(text->Font().Name, "Courier New");
    EXPECT_EQ(symbol->Font().Name, "WingDings");
    EXPECT_EQ(symbol->BoundsRect(), bounds);
}

// ---- The symbol selector ---------------------------------------------------------------------

TEST_F(SymbolTest, TheSelectorShowsAllCodesInColumnsAndGivesThePickedOne)
{
    TGSymbolLabel* symbol = AddSymbol();
    AnswerModal<TGetSymbol>([](TGetSymbol* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Symbol Selector");
        // The dialog has a fixed size.
        EXPECT_EQ(dialog->size(), QSize(474, 327));
        QListWidget* list = dialog->SymbolList();
        // 224 items are the codes 32 through 255.
        ASSERT_EQ(list->count(), 224);
        EXPECT_EQ(list->item(0)->text(), " ");
        EXPECT_EQ(list->item(223)->text(), QString(QChar(255)));
        // Row 59 is '[' (0x5B = 91, minus 32).
        EXPECT_EQ(list->currentRow(), 59) << "the label's [";
        EXPECT_EQ(list->font().family(), "WingDings");
        EXPECT_EQ(list->font().pointSize(), 20);
        EXPECT_EQ(dialog->FontButton()->text(), "WingDings, 20pt ");
        // The list shows at 20 points, which SymbolColumnsForSize maps to 10 columns, so each cell
        // is a tenth of the viewport wide and 30 pixels high.
        EXPECT_EQ(list->gridSize(), QSize(list->viewport()->width() / 10, 30));
        const QRect first = list->visualItemRect(list->item(0));
        EXPECT_EQ(list->visualItemRect(list->item(1)).topLeft(), first.topLeft() + QPoint(0, 30))
            << "codes run down the columns";

        // The smiley and the skull, both missing from Wine's Wingdings, show as different symbols.
        const auto cell = [list](QChar code) {
            QListWidgetItem* item = list->item(code.unicode() - FirstSymbolCode);
            list->scrollToItem(item);
            return list->viewport()->grab(list->visualItemRect(item)).toImage();
        };
        const QImage smiley = cell(QLatin1Char('J'));
        // The smiley must show ink, and it must differ from the skull, so the two codes are not
        // drawn as the same fallback glyph.
        EXPECT_FALSE(InkExtent(smiley, smiley.rect()).isEmpty());
        EXPECT_NE(smiley, cell(QLatin1Char('N')));

        // The last item is scrolled into view before the click so the click lands on it.
        list->scrollToItem(list->item(223));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(223)).center());
        EXPECT_EQ(dialog->SelectedIndex(), 223);
        dialog->OkButton()->click();
    });
    // The menu entry opens the dialog answered above. Afterwards the caption is the picked code,
    // the font is unchanged and the size is refitted for the new symbol.
    FindItem(symbol->ObjectMenu(), QStringLiteral("Symbol Selector"))->trigger();
    EXPECT_EQ(symbol->Caption(), QString(QChar(255)));
    EXPECT_EQ(symbol->FontObject()->Name(), "WingDings");
    EXPECT_EQ(symbol->BoundsRect().size(), FittedExtent(QStringLiteral("Wingdings"), 24, QString(QChar(255))));
}

TEST_F(SymbolTest, TheFontButtonChangesTheHeldFontAndTheListFaceButNotItsSize)
{
    // The font dialog opened by the font button is answered with Webdings 36 bold.
    RecordingPrompts prompts;
    TGSymbolLabel* symbol = AddSymbol();
    QFont webdings(QStringLiteral("Webdings"), 36);
    webdings.setBold(true);
    prompts.fontAnswer = webdings;
    AnswerModal<TGetSymbol>([&prompts](TGetSymbol* dialog) {
        dialog->FontButton()->click();
        // The font dialog opens on the label's font: the resolved family name and the label's 24
        // points.
        EXPECT_EQ(prompts.fontDialogStart.family(), "Wingdings") << "the face \"WingDings\" resolves to";
        EXPECT_EQ(prompts.fontDialogStart.pointSize(), 24);
        // The held font takes the full answer, 36 points, while the list changes only its face and
        // stays at 20 points; the button caption describes the list's font.
        EXPECT_EQ(dialog->HeldFont()->Name(), "Webdings");
        EXPECT_EQ(dialog->HeldFont()->Size(), 36);
        EXPECT_EQ(dialog->SymbolList()->font().family(), "Webdings");
        EXPECT_EQ(dialog->SymbolList()->font().pointSize(), 20);
        EXPECT_EQ(dialog->FontButton()->text(), "Webdings, 20pt Bold ");
        // 0xFC − 32 = 220 is the check mark's row.
        dialog->SymbolList()->setCurrentRow(CheckMarkCode - 32);
        dialog->OkButton()->click();
    });
    // OK copies the caption and the whole held font, including bold, to the label.
    symbol->EditSymbol();
    EXPECT_EQ(symbol->Caption(), QString(QChar(CheckMarkCode)));
    EXPECT_EQ(symbol->FontObject()->Name(), "Webdings");
    EXPECT_EQ(symbol->FontObject()->Size(), 36);
    EXPECT_TRUE(symbol->Font().Bold);
    CanvasFont shown{QStringLiteral("Webdings"), 36};
    shown.Bold = true;
    const QFontMetrics metrics(MakeQFont(shown, Screen::PixelsPerInch()));
    // The width is checked against a bold Webdings 36 measurement, showing the refit uses the new
    // font with its style.
    EXPECT_EQ(symbol->Width(), Trunc(1.1 * metrics.horizontalAdvance(SymbolText(shown.Name, QChar(CheckMarkCode)))));
}

TEST_F(SymbolTest, CancelLeavesCaptionFontAndSize)
{
    // The font answer (Symbol 48) and a new row are both chosen inside the dialog, then discarded
    // by Cancel.
    RecordingPrompts prompts;
    TGSymbolLabel* symbol = AddSymbol();
    const QRect bounds = symbol->BoundsRect();
    prompts.fontAnswer = QFont(QStringLiteral("Symbol"), 48);
    AnswerModal<TGetSymbol>([](TGetSymbol* dialog) {
        dialog->FontButton()->click();
        dialog->SymbolList()->setCurrentRow(100);
        dialog->CancelButton()->click();
    });
    symbol->EditSymbol();
    EXPECT_EQ(symbol->Caption(), "[");
    EXPECT_EQ(symbol->FontObject()->Name(), "WingDings");
    EXPECT_EQ(symbol->FontObject()->Size(), 24);
    EXPECT_EQ(symbol->BoundsRect(), bounds);
}

TEST_F(SymbolTest, ACaptionOutsideTheListPreselectsTheFirstSymbol)
{
    // An empty caption and Ω both give index −1, so the list falls back to row 0 and OK stores
    // code 32, a space.
    TGSymbolLabel* symbol = AddSymbol();
    for (const QString& caption : {QString(), QStringLiteral("\u03A9")}) {
        symbol->SetCaption(caption);
        AnswerModal<TGetSymbol>([](TGetSymbol* dialog) {
            EXPECT_EQ(dialog->SymbolList()->currentRow(), 0);
            dialog->OkButton()->click();
        });
        symbol->EditSymbol();
        EXPECT_EQ(symbol->Caption(), " ");
    }
}

TEST(SymbolSelector, WhatsThisTextsAndHelp)
{
    // A stand-alone dialog, with no label, for checking the help texts and the default button.
    TGetSymbol dialog;
    EXPECT_EQ(dialog.FontButton()->whatsThis(), "Click here to change the font from which the symbol is selected");
    EXPECT_EQ(dialog.SymbolList()->whatsThis(), "Select the symbol from this list");
    EXPECT_EQ(dialog.OkButton()->whatsThis(), "Click to accept and return to the previous screen");
    EXPECT_EQ(dialog.CancelButton()->whatsThis(), "Click to cancel and return to the previous screen");
    EXPECT_EQ(dialog.HelpButton()->whatsThis(), "Click to bring up Windows Help for the program");
    EXPECT_TRUE(dialog.OkButton()->isDefault());

    QString shown;
    // The viewer hook captures the help page as HTML instead of showing it; it is cleared again at
    // the end.
    Help::SetViewerForTesting([&shown](const QString& html) { shown = html; });
    dialog.HelpButton()->click();
    EXPECT_TRUE(shown.contains("Choosing a symbol"));
    Help::SetViewerForTesting({});
}

// ---- The tool, files and printing ------------------------------------------------------------

TEST_F(SymbolTest, TheToolKeepsTheSymbolFontAndOpensTheSelector)
{
    // The panel's own font is set to something else, to show that new symbol labels do not inherit
    // it.
    CanvasFont panelFont;
    panelFont.Name = QStringLiteral("Courier New");
    panelFont.Size = 14;
    panel->SetContainerFont(panelFont);
    // CreateToolObject in the symbol state opens the selector, so the answer must be set up before
    // it.
    AnswerModal<TGetSymbol>([](TGetSymbol* dialog) {
        dialog->SymbolList()->setCurrentRow(CheckMarkCode - 32);
        dialog->OkButton()->click();
    });
    panel->SetPanelState(TGTessalyPanel32::psSymbolLabel);
    panel->CreateToolObject({30, 20, 200, 90});
    auto* symbol = qobject_cast<TGSymbolLabel*>(panel->LabelObjects().last());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->Caption(), QString(QChar(CheckMarkCode)));
    EXPECT_EQ(symbol->Font().Name, "WingDings");
    EXPECT_EQ(symbol->BoundsRect().size(),
              FittedExtent(QStringLiteral("Wingdings"), 24, QString(QChar(CheckMarkCode))));
    // After creating one symbol the panel returns to pointing mode.
    EXPECT_EQ(panel->PanelState(), TGTessalyPanel32::psPointing);
}

// A symbol label fits the symbol it shows: in a picture font, whose symbols are drawn by another
// font with far taller lines, as in a font that draws its own characters. The symbol stands in
// the middle of its label, not at its top above an empty band.
TEST_F(SymbolTest, APictureFontSymbolLabelFitsTheSymbolItShows)
{
    // The fonts must be registered so Wingdings and Webdings draw through their drawing fonts.
    EnsureSymbolFonts();
    struct Row {
        const char* font;
        int code;
    };
    // The first row, a Symbol character, sets the reference height that the picture-font rows are
    // compared with.
    const Row rows[] = {{"Symbol", 'a'}, {"Wingdings", CheckMarkCode}, {"Webdings", 'a'}, {"Wingdings", 'J'}};
    int symbolHeight = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.font) + " " + std::to_string(row.code));
        AnswerModal<TGetSymbol>([&row](TGetSymbol* dialog) {
            dialog->SymbolList()->setCurrentRow(row.code - 32);
            dialog->OkButton()->click();
        });
        panel->SetPanelState(TGTessalyPanel32::psSymbolLabel);
        panel->CreateToolObject({30, 20, 200, 90});
        auto* symbol = qobject_cast<TGSymbolLabel*>(panel->LabelObjects().last());
        ASSERT_NE(symbol, nullptr);
        // The family is changed after creation and refitted by hand, because the tool always makes
        // a WingDings label.
        symbol->FontObject()->SetName(QString::fromLatin1(row.font));
        symbol->AdjustBounds();
        const QImage shown = panel->grab().toImage().copy(symbol->BoundsRect());
        // Starting top at the height and bottom at −1 means an image with no dark pixel leaves
        // bottom < top, which fails the assertion below.
        int top = shown.height();
        int bottom = -1;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qGray(shown.pixel(x, y)) < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, top) << "the symbol shows";
        const int above = top;
        const int below = shown.height() - 1 - bottom;
        if (symbolHeight == 0)
            symbolHeight = symbol->Height();
        // A picture-font label must not be more than 20 % taller than the Symbol label, even
        // though its drawing font has taller lines.
        EXPECT_LE(symbol->Height(), 1.2 * symbolHeight) << "about as tall as a Symbol character's label";
        // Limits how much larger the empty band below the symbol may be than the band above it: at
        // most 6 pixels.
        EXPECT_LE(below - above, 6) << "room above " << above << ", below " << below;
        // Each row creates and deletes its own label.
        delete symbol;
    }
}

TEST_F(SymbolTest, ALabelFileKeepsTheSymbolAsOneByteAndRefitsOnce)
{
    // Equal counts mean the class declares no properties of its own, so only the text label's
    // properties are stored.
    EXPECT_EQ(TGSymbolLabel::staticMetaObject.propertyCount(), TGSymbolLabel::staticMetaObject.propertyOffset())
        << "the text label's properties only";
    TGSymbolLabel* symbol = AddSymbol();
    symbol->setObjectName(QStringLiteral("Symbol1"));
    symbol->SetCaption(QString(QChar(CheckMarkCode)));
    symbol->SetDirectionShadow(TGBaseLabel::sdDown);
    symbol->SetDepthShadow(4);
    symbol->FontObject()->SetColor(clRed);
    panel->grab();
    const QRect bounds = symbol->BoundsRect();
    const QByteArray bytes = TGLabelObjectFiler::EncodeLabelFile(panel->LabelObjects(), DefaultLayout());
    // 11 bytes: the length byte, the seven letters and three more, ending with the check mark code
    // 0xFC as one byte.
    EXPECT_TRUE(bytes.contains(QByteArray("\x07"
                                          "Caption"
                                          "\x06\x01\xfc",
                                          11)));
    EXPECT_TRUE(bytes.contains(QByteArray("\x09"
                                          "Font.Name"
                                          "\x06\x09"
                                          "WingDings")));

    // Reading into a fresh panel with its own owner shows the label is rebuilt from the file
    // alone.
    QObject readOwner;
    TGTessalyPanel32 target(&readOwner, nullptr);
    target.resize(254, 96);
    int readChanges = 0;
    // Counts label changes on the target panel, to show how many the load and a later paint cause.
    target.LabelChangedEvent = [&readChanges](QObject*) { ++readChanges; };
    TGLabelObjectFiler filer;
    filer.NameOwner = &readOwner;
    ValueReader reader(bytes);
    filer.ReadObjects(reader, &readOwner, &target);
    ASSERT_EQ(target.LabelObjects().size(), 1);
    auto* read = qobject_cast<TGSymbolLabel*>(target.LabelObjects()[0]);
    ASSERT_NE(read, nullptr);
    // All stored properties, the bounds and the selector menu entry come back as written.
    EXPECT_EQ(TGLabelObjectFiler::StoredProperties(read), TGLabelObjectFiler::StoredProperties(symbol));
    EXPECT_EQ(read->BoundsRect(), bounds);
    EXPECT_NE(FindItem(read->ObjectMenu(), QStringLiteral("Symbol Selector")), nullptr);
    const int changesAfterReading = readChanges;
    // Painting the loaded label must not refit it again.
    target.grab();
    EXPECT_EQ(readChanges, changesAfterReading) << "showing a loaded symbol changes nothing";
}

// Keeps the last picture handed to ScreenDrawing, so the test can replay it, while still recording
// the call.
class PictureReport : public RecordingReport {
public:
    void ScreenDrawing(const QRect& r, const QPicture& drawn) override
    {
        RecordingReport::ScreenDrawing(r, drawn);
        picture = drawn;
    }
    QPicture picture;
};

TEST_F(SymbolTest, PrintsTheSymbolIntoItsInchRectangle)
{
    // The label sits at (48, 24) pixels and is printed with offsets of 1.0 and 0.5 inches.
    TGSymbolLabel* symbol = AddSymbol({48, 24, 10, 10});
    symbol->SetCaption(QString(QChar(CheckMarkCode)));
    symbol->AdjustBounds();
    const QRect bounds = symbol->BoundsRect();
    PictureReport report;
    symbol->PrintObject(report, 1.0, 0.5, {});
    ASSERT_EQ(report.Names(), QStringList({"ScreenDrawing"}));
    const double P = Screen::PixelsPerInch();
    // Each edge is the offset plus pixels divided by P; with P = 96, left 48 → 1.0 + 0.5 = 1.5 in
    // and top 24 → 0.5 + 0.25 = 0.75 in.
    const QRect expected = report.CreateRect(1.0 + bounds.left() / P, 0.5 + bounds.top() / P,
                                             1.0 + (bounds.left() + bounds.width()) / P,
                                             0.5 + (bounds.top() + bounds.height()) / P);
    const QVector<double>& args = report.calls[0].args;
    // The recorded arguments are truncated to int and compared as a rectangle with CreateRect's
    // result.
    EXPECT_EQ(QRect(int(args[0]), int(args[1]), int(args[2]), int(args[3])), expected);

    // The picture is replayed onto white at the label's size; more dark pixels than the image is
    // wide show that a real glyph was drawn, not a few stray pixels.
    QImage drawn(bounds.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    report.picture.play(&painter);
    painter.end();
    int dark = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            dark += qGray(drawn.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, drawn.width()) << "the check mark is drawn";
}

// A yin-yang prints as the screen shows it, not as the stub font's empty box.
TEST_F(SymbolTest, APrintedSymbolLooksAsOnScreen)
{
    // The default label shows a yin-yang ('['); its ink on screen is the reference.
    TGSymbolLabel* symbol = AddSymbol();
    const QRect onScreen = InkExtent(panel->RenderImage(), symbol->BoundsRect());
    ASSERT_FALSE(onScreen.isEmpty());
    // The printed sheet is searched across the panel's full width in the label's rows, so a
    // shifted symbol is still found and then fails the left check.
    const QRect band(0, symbol->Top(), panel->width(), symbol->Height());
    const QRect onPaper = InkExtent(PrintedSheet(*panel), band);
    // Left edge, width and height of the ink must agree with the screen to within one pixel.
    EXPECT_NEAR(onPaper.left(), onScreen.left(), 1);
    EXPECT_NEAR(onPaper.width(), onScreen.width(), 1);
    EXPECT_NEAR(onPaper.height(), onScreen.height(), 1);
}

} // namespace
