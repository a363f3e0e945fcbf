/*
 * Fills the picture browsers' list widgets: each folder entry stores its absolute path under
 * FolderRole, which FolderOfItem reads back, while file lists hold bare names.
 */
#include "platform/FolderLists.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace platform {

namespace {

constexpr int FolderRole = Qt::UserRole;

QListWidgetItem* FolderItem(QListWidget* list, const QString& path, const QString& caption, int depth)
{
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + caption, list);
    item->setData(FolderRole, path);
    return item;
}

} // namespace

QString FolderOfItem(const QListWidgetItem* item) { return item ? item->data(FolderRole).toString() : QString(); }

void FillFolderList(QListWidget* list, const QString& folder)
{
    list->clear();
    QStringList way;
    // Climbs with cdUp until it fails at the root, prepending each path, so "/home/a" yields "/",
    // "/home", "/home/a" in that order.
    for (QDir dir(folder);;) {
        way.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    for (int depth = 0; depth < way.size(); ++depth) {
        const QString name = QFileInfo(way[depth]).fileName();
        // A root has an empty file name, so its full path serves as the caption; the last and
        // deepest entry is the folder itself and becomes current.
        QListWidgetItem* item = FolderItem(list, way[depth], name.isEmpty() ? way[depth] : name, depth);
        if (depth == way.size() - 1)
            list->setCurrentItem(item);
    }
    const QDir current(folder);
    for (const QFileInfo& sub : current.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        FolderItem(list, sub.absoluteFilePath(), sub.fileName(), int(way.size()));
}

void FillFileList(QListWidget* list, const QString& folder, const QStringList& mask)
{
    list->clear();
    // Name filters match in any case: "wood.bmp" and "WOOD.BMP" alike.
    list->addItems(QDir(folder).entryList(mask, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

} // namespace platform
