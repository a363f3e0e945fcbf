/*
 * Resolves the folders the program reads its data from and writes its own files to. WritableFolder
 * checks the override on each call and otherwise makes a choice once per run, between the
 * executable's folder and the per-user data folder, by really creating a probe file. Data files
 * are found by walking DataFolders in order through FindDataFile, which asks
 * ExistingFileCaseInsensitive for each folder. DataFilePath falls back to a path beside the
 * executable. WithSlash keeps returned folders ending in '/', so callers append file names
 * directly.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace platform {

namespace {

// Appends '/' only when it is absent: "/opt/app" becomes "/opt/app/", while "/opt/app/" is
// returned unchanged.
QString WithSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A function-local static, so the override exists before its first use; an empty value means no
// override.
QString& WritableFolderOverride()
{
    static QString folder;
    return folder;
}

// The folder and its parents are created here, so later writes into it don't fail on a missing
// folder.
QString UserDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return WithSlash(folder);
}

QString ChooseWritableFolder()
{
    const QString programFolder = ProgramFolder();
    return CanCreateFilesIn(programFolder) ? programFolder : UserDataFolder();
}

// For example, {"/usr/share"} with suffix "tessaly/" gives "/usr/share/tessaly/"; an empty suffix
// only normalises the trailing slash.
QStringList WithSuffix(const QStringList& folders, const QString& suffix)
{
    QStringList result;
    for (const QString& folder : folders)
        result.append(WithSlash(folder) + suffix);
    return result;
}

} // namespace

// Permission bits do not tell about read-only mounts, access control lists or kernel folders (root
// passes every permission check on /proc), so actually create a file (removed again when the probe
// goes out of scope).
bool CanCreateFilesIn(const QString& folder)
{
    // Empty, missing or non-folder paths fail before any probe file is tried.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // QTemporaryFile replaces the XXXXXX with a unique part, so concurrent probes in one folder
    // don't collide.
    QTemporaryFile probe(WithSlash(folder) + QStringLiteral("write-probe-XXXXXX"));
    return probe.open();
}

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return WithSlash(CanCreateFilesIn(documents) ? documents : QDir::homePath());
}

QString ProgramFolder() { return WithSlash(QCoreApplication::applicationDirPath()); }

QString WritableFolder()
{
    // Checked before the cached choice on every call, so tests can set and clear the override at
    // any time.
    if (!WritableFolderOverride().isEmpty())
        return WritableFolderOverride();
    // The static is initialised on the first call made without an override, so the probe runs once
    // and later changes in writability go unnoticed.
    static const QString chosen = ChooseWritableFolder();
    return chosen;
}

void setWritableFolderOverride(const QString& folder)
{
    // Stored with the trailing slash so it comes back in the same form as the chosen folder.
    WritableFolderOverride() = folder.isEmpty() ? QString() : WithSlash(folder);
}

QString DataFilePath(const QString& fileName)
{
    const QString found = FindDataFile(DataFolders(), fileName);
    // When nothing matches, "catalogue.xml" yields ProgramFolder() + "catalogue.xml", a path that
    // need not exist.
    return found.isEmpty() ? ProgramFolder() + fileName : found;
}

QStringList DataFolders()
{
    QStringList folders{ProgramFolder()};
    folders += WithSuffix(QStandardPaths::standardLocations(QStandardPaths::AppDataLocation), QString());
    folders += WithSuffix(QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation),
                          QStringLiteral("tessaly/"));
    // cleanPath resolves the "..", so "/opt/tessaly/bin/" becomes "/opt/tessaly/share/tessaly/".
    folders.append(WithSlash(QDir::cleanPath(ProgramFolder() + QStringLiteral("../share/tessaly"))));
    // Keeps the first occurrence, so the order of preference survives when two locations coincide.
    folders.removeDuplicates();
    return folders;
}

QString FindDataFile(const QStringList& folders, const QString& name)
{
    for (const QString& folder : folders) {
        const QString found = ExistingFileCaseInsensitive(folder, name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString ExistingFileCaseInsensitive(const QString& folder, const QString& name)
{
    // Sub-folders in `name` become part of exact.dir(), so only the last path component is
    // searched without regard to case.
    const QFileInfo exact(QDir(folder), name);
    if (exact.isFile())
        return exact.filePath();
    const QDir parent = exact.dir();
    const QString wanted = exact.fileName();
    // Hidden files are listed too; when several names differ only in case, the first in listing
    // order wins.
    for (const QString& entry : parent.entryList(QDir::Files | QDir::Hidden)) {
        if (QString::compare(entry, wanted, Qt::CaseInsensitive) == 0)
            return parent.filePath(entry);
    }
    return QString();
}

} // namespace platform
