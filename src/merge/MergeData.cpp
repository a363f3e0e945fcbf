#include "merge/MergeData.h"

#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>
#include <algorithm>
#include <csv.h>
#include <memory>

#include "merge/MergeFields.h"
#include "platform/FileRead.h"
#include "platform/Windows1252.h"

namespace merge {

namespace {

bool IsEmptyRow(const std::vector<QByteArray>& row)
{
    return row.empty() || (row.size() == 1 && row.front().isEmpty());
}

// A row's values as UTF-8: as they are, or from Windows-1252.
std::vector<QByteArray> Utf8Row(std::vector<QByteArray> fields, bool utf8)
{
    if (!utf8)
        for (QByteArray& field : fields)
            field = platform::DecodeWindows1252(field).toUtf8();
    return fields;
}

// The rows straight from the parser, without the empty lines: the header row as its bytes, the
// records taken into the compact store as they end, so a large file is never held field by
// field.
struct TByteRows {
    bool Utf8 = true;
    bool HasHeader = false;
    std::vector<QByteArray> Header;
    TMergeData Records;
    std::vector<QByteArray> Current;
    // The line being read and the line the row being read began on, from 1.
    int Line = 1;
    int RowStartLine = 1;
    // Fields kept so far; past the limit nothing more is kept and the parse fails.
    qsizetype Fields = 0;
    bool TooLarge = false;

    qsizetype RowCount() const { return (HasHeader ? 1 : 0) + Records.RecordCount(); }
};

void AddField(void* field, std::size_t size, void* target)
{
    auto* rows = static_cast<TByteRows*>(target);
    if (++rows->Fields > MaxMergeFields) {
        rows->TooLarge = true;
        return;
    }
    rows->Current.emplace_back(static_cast<const char*>(field), qsizetype(size));
}

void EndRow(int, void* target)
{
    auto* rows = static_cast<TByteRows*>(target);
    if (!IsEmptyRow(rows->Current) && !rows->TooLarge) {
        rows->TooLarge = rows->RowCount() > MaxMergeRecords;
        if (!rows->HasHeader) {
            rows->Header = std::move(rows->Current);
            rows->HasHeader = true;
        } else {
            rows->Records.AppendRecord(Utf8Row(std::move(rows->Current), rows->Utf8));
        }
    }
    rows->Current.clear();
    rows->RowStartLine = rows->Line + 1;
}

// Blanks are part of a field; the library would trim them from unquoted fields otherwise.
int NoBlanks(unsigned char) { return 0; }

struct TParserDeleter {
    void operator()(csv_parser* parser) const
    {
        csv_free(parser);
        delete parser;
    }
};

unsigned char SeparatorByte(TSeparator separator)
{
    switch (separator) {
    case TSeparator::Semicolon: return ';';
    case TSeparator::Tab: return '\t';
    default: return ',';
    }
}

// Parses `bytes` with `separator`; on broken input returns a sentence for the user: the line of a
// misplaced quote, where the record began whose quote is never closed, or the limit passed.
QString ParseRows(const QByteArray& bytes, unsigned char separator, TByteRows& rows, qsizetype rowLimit = -1)
{
    std::unique_ptr<csv_parser, TParserDeleter> parser(new csv_parser);
    if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw std::bad_alloc();
    csv_set_delim(parser.get(), separator);
    csv_set_space_func(parser.get(), NoBlanks);
    const auto misplacedQuote = [](int line) {
        return QStringLiteral("The data file is no valid CSV at line %1: a quote is misplaced or not closed (a "
                              "quote inside a field is written twice, and the field quoted).")
            .arg(line);
    };
    const QString tooLarge = QStringLiteral("The data file holds more than %1 records or %2 fields, more than a "
                                            "print takes.")
                                 .arg(MaxMergeRecords)
                                 .arg(MaxMergeFields);
    // Fed a line at a time, so that the line of a fault is known and detection may stop early.
    qsizetype start = 0;
    while (start < bytes.size() && (rowLimit < 0 || rows.RowCount() < rowLimit)) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        const std::size_t length = std::size_t(end - start);
        if (csv_parse(parser.get(), bytes.constData() + start, length, AddField, EndRow, &rows) != length)
            return misplacedQuote(rows.Line);
        if (rows.TooLarge)
            return tooLarge;
        start = end;
        ++rows.Line;
    }
    if (rowLimit >= 0 && rows.RowCount() >= rowLimit)
        return {};
    if (csv_fini(parser.get(), AddField, EndRow, &rows) != 0)
        return misplacedQuote(rows.RowStartLine);
    return rows.TooLarge ? tooLarge : QString();
}

// The candidate that splits the header row into the most columns; comma on a tie.
unsigned char DetectSeparator(const QByteArray& bytes)
{
    unsigned char best = ',';
    qsizetype bestColumns = 0;
    for (const unsigned char candidate : {',', ';', '\t'}) {
        TByteRows rows;
        ParseRows(bytes, candidate, rows, 1);
        const qsizetype columns = qsizetype(rows.Header.size());
        if (columns > bestColumns) {
            best = candidate;
            bestColumns = columns;
        }
    }
    return best;
}

// Decoded a piece at a time (the decoder carries a sequence cut between pieces over), so that a
// large file is never held as text as well as bytes.
bool IsUtf8(QByteArrayView bytes)
{
    constexpr qsizetype Piece = 64 * 1024;
    QStringDecoder decoder(QStringDecoder::Utf8);
    for (qsizetype start = 0; start < bytes.size() && !decoder.hasError(); start += Piece)
        const QString ignored = decoder(bytes.sliced(start, std::min(Piece, bytes.size() - start)));
    return !decoder.hasError();
}

QString ColumnsProblem(const QStringList& columns)
{
    QStringList seen;
    for (const QString& column : columns) {
        if (column.isEmpty())
            return QStringLiteral("The header row of the data file has a column without a name.");
        if (seen.contains(column))
            return QStringLiteral("The header row of the data file names the column \"%1\" twice.").arg(column);
        // The label number's placeholder would hide such a column's values.
        if (IsLabelNumberField(column))
            return QStringLiteral("The data file has a column named \"%1\", the name {{%1}} gives the label number: "
                                  "rename the column in the data file.")
                .arg(column);
        seen.append(column);
    }
    return {};
}

} // namespace

qsizetype TMergeData::FieldCount(int index) const
{
    const std::size_t end = std::size_t(index) + 1 < recordStarts_.size() ? recordStarts_[std::size_t(index) + 1]
                                                                          : valueEnds_.size();
    return qsizetype(end - recordStarts_.at(std::size_t(index)));
}

QStringList TMergeData::Fields(int index) const
{
    QStringList fields;
    for (qsizetype column = 0; column < FieldCount(index); ++column)
        fields.append(Value(index, column));
    return fields;
}

QString TMergeData::Value(int record, qsizetype column) const
{
    if (record < 0 || record >= RecordCount() || column < 0 || column >= FieldCount(record))
        return {};
    const std::size_t value = recordStarts_[std::size_t(record)] + std::size_t(column);
    const qsizetype start = value == 0 ? 0 : valueEnds_[value - 1];
    return QString::fromUtf8(QByteArrayView(text_).sliced(start, valueEnds_[value] - start));
}

void TMergeData::AppendRecord(const std::vector<QByteArray>& values)
{
    recordStarts_.push_back(quint32(valueEnds_.size()));
    for (const QByteArray& value : values) {
        text_ += value;
        valueEnds_.push_back(quint32(text_.size()));
    }
}

TMergeDataResult ParseMergeData(const QByteArray& bytes, TSeparator separator)
{
    static const QByteArray ByteOrderMark("\xEF\xBB\xBF");
    const bool marked = bytes.startsWith(ByteOrderMark);
    const QByteArray text = marked ? bytes.mid(ByteOrderMark.size()) : bytes;
    TMergeDataResult result;
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0) {
        result.Error = QStringLiteral("The data file is not a text file: line %1 holds a NUL byte. Save the data as "
                                      "CSV text and choose it again.")
                           .arg(text.left(nul).count('\n') + 1);
        return result;
    }
    const bool utf8 = marked || IsUtf8(text);
    const unsigned char separatorByte = separator == TSeparator::Detect ? DetectSeparator(text)
                                                                        : SeparatorByte(separator);

    TByteRows rows;
    rows.Utf8 = utf8;
    rows.Records.ReserveBytes(text.size());
    result.Error = ParseRows(text, separatorByte, rows);
    if (!result.Ok())
        return result;
    if (!rows.HasHeader) {
        result.Error = QStringLiteral("The data file is empty: its first row must name the columns.");
        return result;
    }
    QStringList names;
    for (const QByteArray& name : Utf8Row(rows.Header, utf8))
        names.append(QString::fromUtf8(name).trimmed());
    result.Error = ColumnsProblem(names);
    if (!result.Ok())
        return result;
    for (int index = 0; index < rows.Records.RecordCount(); ++index) {
        const qsizetype fields = rows.Records.FieldCount(index);
        if (fields > names.size()) {
            result.Error = QStringLiteral("Record %1 of the data file has %2 fields, more than the %3 columns "
                                          "its header row names.")
                               .arg(index + 1)
                               .arg(fields)
                               .arg(names.size());
            return result;
        }
    }
    result.Data = std::move(rows.Records);
    result.Data.Columns = names;
    return result;
}

TMergeDataResult ReadMergeFile(const QString& path, TSeparator separator)
{
    const platform::WholeFile file = platform::ReadWholeFile(path, MaxMergeFileBytes);
    if (!file.Ok()) {
        TMergeDataResult result;
        result.Error = file.Error;
        return result;
    }
    TMergeDataResult result = ParseMergeData(file.Bytes, separator);
    result.Data.Folder = QFileInfo(path).absolutePath();
    return result;
}

TMergeDataResult ReadMergeStream(QIODevice& stream, const QString& name, TSeparator separator)
{
    // A read waits for what is to come and gives nothing at the end.
    QByteArray bytes;
    while (bytes.size() <= MaxMergeFileBytes) {
        const QByteArray chunk = stream.read(MaxMergeFileBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > MaxMergeFileBytes) {
        TMergeDataResult result;
        result.Error = QStringLiteral("The %1 is too large: at most %2 of it are read.")
                           .arg(name, platform::ReadableSize(MaxMergeFileBytes));
        return result;
    }
    return ParseMergeData(bytes, separator);
}

} // namespace merge
