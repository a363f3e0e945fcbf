#pragma once

// Windows bitmap files (BMP, with the 14-byte file header) as they are read and written here.
// Reading first checks that the bytes hold everything the headers announce: sizes within
// PictureLimits, a bit count and compression that go together, the palette and every row of
// pixels inside the file, and run-length data that stays inside its rows and its bytes. Only
// then are the pixels decoded, so a damaged file is refused instead of showing whatever memory
// the decoder did not fill. All failures are platform::EInvalidGraphic.

#include <QByteArray>
#include <QImage>

namespace bmpfile {

// What the headers of a checked BMP file describe.
struct TBmpLayout {
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    int BitCount = 0;
    quint32 Compression = 0;
    // Palette entries, and the bytes each takes (3 in the old core header, else 4).
    int Colours = 0;
    int EntryBytes = 4;
    qsizetype PaletteAt = 0;
    qsizetype PixelsAt = 0;

    bool RunLength() const;
};

// The layout of `bytes`, checked against the bytes present (run-length data is checked while
// it is decoded).
TBmpLayout CheckedLayout(const QByteArray& bytes);

// The pixels of run-length data (RLE4 or RLE8) of a checked layout, as an indexed image;
// pixels that the data skips are palette entry 0. Data that runs past its row, past the last
// row or past the end of the file is refused.
QImage DecodeRunLength(const QByteArray& bytes, const TBmpLayout& layout);

// A 24-bit BMP file of `image`, which must have no alpha channel (see pictures::OnWhite). The
// bytes are allocated once, at their final size.
QByteArray Encode24(const QImage& image);

} // namespace bmpfile
