#pragma once

// The outside picture decoder: ImageMagick (Magick++) reads the formats the toolkit cannot
// (PCX, Targa, Utah RLE, headerless DIB, Windows metafiles) and serves as the decoder behind the
// clip-art loader.
//
// Guarantees, because pictures come from anywhere:
// - the format is always named by the caller and never guessed from the content, and the process
//   only ever runs the picture coders listed here (no delegates, no indirect file names);
// - dimensions are checked from the header before any pixels are decoded, and ImageMagick's own
//   memory, width, height and area limits are set, so a hostile header cannot ask for a huge
//   allocation;
// - every failure is an EInvalidGraphic with ImageMagick's message, never a crash.

#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/UserError.h"

namespace platform {

// A picture that cannot be read.
class EInvalidGraphic : public EUserError {
public:
    using EUserError::EUserError;
};

// What any picture may be, whichever decoder reads it.
struct PictureLimits {
    static constexpr int MaxSide = 8192;
    static constexpr qint64 MaxPixels = 32LL * 1024 * 1024;
    // The largest BMP file of a picture within the pixel limits: file and V5 info headers, a
    // full palette and 32 bits a pixel (rows of 32-bit pixels need no padding, and 24-bit rows
    // padded to whole words are never longer). The program writes such files for every bitmap,
    // so every picture file may be this large, whatever its format.
    static constexpr qint64 MaxFileBytes = 14 + 124 + 256 * 4 + MaxPixels * 4;

    static bool Fits(qint64 width, qint64 height)
    {
        return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide && width * height <= MaxPixels;
    }
};

// Whether ImageMagick has a coder for `format` ("PCX", "TGA", "RLE", "DIB", "WMF", ...) that it
// is allowed to use for reading here.
bool MagickCanRead(const char* format);

// Decodes `bytes` as `format`, the first frame only, into an ARGB32 image. `density` is the
// resolution in dots per inch at which vector formats (metafiles) are rasterised; 0 keeps the
// coder's own. Throws EInvalidGraphic.
QImage MagickDecode(const QByteArray& bytes, const char* format, double density = 0);

// The size in pixels that MagickDecode would give, read from the header only. Throws
// EInvalidGraphic.
QSize MagickPictureSize(const QByteArray& bytes, const char* format, double density = 0);

} // namespace platform
