#pragma once

// The printing scheme of the text objects: the object is drawn, by the same routine that draws
// it on screen, into a picture of its size in screen pixels at the current zoom, and the picture
// is stretched over the object's rectangle in inches on the report. Text thus stays vector text
// at the printer's resolution, and the printed size is the pixel size over the screen's pixels
// per inch whatever the printer's resolution. The picture is clipped to its rectangle, as the
// screen clips the object's drawing.

#include <QRect>
#include <functional>

namespace platform {
class Canvas;
class Report;
} // namespace platform

// `bounds` are the object's panel pixels; x and y the label position's top-left in inches.
// `draw` paints the object with its top-left at the canvas origin.
void PrintAsPicture(platform::Report& report, double x, double y, const QRect& bounds,
                    const std::function<void(platform::Canvas&)>& draw);
