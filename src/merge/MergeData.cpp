#include "merge/MergeData.h"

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

// Rows as byte fields, straight from the parser, without the empty lines.
struct TByteRows {
    std::vector<std::vector<QByteArray>> Rows;
    std::vector<QByteArray> Current;
    // The line being read and the line the row being read began on, from 1.
    int Line = 1;
    int RowStartLine = 1;
    // Fields kept so far; past the limit nothing more is kept and the parse fails.
    qsizetype Fields = 0;
    bool TooLarge = false;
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
        rows->TooLarge = qsizetype(rows->Rows.size()) > MaxMergeRecords;
        rows->Rows.push_back(std::move(rows->Current));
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
    while (start < bytes.size() && (rowLimit < 0 || qsizetype(rows.Rows.size()) < rowLimit)) {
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
    if (rowLimit >= 0 && qsizetype(rows.Rows.size()) >= rowLimit)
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
        const qsizetype columns = rows.Rows.empty() ? 0 : qsizetype(rows.Rows.front().size());
        if (columns > bestColumns) {
            best = candidate;
            bestColumns = columns;
        }
    }
    return best;
}

bool IsUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

QStringList DecodeRow(const std::vector<QByteArray>& fields, bool utf8)
{
    QStringList row;
    row.reserve(qsizetype(fields.size()));
    for (const QByteArray& field : fields)
        row.append(utf8 ? QString::fromUtf8(field) : platform::DecodeWindows1252(field));
    return row;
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
    result.Error = ParseRows(text, separatorByte, rows);
    if (!result.Ok())
        return result;
    if (rows.Rows.empty()) {
        result.Error = QStringLiteral("The data file is empty: its first row must name the columns.");
        return result;
    }
    for (const QString& name : DecodeRow(rows.Rows.front(), utf8))
        result.Data.Columns.append(name.trimmed());
    result.Error = ColumnsProblem(result.Data.Columns);
    if (!result.Ok())
        return result;
    const qsizetype columns = result.Data.Columns.size();
    result.Data.Records.reserve(rows.Rows.size() - 1);
    for (std::size_t index = 1; index < rows.Rows.size(); ++index) {
        QStringList record = DecodeRow(rows.Rows[index], utf8);
        // The bytes go as their text comes, so a large file is not held twice over.
        rows.Rows[index] = {};
        if (record.size() > columns) {
            result.Error = QStringLiteral("Record %1 of the data file has %2 fields, more than the %3 columns "
                                          "its header row names.")
                               .arg(index)
                               .arg(record.size())
                               .arg(columns);
            result.Data = {};
            return result;
        }
        result.Data.Records.push_back(std::move(record));
    }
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
    return ParseMergeData(file.Bytes, separator);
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
