#pragma once

// The base of every label object: a windowless control on the label panel with the two
// published flags Locked and Unselectable, a display scale, the common object menu, the
// selection markers and the bounds bookkeeping that tells the panel when the design changed.
//
// Zoom is a view. Each object keeps its bounds at 100 % at full precision (TDesignBounds); what
// it shows are those values times the zoom, each rounded (ShownAtZoom). A zoom step only shows
// the same design at another scale; a change of the shown bounds by anything else (a drag, a
// resize, the arrow keys, a paste offset) is an edit, and each value it changes is stored as
// the shown value divided by the zoom. Size-to-content rules work on the 100 % bounds.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

#include "merge/LabelContext.h"
#include "platform/Arith.h"
#include "platform/Geometry.h"
#include "platform/GraphicControl.h"
#include "surface/ChangedValue.h"

class QAction;
class QMenu;
class TGBasePanel;

namespace platform {
class Report;
}

// An object's place and size at 100 %, unrounded.
struct TDesignBounds {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    bool operator==(const TDesignBounds&) const = default;
};

// What an object says about one printed label before a print starts, each as a sentence's
// clause for the user: why the label cannot print as designed (it stops the print), or what may
// make it useless although it prints (the user decides).
struct TPrintCheck {
    QString Refusal;
    QString Warning;
};

// The pixels shown for a 100 % value at a zoom: the product rounded, halves to even.
int ShownAtZoom(double value, platform::Single zoom);

// The largest position (either sign) and size a label file holds for an object at 100 %. The
// design is kept within it, so that whatever is saved can be read again.
constexpr int MaxStoredCoordinate = 32767;
bool WithinStoredLimits(const QRect& bounds);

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
    // Shows the 100 % bounds at `newZoom`; only the panel's SetZoom calls it.
    void SetZoomFactor(platform::Single newZoom);
    // Takes the present bounds as shown at `zoom` (an object placed on, or read onto, a panel
    // at that zoom): their 100 % values are the shown ones divided by the zoom.
    void AssignZoomFactor(platform::Single zoom);

    const TDesignBounds& Design() const { return design_; }
    // The 100 % size rounded to whole pixels, the size the sizing rules work on.
    int DesignWidth() const { return platform::Round(design_.Width); }
    int DesignHeight() const { return platform::Round(design_.Height); }
    // Sets the 100 % bounds and shows them at the current zoom.
    void SetDesignBounds(const TDesignBounds& bounds);
    void SetDesignSize(int width, int height);

    // The panel this object lives on, or nullptr when its parent is not a label panel.
    TGBasePanel* Panel() const;
    // The columns of the data file known for the design this object belongs to, which its text
    // dialog offers as fields; empty off a panel.
    QStringList MergeColumns() const;

    // Tells the panel that the design changed (silent on a printing panel).
    void NotifyChanged();
    void CenterVertically() { CenterOnPanel(Qt::Vertical); }
    void CenterHorizontally() { CenterOnPanel(Qt::Horizontal); }
    // Centres the object on its panel across `orientation` (Qt::Horizontal: left to right), with
    // truncated halves.
    void CenterOnPanel(Qt::Orientation orientation);

    // The object menu, built on first use (an object that was never loaded has none): a design
    // of many objects spends nothing on menus that are never opened.
    QMenu* ObjectMenu();
    void PopupObjectMenu(const QPoint& globalPos);
    QRect CachedBounds() const { return cachedBounds_; }

    // The object is complete (made by a tool, read or cloned): from now on it has a menu.
    void Loaded() override;
    // Fills the object menu when it is first wanted: the common items; descendants append theirs
    // after calling this.
    virtual void BuildMenu();
    // Re-synchronises after a change of bounds; descendants call this first.
    virtual void AdjustBounds();
    // Refreshes the check marks of the object menu just before it opens.
    virtual void UpdateMenuChecks() { }
    // Takes the panel's font command (text objects).
    virtual void SetObjectFont(const platform::CanvasFont&) { }
    // Counter objects step after each printed label and return to their start before a run.
    virtual void NextCount() { }
    virtual void ResetCount() { }
    // Draws the object on a report; x and y are the label position's top-left in inches. Text
    // that holds placeholders is filled for `label` as it prints; the object itself never changes.
    virtual void PrintObject(platform::Report&, double, double, const merge::TLabelContext&) { }
    // The texts the object fills for each printed label, placeholders and all, so that a print
    // can check them against the data file before it starts.
    virtual QStringList MergeTexts() const { return {}; }
    // How the object prints `label` on a device of `dpi` dots per inch (a barcode whose data is
    // invalid, or whose modules are too narrow); checked before a print starts, for every record
    // when the object fills texts per label.
    virtual TPrintCheck CheckPrint(const merge::TLabelContext&, int) const { return {}; }

    // Appends an item to the object menu, for descendants and the menu items objects share. Its
    // command is one change of the design, named by the caption, which undo takes back as a
    // whole, dialogs included.
    QAction* AddMenuItem(const QString& caption, std::function<void()> action);
    // A submenu of the object menu, and an item in it: its change is named by the submenu's title.
    QMenu* AddSubmenu(const QString& title);
    QAction* AddMenuItem(QMenu* submenu, const QString& caption, std::function<void()> action);

    // Raised by a double-click when assigned (objects with an editor of their own).
    platform::NotifyEvent OnEdit;

protected:
    // True while a zoom step shows the bounds at the new zoom: nothing then is an edit, and no
    // size-to-content rule runs.
    bool ShowingZoom() const { return showingZoom_; }
    // Descendants draw themselves and then call this last, so the markers lie on top.
    void Paint() override;
    void BoundsChanged() override;
    void FontChanged() override;
    void MouseLeave() override;
    // What setters run after storing a changed value (StoreChanged): a repaint, telling the
    // panel that the design changed, and the same except while the object is read from a file.
    auto Repaint()
    {
        return [this] { Invalidate(); };
    }
    auto Notify()
    {
        return [this] { NotifyChanged(); };
    }
    auto NotifyUnlessReading()
    {
        return [this] {
            if (!IsReading())
                NotifyChanged();
        };
    }
    void AddMenuSeparator();

private:
    void CreateMenu();
    void Clone();
    void ToggleLocked();
    void ShowDesign();
    void TakeEditedBounds();

    bool locked_ = false;
    bool unselectable_ = false;
    platform::Single zoomFactor_ = 1.0f;
    TDesignBounds design_;
    bool showingZoom_ = false;
    bool showingDesign_ = false;
    QRect cachedBounds_{0, 0, 0, 0};
    bool adjusting_ = false;
    bool hasMenu_ = false;
    std::unique_ptr<QMenu> objectMenu_;
    QAction* lockedItem_ = nullptr;
    QAction* cutItem_ = nullptr;
    QAction* copyItem_ = nullptr;
    QAction* cloneItem_ = nullptr;
};

// The eight (one object selected) or four (several) marker squares around `bounds`.
QVector<QRect> SelectionMarkerRects(const QRect& bounds, bool singleSelection);
