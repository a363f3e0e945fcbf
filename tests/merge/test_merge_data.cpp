/*
 * Tests the merge-data reader in several ways: ParseMergeData on whole bytes, TMergeReader fed
 * piece by piece and then finished, ReadMergeFile and MergeFileDigest on a file on disk, and
 * ReadMergeStream on an I/O device. Each table row gives bytes and a separator, then either the
 * expected columns and records or a fragment of the error. Every row must give the same data or
 * error whether read whole or in pieces of 1, 2, 3 or 5 bytes. Further tests cover lookup by
 * column name, digests, the record and field limits, the stream size limit, and text longer than
 * one 64 KB piece.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "merge/MergeData.h"
#include "support/CaseName.h"
#include "support/WrittenFile.h"

using namespace merge;

namespace {

// One reader case: input bytes and separator, plus either the expected columns and records or an
// error fragment.
struct DataRow {
    std::string Description;
    QByteArray Bytes;
    TSeparator Separator;
    QStringList Columns;
    // Records are compared as the reader gives them, so a short record stays short: "1" under
    // columns A,B,C is expected as {"1"}, not {"1","",""}.
    std::vector<QStringList> Records;
    QString Error; // a part of the error sentence; empty when the file reads
};

// The two Windows 1252 rows show the encoding is chosen once for the whole file. One non-UTF-8
// byte in the last record makes the earlier UTF-8 record decode as Windows 1252 too. The NUL rows
// show a NUL byte is reported ahead of a quote error on an earlier line.
const DataRow DataRows[] = {
    {"commas",
     "Name,City\nAda,London\nAlan,Wilmslow\n",
     TSeparator::Detect,
     {"Name", "City"},
     {{"Ada", "London"}, {"Alan", "Wilmslow"}},
     {}},
    {"semicolons detected",
     "Name;City\nAda;London, UK\n",
     TSeparator::Detect,
     {"Name", "City"},
     {{"Ada", "London, UK"}},
     {}},
    {"tabs detected",
     "Name\tCity\nAda\tLondon; UK\n",
     TSeparator::Detect,
     {"Name", "City"},
     {{"Ada", "London; UK"}},
     {}},
    {"a chosen separator wins",
     "Name;City,Country\nAda;London,UK\n",
     TSeparator::Semicolon,
     {"Name", "City,Country"},
     {{"Ada", "London,UK"}},
     {}},
    {"quoted fields hold separators quotes and line breaks",
     "Name,Note\n\"Lovelace, Ada\",\"She said \"\"hello\"\"\nthen left\"\n",
     TSeparator::Detect,
     {"Name", "Note"},
     {{"Lovelace, Ada", "She said \"hello\"\nthen left"}},
     {}},
    {"backslashes are ordinary",
     "Path,Name\nC:\\temp\\,\"a\\\"\"b\"\n",
     TSeparator::Detect,
     {"Path", "Name"},
     {{"C:\\temp\\", "a\\\"b"}},
     {}},
    {"byte order mark dropped",
     "\xEF\xBB\xBFName,City\nZo\xC3\xAB,K\xC3\xB6ln\n",
     TSeparator::Detect,
     {"Name", "City"},
     {{QString::fromUtf8("Zo\xC3\xAB"), QString::fromUtf8("K\xC3\xB6ln")}},
     {}},
    {"Windows 1252 when no UTF 8",
     "Name,City\nM\xFCller,\x80 Stra\xDF"
     "e\n",
     TSeparator::Detect,
     {"Name", "City"},
     {{QString::fromUtf8("M\xC3\xBCller"),
       QString::fromUtf8("\xE2\x82\xAC Stra\xC3\x9F"
                         "e")}},
     {}},
    {"CRLF lines, empty lines skipped, no final break",
     "Name,City\r\n\r\nAda,London\r\n\r\n\nAlan,Wilmslow",
     TSeparator::Detect,
     {"Name", "City"},
     {{"Ada", "London"}, {"Alan", "Wilmslow"}},
     {}},
    {"short records give empty values",
     "A,B,C\n1\n1,2\n",
     TSeparator::Detect,
     {"A", "B", "C"},
     {{"1"}, {"1", "2"}},
     {}},
    {"blanks kept in values and trimmed from names",
     " Name , City\n Ada , London \n",
     TSeparator::Detect,
     {"Name", "City"},
     {{" Ada ", " London "}},
     {}},
    {"header only has no records", "Name,City\n", TSeparator::Detect, {"Name", "City"}, {}, {}},
    {"unclosed quote", "Name,City\nAda,\"London\nAlan,Wilmslow\n", TSeparator::Detect, {}, {}, "at line 2"},
    {"quote inside an unquoted field", "Name,Height\nAda,5'2\"\n", TSeparator::Detect, {}, {}, "at line 2"},
    {"text after a closing quote", "Name\n\"Ada\"x\n", TSeparator::Detect, {}, {}, "at line 2"},
    {"more fields than columns", "Name,City\nAda,London,UK\n", TSeparator::Detect, {}, {}, "Record 1"},
    {"empty file", "", TSeparator::Detect, {}, {}, "empty"},
    {"only blank lines", "\n\r\n\n", TSeparator::Detect, {}, {}, "empty"},
    {"duplicate column", "Name,Name\n", TSeparator::Detect, {}, {}, "\"Name\" twice"},
    {"column without a name", "Name,,City\n", TSeparator::Detect, {}, {}, "without a name"},
    {"a column the label number would hide", "Name,#\nAda,99\n", TSeparator::Detect, {}, {}, "column named \"#\""},
    {"a column a padded label number would hide",
     "Name,#:3\nAda,99\n",
     TSeparator::Detect,
     {},
     {},
     "column named \"#:3\""},
    {"a binary file is no text",
     QByteArray("Name,City\nAda,\"Lon\0\"\xFF\n", 22),
     TSeparator::Detect,
     {},
     {},
     "not a text file: line 2 holds a NUL byte"},
    {"a NUL byte is named before an earlier misplaced quote",
     QByteArray("Name\nAda\"x\nBob\n\0", 16),
     TSeparator::Detect,
     {},
     {},
     "line 4 holds a NUL byte"},
    {"quoted value with a separator a quote a line break and characters of several bytes",
     "\xEF\xBB\xBFName;Note\r\n\"Zo\xC3\xAB; \"\"Z\"\"\r\nnext line\";caf\xC3\xA9\r\n\r\nAda;\n",
     TSeparator::Detect,
     {"Name", "Note"},
     {{QString::fromUtf8("Zo\xC3\xAB; \"Z\"\r\nnext line"), QString::fromUtf8("caf\xC3\xA9")}, {"Ada", ""}},
     {}},
    {"Windows 1252 found only in the last record holds for the whole file",
     "Name,City\nZo\xC3\xAB,K\xC3\xB6ln\nM\xFCller,x\n",
     TSeparator::Detect,
     {"Name", "City"},
     {{QString::fromUtf8("Zo\xC3\x83\xC2\xAB"), QString::fromUtf8("K\xC3\x83\xC2\xB6ln")},
      {QString::fromUtf8("M\xC3\xBCller"), "x"}},
     {}},
};

// Parameterised over DataRow, so each row becomes its own test case, named from its Description
// through NamedBy.
class MergeDataTable : public ::testing::TestWithParam<DataRow> { };

// What the reader gives when it is handed `bytes` in pieces of `pieceSize` bytes.
TMergeDataResult ReadInPieces(const QByteArray& bytes, qsizetype pieceSize, TSeparator separator)
{
    // The reader keeps its state between Read calls, so a quoted value, a line break or a
    // character's bytes may run across pieces.
    TMergeReader reader(separator);
    // The last piece is whatever is left: 7 bytes in pieces of 3 are read as 3, 3 and 1.
    for (qsizetype start = 0; start < bytes.size(); start += pieceSize)
        reader.Read(QByteArrayView(bytes).sliced(start, std::min(pieceSize, bytes.size() - start)));
    // Finish comes only after every piece has been read; it gives the result, and its error, for
    // the whole input.
    return reader.Finish();
}

} // namespace

// Each file is also read in pieces cut at every place (inside the byte-order mark, a quoted value,
// a character's bytes, a line break): the outcome is the same, data or error.
TEST_P(MergeDataTable, ReadsOrRefusesWhereverThePiecesAreCut)
{
    const DataRow& row = GetParam();
    // The whole-buffer parse is the reference the piecewise reads must match.
    const TMergeDataResult result = ParseMergeData(row.Bytes, row.Separator);
    // A piece size of 1 cuts at every byte boundary, and 2, 3 and 5 cut at offsets that differ
    // from one another.
    for (const qsizetype pieceSize : {1, 2, 3, 5}) {
        const TMergeDataResult pieces = ReadInPieces(row.Bytes, pieceSize, row.Separator);
        EXPECT_EQ(pieces.Error, result.Error) << "pieces of " << pieceSize;
        // The data is compared with == inside EXPECT_TRUE rather than with EXPECT_EQ.
        EXPECT_TRUE(pieces.Data == result.Data) << "pieces of " << pieceSize;
    }
    if (!row.Error.isEmpty()) {
        EXPECT_FALSE(result.Ok());
        EXPECT_TRUE(result.Error.contains(row.Error)) << result.Error.toStdString();
        // A refused file yields no records, even when the lines before the faulty one read well.
        EXPECT_EQ(result.Data.RecordCount(), 0);
        return;
    }
    // ASSERT stops the test here, so columns and records are never compared after a failed read.
    ASSERT_TRUE(result.Ok()) << result.Error.toStdString();
    EXPECT_EQ(result.Data.Columns, row.Columns);
    std::vector<QStringList> records;
    for (int index = 0; index < result.Data.RecordCount(); ++index)
        records.push_back(result.Data.Fields(index));
    EXPECT_EQ(records, row.Records);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeDataTable, ::testing::ValuesIn(DataRows), NamedBy<&DataRow::Description>());

TEST(MergeData, RecordsAreLookedUpByColumnName)
{
    // The record "Ada,London" is one field short of the three columns.
    const TMergeDataResult result = ParseMergeData("Name,City,Zip\nAda,London\n");
    ASSERT_TRUE(result.Ok());
    const TMergeRecord record = result.Data.Record(0);
    EXPECT_EQ(record.Value(QStringLiteral("City")), QStringLiteral("London"));
    // Zip is a column, but the short record has no value for it, so Value gives an empty QString.
    EXPECT_EQ(record.Value(QStringLiteral("Zip")), QString());
    // A name that is no column also gives an empty QString, so Value alone does not tell the two
    // cases apart.
    EXPECT_EQ(record.Value(QStringLiteral("Street")), QString());
}

// The digest of a file's bytes tells whether it changed since it was read.
TEST(MergeData, AFileIsReadWithTheDigestOfItsBytesAndAMissingOneIsNamed)
{
    QTemporaryDir folder;
    const QString path = WriteTestFile(folder, QStringLiteral("addresses.csv"), "Name\nAda\n");
    const TMergeDataResult read = ReadMergeFile(path);
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    EXPECT_EQ(read.Data.RecordCount(), 1);
    // The digest is taken from the file's bytes while they are read.
    EXPECT_FALSE(read.Digest.isEmpty());
    EXPECT_EQ(MergeFileDigest(path), read.Digest);
    // The same path is written again with different bytes, so the digest taken now must differ
    // from the one stored at the read.
    WriteTestFile(folder, QStringLiteral("addresses.csv"), "Name\nBob\n");
    EXPECT_NE(MergeFileDigest(path), read.Digest);

    const QString none = folder.filePath(QStringLiteral("none.csv"));
    // A file that does not exist gives an error naming the file and an empty digest.
    const TMergeDataResult missing = ReadMergeFile(none);
    EXPECT_FALSE(missing.Ok());
    EXPECT_TRUE(missing.Error.contains(QStringLiteral("none.csv"))) << missing.Error.toStdString();
    EXPECT_TRUE(MergeFileDigest(none).isEmpty());
}

TEST(MergeData, MoreRecordsOrFieldsThanAPrintTakesAreRefusedAsTheyAreRead)
{
    // A header line followed by `count` one-field records, each "a".
    const auto records = [](qsizetype count) { return "Name\n" + QByteArray("a\n").repeated(count); };
    // Exactly MaxMergeRecords records is still accepted.
    const TMergeDataResult most = ParseMergeData(records(MaxMergeRecords));
    ASSERT_TRUE(most.Ok()) << most.Error.toStdString();
    EXPECT_EQ(most.Data.RecordCount(), MaxMergeRecords);

    // One record more is refused with an error stating the limit.
    const TMergeDataResult tooMany = ParseMergeData(records(MaxMergeRecords + 1));
    EXPECT_TRUE(tooMany.Error.contains(QStringLiteral("more than 100000 records"))) << tooMany.Error.toStdString();
    // After the header come MaxMergeFields commas, which make one line of MaxMergeFields + 1
    // fields, and no records may come out of it.
    const TMergeDataResult tooWide = ParseMergeData("Name\n" + QByteArray(MaxMergeFields, ','));
    EXPECT_FALSE(tooWide.Ok());
    EXPECT_EQ(tooWide.Data.RecordCount(), 0);
}

TEST(MergeData, AStreamIsReadToItsEndAndOneLongerThanAFileMayBeIsRefused)
{
    QBuffer people;
    people.setData(QByteArrayLiteral("Name\nAda\nBob\n"));
    people.open(QIODevice::ReadOnly);
    // The name given here is what error messages call the stream, as the expected text below
    // shows.
    const TMergeDataResult read = ReadMergeStream(people, QStringLiteral("standard input"));
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    EXPECT_EQ(read.Data.RecordCount(), 2);

    // Too long is said first, whatever the bytes before the limit hold.
    for (const QByteArray& start : {QByteArray("a"), QByteArray("Name\n\0", 6), QByteArray("Name\n\"")}) {
        QBuffer endless;
        // The filler brings each stream to exactly MaxMergeFileBytes + 1 bytes: with the start "a"
        // (1 byte), it adds MaxMergeFileBytes bytes.
        endless.setData(start + QByteArray(MaxMergeFileBytes + 1 - start.size(), 'a'));
        endless.open(QIODevice::ReadOnly);
        EXPECT_EQ(ReadMergeStream(endless, QStringLiteral("standard input")).Error,
                  QStringLiteral("The standard input is too large: at most 16 MB of it are read."));
    }
}

// The file is read a piece at a time: a character cut by a piece's end is still UTF-8, and the
// records are held and read back whole.
TEST(MergeData, AFileLargerThanAPieceIsReadAsTheTextItIs)
{
    QByteArray csv = "Name,Note\n";
    // The header is 10 bytes, so 65536 - 10 - 8 = 65518 x's are added. "Ada," plus the x's plus
    // the line break end at byte 65532. That puts "Zo" at bytes 65533 and 65534 and ë's first byte
    // at 65535.
    csv += "Ada," + QByteArray(64 * 1024 - csv.size() - 8, 'x') + "\n";
    csv += "Zo\xC3\xAB,caf\xC3\xA9\n"; // "Zoë": the ë's two bytes straddle the first 64 KB
    // This guards the arithmetic above: if the layout shifts, the test would no longer cut a
    // character.
    ASSERT_EQ(csv.indexOf("\xC3\xAB"), 64 * 1024 - 1);
    const TMergeDataResult read = ParseMergeData(csv);
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    ASSERT_EQ(read.Data.RecordCount(), 2);
    EXPECT_EQ(read.Data.Fields(1), (QStringList{QStringLiteral("Zoë"), QStringLiteral("café")}));
    // The Note value is the 65518 x's, that is 64 * 1024 - 18.
    EXPECT_EQ(read.Data.Record(0).Value(QStringLiteral("Note")).size(), 64 * 1024 - 18);

    QTemporaryDir folder;
    TMergeDataResult file = ReadMergeFile(WriteTestFile(folder, QStringLiteral("notes.csv"), csv));
    ASSERT_TRUE(file.Ok()) << file.Error.toStdString();
    // Reading from a file records the file's folder in the data, while ParseMergeData leaves
    // Folder empty.
    EXPECT_EQ(file.Data.Folder, folder.path()) << "file names in records are relative to it";
    // Folder is cleared so the comparison tests only the parsed content against the in-memory
    // parse.
    file.Data.Folder.clear();
    EXPECT_TRUE(file.Data == read.Data);
}
