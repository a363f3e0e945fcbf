#pragma once

// The printing scheme of the text objects: the object is drawn by the same routine that draws it
// on screen, laid out in screen pixels at the current zoom, straight onto the report, stretched
// over the object's rectangle in inches. Text thus stays vector text at the printer's resolution,
// its wrap points and cut captions are the screen's, and the printed size is the pixel size over
// the screen's pixels per inch whatever the printer's resolution. The drawing is clipped to the
// object's rectangle, as the screen clips it.

#include <QRect>
#include <functional>

namespace platform {
class Canvas;
class Report;
} // namespace platform

// `bounds` are the object's panel pixels; x and y the label position's top-left in inches.
// `draw` paints the object with its top-left at the canvas origin. A drawing that `staysInside`
// its bounds by itself (its own clips keep it there) is not clipped again.
enum class DrawingReach { MayReachPast, StaysInside };
void PrintScreenDrawing(platform::Report& report, double x, double y, const QRect& bounds,
                        const std::function<void(platform::Canvas&)>& draw,
                        DrawingReach reach = DrawingReach::MayReachPast);
