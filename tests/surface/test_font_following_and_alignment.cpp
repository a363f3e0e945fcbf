/*
 * Tests two helpers an object uses. Font following keeps a published TFont and the control's own
 * font equal, whichever side changes. The alignment submenu calls back with the chosen value,
 * marks one change per choice, and checks only the chosen item on refresh.
 */
#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "platform/FontObject.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/TestObject.h"
#include "surface/AlignmentMenu.h"
#include "surface/FontFollowing.h"

using namespace platform;

TEST_F(PanelTest, AFollowedFontAndTheControlsFontStayEqualWhicheverChanges)
{
    TestObject* object = PlaceTestObject(*panel, 10, 10, 40, 20);
    auto* font = new TFont(object);
    TFontFollowing following(*object, *font);
    int published = 0;
    // The existing OnChange handler, which hands the font to the control, is kept and wrapped, so
    // each publication is counted and still reaches the control.
    const auto handToControl = font->OnChange;
    font->OnChange = [&] {
        ++published;
        handToControl();
    };

    font->SetSize(24);
    EXPECT_EQ(object->Font().Size, 24) << "the published font is handed to the control";
    EXPECT_EQ(published, 1);

    CanvasFont chosen = object->Font();
    chosen.Size = 8;
    chosen.Bold = true;
    object->SetFont(chosen);
    // After the control's font is set directly, FollowControl copies it into the published font;
    // the control's font must then come out equal, not altered by a hand-back.
    following.FollowControl();
    EXPECT_EQ(font->ToCanvasFont(), chosen) << "the control's font is taken into the published font";
    EXPECT_EQ(object->Font(), chosen) << "and not handed back changed";
}

TEST_F(PanelTest, TheAlignmentSubmenuSetsTheAlignmentAndChecksIt)
{
    // A local enum whose declared order (Left, Right, Center) differs from the menu's order (Left,
    // Center, Right).
    enum Alignment { Left, Right, Center };
    TestObject* object = PlaceTestObject(*panel, 10, 10, 40, 20);
    Alignment alignment = Left;
    const TAlignmentMenuItems items = AddAlignmentMenu<Alignment>(*object,
                                                                  [&](Alignment chosen) { alignment = chosen; });
    // The submenu is expected to be the last entry added to the object's menu.
    QAction* submenu = object->ObjectMenu()->actions().last();
    ASSERT_NE(submenu->menu(), nullptr);
    EXPECT_EQ(submenu->text(), "Alignment");
    QStringList captions;
    for (const QAction* item : submenu->menu()->actions())
        captions << item->text();
    EXPECT_EQ(captions, QStringList({"Left", "Center", "Right"}));

    const struct {
        QAction* item;
        Alignment expected;
    } cases[] = {{items.Right, Right}, {items.Center, Center}, {items.Left, Left}};
    for (const auto& c : cases) {
        changes = 0;
        c.item->trigger();
        EXPECT_EQ(alignment, c.expected) << c.item->text().toStdString();
        EXPECT_EQ(changes, 1) << c.item->text().toStdString();
        items.UpdateChecks(alignment);
        for (QAction* item : {items.Left, items.Center, items.Right})
            EXPECT_EQ(item->isChecked(), item == c.item) << item->text().toStdString();
    }
}
