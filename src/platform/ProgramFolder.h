#pragma once

// Where the program finds its files. The program folder holds the executable and, in a build or a
// portable copy, the data files beside it. The program writes its own files (preferences,
// clipboard and temporary print files) there as well, unless the folder is read-only, as it is
// once installed; then they go to the per-user data folder. Every folder returned ends with '/'.

#include <QString>
#include <QStringList>

namespace platform {

// The folder of the executable.
QString ProgramFolder();

// The folder the program writes its own files to: the program folder when a file can be created
// there, otherwise the per-user data folder (created if missing). Decided once per run; an
// override wins while set.
QString WritableFolder();
// Redirects WritableFolder() (tests use a temporary folder); an empty string clears it.
void setWritableFolderOverride(const QString& folder);

// Whether a file can be created in `folder` (tried, not judged from permission bits).
bool CanCreateFilesIn(const QString& folder);
// The user's documents folder, or the home folder where that cannot take files.
QString DocumentsFolder();

// A read-only data file (template catalogue, textures, help): the first match in DataFolders();
// when found nowhere, the path next to the program, so that an error message names a sensible
// place. Names match ignoring case when the exact name is missing, because label files and
// catalogues were written on case-insensitive file systems.
QString DataFilePath(const QString& fileName);
// The folders searched for data files, most preferred first: the program folder, the per-user
// and system data folders, and share/tessaly/ beside the program's bin/ folder.
QStringList DataFolders();
// The first folder's file called `name` (see ExistingFileCaseInsensitive); empty when none has it.
QString FindDataFile(const QStringList& folders, const QString& name);
// The path of the file `name` in `folder`: the exact name if it exists, else a file whose name
// differs only in case. `name` may have sub-folders, which must match exactly. Empty when there
// is no such file.
QString ExistingFileCaseInsensitive(const QString& folder, const QString& name);

} // namespace platform
