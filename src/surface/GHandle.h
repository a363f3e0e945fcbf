#pragma once

// The selection of a label panel: the list of selected label objects and, at the same time, a
// transparent frame lying over them. Being a real widget above the windowless objects, the
// frame receives the mouse and the keyboard while something is selected: it shows sizing
// cursors at its corners and edge middles, moves and resizes the selected objects by a drag
// (with an XOR outline as feedback and optional snapping) and by the arrow keys.

#include <QEvent>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/Colors.h"
#include "platform/Geometry.h"
#include "platform/GraphicControl.h"

class QMenu;
class TGGraphicControl;
class TGBasePanel;

// Cursor number of the grabbing hand in the screen cursor table. The pointing hand replaces
// the stock up-arrow cursor (platform::crUpArrow).
constexpr int crHandGrab = 6;

// Where the pointer hovers over a single selected object's frame of `width` x `height`:
// 0 moves, 1 to 4 are the corners (top-left, top-right, bottom-left, bottom-right), 5 to 8 the
// edge middles (top, left, bottom, right); with the sizing cursor that goes with it.
struct TFrameZone {
    int Zone = 0;
    int Cursor = crHandGrab;
};
TFrameZone HoverZone(int x, int y, int width, int height);

// New frame bounds (left, top, width, height) for a drag in `zone` by (dx, dy) from `frame`,
// with positions and sizes snapped down to the grid steps and a minimum size of 5.
QRect DragBounds(const QRect& frame, int zone, int dx, int dy, int gridX, int gridY);

// The outline that stands for the frame bounds `bounds` during a drag: 2 pixels inside on the
// left and top, 3 on the right and bottom, as exclusive corners.
platform::TRect OutlineOfFrame(const QRect& bounds);

// One arrow key applied to the key outline: moves it by a pixel, or with `resizeSingle` (Shift
// with one object selected) moves its right or bottom edge. Never leaves the panel on the left
// or top, and never shrinks below 10 pixels counting both edges.
platform::TRect StepKeyRect(platform::TRect keyRect, int key, bool resizeSingle, int panelWidth, int panelHeight);

class TGHandle : public QWidget {
    Q_OBJECT
public:
    explicit TGHandle(TGBasePanel* panel);

    // Selects `object`: a command, a rubber band or undo chose it; the mouse stays free.
    void Add(TGGraphicControl* object);
    // Selects the object a mouse press landed on: the rest of that gesture (a drag) belongs to
    // the frame, which takes the mouse until the button is released.
    void AddPressed(TGGraphicControl* object);
    void Remove(TGGraphicControl* object);
    void Clear();
    int IndexOf(const TGGraphicControl* object) const;
    int Count() const { return objects_.size(); }
    TGGraphicControl* Items(int index) const;
    const QList<TGGraphicControl*>& Objects() const { return objects_; }

    void BringSelectionToFront();
    void SendSelectionToBack();
    void RefitToSelection();
    bool HitSelected(const QPoint& panelPoint) const;
    TGGraphicControl* ObjectAt(const QPoint& panelPoint) const;
    // Moves and resizes the frame and, by the same amounts, every selected object not locked.
    void SetBounds(int left, int top, int width, int height);

    platform::TColor Color() const { return color_; }
    void SetColor(platform::TColor color);
    platform::TColor SecondaryColor() const { return secondaryColor_; }
    void SetSecondaryColor(platform::TColor color);
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }

    // The active grid steps (1 while snapping is off).
    int GridX() const { return activeGridX_; }
    int GridY() const { return activeGridY_; }
    void SetGridX(int step);
    void SetGridY(int step);
    bool SnapToGrid() const { return activeGridX_ > 1 || activeGridY_ > 1; }
    void SetSnapToGrid(bool snap);

    bool Dragging() const { return dragging_; }
    int DragZone() const { return dragZone_; }
    std::uint32_t DownTick() const { return downTick_; }
    // The drag outline on show, as frame bounds (left, top, width, height); empty when none.
    QRect FeedbackRect() const { return feedbackRect_; }
    bool KeyMoving() const { return keyMoving_; }
    // A drag or resize, a press that may still become one, or a key move not yet released.
    bool GestureInProgress() const;
    platform::TRect KeyRect() const { return keyRect_; }
    bool DoubleClicked() const { return doubleClicked_; }
    void SetDoubleClicked(bool value) { doubleClicked_ = value; }

    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    // Events routed to the panel; coordinates are the frame's own.
    platform::MouseButtonEvent OnMouseDown;
    platform::MouseMoveEvent OnMouseMove;
    platform::MouseButtonEvent OnMouseUp;
    std::function<void(const QPoint& panelPoint)> OnDblClick;
    std::function<void(QKeyEvent* event)> OnKeyDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void RefreshMarkers();
    void TakeFocus();
    void CaptureMouse();
    void ReleaseMouseCapture();
    QRect UnionOfSelection() const;
    void CoverObjects(const QRect& objectsBounds);
    QPoint ClampToPanel(QPoint framePoint) const;
    void ShowDragOutline(const QPoint& framePoint);
    void EraseDragOutline();
    void EndDrag(const QPoint& framePoint);
    void ForgetGesture();
    // Hands a button press or release the frame does not handle to the widget beneath it.
    void ForwardMouse(QEvent::Type type, Qt::MouseButton button, const QPoint& panelPoint);

    TGBasePanel* panel_;
    QList<TGGraphicControl*> objects_;
    platform::TColor color_ = platform::clBlack;
    platform::TColor secondaryColor_ = platform::RGBColor(128, 128, 128);
    bool locked_ = false;
    int rememberedGridX_ = 8;
    int rememberedGridY_ = 8;
    int activeGridX_ = 1;
    int activeGridY_ = 1;
    bool dragging_ = false;
    QPoint dragStart_;
    int dragZone_ = 0;
    QRect feedbackRect_;
    std::uint32_t downTick_ = 0;
    bool keyMoving_ = false;
    platform::TRect keyRect_;
    bool doubleClicked_ = false;
    QMenu* popupMenu_ = nullptr;
};
