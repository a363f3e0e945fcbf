/*
 * Turns a text document into its stored bytes and back: RTF text plus zero padding on write, with
 * the padding removed before the RTF reader sees it.
 */
#include "platform/RichTextData.h"

#include "platform/RichTextDocument.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

namespace platform {

namespace {
constexpr qsizetype TrailingZeros = 4;
}

QByteArray RichTextData(const QTextDocument& document)
{
    if (IsEmptyRichText(document))
        return {};
    return WriteRtf(document) + QByteArray(TrailingZeros, '\0');
}

void ReadRichTextData(QByteArrayView data, QTextDocument& document)
{
    qsizetype length = data.size();
    // Input made only of zero bytes shrinks to nothing.
    while (length > 0 && data[length - 1] == '\0')
        --length;
    ReadRtf(data.first(length), document);
}

} // namespace platform
