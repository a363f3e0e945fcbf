#pragma once

// Reading a whole file into memory without trusting what the file system says about it. The
// size a file reports is no bound: a device such as /dev/zero reports 0 and never ends, a pipe
// blocks until someone writes, and a file may grow while it is read. So only regular files are
// opened, and reading stops one byte past the limit, whatever the reported size.

#include <QByteArray>
#include <QString>

namespace platform {

struct WholeFile {
    enum class Outcome { Read, Missing, NotRegularFile, Unreadable, TooLarge };
    Outcome Result = Outcome::Read;
    // The content when Result is Read.
    QByteArray Bytes;
    // A sentence naming the file for every other result.
    QString Error;

    bool Ok() const { return Result == Outcome::Read; }
};

// The content of `path` when it is a regular file (or a link to one) of at most `maxBytes`
// bytes. Never holds more than `maxBytes` + 1 bytes of the file in memory.
WholeFile ReadWholeFile(const QString& path, qint64 maxBytes);

} // namespace platform
