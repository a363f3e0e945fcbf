#pragma once

// The stored form of a rich text document ("RTFText.Data" in label files): the document's RTF
// text followed by four zero bytes, and nothing at all for an empty document (one empty
// paragraph). Reading takes the bytes back tolerantly: trailing zero bytes, however many, are
// not part of the RTF text, and no bytes give an empty document.

#include <QByteArray>
#include <QByteArrayView>

class QTextDocument;

namespace platform {

QByteArray RichTextData(const QTextDocument& document);
void ReadRichTextData(QByteArrayView data, QTextDocument& document);

} // namespace platform
