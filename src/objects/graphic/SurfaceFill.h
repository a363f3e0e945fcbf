#pragma once

// The surface fills that the super shape and the super text share, without a screen or a
// printer: the two-colour gradient of 256 bands and the tiling of a picture. The objects draw the
// band rectangles and the tiles these functions give them, on screen and in printer pixels.

#include <QImage>
#include <QRgb>
#include <QSize>
#include <functional>

#include "platform/Arith.h"
#include "platform/Colors.h"
#include "platform/Geometry.h"

namespace surfacefill {

constexpr int GradientBands = 256;

// The edge that shows the gradient's "to" colour; the "from" colour is at the opposite edge. The
// order is that of the objects' gdUp, gdDown, gdLeft and gdRight values.
enum class GradientDirection { Up, Down, Left, Right };

// The colours of band 0 (top or left) and band 255 (bottom or right), plain RGB.
struct TGradientEnds {
    QRgb Start = 0;
    QRgb End = 0;
    bool operator==(const TGradientEnds&) const = default;
};

// Up and Left start with `toColor`, Down and Right with `fromColor`; system colours are resolved
// to the RGB they stand for.
TGradientEnds GradientEndsFor(GradientDirection direction, platform::TColor fromColor, platform::TColor toColor);

// Each channel of band `band` (0 to 255): start + MulDiv(band, end - start, 255), so band 0 is
// exactly the start colour and band 255 exactly the end colour.
QRgb BandColor(const TGradientEnds& ends, int band);

// Band `band` of a gradient over width x height pixels, right and bottom exclusive: horizontal
// stripes from the top for Up and Down, vertical stripes from the left for Left and Right. Below
// 256 pixels some bands are empty, so their colours do not appear.
platform::TRect BandRect(GradientDirection direction, int band, int width, int height);

// The gradient over width x height pixels as a bitmap one pixel across its bands: Width x 1 for
// Left and Right, 1 x Height for Up and Down. Every band runs across the whole area, so this
// bitmap stretched over the area is the full gradient, and a large object costs no bitmap of its
// own size. The strip is at most MaxStripLength long; the area beyond shows nothing, as no panel
// is that large. A null image when the area is empty.
constexpr int MaxStripLength = 32767;
QImage GradientStrip(GradientDirection direction, const TGradientEnds& ends, int width, int height);
// Where GradientStrip's bitmap is stretched to over a width x height area.
QRect GradientStripTarget(GradientDirection direction, const QImage& strip, int width, int height);

// Tiles of `tile` size laid in rows from (0, 0): for y = 0, tile height, 2 x tile height ...
// while y < limitY, and within each row for x = 0, tile width ... while x < limitX. A tile size
// below one pixel counts as one, so that the tiling always ends. Only the tiles that meet `wanted`
// are visited (the others would be clipped away); the overload without it visits them all.
using TileVisitor = std::function<void(const platform::TRect& tile)>;
void ForEachTile(QSize tile, int limitX, int limitY, const platform::TRect& wanted, const TileVisitor& visit);
void ForEachTile(QSize tile, int limitX, int limitY, const TileVisitor& visit);

// The size of a texture tile on screen at a zoom: unchanged at 1.0, otherwise each side scaled
// and truncated.
QSize ZoomedTileSize(QSize bitmap, platform::Single zoom);
// The size of a tile in printer pixels: each side of the screen-pixel size scaled and rounded.
QSize PrintedTileSize(QSize bitmap, platform::Single scaleX, platform::Single scaleY);

} // namespace surfacefill
