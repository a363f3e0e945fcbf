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

#include <QString>
#include <QStringList>

class QIODevice;
#include <vector>

#include "merge/LabelContext.h"

namespace merge {

enum class TSeparator { Detect, Comma, Semicolon, Tab };

class TMergeData {
public:
    // The column names, from the header row, without surrounding blanks.
    QStringList Columns;
    std::vector<QStringList> Records;

    int RecordCount() const { return int(Records.size()); }
    bool operator==(const TMergeData&) const = default;
    // Record `index` (from 0) for a label's context; it points into this data.
    TMergeRecord Record(int index) const { return TMergeRecord(&Columns, &Records[std::size_t(index)]); }
};

// The outcome of reading a data file: the data, or an error sentence for the user.
struct TMergeDataResult {
    TMergeData Data;
    QString Error;
    bool Ok() const { return Error.isEmpty(); }
};

// Data files are read whole; larger ones are refused before they are read. A file with more
// records or fields than a print takes is refused as it is read, so memory stays bounded
// whatever the file holds (a short line still costs a record).
constexpr qint64 MaxMergeFileBytes = 16 * 1024 * 1024;
constexpr qsizetype MaxMergeRecords = 100000;
constexpr qsizetype MaxMergeFields = 1000000;

TMergeDataResult ParseMergeData(const QByteArray& bytes, TSeparator separator = TSeparator::Detect);
TMergeDataResult ReadMergeFile(const QString& path, TSeparator separator = TSeparator::Detect);
// The data read from an open stream up to its end (standard input), named `name` in messages;
// a stream longer than a data file may be is refused.
TMergeDataResult ReadMergeStream(QIODevice& stream, const QString& name, TSeparator separator = TSeparator::Detect);

} // namespace merge
