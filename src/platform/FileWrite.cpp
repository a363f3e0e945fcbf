/*
 * Replaces a file through QSaveFile opened unbuffered, so a failed write shows in the count write
 * returns rather than only at commit; each failed step returns a message naming the file.
 */
#include "platform/FileWrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace platform {

namespace {

// A full disk is named as such; the toolkit often reports it only as "Unknown error".
QString FailureReason(const QSaveFile& file, qint64 bytes)
{
    const QStorageInfo storage(QFileInfo(file.fileName()).absolutePath());
    // A resource error, or less free space than the content needs, counts as full: 10 MB to write
    // with 4 MB free gives "The disk is full."
    const bool full = file.error() == QFileDevice::ResourceError
        || (storage.isValid() && storage.bytesAvailable() < bytes);
    return full ? QStringLiteral("The disk is full.") : file.errorString();
}

WrittenFile Failed(const QString& error) { return {false, error}; }

} // namespace

WrittenFile WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failed(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Failed(QStringLiteral("Cannot write file \"%1\". %2 The file on disk was not changed.")
                          .arg(path, FailureReason(file, bytes.size())));
    return {};
}

} // namespace platform
