#pragma once

// The surface fills of the super shape and the super text on a report: texture
// tiles and the 256 gradient bands, in printer pixels. The objects clip the
// report to their figure or their letters first; these routines fill the whole
// rectangle they are given.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include "objects/graphic/SurfaceFill.h"
#include "platform/Geometry.h"

namespace platform {
class Report;
}

namespace surfacefill {

// The colour count of the screen; 256 when there is no screen to ask. A
// low-colour preview receives composed tiles.
qint64 ScreenColors();

// Tiles `bitmap` at `tile` printer pixels a tile from the top-left corner of
// `deviceRect`, the rows and columns running one tile past it. `inchOffset` is
// added to every inch position passed to the report, for a rectangle measured
// from somewhere other than the sheet's corner. Each tile prints 0.01 inch
// larger to the right and downward, so that no hairline gaps show between
// tiles. With `composeTiles` all tiles go to the report as one picture of the
// rectangle's size (unless that picture would be too large). Nothing is printed
// for an empty bitmap.
void PrintTiles(platform::Report& report, const platform::TRect& deviceRect, const QImage& bitmap, QSize tile,
                bool composeTiles, QPointF inchOffset = {});

// The gradient's 256 bands over width x height printer pixels, each band moved
// by `moveBy` and filled with its own solid brush.
void PrintGradient(platform::Report& report, GradientDirection direction, const TGradientEnds& ends, int width,
                   int height, QPoint moveBy);

} // namespace surfacefill
