#pragma once

// Small picture files of every format the clip-art loader reads, built byte by byte. Unless a
// builder says otherwise the picture is 4 x 2 pixels: a red top row over a blue bottom row, so a
// reader that turns a picture upside down is caught.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <initializer_list>

namespace picture_files {

inline QByteArray Le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(quint16(value), bytes.data());
    return bytes;
}

inline QByteArray Le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

inline QImage RedOverBlue(int width = 4, int height = 2)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, y < height / 2 ? QColor(Qt::red) : QColor(Qt::blue));
    return image;
}

inline QByteArray Written(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    writer.write(image);
    return bytes;
}

inline QByteArray Bmp(const QImage& image = RedOverBlue()) { return Written(image, "bmp"); }
inline QByteArray Jpeg() { return Written(RedOverBlue(16, 16), "jpeg"); }
inline QByteArray Ico() { return Written(RedOverBlue(32, 32), "ico"); }
// A packed DIB: the bitmap without its 14-byte file header.
inline QByteArray PackedDib() { return Bmp().mid(14); }

// A 1 x 1 red GIF.
inline QByteArray Gif()
{
    return QByteArray("GIF89a") + Le16(1) + Le16(1) + Bytes({0x80, 0, 0}) + Bytes({255, 0, 0, 0, 0, 255})
        + Bytes({0x2C}) + Le16(0) + Le16(0) + Le16(1) + Le16(1) + Bytes({0, 2, 2, 0x44, 0x01, 0, 0x3B});
}

// A BMP file with a 40-byte info header: `bits` per pixel, `compression` (0 none, 1 RLE8, 2 RLE4,
// 3 bit fields), then `extra` (the palette, or the bit-field masks) and the pixel bytes as given.
inline QByteArray BmpFile(int width, int height, int bits, int compression, const QByteArray& extra,
                          const QByteArray& pixels, int pixelsPerMetre = 0)
{
    const int offset = 14 + 40 + extra.size();
    const int colours = bits <= 8 ? extra.size() / 4 : 0;
    return QByteArray("BM") + Le32(quint32(offset + pixels.size())) + Le32(0) + Le32(quint32(offset)) + Le32(40)
        + Le32(quint32(width)) + Le32(quint32(height)) + Le16(1) + Le16(bits) + Le32(quint32(compression))
        + Le32(quint32(pixels.size())) + Le32(quint32(pixelsPerMetre)) + Le32(quint32(pixelsPerMetre))
        + Le32(quint32(colours)) + Le32(0) + extra + pixels;
}

// Palette entries red (0) and blue (1).
inline QByteArray RedBluePalette() { return Bytes({0, 0, 255, 0, 255, 0, 0, 0}); }

// A run-length encoded Windows bitmap (RLE8), rows stored bottom up.
inline QByteArray Rle8Bmp() { return BmpFile(4, 2, 8, 1, RedBluePalette(), Bytes({4, 1, 0, 0, 4, 0, 0, 0, 0, 1})); }

// A Utah RLE file: three colour planes, no background, rows stored bottom up.
inline QByteArray UtahRle()
{
    QByteArray bytes = Bytes({0x52, 0xCC}) + Le16(0) + Le16(0) + Le16(4) + Le16(2) + Bytes({0x02, 3, 8, 0, 0, 0});
    const auto row = [&](int red, int green, int blue) {
        for (int plane = 0; plane < 3; ++plane) {
            const int value = plane == 0 ? red : plane == 1 ? green : blue;
            bytes += Bytes({0x02, plane, 0x05, 3, value, value, value, value});
        }
        bytes += Bytes({0x01, 1});
    };
    row(0, 0, 255);
    row(255, 0, 0);
    return bytes + Bytes({0x07, 0});
}

// An uncompressed 24-bit Targa file, rows stored bottom up.
inline QByteArray Tga()
{
    QByteArray bytes = Bytes({0, 0, 2, 0, 0, 0, 0, 0}) + Le16(0) + Le16(0) + Le16(4) + Le16(2) + Bytes({24, 0});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            bytes += y == 0 ? Bytes({255, 0, 0}) : Bytes({0, 0, 255});
    return bytes;
}

// A 24-bit PCX file: three planes per row, every byte as a run of one.
inline QByteArray Pcx()
{
    QByteArray header = Bytes({0x0A, 5, 1, 8}) + Le16(0) + Le16(0) + Le16(3) + Le16(1) + Le16(96) + Le16(96)
        + QByteArray(48, '\0') + Bytes({0, 3}) + Le16(4) + Le16(1);
    header += QByteArray(128 - header.size(), '\0');
    QByteArray bytes = header;
    const auto plane = [&](int value) {
        for (int x = 0; x < 4; ++x)
            bytes += Bytes({0xC1, value});
    };
    plane(255), plane(0), plane(0);
    plane(0), plane(0), plane(255);
    return bytes;
}

// A placeable Windows metafile of 100 x 50 units at 96 units per inch: a red rectangle over it all.
inline QByteArray PlaceableWmf(int right = 100, int bottom = 50, int inch = 96)
{
    QByteArray header = Le32(0x9AC6CDD7u) + Le16(0) + Le16(0) + Le16(0) + Le16(right) + Le16(bottom) + Le16(inch)
        + Le32(0);
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(header.constData() + i * 2);
    header += Le16(checksum);
    const auto record = [](int function, std::initializer_list<int> words) {
        QByteArray bytes = Le32(quint32(3 + words.size())) + Le16(function);
        for (int word : words)
            bytes += Le16(word);
        return bytes;
    };
    const QByteArray records = record(0x020B, {0, 0}) + record(0x020C, {bottom, right})
        + record(0x02FC, {0, 0x00FF, 0x0000, 0}) + record(0x012D, {0}) + record(0x041B, {bottom, right, 0, 0})
        + record(0x0000, {});
    const int words = (18 + records.size()) / 2;
    return header + Le16(1) + Le16(9) + Le16(0x0300) + Le32(quint32(words)) + Le16(1) + Le32(7) + Le16(0) + records;
}

// The same Windows metafile without its placeable header: its extent comes from its records only.
inline QByteArray NonPlaceableWmf() { return PlaceableWmf().mid(22); }

// One record of an enhanced metafile: type, size, then the 32-bit values.
inline QByteArray EmfRecord(int type, std::initializer_list<qint32> values)
{
    QByteArray bytes = Le32(quint32(type)) + Le32(quint32(8 + 4 * values.size()));
    for (qint32 value : values)
        bytes += Le32(quint32(value));
    return bytes;
}

// An enhanced metafile of `width` x `height` pixels on a 96 dpi device, its frame in hundredths
// of a millimetre: a red rectangle over the left half, a blue one over the right half.
inline QByteArray Emf(int width = 100, int height = 50)
{
    const QByteArray records = EmfRecord(39, {1, 0, 0x0000FF, 0}) + EmfRecord(37, {1})
        + EmfRecord(43, {0, 0, width / 2, height}) + EmfRecord(39, {2, 0, 0xFF0000, 0}) + EmfRecord(37, {2})
        + EmfRecord(43, {width / 2, 0, width, height}) + EmfRecord(14, {0, 16, 20});
    const int frameWidth = width * 2540 / 96;
    const int frameHeight = height * 2540 / 96;
    const QByteArray header = EmfRecord(
        1,
        {0, 0, width - 1, height - 1, 0, 0,    frameWidth, frameHeight, 0x464D4520, 0x10000, 88 + int(records.size()),
         8, 3, 0,         0,          0, 1024, 768,        271,         203});
    return header + records;
}

// Emf() with a 24-bit bitmap of `width` x `height` stretched over the whole picture
// (StretchDIBits), whose pixels are the `pixels` bytes given.
inline QByteArray EmfWithBitmap(int width, int height, const QByteArray& pixels)
{
    const QByteArray info = Le32(40) + Le32(quint32(width)) + Le32(quint32(height)) + Le16(1) + Le16(24)
        + QByteArray(24, '\0');
    QByteArray record = EmfRecord(
        81, {0, 0, 99, 49, 0, 0, 0, 0, width, height, 80, 40, 120, int(pixels.size()), 0, 0xCC0020, 100, 50});
    record += info + pixels;
    qToLittleEndian(quint32(record.size()), record.data() + 4);
    // Before the closing end-of-file record, 20 bytes long.
    QByteArray emf = Emf();
    return emf.insert(emf.size() - 20, record);
}

} // namespace picture_files
