#pragma once

// The drawing side of the report engine that label objects print through. Coordinates are
// inches from the physical top-left corner of the sheet unless a call says printer pixels;
// printer pixels count from the printable area's corner, LeftWaste and TopWaste inches in.
// The printer engine (a real printer or PDF) and the page recorder of the preview implement it;
// tests use a recording implementation.
//
// Pen widths: a positive width is in printer pixels, a negative one in hundredths of an inch
// (at least one pixel).

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>

#include "platform/Colors.h"
#include "platform/GdiEnums.h"

class QImage;
class QPicture;

namespace platform {

class Canvas;

class Report {
public:
    using RegionHandle = int;

    virtual ~Report() = default;

    virtual void SetPen(TColor color, PenStyle style, int width, PenMode mode) = 0;
    // `bitmap` is a pattern for the fill, or nullptr.
    virtual void SetBrush(TColor color, BrushStyle style, const QImage* bitmap) = 0;
    // Font for text output; styles cleared, colour black.
    virtual void SetFont(const QString& name, double points) = 0;

    virtual void Rectangle(double x1, double y1, double x2, double y2) = 0;
    virtual void Ellipse(double x1, double y1, double x2, double y2) = 0;
    virtual void RoundRect(double x1, double y1, double x2, double y2, double cornerWidth, double cornerHeight) = 0;
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void Polygon(const QVector<QPoint>& printerPixels) = 0;

    // The printer-pixel rectangle (exclusive corners) covering an inch rectangle.
    virtual QRect CreateRect(double x1, double y1, double x2, double y2) const = 0;
    virtual void FillRect(const QRect& printerPixels) = 0;
    virtual void StretchDraw(const QRect& printerPixels, const QImage& image) = 0;
    virtual void StretchDraw(const QRect& printerPixels, const QPicture& picture) = 0;
    virtual void PrintBitmapRect(double x1, double y1, double x2, double y2, const QImage& image) = 0;
    // Draws what `draw` paints on a canvas of `screenPixels` (laid out in screen pixels, fonts
    // sized at the screen's pixels per inch) straight onto the page, stretched over the printer
    // pixels `printerPixels` and, with `clip`, clipped to them within whatever clip is in force.
    // A drawing that keeps inside its rectangle by itself is drawn without a clip of its own.
    virtual void DrawScreenDrawing(const QRect& printerPixels, const QSize& screenPixels,
                                   const std::function<void(Canvas&)>& draw, bool clip) = 0;

    // A stack of clip regions: Select pushes a region, Unselect pops the last one.
    virtual RegionHandle CreateRectRegion(double x1, double y1, double x2, double y2) = 0;
    virtual RegionHandle CreateEllipseRegion(double x1, double y1, double x2, double y2) = 0;
    virtual RegionHandle CreateRoundRectRegion(double x1, double y1, double x2, double y2, double cornerWidth,
                                               double cornerHeight) = 0;
    virtual RegionHandle CreatePolygonRegion(const QVector<QPoint>& printerPixels) = 0;
    virtual void SelectRegion(RegionHandle region) = 0;
    virtual void UnselectRegion() = 0;
    virtual void DeleteRegion(RegionHandle region) = 0;

    // Text outlines as clip paths: text printed between BeginPath and EndPath forms the path.
    virtual void BeginPath() = 0;
    virtual void EndPath() = 0;
    virtual void ClipToPath() = 0;
    virtual void StrokePath() = 0;

    // Text at a cursor position.
    virtual void GotoXY(double x, double y) = 0;
    virtual double YPos() const = 0;
    virtual void SetYPos(double y) = 0;
    virtual void Print(const QString& text) = 0;
    // Height of a line of the current font, in inches.
    virtual double FontHeight() const = 0;
    virtual void SetBold(bool bold) = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual void SetUnderline(bool underline) = 0;
    virtual void SetFontColor(TColor color) = 0;
    // Turns the text printed after it counter-clockwise about the top-left corner of its line, in
    // tenths of a degree, as a Canvas font's escapement does; SetFont turns it back to 0.
    virtual void SetFontEscapement(int tenths) = 0;
    // Whether text is drawn on an opaque background.
    virtual void TextBKMode(bool opaque) = 0;

    // Printer resolution and the unprintable offsets of the physical page, in inches.
    virtual int XDPI() const = 0;
    virtual int YDPI() const = 0;
    virtual double LeftWaste() const = 0;
    virtual double TopWaste() const = 0;
};

} // namespace platform
