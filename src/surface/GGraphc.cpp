/*
 * Base of the objects on a label panel. It keeps each object's bounds at 100 % zoom as unrounded
 * doubles and shows them rounded at the current zoom. Edits to the shown bounds flow back only for
 * the values that changed, and changes of bounds, font, lock and selectability notify the panel
 * unless the object is reading. A lazily built context menu runs each item inside a TDesignChange,
 * so one click becomes one undo step. Selected objects paint their markers directly on the panel.
 */
#include "surface/GGraphc.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/Cursors.h"
#include "surface/GHandle.h"
#include "surface/Gbasepnl.h"
#include "surface/ObjectStreams.h"

using namespace platform;

TGGraphicControl::TGGraphicControl(QObject* owner)
    : GraphicControl(owner)
{
}

TGGraphicControl::~TGGraphicControl() = default;

// Null when the parent is not a TGBasePanel; every method that needs the panel checks for this.
TGBasePanel* TGGraphicControl::Panel() const { return qobject_cast<TGBasePanel*>(Parent()); }

QStringList TGGraphicControl::MergeColumns() const
{
    // Without a panel there are no merge columns.
    const TGBasePanel* panel = Panel();
    return panel ? panel->MergeColumns() : QStringList();
}

void TGGraphicControl::SetLocked(bool locked)
{
    if (locked == locked_)
        return;
    locked_ = locked;
    // While reading, the flag is stored without updating the menu check or notifying the panel.
    if (IsReading())
        return;
    if (lockedItem_)
        lockedItem_->setChecked(locked_);
    NotifyChanged();
}

void TGGraphicControl::SetUnselectable(bool unselectable)
{
    if (unselectable == unselectable_)
        return;
    unselectable_ = unselectable;
    if (IsReading())
        return;
    NotifyChanged();
    // Becoming unselectable also drops the object from the current selection.
    if (unselectable_ && Panel())
        Panel()->Selection()->Remove(this);
}

void TGGraphicControl::NotifyChanged()
{
    TGBasePanel* panel = Panel();
    // Changes made while the panel is printing are not reported.
    if (panel && !panel->Printing())
        panel->NotifyLabelChanged();
}

// Example: a design value of 10.4 at zoom 1.5 gives 15.6, which Round turns into 16.
int ShownAtZoom(double value, Single zoom) { return Round(value * static_cast<double>(zoom)); }

void TGGraphicControl::SetZoomFactor(Single newZoom)
{
    if (newZoom == zoomFactor_)
        return;
    // The flag keeps BoundsChanged from taking the rounded shown bounds back into the design
    // bounds while ShowDesign moves the object.
    const bool wasShowingZoom = std::exchange(showingZoom_, true);
    zoomFactor_ = newZoom;
    ShowDesign();
    AdjustBounds();
    showingZoom_ = wasShowingZoom;
}

// Keeps the shown bounds and derives the design bounds from them. Example: a Left of 30 at zoom
// 1.5 gives 20.
void TGGraphicControl::AssignZoomFactor(Single zoom)
{
    if (zoom == zoomFactor_)
        return;
    zoomFactor_ = zoom;
    const double z = zoom;
    design_ = {Left() / z, Top() / z, Width() / z, Height() / z};
}

bool WithinStoredLimits(const QRect& bounds)
{
    return std::abs(bounds.x()) <= MaxStoredCoordinate && std::abs(bounds.y()) <= MaxStoredCoordinate
        && bounds.width() >= 0 && bounds.width() <= MaxStoredCoordinate && bounds.height() >= 0
        && bounds.height() <= MaxStoredCoordinate;
}

namespace {

// A fit to a very long caption read from a damaged file could ask for more than a file holds.
TDesignBounds WithinStoredLimits(const TDesignBounds& bounds)
{
    // Example: a width of twice the limit is cut to the limit, and a negative width becomes 0.
    const double limit = MaxStoredCoordinate;
    return {std::clamp(bounds.Left, -limit, limit), std::clamp(bounds.Top, -limit, limit),
            std::clamp(bounds.Width, 0.0, limit), std::clamp(bounds.Height, 0.0, limit)};
}

} // namespace

void TGGraphicControl::SetDesignBounds(const TDesignBounds& wanted)
{
    const TDesignBounds bounds = WithinStoredLimits(wanted);
    // Clamping comes first, so bounds that are equal after clamping change nothing.
    if (bounds == design_)
        return;
    design_ = bounds;
    const QRect shown = BoundsRect();
    ShowDesign();
    // A change too small to show at this zoom still changes the design.
    if (BoundsRect() == shown)
        NotifyChanged();
}

void TGGraphicControl::SetDesignSize(int width, int height)
{
    // Only the size is replaced; Left and Top keep their unrounded values.
    SetDesignBounds({design_.Left, design_.Top, static_cast<double>(width), static_cast<double>(height)});
}

void TGGraphicControl::ShowDesign()
{
    // The flag tells BoundsChanged that the shown change comes from the design bounds, not from an
    // edit.
    const bool wasShowingDesign = std::exchange(showingDesign_, true);
    SetBounds(ShownAtZoom(design_.Left, zoomFactor_), ShownAtZoom(design_.Top, zoomFactor_),
              ShownAtZoom(design_.Width, zoomFactor_), ShownAtZoom(design_.Height, zoomFactor_));
    showingDesign_ = wasShowingDesign;
}

// Only the values the edit changed are taken, so the others keep their full precision.
void TGGraphicControl::TakeEditedBounds()
{
    const double z = zoomFactor_;
    // Example: design Left 10.4 at zoom 1.5 shows 16; a drag to 20 differs, so Left becomes 13.33,
    // while an unmoved Top keeps its exact value.
    const auto take = [z, this](double& design, int shown) {
        if (shown != ShownAtZoom(design, zoomFactor_))
            design = shown / z;
    };
    take(design_.Left, Left());
    take(design_.Top, Top());
    take(design_.Width, Width());
    take(design_.Height, Height());
}

void TGGraphicControl::AdjustBounds()
{
    // A guard against re-entry when NotifyChanged or a posted event leads back here.
    if (adjusting_)
        return;
    adjusting_ = true;
    // An all-zero rect means nothing has been recorded yet, so the first call records the bounds
    // without notifying.
    if (cachedBounds_ == QRect(0, 0, 0, 0))
        cachedBounds_ = BoundsRect();
    if (BoundsRect() != cachedBounds_) {
        NotifyChanged();
        cachedBounds_ = BoundsRect();
        if (TGBasePanel* panel = Panel())
            QCoreApplication::postEvent(panel, new QEvent(TGBasePanel::RefreshSelectionMessage));
    }
    adjusting_ = false;
}

void TGGraphicControl::BoundsChanged()
{
    // Only bounds changed from outside zoom and design updates are taken into the design bounds.
    if (!showingZoom_ && !showingDesign_)
        TakeEditedBounds();
    if (!IsReading())
        AdjustBounds();
}

void TGGraphicControl::FontChanged() { NotifyChanged(); }

void TGGraphicControl::MouseLeave()
{
    // The cursor reverts to default while the panel is pointing, and to the drag cursor otherwise.
    if (TGBasePanel* panel = Panel())
        Cursors::SetScreenCursor(panel->Pointing() ? crDefault : crDrag);
}

void TGGraphicControl::CenterOnPanel(Qt::Orientation orientation)
{
    TGBasePanel* panel = Panel();
    if (!panel)
        return;
    // The object's half size is subtracted from the panel's half size along the chosen axis only.
    if (orientation == Qt::Horizontal)
        SetLeft(Div(panel->width(), 2) - Div(Width(), 2));
    else
        SetTop(Div(panel->height(), 2) - Div(Height(), 2));
    NotifyChanged();
    QCoreApplication::processEvents();
    panel->update();
}

void TGGraphicControl::Loaded()
{
    GraphicControl::Loaded();
    // Bounds read from a file are where the object starts, not a change of the design.
    cachedBounds_ = BoundsRect();
    // The menu can only be built after Loaded, so ObjectMenu returns null before then.
    hasMenu_ = true;
}

QMenu* TGGraphicControl::ObjectMenu()
{
    // The menu is built on first request and reused afterwards.
    if (!objectMenu_ && hasMenu_)
        CreateMenu();
    return objectMenu_.get();
}

QAction* TGGraphicControl::AddMenuItem(const QString& caption, std::function<void()> action)
{
    return AddMenuItem(objectMenu_.get(), caption, std::move(action));
}

QMenu* TGGraphicControl::AddSubmenu(const QString& title) { return ObjectMenu()->addMenu(title); }

QAction* TGGraphicControl::AddMenuItem(QMenu* menu, const QString& caption, std::function<void()> action)
{
    QAction* item = menu->addAction(caption);
    // The undo step is named after the item itself, or after the submenu's title for an item in a
    // submenu.
    const QString changeName = menu == objectMenu_.get() ? caption : menu->title();
    QObject::connect(item, &QAction::triggered, this, [this, changeName, action = std::move(action)] {
        TGBasePanel* panel = Panel();
        if (panel)
            panel->ReleaseMouseCaptures();
        // The action runs inside a change of selection scope that includes this object, so its
        // edits and notifications become one step.
        const TDesignChange change(panel, changeName, TDesignHistory::Scope::Selection, this);
        action();
    });
    return item;
}

void TGGraphicControl::AddMenuSeparator() { objectMenu_->addSeparator(); }

void TGGraphicControl::CreateMenu()
{
    objectMenu_ = std::make_unique<QMenu>();
    QObject::connect(objectMenu_.get(), &QMenu::aboutToShow, this, [this] { UpdateMenuChecks(); });
    // The gesture that opened the menu is over once it closes, however it closes (a submenu's
    // item, Escape, a click elsewhere); the grab the popup hands back as it closes is freed then.
    QObject::connect(objectMenu_.get(), &QMenu::aboutToHide, this, [this] {
        // The release is deferred to the event loop, after the popup has handed back its grab.
        QTimer::singleShot(0, this, [this] {
            if (TGBasePanel* panel = Panel())
                panel->ReleaseMouseCaptures();
        });
    });
    // The clipboard commands and Clone go through the label file streams.
    QObject::connect(objectMenu_.get(), &QMenu::aboutToShow, this, [this] {
        const TGBasePanel* panel = Panel();
        // The clipboard items and Clone are disabled when the panel has no object streams.
        const bool streams = panel && panel->ObjectStreams();
        cutItem_->setEnabled(streams);
        copyItem_->setEnabled(streams);
        cloneItem_->setEnabled(streams);
    });
    BuildMenu();
}

void TGGraphicControl::BuildMenu()
{
    AddMenuItem(QStringLiteral("Bring To Front"), [this] {
        NotifyChanged();
        BringToFront();
    });
    AddMenuItem(QStringLiteral("Send To Back"), [this] {
        NotifyChanged();
        SendToBack();
        // Sending to back also clears the panel's selection.
        if (TGBasePanel* panel = Panel())
            panel->Selection()->Clear();
    });
    cutItem_ = AddMenuItem(QStringLiteral("Cut"), [this] {
        if (TGBasePanel* panel = Panel()) {
            NotifyChanged();
            panel->ObjectCommand(this, TGBasePanel::Command::Cut);
        }
    });
    copyItem_ = AddMenuItem(QStringLiteral("Copy"), [this] {
        if (TGBasePanel* panel = Panel())
            panel->ObjectCommand(this, TGBasePanel::Command::Copy);
    });
    AddMenuItem(QStringLiteral("Delete"), [this] {
        if (TGBasePanel* panel = Panel()) {
            NotifyChanged();
            panel->ObjectCommand(this, TGBasePanel::Command::Delete);
        }
    });
    cloneItem_ = AddMenuItem(QStringLiteral("Clone"), [this] { Clone(); });
    AddMenuSeparator();
    lockedItem_ = AddMenuItem(QStringLiteral("Locked"), [this] { ToggleLocked(); });
    lockedItem_->setCheckable(true);
    lockedItem_->setChecked(locked_);
    AddMenuItem(QStringLiteral("Unselectable"), [this] { SetUnselectable(true); });
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Center Vertically"), [this] { CenterVertically(); });
    AddMenuItem(QStringLiteral("Center Horizontally"), [this] { CenterHorizontally(); });
}

void TGGraphicControl::ToggleLocked() { SetLocked(!locked_); }

void TGGraphicControl::PopupObjectMenu(const QPoint& globalPos)
{
    if (QMenu* menu = ObjectMenu())
        menu->popup(globalPos);
}

void TGGraphicControl::Clone()
{
    TGBasePanel* panel = Panel();
    if (!panel || !panel->ObjectStreams())
        return;
    TGGraphicControl* copy = nullptr;
    // Failures are shown by RunShowingFailure; when they leave copy null, the method returns after
    // processing events.
    RunShowingFailure([&] { copy = panel->ObjectStreams()->CloneObject(*this); });
    QCoreApplication::processEvents();
    if (!copy)
        return;
    // The copy was read from the shown bounds; it takes the original's 100 % bounds instead.
    copy->SetDesignBounds(design_);
    // Moving the copy 25 shown pixels down only changes its design Top, because TakeEditedBounds
    // takes just the values that changed.
    copy->SetTop(Top() + 25);
    copy->BringToFront();
    panel->ObjectCloned();
    TGHandle* selection = panel->Selection();
    // If the original was selected, the copy takes its place in the selection.
    if (selection->IndexOf(this) >= 0) {
        selection->Remove(this);
        selection->Add(copy);
    }
    panel->AdoptObjects();
    NotifyChanged();
}

void TGGraphicControl::Paint()
{
    TGBasePanel* panel = Panel();
    if (!panel || !panel->SurfaceCanvas())
        return;
    const TGHandle* selection = panel->Selection();
    // Only selected objects draw anything.
    if (selection->IndexOf(this) < 0)
        return;
    const bool single = selection->Count() == 1;
    Canvas& canvas = *panel->SurfaceCanvas();
    QPainter& painter = canvas.Painter();
    // The markers reach beyond the object: draw them on the panel, outside the object's clip.
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setClipping(false);
    // A single selection uses the handle's main color; a multiple selection uses its secondary
    // color.
    canvas.SetBrush({single ? selection->Color() : selection->SecondaryColor(), BrushStyle::bsSolid});
    for (const QRect& marker : SelectionMarkerRects(BoundsRect(), single))
        canvas.FillRect(marker);
    painter.restore();
}

QVector<QRect> SelectionMarkerRects(const QRect& bounds, bool singleSelection)
{
    // The rect is grown by 2 on each side, and every marker is a 5-pixel square.
    const TRect r = TRect::FromQRect(bounds).Inflated(2, 2);
    auto square = [](int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}.ToQRect(); };
    QVector<QRect> markers = {
        square(r.Left, r.Top, r.Left + 5, r.Top + 5),
        square(r.Right - 5, r.Top, r.Right, r.Top + 5),
        square(r.Right - 5, r.Bottom - 5, r.Right, r.Bottom),
        square(r.Left, r.Bottom - 5, r.Left + 5, r.Bottom),
    };
    if (singleSelection) {
        // Example: an inflated width of 100 gives h = 50, so the top-middle marker spans Left+48
        // to Left+53.
        const int h = Trunc(r.Width() * 0.5);
        const int v = Trunc(r.Height() * 0.5);
        markers << square(r.Left + h - 2, r.Top, r.Left + h + 3, r.Top + 5)
                << square(r.Left + h - 2, r.Bottom - 5, r.Left + h + 3, r.Bottom)
                << square(r.Left, r.Top + v - 2, r.Left + 5, r.Top + v + 3)
                << square(r.Right - 5, r.Top + v - 2, r.Right, r.Top + v + 3);
    }
    return markers;
}
