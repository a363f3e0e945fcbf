#pragma once

// A sub-object whose content goes into the label stream as one block of bytes after its
// properties ("Picture.Data"): pictures and bitmaps. Empty content is not written.

#include <QByteArray>
#include <QVariant>

class TStreamedData {
public:
    virtual ~TStreamedData() = default;
    virtual QByteArray StreamData() const = 0;
    // Throws EReadError when the bytes are not valid content. Taken by value, so that a
    // picture can keep the bytes it was given without copying them.
    virtual void SetStreamData(QByteArray data) = 0;
    // The content as a value that shares its bytes and decoded pixels instead of copying them,
    // and its restore, which decodes nothing: what the design history keeps of a picture. By
    // default the stream bytes themselves.
    virtual QVariant SharedContent() const { return StreamData(); }
    virtual void RestoreSharedContent(const QVariant& content) { SetStreamData(content.toByteArray()); }
};
