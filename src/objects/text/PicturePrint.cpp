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
    QPicture picture;
    {
        QPainter painter(&picture);
        platform::Canvas canvas(painter, platform::Screen::PixelsPerInch());
        draw(canvas);
    }
    picture.setBoundingRect(QRect(QPoint(0, 0), bounds.size()));
    report.StretchDraw(device, picture);
}
