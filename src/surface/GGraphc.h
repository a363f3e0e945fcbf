#pragma once

// The base of every label object: a windowless control on the label panel with the two
// published flags Locked and Unselectable, a display scale, the common object menu, the
// selection markers and the bounds bookkeeping that tells the panel when the design changed.

#include <QPoint>
#include <QRect>
#include <memory>

#include "platform/Arith.h"
#include "platform/Geometry.h"
#include "platform/GraphicControl.h"

class QAction;
class QMenu;
class TGBasePanel;

namespace platform {
class Report;
}

class TGGraphicControl : public platform::GraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(bool Unselectable READ Unselectable WRITE SetUnselectable)

public:
    explicit TGGraphicControl(QObject* owner);
    ~TGGraphicControl() override;

    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    bool Unselectable() const { return unselectable_; }
    void SetUnselectable(bool unselectable);

    platform::Single ZoomFactor() const { return zoomFactor_; }
    // Rescales the bounds from the current zoom to `newZoom`; only the panel's SetZoom calls it.
    void SetZoomFactor(platform::Single newZoom);
    // A plain assignment without rescaling, for objects adopted from a stream.
    void AssignZoomFactor(platform::Single zoom) { zoomFactor_ = zoom; }

    // The panel this object lives on, or nullptr when its parent is not a label panel.
    TGBasePanel* Panel() const;

    // Tells the panel that the design changed (silent on a printing panel).
    void NotifyChanged();
    void CenterVertically();
    void CenterHorizontally();

    QMenu* ObjectMenu() const { return objectMenu_.get(); }
    void PopupObjectMenu(const QPoint& globalPos);
    QRect CachedBounds() const { return cachedBounds_; }

    // Builds the object menu; runs once per object.
    void Loaded() override;
    // Re-synchronises after a change of bounds; descendants call this first.
    virtual void AdjustBounds();
    // Refreshes the check marks of the object menu just before it opens.
    virtual void UpdateMenuChecks() {}
    // Takes the panel's font command (text objects).
    virtual void SetObjectFont(const platform::CanvasFont&) {}
    // Counter objects step after each printed label and return to their start before a run.
    virtual void NextCount() {}
    virtual void ResetCount() {}
    // Draws the object on a report; x and y are the label position's top-left in inches.
    virtual void PrintObject(platform::Report&, double, double) {}

    // Raised by a double-click when assigned (objects with an editor of their own).
    platform::NotifyEvent OnEdit;

protected:
    // Descendants draw themselves and then call this last, so the markers lie on top.
    void Paint() override;
    void BoundsChanged() override;
    void FontChanged() override;
    void MouseLeave() override;
    // Appends an item to the object menu, for descendants adding their own commands.
    QAction* AddMenuItem(const QString& caption, std::function<void()> action);
    void AddMenuSeparator();

private:
    void BuildCommonMenu();
    void Clone();
    void ToggleLocked();

    bool locked_ = false;
    bool unselectable_ = false;
    platform::Single zoomFactor_ = 1.0f;
    QRect cachedBounds_ {0, 0, 0, 0};
    bool adjusting_ = false;
    std::unique_ptr<QMenu> objectMenu_;
    QAction* lockedItem_ = nullptr;
    QAction* cutItem_ = nullptr;
    QAction* copyItem_ = nullptr;
    QAction* cloneItem_ = nullptr;
};

// The eight (one object selected) or four (several) marker squares around `bounds`.
QVector<QRect> SelectionMarkerRects(const QRect& bounds, bool singleSelection);
