/*
 * Checks how a background-and-border setting paints and how its object menu items edit it. The
 * painting test draws onto a small white image and reads single pixels. The menu test triggers the
 * added items, then reads the setting, the item checks and the fixture's change count.
 */
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/RecordingPrompts.h"
#include "support/TestObject.h"
#include "surface/BackgroundBorder.h"

using namespace platform;

namespace {

// A 10 x 8 white image with `draw` applied through a canvas.
template<typename Draw>
QImage Drawn(Draw draw)
{
    // RGB32 has no alpha, so each pixel read compares directly against opaque colours; the white
    // fill keeps untouched pixels distinct from yellow and black.
    QImage image(10, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Canvas canvas(painter, 96);
        draw(canvas);
    }
    return image;
}

} // namespace

TEST(TBackgroundBorder, FillsUnlessTransparentAndFramesOnlyWithABorder)
{
    const QColor yellow = ToQColor(clYellow);
    // A default setting is transparent without a border (the menu test below shows those checks),
    // so neither call paints and both the corner and the middle stay white.
    const QImage nothing = Drawn([](Canvas& canvas) {
        DrawBackground(canvas, {}, 10, 8);
        DrawBorder(canvas, {}, 10, 8);
    });
    EXPECT_EQ(nothing.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(nothing.pixelColor(5, 4), QColor(Qt::white));

    // Opaque yellow with a border: the inside is yellow, and each edge pixel checked (corners and
    // side midpoints) is black.
    const TBackgroundBorder both{false, clYellow, true};
    const QImage framed = Drawn([&](Canvas& canvas) {
        DrawBackground(canvas, both, 10, 8);
        DrawBorder(canvas, both, 10, 8);
    });
    EXPECT_EQ(framed.pixelColor(5, 4), yellow);
    for (const QPoint edge : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 7), QPoint(9, 7), QPoint(5, 0), QPoint(9, 4)})
        EXPECT_EQ(framed.pixelColor(edge), QColor(Qt::black)) << edge.x() << "," << edge.y();

    // The same colour without a border fills right to the corners, which shows that the black
    // edges above come from the border alone.
    const QImage filled = Drawn([](Canvas& canvas) { DrawBackground(canvas, {false, clYellow, false}, 10, 8); });
    EXPECT_EQ(filled.pixelColor(0, 0), yellow);
    EXPECT_EQ(filled.pixelColor(9, 7), yellow);
}

// The three items are added at the end of the object's menu, in the order transparent, colour,
// border; the defaults show as transparent checked and border unchecked.
TEST_F(PanelTest, BackgroundMenuItemsChangeTheBackgroundAndMarkTheDesignChanged)
{
    RecordingPrompts prompts;
    TestObject* object = PlaceTestObject(*panel, 10, 10, 40, 20);
    QMenu* menu = object->ObjectMenu();
    TBackgroundBorder background;
    const TBackgroundMenuItems items = AddBackgroundMenuItems(*object, background);
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions[actions.size() - 3], items.Transparent);
    EXPECT_EQ(actions[actions.size() - 2]->text(), "Background Color");
    EXPECT_EQ(actions[actions.size() - 1], items.Border);
    EXPECT_TRUE(items.Transparent->isChecked());
    EXPECT_FALSE(items.Border->isChecked());

    // The count is reset so that each trigger can be seen to mark exactly one change.
    changes = 0;
    items.Transparent->trigger();
    EXPECT_FALSE(background.Transparent);
    EXPECT_EQ(changes, 1);
    items.Border->trigger();
    EXPECT_TRUE(background.Border);
    EXPECT_EQ(changes, 2);
    // Checks are compared only after an explicit refresh from the setting.
    items.UpdateChecks(background);
    EXPECT_FALSE(items.Transparent->isChecked());
    EXPECT_TRUE(items.Border->isChecked());

    // A cancelled colour dialog changes nothing; a chosen colour also makes the object opaque.
    items.Transparent->trigger();
    // The object was made transparent again just above, so the cancelled dialog can be seen to
    // leave it transparent.
    changes = 0;
    FindItem(menu, QStringLiteral("Background Color"))->trigger();
    // The dialog is offered white as its start; with no answer recorded, neither the setting nor
    // the count moves.
    EXPECT_EQ(prompts.colorDialogStart, clWhite);
    EXPECT_TRUE(background.Transparent);
    EXPECT_EQ(changes, 0);
    // Once an answer is set, the chosen colour is stored, transparency is cleared and exactly one
    // change is marked.
    prompts.colorAnswer = clYellow;
    FindItem(menu, QStringLiteral("Background Color"))->trigger();
    EXPECT_EQ(background.Color, clYellow);
    EXPECT_FALSE(background.Transparent);
    EXPECT_EQ(changes, 1);
}
