/*
 * Maps the object's pixel bounds to inches at the label position, then to a report rectangle, and
 * has the report draw there, clipped unless marked StaysInside.
 */
#include "objects/text/ScreenDrawingPrint.h"

#include "platform/Report.h"
#include "surface/PaperPlace.h"

void PrintScreenDrawing(platform::Report& report, double x, double y, const QRect& bounds,
                        const std::function<void(platform::Canvas&)>& draw, DrawingReach reach)
{
    const TInchRect r = TPaperPlace(x, y).Inches(bounds);
    const QRect device = report.CreateRect(r.Left, r.Top, r.Right, r.Bottom);
    report.DrawScreenDrawing(device, bounds.size(), draw, reach == DrawingReach::MayReachPast);
}
