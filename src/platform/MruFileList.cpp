/*
 * Keeps the recent-file list and mirrors it into an attached menu. AddItem, RemoveItem and Load
 * each change `items_` and then rebuild the menu. The actions made for the menu are kept in
 * `menuItems_` and deleted on each rebuild, so the menu holds only the current entries.
 */
#include "platform/MruFileList.h"

#include <QAction>
#include <QMenu>

#include "platform/IniFile.h"

namespace platform {

void TMRUFileList::AddItem(QString path)
{
    // Removing first drops an entry that differs only in case, so the new spelling replaces it at
    // the top.
    RemoveItem(path);
    items_.prepend(std::move(path));
    while (items_.size() > MaxEntries)
        items_.removeLast();
    RebuildMenu();
}

void TMRUFileList::RemoveItem(QString path)
{
    items_.removeIf([&](const QString& item) { return item.compare(path, Qt::CaseInsensitive) == 0; });
    RebuildMenu();
}

void TMRUFileList::Load(const IniFile& ini, const QString& section)
{
    items_.clear();
    for (int i = 0; i < MaxEntries; ++i) {
        const QString path = ini.ReadString(section, QStringLiteral("F%1").arg(i), QString());
        // Empty keys and case-insensitive repeats are skipped, so gaps or duplicates in the
        // profile leave no holes in the list.
        if (!path.isEmpty() && !items_.contains(path, Qt::CaseInsensitive))
            items_.append(path);
    }
    RebuildMenu();
}

void TMRUFileList::Store(IniFile& ini, const QString& section) const
{
    // Erasing first means that a shorter list leaves no stale higher-numbered keys.
    ini.EraseSection(section);
    for (int i = 0; i < items_.size(); ++i)
        ini.WriteString(section, QStringLiteral("F%1").arg(i), items_[i]);
}

void TMRUFileList::AttachTo(QMenu* menu)
{
    menu_ = menu;
    RebuildMenu();
}

void TMRUFileList::RebuildMenu()
{
    if (!menu_)
        return;
    qDeleteAll(menuItems_);
    menuItems_.clear();
    if (items_.isEmpty())
        return;
    menuItems_.append(menu_->addSeparator());
    for (int i = 0; i < items_.size(); ++i) {
        // Copied, because the handler runs after `items_` may have changed.
        const QString path = items_[i];
        QAction* item = menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        connect(
            item, &QAction::triggered, this,
            [this, path] {
                RemoveItem(path);
                emit FileChosen(path);
            },
            Qt::QueuedConnection);
        menuItems_.append(item);
    }
}

} // namespace platform
