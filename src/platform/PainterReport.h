#pragma once

// The report engine's drawing, over a QPainter: the one implementation of platform::Report that
// the printer, the PDF writer and the page recorder all use, so printed and previewed pages come
// from the same geometry. It guarantees:
// - an inch coordinate x lands on device pixel Round(x × XDPI) (y likewise with YDPI); the
//   painter's origin is the sheet's physical top-left corner (full-page printing), so nothing is
//   unprintable from the engine's point of view and LeftWaste and TopWaste are 0;
// - "printer pixels" (polygons, CreateRect, FillRect, StretchDraw) are these device pixels;
// - figures, pens, brushes and raster modes follow the Canvas (exclusive right and bottom edges);
//   a negative pen width is in hundredths of an inch: MulDiv(-width, XDPI, 100) pixels, at least 1;
// - clip regions form a stack: the clip is the intersection of every selected region, and
//   UnselectRegion drops the last one selected (a path selected by ClipToPath counts as one);
// - between BeginPath and EndPath, text and figures add their outlines to a path instead of
//   drawing; ClipToPath and StrokePath use that path up;
// - the text cursor's y is the top of the text line: Print draws the text with the top of its
//   cell at the cursor (turned about that corner by the font's escapement) and moves the cursor
//   right by the text's width;
// - drawing needs an open page (BeginPainting); without one it throws std::logic_error.

#include <QImage>
#include <QPainterPath>
#include <map>
#include <memory>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Report.h"

class QPainter;

namespace platform {

class PainterReport : public Report {
public:
    // Device pixels per inch across and down.
    PainterReport(int xdpi, int ydpi);
    ~PainterReport() override;

    // Draws on `painter` until EndPainting; pen, brush and font carry over from one painter to the
    // next, the clip stack and an unfinished path do not.
    void BeginPainting(QPainter& painter);
    void EndPainting();
    bool Painting() const { return canvas_ != nullptr; }

    int DevicePixelX(double inches) const;
    int DevicePixelY(double inches) const;
    // Pen width in device pixels for a report pen width (see above).
    int PenPixels(int width) const;

    void SetPen(TColor color, PenStyle style, int width, PenMode mode) override;
    void SetBrush(TColor color, BrushStyle style, const QImage* bitmap) override;
    void SetFont(const QString& name, double points) override;

    void Rectangle(double x1, double y1, double x2, double y2) override;
    void Ellipse(double x1, double y1, double x2, double y2) override;
    void RoundRect(double x1, double y1, double x2, double y2, double cornerWidth, double cornerHeight) override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void Polygon(const QVector<QPoint>& printerPixels) override;

    QRect CreateRect(double x1, double y1, double x2, double y2) const override;
    void FillRect(const QRect& printerPixels) override;
    void StretchDraw(const QRect& printerPixels, const QImage& image) override;
    void StretchDraw(const QRect& printerPixels, const QPicture& picture) override;
    void PrintBitmapRect(double x1, double y1, double x2, double y2, const QImage& image) override;
    void DrawScreenDrawing(const QRect& printerPixels, const QSize& screenPixels,
                           const std::function<void(Canvas&)>& draw, bool clip) override;

    RegionHandle CreateRectRegion(double x1, double y1, double x2, double y2) override;
    RegionHandle CreateEllipseRegion(double x1, double y1, double x2, double y2) override;
    RegionHandle CreateRoundRectRegion(double x1, double y1, double x2, double y2, double cornerWidth,
                                       double cornerHeight) override;
    RegionHandle CreatePolygonRegion(const QVector<QPoint>& printerPixels) override;
    void SelectRegion(RegionHandle region) override;
    void UnselectRegion() override;
    void DeleteRegion(RegionHandle region) override;

    void BeginPath() override;
    void EndPath() override;
    void ClipToPath() override;
    void StrokePath() override;

    void GotoXY(double x, double y) override;
    double YPos() const override { return cursorY_; }
    void SetYPos(double y) override { cursorY_ = y; }
    void Print(const QString& text) override;
    double FontHeight() const override;
    void SetBold(bool bold) override { font_.Bold = bold; }
    void SetItalic(bool italic) override { font_.Italic = italic; }
    void SetUnderline(bool underline) override { font_.Underline = underline; }
    void SetFontColor(TColor color) override { font_.Color = color; }
    void SetFontEscapement(int tenths) override { font_.Escapement = tenths; }
    void TextBKMode(bool opaque) override { opaqueText_ = opaque; }

    int XDPI() const override { return xdpi_; }
    int YDPI() const override { return ydpi_; }
    double LeftWaste() const override { return 0; }
    double TopWaste() const override { return 0; }

protected:
    // Called before every drawing operation; a job raises its abort here.
    virtual void BeforeOutput() { }
    // A device whose resolution is known only once it is opened sets it here.
    void SetResolution(int xdpi, int ydpi);

private:
    // The canvas with the report's current pen, brush and font, after BeforeOutput.
    // The open page's canvas as it stands; throws when no page is open.
    Canvas& Page();
    Canvas& Output();
    // The current font with its point size converted at this report's resolution.
    CanvasFont DeviceFont() const;
    void ApplyClipStack();
    ClipRegion NewRegionShape(double x1, double y1, double x2, double y2) const;
    RegionHandle Store(ClipRegion region);

    int xdpi_;
    int ydpi_;
    std::unique_ptr<Canvas> canvas_;
    Pen pen_;
    Brush brush_;
    QImage brushPattern_;
    CanvasFont font_;
    double fontPoints_ = 10;
    bool opaqueText_ = true;
    double cursorX_ = 0;
    double cursorY_ = 0;
    QPoint penPos_;
    std::map<RegionHandle, ClipRegion> regions_;
    RegionHandle lastRegion_ = 0;
    std::vector<ClipRegion> clipStack_;
    bool pathOpen_ = false;
    QPainterPath path_;
};

} // namespace platform
