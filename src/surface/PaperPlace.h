#pragma once

// Where an object lands on paper: the one conversion from the design's pixels (the panel at
// 100 %) to inches on the sheet and to a printer's pixels. A label position's top-left corner is
// given in inches; a design pixel is 1/P inch, P being the screen's pixels per inch the design
// was drawn at. A place worked out in single precision rounds the label's corner, each inch
// position and the printer's scale to 32-bit floats, as the super shape's printing does.

#include <QRect>

struct TInchRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

enum class TInchPrecision { Double, Single };

class TPaperPlace {
public:
    // `labelLeft` and `labelTop`: the label position's top-left corner in inches.
    TPaperPlace(double labelLeft, double labelTop, TInchPrecision precision = TInchPrecision::Double);

    double InchX(double designPixels) const { return Inch(labelLeft_, designPixels); }
    double InchY(double designPixels) const { return Inch(labelTop_, designPixels); }
    // A rectangle of design pixels (exclusive right and bottom) in inches.
    TInchRect Inches(const QRect& designPixels) const;
    double PixelsPerInch() const { return pixelsPerInch_; }
    // A design pixel in printer pixels at `dpi`.
    double PrinterScale(int dpi) const;
    // The label's corner in printer pixels at `xdpi` and `ydpi` from the sheet's corner, truncated.
    int PrinterLeft(int xdpi) const;
    int PrinterTop(int ydpi) const;

private:
    double InPrecision(double value) const;
    double Inch(double labelEdge, double designPixels) const;

    TInchPrecision precision_;
    double labelLeft_;
    double labelTop_;
    double pixelsPerInch_;
};
