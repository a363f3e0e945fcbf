/*
 * Implements the label design panel. The constructor builds the selection frame and the panel
 * menu, and wires the frame's mouse, double-click and key callbacks back into the panel's
 * handlers, turning frame-local points into panel coordinates. HookObject does the same for each
 * label object, so all presses, moves and releases end in PanelMouseDown/Move/Up. Those three
 * drive the rubber band kept in rubberBanding_ and rubberRect_; the release either selects within
 * the band (pointing) or makes a tool object. Clipboard commands write through a TFullSizeView, so
 * what is stored is the design at zoom 1.0. Every removal passes through FreeObject, and painting
 * runs background first, then the XOR overlay.
 */
#include "surface/Gbasepnl.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "platform/Cursors.h"
#include "platform/Fonts.h"
#include "platform/Keyboard.h"
#include "surface/GGraphc.h"
#include "surface/GHandle.h"
#include "surface/PanelMenu.h"

using namespace platform;

namespace {

// The pointing hand of the selection frame's cursor set.
constexpr int crPanelHandPoint = crUpArrow;

// Under the AND raster op of PaintGrid, white pattern pixels leave the destination unchanged and
// this colour masks it, so a dot over white shows as this green.
QColor GridDotColor() { return QColor(0, 128, 0); }

} // namespace

TGBasePanel::TGBasePanel(QObject* owner, QWidget* parent)
    : ControlContainer(parent)
    , owner_(owner)
{
    setFocusPolicy(Qt::StrongFocus);
    selection_ = new TGHandle(this);
    // x and y are local to the frame; adding the frame's position gives panel coordinates. Outside
    // pointing mode any press on the frame starts a panel gesture as a left press; in pointing
    // mode only a Shift press acts here.
    selection_->OnMouseDown = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers shift, int x, int y) {
        if (!pointing_) {
            PanelMouseDown(Qt::LeftButton, shift, x + selection_->x(), y + selection_->y());
            return;
        }
        if (shift & Qt::ShiftModifier)
            ToggleAtPoint(QPoint(x + selection_->x(), y + selection_->y()));
    };
    selection_->OnMouseMove = [this](QObject*, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y) {
        PanelMouseMove(buttons, shift, x + selection_->x(), y + selection_->y());
    };
    selection_->OnMouseUp = [this](QObject*, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        PanelMouseUp(button, shift, x + selection_->x(), y + selection_->y());
    };
    // The frame already hands over panel coordinates here.
    selection_->OnDblClick = [this](const QPoint& panelPoint) { FrameDblClick(panelPoint); };
    selection_->OnKeyDown = [this](QKeyEvent* event) { PanelKeyDown(event); };
    // The panel's snapToGrid_ starts false too; SetSnapToGrid returns early when the value is
    // unchanged, so the frame has to be set here.
    selection_->SetSnapToGrid(false);
    // The menu is built on this panel and also serves as the frame's popup menu.
    menu_ = std::make_unique<TPanelMenu>(*this);
    selection_->SetPopupMenu(menu_->Menu());
}

TGBasePanel::~TGBasePanel() = default;

// qobject_cast skips children that are not label objects, such as the selection frame; the order
// follows Controls().
QList<TGGraphicControl*> TGBasePanel::LabelObjects() const
{
    QList<TGGraphicControl*> objects;
    for (GraphicControl* control : Controls())
        if (auto* object = qobject_cast<TGGraphicControl*>(control))
            objects.append(object);
    return objects;
}

void TGBasePanel::SetDrawOutline(bool draw)
{
    StoreChanged(drawOutline_, draw, [this] { update(); });
}

void TGBasePanel::SetShape(TLabelShapeType shape)
{
    StoreChanged(shape_, shape, [this] { update(); });
}

void TGBasePanel::SetGridSize(TGridSize size)
{
    if (size == gridSize_)
        return;
    // Both axes of the frame's grid follow the step (4 or 8), whether or not snapping is on.
    gridSize_ = size;
    selection_->SetGridX(GridStep());
    selection_->SetGridY(GridStep());
    update();
}

void TGBasePanel::SetShowGrid(bool show)
{
    StoreChanged(showGrid_, show, [this] { update(); });
}

void TGBasePanel::SetSnapToGrid(bool snap)
{
    if (snap == snapToGrid_)
        return;
    snapToGrid_ = snap;
    selection_->SetSnapToGrid(snap);
    // Turning snapping on refreshes the frame's grid to the current step; turning it off leaves
    // the grid as it was.
    if (snap) {
        selection_->SetGridX(GridStep());
        selection_->SetGridY(GridStep());
    }
}

void TGBasePanel::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void TGBasePanel::SetColorPicture(const QImage& picture)
{
    colorPicture_ = picture;
    update();
}

void TGBasePanel::NotifyLabelChanged()
{
    // Nothing is reported while SetZoom rescales objects, because a zoom does not change the
    // design.
    if (LabelChangedEvent && !zooming_)
        LabelChangedEvent(this);
}

// ---- Zoom -----------------------------------------------------------------------------------

void TGBasePanel::SetZoom(Single factor)
{
    // Rejects an unchanged factor and any factor not above 0; the negated test also rejects NaN.
    if (factor == zoom_.Zoom() || !(factor > 0))
        return;
    zooming_ = true;
    // Records the current shown size first, so a panel resized directly keeps that size as the
    // label's size at the old zoom.
    zoom_.TakeShownSize(size());
    zoom_.SetZoom(factor);
    resize(zoom_.Shown());
    for (TGGraphicControl* object : LabelObjects())
        object->SetZoomFactor(factor);
    // Pending events run while zooming_ is still set, so change notices they raise are dropped.
    QCoreApplication::processEvents();
    zooming_ = false;
}

void TGBasePanel::SetLabelSize(double width, double height)
{
    zoom_.SetLabelSize(width, height);
    resize(zoom_.Shown());
}

// The label's 100 % width is derived from the shown width through the zoom.
double TGBasePanel::LabelWidth() const { return zoom_.LabelWidth(width()); }

double TGBasePanel::LabelHeight() const { return zoom_.LabelHeight(height()); }

// ---- Objects --------------------------------------------------------------------------------

void TGBasePanel::AddObject(TGGraphicControl* object, const TRect& rect)
{
    object->Hide();
    object->SetParent(this);
    // Names run Special1, Special2 and so on, the first one the owner does not already have.
    object->setObjectName(UniqueName(QStringLiteral("Special")));
    // The rectangle was drawn at the present zoom.
    object->AssignZoomFactor(zoom_.Zoom());
    // A click without a drag gives an empty rectangle, which ends up 10 wide and 15 high.
    object->SetBounds(rect.Left, rect.Top, std::max(rect.Width(), 10), std::max(rect.Height(), 15));
    HookObject(object);
    object->Show();
    NotifyLabelChanged();
    QCoreApplication::processEvents();
}

QString TGBasePanel::UniqueName(const QString& prefix) const
{
    // Tries up to 1000 numbered names. With no owner the first name is always free; when all 1000
    // are taken the result is an empty string.
    for (int n = 1; n <= 1000; ++n) {
        const QString name = prefix + QString::number(n);
        if (!owner_ || !owner_->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
            return name;
    }
    return QString();
}

void TGBasePanel::HookObject(TGGraphicControl* object)
{
    object->OnMouseDown = [this](QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        // The sender is taken to be the object that raised the event.
        ObjectMouseDown(static_cast<TGGraphicControl*>(sender), button, shift, x, y);
    };
    object->OnMouseMove = [this](QObject* sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y) {
        ObjectMouseMove(static_cast<TGGraphicControl*>(sender), buttons, shift, x, y);
    };
    object->OnMouseUp = [this](QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        ObjectMouseUp(static_cast<TGGraphicControl*>(sender), button, shift, x, y);
    };
    object->OnDblClick = [this](QObject* sender) { ObjectDblClick(static_cast<TGGraphicControl*>(sender)); };
}

void TGBasePanel::AdoptObjects()
{
    const QList<TGGraphicControl*> objects = LabelObjects();
    // Walks the objects front to back, hooking each and telling it that its bounds are already at
    // the current zoom.
    for (auto it = objects.crbegin(); it != objects.crend(); ++it) {
        HookObject(*it);
        (*it)->AssignZoomFactor(zoom_.Zoom());
    }
}

// Every object that leaves the design goes this way: off the design at once, released only once
// control is back in the event loop, since the command may come from the object's own menu, which
// is still handling the click and goes with the object.
void TGBasePanel::FreeObject(TGGraphicControl* object)
{
    // Dropping it from the selection first keeps the frame from holding an object that is about to
    // go.
    selection_->Remove(object);
    object->Invalidate();
    // Taking it off the panel at once keeps later LabelObjects calls from returning it before
    // deleteLater runs.
    object->SetParent(nullptr);
    object->setObjectName(QString()); // its name is free for the next object at once
    object->deleteLater();
}

void TGBasePanel::ClearObjects()
{
    // The selection is emptied before any object is freed.
    selection_->Clear();
    const QList<TGGraphicControl*> objects = LabelObjects();
    for (auto it = objects.crbegin(); it != objects.crend(); ++it)
        FreeObject(*it);
    update();
}

void TGBasePanel::NextCountAll()
{
    for (TGGraphicControl* object : LabelObjects())
        object->NextCount();
}

void TGBasePanel::ResetCountAll()
{
    for (TGGraphicControl* object : LabelObjects())
        object->ResetCount();
}

void TGBasePanel::PrintObjects(Report& report, double x, double y, const merge::TLabelContext& label)
{
    for (TGGraphicControl* object : LabelObjects())
        object->PrintObject(report, x, y, label);
}

// The rules below work on the objects' 100 % bounds and the label's 100 % size, so that a design
// changed at any zoom is the design it would be at 100 %.
QSize TGBasePanel::FullSizeLabel() const
{
    // Converts the unrounded label size to whole pixels at zoom 1.0.
    return QSize(ShownAtZoom(LabelWidth(), 1.0f), ShownAtZoom(LabelHeight(), 1.0f));
}

void TGBasePanel::KeepObjectsInside()
{
    // The whole pass is recorded as one change covering all objects, which lasts until the
    // function returns.
    const TDesignChange change(this, QStringLiteral("Move Objects Inside"), TDesignHistory::Scope::All);
    selection_->Clear();
    const QSize label = FullSizeLabel();
    const QList<TGGraphicControl*> objects = LabelObjects();
    for (auto it = objects.crbegin(); it != objects.crend(); ++it) {
        TGGraphicControl* object = *it;
        TDesignBounds bounds = object->Design();
        // For a 300 x 200 label, an object with Top 250 moves to 190 and one with Left 400 moves
        // to 280; objects already within those limits stay put.
        if (ShownAtZoom(bounds.Top, 1.0f) > label.height() - 10)
            bounds.Top = label.height() - 10;
        if (ShownAtZoom(bounds.Left, 1.0f) > label.width() - 20)
            bounds.Left = label.width() - 20;
        object->SetDesignBounds(bounds);
    }
}

// An object is left out of a label file only when nothing of it can show on the label: it starts
// at or beyond the label's right or bottom edge, or it has no size. Objects reaching past the
// left or top edge stay, as the user may have put them there on purpose.
bool TGBasePanel::IsStray(const TGGraphicControl& object) const
{
    const TDesignBounds& bounds = object.Design();
    const QSize label = FullSizeLabel();
    // For a label 300 wide, an object at Left 300 is stray and one at Left 299 is not.
    return ShownAtZoom(bounds.Left, 1.0f) >= label.width() || ShownAtZoom(bounds.Top, 1.0f) >= label.height()
        || ShownAtZoom(bounds.Width, 1.0f) < 1 || ShownAtZoom(bounds.Height, 1.0f) < 1;
}

QList<TGGraphicControl*> TGBasePanel::StrayObjects() const
{
    QList<TGGraphicControl*> strays;
    for (TGGraphicControl* object : LabelObjects())
        if (IsStray(*object))
            strays.append(object);
    return strays;
}

int TGBasePanel::RemoveStrayObjects()
{
    const QList<TGGraphicControl*> strays = StrayObjects();
    // Returning here when nothing is stray leaves the history without an empty entry.
    if (strays.isEmpty())
        return 0;
    const TDesignChange change(this, QStringLiteral("Remove Objects Off the Label"), TDesignHistory::Scope::All);
    selection_->Clear();
    for (auto it = strays.crbegin(); it != strays.crend(); ++it)
        FreeObject(*it);
    update();
    return int(strays.size());
}

bool TGBasePanel::GestureInProgress() const { return rubberBanding_ || selection_->GestureInProgress(); }

// ---- Selection ------------------------------------------------------------------------------

void TGBasePanel::SelectInRect(const TRect& rect)
{
    // The live Shift state is read, not the event's modifiers. With Shift held, each hit object
    // flips its state: if A and B are selected and the band covers B and C, the result is A and C.
    const bool shift = Keyboard::ShiftDown();
    QList<TGGraphicControl*> list;
    if (shift)
        list = selection_->Objects();
    selection_->Clear();
    const QList<TGGraphicControl*> objects = LabelObjects();
    for (auto it = objects.crbegin(); it != objects.crend(); ++it) {
        // The hit test uses the object's bounds as shown at the current zoom, in panel
        // coordinates.
        if (!TRect::FromQRect((*it)->BoundsRect()).Intersects(rect))
            continue;
        if (shift && list.contains(*it))
            list.removeAll(*it);
        else
            list.append(*it);
    }
    for (TGGraphicControl* object : list)
        selection_->Add(object);
}

void TGBasePanel::SelectAll()
{
    if (ControlCount() == 0)
        return;
    selection_->Clear();
    for (TGGraphicControl* object : LabelObjects())
        selection_->Add(object);
}

// Deselects every selected object that contains the point; unselected objects under the point stay
// unselected.
void TGBasePanel::ToggleAtPoint(const QPoint& panelPoint)
{
    QList<TGGraphicControl*> remaining = selection_->Objects();
    selection_->Clear();
    // Pending events run between clearing the frame and refilling it, and again afterwards.
    QCoreApplication::processEvents();
    remaining.removeIf([&](TGGraphicControl* object) { return object->BoundsRect().contains(panelPoint); });
    for (TGGraphicControl* object : remaining)
        selection_->Add(object);
    QCoreApplication::processEvents();
}

// ---- Commands -------------------------------------------------------------------------------

TFullSizeView::TFullSizeView(TGBasePanel& panel, std::function<void()> restored)
    : panel_(panel)
    , shown_(panel.Zoom())
    , restored_(std::move(restored))
{
    // SetZoom ignores an unchanged factor, so a view made while the panel is already at 1.0 costs
    // nothing.
    panel_.SetZoom(1.0f);
}

TFullSizeView::~TFullSizeView()
{
    panel_.SetZoom(shown_);
    if (restored_)
        restored_();
}

namespace {

// Delete falls out of the switch, so every path returns a name.
QString CommandName(TGBasePanel::Command command)
{
    switch (command) {
    case TGBasePanel::Command::Cut: return QStringLiteral("Cut");
    case TGBasePanel::Command::Copy: return QStringLiteral("Copy");
    case TGBasePanel::Command::Paste: return QStringLiteral("Paste");
    case TGBasePanel::Command::Delete: break;
    }
    return QStringLiteral("Delete");
}

} // namespace

void TGBasePanel::ObjectCommand(TGGraphicControl* object, Command command)
{
    // Recorded as one change scoped to the selection and naming this object.
    const TDesignChange change(this, CommandName(command), TDesignHistory::Scope::Selection, object);
    // A command on a selected object applies to the whole selection.
    if (selection_->IndexOf(object) >= 0) {
        SelectionCommand(command);
        return;
    }
    if (command == Command::Copy || command == Command::Cut) {
        // Cutting without a place to keep the object would only destroy it.
        if (!clipboard_.CanCopy())
            return;
        // The 100 % view lasts only until this block ends, so the zoom returns before the object
        // is freed.
        const TFullSizeView fullSize(*this);
        // A failed write aborts, so Cut never frees an object it could not store.
        if (!clipboard_.Write({object}))
            return;
    }
    // Paste on a single unselected object does nothing here.
    if (command == Command::Cut || command == Command::Delete) {
        NotifyLabelChanged();
        FreeObject(object);
    }
}

void TGBasePanel::SelectionCommand(Command command)
{
    const TDesignChange change(this, CommandName(command));
    // Copy or Cut with an empty selection skips the clipboard; Cut then has nothing to free.
    if ((command == Command::Copy || command == Command::Cut) && selection_->Count() > 0) {
        // Cutting without a place to keep the objects would only destroy them.
        if (!clipboard_.CanCopy())
            return;
        const TFullSizeView fullSize(*this);
        if (!clipboard_.Write(selection_->Objects()))
            return;
    }
    if (command == Command::Cut || command == Command::Delete) {
        const QList<TGGraphicControl*> selected = selection_->Objects();
        // Selected objects are freed front to back, with a change reported for each one.
        for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
            FreeObject(*it);
            NotifyLabelChanged();
        }
    }
    if (command == Command::Paste)
        Paste();
}

void TGBasePanel::Paste()
{
    // Once the clipboard has added the objects, the callback hooks them and reports the change.
    clipboard_.Paste(*this, [this] {
        AdoptObjects();
        NotifyLabelChanged();
        QCoreApplication::processEvents();
    });
}

// The near edges (left, top) align on the smallest start, searched from the panel's far side; the
// far edges (right, bottom) on the largest end, searched from 0.
void TGBasePanel::AlignSelection(Edge edge)
{
    if (selection_->Count() == 0)
        return;
    NotifyLabelChanged();
    const bool across = edge == Edge::Left || edge == Edge::Right;
    const bool nearEdge = edge == Edge::Left || edge == Edge::Top;
    const auto start = [across](const TGGraphicControl* object) { return across ? object->Left() : object->Top(); };
    const auto extent = [across](const TGGraphicControl* object) {
        return across ? object->Width() : object->Height();
    };
    // Worked case for Right: objects at Left 10 width 50 and Left 40 width 30 give line max(0, 60,
    // 70) = 70, so they move to Left 20 and 40. For Left, the line starts at the panel width and
    // shrinks to the smallest Left.
    int line = nearEdge ? (across ? width() : height()) : 0;
    for (TGGraphicControl* object : selection_->Objects())
        line = nearEdge ? std::min(line, start(object)) : std::max(line, start(object) + extent(object));
    for (TGGraphicControl* object : selection_->Objects()) {
        const int place = nearEdge ? line : line - extent(object);
        if (across)
            object->SetLeft(place);
        else
            object->SetTop(place);
    }
    update();
}

void TGBasePanel::CenterSelection(Qt::Orientation orientation)
{
    for (TGGraphicControl* object : selection_->Objects())
        object->CenterOnPanel(orientation);
    update();
}

void TGBasePanel::LockAll(bool locked)
{
    for (TGGraphicControl* object : LabelObjects())
        if (object->Locked() != locked)
            object->SetLocked(locked);
}

void TGBasePanel::MarkAllSelectable(bool selectable)
{
    for (TGGraphicControl* object : LabelObjects())
        object->SetUnselectable(!selectable);
}

void TGBasePanel::FontCommand()
{
    if (selection_->Count() == 0)
        return;
    // The dialog starts from the panel's font; if it yields no font, no object changes.
    if (const std::optional<CanvasFont> chosen = ChooseCanvasFont(ContainerFont())) {
        for (TGGraphicControl* object : selection_->Objects())
            object->SetObjectFont(*chosen);
    }
    update();
}

// ---- Menus --------------------------------------------------------------------------------

// Selecting an object grabs the mouse for the selection frame, and closing a popup menu hands
// that grab back; a dialog a command opens would then never see a click.
void TGBasePanel::ReleaseMouseCaptures()
{
    // Releases Qt's current mouse grab and then the container's own capture.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    ReleaseControlCapture();
}

QMenu* TGBasePanel::PopupMenu() const { return menu_->Menu(); }

void TGBasePanel::UpdatePopupMenu() { menu_->Update(); }

// ---- Mouse and keys -------------------------------------------------------------------------

void TGBasePanel::PanelMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    // A press that reaches the panel while a menu is open is the second press of the double-click
    // that opened it; the menu takes its release, so a band begun now would never end.
    if (QApplication::activePopupWidget())
        return;
    // The band is anchored at the press point. A right press resets the band but opens the panel
    // menu there instead of starting a band.
    rubberRect_ = {x, y, x, y};
    if (button == Qt::LeftButton) {
        rubberBanding_ = true;
        Cursors::SetScreenCursor(crPanelHandPoint);
    } else {
        menu_->Menu()->popup(mapToGlobal(QPoint(x, y)));
    }
}

void TGBasePanel::PanelMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y)
{
    if (!rubberBanding_)
        return;
    Cursors::SetScreenCursor(crPanelHandPoint);
    // Repaints the old band's area and then the new one's, so the previous XOR outline is
    // repainted away.
    UpdateAround(rubberRect_);
    rubberRect_.Right = x;
    rubberRect_.Bottom = y;
    UpdateAround(rubberRect_);
}

void TGBasePanel::PanelMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    if (rubberBanding_) {
        // A leftward drag leaves Right below Left. Pressing at 100 and releasing at 40 gives Left
        // 40 and Right 100; Top and Bottom are handled the same way below.
        if (rubberRect_.Right < rubberRect_.Left) {
            rubberRect_.Right = rubberRect_.Left;
            rubberRect_.Left = x;
        }
        if (rubberRect_.Bottom < rubberRect_.Top) {
            rubberRect_.Bottom = rubberRect_.Top;
            rubberRect_.Top = y;
        }
        // The flag is cleared before the repaint, so the next paint no longer draws the band.
        rubberBanding_ = false;
        UpdateAround(rubberRect_);
        if (pointing_) {
            SelectInRect(rubberRect_);
            selection_->update();
        } else {
            // When not pointing, the band becomes the new object's rectangle, then listeners get
            // the same rectangle.
            CreateToolObject(rubberRect_);
            if (DroppedObjectEvent)
                DroppedObjectEvent(rubberRect_);
        }
    }
    if (pointing_)
        Cursors::SetScreenCursor(crDefault);
}

void TGBasePanel::ContainerMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // Container mouse events already arrive in panel coordinates.
    PanelMouseDown(button, shift, x, y);
}

void TGBasePanel::ContainerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    PanelMouseMove(buttons, shift, x, y);
}

void TGBasePanel::ContainerMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    PanelMouseUp(button, shift, x, y);
}

void TGBasePanel::ObjectMouseDown(TGGraphicControl* object, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                  int y)
{
    // When drawing, or when the object is unselectable, the press passes through as a panel press
    // at the matching panel point.
    if (!pointing_ || object->Unselectable()) {
        PanelMouseDown(button, shift, x + object->Left(), y + object->Top());
        return;
    }
    // Without Shift the press replaces the selection; with Shift it adds to it.
    if (!(Keyboard::ShiftDown()))
        selection_->Clear();
    selection_->AddPressed(object);
    selection_->update();
    // A right press that leaves exactly one object selected opens that object's menu at the
    // cursor.
    if (selection_->Count() == 1 && button == Qt::RightButton)
        object->PopupObjectMenu(QCursor::pos());
}

void TGBasePanel::ObjectMouseMove(TGGraphicControl* object, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift,
                                  int x, int y)
{
    if (pointing_)
        Cursors::SetScreenCursor(crPanelHandPoint);
    PanelMouseMove(buttons, shift, x + object->Left(), y + object->Top());
}

void TGBasePanel::ObjectMouseUp(TGGraphicControl* object, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                int y)
{
    PanelMouseUp(button, shift, x + object->Left(), y + object->Top());
}

void TGBasePanel::ObjectDblClick(TGGraphicControl* object)
{
    object->PopupObjectMenu(QCursor::pos());
    // Flags the frame that the last click was a double-click.
    selection_->SetDoubleClicked(true);
}

void TGBasePanel::FrameDblClick(const QPoint& panelPoint)
{
    // With several objects selected, a double-click does nothing and the frame's flag is not set.
    if (selection_->Count() > 1)
        return;
    if (TGGraphicControl* object = selection_->ObjectAt(panelPoint)) {
        // An object with an edit handler is edited as one undoable change; otherwise its menu
        // opens.
        if (object->OnEdit) {
            const TDesignChange change(this, QStringLiteral("Edit"), TDesignHistory::Scope::Selection, object);
            object->OnEdit(this);
        } else {
            object->PopupObjectMenu(QCursor::pos());
        }
    }
    selection_->SetDoubleClicked(true);
}

void TGBasePanel::PanelKeyDown(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Ctrl+C, Ctrl+V and Ctrl+X map to Copy, Paste and Cut; Delete counts only without Ctrl. Other
    // keys do nothing here.
    if (ctrl && event->key() == Qt::Key_C)
        SelectionCommand(Command::Copy);
    else if (ctrl && event->key() == Qt::Key_V)
        SelectionCommand(Command::Paste);
    else if (ctrl && event->key() == Qt::Key_X)
        SelectionCommand(Command::Cut);
    else if (!ctrl && event->key() == Qt::Key_Delete)
        SelectionCommand(Command::Delete);
}

void TGBasePanel::keyPressEvent(QKeyEvent* event) { PanelKeyDown(event); }

bool TGBasePanel::event(QEvent* event)
{
    if (event->type() == RefreshSelectionMessage) {
        // Refits the frame around the selected objects once an object has reported new bounds.
        selection_->RefitToSelection();
        return true;
    }
    // Arrow keys, Tab and Enter belong to the panel, not to focus navigation.
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        // Every key press is consumed here, including keys PanelKeyDown ignores.
        return true;
    }
    return ControlContainer::event(event);
}

// ---- Paint ----------------------------------------------------------------------------------

ClipRegion TGBasePanel::OutlineRegion() const
{
    // One pixel larger than the panel, so the clip also covers the outline drawn at width and
    // height.
    const int w = width() + 1;
    const int h = height() + 1;
    switch (shape_) {
    case lsRectangle: return ClipRegion::Rect(QRect(0, 0, w, h));
    case lsEllipse: return ClipRegion::Ellipse(0, 0, w, h);
    case lsRoundRect: break;
    }
    // A round rectangle with 24-pixel corners covers lsRoundRect and any other value.
    return ClipRegion::RoundRect(0, 0, w, h, 24, 24);
}

void TGBasePanel::PaintBackground(Canvas& canvas)
{
    canvas.SetBrush({clWhite, BrushStyle::bsSolid});
    // The whole panel is filled white first, so the areas outside a round or elliptical outline
    // stay white.
    canvas.FillRect(rect());
    const ClipRegion outline = OutlineRegion();
    // Each picture is stretched over the whole panel and clipped to the outline; the colour
    // picture is drawn over the plain one.
    for (const QImage* picture : {&picture_, &colorPicture_}) {
        if (picture->isNull())
            continue;
        canvas.SelectClipRegion(outline);
        canvas.StretchDraw(rect(), *picture);
        canvas.RemoveClip();
    }
    if (drawOutline_) {
        canvas.SetPen({clBlack, 1, PenStyle::psSolid, PenMode::pmCopy});
        canvas.SetBrush({clWhite, BrushStyle::bsClear});
        switch (shape_) {
        case lsRoundRect: canvas.RoundRect(0, 0, width(), height(), 24, 24); break;
        case lsEllipse: canvas.Ellipse(0, 0, width(), height()); break;
        case lsRectangle: canvas.Rectangle(0, 0, width(), height()); break;
        }
    }
    // The grid is painted last, so it is ANDed over the pictures and the outline.
    if (showGrid_)
        PaintGrid(canvas);
}

void TGBasePanel::PaintGrid(Canvas& canvas)
{
    // An 8 x 8 pattern combined by AND: dots where x and y are 2 modulo the grid step.
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    // A step of 4 puts dots at (2,2), (2,6), (6,2) and (6,6) in the tile; a step of 8 puts one at
    // (2,2).
    for (int y = 2; y < 8; y += GridStep())
        for (int x = 2; x < 8; x += GridStep())
            pattern.setPixelColor(x, y, GridDotColor());
    canvas.SelectClipRegion(OutlineRegion());
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    // Brush origin 0,0 aligns the tiles with the panel, so the dots fall where both panel
    // coordinates are 2 modulo the step.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(rect(), QBrush(pattern));
    painter.restore();
    canvas.RemoveClip();
}

void TGBasePanel::PaintOverlay(Canvas& canvas)
{
    if (rubberBanding_)
        DrawXorOutline(canvas, rubberRect_.Normalized());
    if (feedbackOutline_)
        DrawXorOutline(canvas, *feedbackOutline_);
}

// A dotted white outline in XOR: drawing it again erases it, whatever lies beneath.
void TGBasePanel::DrawXorOutline(Canvas& canvas, const TRect& outline)
{
    canvas.SetPen({clWhite, 1, PenStyle::psDot, PenMode::pmXor});
    canvas.SetBrush({clWhite, BrushStyle::bsClear});
    canvas.Rectangle(outline.Left, outline.Top, outline.Right, outline.Bottom);
    // Restores a plain black copy pen, so later drawing is not XORed.
    canvas.SetPen({clBlack, 1, PenStyle::psSolid, PenMode::pmCopy});
}

void TGBasePanel::ShowFeedbackOutline(const TRect& outline)
{
    // The outline on show is repainted away first, since only one is shown at a time.
    HideFeedbackOutline();
    feedbackOutline_ = outline;
    UpdateAround(outline);
}

void TGBasePanel::HideFeedbackOutline()
{
    if (!feedbackOutline_)
        return;
    UpdateAround(*feedbackOutline_);
    feedbackOutline_.reset();
}

// Widening the area by one pixel on each side makes sure the outline's edge pixels are repainted
// too.
void TGBasePanel::UpdateAround(const TRect& outline) { update(outline.Normalized().ToQRect().adjusted(-1, -1, 1, 1)); }
