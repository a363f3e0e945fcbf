#include "objects/text/PicturePrint.h"

#include <QPainter>
#include <QPicture>

#include "platform/Canvas.h"
#include "platform/Report.h"
#include "platform/Screen.h"

void PrintAsPicture(platform::Report& report, double x, double y, const QRect& bounds,
                    const std::function<void(platform::Canvas&)>& draw)
{
    const double P = platform::Screen::PixelsPerInch();
    const QRect device = report.CreateRect(x + bounds.left() / P, y + bounds.top() / P,
                                           x + (bounds.left() + bounds.width()) / P,
                                           y + (bounds.top() + bounds.height()) / P);
    const QRect area(QPoint(0, 0), bounds.size());
    QPicture picture;
    {
        QPainter painter(&picture);
        // The screen clips each object to its rectangle, so what the drawing puts outside it (a
        // line cut by the bottom edge, text reaching past the right one) must not reach the
        // paper either. The clip goes into the picture itself: a picture's own clips replace
        // those of the painter that plays it, so a clip around the playback would not hold.
        painter.setClipRect(area);
        platform::Canvas canvas(painter, platform::Screen::PixelsPerInch());
        draw(canvas);
    }
    picture.setBoundingRect(area);
    report.StretchDraw(device, picture);
}
