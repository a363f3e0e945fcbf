#include "objects/graphic/StoredBitmap.h"

#include <QBuffer>
#include <QtEndian>

#include "objects/graphic/Picture.h"
#include "platform/MagickPictures.h"
#include "surface/ValueStream.h"

namespace {

constexpr qsizetype SizeFieldBytes = 4;

} // namespace

QByteArray TStoredBitmap::StreamData() const
{
    if (IsEmpty())
        return {};
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image_.save(&buffer, "BMP");
    QByteArray data(SizeFieldBytes, '\0');
    qToLittleEndian<quint32>(quint32(bmp.size()), data.data());
    return data + bmp;
}

void TStoredBitmap::SetStreamData(const QByteArray& data)
{
    const auto invalid = [] { throw EReadError(QStringLiteral("Bitmap image is not valid")); };
    if (data.size() < SizeFieldBytes)
        invalid();
    const quint32 size = qFromLittleEndian<quint32>(data.constData());
    if (size != quint64(data.size() - SizeFieldBytes))
        invalid();
    // The same size limits as every other picture the program reads.
    try {
        image_ = pictures::ReadBmpFile(data.mid(SizeFieldBytes));
    } catch (const platform::EInvalidGraphic&) {
        invalid();
    }
}
