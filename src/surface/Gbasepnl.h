#pragma once

// The label panel: the surface on which one label is designed. Its children are the label
// objects plus one selection frame. It paints the label background (white, the stock art, the
// outline, the grid), turns mouse drags into a rubber band or a new object, selects objects,
// offers the panel menu, scales everything when the zoom changes and reports design changes.

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>
#include <optional>

#include "merge/LabelContext.h"
#include "platform/Arith.h"
#include "platform/Geometry.h"
#include "platform/GraphicControl.h"
#include "surface/DesignHistory.h"
#include "surface/LabelZoom.h"
#include "surface/PanelClipboard.h"

class QMenu;
class TGGraphicControl;
class TGHandle;
class TObjectStreams;
class TPanelMenu;

namespace platform {
class Report;
}

class TGBasePanel : public platform::ControlContainer {
    Q_OBJECT
    Q_PROPERTY(bool Pointing READ Pointing WRITE SetPointing)
    Q_PROPERTY(bool DrawOutline READ DrawOutline WRITE SetDrawOutline)
    Q_PROPERTY(bool Printing READ Printing WRITE SetPrinting)
    Q_PROPERTY(TLabelShapeType Shape READ Shape WRITE SetShape)
    Q_PROPERTY(TGridSize GridSize READ GridSize WRITE SetGridSize)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)
    Q_PROPERTY(bool SnapToGrid READ SnapToGrid WRITE SetSnapToGrid)
    Q_CLASSINFO("default:Shape", "lsRoundRect")

public:
    enum TLabelShapeType { lsRectangle, lsRoundRect, lsEllipse };
    Q_ENUM(TLabelShapeType)
    enum TGridSize { gs4x4, gs8x8 };
    Q_ENUM(TGridSize)
    enum class Command { Cut, Copy, Paste, Delete };

    // The window message a label object posts after a change of its bounds.
    static constexpr QEvent::Type RefreshSelectionMessage = static_cast<QEvent::Type>(QEvent::User + 42);

    // `owner` owns the label objects and names them; the panel is their visual parent.
    TGBasePanel(QObject* owner, QWidget* parent);
    ~TGBasePanel() override;

    QObject* Owner() const { return owner_; }
    TGHandle* Selection() const { return selection_; }
    // Undo and redo of the changes to this panel's design.
    TDesignHistory& History() { return history_; }

    bool Pointing() const { return pointing_; }
    void SetPointing(bool pointing) { pointing_ = pointing; }
    bool DrawOutline() const { return drawOutline_; }
    void SetDrawOutline(bool draw);
    bool Printing() const { return printing_; }
    void SetPrinting(bool printing) { printing_ = printing; }
    bool Previewing() const { return previewing_; }
    void SetPreviewing(bool previewing) { previewing_ = previewing; }
    TLabelShapeType Shape() const { return shape_; }
    void SetShape(TLabelShapeType shape);
    TGridSize GridSize() const { return gridSize_; }
    void SetGridSize(TGridSize size);
    bool ShowGrid() const { return showGrid_; }
    void SetShowGrid(bool show);
    bool SnapToGrid() const { return snapToGrid_; }
    void SetSnapToGrid(bool snap);
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    const QImage& ColorPicture() const { return colorPicture_; }
    void SetColorPicture(const QImage& picture);

    platform::Single Zoom() const { return zoom_.Zoom(); }
    bool Zooming() const { return zooming_; }
    // Shows the label and its objects at `factor` (above 0); the design does not change.
    void SetZoom(platform::Single factor);
    // The label's size at 100 % in pixels, unrounded (inches times pixels per inch); the panel
    // shows it at the zoom, each side rounded. A panel resized directly takes its new size at
    // the current zoom as the label's size.
    void SetLabelSize(double width, double height);
    double LabelWidth() const;
    double LabelHeight() const;

    // The clipboard the panel's Cut, Copy and Paste use. Copies of the design, such as the print
    // dialog's hidden panel, leave the user's clipboard files alone (they do not own them).
    TPanelClipboard& Clipboard() { return clipboard_; }
    QString ClipboardFile() const { return clipboard_.File(); }
    QString TempFile() const { return clipboard_.TempFile(); }
    bool OwnsClipboardFiles() const { return clipboard_.OwnsFiles(); }
    void SetOwnsClipboardFiles(bool owns) { clipboard_.SetOwnsFiles(owns); }
    bool RubberBanding() const { return rubberBanding_; }
    // The mouse or the arrow keys are in the middle of changing the design: a rubber band, a drag
    // or resize of the selection, or a key move not yet released.
    bool GestureInProgress() const;
    platform::TRect RubberRect() const { return rubberRect_; }

    // The dotted XOR outline the selection frame shows while objects are dragged or moved by
    // keys (exclusive corners); only one is on show at a time.
    void ShowFeedbackOutline(const platform::TRect& outline);
    void HideFeedbackOutline();
    std::optional<platform::TRect> FeedbackOutline() const { return feedbackOutline_; }

    // The label objects in child order (back to front), without the selection frame.
    QList<TGGraphicControl*> LabelObjects() const;

    void NotifyLabelChanged();
    void AddObject(TGGraphicControl* object, const platform::TRect& rect);
    QString UniqueName(const QString& prefix) const;
    void HookObject(TGGraphicControl* object);
    // Takes the object off the design at once and releases it later (see FreeObject).
    void TakeObject(TGGraphicControl* object) { FreeObject(object); }
    void AdoptObjects();
    void ClearObjects();
    void NextCountAll();
    void ResetCountAll();
    void SelectInRect(const platform::TRect& rect);
    void SelectAll();
    void ObjectCommand(TGGraphicControl* object, Command command);
    // Frees the mouse from every grab, before a menu command runs.
    void ReleaseMouseCaptures();
    void SelectionCommand(Command command);
    enum class Edge { Left, Right, Top, Bottom };
    // Moves every selected object to the edge of the selection that lies farthest that way.
    void AlignSelection(Edge edge);
    // Centres every selected object on the panel across `orientation` (Qt::Horizontal: left to
    // right).
    void CenterSelection(Qt::Orientation orientation);
    void LockAll(bool locked);
    void MarkAllSelectable(bool selectable);
    void FontCommand();
    // The panel's key handler (clipboard keys and Delete).
    void PanelKeyDown(QKeyEvent* event);
    // Mouse on the panel, in panel coordinates.
    void PanelMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PanelMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void PanelMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ToggleAtPoint(const QPoint& panelPoint);
    // Double-click handling of objects (direct) and of the selection frame.
    void ObjectDblClick(TGGraphicControl* object);
    void FrameDblClick(const QPoint& panelPoint);

    QMenu* PopupMenu() const;
    // Sets the enabled states of the panel menu as they are just before it opens.
    void UpdatePopupMenu();

    // The streams the clipboard commands and Clone write and read objects through; null (the
    // default) leaves those commands off. The panel does not own them.
    TObjectStreams* ObjectStreams() const { return clipboard_.Streams(); }
    void SetObjectStreams(TObjectStreams* streams) { clipboard_.SetStreams(streams); }

    // The column names of the data file known for the design on show (chosen in the print dialog
    // or remembered for the design), which the objects' text dialogs offer as fields to insert;
    // empty when none is known.
    const QStringList& MergeColumns() const { return mergeColumns_; }
    void SetMergeColumns(const QStringList& columns) { mergeColumns_ = columns; }

    std::function<void(const platform::TRect&)> DroppedObjectEvent;
    std::function<void(QObject*)> LabelChangedEvent;

    virtual void CreateToolObject(const platform::TRect&) { }
    virtual void ObjectMouseDown(TGGraphicControl* object, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                 int y);
    virtual void ObjectCloned() { }
    // Prints the objects back to front at one label position, all for the same label.
    virtual void PrintObjects(platform::Report& report, double x, double y, const merge::TLabelContext& label);
    // Moves objects lying below or right of the label back onto it (a smaller layout): the top
    // to 10 pixels above the bottom, the left to 20 pixels left of the right edge, at 100 %.
    void KeepObjectsInside();
    // The objects a label file leaves out: at 100 % wholly right of or below the label, or
    // without size.
    QList<TGGraphicControl*> StrayObjects() const;
    // Frees the stray objects as one change of their own; returns how many went.
    int RemoveStrayObjects();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void PaintBackground(platform::Canvas& canvas) override;
    void PaintOverlay(platform::Canvas& canvas) override;
    void ContainerMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void ContainerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y) override;
    void ContainerMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;

private:
    void ObjectMouseMove(TGGraphicControl* object, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void ObjectMouseUp(TGGraphicControl* object, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FreeObject(TGGraphicControl* object);
    bool IsStray(const TGGraphicControl& object) const;
    // The label's size in pixels at 100 %, whatever the zoom shown.
    QSize FullSizeLabel() const;
    void Paste();
    void PaintGrid(platform::Canvas& canvas);
    platform::ClipRegion OutlineRegion() const;
    void DrawXorOutline(platform::Canvas& canvas, const platform::TRect& outline);
    void UpdateAround(const platform::TRect& outline);
    int GridStep() const { return gridSize_ == gs4x4 ? 4 : 8; }

    QObject* owner_;
    TGHandle* selection_ = nullptr;
    bool pointing_ = true;
    bool drawOutline_ = false;
    bool printing_ = false;
    bool previewing_ = false;
    TLabelShapeType shape_ = lsRoundRect;
    TGridSize gridSize_ = gs4x4;
    bool showGrid_ = false;
    bool snapToGrid_ = false;
    QImage picture_;
    QImage colorPicture_;

    TLabelZoom zoom_;
    bool zooming_ = false;
    TPanelClipboard clipboard_;
    bool rubberBanding_ = false;
    platform::TRect rubberRect_; // anchor in Left/Top, moving corner in Right/Bottom
    std::optional<platform::TRect> feedbackOutline_;
    std::unique_ptr<TPanelMenu> menu_;
    TDesignHistory history_{*this};
    QStringList mergeColumns_;
};

// Shows a panel at zoom 1.0 for as long as it lives, so that what is written or read meanwhile is
// the design at 100 %, as label files and the clipboard hold it; then shows the panel at its zoom
// again and runs `restored` (the main window sizes its design area to the panel).
class TFullSizeView {
public:
    explicit TFullSizeView(TGBasePanel& panel, std::function<void()> restored = {});
    ~TFullSizeView();
    TFullSizeView(const TFullSizeView&) = delete;
    TFullSizeView& operator=(const TFullSizeView&) = delete;

private:
    TGBasePanel& panel_;
    const platform::Single shown_;
    const std::function<void()> restored_;
};
