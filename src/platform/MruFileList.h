#pragma once

// The list of recently used files: at most five full paths, most recent first, compared without
// regard to case. It is kept in a profile file as keys "F0", "F1", ... of one section, and shown
// as numbered items at the end of a menu.

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

namespace platform {

class IniFile;

class TMRUFileList : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxEntries = 5;

    explicit TMRUFileList(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    const QStringList& Items() const { return items_; }
    // Puts `path` at the top (moving it there when it is listed already). Both take the path by
    // value: it may be one of the list's own entries, which they rewrite.
    void AddItem(QString path);
    void RemoveItem(QString path);

    void Load(const IniFile& ini, const QString& section);
    // Replaces the whole section.
    void Store(IniFile& ini, const QString& section) const;

    // Shows the entries at the end of `menu` (after a separator), "&1 path" and so on.
    void AttachTo(QMenu* menu);

signals:
    // An entry was chosen; it has already been taken off the list.
    void FileChosen(const QString& path);

private:
    void RebuildMenu();

    QStringList items_;
    QMenu* menu_ = nullptr;
    QList<QAction*> menuItems_;
};

} // namespace platform
