#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

// The first item with `caption` in `menu` or any of its submenus, or nullptr.
inline QAction* FindItem(QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == caption)
            return action;
        if (action->menu())
            if (QAction* found = FindItem(action->menu(), caption))
                return found;
    }
    return nullptr;
}
