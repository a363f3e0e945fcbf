#pragma once

// Drawing an encoded symbol into a rectangle of device pixels, the one routine behind the screen,
// the dialog's preview and paper. Bars and modules are filled rectangles (hexagons and circles
// for the symbologies that have them) whose module width is a whole number of device pixels, so
// that every bar of a width is equally wide wherever it falls: on screen a screen pixel, on paper
// a printer dot. A symbol that cannot get one device pixel per module is not drawn; a "too small"
// mark stands in its place, as an "invalid data" mark stands in for data zint refused.
//
// The symbol fills the rectangle: across, by the largest whole module width that fits; down, by
// stretching the bars (human-readable text keeps its font's height below them, an EAN/UPC add-on's
// digits above its bars). Symbologies of a fixed ratio take the largest whole module size that fits
// both ways, centred. A turned symbol (a quarter turn counter-clockwise, as text turns) is placed
// so in the area SymbolArea gives and that area is turned into the rectangle, so that its modules
// stay whole device pixels.

#include <QFont>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "objects/barcode/BarcodeEncoder.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

namespace platform {
class Report;
}

namespace barcode {

// Where a symbol's modules land in device pixels.
struct TSymbolPlacement {
    bool Fits = false;
    // The device pixel of the symbol's top-left corner (quiet zones included).
    QPoint Origin;
    // Device pixels per module across (whole, unless placed scaled down) and down.
    double ModuleWidth = 0;
    double ModuleHeight = 0;
    // The top of the human-readable text line.
    int TextTop = 0;
    // Where the bars under a line of text above the symbol (an EAN/UPC add-on's) begin: below that
    // line, which starts at the symbol's top; none when the symbol has no such line.
    std::optional<int> RaisedBarsTop;

    // A shape given in modules, in device pixels (exclusive right and bottom).
    QRect Map(const QRectF& modules) const;
    QPoint Map(const QPointF& modules) const;
};

// How module widths are chosen: whole device pixels (paper, and the screen where they fit), or
// any width, for a screen showing a symbol finer than its pixels that prints as it should.
enum class TModuleWidths { Whole, ScaledDown };

// Places `geometry` in `target`; `textHeight` is the height of a line of human-readable text in
// device pixels (0 when the symbol has none).
TSymbolPlacement PlaceSymbol(const TBarcodeGeometry& geometry, const QRect& target, bool fixedRatio, int textHeight,
                             TModuleWidths widths = TModuleWidths::Whole);

// The area a symbol turned by `angle` is placed in, before the turn: the object's size, or for a
// quarter turn to either side that size with width and height swapped, so that the symbol's
// length runs along the object's height. Its module width is the one PlaceSymbol finds in it.
QSize SymbolArea(QSize objectSize, int angle);

// What a symbol is drawn on: filled shapes and text in the object's font, in device pixels.
class TBarcodeSurface {
public:
    virtual ~TBarcodeSurface() = default;
    virtual void FillRect(const QRect& devicePixels, platform::TColor color) = 0;
    virtual void FillPolygon(const QPolygon& devicePixels, platform::TColor color) = 0;
    virtual void FillEllipse(const QRect& devicePixels, platform::TColor color) = 0;
    // The width and line height of `text` in the object's font.
    virtual QSize TextSize(const QString& text) const = 0;
    // Draws `text` with the top-left corner of its line at `topLeft`, turned counter-clockwise by
    // `angle` degrees (a quarter turn) about that corner, on a transparent background, cut at
    // `clip` (the object's rectangle), so that a line longer than its object never runs over the
    // next label.
    virtual void DrawText(const QPoint& topLeft, const QString& text, platform::TColor color, const QRect& clip,
                          int angle) = 0;
    // Device pixels for one screen pixel of the design: the thickness of a mark's frame.
    virtual int DesignPixel() const = 0;
};

struct TBarcodeLook {
    platform::TColor Bars = platform::clBlack;
    platform::TColor Background = platform::clWhite;
    bool FixedRatio = false;
    // Marks the symbol as a sample of data filled per label.
    bool Sample = false;
    // Marks the symbol as printing with modules narrower than its scanners are made to read.
    bool Narrow = false;
    // A symbol with no room for one device pixel per module is drawn scaled down instead of
    // marked "too small": the screen's view of a symbol that has room on paper.
    bool ScaleDown = false;
    // The symbol's turn within its rectangle: 0, 90, 180 or 270 degrees counter-clockwise.
    int Angle = 0;
};

// The object's font as a report sets it on a device of `dpi` dots per inch: its point size in
// device pixels.
QFont PrintedFont(const platform::CanvasFont& font, int dpi);

// What DrawSymbol drew.
enum class DrawnSymbol { Symbol, TooSmall, InvalidData };

// Draws `symbol` to fill `target` (device pixels), turned as the look says, or the mark that
// stands in for it; a sample carries a "sample" tag in its top-left corner, a narrow symbol a
// "too narrow" tag in its top-right corner. The marks and the tags are never turned, so that they
// read as the screen's other captions.
DrawnSymbol DrawSymbol(TBarcodeSurface& surface, const QRect& target, const TEncodedSymbol& symbol,
                       const TBarcodeLook& look);

// The surface of a canvas: the screen, the dialog's preview. `font` is the human-readable text's
// font as shown on the canvas.
class TCanvasBarcodeSurface : public TBarcodeSurface {
public:
    TCanvasBarcodeSurface(platform::Canvas& canvas, const platform::CanvasFont& font, int designPixel);
    void FillRect(const QRect& devicePixels, platform::TColor color) override;
    void FillPolygon(const QPolygon& devicePixels, platform::TColor color) override;
    void FillEllipse(const QRect& devicePixels, platform::TColor color) override;
    QSize TextSize(const QString& text) const override;
    void DrawText(const QPoint& topLeft, const QString& text, platform::TColor color, const QRect& clip,
                  int angle) override;
    int DesignPixel() const override { return designPixel_; }

private:
    void SolidFill(platform::TColor color);

    platform::Canvas& canvas_;
    platform::CanvasFont font_;
    int designPixel_;
};

// The surface of a report: shapes straight in printer pixels, text as the report's vector text.
// `font` is the object's font in points.
class TReportBarcodeSurface : public TBarcodeSurface {
public:
    TReportBarcodeSurface(platform::Report& report, const platform::CanvasFont& font);
    void FillRect(const QRect& devicePixels, platform::TColor color) override;
    void FillPolygon(const QPolygon& devicePixels, platform::TColor color) override;
    void FillEllipse(const QRect& devicePixels, platform::TColor color) override;
    QSize TextSize(const QString& text) const override;
    void DrawText(const QPoint& topLeft, const QString& text, platform::TColor color, const QRect& clip,
                  int angle) override;
    int DesignPixel() const override;

private:
    void SolidFill(platform::TColor color);

    platform::Report& report_;
    platform::CanvasFont font_;
};

} // namespace barcode
