#pragma once

// The outside decoder of Enhanced Metafiles (".EMF"): libemf2svg turns the records into an SVG
// document, which Qt SVG draws at any size.
//
// Guarantees, because pictures come from anywhere:
// - the whole record structure is checked before the library sees it: the header, every record
//   inside the file and ending in the end-of-file record, every record's own counts and offsets
//   (libUEMF's record check), every bitmap inside its record, uncompressed or JPEG/PNG only,
//   and all bitmaps together within the picture pixel limit; the header's description and text
//   given as glyph numbers of a font, which the library would read unchecked, are left out of
//   the library's copy;
// - the SVG document the library makes is read once before it is drawn: it may hold only the
//   drawing elements the library writes, references only inside itself or to embedded images,
//   and embedded images within the pixel limit all together;
// - every failure is an EInvalidGraphic, never a crash.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform {

// The picture frame of an enhanced metafile in hundredths of a millimetre, after the record
// structure was checked. Throws EInvalidGraphic.
QSize EnhancedMetafileFrame(const QByteArray& bytes);

// The metafile drawn over an image of `pixels` (transparent where it draws nothing). Throws
// EInvalidGraphic.
QImage RenderEnhancedMetafile(const QByteArray& bytes, QSize pixels);

// Whether `bytes` begin like an enhanced metafile (a header record with the signature).
bool LooksLikeEnhancedMetafile(const QByteArray& bytes);

} // namespace platform
