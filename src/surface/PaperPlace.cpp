#include "surface/PaperPlace.h"

#include "platform/Screen.h"

TPaperPlace::TPaperPlace(double labelLeft, double labelTop)
    : labelLeft_(labelLeft)
    , labelTop_(labelTop)
    , pixelsPerInch_(platform::Screen::PixelsPerInch())
{
}

TInchRect TPaperPlace::Inches(const QRect& designPixels) const
{
    return {InchX(designPixels.left()), InchY(designPixels.top()), InchX(designPixels.left() + designPixels.width()),
            InchY(designPixels.top() + designPixels.height())};
}
