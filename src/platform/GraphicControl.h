#pragma once

// Windowless child controls: light objects with bounds, visibility and a place in their
// container's z-order that paint on the container's surface and get their mouse events from it.
// They stand in for the classic graphic-control model in which label objects live: the
// container (a real widget) owns the window, and routes painting and the mouse to its controls
// from the front-most to the back-most.
//
// Guarantees:
// - controls paint back to front, each translated to its own top-left and clipped to its bounds;
// - a mouse press goes to the front-most visible control under the pointer (or the container),
//   which then receives the moves and the release of that gesture (mouse capture);
// - a control is told when the pointer leaves it, when its bounds change and when its font
//   changes (a control whose ParentFont is set follows the container's font).

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

#include "platform/Canvas.h"

class QImage;

namespace platform {

class ControlContainer;

using MouseButtonEvent =
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
using MouseMoveEvent =
    std::function<void(QObject* sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)>;
using NotifyEvent = std::function<void(QObject* sender)>;

class GraphicControl : public QObject {
    Q_OBJECT
    friend class ControlContainer;
    // Properties every control publishes, in the order in which they are stored. The class info
    // entries give the declared defaults: a property equal to its default is not stored.
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_CLASSINFO("default:Tag", "0")
    Q_CLASSINFO("default:Cursor", "0")
    Q_CLASSINFO("default:Hint", "")

public:
    // `owner` owns the control (Qt parent); the container it is shown in is set with SetParent.
    explicit GraphicControl(QObject* owner);
    ~GraphicControl() override;

    ControlContainer* Parent() const { return parent_; }
    void SetParent(ControlContainer* container);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    int Left() const { return bounds_.x(); }
    int Top() const { return bounds_.y(); }
    int Width() const { return bounds_.width(); }
    int Height() const { return bounds_.height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    void SetBounds(int left, int top, int width, int height);
    QRect BoundsRect() const { return bounds_; }
    int Cursor() const { return cursor_; }
    void SetCursor(int cursor) { cursor_ = cursor; }
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    void BringToFront();
    void SendToBack();
    void Invalidate();

    const CanvasFont& Font() const { return font_; }
    // Sets the control's own font: ParentFont becomes false.
    void SetFont(const CanvasFont& font);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    // Set while the control's properties are being read from a stream.
    bool IsReading() const { return reading_; }
    void SetReading(bool reading) { reading_ = reading; }

    // Valid only while the control paints: its own surface, origin at its top-left.
    Canvas* ControlCanvas() const { return canvas_; }

    MouseButtonEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseButtonEvent OnMouseUp;
    NotifyEvent OnDblClick;

    // Called by the container.
    virtual void Loaded() { }
    void PaintOn(Canvas& canvas);
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void DblClick();
    virtual void MouseLeave() { }
    // The container's font changed; a control with ParentFont follows it.
    void ParentFontChanged(const CanvasFont& font);

protected:
    virtual void Paint() { }
    // After every change of the bounds.
    virtual void BoundsChanged() { }
    // After every change of the font.
    virtual void FontChanged() { }

private:
    ControlContainer* parent_ = nullptr;
    QRect bounds_;
    int tag_ = 0;
    int cursor_ = 0;
    QString hint_;
    bool visible_ = true;
    bool parentFont_ = true;
    bool reading_ = false;
    CanvasFont font_;
    Canvas* canvas_ = nullptr;
};

class ControlContainer : public QWidget {
    Q_OBJECT
public:
    explicit ControlContainer(QWidget* parent = nullptr);
    ~ControlContainer() override;

    // Back (first) to front (last).
    const QVector<GraphicControl*>& Controls() const { return controls_; }
    int ControlCount() const { return controls_.size(); }
    GraphicControl* ControlAt(const QPoint& point) const;
    // Forgets the control that holds the mouse since the last button press, when another widget
    // takes over the rest of the gesture.
    void ReleaseControlCapture() { captured_ = nullptr; }

    const CanvasFont& ContainerFont() const { return containerFont_; }
    void SetContainerFont(const CanvasFont& font);

    // Draws the whole surface (background and controls) into an image of the container's size.
    QImage RenderImage();
    // Draws the part `area` of the surface (container coordinates) into an image of its size:
    // the same pixels as that part of RenderImage().
    QImage RenderImage(const QRect& area);
    // Valid only while painting: the container's surface, not clipped to any control.
    Canvas* SurfaceCanvas() const { return surfaceCanvas_; }

protected:
    // The container's own background, drawn before the controls.
    virtual void PaintBackground(Canvas& canvas) = 0;
    // Drawn after all controls.
    virtual void PaintOverlay(Canvas&) { }
    // Mouse on the container where no control is.
    virtual void ContainerMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { }
    virtual void ContainerMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { }
    virtual void ContainerMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { }
    virtual void ContainerDblClick() { }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class GraphicControl;
    void Insert(GraphicControl* control);
    void Remove(GraphicControl* control);
    void Raise(GraphicControl* control);
    void Lower(GraphicControl* control);
    void PaintAll(QPainter& painter, const QRect& area);
    void SetHovered(GraphicControl* control);

    QVector<GraphicControl*> controls_;
    GraphicControl* captured_ = nullptr;
    GraphicControl* hovered_ = nullptr;
    CanvasFont containerFont_;
    Canvas* surfaceCanvas_ = nullptr;
};

} // namespace platform
