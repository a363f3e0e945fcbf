// Feeds arbitrary bytes to the mail merge data reader with every separator choice: every input
// must end in data or an error sentence, never in a crash, a hang or a huge allocation, and the
// bytes handed over in small pieces must read as they read whole. Read data is then filled into a
// text with placeholders for every record, as a print run would.

#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "merge/MergeData.h"
#include "merge/MergeFields.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QCoreApplication(*argc, *argv);
    return 0;
}

namespace {

// The bytes handed to the reader in pieces of a size the first byte chooses, from 1 to 8.
merge::TMergeDataResult ReadInPieces(const QByteArray& bytes, merge::TSeparator separator)
{
    const qsizetype pieceSize = bytes.isEmpty() ? 1 : 1 + static_cast<unsigned char>(bytes.front()) % 8;
    merge::TMergeReader reader(separator);
    for (qsizetype start = 0; start < bytes.size(); start += pieceSize)
        reader.Read(QByteArrayView(bytes).sliced(start, std::min(pieceSize, bytes.size() - start)));
    return reader.Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const merge::TSeparator separator :
         {merge::TSeparator::Detect, merge::TSeparator::Comma, merge::TSeparator::Semicolon, merge::TSeparator::Tab}) {
        const merge::TMergeDataResult read = merge::ParseMergeData(bytes, separator);
        const merge::TMergeDataResult pieces = ReadInPieces(bytes, separator);
        if (pieces.Error != read.Error || !(pieces.Data == read.Data))
            std::abort();
        if (!read.Ok())
            continue;
        QString text = QStringLiteral("{{#}}");
        for (const QString& column : read.Data.Columns)
            text += QStringLiteral(" {{%1}}").arg(column);
        const merge::TMergeFields fields = merge::TMergeFields::Parse(text);
        for (int index = 0; index < read.Data.RecordCount(); ++index) {
            merge::TLabelContext label;
            label.LabelNumber = index + 1;
            label.Record = read.Data.Record(index);
            fields.Fill(label);
        }
    }
    // The bytes as a label text with placeholders.
    const merge::TMergeFields fields = merge::TMergeFields::Parse(QString::fromUtf8(bytes));
    fields.Fill({});
    fields.Sample();
    return 0;
}
