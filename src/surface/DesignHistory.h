#pragma once

// The history of a design: undo and redo of every change to the objects on a label panel.
//
// A change is marked on the panel from its start to its end (BeginChange/EndChange, or a
// TDesignChange for a scope): the start keeps a snapshot of the objects the change concerns and
// the order of all objects; the end compares, and only when something differs pushes one step
// onto the undo stack. A step holds snapshots of only the objects it touched:
// - TPropertiesCommand: objects that stayed, before and after, restored by name;
// - TInsertObjectsCommand / TRemoveObjectsCommand: objects that came or went (create, paste,
//   clone, cut, delete), made again from their snapshot with their name;
// - TLayoutCommand: the label layout, which the window that owns it applies;
// plus the order of the objects before and after when it changed. After undo or redo the objects
// the step touched are selected.
//
// A snapshot comes from the same property walk the label file writer uses, but keeps every
// value as the property's own value at full precision (nothing left out, pictures shared, not
// copied), with what the file only implies: the object's name, its 100 % bounds unrounded and
// whether its font follows the panel's. A restore works as the reader does: the object in its
// reading state, only values that differ, then Loaded.

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVariant>
#include <functional>
#include <utility>

#include "surface/GGraphc.h"

class TGBasePanel;

struct TObjectSnapshot {
    QString ClassName;
    QString Name;
    bool ParentFont = false;
    TDesignBounds Bounds;
    QList<std::pair<QString, QVariant>> Values;
};

TObjectSnapshot TakeSnapshot(const TGGraphicControl& object);
// Equal values; bytes and pixels that share their data are equal without being compared.
bool SameValue(const QVariant& a, const QVariant& b);
// Equal in everything a restore sets.
bool SameSnapshot(const TObjectSnapshot& a, const TObjectSnapshot& b);
// Gives an existing object the state of `snapshot`.
void RestoreSnapshot(TGGraphicControl& object, const TObjectSnapshot& snapshot);
// Makes the object of `snapshot` again on `panel`, with its name; nullptr when its class is gone.
TGGraphicControl* CreateFromSnapshot(TGBasePanel& panel, const TObjectSnapshot& snapshot);

class TPropertiesCommand : public QUndoCommand {
public:
    TPropertiesCommand(TGBasePanel& panel, QList<std::pair<TObjectSnapshot, TObjectSnapshot>> changes,
                       QUndoCommand* parent);
    void undo() override { Apply(false); }
    void redo() override { Apply(true); }

private:
    void Apply(bool after);
    TGBasePanel& panel_;
    QList<std::pair<TObjectSnapshot, TObjectSnapshot>> changes_; // before, after
};

// Objects that are on the panel on one side of the step and not on the other.
class TObjectListCommand : public QUndoCommand {
public:
    TObjectListCommand(TGBasePanel& panel, QList<TObjectSnapshot> objects, QUndoCommand* parent);

protected:
    void Put();
    void Take();

private:
    TGBasePanel& panel_;
    QList<TObjectSnapshot> objects_;
};

class TInsertObjectsCommand : public TObjectListCommand {
public:
    using TObjectListCommand::TObjectListCommand;
    void undo() override { Take(); }
    void redo() override { Put(); }
};

class TRemoveObjectsCommand : public TObjectListCommand {
public:
    using TObjectListCommand::TObjectListCommand;
    void undo() override { Put(); }
    void redo() override { Take(); }
};

// The label layout before and after, applied by whoever owns it.
class TLayoutCommand : public QUndoCommand {
public:
    TLayoutCommand(std::function<void()> undoLayout, std::function<void()> redoLayout, QUndoCommand* parent);
    void undo() override { undo_(); }
    void redo() override { redo_(); }

private:
    std::function<void()> undo_;
    std::function<void()> redo_;
};

class TDesignHistory {
public:
    // Which objects a change may alter: the selection (and the object whose menu it came from),
    // or every object of the design.
    enum class Scope { Selection, All };
    static constexpr int StepLimit = 200;

    explicit TDesignHistory(TGBasePanel& panel);

    QUndoStack& Stack() { return stack_; }
    // Changes nest: only the outermost is a step (with its name); an inner one adds the objects
    // it concerns.
    void BeginChange(const QString& name, Scope scope = Scope::Selection, TGGraphicControl* object = nullptr);
    void EndChange();
    // A layout change as part of the change in progress.
    void AddLayoutChange(std::function<void()> undoLayout, std::function<void()> redoLayout);
    // A change is in progress, or a step is being undone or redone: what happens now is no
    // change of its own.
    bool Recording() const { return depth_ > 0 || restoring_; }
    // Takes back the last step, or does it again; nothing while a change or a gesture on the
    // panel (a drag, a resize, a key move, a rubber band) is in progress.
    void Undo();
    void Redo();
    // Forgets every step (a new or another design).
    void Clear();

private:
    friend class TDesignStep;
    void Concern(TGGraphicControl* object);
    QStringList ObjectOrder() const;
    bool MayUndoNow() const;

    TGBasePanel& panel_;
    QUndoStack stack_;
    int depth_ = 0;
    bool restoring_ = false;
    QString name_;
    QList<std::pair<QPointer<TGGraphicControl>, TObjectSnapshot>> concerned_;
    QSet<const TGGraphicControl*> concernedObjects_;
    QList<QPointer<TGGraphicControl>> objectsBefore_;
    QStringList orderBefore_;
    QStringList selectedBefore_;
    QList<std::pair<std::function<void()>, std::function<void()>>> layoutChanges_;
};

// Marks a change for as long as it lives (nothing on a panel without one).
class TDesignChange {
public:
    TDesignChange(TGBasePanel* panel, const QString& name,
                  TDesignHistory::Scope scope = TDesignHistory::Scope::Selection, TGGraphicControl* object = nullptr);
    ~TDesignChange();
    TDesignChange(const TDesignChange&) = delete;
    TDesignChange& operator=(const TDesignChange&) = delete;

private:
    QPointer<TGBasePanel> panel_;
};
