#pragma once

// The data file of a mail merge: a CSV file whose first row names the columns and whose further
// rows are the records, one per printed label.
//
// The text is read as RFC 4180 describes it: fields may be quoted, a quote inside a quoted field
// is doubled, and quoted fields may hold separators and line breaks; a backslash is an ordinary
// character (a path like C:\temp stays as it is), and blanks belong to the field. The separator
// is comma, semicolon or tab, chosen by the caller or taken as the one that splits the header
// row into the most columns. The bytes are UTF-8 (a byte-order mark is dropped) or, when they are
// no valid UTF-8, Windows-1252. Empty lines are skipped; a record with fewer fields than the
// header has empty values for the rest, and a record with more fields is refused.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "merge/LabelContext.h"

class QIODevice;

namespace merge {

enum class TSeparator { Detect, Comma, Semicolon, Tab };

// The records are held compactly, so that memory grows with the file's bytes and not with its
// fields: every value's UTF-8 bytes back to back in one array, with where each value ends and
// where each record's values begin. A value becomes text when a label asks for it.
class TMergeData {
public:
    // The column names, from the header row, without surrounding blanks.
    QStringList Columns;
    // The folder of the data file, which file names in its records are relative to; empty for
    // data from standard input (the current folder).
    QString Folder;

    int RecordCount() const { return int(recordStarts_.size()); }
    // Record `index` (from 0) for a label's context; it points into this data.
    TMergeRecord Record(int index) const { return TMergeRecord(this, index); }
    // How many values record `index` has, and the values, as many as its row had.
    qsizetype FieldCount(int index) const;
    QStringList Fields(int index) const;
    // The value of record `record` in column `column`; empty where the row had no such field.
    QString Value(int record, qsizetype column) const;
    // Adds a value to the record being built, its bytes as they are; EndRecord closes the record.
    void AppendValue(QByteArrayView value);
    void EndRecord();
    // Takes every value's bytes from Windows-1252 to UTF-8, for a file found to be no UTF-8 after
    // its values were stored.
    void RecodeFromWindows1252();
    // Makes room for `bytes` bytes of values at once, so that the store does not grow by copies.
    void ReserveBytes(qsizetype bytes) { text_.reserve(bytes); }
    bool operator==(const TMergeData&) const = default;

private:
    // Offsets fit 32 bits: a data file has at most 16 MB, and UTF-8 at most triples Windows-1252.
    QByteArray text_;
    std::vector<quint32> valueEnds_;
    std::vector<quint32> recordStarts_; // index of each record's first value in valueEnds_
    quint32 openRecord_ = 0;            // index of the first value of the record being built
};

// The outcome of reading a data file: the data, or an error sentence for the user.
struct TMergeDataResult {
    TMergeData Data;
    QString Error;
    // A digest of the file's bytes when it was read from a file, to tell later whether it changed.
    QByteArray Digest;
    bool Ok() const { return Error.isEmpty(); }
};

// Data files larger than this are refused, before they are read where the file reports its size.
// A file with more records or fields than a print takes is refused as it is read, so memory stays
// bounded whatever the file holds (a short line still costs a record).
constexpr qint64 MaxMergeFileBytes = 16 * 1024 * 1024;
constexpr qsizetype MaxMergeRecords = 100000;
constexpr qsizetype MaxMergeFields = 1000000;

// Reads a data file handed over a piece at a time, cut anywhere: each piece is checked and parsed
// as it comes and its values go straight into the store, so that memory holds the records and a
// piece but never the whole file. The outcome does not depend on where the pieces are cut.
class TMergeReader {
public:
    explicit TMergeReader(TSeparator separator = TSeparator::Detect);
    ~TMergeReader();
    TMergeReader(const TMergeReader&) = delete;
    TMergeReader& operator=(const TMergeReader&) = delete;

    // Makes room for the values of a file of `bytes` bytes at once.
    void ReserveBytes(qsizetype bytes);
    void Read(QByteArrayView piece);
    // The data after the last piece, or why the bytes are no data file.
    TMergeDataResult Finish();

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

TMergeDataResult ParseMergeData(const QByteArray& bytes, TSeparator separator = TSeparator::Detect);
// The file read a piece at a time, with the digest of its bytes.
TMergeDataResult ReadMergeFile(const QString& path, TSeparator separator = TSeparator::Detect);
// The digest ReadMergeFile gives for the file as it is now; empty when it cannot be read whole.
QByteArray MergeFileDigest(const QString& path);
// The data read from an open stream up to its end (standard input), named `name` in messages;
// a stream longer than a data file may be is refused.
TMergeDataResult ReadMergeStream(QIODevice& stream, const QString& name, TSeparator separator = TSeparator::Detect);

} // namespace merge
