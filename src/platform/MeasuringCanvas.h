#pragma once

// Stands in for the screen's device context that text is measured on before anything is
// drawn: a canvas at the screen's resolution (Screen::PixelsPerInch) over a 1 x 1 image, so that
// sizes and layouts come out as on the panel without a window. One canvas serves every
// measurement of the program; it is made on first use, made again when the screen's resolution
// changes, and released with the application.

#include "platform/Arith.h"
#include "platform/Canvas.h"

namespace platform {

// The measuring canvas with `font` set. Measure right away: the next caller sets its own font.
Canvas& MeasuringCanvas(const CanvasFont& font);

// `font` as shown at `zoom`: its size in points times the zoom, truncated. A zoom of 1 keeps it.
CanvasFont ZoomedFont(CanvasFont font, Single zoom);

} // namespace platform
