#include "merge/MergeData.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>
#include <algorithm>
#include <csv.h>
#include <memory>
#include <utility>

#include "merge/MergeFields.h"
#include "platform/FileRead.h"
#include "platform/Windows1252.h"

namespace merge {

namespace {

// Files and streams are read, checked for UTF-8 and parsed in pieces of at most this size.
constexpr qsizetype PieceBytes = 64 * 1024;

const QByteArray ByteOrderMark("\xEF\xBB\xBF");

// Blanks are part of a field; the library would trim them from unquoted fields otherwise.
int NoBlanks(unsigned char) { return 0; }

struct TParserDeleter {
    void operator()(csv_parser* parser) const
    {
        csv_free(parser);
        delete parser;
    }
};
using TParser = std::unique_ptr<csv_parser, TParserDeleter>;

constexpr std::size_t ValueBufferStep = 64 * 1024;

TParser NewParser(unsigned char separator)
{
    TParser parser(new csv_parser);
    if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw std::bad_alloc();
    csv_set_delim(parser.get(), separator);
    csv_set_space_func(parser.get(), NoBlanks);
    // The parser grows its value buffer by this much at a time: by its default of 128 bytes a
    // value of megabytes costs tens of thousands of copies of itself.
    csv_set_blk_size(parser.get(), ValueBufferStep);
    return parser;
}

unsigned char SeparatorByte(TSeparator separator)
{
    switch (separator) {
    case TSeparator::Semicolon: return ';';
    case TSeparator::Tab: return '\t';
    default: return ',';
    }
}

QString MisplacedQuote(int line)
{
    return QStringLiteral("The data file is no valid CSV at line %1: a quote is misplaced or not closed (a quote "
                          "inside a field is written twice, and the field quoted).")
        .arg(line);
}

QString TooManyRecords()
{
    return QStringLiteral("The data file holds more than %1 records or %2 fields, more than a print takes.")
        .arg(MaxMergeRecords)
        .arg(MaxMergeFields);
}

// The rows straight from the parser, without the empty lines (no field, or one empty field): the
// header row as its bytes, the records' values going into the compact store as the parser gives
// them, so that a large file is never held field by field.
struct TByteRows {
    bool HasHeader = false;
    std::vector<QByteArray> Header;
    TMergeData Records;
    // Fields of the record being read; an empty first field is kept back until a second one shows
    // that the row is no empty line.
    qsizetype RowFields = 0;
    bool EmptyFirstFieldHeld = false;
    // The line being read and the line the row being read began on, from 1.
    int Line = 1;
    int RowStartLine = 1;
    // Fields kept so far; past the limit nothing more is kept and the parse fails.
    qsizetype Fields = 0;
    bool TooLarge = false;

    qsizetype RowCount() const { return (HasHeader ? 1 : 0) + Records.RecordCount(); }
};

bool IsEmptyRow(const std::vector<QByteArray>& row)
{
    return row.empty() || (row.size() == 1 && row.front().isEmpty());
}

void AddField(void* field, std::size_t size, void* target)
{
    auto* rows = static_cast<TByteRows*>(target);
    if (rows->TooLarge || ++rows->Fields > MaxMergeFields) {
        rows->TooLarge = true;
        return;
    }
    const QByteArrayView value(static_cast<const char*>(field), qsizetype(size));
    if (!rows->HasHeader) {
        rows->Header.emplace_back(value.toByteArray());
        return;
    }
    if (++rows->RowFields == 1 && value.isEmpty()) {
        rows->EmptyFirstFieldHeld = true;
        return;
    }
    if (std::exchange(rows->EmptyFirstFieldHeld, false))
        rows->Records.AppendValue({});
    rows->Records.AppendValue(value);
}

// A row of no field or of one empty field is an empty line.
bool RowHoldsValues(const TByteRows& rows)
{
    return rows.RowFields > 1 || (rows.RowFields == 1 && !rows.EmptyFirstFieldHeld);
}

void EndRow(int, void* target)
{
    auto* rows = static_cast<TByteRows*>(target);
    if (!rows->TooLarge && !rows->HasHeader) {
        rows->HasHeader = !IsEmptyRow(rows->Header);
        if (!rows->HasHeader)
            rows->Header.clear();
    } else if (!rows->TooLarge && RowHoldsValues(*rows)) {
        rows->TooLarge = rows->RowCount() > MaxMergeRecords;
        rows->Records.EndRecord();
    }
    rows->RowFields = 0;
    rows->EmptyFirstFieldHeld = false;
    rows->RowStartLine = rows->Line + 1;
}

// The header row under one candidate separator: how many columns it splits into, read no further
// than it takes to find it. A row the reader would refuse (past the field limit, or broken before
// it ends) has none.
struct THeaderProbe {
    explicit THeaderProbe(unsigned char separator)
        : Separator(separator)
        , Parser(NewParser(separator))
    {
    }

    unsigned char Separator;
    TParser Parser;
    qsizetype Fields = 0; // every field so far, as the reader counts them against the limit
    qsizetype RowFields = 0;
    bool RowEmpty = true; // no field or one empty field so far
    qsizetype Columns = 0;
    bool Done = false;

    void Read(QByteArrayView text)
    {
        if (!Done
            && csv_parse(Parser.get(), text.data(), std::size_t(text.size()), NoteField, NoteRowEnd, this)
                != std::size_t(text.size()))
            Done = true;
    }
    void Finish()
    {
        if (!Done)
            csv_fini(Parser.get(), NoteField, NoteRowEnd, this);
        Done = true;
    }

    static void NoteField(void*, std::size_t size, void* target)
    {
        auto* probe = static_cast<THeaderProbe*>(target);
        if (probe->Done)
            return;
        probe->Done = ++probe->Fields > MaxMergeFields;
        probe->RowEmpty = ++probe->RowFields == 1 && size == 0;
    }
    static void NoteRowEnd(int, void* target)
    {
        auto* probe = static_cast<THeaderProbe*>(target);
        if (probe->Done || probe->RowEmpty) {
            probe->RowFields = 0;
            return;
        }
        probe->Columns = probe->RowFields;
        probe->Done = true;
    }
};

// Decoded a piece at a time (the decoder carries a sequence cut between pieces over), so that a
// large file is never held as text as well as bytes.
class TUtf8Check {
public:
    void Read(QByteArrayView piece)
    {
        if (!decoder_.hasError())
            const QString ignored = decoder_(piece);
    }
    bool Valid() const { return !decoder_.hasError(); }

private:
    QStringDecoder decoder_{QStringDecoder::Utf8};
};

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

QString NulMessage(qsizetype line)
{
    return QStringLiteral("The data file is not a text file: line %1 holds a NUL byte. Save the data as CSV text and "
                          "choose it again.")
        .arg(line);
}

// The candidate that splits the header row into the most columns; comma on a tie.
unsigned char BestSeparator(const std::vector<THeaderProbe>& probes)
{
    unsigned char best = ',';
    qsizetype bestColumns = 0;
    for (const THeaderProbe& probe : probes)
        if (probe.Columns > bestColumns) {
            best = probe.Separator;
            bestColumns = probe.Columns;
        }
    return best;
}

} // namespace

// What the reader has found so far. Bytes pass through three steps: the opening bytes are held
// until a byte-order mark is told apart; every byte after it is checked for NUL and UTF-8; then,
// while the separator is detected, the bytes are held until each candidate has its header row,
// and after that they are parsed a line at a time, so that the line of a fault is known.
struct TMergeReader::TState {
    QByteArray Opening;
    bool OpeningDone = false;
    bool Marked = false;
    // Line breaks before the current piece, and the line of the first NUL byte (0 for none).
    qsizetype LineBreaks = 0;
    qsizetype NulLine = 0;
    TUtf8Check Utf8;
    std::vector<THeaderProbe> Probes;
    QByteArray Undetected;
    TParser Parser;
    TByteRows Rows;
    QString ParseError;

    void Read(QByteArrayView piece)
    {
        if (!OpeningDone) {
            const qsizetype missing = std::min(ByteOrderMark.size() - Opening.size(), piece.size());
            Opening += piece.first(missing);
            piece = piece.sliced(missing);
            if (Opening.size() < ByteOrderMark.size())
                return;
            EndOpening();
        }
        Take(piece);
    }

    void EndOpening()
    {
        OpeningDone = true;
        Marked = Opening == ByteOrderMark;
        if (!Marked)
            Take(Opening);
        Opening.clear();
    }

    void Take(QByteArrayView text)
    {
        NoteNul(text);
        if (NulLine > 0 || !ParseError.isEmpty())
            return;
        if (!Marked)
            Utf8.Read(text);
        if (Parser)
            Parse(text);
        else
            Detect(text);
    }

    void NoteNul(QByteArrayView text)
    {
        if (NulLine > 0)
            return;
        const qsizetype nul = text.indexOf('\0');
        LineBreaks += text.first(nul < 0 ? text.size() : nul).count('\n');
        if (nul >= 0)
            NulLine = LineBreaks + 1;
    }

    void Detect(QByteArrayView text)
    {
        Undetected += text;
        for (THeaderProbe& probe : Probes)
            probe.Read(text);
        if (std::all_of(Probes.cbegin(), Probes.cend(), [](const THeaderProbe& probe) { return probe.Done; }))
            StartParsing(BestSeparator(Probes));
    }

    void StartParsing(unsigned char separator)
    {
        Parser = NewParser(separator);
        Probes.clear();
        const QByteArray held = std::exchange(Undetected, {});
        Parse(held);
    }

    // Fed a line at a time, so that the line of a fault is known; a line cut by the piece's end
    // goes on with the next piece.
    void Parse(QByteArrayView text)
    {
        while (!text.isEmpty() && ParseError.isEmpty()) {
            const qsizetype lineEnd = text.indexOf('\n');
            const QByteArrayView part = lineEnd < 0 ? text : text.first(lineEnd + 1);
            text = text.sliced(part.size());
            if (csv_parse(Parser.get(), part.data(), std::size_t(part.size()), AddField, EndRow, &Rows)
                != std::size_t(part.size()))
                ParseError = MisplacedQuote(Rows.Line);
            else if (lineEnd >= 0)
                EndLine();
        }
    }

    void EndLine()
    {
        if (Rows.TooLarge)
            ParseError = TooManyRecords();
        ++Rows.Line;
    }

    // The outcome of the parse after the last byte: a row the last line left open is ended.
    QString FinishParse()
    {
        if (!ParseError.isEmpty())
            return ParseError;
        // Checked here for the last line, which no line break ended.
        if (Rows.TooLarge)
            return TooManyRecords();
        if (csv_fini(Parser.get(), AddField, EndRow, &Rows) != 0)
            return MisplacedQuote(Rows.RowStartLine);
        return Rows.TooLarge ? TooManyRecords() : QString();
    }

    TMergeDataResult Finish()
    {
        if (!OpeningDone)
            EndOpening();
        TMergeDataResult result;
        if (NulLine > 0) {
            result.Error = NulMessage(NulLine);
            return result;
        }
        if (!Parser) {
            for (THeaderProbe& probe : Probes)
                probe.Finish();
            StartParsing(BestSeparator(Probes));
        }
        result.Error = FinishParse();
        if (!result.Ok())
            return result;
        if (!Rows.HasHeader) {
            result.Error = QStringLiteral("The data file is empty: its first row must name the columns.");
            return result;
        }
        return Checked(std::move(Rows.Records), ColumnNames());
    }

    QStringList ColumnNames() const
    {
        QStringList names;
        for (const QByteArray& name : Rows.Header)
            names.append((IsUtf8() ? QString::fromUtf8(name) : platform::DecodeWindows1252(name)).trimmed());
        return names;
    }

    bool IsUtf8() const { return Marked || Utf8.Valid(); }

    TMergeDataResult Checked(TMergeData records, const QStringList& names) const
    {
        TMergeDataResult result;
        result.Error = ColumnsProblem(names);
        if (!result.Ok())
            return result;
        for (int index = 0; index < records.RecordCount(); ++index) {
            const qsizetype fields = records.FieldCount(index);
            if (fields > names.size()) {
                result.Error = QStringLiteral("Record %1 of the data file has %2 fields, more than the %3 columns "
                                              "its header row names.")
                                   .arg(index + 1)
                                   .arg(fields)
                                   .arg(names.size());
                return result;
            }
        }
        if (!IsUtf8())
            records.RecodeFromWindows1252();
        result.Data = std::move(records);
        result.Data.Columns = names;
        return result;
    }
};

TMergeReader::TMergeReader(TSeparator separator)
    : state_(std::make_unique<TState>())
{
    if (separator == TSeparator::Detect)
        for (const unsigned char candidate : {',', ';', '\t'})
            state_->Probes.emplace_back(candidate);
    else
        state_->Parser = NewParser(SeparatorByte(separator));
}

TMergeReader::~TMergeReader() = default;

void TMergeReader::ReserveBytes(qsizetype bytes) { state_->Rows.Records.ReserveBytes(bytes); }

void TMergeReader::Read(QByteArrayView piece)
{
    for (qsizetype start = 0; start < piece.size(); start += PieceBytes)
        state_->Read(piece.sliced(start, std::min(PieceBytes, piece.size() - start)));
}

TMergeDataResult TMergeReader::Finish() { return state_->Finish(); }

qsizetype TMergeData::FieldCount(int index) const
{
    const std::size_t end = std::size_t(index) + 1 < recordStarts_.size() ? recordStarts_[std::size_t(index) + 1]
                                                                          : openRecord_;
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

void TMergeData::AppendValue(QByteArrayView value)
{
    text_.append(value);
    valueEnds_.push_back(quint32(text_.size()));
}

void TMergeData::EndRecord()
{
    recordStarts_.push_back(openRecord_);
    openRecord_ = quint32(valueEnds_.size());
}

void TMergeData::RecodeFromWindows1252()
{
    QByteArray recoded;
    recoded.reserve(text_.size());
    qsizetype start = 0;
    for (quint32& end : valueEnds_) {
        recoded += platform::DecodeWindows1252(QByteArrayView(text_).sliced(start, end - start)).toUtf8();
        start = end;
        end = quint32(recoded.size());
    }
    text_ = std::move(recoded);
}

TMergeDataResult ParseMergeData(const QByteArray& bytes, TSeparator separator)
{
    TMergeReader reader(separator);
    reader.ReserveBytes(bytes.size());
    reader.Read(bytes);
    return reader.Finish();
}

namespace {

// Tells a changed file from the one read before; no protection against a made-up collision.
constexpr QCryptographicHash::Algorithm DigestAlgorithm = QCryptographicHash::Blake2b_256;

// The file's pieces handed to `take`, with the digest of its bytes; the error of a file that
// cannot be read whole.
QString ReadPieces(const QString& path, QByteArray& digest, const platform::PieceTaker& take)
{
    QCryptographicHash hash(DigestAlgorithm);
    const platform::WholeFile file = platform::ReadFileInPieces(path, MaxMergeFileBytes, [&](QByteArrayView piece) {
        hash.addData(piece);
        take(piece);
    });
    digest = hash.result();
    return file.Error;
}

} // namespace

TMergeDataResult ReadMergeFile(const QString& path, TSeparator separator)
{
    TMergeReader reader(separator);
    // The size a file reports only sizes the store's room; the read stops at the limit.
    if (const qint64 reported = QFileInfo(path).size(); reported <= MaxMergeFileBytes)
        reader.ReserveBytes(qsizetype(reported));
    QByteArray digest;
    const QString error = ReadPieces(path, digest, [&reader](QByteArrayView piece) { reader.Read(piece); });
    if (!error.isEmpty()) {
        TMergeDataResult result;
        result.Error = error;
        return result;
    }
    TMergeDataResult result = reader.Finish();
    result.Digest = digest;
    result.Data.Folder = QFileInfo(path).absolutePath();
    return result;
}

QByteArray MergeFileDigest(const QString& path)
{
    QByteArray digest;
    return ReadPieces(path, digest, [](QByteArrayView) {}).isEmpty() ? digest : QByteArray();
}

TMergeDataResult ReadMergeStream(QIODevice& stream, const QString& name, TSeparator separator)
{
    TMergeReader reader(separator);
    QByteArray piece(PieceBytes, Qt::Uninitialized);
    qint64 total = 0;
    qint64 read = 0;
    // A read waits for what is to come and gives nothing at the end.
    while ((read = stream.read(piece.data(), PieceBytes)) > 0) {
        total += read;
        if (total > MaxMergeFileBytes) {
            TMergeDataResult result;
            result.Error = QStringLiteral("The %1 is too large: at most %2 of it are read.")
                               .arg(name, platform::ReadableSize(MaxMergeFileBytes));
            return result;
        }
        reader.Read(QByteArrayView(piece).first(read));
    }
    return reader.Finish();
}

} // namespace merge
