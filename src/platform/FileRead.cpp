#include "platform/FileRead.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace platform {

namespace {

constexpr qint64 ChunkBytes = 64 * 1024;

WholeFile Failed(WholeFile::Outcome outcome, const QString& error)
{
    WholeFile result;
    result.Result = outcome;
    result.Error = error;
    return result;
}

} // namespace

// A byte count as a person would write it: whole megabytes or kilobytes where it is one.
QString ReadableSize(qint64 bytes)
{
    constexpr qint64 Kilobyte = 1024;
    constexpr qint64 Megabyte = 1024 * Kilobyte;
    if (bytes >= Megabyte && bytes % Megabyte == 0)
        return QStringLiteral("%1 MB").arg(bytes / Megabyte);
    if (bytes >= Kilobyte && bytes % Kilobyte == 0)
        return QStringLiteral("%1 KB").arg(bytes / Kilobyte);
    return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
}

WholeFile ReadFileInPieces(const QString& path, qint64 maxBytes, const PieceTaker& take, const HeadCheck& checkHead)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Failed(WholeFile::Outcome::Missing, QStringLiteral("The file \"%1\" does not exist.").arg(path));
    // Checked before opening: opening a pipe for reading waits for a writer.
    if (!info.isFile())
        return Failed(WholeFile::Outcome::NotRegularFile, QStringLiteral("\"%1\" is not a regular file.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(WholeFile::Outcome::Unreadable,
                      QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    const QString tooLarge =
        QStringLiteral("The file \"%1\" is too large: at most %2 of it are read.").arg(path, ReadableSize(maxBytes));
    // A size the file reports beyond the limit is believed; one within it is not.
    if (file.size() > maxBytes)
        return Failed(WholeFile::Outcome::TooLarge, tooLarge);
    if (checkHead) {
        const QString problem = checkHead(file.peek(std::min(HeadBytes, maxBytes + 1)));
        if (!problem.isEmpty())
            return Failed(WholeFile::Outcome::WrongFormat, problem);
    }
    // Read until the end or past the limit.
    QByteArray piece(ChunkBytes, Qt::Uninitialized);
    qint64 total = 0;
    qint64 read = 0;
    while ((read = file.read(piece.data(), ChunkBytes)) > 0) {
        total += read;
        if (total > maxBytes)
            return Failed(WholeFile::Outcome::TooLarge, tooLarge);
        take(QByteArrayView(piece).first(read));
    }
    if (file.error() != QFileDevice::NoError)
        return Failed(WholeFile::Outcome::Unreadable,
                      QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    return {};
}

WholeFile ReadWholeFile(const QString& path, qint64 maxBytes, const HeadCheck& checkHead)
{
    QByteArray bytes;
    // The size a file reports only sizes the first reservation.
    if (const qint64 reported = QFileInfo(path).size(); reported <= maxBytes)
        bytes.reserve(qsizetype(reported));
    WholeFile result = ReadFileInPieces(
        path, maxBytes, [&bytes](QByteArrayView piece) { bytes.append(piece); }, checkHead);
    if (result.Ok())
        result.Bytes = std::move(bytes);
    return result;
}

} // namespace platform
