#include "surface/PaperPlace.h"

#include "platform/Arith.h"
#include "platform/Screen.h"

using namespace platform;

TPaperPlace::TPaperPlace(double labelLeft, double labelTop, TInchPrecision precision)
    : precision_(precision)
    , labelLeft_(labelLeft)
    , labelTop_(labelTop)
    , pixelsPerInch_(Screen::PixelsPerInch())
{
}

// The label's corner is kept as given and rounded where it is used: GCC 12 at -O2 loses a
// conditional narrowing of two neighbouring members set in a constructor.
double TPaperPlace::InPrecision(double value) const
{
    return precision_ == TInchPrecision::Single ? static_cast<double>(ToSingle(value)) : value;
}

double TPaperPlace::Inch(double labelEdge, double designPixels) const
{
    return InPrecision(InPrecision(labelEdge) + designPixels / pixelsPerInch_);
}

TInchRect TPaperPlace::Inches(const QRect& designPixels) const
{
    return {InchX(designPixels.left()), InchY(designPixels.top()), InchX(designPixels.left() + designPixels.width()),
            InchY(designPixels.top() + designPixels.height())};
}

double TPaperPlace::PrinterScale(int dpi) const { return InPrecision(dpi / pixelsPerInch_); }

int TPaperPlace::PrinterLeft(int xdpi) const { return Trunc(xdpi * InPrecision(labelLeft_)); }

int TPaperPlace::PrinterTop(int ydpi) const { return Trunc(ydpi * InPrecision(labelTop_)); }
