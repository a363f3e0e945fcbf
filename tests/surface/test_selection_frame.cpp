/*
 * Checks the selection frame, TGHandle, in two layers. First, the geometry helpers DragBounds,
 * HoverZone and StepKeyRect are driven with tables of rectangles, offsets and keys. Then FrameTest
 * sends mouse and key events to the panel's frame, either directly or through the shown window,
 * under a controlled clock. The clock matters because a press released within 150 ms moves
 * nothing, and the drag of the click that adds an object starts only after 10 ms. Zone 0 is the
 * interior; 1 to 4 are the top-left, top-right, bottom-left and bottom-right corners; 5 to 8 are
 * the top, left, bottom and right edge middles.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Cursors.h"
#include "support/PanelFixture.h"
#include "support/TestObject.h"
#include "surface/GHandle.h"

using namespace platform;

TEST(FrameGeometry, DragBoundsFollowTheZoneAndSnapDown)
{
    struct Case {
        int zone, dx, dy, grid;
        QRect expected;
    };
    const QRect frame(18, 28, 105, 45);
    // In zone 7 the bottom at 28 + 45 = 73 moves to 79, snaps down to 76 on the 4 grid and loses
    // one pixel, giving height 76 - 28 - 1 = 47. In zone 6 the left snaps from 27 down to 24 while
    // the right stays at 123, leaving width 99.
    const Case cases[] = {
        {0, 7, 0, 4, QRect(24, 28, 105, 45)},                                          // SnapX(25) = 24
        {0, 7, 3, 1, QRect(25, 31, 105, 45)},   {8, 10, 0, 1, QRect(18, 28, 114, 45)}, // far edges lose one pixel
        {4, -103, -43, 1, QRect(18, 28, 5, 5)},                                        // never below 5
        {1, 5, 5, 1, QRect(23, 33, 100, 40)},   {2, 10, -4, 1, QRect(18, 24, 114, 49)},
        {3, -3, 10, 1, QRect(15, 28, 108, 54)}, {5, 0, -8, 4, QRect(18, 20, 105, 53)},
        {6, 9, 0, 4, QRect(24, 28, 99, 45)},    {7, 0, 6, 4, QRect(18, 28, 105, 47)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragBounds(frame, c.zone, c.dx, c.dy, c.grid, c.grid), c.expected) << "zone " << c.zone;
}

TEST(FrameGeometry, HoverZonesAtCornersAndEdgeMiddles)
{
    struct Case {
        int x, y, width, height, zone, cursor;
    };
    // A point still counts as on an edge when x equals the width or y equals the height, as 105,45
    // on a 105 x 45 frame gives the bottom-right corner.
    const Case cases[] = {
        {0, 0, 105, 45, 1, crSizeNWSE},  {105, 45, 105, 45, 4, crSizeNWSE}, {104, 1, 105, 45, 2, crSizeNESW},
        {2, 44, 105, 45, 3, crSizeNESW}, {52, 0, 105, 45, 5, crSizeNS},     {52, 45, 105, 45, 7, crSizeNS},
        {0, 22, 105, 45, 6, crSizeWE},   {105, 22, 105, 45, 8, crSizeWE},   {50, 20, 105, 45, 0, crHandGrab},
        {5, 0, 10, 10, 8, crSizeWE}, // on a small frame the last matching test wins
    };
    for (const Case& c : cases) {
        const TFrameZone zone = HoverZone(c.x, c.y, c.width, c.height);
        EXPECT_EQ(zone.Zone, c.zone) << c.x << "," << c.y;
        EXPECT_EQ(zone.Cursor, c.cursor) << c.x << "," << c.y;
    }
}

TEST(FrameGeometry, ArrowKeysStayInsideThePanelAndKeepAMinimumSize)
{
    const TRect r{20, 30, 119, 69}; // 100 x 40 counting both edges
    // Without Shift both edges move, so the rectangle keeps its size. With Shift only the right or
    // bottom edge moves, resizing it.
    EXPECT_EQ(StepKeyRect(r, Qt::Key_Left, false, 254, 96), (TRect{19, 30, 118, 69}));
    EXPECT_EQ(StepKeyRect(r, Qt::Key_Left, true, 254, 96), (TRect{20, 30, 118, 69}));
    EXPECT_EQ(StepKeyRect(r, Qt::Key_Down, true, 254, 96), (TRect{20, 30, 119, 70}));
    // At left or top 0 the step is refused, and the rectangle is left unchanged rather than
    // shrunk.
    EXPECT_EQ(StepKeyRect({0, 0, 50, 50}, Qt::Key_Left, false, 254, 96), (TRect{0, 0, 50, 50}));
    EXPECT_EQ(StepKeyRect({5, 0, 50, 50}, Qt::Key_Up, false, 254, 96), (TRect{5, 0, 50, 50}));
    // A rectangle 10 pixels wide, counting both edges, is not shrunk further by Shift+Left.
    EXPECT_EQ(StepKeyRect({20, 0, 29, 50}, Qt::Key_Left, true, 254, 96), (TRect{20, 0, 29, 50}));
    // The right edge may reach 254, the panel width passed in, but no further.
    EXPECT_EQ(StepKeyRect({200, 0, 253, 50}, Qt::Key_Right, false, 254, 96), (TRect{201, 0, 254, 50}));
    EXPECT_EQ(StepKeyRect({201, 0, 254, 50}, Qt::Key_Right, false, 254, 96), (TRect{201, 0, 254, 50}));
}

namespace {

// Points `frame` at the fixture panel's selection and makes the clock read the member `now`, which
// each test advances to set how long a gesture takes.
class FrameTest : public PanelTest {
protected:
    FrameTest()
    {
        Clock::setSourceForTesting([this] { return now; });
        frame = panel->Selection();
    }

    void Mouse(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The event goes straight to the frame rather than through the window, with its global
        // position mapped from the local one.
        QMouseEvent event(type, QPointF(local), frame->mapToGlobal(QPointF(local)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(frame, &event);
    }
    void Press(QPoint local) { Mouse(QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton); }
    void DragTo(QPoint local) { Mouse(QEvent::MouseMove, local, Qt::NoButton, Qt::LeftButton); }
    void Hover(QPoint local) { Mouse(QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton); }
    void Release(QPoint local) { Mouse(QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton); }
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(frame, &event);
    }
    void Keys(int key, Qt::KeyboardModifiers modifiers, int presses)
    {
        // Sends every press before a single release, so tests can see that steps are applied on
        // release.
        for (int i = 0; i < presses; ++i)
            Key(QEvent::KeyPress, key, modifiers);
        Key(QEvent::KeyRelease, key, modifiers);
    }

    std::uint32_t now = 1000;
    TGHandle* frame = nullptr;
};

} // namespace

TEST_F(FrameTest, FrameCoversTheSelectionAndRefitsAfterAMove)
{
    TestObject* object = PlaceTestObject(*panel, 20, 30, 100, 40);
    frame->Add(object);
    // The frame reaches 2 pixels above and left of the object and 3 beyond its right and bottom:
    // 120 + 3 - 18 = 105 wide.
    EXPECT_EQ(frame->geometry(), QRect(18, 28, 105, 45));
    object->SetBounds(22, 30, 100, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->geometry(), QRect(20, 28, 106, 46));

    TestObject* second = PlaceTestObject(*panel, 150, 10, 20, 20);
    TestObject* third = PlaceTestObject(*panel, 200, 50, 30, 30);
    frame->Add(second);
    frame->Add(third);
    frame->Remove(second);
    // With second removed, the frame spans object and third: 20 to 230 + 3 across and 28 to 80 + 3
    // down, giving 213 x 55.
    EXPECT_EQ(frame->geometry(), QRect(20, 28, 213, 55));
    frame->Clear();
    // An empty frame is disabled and shrinks to 24 x 24.
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_EQ(frame->size(), QSize(24, 24));
}

TEST_F(FrameTest, DragMovesWithSnapAndQuickClicksMoveNothing)
{
    panel->SetSnapToGrid(true); // 4 x 4
    TestObject* object = PlaceTestObject(*panel, 20, 30, 100, 40);
    frame->Add(object);

    // This first gesture is released 100 ms after the press and moves nothing, despite the 7 pixel
    // drag.
    Press({50, 20});
    now += 40;
    DragTo({57, 20});
    now += 60;
    Release({57, 20});
    EXPECT_EQ(object->BoundsRect(), QRect(20, 30, 100, 40)) << "released within 150 ms";

    now += 1000;
    Press({50, 20});
    now += 100;
    DragTo({57, 20});
    // With snapping, the frame's left of 18 + 7 = 25 snaps to 24. On release the object moves by
    // the frame's 6 pixels, from 20 to 26, with its top unchanged.
    EXPECT_EQ(frame->FeedbackRect(), QRect(24, 28, 105, 45));
    now += 100;
    Release({57, 20});
    EXPECT_EQ(object->BoundsRect(), QRect(26, 30, 100, 40));
    // After the release no drag or feedback outline remains on either the frame or the panel.
    EXPECT_FALSE(frame->Dragging());
    EXPECT_TRUE(frame->FeedbackRect().isNull());
    EXPECT_FALSE(panel->FeedbackOutline().has_value());
}

TEST_F(FrameTest, HoverChoosesTheZoneThatTheDragThenResizes)
{
    TestObject* object = PlaceTestObject(*panel, 20, 30, 100, 40);
    frame->Add(object);
    // 105,22 in frame coordinates is the right edge middle, zone 8. The 10 pixel drag then adds 10
    // less the far-edge pixel, giving width 109.
    Hover({105, 22});
    EXPECT_EQ(frame->DragZone(), 8);
    EXPECT_EQ(Cursors::ScreenCursor(), crSizeWE);
    Press({105, 22});
    now += 200;
    DragTo({115, 22});
    Release({115, 22});
    EXPECT_EQ(object->BoundsRect(), QRect(20, 30, 109, 40));
}

TEST_F(FrameTest, TheDragOfTheAddingClickStartsAfterTenMilliseconds)
{
    TestObject* object = PlaceTestObject(*panel, 20, 30, 100, 40);
    frame->Add(object); // as a click on the object does
    now += 5;
    // The frame added by a click drags only once 10 ms have passed. A move at 5 ms does nothing,
    // while one at 15 ms starts the drag from 30,20, so the later move to 40,25 shifts the object
    // by 10,5.
    DragTo({30, 20});
    EXPECT_FALSE(frame->Dragging());
    now += 10;
    DragTo({30, 20});
    EXPECT_TRUE(frame->Dragging());
    now += 200;
    DragTo({40, 25});
    Release({40, 25});
    EXPECT_EQ(object->BoundsRect(), QRect(30, 35, 100, 40));
}

TEST_F(FrameTest, SeveralObjectsOnlyMoveAndLockedOnesStayPut)
{
    TestObject* first = PlaceTestObject(*panel, 20, 30, 30, 20);
    TestObject* locked = PlaceTestObject(*panel, 100, 30, 30, 20);
    TestObject* third = PlaceTestObject(*panel, 160, 30, 30, 20);
    locked->SetLocked(true);
    for (TestObject* object : {first, locked, third})
        frame->Add(object);
    // With several objects the corner point 0,0 is the move zone, 0, not a corner resize. The 5,3
    // drag then shifts first and third but not the locked object.
    Hover({0, 0});
    EXPECT_EQ(frame->DragZone(), 0);
    EXPECT_EQ(Cursors::ScreenCursor(), crHandGrab);
    Press({0, 0});
    now += 200;
    DragTo({5, 3});
    Release({5, 3});
    EXPECT_EQ(first->BoundsRect(), QRect(25, 33, 30, 20));
    EXPECT_EQ(locked->BoundsRect(), QRect(100, 30, 30, 20));
    EXPECT_EQ(third->BoundsRect(), QRect(165, 33, 30, 20));
}

TEST_F(FrameTest, ArrowKeysApplyOnReleaseAndShiftResizesASingleObject)
{
    TestObject* object = PlaceTestObject(*panel, 20, 30, 100, 40);
    frame->Add(object);
    // Three Shift+Left presses apply together at the release and narrow the single object by 3.
    Keys(Qt::Key_Left, Qt::ShiftModifier, 3);
    EXPECT_EQ(object->BoundsRect(), QRect(20, 30, 97, 40));
    Keys(Qt::Key_Down, Qt::NoModifier, 2);
    EXPECT_EQ(object->BoundsRect(), QRect(20, 32, 97, 40));

    TestObject* second = PlaceTestObject(*panel, 1, 5, 10, 20);
    frame->Add(second);
    // With two objects Shift+Left moves rather than resizes. The group goes only as far as second
    // can, from left 1 to 0, so object also moves by just one pixel.
    Keys(Qt::Key_Left, Qt::ShiftModifier, 3);
    EXPECT_EQ(second->BoundsRect(), QRect(0, 5, 10, 20)) << "stops at the panel's edge";
    EXPECT_EQ(object->BoundsRect(), QRect(19, 32, 97, 40)) << "moved together, not resized";
}

TEST_F(FrameTest, PressingOnAnObjectSelectsItAndTheSameGestureDragsIt)
{
    // Through the window, as the desktop delivers the mouse: the frame's capture counts.
    panel->show();
    QWindow* window = panel->windowHandle();
    TestObject* object = PlaceTestObject(*panel, 20, 30, 100, 40);
    // The press selects the object and begins the gesture. The drag starts at the first move,
    // 70,55, so reaching 80,60 moves the object by 10,5 to 30,35.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
    EXPECT_EQ(frame->Count(), 1);
    now += 50;
    QTest::mouseMove(window, QPoint(70, 55));
    now += 50;
    QTest::mouseMove(window, QPoint(80, 60));
    now += 100;
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(80, 60));
    EXPECT_EQ(object->BoundsRect(), QRect(30, 35, 100, 40));
}

TEST_F(FrameTest, AResizeByTheMouseLeavesTheObjectAtLeastOnePixel)
{
    TestObject* object = PlaceTestObject(*panel, 20, 30, 100, 40);
    frame->Add(object);
    // The bottom-right corner far past the top-left: the frame stops at 5 x 5, its object at 1 x 1.
    Hover({104, 44});
    ASSERT_EQ(frame->DragZone(), 4);
    Press({104, 44});
    now += 200;
    DragTo({-300, -300});
    Release({-300, -300});
    EXPECT_EQ(object->BoundsRect(), QRect(20, 30, 1, 1));
    EXPECT_EQ(frame->geometry().size(), QSize(5, 5));

    // Refitted, the frame reaches 3 pixels further beyond the object than a drag does.
    QCoreApplication::processEvents();
    const QSize refitted = frame->geometry().size();
    // The right edge middle of the refitted frame is its last column, zone 8. Dragging it far left
    // still leaves the object 1 pixel wide.
    Hover({refitted.width() - 1, refitted.height() / 2});
    ASSERT_EQ(frame->DragZone(), 8);
    Press({refitted.width() - 1, refitted.height() / 2});
    now += 200;
    DragTo({-300, refitted.height() / 2});
    Release({-300, refitted.height() / 2});
    EXPECT_EQ(object->BoundsRect(), QRect(20, 30, 1, 1));
}

TEST_F(FrameTest, AShiftClickThatEmptiesTheSelectionLeavesNoDragForTheNextObject)
{
    panel->show();
    QWindow* window = panel->windowHandle();
    TestObject* first = PlaceTestObject(*panel, 20, 30, 60, 40);
    TestObject* second = PlaceTestObject(*panel, 150, 30, 60, 40);
    // Sets the keyboard override as well as the event modifiers, and lets 1000 ms pass after each
    // click so the clicks are separate gestures.
    auto click = [&](QPoint point, Qt::KeyboardModifiers modifiers) {
        Keyboard::setModifiersOverride(modifiers);
        QTest::mousePress(window, Qt::LeftButton, modifiers, point);
        now += 50;
        QTest::mouseRelease(window, Qt::LeftButton, modifiers, point);
        now += 1000;
        Keyboard::clearModifiersOverride();
    };
    click({30, 35}, Qt::NoModifier);
    ASSERT_EQ(frame->Count(), 1);
    // The Shift click on the selected object removes it and empties the frame.
    click({30, 35}, Qt::ShiftModifier);
    ASSERT_EQ(frame->Count(), 0);

    // A fresh press on second selects it and drags it, unaffected by the emptied selection. The
    // drag starts at 185,52, so the release at 190,55 moves second by 5,3 to 155,33 while first
    // stays put.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(180, 50));
    now += 50;
    QTest::mouseMove(window, QPoint(185, 52));
    now += 50;
    QTest::mouseMove(window, QPoint(190, 55));
    now += 100;
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(190, 55));
    // The drag of the press that selects an object starts at the first move.
    EXPECT_EQ(second->BoundsRect(), QRect(155, 33, 60, 40));
    EXPECT_EQ(first->BoundsRect(), QRect(20, 30, 60, 40));
}
