/*
 * Exercises the label design panel through the PanelTest fixture, which supplies `panel`, its
 * `owner` and a `changes` counter that tests reset and read to see which actions mark the design
 * as edited. Objects are placed with PlaceTestObject. Commands run through the panel's popup menu
 * via ChoosePanelItem, or through SelectionCommand. Drawing is checked pixel by pixel on
 * RenderImage. Time and modifier keys come from the platform::Clock and platform::Keyboard
 * overrides, so paste throttling and Shift behaviour are deterministic. Tests that change static
 * tool registrations or the panel's object streams put them back before they end.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/ProgramFolder.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/TestObject.h"
#include "surface/GHandle.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

// Keeps the list order, so comparing against a name list checks both the names given and the order
// in which the panel holds its objects.
QStringList Names(const QList<TGGraphicControl*>& objects)
{
    QStringList names;
    for (const TGGraphicControl* object : objects)
        names << object->objectName();
    return names;
}

// Runs an item of the panel's popup menu as the user picks it.
void ChoosePanelItem(TGBasePanel& panel, const char* caption)
{
    // Emitting aboutToShow first lets whatever is connected to it update the items, as a real
    // opening would, before the caption lookup. A failed ASSERT here only returns from this
    // helper, so the calling test carries on.
    emit panel.PopupMenu()->aboutToShow();
    QAction* item = FindItem(panel.PopupMenu(), QString::fromLatin1(caption));
    ASSERT_NE(item, nullptr) << caption;
    ASSERT_TRUE(item->isEnabled()) << caption;
    item->trigger();
}

} // namespace

TEST_F(PanelTest, UniqueNameTakesTheFirstFreeNumberOfTheOwner)
{
    PlaceTestObject(*panel, 0, 0, 20, 20);
    PlaceTestObject(*panel, 0, 0, 20, 20);
    EXPECT_EQ(Names(panel->LabelObjects()), QStringList({"Special1", "Special2"}));
    // Names are numbered per prefix: the first two placed objects become Special1 and Special2.
    // Once Special1 is deleted, UniqueName hands back the lowest free number, 1, rather than the
    // count plus one.
    delete panel->LabelObjects().first();
    EXPECT_EQ(panel->UniqueName(QStringLiteral("Special")), QStringLiteral("Special1"));

    // With X1 through X1000 all taken among the owner's children, UniqueName returns an empty
    // string instead of X1001, so the numbers it tries stop at 1000.
    QObject crowded;
    for (int n = 1; n <= 1000; ++n)
        (new QObject(&crowded))->setObjectName(QStringLiteral("X%1").arg(n));
    TGBasePanel full(&crowded, nullptr);
    EXPECT_TRUE(full.UniqueName(QStringLiteral("X")).isEmpty());
}

TEST_F(PanelTest, AddObjectEnforcesTheMinimumSizeAndTakesTheZoom)
{
    panel->SetZoom(1.2f);
    TestObject* object = PlaceTestObject(*panel, 5, 6, 3, 4);
    // A 3 x 4 request at zoom 1.2 comes back as 10 x 15, with its corner left at 5,6, and adding
    // the object counts as a design change.
    EXPECT_EQ(object->BoundsRect(), QRect(5, 6, 10, 15));
    EXPECT_FLOAT_EQ(object->ZoomFactor(), 1.2f);
    EXPECT_GT(changes, 0);
}

TEST_F(PanelTest, SelectInRectPicksIntersectingObjectsFrontToBack)
{
    TestObject* back = PlaceTestObject(*panel, 10, 10, 20, 20);
    TestObject* middle = PlaceTestObject(*panel, 40, 10, 20, 20);
    TestObject* front = PlaceTestObject(*panel, 100, 10, 20, 20);
    TestObject* hidden = PlaceTestObject(*panel, 20, 10, 30, 20);
    hidden->SetUnselectable(true);

    // Bands are left, top, right, bottom. Back (10 to 30) and middle (40 to 60) fall inside 0 to
    // 70, while front at 100 does not. Hidden overlaps but is unselectable. The result lists the
    // later placed object first.
    panel->SelectInRect({0, 0, 70, 50});
    EXPECT_EQ(panel->Selection()->Objects(), (QList<TGGraphicControl*>{middle, back}));

    // An empty rectangle intersects nothing: a plain click clears the selection.
    panel->SelectInRect({15, 15, 15, 15});
    EXPECT_EQ(panel->Selection()->Count(), 0);

    // With Shift the band toggles what it touches and keeps the rest.
    panel->SelectInRect({0, 0, 70, 50});
    Keyboard::setModifiersOverride(Qt::ShiftModifier);
    // This band reaches middle (40 to 60) and front (100 to 120), so middle toggles off and front
    // toggles on. Back, outside the band, stays selected.
    panel->SelectInRect({35, 0, 130, 50});
    EXPECT_EQ(panel->Selection()->Objects(), (QList<TGGraphicControl*>{back, front}));
    panel->SelectInRect({15, 15, 15, 15});
    EXPECT_EQ(panel->Selection()->Count(), 2);
}

TEST_F(PanelTest, UnselectableObjectsLeaveTheSelectionAndAreRefused)
{
    TestObject* object = PlaceTestObject(*panel, 10, 10, 20, 20);
    panel->SelectAll();
    ASSERT_EQ(panel->Selection()->Count(), 1);
    object->SetUnselectable(true);
    EXPECT_EQ(panel->Selection()->Count(), 0);
    panel->SelectAll();
    EXPECT_EQ(panel->Selection()->Count(), 0);
    panel->MarkAllSelectable(true);
    panel->SelectAll();
    EXPECT_EQ(panel->Selection()->Count(), 1);
}

TEST_F(PanelTest, KeepObjectsInsideAndRemoveStrayObjects)
{
    panel->resize(200, 96);
    TestObject* farRight = PlaceTestObject(*panel, 300, 10, 20, 20);
    TestObject* farDown = PlaceTestObject(*panel, 10, 120, 20, 20);
    TestObject* inside = PlaceTestObject(*panel, 10, 10, 20, 20);
    panel->KeepObjectsInside();
    // farRight is pulled back so its right edge meets the 200 wide panel: 200 - 20 = 180.
    EXPECT_EQ(farRight->Left(), 180);
    EXPECT_EQ(farDown->Top(), 86);
    EXPECT_EQ(inside->BoundsRect(), QRect(10, 10, 20, 20));

    // Only what cannot show on the label is stray, judged at 100 % whatever the zoom.
    const struct {
        int left, top, width, height;
        bool kept;
    } cases[] = {{185, 10, 20, 20, true},  {199, 10, 20, 20, true}, {200, 10, 20, 20, false},
                 {10, 87, 20, 20, true},   {10, 95, 20, 5, true},   {10, 96, 20, 5, false},
                 {-30, -10, 20, 20, true}, {10, 10, 0, 20, false},  {10, 10, 20, 0, false}};
    for (const float zoom : {1.0f, 1.5f, 0.5f}) {
        for (const auto& c : cases) {
            // Zoom returns to 1 before placing, so SetBounds works in unzoomed units. Setting
            // bounds after placing also lets the zero sizes past the minimum that placing
            // enforces.
            panel->SetZoom(1.0f);
            panel->ClearObjects();
            TestObject* object = PlaceTestObject(*panel, 0, 0, 20, 20);
            object->SetBounds(c.left, c.top, c.width, c.height);
            panel->SetZoom(zoom);
            // RemoveStrayObjects returns how many objects it removed.
            EXPECT_EQ(panel->RemoveStrayObjects(), c.kept ? 0 : 1);
            EXPECT_EQ(panel->LabelObjects().size(), c.kept ? 1 : 0)
                << c.left << "," << c.top << " " << c.width << "x" << c.height << " at " << zoom;
        }
    }
    // Leaves the fixture's panel at 100 % for what follows.
    panel->SetZoom(1.0f);
}

TEST_F(PanelTest, ZoomRescalesPanelAndObjectsWithoutMarkingChanges)
{
    TestObject* object = PlaceTestObject(*panel, 25, 15, 45, 35);
    changes = 0;
    panel->SetZoom(1.1f);
    EXPECT_EQ(panel->size(), QSize(279, 106)); // 254 * 1.1 = 279.4, 96 * 1.1 = 105.6
    // The single-precision ratio 1.1f is slightly above 1.1: 16.5 and 38.5 round up.
    EXPECT_EQ(object->BoundsRect(), QRect(28, 17, 50, 39));
    EXPECT_FLOAT_EQ(object->ZoomFactor(), 1.1f);
    panel->SetZoom(1.0f);
    EXPECT_EQ(panel->size(), QSize(254, 96));
    EXPECT_EQ(object->BoundsRect(), QRect(25, 15, 45, 35));
    // Zooming rescales both the panel and its objects but is a view setting, so the counter stays
    // at zero through the zoom and back.
    EXPECT_EQ(changes, 0);
}

TEST_F(PanelTest, AlignmentUsesTheExtremesOfTheSelection)
{
    TestObject* first = PlaceTestObject(*panel, 40, 10, 20, 50);  // bottom 60
    TestObject* second = PlaceTestObject(*panel, 90, 40, 30, 60); // bottom 100
    first->SetLocked(true);
    panel->SelectAll();
    // first is locked, yet the commands below still move it. Each command lines the selection up
    // on its extreme edge: smallest left, largest bottom, largest right, smallest top.
    ChoosePanelItem(*panel, "Align Left");
    EXPECT_EQ(first->Left(), 40);
    EXPECT_EQ(second->Left(), 40);
    // Bottoms align on the larger bottom, 100, so first moves to 100 - 50 = 50 while second stays
    // at 40.
    ChoosePanelItem(*panel, "Align Bottoms");
    EXPECT_EQ(first->Top(), 50);
    EXPECT_EQ(second->Top(), 40);
    // Rights align on second's right edge, 40 + 30 = 70, so first, 20 wide, moves to 50.
    ChoosePanelItem(*panel, "Align Right");
    EXPECT_EQ(first->Left(), 50);
    // Tops then take the smaller top, second's 40.
    ChoosePanelItem(*panel, "Align Tops");
    EXPECT_EQ(first->Top(), 40);
}

TEST_F(PanelTest, CentringUsesTruncatingHalves)
{
    panel->resize(255, 97);
    TestObject* object = PlaceTestObject(*panel, 0, 0, 21, 15);
    // Halves truncate: on a 255 x 97 panel the centre is 127,48, so a 21 x 15 object gets left 127
    // - 10 = 117 and top 48 - 7 = 41.
    object->CenterHorizontally();
    object->CenterVertically();
    EXPECT_EQ(object->Left(), 127 - 10);
    EXPECT_EQ(object->Top(), 48 - 7);

    // The panel's commands centre every selected object, each across its own direction only.
    TestObject* wide = PlaceTestObject(*panel, 3, 5, 41, 17);
    panel->SelectAll();
    ChoosePanelItem(*panel, "Center Horizontally");
    // Horizontal centring gives wide, 41 pixels, left 127 - 20 and leaves its top at 5. The object
    // that is already centred does not move.
    EXPECT_EQ(wide->BoundsRect(), QRect(127 - 20, 5, 41, 17));
    ChoosePanelItem(*panel, "Center Vertically");
    EXPECT_EQ(wide->BoundsRect(), QRect(127 - 20, 48 - 8, 41, 17));
    EXPECT_EQ(object->BoundsRect(), QRect(127 - 10, 48 - 7, 21, 15));
}

// The object's "Locked" item flips the lock with its check mark; every flip changes the design.
TEST_F(PanelTest, TheLockedItemTogglesTheLockAndItsCheckMark)
{
    TestObject* object = PlaceTestObject(*panel, 10, 10, 40, 30);
    changes = 0;
    QAction* item = FindItem(object->ObjectMenu(), QStringLiteral("Locked"));
    ASSERT_NE(item, nullptr);
    // Each trigger flips the lock from its current state, starting unlocked, so three triggers end
    // locked and count as three design changes.
    for (const bool locked : {true, false, true}) {
        item->trigger();
        EXPECT_EQ(object->Locked(), locked);
        EXPECT_EQ(item->isChecked(), locked);
    }
    EXPECT_EQ(changes, 3);
    // Setting the lock from code also clears the check mark, so the item follows the object and
    // not only its own clicks.
    object->SetLocked(false);
    EXPECT_FALSE(item->isChecked());
}

// While a full-size view lives the panel shows the design at 100 %; afterwards at its zoom again,
// however the scope is left, and the follow-up runs once.
TEST_F(PanelTest, AFullSizeViewShowsTheDesignAt100PercentForItsScope)
{
    TestObject* object = PlaceTestObject(*panel, 25, 15, 45, 35);
    changes = 0;
    panel->SetZoom(1.5f);
    const QRect zoomed = object->BoundsRect();
    int restored = 0;
    {
        // TFullSizeView switches the panel to 100 % when constructed, and back to the previous
        // zoom when destroyed, calling the follow-up there.
        const TFullSizeView fullSize(*panel, [&] { ++restored; });
        EXPECT_EQ(panel->Zoom(), 1.0f);
        EXPECT_EQ(panel->size(), QSize(254, 96));
        EXPECT_EQ(object->BoundsRect(), QRect(25, 15, 45, 35));
        EXPECT_EQ(restored, 0);
    }
    EXPECT_EQ(panel->Zoom(), 1.5f);
    EXPECT_EQ(object->BoundsRect(), zoomed);
    EXPECT_EQ(restored, 1);
    // The throw leaves the scope by stack unwinding. That still runs the destructor of the view,
    // which is built without a follow-up, so the zoom returns to 1.5 and the size to 254 * 1.5 =
    // 381 by 96 * 1.5 = 144.
    try {
        const TFullSizeView fullSize(*panel);
        throw std::runtime_error("write failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(panel->Zoom(), 1.5f);
    EXPECT_EQ(panel->size(), QSize(381, 144));
    // Neither switch marks the design as changed.
    EXPECT_EQ(changes, 0);
}

TEST_F(PanelTest, BoundsChangesNotifyAfterTheFirstAndNotWhileReading)
{
    auto* object = new TestObject(&owner);
    object->SetParent(panel.get());
    object->SetBounds(1, 2, 30, 40); // the first change only fills the cache
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(object->CachedBounds(), QRect(1, 2, 30, 40));
    object->SetLeft(5);
    EXPECT_EQ(changes, 1);

    // While the object is reading, the position, lock and selectability setters apply without
    // counting a change.
    object->SetReading(true);
    object->SetTop(9);
    object->SetLocked(true);
    object->SetUnselectable(true);
    EXPECT_EQ(changes, 1);
    object->SetReading(false);

    // A printing panel likewise keeps its objects' bounds changes from counting.
    panel->SetPrinting(true);
    object->SetLeft(50);
    EXPECT_EQ(changes, 1);
}

TEST_F(PanelTest, ToolObjectsGetAMinimumSizeAndUnknownToolsCreateNothing)
{
    // The registry maps a class name to a factory that takes the owner, and the psRectangle tool
    // then names that class. Choosing a tool takes the panel out of pointing mode.
    TObjectRegistry::Register(QStringLiteral("TestObject"), [](QObject* owner) { return new TestObject(owner); });
    TGTessalyPanel32::RegisterTool(TGTessalyPanel32::psRectangle, {QStringLiteral("TestObject"), {}, {}});
    panel->SetPanelState(TGTessalyPanel32::psRectangle);
    EXPECT_FALSE(panel->Pointing());

    // Tool rectangles are left, top, right, bottom. A click gives a default 50 x 15 object, and
    // the 30 x 10 drag keeps its width but has its height raised to 15.
    panel->CreateToolObject({30, 20, 30, 20}); // a click without a drag
    panel->CreateToolObject({60, 40, 90, 50}); // a drag of 30 x 10
    ASSERT_EQ(panel->LabelObjects().size(), 2);
    EXPECT_EQ(panel->LabelObjects()[0]->BoundsRect(), QRect(30, 20, 50, 15));
    EXPECT_EQ(panel->LabelObjects()[1]->BoundsRect(), QRect(60, 40, 30, 15));

    // A tool whose class is not registered creates nothing.
    const TGTessalyPanel32::ToolDefinition richText = *TGTessalyPanel32::FindTool(TGTessalyPanel32::psRichLabel);
    TGTessalyPanel32::RegisterTool(TGTessalyPanel32::psRichLabel, {QStringLiteral("NoSuchClass"), {}, {}});
    panel->SetPanelState(TGTessalyPanel32::psRichLabel);
    panel->CreateToolObject({0, 0, 40, 40});
    TGTessalyPanel32::RegisterTool(TGTessalyPanel32::psRichLabel, richText);
    EXPECT_EQ(panel->LabelObjects().size(), 2);
}

TEST_F(PanelTest, RubberBandSelectsOnMouseUpWithCornersNormalised)
{
    TestObject* object = PlaceTestObject(*panel, 50, 30, 20, 20);
    // A press on empty panel starts a rubber band. Dragging up and to the left gives the corners
    // in reverse order, which the panel normalises to 60,40 to 100,80. The selection is made on
    // release from that band, which the object at 50..70 by 30..50 intersects.
    panel->PanelMouseDown(Qt::LeftButton, {}, 100, 80);
    EXPECT_TRUE(panel->RubberBanding());
    panel->PanelMouseMove(Qt::LeftButton, {}, 60, 40);
    panel->PanelMouseUp(Qt::LeftButton, {}, 60, 40);
    EXPECT_FALSE(panel->RubberBanding());
    EXPECT_EQ(panel->RubberRect(), (TRect{60, 40, 100, 80}));
    EXPECT_EQ(panel->Selection()->Objects(), QList<TGGraphicControl*>{object});
}

// Streams that note the offset of every clipboard read.
struct NotingStreams : TObjectStreams {
    // Offsets of each ReadObjects call, in order. Writes do nothing and clones return null.
    QList<int> readOffsets;
    void WriteObjects(const QList<TGGraphicControl*>&, const QString&) override { }
    void ReadObjects(TGBasePanel&, const QString&, int offset) override { readOffsets.append(offset); }
    TGGraphicControl* CloneObject(TGGraphicControl&) override { return nullptr; }
};

TEST_F(PanelTest, PasteIsIgnoredWithinOneSecondOfTheLastPaste)
{
    std::uint32_t now = 5000;
    // The clock reads this local, so advancing `now` moves time for the panel.
    Clock::setSourceForTesting([&now] { return now; });
    NotingStreams streams;
    panel->SetObjectStreams(&streams);
    QFile clipboard(panel->ClipboardFile());
    ASSERT_TRUE(clipboard.open(QIODevice::WriteOnly));
    clipboard.close();

    panel->SelectionCommand(TGBasePanel::Command::Paste);
    now += 999;
    // The paste 999 ms after the first is dropped. The one at 6999 is read: it comes 1999 ms after
    // the first accepted paste and 1000 ms after the dropped one. That gives two reads, each with
    // offset 15.
    panel->SelectionCommand(TGBasePanel::Command::Paste);
    now += 1000;
    panel->SelectionCommand(TGBasePanel::Command::Paste);
    EXPECT_EQ(streams.readOffsets, (QList<int>{15, 15}));
    // `streams` is a local, so the panel gets its stock streams back before it goes out of scope.
    panel->SetObjectStreams(&LabelObjectStreams());
}

TEST_F(PanelTest, OnlyThePanelOwningTheClipboardFilesDeletesThem)
{
    // The other panel, made on the same owner, uses the same clipboard and temporary file names as
    // `panel`. Its destruction removes those files only when it is marked as owning them. The
    // files are recreated on each pass.
    for (const bool owns : {false, true}) {
        for (const QString& name : {panel->ClipboardFile(), panel->TempFile()}) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        auto other = std::make_unique<TGTessalyPanel32>(&owner, nullptr);
        other->SetOwnsClipboardFiles(owns);
        other.reset();
        EXPECT_EQ(QFile::exists(panel->ClipboardFile()), !owns) << owns;
        EXPECT_EQ(QFile::exists(panel->TempFile()), !owns) << owns;
    }
}

TEST_F(PanelTest, DeleteFreesTheSelectionFromLastToFirst)
{
    PlaceTestObject(*panel, 10, 10, 20, 20);
    TestObject* kept = PlaceTestObject(*panel, 50, 10, 20, 20);
    TestObject* gone = PlaceTestObject(*panel, 90, 10, 20, 20);
    panel->Selection()->Add(gone);
    panel->Selection()->Add(panel->LabelObjects().first());
    changes = 0;
    // Delete removes both selected objects, counts one design change for each and empties the
    // selection. The unselected middle object stays.
    panel->SelectionCommand(TGBasePanel::Command::Delete);
    EXPECT_EQ(panel->LabelObjects(), QList<TGGraphicControl*>{kept});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(panel->Selection()->Count(), 0);
}

TEST_F(PanelTest, CutAndDeleteFromAnObjectsOwnMenuFreeItOnlyAfterTheMenuIsDone)
{
    // Right-clicks go through the shown window, so the object's own menu opens as it would for a
    // user.
    panel->show();
    QWindow* window = panel->windowHandle();
    PlaceTestObject(*panel, 10, 10, 40, 30);
    PlaceTestObject(*panel, 100, 10, 40, 30);
    for (const QString& command : {QStringLiteral("Cut"), QStringLiteral("Delete")}) {
        // Each pass takes the current first object: Cut removes the first placed one, then Delete
        // removes the one that was second.
        QPointer<TGGraphicControl> object = panel->LabelObjects().first();
        const QPoint inside = object->BoundsRect().center();
        QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inside);
        QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inside);
        QPointer<QMenu> menu = object->ObjectMenu();
        ASSERT_TRUE(menu->isVisible()) << command.toStdString();

        // QMenu announces the choice after the item's own handler has run, still inside its click.
        bool aliveAfterTheHandler = false;
        // Records whether both object and menu still exist when triggered fires, after the item's
        // handler, showing that the handler only took the object out of the design.
        QObject::connect(menu, &QMenu::triggered, [&] { aliveAfterTheHandler = object && menu; });
        QAction* item = FindItem(menu, command);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        EXPECT_TRUE(aliveAfterTheHandler) << command.toStdString();
        EXPECT_FALSE(panel->LabelObjects().contains(object.data())) << "the object leaves the design at once";
        EXPECT_EQ(panel->Selection()->Count(), 0);

        // Delivering the deferred deletes frees both the object and its menu, so both were queued
        // for deferred deletion rather than destroyed inside the click.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(object.isNull()) << command.toStdString();
        EXPECT_TRUE(menu.isNull()) << command.toStdString();
    }
    EXPECT_TRUE(panel->LabelObjects().isEmpty());
    EXPECT_TRUE(QFile::exists(panel->ClipboardFile()));
}

TEST(SelectionMarkers, EightSquaresForOneObjectFourForSeveral)
{
    // Markers are 5 x 5 squares centred on the object's corner pixels and edge middles. For the 10
    // x 10 object at 20,30 the top-left one spans 18 to 22, the right ones start at 29 - 2 = 27
    // and the bottom ones at 39 - 2 = 37. The top middle, fifth, starts at 25 - 2 = 23. With
    // several objects only four are made.
    const QVector<QRect> single = SelectionMarkerRects(QRect(20, 30, 10, 10), true);
    ASSERT_EQ(single.size(), 8);
    const auto exclusive = [](const QRect& r) { return TRect::FromQRect(r); };
    EXPECT_EQ(exclusive(single[0]), (TRect{18, 28, 23, 33}));
    EXPECT_EQ(exclusive(single[1]), (TRect{27, 28, 32, 33}));
    EXPECT_EQ(exclusive(single[2]), (TRect{27, 37, 32, 42}));
    EXPECT_EQ(exclusive(single[3]), (TRect{18, 37, 23, 42}));
    EXPECT_EQ(exclusive(single[4]), (TRect{23, 28, 28, 33}));
    EXPECT_EQ(SelectionMarkerRects(QRect(20, 30, 10, 10), false).size(), 4);
}

TEST_F(PanelTest, PaintDrawsOutlineGridAndMarkers)
{
    panel->SetDrawOutline(true);
    panel->SetShowGrid(true);
    QImage image = panel->RenderImage();
    const QRgb green = qRgb(0, 128, 0);
    const QRgb white = qRgb(255, 255, 255);
    // The rounded outline: straight edges are black, the corner itself lies outside the curve.
    EXPECT_EQ(image.pixel(100, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(253, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(100, 95), qRgb(0, 0, 0));
    // gs4x4 dots where x and y are 2 modulo 4, none in the clipped-off corner.
    EXPECT_EQ(image.pixel(10, 10), green);
    EXPECT_EQ(image.pixel(14, 10), green);
    EXPECT_EQ(image.pixel(11, 10), white);
    EXPECT_EQ(image.pixel(2, 2), white);

    // On the 8 x 8 grid the dot at 10,10 stays and the one at 14 goes, so dots fall where x and y
    // are 2 modulo 8.
    panel->SetGridSize(TGBasePanel::gs8x8);
    image = panel->RenderImage();
    EXPECT_EQ(image.pixel(10, 10), green);
    EXPECT_EQ(image.pixel(14, 10), white);

    panel->SetShowGrid(false);
    TestObject* object = PlaceTestObject(*panel, 20, 30, 10, 10);
    panel->Selection()->Add(object);
    image = panel->RenderImage();
    // The selected object's top-left marker starts at 18,28, and 17,28, just outside it, stays
    // white.
    EXPECT_EQ(image.pixel(18, 28), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(25, 30), qRgb(0, 0, 0)); // top middle marker
    EXPECT_EQ(image.pixel(17, 28), white);
}

TEST_F(PanelTest, EllipseOutlineClipsTheArt)
{
    panel->SetShape(TGBasePanel::lsEllipse);
    QImage art(254, 96, QImage::Format_RGB32);
    art.fill(qRgb(192, 192, 192));
    panel->SetPicture(art);
    const QImage image = panel->RenderImage();
    // With the ellipse shape the art shows at the centre, 127,48, of the 254 x 96 label, while the
    // corner point 3,3, outside the ellipse, stays white.
    EXPECT_EQ(image.pixel(127, 48), qRgb(192, 192, 192));
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
}

TEST_F(PanelTest, AnObjectBuildsItsMenuOnlyWhenItIsFirstOpened)
{
    // Counts every QMenu among the application's widgets, so the checks compare against the count
    // taken before.
    const auto menus = [] {
        int count = 0;
        for (const QWidget* widget : QApplication::allWidgets())
            count += qobject_cast<const QMenu*>(widget) ? 1 : 0;
        return count;
    };
    const int before = menus();
    panel->show();
    TestObject* object = PlaceTestObject(*panel, 10, 10, 40, 30);
    PlaceTestObject(*panel, 100, 10, 40, 30);
    EXPECT_EQ(menus(), before) << "placed objects carry no menu";

    const QPoint inside = object->BoundsRect().center();
    // Two openings of the same object still leave only one extra menu: the first right-click
    // builds it and the second reuses it.
    for (int opening = 0; opening < 2; ++opening) {
        QTest::mousePress(panel->windowHandle(), Qt::RightButton, Qt::NoModifier, inside);
        QTest::mouseRelease(panel->windowHandle(), Qt::RightButton, Qt::NoModifier, inside);
        QMenu* menu = object->ObjectMenu();
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(menus(), before + 1) << "only the opened object's menu exists, once";
        EXPECT_NE(FindItem(menu, QStringLiteral("Locked")), nullptr);
        menu->hide();
    }
}

namespace {

// A plain object that counts how often it was painted.
class CountedObject : public TestObject {
public:
    using TestObject::TestObject;
    // Paint calls since the last reset.
    int paints = 0;

protected:
    void Paint() override
    {
        ++paints;
        TestObject::Paint();
    }
};

} // namespace

// The screen composes only what is in view: on a very large label the objects out of view are not
// drawn, and what is shown equals the same part of the whole surface, grid and stock art included.
TEST_F(PanelTest, OnlyThePartInViewIsComposedAndItEqualsThatPartOfTheWholeSurface)
{
    QScrollArea view;
    // QScrollArea deletes the widget it holds when it is destroyed. GiveBack is declared after
    // `view` and so is destroyed first, taking the panel back so the fixture still owns it.
    struct GiveBack { // the fixture owns the panel
        QScrollArea& view;
        ~GiveBack() { view.takeWidget(); }
    } giveBack{view};
    view.resize(320, 240);
    panel->SetLabelSize(3000, 2500);
    panel->SetShowGrid(true);
    view.setWidget(panel.get());
    auto* near = new CountedObject(&owner);
    near->SetParent(panel.get());
    near->SetBounds(30, 20, 60, 40);
    auto* far = new CountedObject(&owner);
    far->SetParent(panel.get());
    far->SetBounds(2500, 2000, 60, 40);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Counts are reset once the window is exposed, so only the painting for the grab below is
    // measured.
    near->paints = far->paints = 0;

    // The view sits at scroll position 0,0, so the viewport image must equal the panel's render of
    // the same rectangle from the origin.
    const QImage shown = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(near->paints, 0);
    EXPECT_EQ(far->paints, 0) << "an object out of view was drawn";
    const QRect inView(QPoint(0, 0), view.viewport()->size());
    EXPECT_EQ(shown, panel->RenderImage(inView));

    // Any part equals the same part of the whole surface.
    panel->SetLabelSize(254, 96);
    for (const float zoom : {0.5f, 1.0f, 1.5f}) {
        panel->SetZoom(zoom);
        const QImage whole = panel->RenderImage();
        for (const QRect part : {QRect(0, 0, 40, 30), QRect(13, 7, 101, 57), QRect(37, 31, 90, 40)}) {
            // Parts are clipped to the panel's rect: at zoom 0.5 the panel is 127 x 48, and some
            // parts reach past it.
            const QRect inside = part & panel->rect();
            EXPECT_EQ(panel->RenderImage(inside), whole.copy(inside)) << zoom;
        }
    }
}
