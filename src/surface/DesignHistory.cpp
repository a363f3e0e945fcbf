/*
 * Records design changes on a label panel as undoable steps and replays them.
 * TDesignHistory::BeginChange snapshots the objects a change concerns and the object order.
 * EndChange acts only for the outermost change: it compares those snapshots with the panel as it
 * is now and wraps the removed, changed and inserted objects, plus any queued layout changes, as
 * child commands of one TDesignStep pushed onto the QUndoStack. Replays find objects by name and
 * restore them in the reading state, with the history's restoring flag set so that nothing they
 * trigger is recorded. TDesignChange ties one change to a C++ scope.
 */
#include "surface/DesignHistory.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <utility>

#include "surface/GHandle.h"
#include "surface/Gbasepnl.h"
#include "surface/LabelObjectFiler.h"
#include "surface/ObjectRegistry.h"

namespace {

// The shown bounds at the present zoom; a snapshot keeps the 100 % bounds instead.
bool IsShownBound(const QString& name)
{
    // Snapshots drop these four names because they hold the rounded, zoomed values; restoring them
    // would overwrite the unrounded bounds that the snapshot stores separately.
    return name == QLatin1String("Left") || name == QLatin1String("Top") || name == QLatin1String("Width")
        || name == QLatin1String("Height");
}

// Objects are found by objectName. With two objects of the same name, QHash::insert keeps the
// later one in panel order.
QHash<QString, TGGraphicControl*> ObjectsByName(const TGBasePanel& panel)
{
    QHash<QString, TGGraphicControl*> objects;
    for (TGGraphicControl* object : panel.LabelObjects())
        objects.insert(object->objectName(), object);
    return objects;
}

// Sets the values of `wanted` that differ from `current`; both come from the same walk.
void WriteDifferingValues(TGGraphicControl& object, const TObjectSnapshot& current, const TObjectSnapshot& wanted)
{
    // Values are matched by position. When the names at an index differ, or current is shorter,
    // the wanted value is written unconditionally.
    for (qsizetype i = 0; i < wanted.Values.size(); ++i) {
        const auto& [name, value] = wanted.Values[i];
        const bool sameName = i < current.Values.size() && current.Values[i].first == name;
        if (sameName && SameValue(current.Values[i].second, value))
            continue;
        TGLabelObjectFiler::RestoreProperty(&object, name, value);
    }
}

// The reader's way: values in the reading state, so that setters run none of their follow-up
// rules (an angle's width and height swap, a counter's reset), then Loaded.
void Restore(TGGraphicControl& object, const TObjectSnapshot& current, const TObjectSnapshot& wanted)
{
    // Reading is switched on before any write, so the setters store values without notifying, and
    // BoundsChanged skips AdjustBounds.
    object.SetReading(true);
    WriteDifferingValues(object, current, wanted);
    object.SetDesignBounds(wanted.Bounds);
    object.SetParentFont(wanted.ParentFont);
    object.SetReading(false);
    object.Loaded();
    // A fit that Loaded ran keeps the bounds the object had, whatever it would choose now.
    object.SetDesignBounds(wanted.Bounds);
    object.Invalidate();
}

} // namespace

// ---- Snapshots ------------------------------------------------------------------------------

TObjectSnapshot TakeSnapshot(const TGGraphicControl& object)
{
    TObjectSnapshot snapshot;
    snapshot.ClassName = QString::fromLatin1(object.metaObject()->className());
    snapshot.Name = object.objectName();
    snapshot.ParentFont = object.ParentFont();
    snapshot.Bounds = object.Design();
    snapshot.Values = TGLabelObjectFiler::AllProperties(&object);
    // Example: a snapshot at zoom 1.5 of an object with design Left 10.4 keeps 10.4 in Bounds, not
    // the shown 16.
    snapshot.Values.removeIf([](const std::pair<QString, QVariant>& value) { return IsShownBound(value.first); });
    return snapshot;
}

bool SameValue(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType())
        return false;
    switch (a.metaType().id()) {
    case QMetaType::QByteArray: {
        const QByteArray& x = *static_cast<const QByteArray*>(a.constData());
        const QByteArray& y = *static_cast<const QByteArray*>(b.constData());
        // Two byte arrays that share a buffer are equal at once; otherwise their bytes are
        // compared.
        return (x.constData() == y.constData() && x.size() == y.size()) || x == y;
    }
    case QMetaType::QImage: {
        const QImage& x = *static_cast<const QImage*>(a.constData());
        const QImage& y = *static_cast<const QImage*>(b.constData());
        // Equal cache keys mean the same image data, so the pixel comparison only runs when the
        // keys differ.
        return x.cacheKey() == y.cacheKey() || x == y;
    }
    // Lists are compared element by element, so the byte and image shortcuts also apply inside
    // nested lists.
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!SameValue(x[i], y[i]))
                return false;
        return true;
    }
    default: return a == b;
    }
}

bool SameSnapshot(const TObjectSnapshot& a, const TObjectSnapshot& b)
{
    // Values are compared in order with their names, so the same properties listed in a different
    // order count as different.
    if (a.ClassName != b.ClassName || a.Name != b.Name || a.ParentFont != b.ParentFont || !(a.Bounds == b.Bounds)
        || a.Values.size() != b.Values.size())
        return false;
    for (qsizetype i = 0; i < a.Values.size(); ++i)
        if (a.Values[i].first != b.Values[i].first || !SameValue(a.Values[i].second, b.Values[i].second))
            return false;
    return true;
}

void RestoreSnapshot(TGGraphicControl& object, const TObjectSnapshot& snapshot)
{
    // The object's present state is taken first, so only the properties that differ from the
    // snapshot are written.
    Restore(object, TakeSnapshot(object), snapshot);
}

TGGraphicControl* CreateFromSnapshot(TGBasePanel& panel, const TObjectSnapshot& snapshot)
{
    // The object is created with the panel's owner; an unregistered class name yields no object,
    // and the snapshot is skipped.
    TGGraphicControl* object = TObjectRegistry::Create(snapshot.ClassName, panel.Owner());
    if (!object)
        return nullptr;
    object->setObjectName(snapshot.Name);
    // Reading is switched on before parenting and zoom assignment, so neither step runs
    // AdjustBounds or notifies the panel.
    object->SetReading(true);
    object->SetParent(&panel);
    // AssignZoomFactor derives design bounds from the shown ones; Restore then replaces them with
    // the snapshot's unrounded Bounds.
    object->AssignZoomFactor(panel.Zoom());
    // A fresh object is compared against its own defaults, so only values that differ from a new
    // instance are written.
    Restore(*object, TakeSnapshot(*object), snapshot);
    // The panel hooks the object only once it holds its full state.
    panel.HookObject(object);
    return object;
}

// ---- Commands -------------------------------------------------------------------------------

TPropertiesCommand::TPropertiesCommand(TGBasePanel& panel, QList<std::pair<TObjectSnapshot, TObjectSnapshot>> changes,
                                       QUndoCommand* parent)
    : QUndoCommand(parent)
    , panel_(panel)
    , changes_(std::move(changes))
{
}

void TPropertiesCommand::Apply(bool after)
{
    const QHash<QString, TGGraphicControl*> objects = ObjectsByName(panel_);
    for (const auto& [before, afterState] : changes_) {
        // The object is looked up by the name it carries before this direction runs. Example:
        // after a rename from A to B, redo looks for A and undo looks for B.
        const TObjectSnapshot& from = after ? before : afterState;
        const TObjectSnapshot& to = after ? afterState : before;
        // An object not found under that name is skipped without error.
        if (TGGraphicControl* object = objects.value(from.Name))
            RestoreSnapshot(*object, to);
    }
}

TObjectListCommand::TObjectListCommand(TGBasePanel& panel, QList<TObjectSnapshot> objects, QUndoCommand* parent)
    : QUndoCommand(parent)
    , panel_(panel)
    , objects_(std::move(objects))
{
}

void TObjectListCommand::Put()
{
    // Snapshots are recreated in list order; those whose class cannot be created are left out.
    for (const TObjectSnapshot& snapshot : objects_)
        CreateFromSnapshot(panel_, snapshot);
}

void TObjectListCommand::Take()
{
    const QHash<QString, TGGraphicControl*> objects = ObjectsByName(panel_);
    for (const TObjectSnapshot& snapshot : objects_)
        if (TGGraphicControl* object = objects.value(snapshot.Name))
            panel_.TakeObject(object);
}

TLayoutCommand::TLayoutCommand(std::function<void()> undoLayout, std::function<void()> redoLayout, QUndoCommand* parent)
    : QUndoCommand(parent)
    , undo_(std::move(undoLayout))
    , redo_(std::move(redoLayout))
{
}

// One step: its parts run in an order that leaves every object in place for the next part
// (going forward: objects leave, objects change, objects come, the layout; back: the reverse),
// then the objects take the step's order and the objects it touched are selected.
class TDesignStep : public QUndoCommand {
public:
    // The step's name is its QUndoCommand text, taken from the outermost change.
    TDesignStep(TDesignHistory& history, const QString& name)
        : QUndoCommand(name)
        , history_(history)
    {
    }

    // Names in back-to-front order; both lists stay empty when the step changed neither the order
    // nor the set of objects, and then Run reorders nothing.
    QStringList OrderBefore;
    QStringList OrderAfter;
    // Names selected after undo or redo; names that are absent at that moment are skipped.
    QStringList Touched;

    // QUndoStack::push calls redo once. std::exchange returns false that first time, so the
    // children only run on later redos.
    void redo() override
    {
        // The change itself has happened already when the step is pushed.
        if (std::exchange(pushed_, true))
            Run([this] { QUndoCommand::redo(); }, OrderAfter);
    }
    // Undo always runs, restoring the order from before the change.
    void undo() override
    {
        // The base class runs the parts, in reverse order for undo.
        Run([this] { QUndoCommand::undo(); }, OrderBefore);
    }

private:
    void Run(const std::function<void()>& parts, const QStringList& order)
    {
        TGBasePanel& panel = history_.panel_;
        // The previous value is saved so that a nested Run does not clear the flag early; while it
        // is set, BeginChange and EndChange ignore the setter notifications of the restore.
        const bool wasRestoring = std::exchange(history_.restoring_, true);
        // The selection is cleared before the parts run, so it never points at an object that a
        // Take removes.
        panel.Selection()->Clear();
        parts();
        const QHash<QString, TGGraphicControl*> objects = ObjectsByName(panel);
        // Each named object is brought to the front in turn, so the order's last name ends up in
        // front of the others it lists.
        for (const QString& name : order)
            if (TGGraphicControl* object = objects.value(name))
                object->BringToFront();
        for (const QString& name : Touched)
            if (TGGraphicControl* object = objects.value(name); object && !object->Unselectable())
                panel.Selection()->Add(object);
        panel.update();
        history_.restoring_ = wasRestoring;
    }

    TDesignHistory& history_;
    bool pushed_ = false;
};

// ---- The history ----------------------------------------------------------------------------

TDesignHistory::TDesignHistory(TGBasePanel& panel)
    : panel_(panel)
{
    // QUndoStack drops its oldest steps once more than StepLimit are pushed.
    stack_.setUndoLimit(StepLimit);
}

QStringList TDesignHistory::ObjectOrder() const
{
    QStringList names;
    for (const TGGraphicControl* object : panel_.LabelObjects())
        names.append(object->objectName());
    return names;
}

// The snapshot is taken only the first time an object is concerned, so nested changes keep the
// state it had before the outermost change began.
void TDesignHistory::Concern(TGGraphicControl* object)
{
    if (concernedObjects_.contains(object))
        return;
    concernedObjects_.insert(object);
    concerned_.append({object, TakeSnapshot(*object)});
}

void TDesignHistory::BeginChange(const QString& name, Scope scope, TGGraphicControl* object)
{
    // Changes made while a step is undone or redone are not recorded.
    if (restoring_)
        return;
    // Only the outermost call resets the pending state and records the objects, the order and the
    // selection from before the change.
    if (depth_++ == 0) {
        name_ = name;
        concerned_.clear();
        concernedObjects_.clear();
        layoutChanges_.clear();
        objectsBefore_.clear();
        for (TGGraphicControl* present : panel_.LabelObjects())
            objectsBefore_.append(present);
        orderBefore_ = ObjectOrder();
        selectedBefore_.clear();
        for (const TGGraphicControl* selected : panel_.Selection()->Objects())
            selectedBefore_.append(selected->objectName());
        if (object)
            selectedBefore_.append(object->objectName());
    }
    const QList<TGGraphicControl*> present = panel_.LabelObjects();
    // Inner changes also add their objects here, so a nested change with Scope::All concerns every
    // present object.
    const QList<TGGraphicControl*> affected = scope == Scope::All ? present : panel_.Selection()->Objects();
    for (TGGraphicControl* candidate : affected)
        Concern(candidate);
    // An object not yet on the panel is not snapshotted; if it arrives during the change it is
    // caught as inserted.
    if (object && present.contains(object))
        Concern(object);
}

void TDesignHistory::AddLayoutChange(std::function<void()> undoLayout, std::function<void()> redoLayout)
{
    // Outside a change the pair is dropped, so no step is recorded for it.
    if (depth_ > 0)
        layoutChanges_.append({std::move(undoLayout), std::move(redoLayout)});
}

void TDesignHistory::EndChange()
{
    // An EndChange without a BeginChange, or one during a restore, changes nothing. Inner ends
    // only decrement depth_.
    if (restoring_ || depth_ == 0 || --depth_ > 0)
        return;
    const QList<TGGraphicControl*> after = panel_.LabelObjects();
    const QSet<TGGraphicControl*> present(after.cbegin(), after.cend());
    QSet<TGGraphicControl*> before;
    for (const QPointer<TGGraphicControl>& object : std::as_const(objectsBefore_))
        if (object)
            before.insert(object.data());

    QList<TObjectSnapshot> removed;
    QList<std::pair<TObjectSnapshot, TObjectSnapshot>> changed;
    for (const auto& [object, snapshot] : std::as_const(concerned_)) {
        // A concerned object that was deleted, or is no longer on the panel, counts as removed
        // with its first snapshot.
        if (!object || !present.contains(object.data()))
            removed.append(snapshot);
        else if (TObjectSnapshot now = TakeSnapshot(*object); !SameSnapshot(snapshot, now))
            changed.append({snapshot, std::move(now)});
    }
    QList<TObjectSnapshot> inserted;
    for (TGGraphicControl* object : after)
        if (!before.contains(object))
            inserted.append(TakeSnapshot(*object));
    const QStringList orderAfter = ObjectOrder();
    const bool reordered = orderAfter != orderBefore_;
    concerned_.clear();
    concernedObjects_.clear();
    objectsBefore_.clear();
    // Layout changes alone are enough to push a step.
    if (removed.isEmpty() && changed.isEmpty() && inserted.isEmpty() && !reordered && layoutChanges_.isEmpty())
        return;

    // The objects the change was about (the selection, the object whose menu it came from) and
    // those it changed, brought or took away.
    auto* step = new TDesignStep(*this, name_);
    // Example: with A selected, B deleted and C pasted, Touched becomes A, B, C, and duplicates
    // are removed.
    step->Touched = selectedBefore_;
    for (const TObjectSnapshot& snapshot : std::as_const(removed))
        step->Touched.append(snapshot.Name);
    for (const auto& change : std::as_const(changed))
        step->Touched.append(change.second.Name);
    for (const TObjectSnapshot& snapshot : std::as_const(inserted))
        step->Touched.append(snapshot.Name);
    step->Touched.removeDuplicates();
    if (reordered || !removed.isEmpty() || !inserted.isEmpty()) {
        step->OrderBefore = orderBefore_;
        step->OrderAfter = orderAfter;
    }
    // Children are created in this order. QUndoCommand runs them forward on redo and backward on
    // undo: removals first going forward, and layout first going back.
    if (!removed.isEmpty())
        new TRemoveObjectsCommand(panel_, std::move(removed), step);
    if (!changed.isEmpty())
        new TPropertiesCommand(panel_, std::move(changed), step);
    if (!inserted.isEmpty())
        new TInsertObjectsCommand(panel_, std::move(inserted), step);
    for (auto& [undoLayout, redoLayout] : layoutChanges_)
        new TLayoutCommand(std::move(undoLayout), std::move(redoLayout), step);
    layoutChanges_.clear();
    // The push calls the step's redo, which skips the children because the change has already
    // happened.
    stack_.push(step);
}

// A step taken back in the middle of a drag, a resize or a key move would leave the rest of that
// gesture working on objects that are no longer what it started with (and push a step that
// drops the redo history), so undo and redo wait until the gesture has ended.
bool TDesignHistory::MayUndoNow() const { return depth_ == 0 && !restoring_ && !panel_.GestureInProgress(); }

void TDesignHistory::Undo()
{
    if (MayUndoNow())
        stack_.undo();
}

void TDesignHistory::Redo()
{
    if (MayUndoNow())
        stack_.redo();
}

void TDesignHistory::Clear()
{
    // Resetting depth_ makes the EndChange of a TDesignChange still alive return without a step.
    depth_ = 0;
    concerned_.clear();
    concernedObjects_.clear();
    objectsBefore_.clear();
    layoutChanges_.clear();
    stack_.clear();
}

TDesignChange::TDesignChange(TGBasePanel* panel, const QString& name, TDesignHistory::Scope scope,
                             TGGraphicControl* object)
    : panel_(panel)
{
    // Without a panel no change is begun, and the destructor then ends none.
    if (panel_)
        panel_->History().BeginChange(name, scope, object);
}

TDesignChange::~TDesignChange()
{
    // A QPointer is null when the panel was deleted during the change, so EndChange is skipped.
    if (panel_)
        panel_->History().EndChange();
}
