#pragma once

// Reading a whole file into memory without trusting what the file system says about it. The
// size a file reports is no bound: a device such as /dev/zero reports 0 and never ends, a pipe
// blocks until someone writes, and a file may grow while it is read. So only regular files are
// opened, and reading stops one byte past the limit, whatever the reported size.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace platform {

struct WholeFile {
    enum class Outcome { Read, Missing, NotRegularFile, Unreadable, TooLarge, WrongFormat };
    Outcome Result = Outcome::Read;
    // The content when Result is Read.
    QByteArray Bytes;
    // A sentence naming the file for every other result.
    QString Error;

    bool Ok() const { return Result == Outcome::Read; }
};

// Judges the opening bytes of a file (at most HeadBytes of them) before the rest is read: empty
// when they may begin a file of the expected kind, otherwise why not.
using HeadCheck = std::function<QString(QByteArrayView head)>;
constexpr qint64 HeadBytes = 16;

// The content of `path` when it is a regular file (or a link to one) of at most `maxBytes`
// bytes. Never holds more than `maxBytes` + 1 bytes of the file in memory. With `checkHead`, a
// file whose opening bytes it refuses is not read further (WrongFormat, with its reason), so a
// large file of the wrong kind costs neither time nor memory.
WholeFile ReadWholeFile(const QString& path, qint64 maxBytes, const HeadCheck& checkHead = {});

// Takes a file's content a piece at a time.
using PieceTaker = std::function<void(QByteArrayView piece)>;

// The content of `path` handed to `take` in pieces of at most 64 KB, with the checks and outcomes
// of ReadWholeFile (Bytes stays empty), so that a reader that works as the pieces come never
// holds the whole file. Pieces within the limit may have been handed over before a TooLarge or
// Unreadable outcome.
WholeFile ReadFileInPieces(const QString& path, qint64 maxBytes, const PieceTaker& take,
                           const HeadCheck& checkHead = {});

// A byte count as messages give it: "16 MB", "64 KB", "100 bytes".
QString ReadableSize(qint64 bytes);

} // namespace platform
