/*
 * Holds a bitmap's pixels together with the BMP bytes they were read from, and turns both into and
 * out of the size-prefixed stream form.
 */
#include "objects/graphic/StoredBitmap.h"

#include <QBuffer>
#include <QtEndian>

#include "objects/graphic/Picture.h"
#include "platform/MagickPictures.h"
#include "platform/ValueStream.h"

namespace {

constexpr qsizetype SizeFieldBytes = 4;

QByteArray EncodedBmp(const QImage& image)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bmp;
}

} // namespace

void TStoredBitmap::SetImage(const QImage& image)
{
    image_ = image;
    // New pixels drop the old file bytes, so StreamData encodes them afresh instead of writing
    // back a stale file.
    bytes_.clear();
}

void TStoredBitmap::Assign(const TStoredBitmap& other)
{
    image_ = other.image_;
    bytes_ = other.bytes_;
}

void TStoredBitmap::RestoreSharedContent(const QVariant& content)
{
    const QVariantList parts = content.toList();
    // Missing list entries yield a null image and empty bytes.
    image_ = parts.value(0).value<QImage>();
    bytes_ = parts.value(1).toByteArray();
}

void TStoredBitmap::Clear() { SetImage(QImage()); }

QByteArray TStoredBitmap::StreamData() const
{
    if (IsEmpty())
        return {};
    const QByteArray bmp = bytes_.isEmpty() ? EncodedBmp(image_) : bytes_;
    // Example: a 1,078-byte BMP gives four bytes holding 1078 followed by the BMP, 1,082 bytes in
    // all.
    QByteArray data(SizeFieldBytes, '\0');
    qToLittleEndian<quint32>(quint32(bmp.size()), data.data());
    return data + bmp;
}

void TStoredBitmap::SetStreamData(QByteArray data)
{
    const auto invalid = [] { throw EReadError(QStringLiteral("Bitmap image is not valid")); };
    if (data.size() < SizeFieldBytes)
        invalid();
    const quint32 size = qFromLittleEndian<quint32>(data.constData());
    if (size != quint64(data.size() - SizeFieldBytes))
        invalid();
    data.remove(0, SizeFieldBytes);
    // The same checks as every other picture the program reads.
    try {
        // image_ and bytes_ change only after the decode succeeds, so a rejected stream leaves the
        // previous bitmap intact.
        image_ = pictures::ReadBmpFile(data);
        bytes_ = data;
    } catch (const platform::EInvalidGraphic&) {
        invalid();
    }
}
