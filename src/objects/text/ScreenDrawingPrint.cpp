#include "objects/text/ScreenDrawingPrint.h"

#include "platform/Report.h"
#include "platform/Screen.h"

void PrintScreenDrawing(platform::Report& report, double x, double y, const QRect& bounds,
                        const std::function<void(platform::Canvas&)>& draw, DrawingReach reach)
{
    const double P = platform::Screen::PixelsPerInch();
    const QRect device = report.CreateRect(x + bounds.left() / P, y + bounds.top() / P,
                                           x + (bounds.left() + bounds.width()) / P,
                                           y + (bounds.top() + bounds.height()) / P);
    report.DrawScreenDrawing(device, bounds.size(), draw, reach == DrawingReach::MayReachPast);
}
