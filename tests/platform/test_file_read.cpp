/*
 * Exercises ReadWholeFile and ReadFileInPieces on temporary files, /proc, links, a fifo, a device,
 * a folder, a missing file and a file without read permission. Each call gives a WholeFile whose
 * Outcome tells read from refused. The limit includes its own value, and error texts name the path
 * and, when too large, the limit. An optional check judges the opening HeadBytes before anything
 * more is read. ReadFileInPieces hands the bytes over in pieces of at most 64 KB.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/FileRead.h"
#include "support/WrittenFile.h"

using namespace platform;
using Outcome = WholeFile::Outcome;

namespace {

QString Written(const QTemporaryDir& folder, const QString& name, const QByteArray& content)
{
    return WriteTestFile(folder, name, content);
}

} // namespace

TEST(ReadWholeFile, ReadsRegularFilesUpToTheLimit)
{
    QTemporaryDir folder;
    const QString exact = Written(folder, QStringLiteral("exact"), QByteArray(1000, 'x'));
    // A 1000-byte file reads at a limit of 1000. At 999 it is refused, with empty Bytes.
    const WholeFile read = ReadWholeFile(exact, 1000);
    EXPECT_EQ(read.Result, Outcome::Read);
    EXPECT_EQ(read.Bytes, QByteArray(1000, 'x'));
    // An empty file reads even at a limit of zero.
    EXPECT_EQ(ReadWholeFile(Written(folder, QStringLiteral("empty"), {}), 0).Result, Outcome::Read);

    const WholeFile over = ReadWholeFile(exact, 999);
    EXPECT_EQ(over.Result, Outcome::TooLarge);
    EXPECT_TRUE(over.Bytes.isEmpty());
    EXPECT_TRUE(over.Error.contains(exact));
    EXPECT_TRUE(over.Error.contains(QStringLiteral("at most 999 bytes"))) << over.Error.toStdString();
    EXPECT_TRUE(ReadWholeFile(exact, 512).Error.contains(QStringLiteral("at most 512 bytes")));
    // ReadableSize counts in steps of 1024: 16 × 1024 × 1024 bytes is "16 MB".
    EXPECT_EQ(ReadableSize(16 * 1024 * 1024), QStringLiteral("16 MB"));
    EXPECT_EQ(ReadableSize(64 * 1024), QStringLiteral("64 KB"));

    // A file of the process table reports a size of 0 and holds more.
    ASSERT_EQ(QFileInfo(QStringLiteral("/proc/self/status")).size(), 0);
    EXPECT_EQ(ReadWholeFile(QStringLiteral("/proc/self/status"), 10).Result, Outcome::TooLarge);
    EXPECT_EQ(ReadWholeFile(QStringLiteral("/proc/self/status"), 1 << 20).Result, Outcome::Read);

    const QString link = folder.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(exact, link));
    // The link is followed, and the file it points to is read.
    EXPECT_EQ(ReadWholeFile(link, 1000).Bytes.size(), 1000) << "a link to a regular file is read";
}

TEST(ReadWholeFile, RefusesWhatIsNoRegularFileWithoutReadingIt)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zeroLink = folder.filePath(QStringLiteral("zero.QZ"));
    // A link is judged by what it points to, so a link to /dev/zero is refused like the device
    // itself.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroLink));
    const struct {
        QString path;
        Outcome outcome;
    } cases[] = {
        {QStringLiteral("/dev/zero"), Outcome::NotRegularFile},
        {zeroLink, Outcome::NotRegularFile},
        {fifo, Outcome::NotRegularFile}, // opening it would wait for a writer
        {folder.path(), Outcome::NotRegularFile},
        {folder.filePath(QStringLiteral("missing")), Outcome::Missing},
    };
    for (const auto& c : cases) {
        const WholeFile read = ReadWholeFile(c.path, 1 << 20);
        EXPECT_EQ(read.Result, c.outcome) << c.path.toStdString();
        // Every refusal names the path it was given.
        EXPECT_TRUE(read.Error.contains(c.path)) << read.Error.toStdString();
    }
    EXPECT_TRUE(ReadWholeFile(QStringLiteral("/dev/zero"), 1).Error.contains(QStringLiteral("not a regular file")));

    const QString locked = Written(folder, QStringLiteral("locked"), "x");
    ASSERT_TRUE(QFile::setPermissions(locked, {}));
    // If the test process can still open the file, the Unreadable case cannot arise, and the check
    // is left out.
    if (!QFile(locked).open(QIODevice::ReadOnly)) { // root reads it anyway
        EXPECT_EQ(ReadWholeFile(locked, 10).Result, Outcome::Unreadable);
    }
}

// The opening bytes are judged before the rest is read: a large file of the wrong kind is refused
// with the check's reason and costs no reading.
TEST(ReadWholeFile, AFileWhoseOpeningIsRefusedIsNotReadFurther)
{
    QTemporaryDir folder;
    const QString large = folder.filePath(QStringLiteral("large"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BAD!");
        // The 512 MB sparse file fits under the 1 GB limit, so only the check can spare reading
        // it.
        ASSERT_TRUE(file.resize(qint64(512) * 1024 * 1024)); // sparse
    }
    QByteArray judged;
    // The check receives the opening bytes and returns an empty string to accept or a reason to
    // refuse. That reason becomes Error unchanged.
    const auto check = [&judged](QByteArrayView head) {
        judged = head.toByteArray();
        return head.startsWith("GOOD") ? QString() : QStringLiteral("not good");
    };
    const WholeFile refused = ReadWholeFile(large, qint64(1) << 30, check);
    EXPECT_EQ(refused.Result, Outcome::WrongFormat);
    EXPECT_EQ(refused.Error, QStringLiteral("not good"));
    // The check sees exactly HeadBytes bytes: "BAD!" followed by the zeros of the sparse part.
    EXPECT_EQ(judged, QByteArray("BAD!") + QByteArray(HeadBytes - 4, '\0'));

    const QString small = Written(folder, QStringLiteral("small"), QByteArrayLiteral("GOOD"));
    const WholeFile read = ReadWholeFile(small, 100, check);
    EXPECT_EQ(read.Result, Outcome::Read);
    EXPECT_EQ(read.Bytes, QByteArrayLiteral("GOOD"));
    // A file shorter than HeadBytes gives the check only the bytes it holds.
    EXPECT_EQ(judged, QByteArrayLiteral("GOOD"));
}

// A file larger than a piece comes in pieces of at most 64 KB that make up its bytes; one past
// the limit is refused as ReadWholeFile refuses it.
TEST(ReadFileInPieces, HandsOverTheBytesInPiecesAndKeepsTheLimit)
{
    QTemporaryDir folder;
    QByteArray content;
    // Numbered lines are appended until the content reaches at least 200 KB, which is more than
    // three full pieces.
    for (int line = 0; content.size() < 200 * 1024; ++line)
        content += QByteArray::number(line) + '\n';
    const QString path = Written(folder, QStringLiteral("lines"), content);
    QByteArray joined;
    qsizetype largest = 0;
    const auto take = [&](QByteArrayView piece) {
        joined += piece;
        largest = std::max(largest, piece.size());
    };
    EXPECT_EQ(ReadFileInPieces(path, content.size(), take).Result, Outcome::Read);
    EXPECT_EQ(joined, content);
    // The largest piece is exactly 64 KB, so the full piece size is used.
    EXPECT_EQ(largest, 64 * 1024);

    const WholeFile over = ReadFileInPieces(path, content.size() - 1, [](QByteArrayView) {});
    EXPECT_EQ(over.Result, Outcome::TooLarge);
    // Over the limit, the refusal and its text match ReadWholeFile's.
    EXPECT_EQ(over.Error, ReadWholeFile(path, content.size() - 1).Error);
}
