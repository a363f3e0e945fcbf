/*
 * Tests TDorrinButton in three ways: its LookFor and GlyphFor decisions through tables of cases,
 * its image helpers on a 3 x 3 glyph, and its painted relief and click handling on a real widget
 * driven by enter and mouse events. Each table row carries a name that NamedBy turns into the
 * test's name.
 */
#include <QCoreApplication>
#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Dorrinbtn.h"
#include "support/CaseName.h"

namespace {

using Look = TDorrinButton::Look;
using TRelief = TDorrinButton::TRelief;

// The style and the four state flags are passed to LookFor in this order, and expected is compared
// with its result as a whole.
struct LookCase {
    const char* name;
    TDorrinButton::THighlightStyle style;
    bool showing;
    bool enabled;
    bool mouseOver;
    bool pressed;
    Look expected;
};

class DorrinLookTest : public ::testing::TestWithParam<LookCase> { };

TEST_P(DorrinLookTest, FollowsTheMouse)
{
    const LookCase& c = GetParam();
    EXPECT_EQ(TDorrinButton::LookFor(c.style, c.showing, c.enabled, c.mouseOver, c.pressed), c.expected);
}

// This offset appears only in the hover rows. Idle, pressed, pressed-outside and disabled rows
// expect the default point.
constexpr QPoint Lifted(-1, -1);

// Pressing with the mouse outside gives no relief. A button that is not showing expects a default
// Look whatever its other states. A disabled button under the mouse gets neither relief nor
// offset.
INSTANTIATE_TEST_SUITE_P(
    DorrinButton, DorrinLookTest,
    ::testing::Values(
        LookCase{"ellipse_idle",
                 TDorrinButton::gbhEllipse,
                 true,
                 true,
                 false,
                 false,
                 {true, TRelief::None, false, false, {}}},
        LookCase{"ellipse_hover",
                 TDorrinButton::gbhEllipse,
                 true,
                 true,
                 true,
                 false,
                 {true, TRelief::Raised, false, false, Lifted}},
        LookCase{"ellipse_pressed",
                 TDorrinButton::gbhEllipse,
                 true,
                 true,
                 true,
                 true,
                 {true, TRelief::Sunken, false, false, {}}},
        LookCase{"ellipse_pressed_outside",
                 TDorrinButton::gbhEllipse,
                 true,
                 true,
                 false,
                 true,
                 {true, TRelief::None, false, false, {}}},
        LookCase{"underline_hover",
                 TDorrinButton::gbhUnderline,
                 true,
                 true,
                 true,
                 false,
                 {true, TRelief::None, true, false, Lifted}},
        LookCase{
            "none_hover", TDorrinButton::gbhNone, true, true, true, false, {true, TRelief::None, false, false, Lifted}},
        LookCase{"not_showing", TDorrinButton::gbhEllipse, false, true, true, false, {}},
        LookCase{
            "disabled", TDorrinButton::gbhEllipse, true, false, true, false, {true, TRelief::None, false, true, {}}}),
    NamedBy<&LookCase::name>());

// A 3 x 3 glyph: magenta (the transparent colour) in the top-left corner, `colour` elsewhere.
QImage Glyph(QRgb colour)
{
    QImage glyph(3, 3, QImage::Format_RGB32);
    glyph.fill(colour);
    glyph.setPixel(0, 0, qRgb(255, 0, 255));
    return glyph;
}

// The two flags for the off and disabled images decide whether those images exist. A missing image
// is passed to GlyphFor as a null QImage.
struct GlyphCase {
    const char* name;
    bool enabled;
    bool mouseOver;
    bool hasOff;
    bool hasDisabled;
    QRgb expected; // colour of the glyph's middle
};

class DorrinGlyphTest : public ::testing::TestWithParam<GlyphCase> { };

// Only the middle pixel is compared, masked to RGB so that any alpha the chooser sets does not
// matter.
TEST_P(DorrinGlyphTest, PicksTheBitmapForTheState)
{
    const GlyphCase& c = GetParam();
    const QImage on = Glyph(qRgb(255, 0, 0));
    const QImage off = c.hasOff ? Glyph(qRgb(0, 160, 0)) : QImage();
    const QImage disabled = c.hasDisabled ? Glyph(qRgb(0, 0, 255)) : QImage();
    const QImage chosen = TDorrinButton::GlyphFor(on, off, disabled, c.enabled, c.mouseOver);
    EXPECT_EQ(chosen.pixel(1, 1) & RGB_MASK, c.expected & RGB_MASK);
}

constexpr QRgb Red = 0xFF0000;
constexpr QRgb Green = 0x00A000;
constexpr QRgb Blue = 0x0000FF;
// Green greyed: half its grey level lightened towards white.
const QRgb GreyedGreen = qRgb(128 + qGray(Green) / 2, 128 + qGray(Green) / 2, 128 + qGray(Green) / 2);

// The off image shows while enabled and not hovered. The on image shows while hovered or when
// there is no off image. A disabled button uses the disabled image, or without one the off image
// greyed: qGray of 0x00A000 is 160*16/32 = 80, giving 128 + 40 = 168 in each channel.
INSTANTIATE_TEST_SUITE_P(DorrinButton, DorrinGlyphTest,
                         ::testing::Values(GlyphCase{"off", true, false, true, true, Green},
                                           GlyphCase{"on_while_over", true, true, true, true, Red},
                                           GlyphCase{"on_without_off", true, false, false, true, Red},
                                           GlyphCase{"disabled_bitmap", false, true, true, true, Blue},
                                           GlyphCase{"greyed_copy", false, false, true, false, GreyedGreen}),
                         NamedBy<&GlyphCase::name>());

// Every pixel of the corner colour becomes transparent, not just the corner itself: here both
// (0,0) and (2,2).
TEST(DorrinButton, TopLeftColourOfTheGlyphIsTransparentEverywhere)
{
    QImage glyph = Glyph(qRgb(0, 0, 0));
    glyph.setPixel(2, 2, qRgb(255, 0, 255));
    const QImage shown = TDorrinButton::WithTransparentCorner(glyph);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 255);
    // Greying keeps the transparent colour, so the greyed glyph stays transparent there.
    EXPECT_EQ(TDorrinButton::Greyed(glyph).pixel(0, 0), glyph.pixel(0, 0));
}

// The relief: light outline at the top-left and shadow one pixel down-right while hovered, the
// other way round while pressed, nothing otherwise.
TEST(DorrinButton, ReliefAppearsWhileTheMouseIsOver)
{
    // The background is set so that the painted border and shadow colours can be told apart from
    // it.
    const QColor background(255, 255, 225);
    TDorrinButton button;
    button.resize(100, 30);
    QPalette palette = button.palette();
    palette.setColor(QPalette::Window, background);
    button.setPalette(palette);
    bool clicked = false;
    QObject::connect(&button, &TDorrinButton::Click, [&] { clicked = true; });
    // Samples the middle of the top row and of the bottom row of the 100 x 30 button.
    auto edges = [&] {
        const QImage image = button.grab().toImage();
        return std::pair(QColor(image.pixel(50, 0)), QColor(image.pixel(50, 29)));
    };
    const QColor white = button.BorderColor();
    const QColor grey = button.ShadowColor();

    EXPECT_EQ(edges(), std::pair(background, background));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_EQ(edges(), std::pair(white, grey));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(edges(), std::pair(grey, white));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(clicked);
    // Hiding the relief with SetShowing(false) removes it even though the mouse has not left.
    button.SetShowing(false);
    EXPECT_EQ(edges(), std::pair(background, background));
}

// The press is at 5,5 and the release at 150,5, outside the 100-pixel width. No Click is emitted,
// and the pressed state is cleared.
TEST(DorrinButton, ReleasingOutsideIsNoClick)
{
    TDorrinButton button;
    button.resize(100, 30);
    bool clicked = false;
    QObject::connect(&button, &TDorrinButton::Click, [&] { clicked = true; });
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_FALSE(clicked);
    EXPECT_FALSE(button.Pressed());
}

} // namespace
