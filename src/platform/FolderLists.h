#pragma once

// The folder and file lists of the picture browsers: a folder list shows the way from the root
// down to a folder, indented by depth, then that folder's subfolders; each entry carries its full
// path. A file list shows a folder's files matching a mask, in any letter case.

#include <QString>
#include <QStringList>

class QListWidget;
class QListWidgetItem;

namespace platform {

// The folder a folder list entry stands for.
QString FolderOfItem(const QListWidgetItem* item);
void FillFolderList(QListWidget* list, const QString& folder);
void FillFileList(QListWidget* list, const QString& folder, const QStringList& mask);

} // namespace platform
