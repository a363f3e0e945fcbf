#pragma once

// Replacing a whole file without ever losing the one that was there. The new content goes into a
// temporary file beside it that takes the file's name only once every byte is on disk; on any
// failure the old file stays as it was. The toolkit's safe-save file alone is not enough: a write
// that fails while its buffer is flushed at the end (a full disk) was reported as success and
// left an empty file in place of the old one, so the bytes go out unbuffered and each step is
// checked.

#include <QByteArray>
#include <QString>

namespace platform {

struct WrittenFile {
    bool Ok = true;
    // A sentence naming the file and the cause when not Ok ("The disk is full." for a full disk).
    QString Error;
};

WrittenFile WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace platform
