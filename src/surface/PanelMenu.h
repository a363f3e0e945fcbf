#pragma once

// The label panel's own menu (a right click on the empty label): the order, clipboard, alignment,
// lock and selection commands over the selected or all objects. Each item is one change of the
// design, named by its caption; the items that need a selection or the clipboard are enabled as
// the menu opens.

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "surface/DesignHistory.h"

class QAction;
class QMenu;
class TGBasePanel;

class TPanelMenu {
public:
    explicit TPanelMenu(TGBasePanel& panel);
    ~TPanelMenu();
    TPanelMenu(const TPanelMenu&) = delete;
    TPanelMenu& operator=(const TPanelMenu&) = delete;

    QMenu* Menu() const { return menu_.get(); }
    // Sets the enabled states of the items as they are just before the menu opens.
    void Update();

private:
    QAction* AddItem(const QString& caption, std::function<void()> action,
                     TDesignHistory::Scope scope = TDesignHistory::Scope::Selection);
    // An item that needs a selection.
    QAction* AddSelectionItem(const QString& caption, std::function<void()> action);

    TGBasePanel& panel_;
    std::unique_ptr<QMenu> menu_;
    QAction* cutItem_ = nullptr;
    QAction* copyItem_ = nullptr;
    QAction* pasteItem_ = nullptr;
    QList<QAction*> selectionItems_;
    QAction* lockAllItem_ = nullptr;
    QAction* unlockAllItem_ = nullptr;
};
