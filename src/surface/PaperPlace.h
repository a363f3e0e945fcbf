#pragma once

// Where an object lands on paper: the one conversion from the design's pixels (the panel at
// 100 %) to inches on the sheet. A label position's top-left corner is given in inches; a design
// pixel is 1/P inch, P being the screen's pixels per inch the design was drawn at.

#include <QRect>

struct TInchRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

class TPaperPlace {
public:
    // `labelLeft` and `labelTop`: the label position's top-left corner in inches.
    TPaperPlace(double labelLeft, double labelTop);

    double InchX(double designPixels) const { return labelLeft_ + designPixels / pixelsPerInch_; }
    double InchY(double designPixels) const { return labelTop_ + designPixels / pixelsPerInch_; }
    // A rectangle of design pixels (exclusive right and bottom) in inches.
    TInchRect Inches(const QRect& designPixels) const;
    double PixelsPerInch() const { return pixelsPerInch_; }

private:
    double labelLeft_;
    double labelTop_;
    double pixelsPerInch_;
};
