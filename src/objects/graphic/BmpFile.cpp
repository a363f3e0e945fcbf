/*
 * Reads and writes Windows BMP files. CheckedLayout checks the file header and the info header
 * against the bytes present, and returns a TBmpLayout that gives the sizes, the kinds and the
 * offsets of the palette and the pixels. DecodeRunLength takes that layout and walks RLE4 or RLE8
 * data with TRunLengthDecoder into an indexed image. Only the run-length path decodes pixels here;
 * any other layout is only checked. Encode24 goes the other way and writes a bottom-up 24-bit file
 * with a 40-byte info header. Every refusal throws EInvalidGraphic through Invalid or Truncated.
 */
#include "objects/graphic/BmpFile.h"

#include <QtEndian>
#include <algorithm>

#include "platform/MagickPictures.h"

using platform::EInvalidGraphic;
using platform::PictureLimits;

namespace bmpfile {

namespace {

constexpr qsizetype FileHeaderBytes = 14;
constexpr quint32 CoreHeaderBytes = 12;
constexpr quint32 InfoHeaderBytes = 40;
constexpr quint32 V4HeaderBytes = 108;

enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

[[noreturn]] void Invalid(const QString& message) { throw EInvalidGraphic(message); }
[[noreturn]] void Truncated() { Invalid(QStringLiteral("The bitmap is truncated")); }

quint16 Word(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint32 DoubleWord(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// Any other size makes the header unreadable, and the file is refused before any field is read.
bool KnownHeaderSize(quint32 size)
{
    return size == CoreHeaderBytes || size == InfoHeaderBytes || size == 52 || size == 56 || size == 64
        || size == V4HeaderBytes || size == 124;
}

// Whether the bit count and the compression go together.
bool Consistent(int bitCount, quint32 compression, bool topDown)
{
    // Run-length data is accepted only bottom-up: RLE8 with 8 bits and RLE4 with 4. Any
    // compression code without a case here is refused.
    switch (compression) {
    case Rgb:
        return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    case Rle8: return bitCount == 8 && !topDown;
    case Rle4: return bitCount == 4 && !topDown;
    case BitFields:
    case AlphaBitFields: return bitCount == 16 || bitCount == 32;
    default: return false;
    }
}

// The colour masks of a bit-field bitmap follow a 40-byte header; later headers hold them.
qsizetype MaskBytes(quint32 headerSize, quint32 compression)
{
    // A header of V4HeaderBytes or more holds the masks itself, so nothing is added. With a
    // 40-byte header the masks follow it, taking 12 bytes for BitFields and 16 for AlphaBitFields.
    if (headerSize >= V4HeaderBytes)
        return 0;
    if (compression == BitFields)
        return 12;
    return compression == AlphaBitFields ? 16 : 0;
}

// Reads the headers into a layout: sizes and kinds, not yet where things lie.
TBmpLayout ReadHeaders(const QByteArray& bytes, quint32 headerSize)
{
    TBmpLayout layout;
    qint64 width = 0;
    qint64 height = 0;
    // The core header stores width and height as unsigned 16-bit words and has no compression
    // field, so Compression stays Rgb. Later headers store signed 32-bit sizes, where a negative
    // height marks a top-down bitmap.
    if (headerSize == CoreHeaderBytes) {
        width = Word(bytes, 18);
        height = Word(bytes, 20);
        layout.BitCount = Word(bytes, 24);
        layout.EntryBytes = 3;
    } else {
        width = qint32(DoubleWord(bytes, 18));
        height = qint32(DoubleWord(bytes, 22));
        layout.BitCount = Word(bytes, 28);
        layout.Compression = DoubleWord(bytes, 30);
    }
    layout.TopDown = height < 0;
    height = std::abs(height);
    // Fits sees the absolute height, so a top-down file is limited the same way as a bottom-up
    // one.
    if (!PictureLimits::Fits(width, height))
        Invalid(QStringLiteral("The bitmap's size is impossible or too large (%1 x %2)").arg(width).arg(height));
    layout.Width = int(width);
    layout.Height = int(height);
    if (!Consistent(layout.BitCount, layout.Compression, layout.TopDown))
        Invalid(QStringLiteral("The bitmap's bit count (%1) and compression (%2) are not supported")
                    .arg(layout.BitCount)
                    .arg(layout.Compression));
    if (layout.BitCount <= 8) {
        // A colour count of 0, or a core header, means a full palette: a 4-bit file gets 16
        // entries. A count above 256 is refused even for 1-bit files.
        const quint32 used = headerSize == CoreHeaderBytes ? 0 : DoubleWord(bytes, 46);
        if (used > 256)
            Invalid(QStringLiteral("The bitmap's palette is damaged"));
        layout.Colours = used != 0 ? int(used) : 1 << layout.BitCount;
    }
    return layout;
}

// Each row is padded to a whole number of 32-bit words. For example, width 10 at 24 bits gives
// (240 + 31) / 32 * 4 = 32 bytes.
qint64 RowBytes(const TBmpLayout& layout) { return (qint64(layout.Width) * layout.BitCount + 31) / 32 * 4; }

} // namespace

bool TBmpLayout::RunLength() const { return Compression == Rle8 || Compression == Rle4; }

TBmpLayout CheckedLayout(const QByteArray& bytes)
{
    // Eighteen bytes cover the file header plus the 4-byte header size read just below.
    if (bytes.size() < FileHeaderBytes + 4 || !bytes.startsWith("BM"))
        Invalid(QStringLiteral("Not a bitmap file"));
    if (bytes.size() > PictureLimits::MaxFileBytes)
        Invalid(QStringLiteral("The picture is too large"));
    const quint32 headerSize = DoubleWord(bytes, FileHeaderBytes);
    if (!KnownHeaderSize(headerSize))
        Invalid(QStringLiteral("The bitmap header is damaged"));
    // The header has to lie wholly inside the bytes, because ReadHeaders reads its fields without
    // bounds checks.
    if (FileHeaderBytes + headerSize > bytes.size())
        Truncated();
    TBmpLayout layout = ReadHeaders(bytes, headerSize);
    // The palette (or the masks) follow the header; the pixels start at the file header's offset
    // unless that points back into the palette, where decoders carry on after it.
    layout.PaletteAt = FileHeaderBytes + headerSize + MaskBytes(headerSize, layout.Compression);
    const qint64 paletteEnd = layout.PaletteAt + qint64(layout.Colours) * layout.EntryBytes;
    if (paletteEnd > bytes.size())
        Invalid(QStringLiteral("The bitmap's palette is truncated"));
    // For example, an 8-bit file with a 40-byte header and 256 entries ends its palette at 54 +
    // 1024 = 1078. A pixel offset of 54 is then raised to 1078.
    layout.PixelsAt = qsizetype(std::max<qint64>(DoubleWord(bytes, 10), paletteEnd));
    if (layout.PixelsAt > bytes.size())
        Truncated();
    // Run-length data has no fixed size, so the decoder checks it as it goes.
    if (!layout.RunLength() && layout.PixelsAt + RowBytes(layout) * layout.Height > bytes.size())
        Invalid(QStringLiteral("The bitmap's pixel data is truncated"));
    return layout;
}

namespace {

// Run-length data of either kind, walked pair by pair into an indexed image.
class TRunLengthDecoder {
public:
    TRunLengthDecoder(const QByteArray& bytes, const TBmpLayout& layout)
        : bytes_(bytes)
        , layout_(layout)
        , position_(layout.PixelsAt)
    {
    }

    QImage Decode()
    {
        // Every pixel starts as palette entry 0, so pixels the data skips by delta or end-of-line
        // codes keep that entry.
        image_ = QImage(layout_.Width, layout_.Height, QImage::Format_Indexed8);
        if (image_.isNull())
            Invalid(QStringLiteral("Not enough memory for the picture"));
        image_.fill(0);
        image_.setColorTable(Palette());
        while (!Finished())
            Step();
        return image_;
    }

private:
    QList<QRgb> Palette() const
    {
        QList<QRgb> colours;
        for (int i = 0; i < layout_.Colours; ++i) {
            const char* entry = bytes_.constData() + layout_.PaletteAt + qsizetype(i) * layout_.EntryBytes;
            colours.append(qRgb(quint8(entry[2]), quint8(entry[1]), quint8(entry[0])));
        }
        return colours;
    }

    // The end-of-bitmap code, or the end of the bytes once every row is there.
    bool Finished()
    {
        // While bytes remain, only the end-of-bitmap code stops the loop. Once the bytes run out,
        // the image is accepted only if that code was seen, the rows are past the last one, or the
        // last row is full.
        if (position_ < bytes_.size())
            return ended_;
        if (ended_ || y_ >= layout_.Height || (y_ == layout_.Height - 1 && x_ == layout_.Width))
            return true;
        Truncated();
    }

    quint8 Next()
    {
        if (position_ >= bytes_.size())
            Truncated();
        return quint8(bytes_.at(position_++));
    }

    void Step()
    {
        const quint8 count = Next();
        const quint8 value = Next();
        if (count > 0) {
            // For RLE4 the two nibbles alternate, high one first. Count 5 with value 0x12 gives 1,
            // 2, 1, 2, 1.
            Run(count, [value, this](int i) { return layout_.Compression == Rle8 ? value : Nibble(value, i); });
            return;
        }
        // A zero count makes the second byte an escape: 0 ends the row, 1 ends the bitmap, 2 reads
        // a delta, and any other value is the length of an absolute run.
        switch (value) {
        case 0: NextRow(); break;
        case 1: ended_ = true; break;
        case 2: Delta(); break;
        default: Absolute(value);
        }
    }

    void NextRow()
    {
        x_ = 0;
        ++y_;
    }

    static quint8 Nibble(quint8 byte, int i) { return i % 2 == 0 ? byte >> 4 : byte & 0x0F; }

    void Delta()
    {
        // The new x may equal Width, which is the end of the row, but a row past the last one is
        // refused.
        x_ += Next();
        y_ += Next();
        if (x_ > layout_.Width || y_ >= layout_.Height)
            Overrun();
    }

    void Absolute(int count)
    {
        const qsizetype start = position_;
        // RLE4 packs two pixels per byte, so 5 pixels take 3 bytes. With the padding below, the
        // position advances by 4. An 8-bit run of 3 pixels also advances by 4.
        const qsizetype length = layout_.Compression == Rle8 ? count : (count + 1) / 2;
        if (start + length > bytes_.size())
            Truncated();
        Run(count, [&](int i) {
            if (layout_.Compression == Rle8)
                return quint8(bytes_.at(start + i));
            return Nibble(quint8(bytes_.at(start + i / 2)), i);
        });
        // Absolute runs are padded to a whole number of 16-bit words.
        position_ = start + length + length % 2;
    }

    template<typename PixelOf>
    void Run(int count, PixelOf pixelOf)
    {
        // The check comes before any write, so a run never writes outside its row.
        if (y_ >= layout_.Height || x_ + count > layout_.Width)
            Overrun();
        // Row 0 of the data is the bottom line of the image.
        uchar* line = image_.scanLine(layout_.Height - 1 - y_);
        for (int i = 0; i < count; ++i)
            line[x_ + i] = pixelOf(i);
        x_ += count;
    }

    [[noreturn]] static void Overrun() { Invalid(QStringLiteral("The bitmap's compressed data runs past its rows")); }

    // The decoder keeps references, so it must not outlive the bytes or the layout.
    // DecodeRunLength uses it only as a temporary.
    const QByteArray& bytes_;
    const TBmpLayout& layout_;
    qsizetype position_;
    QImage image_;
    int x_ = 0;
    int y_ = 0;
    bool ended_ = false;
};

} // namespace

QImage DecodeRunLength(const QByteArray& bytes, const TBmpLayout& layout)
{
    return TRunLengthDecoder(bytes, layout).Decode();
}

QByteArray Encode24(const QImage& image)
{
    // Reading RGB32 pixels as QRgb words below needs this format. Width 5 gives (15 + 3) / 4 * 4 =
    // 16 bytes per row.
    const QImage pixels = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    const qint64 rowBytes = (qint64(pixels.width()) * 3 + 3) / 4 * 4;
    const qint64 headers = FileHeaderBytes + InfoHeaderBytes;
    const qint64 total = headers + rowBytes * pixels.height();
    if (total > PictureLimits::MaxFileBytes)
        Invalid(QStringLiteral("The picture is too large"));
    QByteArray bytes(qsizetype(total), '\0');
    char* out = bytes.data();
    const auto put16 = [&](qsizetype at, quint16 value) { qToLittleEndian(value, out + at); };
    const auto put32 = [&](qsizetype at, quint32 value) { qToLittleEndian(value, out + at); };
    out[0] = 'B', out[1] = 'M';
    put32(2, quint32(total));
    put32(10, quint32(headers));
    put32(14, InfoHeaderBytes);
    put32(18, quint32(pixels.width()));
    // The height is written as a positive number, so the rows below are written bottom-up,
    // starting with the image's last line. Each pixel is stored in blue, green, red order.
    put32(22, quint32(pixels.height()));
    put16(26, 1);
    put16(28, 24);
    put32(34, quint32(rowBytes * pixels.height()));
    // Without a resolution of its own a bitmap says 72 dots per inch.
    put32(38, quint32(pixels.dotsPerMeterX() ? pixels.dotsPerMeterX() : 2834));
    put32(42, quint32(pixels.dotsPerMeterY() ? pixels.dotsPerMeterY() : 2834));
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(pixels.constScanLine(pixels.height() - 1 - y));
        uchar* row = reinterpret_cast<uchar*>(out + headers + rowBytes * y);
        for (int x = 0; x < pixels.width(); ++x) {
            row[3 * x] = uchar(qBlue(source[x]));
            row[3 * x + 1] = uchar(qGreen(source[x]));
            row[3 * x + 2] = uchar(qRed(source[x]));
        }
    }
    return bytes;
}

} // namespace bmpfile
