/*
 * Checks the text label against what the label files and screen expect. A table of inputs for
 * ComputeTextLabelLayout fixes where the text, shadow and highlight layers go and how the label is
 * sized at each angle. Fixture tests then drive TGPLabel objects placed on the panel through their
 * properties, menus, the text tool, printing and the 3D effects dialog. They observe results
 * through rendered images, recorded prompts and reports, and the fixture's change counter. Each
 * fixture test creates its own labels, and tests that answer modal dialogs register the answer
 * before the action that opens the dialog.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "objects/graphic/ColDrop.h"
#include "objects/text/Gf3d.h"
#include "objects/text/Ggettext.h"
#include "objects/text/Gplabel.h"
#include "platform/FontObject.h"
#include "platform/Help.h"
#include "platform/Screen.h"
#include "support/AnswerModal.h"
#include "support/CaseName.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/PrintedSheet.h"
#include "support/RecordingPrompts.h"
#include "support/RecordingReport.h"
#include "surface/GHandle.h"

using namespace platform;

// Lets gtest print rectangles as (left,top,right,bottom) in failure messages instead of as raw
// bytes.
void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

// Prints every field of a layout in one line, so that a failed table row shows which layer or
// origin differs.
void PrintTo(const TextLabelLayout& l, std::ostream* os)
{
    const auto point = [os](const QPoint& p) { *os << "(" << p.x() << "," << p.y() << ")"; };
    *os << l.Width << "x" << l.Height << " offset ";
    point(l.TextOffset);
    *os << " text ";
    PrintTo(l.TextRect, os);
    point(l.TextOrigin);
    *os << " shadow ";
    PrintTo(l.ShadowRect, os);
    point(l.ShadowOrigin);
    *os << " highlight ";
    PrintTo(l.HighlightRect, os);
    point(l.HighlightOrigin);
}

namespace {

// Reports whether any pixel inside area has exactly the given colour. QRect's right() and bottom()
// are inclusive, so the loops use <=. The scan stops at the first match, and an empty area yields
// false.
bool HasColor(const QImage& image, const QRect& area, QRgb color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

// ---- Layout ----------------------------------------------------------------------------------

constexpr QPoint NoOffset(0, 0);
// Shadow and highlight offsets as ShadowOffsetFor and HighlightOffsetFor give them for the named
// direction at depth 3.
constexpr QPoint Shadow3(3, 3);      // sdDownRight, depth 3
constexpr QPoint Highlight3(-3, -3); // hdUpLeft, depth 3

// One row of the layout table: a readable name, which also names the generated test, the input,
// and the full expected layout.
struct LayoutCase {
    const char* name;
    TextLabelLayoutInput input;
    TextLabelLayout expected;
};

// A caption 40 pixels wide (with its blank) and 17 high.
TextLabelLayoutInput Input(int angle, TGBaseLabel::TAlignment alignment, int width, int height, QPoint shadow,
                           QPoint highlight)
{
    // The fifth and sixth fields give the caption as 40 pixels wide and 17 high. All expected
    // sizes below derive from them, for example a height of Trunc(17 * 1.2) = 20 for plain text.
    return {angle, alignment, width, height, 40, 17, shadow, highlight};
}

// Worked examples for the rows: with shadow (3,3) and highlight (-3,-3) the text block is 17 + 3 +
// 3 = 23 high and the label Trunc(23 * 1.2) = 27. Right alignment puts the text origin at 142 - 40
// = 102, with the shadow 3 further and the highlight 3 before. Centring with effects gives (142 -
// 3 - 40) / 2 = 49 after truncation, and without them (142 - 40) / 2 = 51. A quarter turn sizes
// the label 27 wide and Trunc(40 * 1.2) = 48 high.
const LayoutCase LayoutCases[] = {
    {"plain text at 0 keeps its width and is cut to 1.2 x H",
     Input(0, TGBaseLabel::taLeftJustify, 142, 33, NoOffset, NoOffset),
     {142, 20, {0, 0}, {0, 0, 142, 17}, {0, 0, 142, 17}, {0, 0, 142, 17}, {0, 0}, {0, 0}, {0, 0}}},
    {"shadow and highlight 3 at 0 make room in front and above",
     Input(0, TGBaseLabel::taLeftJustify, 142, 33, Shadow3, Highlight3),
     {142, 27, {3, 3}, {3, 3, 142, 20}, {6, 6, 145, 23}, {0, 0, 139, 17}, {3, 3}, {6, 6}, {0, 0}}},
    {"the deeper highlight decides the room in front",
     Input(0, TGBaseLabel::taLeftJustify, 142, 33, {3, 0}, {-5, -5}),
     {142, 26, {5, 5}, {5, 5, 142, 22}, {8, 5, 145, 22}, {0, 0, 137, 17}, {5, 5}, {8, 5}, {0, 0}}},
    {"right alignment ends the caption at the right edge",
     Input(0, TGBaseLabel::taRightJustify, 142, 33, Shadow3, Highlight3),
     {142, 27, {3, 3}, {3, 3, 142, 20}, {6, 6, 145, 23}, {0, 0, 139, 17}, {102, 3}, {105, 6}, {99, 0}}},
    {"centre alignment centres on half of what the room in front leaves",
     Input(0, TGBaseLabel::taCenter, 142, 33, Shadow3, Highlight3),
     {142, 27, {3, 3}, {3, 3, 142, 20}, {6, 6, 145, 23}, {0, 0, 139, 17}, {49, 3}, {52, 6}, {46, 0}}},
    {"centre alignment without effects centres on the control",
     Input(0, TGBaseLabel::taCenter, 142, 33, NoOffset, NoOffset),
     {142, 20, {0, 0}, {0, 0, 142, 17}, {0, 0, 142, 17}, {0, 0, 142, 17}, {51, 0}, {51, 0}, {51, 0}}},
    {"a tall label is cut to 1.2 x the text block",
     Input(0, TGBaseLabel::taLeftJustify, 142, 300, Shadow3, Highlight3),
     {142, 27, {3, 3}, {3, 3, 142, 20}, {6, 6, 145, 23}, {0, 0, 139, 17}, {3, 3}, {6, 6}, {0, 0}}},
    {"a flat label is raised to the text block and a narrow one takes the caption's width",
     Input(0, TGBaseLabel::taLeftJustify, 5, 10, Shadow3, Highlight3),
     {40, 23, {3, 3}, {3, 3, 40, 20}, {6, 6, 43, 23}, {0, 0, 37, 17}, {3, 3}, {6, 6}, {0, 0}}},
    {"upside down: narrowed to twice the caption, starting at the right, shadow room above",
     Input(180, TGBaseLabel::taLeftJustify, 142, 33, Shadow3, Highlight3),
     {80, 27, {3, 3}, {0, 3, 76, 20}, {-3, 0, 73, 17}, {3, 6, 79, 23}, {76, 20}, {73, 17}, {79, 23}}},
    {"upside down without effects",
     Input(180, TGBaseLabel::taCenter, 60, 33, NoOffset, NoOffset),
     {60, 20, {0, 0}, {0, 0, 59, 17}, {0, 0, 59, 17}, {0, 0, 59, 17}, {59, 17}, {59, 17}, {59, 17}}},
    {"a quarter turn writes upwards from the bottom, the highlight in front of it",
     Input(90, TGBaseLabel::taLeftJustify, 33, 142, Shadow3, Highlight3),
     {27, 48, {3, 3}, {3, 0, 20, 44}, {6, -3, 23, 41}, {0, 3, 17, 47}, {3, 44}, {6, 41}, {0, 47}}},
    {"a quarter turn raises a short label to the caption and a thin one to the text block",
     Input(90, TGBaseLabel::taLeftJustify, 10, 4, NoOffset, NoOffset),
     {17, 40, {0, 0}, {0, 0, 17, 39}, {0, 0, 17, 39}, {0, 0, 17, 39}, {0, 39}, {0, 39}, {0, 39}}},
    {"a highlight to the right of upward text does not push the text out of the label",
     Input(90, TGBaseLabel::taLeftJustify, 33, 142, Shadow3, {3, 0}),
     {24, 48, {0, 0}, {0, 0, 17, 47}, {3, -3, 20, 44}, {0, -3, 17, 44}, {0, 47}, {3, 44}, {0, 44}}},
    {"three quarter turns write downwards from the top, shadow room on the left",
     Input(270, TGBaseLabel::taLeftJustify, 33, 142, Shadow3, Highlight3),
     {27, 48, {3, 3}, {3, 3, 20, 48}, {0, 6, 17, 51}, {6, 0, 23, 45}, {20, 3}, {17, 6}, {23, 0}}},
    {"three quarter turns with a shadow only keep it inside on the left",
     Input(270, TGBaseLabel::taLeftJustify, 33, 142, {0, 5}, NoOffset),
     {26, 48, {0, 0}, {5, 0, 22, 48}, {0, 0, 17, 48}, {5, 0, 22, 48}, {22, 0}, {17, 0}, {22, 0}}},
};

// Parameterised fixture, so that each LayoutCase runs as its own test.
class TextLayoutTable : public ::testing::TestWithParam<LayoutCase> { };

TEST_P(TextLayoutTable, PlacesTheLayersAndSizesTheLabel)
{
    // Compares the whole layout struct at once. The case name is streamed so a failure names the
    // row.
    EXPECT_EQ(ComputeTextLabelLayout(GetParam().input), GetParam().expected) << GetParam().name;
}

// NamedBy with the name member supplies each instance's test name.
INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutTable, ::testing::ValuesIn(LayoutCases), NamedBy<&LayoutCase::name>());

// The direction enums are stepped through by their underlying values 0 to 5 at depth 4. Index 0
// gives no offset, and the other entries move by the depth along x, y or both. The highlight's
// vertical component points up where the shadow's points down.
TEST(TextLayout, OffsetsFollowDirectionAndDepth)
{
    const QPoint shadows[] = {{0, 0}, {4, 0}, {-4, 0}, {4, 4}, {-4, 4}, {0, 4}};
    const QPoint highlights[] = {{0, 0}, {4, 0}, {-4, 0}, {4, -4}, {-4, -4}, {0, -4}};
    for (int d = 0; d < 6; ++d) {
        EXPECT_EQ(ShadowOffsetFor(static_cast<TGBaseLabel::TShadowDirection>(d), 4), shadows[d]) << d;
        EXPECT_EQ(HighlightOffsetFor(static_cast<TGBaseLabel::THighlightDirection>(d), 4), highlights[d]) << d;
    }
}

// ---- The object ------------------------------------------------------------------------------

class TextLabelTest : public PanelTest {
protected:
    // Creates a label owned through the fixture's owner and calls Loaded before adding it to the
    // panel. The QRect bounds are converted to TRect on the way in.
    TGPLabel* AddLabel(const QRect& bounds)
    {
        auto* label = new TGPLabel(&owner);
        label->Loaded();
        panel->AddObject(label, TRect::FromQRect(bounds));
        return label;
    }
};

// Compares the property names, defaults and enum key names with those the label files contain, so
// that files written and read keep the same spelling.
TEST(TextLabelProperties, PublishedNamesDefaultsAndValueNamesAreThoseOfTheLabelFiles)
{
    // Starts at propertyOffset, so only properties declared by that class itself are collected,
    // not inherited ones.
    const auto declared = [](const QMetaObject& meta) {
        QStringList names;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            names << QString::fromLatin1(meta.property(i).name());
        return names;
    };
    EXPECT_EQ(declared(TGBaseLabel::staticMetaObject),
              QStringList({"Alignment", "DepthHighlight", "DepthShadow", "DirectionHighlight", "DirectionShadow",
                           "colorHighlight", "colorShadow", "Angle", "Caption", "Font", "Transparent", "BackColor",
                           "BorderStyle"}));
    // TGPLabel adds no published properties of its own; all come from TGBaseLabel.
    EXPECT_TRUE(declared(TGPLabel::staticMetaObject).isEmpty());
    EXPECT_EQ(declared(TFont::staticMetaObject), QStringList({"Color", "Height", "Name", "Pitch", "Style"}));

    const QMetaObject& meta = TGBaseLabel::staticMetaObject;
    const auto defaultOf = [&](const char* name) {
        // Defaults are stored as class info under "default:<property>". A missing entry yields an
        // empty string, which marks a property written whatever its value.
        const int index = meta.indexOfClassInfo((QByteArray("default:") + name).constData());
        return index < 0 ? QString() : QString::fromLatin1(meta.classInfo(index).value());
    };
    EXPECT_EQ(defaultOf("DirectionHighlight"), "hdUpLeft");
    EXPECT_EQ(defaultOf("DirectionShadow"), "sdDownRight");
    EXPECT_EQ(defaultOf("colorHighlight"), "clAqua");
    EXPECT_EQ(defaultOf("colorShadow"), "clGray");
    for (const char* alwaysWritten : {"Caption", "Font", "Transparent", "BackColor", "BorderStyle"})
        EXPECT_TRUE(defaultOf(alwaysWritten).isEmpty()) << alwaysWritten;

    EXPECT_STREQ(QMetaEnum::fromType<TGBaseLabel::THighlightDirection>().valueToKey(TGBaseLabel::hdright), "hdright");
    EXPECT_STREQ(QMetaEnum::fromType<TGBaseLabel::TAlignment>().valueToKey(TGBaseLabel::taCenter), "taCenter");
    // Font styles form a flag set, so several styles are written joined by "|", as the expected
    // string shows.
    const QMetaEnum styles = QMetaEnum::fromType<TFont::TFontStyles>();
    EXPECT_TRUE(styles.isFlag());
    EXPECT_EQ(styles.valueToKeys(TFont::fsBold | TFont::fsStrikeOut), "fsBold|fsStrikeOut");
    const QMetaObject& fontMeta = TFont::staticMetaObject;
    EXPECT_TRUE(fontMeta.property(fontMeta.indexOfProperty("Style")).isFlagType());
    EXPECT_STREQ(fontMeta.property(fontMeta.indexOfProperty("Pitch")).enumerator().valueToKey(TFont::fpFixed),
                 "fpFixed");
    EXPECT_STREQ(fontMeta.classInfo(fontMeta.indexOfClassInfo("default:Pitch")).value(), "fpDefault");
    const int font = meta.indexOfProperty("Font");
    // The Font property is typed as a pointer to the font object rather than a font value.
    EXPECT_EQ(QMetaType(meta.property(font).metaType()).name(), QByteArrayLiteral("platform::TFont*"));
}

// A new label reads "Text" in Arial with no border or effects. Its default 142-pixel width is kept
// and its height is fitted to 1.2 times the caption height.
TEST_F(TextLabelTest, ANewLabelShowsTextInArialWithoutEffects)
{
    TGPLabel label(&owner);
    EXPECT_EQ(label.Caption(), "Text");
    const TCaptionMeasure text = MeasureCaption(label.Font(), label.Caption());
    EXPECT_EQ(label.BoundsRect().size(), QSize(142, Trunc(text.Height * 1.2))) << "142 x 33, fitted to its text";
    EXPECT_TRUE(label.Transparent());
    EXPECT_EQ(label.BackColor(), clWhite);
    EXPECT_EQ(label.BorderStyle(), TGBaseLabel::bsNone);
    EXPECT_EQ(label.ShadowOffset(), QPoint(0, 0));
    EXPECT_EQ(label.HighlightOffset(), QPoint(0, 0));
    EXPECT_TRUE(label.LayoutDirty());
    EXPECT_FALSE(label.ParentFont()) << "the label keeps its own font when the panel's default changes";
    const TFont* font = label.FontObject();
    EXPECT_EQ(font->Name(), "Arial");
    // A stored height of -13 pixels and a size of 10 points agree at 96 pixels per inch: 13 * 72 /
    // 96 = 9.75, which rounds to 10.
    EXPECT_EQ(font->Height(), -13);
    EXPECT_EQ(font->Size(), 10);
    EXPECT_EQ(font->Color(), clBlack);
    EXPECT_EQ(font->Style(), TFont::TFontStyles());

    // A label read with only a depth takes the declared default direction for its offset.
    label.SetDepthShadow(4);
    // Only the depth was set, so the default direction sdDownRight turns depth 4 into the offset
    // (4,4).
    EXPECT_EQ(label.ShadowOffset(), QPoint(4, 4));
    label.SetDirectionHighlight(TGBaseLabel::hdright);
    label.SetDepthHighlight(2);
    // Direction hdright moves only along x, so depth 2 gives (2,0).
    EXPECT_EQ(label.HighlightOffset(), QPoint(2, 0));
}

TEST_F(TextLabelTest, FontObjectAndControlFontStayInStep)
{
    TGPLabel label(&owner);
    label.SetParent(panel.get());
    // -14 pixels is 14 * 72 / 96 = 10.5 points, reported as 11, while the stored pixel height
    // stays -14 rather than being rebuilt from the rounded size.
    label.FontObject()->SetHeight(-14); // not a whole point size at 96 pixels per inch
    EXPECT_EQ(label.Font().Size, 11);
    EXPECT_EQ(label.FontObject()->Height(), -14) << "a stored height survives";
    EXPECT_TRUE(label.LayoutDirty());

    CanvasFont times;
    times.Name = QStringLiteral("Times New Roman");
    times.Size = 12;
    times.Bold = true;
    times.Color = clNavy;
    label.SetObjectFont(times);
    EXPECT_EQ(label.FontObject()->Name(), "Times New Roman");
    // Setting a 12-point canvas font stores its height as 12 * 96 / 72 = 16 pixels, negative as
    // for the default.
    EXPECT_EQ(label.FontObject()->Height(), -16);
    EXPECT_EQ(label.FontObject()->Style(), TFont::TFontStyles(TFont::fsBold));
    EXPECT_EQ(label.FontObject()->Color(), clNavy);

    label.FontObject()->SetStyle(TFont::fsItalic | TFont::fsUnderline);
    EXPECT_FALSE(label.Font().Bold);
    EXPECT_TRUE(label.Font().Italic && label.Font().Underline);
    // ParentFont is false, so resetting the panel's container font leaves the label's own font
    // alone.
    panel->SetContainerFont(CanvasFont());
    EXPECT_EQ(label.Font().Name, "Times New Roman");
}

TEST_F(TextLabelTest, DepthOrDirectionNoneDrawsNoShadowOrHighlight)
{
    // Each case pairs a shadow and a highlight setting with whether its colour should appear. A
    // direction of none or a depth of 0 hides that layer.
    const struct {
        TGBaseLabel::TShadowDirection shadow;
        int shadowDepth;
        TGBaseLabel::THighlightDirection highlight;
        int highlightDepth;
        bool shadowShown;
        bool highlightShown;
    } cases[] = {
        {TGBaseLabel::sdNone, 5, TGBaseLabel::hdNone, 5, false, false},
        {TGBaseLabel::sdDownRight, 0, TGBaseLabel::hdUpLeft, 0, false, false},
        {TGBaseLabel::sdDown, 3, TGBaseLabel::hdUp, 3, true, true},
        {TGBaseLabel::sdNone, 3, TGBaseLabel::hdLeft, 3, false, true},
    };
    TGPLabel* label = AddLabel({10, 10, 142, 33});
    // Pure red and lime are used as the effect colours so the rendered image can be searched for
    // them exactly.
    label->SetColorShadow(clRed);
    label->SetColorHighlight(clLime);
    for (const auto& c : cases) {
        label->SetDirectionShadow(c.shadow);
        label->SetDepthShadow(c.shadowDepth);
        label->SetDirectionHighlight(c.highlight);
        label->SetDepthHighlight(c.highlightDepth);
        // The same label is reused for every case, so the layout is recomputed before each render.
        label->CalcLayout();
        const QImage image = panel->RenderImage();
        EXPECT_EQ(HasColor(image, label->BoundsRect(), qRgb(255, 0, 0)), c.shadowShown) << c.shadow;
        EXPECT_EQ(HasColor(image, label->BoundsRect(), qRgb(0, 255, 0)), c.highlightShown) << c.highlight;
    }
}

// Only quarter-turn angles are accepted. Turning between upright and sideways swaps the label's
// size and refits it, and any turn away from 0 forces left alignment.
TEST_F(TextLabelTest, QuarterTurnsSwapTheSizeAndForceLeftAlignment)
{
    TGPLabel* label = AddLabel({10, 10, 142, 33});
    label->SetAlignment(TGBaseLabel::taCenter);
    label->SetAngle(45);
    // 45 is not a quarter turn, so the angle stays at 0.
    EXPECT_EQ(label->Angle(), 0);

    label->SetAngle(90);
    EXPECT_EQ(label->Alignment(), TGBaseLabel::taLeftJustify);
    // Swapped, then fitted to the turned text at once.
    const TCaptionMeasure caption = MeasureCaption(label->Font(), label->Caption());
    // The caption's width now runs vertically, so it sets the height and the caption's height sets
    // the width, each times 1.2.
    EXPECT_EQ(label->Height(), Trunc(caption.Width * 1.2));
    EXPECT_EQ(label->Width(), Trunc(caption.Height * 1.2));

    const QSize turned = label->BoundsRect().size();
    label->SetAngle(270);
    // The label is already in the sideways shape, so a turn from 90 to 270 keeps its size, while
    // returning to 0 swaps it back.
    EXPECT_EQ(label->BoundsRect().size(), turned) << "already taller than wide";
    label->SetAngle(0);
    EXPECT_EQ(label->BoundsRect().size(), turned.transposed());

    // A size read from a file is the size for the angle read with it.
    TGPLabel stored(&owner);
    // While reading, a size set before the angle is taken as already matching that angle and is
    // not swapped or refitted.
    stored.SetReading(true);
    stored.SetBounds(0, 0, 30, 20);
    stored.SetAngle(90);
    stored.SetReading(false);
    EXPECT_EQ(stored.BoundsRect().size(), QSize(30, 20));
}

// FitToText widens an upright label to its caption but leaves a turned one unchanged.
TEST_F(TextLabelTest, FitToTextGrowsAnUnturnedLabelOnly)
{
    TGPLabel* label = AddLabel({10, 10, 60, 20});
    label->SetDirectionHighlight(TGBaseLabel::hdUpLeft);
    label->SetDepthHighlight(4);
    label->CalcLayout();
    label->SetCaption(QStringLiteral("A much longer caption than before"));
    label->FitToText();
    const CanvasFont font = label->Font();
    // A 1x1 image only hosts a painter, so that a Canvas can measure text in the label's font.
    QImage surface(1, 1, QImage::Format_RGB32);
    QPainter painter(&surface);
    Canvas canvas(painter, Screen::PixelsPerInch());
    canvas.SetFont(font);
    // The expected width adds 4, the highlight depth set above, to the measured width of the
    // caption followed by five spaces.
    EXPECT_EQ(label->Width(), 4 + canvas.TextWidth(label->Caption() + QStringLiteral("     ")));
    EXPECT_TRUE(label->LayoutDirty());

    label->SetAngle(90);
    const QRect turned = label->BoundsRect();
    label->SetCaption(QStringLiteral("An even longer caption than the longer one"));
    label->FitToText();
    EXPECT_EQ(label->BoundsRect(), turned);
}

// The text tool creates the label in the panel's current font, asks for its caption through
// TGetLabelText and then returns the panel to pointing. The dialog's answer callback must be
// registered before the tool runs, because the tool opens the dialog modally.
TEST_F(TextLabelTest, TheTextToolCreatesALabelInThePanelFontAndAsksForItsText)
{
    CanvasFont panelFont;
    panelFont.Name = QStringLiteral("Courier New");
    panelFont.Size = 14;
    panel->SetContainerFont(panelFont);

    AnswerModal<TGetLabelText>([](TGetLabelText* dialog) {
        EXPECT_EQ(dialog->LabelText()->text(), "<text>");
        dialog->LabelText()->setText(QStringLiteral("Hello labels"));
        dialog->OkButton()->click();
    });
    panel->SetPanelState(TGTessalyPanel32::psLabel);
    panel->CreateToolObject({10, 10, 40, 20});
    // The newest label is the last one in the panel's label list.
    auto* label = qobject_cast<TGPLabel*>(panel->LabelObjects().last());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "Hello labels");
    EXPECT_EQ(label->Font().Name, "Courier New");
    EXPECT_FALSE(label->ParentFont());
    EXPECT_GT(label->Width(), 50) << "grown to the caption";
    EXPECT_EQ(panel->PanelState(), TGTessalyPanel32::psPointing);

    AnswerModal<TGetLabelText>([](TGetLabelText* dialog) {
        dialog->LabelText()->setText(QStringLiteral("never taken"));
        dialog->CancelButton()->click();
    });
    panel->SetPanelState(TGTessalyPanel32::psLabel);
    panel->CreateToolObject({10, 50, 40, 60});
    // Cancelling keeps the label but leaves its caption at the dialog's starting text.
    EXPECT_EQ(qobject_cast<TGPLabel*>(panel->LabelObjects().last())->Caption(), "<text>");
}

TEST_F(TextLabelTest, MenusChangeTheLabelAndCarryItsState)
{
    // RecordingPrompts stands in for the colour and font dialogs and records what they were opened
    // with.
    RecordingPrompts prompts;
    TGPLabel* label = AddLabel({10, 10, 142, 33});
    QMenu* menu = label->ObjectMenu();
    EXPECT_TRUE(label->HasRotationMenu());
    // The "Text" item carries 1000 as its data.
    EXPECT_EQ(FindItem(menu, QStringLiteral("Text"))->data().toInt(), 1000);
    changes = 0;

    const auto expectChecks = [menu, label](std::initializer_list<const char*> checked,
                                            std::initializer_list<const char*> unchecked) {
        // Check marks are only brought up to date by UpdateMenuChecks, so it runs before every
        // inspection.
        label->UpdateMenuChecks();
        for (const char* caption : checked)
            EXPECT_TRUE(FindItem(menu, QString::fromLatin1(caption))->isChecked()) << caption;
        for (const char* caption : unchecked)
            EXPECT_FALSE(FindItem(menu, QString::fromLatin1(caption))->isChecked()) << caption;
    };
    FindItem(menu, QStringLiteral("Border"))->trigger();
    FindItem(menu, QStringLiteral("Right"))->trigger();
    EXPECT_EQ(label->BorderStyle(), TGBaseLabel::bsSingle);
    EXPECT_EQ(label->Alignment(), TGBaseLabel::taRightJustify);
    expectChecks({"Border", "Right", "No Rotation", "Transparent"}, {"Left", "Center", "180 Degrees"});
    const int notified = changes;
    FindItem(menu, QStringLiteral("180 Degrees"))->trigger();
    EXPECT_EQ(label->Angle(), 180);
    // The fixture's change counter must grow even though a half turn keeps the size, so the design
    // is still marked as changed.
    EXPECT_GT(changes, notified) << "a turn that keeps the size still changes the design";
    expectChecks({"Left", "180 Degrees"}, {"Right", "No Rotation", "90 Degrees"});

    FindItem(menu, QStringLiteral("Background Color"))->trigger();
    // With no colour answer recorded, the prompt is cancelled and the label stays transparent.
    EXPECT_TRUE(label->Transparent()) << "a cancelled colour dialog changes nothing";
    prompts.colorAnswer = clYellow;
    FindItem(menu, QStringLiteral("Background Color"))->trigger();
    // The colour dialog opens on the current background colour. Choosing a colour also clears
    // Transparent.
    EXPECT_EQ(prompts.colorDialogStart, clWhite);
    EXPECT_EQ(label->BackColor(), clYellow);
    EXPECT_FALSE(label->Transparent());

    // The font dialog grows the label to its caption even when it is cancelled.
    FindItem(menu, QStringLiteral("No Rotation"))->trigger();
    label->SetCaption(QStringLiteral("A caption far wider than the label is now"));
    const int before = label->Width();
    FindItem(menu, QStringLiteral("Font"))->trigger();
    // The font dialog is opened with the face that "Arial" resolves to on this system, not the
    // stored name.
    EXPECT_EQ(prompts.fontDialogStart.family(), "Liberation Sans") << "the face \"Arial\" resolves to";
    EXPECT_FALSE(prompts.fontDialogScalableOnly);
    EXPECT_GT(label->Width(), before);

    // OK after changing only the size keeps the stored alias and the weight.
    CanvasFont boldArial = label->FontObject()->ToCanvasFont();
    boldArial.Bold = true;
    label->SetObjectFont(boldArial);
    FindItem(menu, QStringLiteral("Font"))->trigger();
    EXPECT_TRUE(prompts.fontDialogStart.bold());
    QFont resized = prompts.fontDialogStart;
    resized.setPointSize(48);
    prompts.fontAnswer = resized;
    FindItem(menu, QStringLiteral("Font"))->trigger();
    // Only the size changed in the dialog, so the stored face name stays "Arial" and the bold
    // weight is kept.
    EXPECT_EQ(label->FontObject()->Name(), "Arial");
    EXPECT_EQ(label->FontObject()->Size(), 48);
    EXPECT_TRUE(label->FontObject()->ToCanvasFont().Bold);

    QFont chosen(QStringLiteral("Times New Roman"));
    chosen.setPointSize(16);
    prompts.fontAnswer = chosen;
    FindItem(menu, QStringLiteral("Font"))->trigger();
    EXPECT_EQ(label->FontObject()->Name(), "Times New Roman");
    EXPECT_EQ(label->FontObject()->Size(), 16);
}

// ---- Printing --------------------------------------------------------------------------------

class PictureReport : public RecordingReport {
public:
    // Keeps the last picture handed to the report, along with the call recording done by the base
    // class.
    void ScreenDrawing(const QRect& r, const QPicture& drawn) override
    {
        RecordingReport::ScreenDrawing(r, drawn);
        picture = drawn;
    }
    QPicture picture;
};

// Printing converts the label's screen pixels to inches at the given page offset and hands the
// report a picture. The report places that picture in the device rectangle for its resolution.
TEST_F(TextLabelTest, PrintsItsPictureIntoItsInchRectangleAtAnyResolution)
{
    TGPLabel* label = AddLabel({48, 24, 142, 33});
    label->SetTransparent(false);
    label->SetBackColor(clYellow);
    label->CalcLayout();
    const QRect bounds = label->BoundsRect();
    for (const int dpi : {300, 600}) {
        PictureReport report;
        report.xdpi = report.ydpi = dpi;
        label->PrintObject(report, 1.0, 0.5, {});
        ASSERT_EQ(report.Names(), QStringList({"ScreenDrawing"}));
        const double P = Screen::PixelsPerInch();
        // Each edge is the page offset (1.0 and 0.5 inches) plus the edge's screen position
        // divided by the screen's pixels per inch.
        const QRect expected = report.CreateRect(1.0 + bounds.left() / P, 0.5 + bounds.top() / P,
                                                 1.0 + (bounds.left() + bounds.width()) / P,
                                                 0.5 + (bounds.top() + bounds.height()) / P);
        // The first four arguments of the recorded ScreenDrawing call are the device rectangle's
        // x, y, width and height.
        const QRect device(int(report.calls[0].args[0]), int(report.calls[0].args[1]), int(report.calls[0].args[2]),
                           int(report.calls[0].args[3]));
        EXPECT_EQ(device, expected) << dpi;
        // The picture is drawn in the label's own coordinates, starting at (0,0) and exactly the
        // label's size.
        EXPECT_EQ(report.picture.boundingRect(), QRect(QPoint(0, 0), bounds.size()));

        // Replayed at the printer's resolution the picture fills exactly the device rectangle.
        QImage page(device.size(), QImage::Format_RGB32);
        // Dots per metre is dots per inch divided by 0.0254 metres per inch. At 300 dpi that is
        // about 11811.
        page.setDotsPerMeterX(Round(dpi / 0.0254));
        page.setDotsPerMeterY(Round(dpi / 0.0254));
        page.fill(Qt::white);
        QPainter painter(&page);
        const double scale = 96.0 / dpi;
        // The ratio of device size to label size scales the picture up to the device rectangle.
        // The 96/dpi factor offsets the page's set resolution, so that the replay lands on the
        // rectangle's pixels.
        painter.scale(scale * device.width() / bounds.width(), scale * device.height() / bounds.height());
        report.picture.play(&painter);
        painter.end();
        const QRgb yellow = qRgb(255, 255, 0);
        // Pixels 2 in from opposite corners must both be background yellow, so the picture reaches
        // across the whole rectangle.
        EXPECT_EQ(page.pixel(2, 2), yellow) << dpi;
        EXPECT_EQ(page.pixel(page.width() - 3, page.height() - 3), yellow) << dpi;
        EXPECT_TRUE(HasColor(page, QRect(0, 0, page.width() / 2, page.height()), qRgb(0, 0, 0))) << "the caption";
    }
}

// ---- Dialogs ---------------------------------------------------------------------------------

TEST_F(TextLabelTest, EffectsDialogPreviewsAndConfirmsOnOk)
{
    // The dialog edits a sample copy of the label and copies the settings to the label only when
    // Ok is pressed. Each settings change is sent by emitting the combo box's activated signal, as
    // a user choice would.
    TGPLabel* label = AddLabel({10, 10, 142, 33});
    label->SetDirectionShadow(TGBaseLabel::sdDown);
    label->SetDepthShadow(12);
    label->SetColorHighlight(clRed);

    TGFont3DEffects dialog(label);
    dialog.FormActivate();
    TGPLabel* sample = dialog.Sample();
    EXPECT_EQ(sample->Caption(), "Text");
    // The preview sample sits at (10,9) and is 437 wide, with only its height fitted to the text.
    EXPECT_EQ(sample->BoundsRect(), QRect(10, 9, 437, sample->Height()));
    EXPECT_LT(sample->Height(), 85) << "the preview's height fitted to the text";
    EXPECT_EQ(dialog.ShadowDirection()->currentIndex(), TGBaseLabel::sdDown);
    // The list does not contain 12, so the shadow depth box shows no selection while the sample
    // keeps depth 12.
    EXPECT_EQ(dialog.ShadowDepth()->currentIndex(), -1) << "a depth the list does not offer";
    EXPECT_EQ(dialog.HighlightColor()->SelectedColor(), clRed);
    EXPECT_EQ(sample->DepthShadow(), 12);

    dialog.HighlightDirection()->setCurrentIndex(TGBaseLabel::hdUp);
    emit dialog.HighlightDirection()->activated(TGBaseLabel::hdUp);
    dialog.HighlightDepth()->setCurrentIndex(5);
    emit dialog.HighlightDepth()->activated(5);
    // Colour list index 12 picks blue and index 9 picks red, as the expectations below show.
    emit dialog.FontColor()->activated(12);
    EXPECT_EQ(sample->DirectionHighlight(), TGBaseLabel::hdUp);
    EXPECT_EQ(sample->DepthHighlight(), 5);
    EXPECT_EQ(sample->FontObject()->Color(), clBlue);
    EXPECT_EQ(label->DepthHighlight(), 0) << "nothing reaches the label before Ok";

    // Coming back to the dialog from another window (its Help, say) keeps the unconfirmed changes.
    QEvent activate(QEvent::WindowActivate);
    // A WindowActivate event must not reload the controls from the label. Otherwise unconfirmed
    // changes would be lost on returning from the Help window.
    QCoreApplication::sendEvent(&dialog, &activate);
    EXPECT_EQ(sample->DepthHighlight(), 5);
    EXPECT_EQ(sample->FontObject()->Color(), clBlue);
    EXPECT_EQ(dialog.HighlightDepth()->currentIndex(), 5);
    EXPECT_EQ(dialog.HighlightDirection()->currentIndex(), TGBaseLabel::hdUp);

    emit dialog.ShadowColor()->activated(9);
    emit dialog.HighlightDepth()->activated(7);
    dialog.OkButtonClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(label->ColorShadow(), clRed);
    EXPECT_EQ(label->DepthHighlight(), 7);
    // Depth 7 combined with the earlier choice of hdUp gives the offset (0,-7).
    EXPECT_EQ(label->HighlightOffset(), QPoint(0, -7)) << "up, as chosen before the second activation";
    EXPECT_EQ(label->DepthShadow(), 12);
}

// A cancelled 3D effects dialog leaves both the label and the change counter untouched. Only Ok
// applies the depth and reports a change.
TEST_F(TextLabelTest, EffectsMenuNotifiesOnlyOnOk)
{
    TGPLabel* label = AddLabel({10, 10, 142, 33});
    changes = 0;
    AnswerModal<TGFont3DEffects>([](TGFont3DEffects* dialog) {
        emit dialog->ShadowDepth()->activated(4);
        dialog->CancelButton()->click();
    });
    FindItem(label->ObjectMenu(), QStringLiteral("3D Effects"))->trigger();
    EXPECT_EQ(label->DepthShadow(), 0);
    EXPECT_EQ(changes, 0);

    AnswerModal<TGFont3DEffects>([](TGFont3DEffects* dialog) {
        emit dialog->ShadowDepth()->activated(4);
        dialog->OkButton()->click();
    });
    FindItem(label->ObjectMenu(), QStringLiteral("3D Effects"))->trigger();
    EXPECT_EQ(label->DepthShadow(), 4);
    EXPECT_GT(changes, 0);
}

// Each Help button shows its own page. The test viewer captures the page's HTML instead of
// displaying it and is cleared at the end, so later tests are not affected.
TEST(TextDialogs, HelpButtonsOpenTheirOwnPages)
{
    QString shown;
    Help::SetViewerForTesting([&shown](const QString& html) { shown = html; });
    TGetLabelText text;
    text.HelpButton()->click();
    EXPECT_TRUE(shown.contains("Entering the text of a label"));
    TGPLabel label(nullptr);
    TGFont3DEffects effects(&label);
    effects.HelpButton()->click();
    EXPECT_TRUE(shown.contains("Text 3D effects"));
    Help::SetViewerForTesting({});
}

} // namespace

// Printed as a picture at the printer's finer pixels, a bordered label's background stays inside
// its border, as on screen.
TEST_F(TextLabelTest, OnPaperTheBackgroundStaysInsideTheBorder)
{
    // A single-space caption leaves the red background and black border as the only coloured marks
    // on the page.
    TGPLabel* label = AddLabel({10, 10, 60, 30});
    label->SetCaption(QStringLiteral(" "));
    label->SetTransparent(false);
    label->SetBackColor(clRed);
    label->SetBorderStyle(TGBaseLabel::bsSingle);
    const auto extent = [](const QImage& image, const std::function<bool(const QColor&)>& wanted) {
        // Grows a rectangle over every pixel that passes the test, giving the bounding box of the
        // wanted colour. The box is an empty QRect if none is found.
        QRect found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (wanted(image.pixelColor(x, y)))
                    found |= QRect(x, y, 1, 1);
        return found;
    };
    // The thresholds accept anti-aliased shades near pure red or black while keeping the two
    // colours apart.
    const auto red = [](const QColor& c) { return c.red() > 200 && c.green() < 100; };
    const auto black = [](const QColor& c) { return c.red() < 100 && c.green() < 100; };

    // A one-by-one sheet job printed through a filer records the page into the buffer. It is then
    // read back and rendered like a preview.
    TLabelPrintJob job;
    job.NumberAcross = 1;
    job.NumberDown = 1;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    TReportFiler filer;
    filer.SetStream(&stream);
    filer.OnPrint = [&](TBaseReport& report) { PrintLabelSheets(job, *panel, report, {}); };
    filer.Execute();
    constexpr int Scale = 6;
    // The page is rendered at six times the screen resolution, so one screen pixel covers 6x6
    // paper pixels. Only the top-left 100x50 screen pixels, which hold the label, are kept.
    const QImage paper = RenderPreviewPage(ReadRecordedPages(stream).first(), Scale * Screen::PixelsPerInch())
                             .copy(0, 0, 100 * Scale, 50 * Scale);

    const QRect border = extent(paper, black);
    const QRect background = extent(paper, red);
    EXPECT_EQ(border, QRect(10 * Scale, 10 * Scale, 60 * Scale, 20 * Scale)) << "the border covers the outer pixels";
    // The border is one screen pixel wide, so the background must be inset by exactly Scale paper
    // pixels on every side.
    EXPECT_EQ(background, border.adjusted(Scale, Scale, -Scale, -Scale)) << "the background fills the rest";
}
