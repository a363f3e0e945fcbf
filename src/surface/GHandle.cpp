/*
 * Runs the selection frame of a label panel: free geometry rules for hover zones, drag bounds and
 * arrow-key steps, then the TGHandle widget that applies them. Add and Remove keep objects_ and
 * the frame's geometry in step, with the frame 2 pixels outside the selected objects on the left
 * and top. A left press arms a drag, moves past DragDelayMs start it and draw the outline, and the
 * release passes the same DragBounds result to SetBounds. Arrow keys grow keyRect_ while held, and
 * the real key release applies it the same way. Any new selection calls ForgetGesture first, so an
 * old drag or key move never lands on the new selection.
 */
#include "surface/GHandle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/Arith.h"
#include "platform/Clock.h"
#include "platform/Cursors.h"
#include "resources/ToolIcons.h"
#include "surface/GGraphc.h"
#include "surface/Gbasepnl.h"

using namespace platform;

namespace {

// A drag starts only once the button has been held this long after the press (or after the
// object was added), and a release sooner than the click limit never moves anything.
constexpr std::uint32_t DragDelayMs = 10;
constexpr std::uint32_t ClickLimitMs = 150;
// The smallest frame width and height a drag leaves, applied after snapping.
constexpr int MinimumDragSize = 5;
constexpr int MinimumObjectSize = 1;

// Positions and sizes are turned into multiples of `step` through Div; a step of 1 is what
// SetSnapToGrid uses to switch snapping off.
int Snap(int value, int step) { return Div(value, step) * step; }

bool IsArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

// ---- Geometry rules -------------------------------------------------------------------------

TFrameZone HoverZone(int x, int y, int width, int height)
{
    // The edge-middle zones are centred on these halves and reach 6 pixels either way along the
    // edge.
    const double mx = width * 0.5;
    const double my = height * 0.5;
    const auto near = [](double a, double b, double limit) { return std::abs(a - b) < limit; };
    // Later matches win over earlier ones.
    TFrameZone zone;
    // On a small frame the edge-middle tests also hold near the corners and win, being later:
    // width 10, point (2, 2) matches corner 1, but |2 - 5| < 6 and |2 - 0| < 8 make it zone 5.
    if (near(x, 0, 8) && near(y, 0, 8))
        zone = {1, crSizeNWSE};
    if (near(x, width, 8) && near(y, height, 8))
        zone = {4, crSizeNWSE};
    if (near(x, width, 8) && near(y, 0, 8))
        zone = {2, crSizeNESW};
    if (near(x, 0, 8) && near(y, height, 8))
        zone = {3, crSizeNESW};
    if (near(x, mx, 6) && near(y, 0, 8))
        zone = {5, crSizeNS};
    if (near(x, mx, 6) && near(y, height, 8))
        zone = {7, crSizeNS};
    if (near(y, my, 6) && near(x, 0, 8))
        zone = {6, crSizeWE};
    if (near(y, my, 6) && near(x, width, 8))
        zone = {8, crSizeWE};
    return zone;
}

QRect DragBounds(const QRect& frame, int zone, int dx, int dy, int gridX, int gridY)
{
    // Near-side zones move an edge and keep the opposite one fixed: zone 1 with dx = 5 on l = 10,
    // w = 50 and grid 1 gives movedLeft = 15 and width 50 + 10 - 15 = 45, so the right edge stays
    // at 60.
    const int l = frame.x(), t = frame.y(), w = frame.width(), h = frame.height();
    const int movedLeft = Snap(l + dx, gridX);
    const int movedTop = Snap(t + dy, gridY);
    // Edges that follow the pointer on the far side lose one pixel, as the frame is drawn 3
    // pixels outside the objects there but only 2 on the near side.
    const int stretchedWidth = Snap(w + dx, gridX) - 1;
    const int stretchedHeight = Snap(h + dy, gridY) - 1;
    QRect result;
    switch (zone) {
    case 1: result = QRect(movedLeft, movedTop, w + l - movedLeft, h + t - movedTop); break;
    case 2: result = QRect(l, movedTop, stretchedWidth, h + t - movedTop); break;
    case 3: result = QRect(movedLeft, t, w + l - movedLeft, stretchedHeight); break;
    // Worked: frame (10, 10, 50, 30), zone 4, dx = 7, dy = 3, grid 1 gives width Snap(57) - 1 = 56
    // and height 32 at the same top-left.
    case 4: result = QRect(l, t, stretchedWidth, stretchedHeight); break;
    case 5: result = QRect(l, movedTop, w, h + t - movedTop); break;
    case 6: result = QRect(movedLeft, t, w + l - movedLeft, h); break;
    case 7: result = QRect(l, t, w, stretchedHeight); break;
    case 8: result = QRect(l, t, stretchedWidth, h); break;
    // Zone 0 (or any unknown zone) moves the frame, keeping its size.
    default: result = QRect(movedLeft, movedTop, w, h); break;
    }
    result.setWidth(std::max(result.width(), MinimumDragSize));
    result.setHeight(std::max(result.height(), MinimumDragSize));
    return result;
}

TRect OutlineOfFrame(const QRect& bounds)
{
    // Inverse of the key release's conversion: frame (10, 10, 55, 35) gives Left 12, Top 12, Right
    // 62, Bottom 42.
    return {bounds.x() + 2, bounds.y() + 2, bounds.x() + bounds.width() - 3, bounds.y() + bounds.height() - 3};
}

TRect StepKeyRect(TRect keyRect, int key, bool resizeSingle, int panelWidth, int panelHeight)
{
    // Sizes count both edges, so a rect from 12 to 62 is 51 wide.
    const int w = keyRect.Right - keyRect.Left + 1;
    const int h = keyRect.Bottom - keyRect.Top + 1;
    // Right and down steps need the rect's size plus its left or top to be no larger than the
    // panel's size.
    const bool roomRight = panelWidth >= w + keyRect.Left;
    const bool roomBelow = panelHeight >= h + keyRect.Top;
    switch (key) {
    case Qt::Key_Left:
        if (resizeSingle) {
            // Shrinking stops once the size is 10 or less; moving left stops at 0.
            if (w > 10)
                --keyRect.Right;
        } else if (keyRect.Left > 0) {
            --keyRect.Left;
            --keyRect.Right;
        }
        break;
    case Qt::Key_Up:
        if (resizeSingle) {
            if (h > 10)
                --keyRect.Bottom;
        } else if (keyRect.Top > 0) {
            --keyRect.Top;
            --keyRect.Bottom;
        }
        break;
    case Qt::Key_Right:
        if (resizeSingle) {
            if (roomRight)
                ++keyRect.Right;
        } else if (roomRight) {
            ++keyRect.Left;
            ++keyRect.Right;
        }
        break;
    case Qt::Key_Down:
        if (resizeSingle) {
            if (roomBelow)
                ++keyRect.Bottom;
        } else if (roomBelow) {
            ++keyRect.Top;
            ++keyRect.Bottom;
        }
        break;
    default: break;
    }
    return keyRect;
}

// ---- The frame ------------------------------------------------------------------------------

TGHandle::TGHandle(TGBasePanel* panel)
    : QWidget(panel)
    , panel_(panel)
{
    // The grab and pointing hand cursors are placed in the screen cursor table before any hover
    // can ask for them.
    Cursors::Install(crHandGrab, HandGrabCursor());
    Cursors::Install(crUpArrow, HandPointCursor());
    // Transparent: the panel's own painting (objects, their markers, the outlines) shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setGeometry(0, 0, 24, 24);
    // Hidden and disabled until the first object is added; Clear and Remove return it to this
    // state.
    setEnabled(false);
    hide();
}

void TGHandle::Add(TGGraphicControl* object)
{
    // Null and unselectable objects never join the selection.
    if (!object || object->Unselectable())
        return;
    const bool known = objects_.contains(object);
    if (!known)
        ForgetGesture();
    // The press that adds an object may go on to drag it.
    downTick_ = Clock::TickCount();
    if (known)
        return;
    Cursors::SetScreenCursor(crHandGrab);
    if (!objects_.isEmpty()) {
        // Grows the frame to take in the new object as well, keeping 2 pixels of margin on its
        // left and top and 3 on its right and bottom.
        const int l = std::min(x(), object->Left() - 2);
        const int t = std::min(y(), object->Top() - 2);
        const int r = std::max(x() + width() - 3, object->Left() + object->Width());
        const int b = std::max(y() + height() - 3, object->Top() + object->Height());
        setGeometry(l, t, r - l + 3, b - t + 3);
    } else {
        feedbackRect_ = QRect();
        setEnabled(true);
        show();
        CoverObjects(object->BoundsRect());
    }
    objects_.append(object);
    // A new selection starts as a move until the pointer hovers over a sizing zone.
    dragZone_ = 0;
    // Raised so the frame lies above everything on the panel and keeps getting the mouse and keys.
    raise();
    TakeFocus();
    RefreshMarkers();
}

void TGHandle::AddPressed(TGGraphicControl* object)
{
    const bool added = !objects_.contains(object);
    Add(object);
    // Add may refuse the object (null or unselectable); only a newly selected object takes the
    // mouse.
    if (added && objects_.contains(object))
        CaptureMouse();
}

bool TGHandle::GestureInProgress() const
{
    // A press counts only while a button is still held, so a release that went to another widget
    // does not leave a gesture pending.
    return dragging_ || keyMoving_ || (downTick_ > 0 && QGuiApplication::mouseButtons() != Qt::NoButton);
}

void TGHandle::Remove(TGGraphicControl* object)
{
    // Removing an object that was not selected changes nothing, not even a gesture in progress.
    if (objects_.removeAll(object) == 0)
        return;
    ForgetGesture();
    object->Invalidate();
    if (!objects_.isEmpty()) {
        CoverObjects(UnionOfSelection());
    } else {
        locked_ = false;
        setEnabled(false);
        hide();
        EraseDragOutline();
    }
    RefreshMarkers();
}

void TGHandle::Clear()
{
    // The objects are redrawn only after the list is empty, each having its markers drawn by its
    // own painting.
    const QList<TGGraphicControl*> previous = objects_;
    objects_.clear();
    ForgetGesture();
    ReleaseMouseCapture();
    locked_ = false;
    hide();
    resize(24, 24);
    setEnabled(false);
    for (TGGraphicControl* object : previous)
        object->Invalidate();
}

int TGHandle::IndexOf(const TGGraphicControl* object) const
{
    // The list holds non-const pointers, so the const one is cast only to search it.
    return objects_.indexOf(const_cast<TGGraphicControl*>(object));
}

TGGraphicControl* TGHandle::Items(int index) const
{
    if (index < 0 || index >= objects_.size())
        return nullptr;
    return objects_.at(index);
}

void TGHandle::BringSelectionToFront()
{
    if (objects_.isEmpty() || locked_)
        return;
    // A locked selection keeps its stacking order; afterwards the frame is raised again so it
    // stays above the objects it covers.
    for (TGGraphicControl* object : objects_)
        object->BringToFront();
    raise();
    TakeFocus();
}

void TGHandle::SendSelectionToBack()
{
    if (objects_.isEmpty() || locked_)
        return;
    for (TGGraphicControl* object : objects_)
        object->SendToBack();
    raise();
    TakeFocus();
}

void TGHandle::RefitToSelection()
{
    if (objects_.isEmpty())
        return;
    raise();
    const QRect bounds = UnionOfSelection();
    // Unlike CoverObjects, the frame here is 4 pixels wider than the objects on the right and
    // bottom.
    setGeometry(bounds.x() - 2, bounds.y() - 2, bounds.width() + 6, bounds.height() + 6);
    RefreshMarkers();
}

bool TGHandle::HitSelected(const QPoint& panelPoint) const { return ObjectAt(panelPoint) != nullptr; }

TGGraphicControl* TGHandle::ObjectAt(const QPoint& panelPoint) const
{
    for (TGGraphicControl* object : objects_)
        if (TRect::FromQRect(object->BoundsRect()).Inflated(2, 2).Contains(panelPoint.x(), panelPoint.y()))
            return object;
    return nullptr;
}

void TGHandle::SetBounds(int left, int top, int width, int height)
{
    const QRect frame = geometry();
    // One drag, or the arrow keys from press to release, is one change.
    const bool resized = width != frame.width() || height != frame.height();
    // A change object held for the loop names the edit Resize or Move, so undo takes all objects
    // back in one step.
    const TDesignChange change(panel_, resized ? QStringLiteral("Resize") : QStringLiteral("Move"));
    for (TGGraphicControl* object : objects_) {
        if (object->Locked())
            continue;
        // The frame keeps its own minimum, which lies within the margins it keeps around the
        // objects; an object still keeps at least one pixel, as an empty one is dropped on saving.
        object->SetBounds(left + object->Left() - frame.x(), top + object->Top() - frame.y(),
                          std::max(width + object->Width() - frame.width(), MinimumObjectSize),
                          std::max(height + object->Height() - frame.height(), MinimumObjectSize));
    }
    // The frame takes the new bounds even when locked objects stayed where they were.
    setGeometry(left, top, width, height);
}

void TGHandle::SetColor(TColor color)
{
    color_ = color;
    RefreshMarkers();
}

void TGHandle::SetSecondaryColor(TColor color)
{
    secondaryColor_ = color;
    RefreshMarkers();
}

void TGHandle::SetGridX(int step)
{
    // The same step again returns early without a repaint.
    if (step == rememberedGridX_)
        return;
    rememberedGridX_ = activeGridX_ = step;
    update();
}

void TGHandle::SetGridY(int step)
{
    if (step == rememberedGridY_)
        return;
    rememberedGridY_ = activeGridY_ = step;
    update();
}

void TGHandle::SetSnapToGrid(bool snap)
{
    // Turning snapping off keeps the remembered steps, so turning it on again restores them.
    activeGridX_ = snap ? rememberedGridX_ : 1;
    activeGridY_ = snap ? rememberedGridY_ : 1;
}

QRect TGHandle::UnionOfSelection() const
{
    // A null QRect united with a rect gives that rect, so the first object sets the start.
    QRect bounds;
    for (const TGGraphicControl* object : objects_)
        bounds = bounds.united(object->BoundsRect());
    return bounds;
}

// The frame reaches 2 pixels beyond the objects on the left and top and 3 on the right and bottom.
void TGHandle::CoverObjects(const QRect& objectsBounds)
{
    setGeometry(objectsBounds.x() - 2, objectsBounds.y() - 2, objectsBounds.width() + 5, objectsBounds.height() + 5);
}

void TGHandle::RefreshMarkers()
{
    // The markers are drawn by the objects on the panel; ask for them to be drawn again.
    for (TGGraphicControl* object : objects_)
        object->Invalidate();
    update();
}

void TGHandle::TakeFocus()
{
    // Focus only goes to a frame that is shown and enabled, which is when it has something
    // selected.
    if (isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
}

// The rest of the gesture that put the object into the selection (a drag) belongs to the frame.
void TGHandle::CaptureMouse()
{
    // The panel drops its own capture first, so the rest of the gesture reaches the frame alone.
    panel_->ReleaseControlCapture();
    if (isVisible() && mouseGrabber() != this)
        grabMouse();
}

void TGHandle::ReleaseMouseCapture()
{
    if (mouseGrabber() == this)
        releaseMouse();
}

QPoint TGHandle::ClampToPanel(QPoint framePoint) const
{
    // Converted to panel coordinates, clamped to the panel and converted back: frame x 40, point x
    // -60 gives panel x -20, clamped to 0, so -40 in the frame.
    framePoint.setX(std::clamp(x() + framePoint.x(), 0, panel_->width()) - x());
    framePoint.setY(std::clamp(y() + framePoint.y(), 0, panel_->height()) - y());
    return framePoint;
}

void TGHandle::ShowDragOutline(const QPoint& framePoint)
{
    const QPoint delta = framePoint - dragStart_;
    feedbackRect_ = DragBounds(geometry(), dragZone_, delta.x(), delta.y(), activeGridX_, activeGridY_);
    panel_->ShowFeedbackOutline(OutlineOfFrame(feedbackRect_));
}

void TGHandle::EraseDragOutline()
{
    // The panel is asked to hide the outline only when one is on show.
    if (feedbackRect_.isNull())
        return;
    feedbackRect_ = QRect();
    panel_->HideFeedbackOutline();
}

// A drag or key move belongs to the selection it began with; once the selection changes, its
// release must not move the objects now selected (the rest of a press that changed the selection
// may well go to another widget, so the release never comes here).
void TGHandle::ForgetGesture()
{
    dragging_ = false;
    downTick_ = 0;
    doubleClicked_ = false;
    if (keyMoving_) {
        keyMoving_ = false;
        // The key outline is on show only while a key move is active.
        panel_->HideFeedbackOutline();
    }
    EraseDragOutline();
}

void TGHandle::mousePressEvent(QMouseEvent* event)
{
    downTick_ = Clock::TickCount();
    const QPoint local = event->position().toPoint();
    const QPoint panelPoint = local + pos();
    if (event->button() == Qt::LeftButton && panel_->Pointing()) {
        // A locked selection never arms a drag; the press still goes to OnMouseDown and is not
        // forwarded.
        if ((HitSelected(panelPoint) || !objects_.isEmpty()) && !locked_) {
            dragStart_ = local;
            dragging_ = true;
        }
        if (OnMouseDown)
            OnMouseDown(this, event->button(), event->modifiers(), local.x(), local.y());
        return;
    }
    if (event->button() == Qt::RightButton) {
        const QPoint screenPoint = event->globalPosition().toPoint();
        TGGraphicControl* object = ObjectAt(panelPoint);
        // The object's own menu opens only with a single selection; otherwise the menu given by
        // SetPopupMenu, if any.
        if (object && objects_.size() == 1)
            object->PopupObjectMenu(screenPoint);
        else if (popupMenu_)
            popupMenu_->popup(screenPoint);
        return;
    }
    // Other buttons, and left presses while the panel is not in pointing mode, go to the widget
    // beneath.
    Cursors::SetScreenCursor(crDefault);
    ForwardMouse(QEvent::MouseButtonPress, event->button(), panelPoint);
}

void TGHandle::mouseMoveEvent(QMouseEvent* event)
{
    // The first move after a double-click cancels the drag armed by its press.
    if (doubleClicked_)
        dragging_ = false;
    doubleClicked_ = false;
    QPoint local = event->position().toPoint();
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    if (!panel_->Pointing()) {
        Cursors::SetScreenCursor(crDrag);
    } else if (leftHeld && !dragging_ && !locked_) {
        // The drag starts where the pointer is once the delay is over, so movement before then
        // does not count.
        if (downTick_ > 0 && Clock::TickCount() - downTick_ > DragDelayMs) {
            dragStart_ = local;
            dragging_ = true;
        }
    } else {
        // With no button held the frame lets the mouse go, so hovering elsewhere reaches other
        // widgets.
        if (!leftHeld)
            ReleaseMouseCapture();
        TFrameZone zone;
        if (!dragging_)
            Cursors::SetScreenCursor(crHandGrab);
        // Sizing zones exist only with one object selected; several objects are always moved as a
        // whole.
        if (objects_.size() == 1) {
            zone = HoverZone(local.x(), local.y(), width(), height());
            Cursors::SetScreenCursor(zone.Cursor);
        }
        if (locked_)
            Cursors::SetScreenCursor(crNoDrop);
        if (dragging_) {
            local = ClampToPanel(local);
            ShowDragOutline(local);
        } else {
            // The zone is taken only while not dragging, so it stays fixed for a whole drag.
            dragZone_ = zone.Zone;
        }
    }
    if (OnMouseMove)
        OnMouseMove(this, event->buttons(), event->modifiers(), local.x(), local.y());
}

void TGHandle::mouseReleaseEvent(QMouseEvent* event)
{
    QPoint local = event->position().toPoint();
    // A release sooner than ClickLimitMs resets the start point, so EndDrag sees no movement: a
    // 3-pixel slip within 100 ms moves nothing.
    if (dragging_ && Clock::TickCount() - downTick_ < ClickLimitMs)
        dragStart_ = local;
    downTick_ = 0;
    if (dragging_ && event->button() == Qt::LeftButton) {
        EndDrag(ClampToPanel(local));
        if (OnMouseUp)
            OnMouseUp(this, event->button(), event->modifiers(), local.x(), local.y());
    } else {
        // Releases that end no left-button drag are handed to the widget beneath, in panel
        // coordinates.
        ForwardMouse(QEvent::MouseButtonRelease, event->button(), local + pos());
    }
    update();
}

void TGHandle::EndDrag(const QPoint& framePoint)
{
    if (framePoint != dragStart_) {
        update();
        const QPoint delta = framePoint - dragStart_;
        // The same DragBounds call as the outline, so the objects end where the outline last
        // stood.
        const QRect bounds = DragBounds(geometry(), dragZone_, delta.x(), delta.y(), activeGridX_, activeGridY_);
        SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    }
    EraseDragOutline();
    TakeFocus();
    dragging_ = false;
    Cursors::SetScreenCursor(crDefault);
    ReleaseMouseCapture();
}

void TGHandle::ForwardMouse(QEvent::Type type, Qt::MouseButton button, const QPoint& panelPoint)
{
    QWidget* target = panel_;
    QPoint point = panelPoint;
    // The first visible child under the point receives the event, else the panel itself; the frame
    // skips itself.
    for (QObject* child : panel_->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != this && widget->isVisible() && widget->geometry().contains(panelPoint)) {
            target = widget;
            point = panelPoint - widget->pos();
            break;
        }
    }
    // A press reports its button as held, a release reports none, and no modifiers are passed on.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent forwarded(type, QPointF(point), target->mapToGlobal(QPointF(point)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &forwarded);
}

void TGHandle::mouseDoubleClickEvent(QMouseEvent* event)
{
    doubleClicked_ = true;
    // Passes panel coordinates, unlike the other handlers, which pass the frame's own.
    if (OnDblClick)
        OnDblClick(event->position().toPoint() + pos());
}

void TGHandle::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The outline is hidden before the step and shown again after, so only its newest position
    // stays on screen.
    if (keyMoving_)
        panel_->HideFeedbackOutline();
    if (IsArrowKey(key)) {
        if (!keyMoving_) {
            keyMoving_ = true;
            // The first arrow of a key move starts from the outline of the frame as it is.
            keyRect_ = OutlineOfFrame(geometry());
        }
        const bool resizeSingle = (event->modifiers() & Qt::ShiftModifier) && objects_.size() == 1;
        keyRect_ = StepKeyRect(keyRect_, key, resizeSingle, panel_->width(), panel_->height());
    }
    // Every key reaches OnKeyDown, arrows included, before the outline is drawn again.
    if (OnKeyDown)
        OnKeyDown(event);
    if (keyMoving_)
        panel_->ShowFeedbackOutline(keyRect_);
}

// Held keys repeat their presses; only the real release applies the key moves.
void TGHandle::keyReleaseEvent(QKeyEvent* event)
{
    // Only the first real release after arrow presses applies them, whichever key it is.
    if (event->isAutoRepeat() || !keyMoving_)
        return;
    keyMoving_ = false;
    panel_->HideFeedbackOutline();
    // Undoes OutlineOfFrame: outline 13 to 63 across gives frame left 11, width 55.
    SetBounds(keyRect_.Left - 2, keyRect_.Top - 2, keyRect_.Right - keyRect_.Left + 5,
              keyRect_.Bottom - keyRect_.Top + 5);
    update();
    panel_->update();
}

void TGHandle::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // During a drag the cursor stays as it is when the pointer leaves the frame.
    if (!dragging_)
        Cursors::SetScreenCursor(panel_->Pointing() ? crDefault : crDrag);
}
