#include "platform/GraphicControl.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/Screen.h"

namespace platform {

GraphicControl::GraphicControl(QObject* owner)
    : QObject(owner)
{
}

GraphicControl::~GraphicControl()
{
    if (parent_)
        parent_->Remove(this);
}

void GraphicControl::SetParent(ControlContainer* container)
{
    if (container == parent_)
        return;
    if (parent_) {
        Invalidate();
        parent_->Remove(this);
    }
    parent_ = container;
    if (parent_) {
        parent_->Insert(this);
        if (parentFont_)
            ParentFontChanged(parent_->ContainerFont());
        Invalidate();
    }
}

void GraphicControl::SetBounds(int left, int top, int width, int height)
{
    const QRect bounds(left, top, width, height);
    if (bounds == bounds_)
        return;
    Invalidate();
    bounds_ = bounds;
    Invalidate();
    BoundsChanged();
}

void GraphicControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    if (parent_)
        parent_->update(bounds_);
}

void GraphicControl::BringToFront()
{
    if (parent_)
        parent_->Raise(this);
}

void GraphicControl::SendToBack()
{
    if (parent_)
        parent_->Lower(this);
}

void GraphicControl::Invalidate()
{
    // Selection markers reach a few pixels beyond the bounds: repaint a margin with them.
    if (parent_ && visible_)
        parent_->update(bounds_.adjusted(-4, -4, 4, 4));
}

void GraphicControl::SetFont(const CanvasFont& font)
{
    parentFont_ = false;
    if (font == font_)
        return;
    font_ = font;
    FontChanged();
    Invalidate();
}

void GraphicControl::SetParentFont(bool parentFont)
{
    if (parentFont == parentFont_)
        return;
    parentFont_ = parentFont;
    if (parentFont_ && parent_)
        ParentFontChanged(parent_->ContainerFont());
}

void GraphicControl::ParentFontChanged(const CanvasFont& font)
{
    if (!parentFont_ || font == font_)
        return;
    font_ = font;
    FontChanged();
    Invalidate();
}

void GraphicControl::PaintOn(Canvas& canvas)
{
    canvas_ = &canvas;
    Paint();
    canvas_ = nullptr;
}

void GraphicControl::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void GraphicControl::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, buttons, shift, x, y);
}

void GraphicControl::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void GraphicControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

ControlContainer::ControlContainer(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ControlContainer::~ControlContainer()
{
    // Controls are owned elsewhere; they must not call back into a container that is gone.
    for (GraphicControl* control : controls_)
        control->parent_ = nullptr;
}

GraphicControl* ControlContainer::ControlAt(const QPoint& point) const
{
    for (auto it = controls_.crbegin(); it != controls_.crend(); ++it)
        if ((*it)->Visible() && (*it)->BoundsRect().contains(point))
            return *it;
    return nullptr;
}

void ControlContainer::SetContainerFont(const CanvasFont& font)
{
    containerFont_ = font;
    for (GraphicControl* control : controls_)
        control->ParentFontChanged(font);
}

void ControlContainer::Insert(GraphicControl* control) { controls_.append(control); }

void ControlContainer::Remove(GraphicControl* control)
{
    controls_.removeAll(control);
    if (captured_ == control)
        captured_ = nullptr;
    if (hovered_ == control)
        hovered_ = nullptr;
}

void ControlContainer::Raise(GraphicControl* control)
{
    if (controls_.removeAll(control) > 0) {
        controls_.append(control);
        control->Invalidate();
    }
}

void ControlContainer::Lower(GraphicControl* control)
{
    if (controls_.removeAll(control) > 0) {
        controls_.prepend(control);
        control->Invalidate();
    }
}

// How far a control may draw beyond its bounds on the container's surface (selection markers).
constexpr int MarkerReach = 4;

void ControlContainer::PaintAll(QPainter& painter, const QRect& area)
{
    Canvas surface(painter, Screen::PixelsPerInch());
    surfaceCanvas_ = &surface;
    PaintBackground(surface);
    const QVector<GraphicControl*> controls = controls_;
    for (GraphicControl* control : controls) {
        const QRect reach = control->BoundsRect().adjusted(-MarkerReach, -MarkerReach, MarkerReach, MarkerReach);
        if (!control->Visible() || !reach.intersects(area))
            continue;
        painter.save();
        painter.translate(control->Left(), control->Top());
        painter.setClipRect(QRect(0, 0, control->Width(), control->Height()));
        Canvas own(painter, Screen::PixelsPerInch());
        control->PaintOn(own);
        painter.restore();
    }
    PaintOverlay(surface);
    surfaceCanvas_ = nullptr;
}

QImage ControlContainer::RenderImage() { return RenderImage(rect()); }

// The part is drawn through the painter's view transformation (window onto viewport), so that the
// surface's coordinates stay what drawing code takes for device coordinates (clip regions, the
// selection markers) while patterns and textures follow the same mapping: every pixel equals the
// same pixel of the whole surface.
QImage ControlContainer::RenderImage(const QRect& area)
{
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setWindow(area);
    painter.setViewport(QRect(QPoint(0, 0), area.size()));
    PaintAll(painter, area);
    return image;
}

void ControlContainer::paintEvent(QPaintEvent* event)
{
    // Everything is composed off screen first: raster operations (XOR feedback, the AND of the
    // grid) need a raster image underneath, and the screen gets the result in one piece. Only
    // the part to be painted is composed, so the cost follows what changed and what is in view,
    // not the size of the whole surface (a large label at a high zoom).
    const QRect area = event->region().boundingRect() & rect();
    if (area.isEmpty())
        return;
    const QImage image = RenderImage(area);
    QPainter screen(this);
    screen.setClipRegion(event->region());
    screen.drawImage(area.topLeft(), image);
}

void ControlContainer::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    captured_ = ControlAt(p);
    if (captured_)
        captured_->MouseDown(event->button(), event->modifiers(), p.x() - captured_->Left(), p.y() - captured_->Top());
    else
        ContainerMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void ControlContainer::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    GraphicControl* target = captured_ ? captured_ : ControlAt(p);
    if (!captured_)
        SetHovered(target);
    if (target)
        target->MouseMove(event->buttons(), event->modifiers(), p.x() - target->Left(), p.y() - target->Top());
    else
        ContainerMouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void ControlContainer::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    GraphicControl* target = captured_;
    if (event->buttons() == Qt::NoButton)
        captured_ = nullptr;
    if (target)
        target->MouseUp(event->button(), event->modifiers(), p.x() - target->Left(), p.y() - target->Top());
    else
        ContainerMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void ControlContainer::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click: the double-click first, then the press itself.
    const QPoint p = event->position().toPoint();
    if (GraphicControl* control = ControlAt(p))
        control->DblClick();
    else
        ContainerDblClick();
    mousePressEvent(event);
}

void ControlContainer::leaveEvent(QEvent* event)
{
    SetHovered(nullptr);
    QWidget::leaveEvent(event);
}

void ControlContainer::SetHovered(GraphicControl* control)
{
    if (control == hovered_)
        return;
    GraphicControl* left = hovered_;
    hovered_ = control;
    if (left)
        left->MouseLeave();
}

} // namespace platform
