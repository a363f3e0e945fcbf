#pragma once

// One drawing routine per object kind. An object draws itself onto a TObjectSurface in its own
// pixels, its top-left corner at (0, 0): on screen at the panel's zoom, on paper at 100 %. The
// screen's surface is the object's canvas; the paper's surface maps the object's pixels to its
// label position on the sheet through the one paper conversion (TPaperPlace) and the report's
// printer pixels, so no object converts pixels to inches or printer pixels itself.
//
// What a routine draws differently on paper (a pen style the screen shows solid, widths in
// hundredths of an inch, a layer only paper shows, a fill worked out at the printer's
// resolution) it decides by the surface's Medium(), inside the one routine.

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <functional>
#include <vector>

class QPicture;

#include "objects/graphic/SurfaceFill.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "surface/PaperPlace.h"

class TGGraphicControl;

namespace platform {
class Report;
}

enum class TMedium { Screen, Paper };

// A pen width in device pixels (screen pixels; printer dots on paper) or, on paper, in
// hundredths of an inch whatever the printer's resolution.
enum class TPenUnit { DevicePixels, HundredthsOfAnInch };

struct TStroke {
    platform::TColor Color = platform::clBlack;
    platform::PenStyle Style = platform::PenStyle::psSolid;
    int Width = 1;
    TPenUnit Unit = TPenUnit::DevicePixels;
    platform::PenMode Mode = platform::PenMode::pmCopy;
};

// A closed figure in the object's pixels; right and bottom are exclusive, as the canvas draws.
struct TFigure {
    enum class Kind { Rectangle, RoundRect, Ellipse, Polygon };
    Kind Shape = Kind::Rectangle;
    QRect Bounds;
    // The corner ellipse's width and height (RoundRect).
    double Corner = 0;
    // The corners (Polygon), filled with the winding rule.
    QVector<QPoint> Points;

    static TFigure Rectangle(const QRect& bounds) { return {Kind::Rectangle, bounds, 0, {}}; }
    static TFigure RoundRect(const QRect& bounds, double corner) { return {Kind::RoundRect, bounds, corner, {}}; }
    static TFigure Ellipse(const QRect& bounds) { return {Kind::Ellipse, bounds, 0, {}}; }
    static TFigure Polygon(const QVector<QPoint>& points) { return {Kind::Polygon, {}, 0, points}; }
};

// A texture laid in tiles from the top-left corner of an area of the object.
struct TTileFill {
    QImage Texture;
    // A tile's size in the object's pixels.
    QSize Tile;
};

// The two-colour gradient over an area of the object. The screen stretches the object's cached
// strip over it; paper works the bands out again at the printer's resolution, running `Overrun`
// inches further right and down.
struct TGradientFill {
    surfacefill::GradientDirection Direction = surfacefill::GradientDirection::Down;
    surfacefill::TGradientEnds Ends;
    const QImage* ScreenStrip = nullptr;
    QSizeF Overrun;
};

// An area of the object to fill, in its pixels. On paper it may reach `PaperOverhang` inches
// further left and up, where letters can overhang their cell.
struct TFillArea {
    QRect Bounds;
    double PaperOverhang = 0;
};

// A string with the top of its line at an origin in the object's pixels, in the object's font at
// 100 % (the screen zooms it).
struct TTextRun {
    QPoint Origin;
    QString Text;
};

class TObjectSurface {
public:
    virtual ~TObjectSurface() = default;
    virtual TMedium Medium() const = 0;
    bool OnPaper() const { return Medium() == TMedium::Paper; }

    virtual void SetStroke(const TStroke& stroke) = 0;
    virtual void SetFill(platform::TColor color, platform::BrushStyle style) = 0;
    // The figure with the stroke and the fill.
    virtual void Draw(const TFigure& figure) = 0;
    virtual void Line(QPointF from, QPointF to) = 0;
    // A picture stretched over `area`: a raster, or a vector drawing.
    virtual void Picture(const QRect& area, const QImage& image) = 0;
    virtual void VectorPicture(const QRect& area, const QPicture& picture) = 0;

    // Cuts what follows to the figure (or the letters of a run), within any cut already made,
    // until the matching EndClip.
    virtual void BeginClip(const TFigure& figure) = 0;
    virtual void BeginClip(const TTextRun& letters) = 0;
    virtual void EndClip() = 0;

    // Fills of an area, cut by the clip: a solid colour, tiles, a gradient.
    virtual void FillSolid(const TFillArea& area, platform::TColor color) = 0;
    virtual void FillTiles(const TFillArea& area, const TTileFill& tiles) = 0;
    virtual void FillGradient(const TFillArea& area, const TGradientFill& gradient) = 0;

    // Text in the object's font: letters filled in one colour, or their outline stroked.
    virtual void SetFont(const platform::CanvasFont& font) = 0;
    virtual void FillText(const TTextRun& run, platform::TColor color) = 0;
    virtual void StrokeText(const TTextRun& run) = 0;
};

// The object's canvas on screen, already moved to the object, at `zoom`.
class TCanvasObjectSurface : public TObjectSurface {
public:
    TCanvasObjectSurface(platform::Canvas& canvas, platform::Single zoom);
    TMedium Medium() const override { return TMedium::Screen; }
    void SetStroke(const TStroke& stroke) override;
    void SetFill(platform::TColor color, platform::BrushStyle style) override;
    void Draw(const TFigure& figure) override;
    void Line(QPointF from, QPointF to) override;
    void Picture(const QRect& area, const QImage& image) override;
    void VectorPicture(const QRect& area, const QPicture& picture) override;
    void BeginClip(const TFigure& figure) override;
    void BeginClip(const TTextRun& letters) override;
    void EndClip() override;
    void FillSolid(const TFillArea& area, platform::TColor color) override;
    void FillTiles(const TFillArea& area, const TTileFill& tiles) override;
    void FillGradient(const TFillArea& area, const TGradientFill& gradient) override;
    void SetFont(const platform::CanvasFont& font) override;
    void FillText(const TTextRun& run, platform::TColor color) override;
    void StrokeText(const TTextRun& run) override;

private:
    QPainterPath Letters(const TTextRun& run) const;
    void ClipToDevicePath(const QPainterPath& objectPath);

    platform::Canvas& canvas_;
    platform::Single zoom_;
};

// An object at a label position on a report page.
class TReportObjectSurface : public TObjectSurface {
public:
    // `place`: the label position; `objectOrigin`: the object's top-left corner on the label in
    // pixels at 100 %. `composeTiles`: tiles go to the report as one picture (a preview on a
    // screen of few colours).
    TReportObjectSurface(platform::Report& report, const TPaperPlace& place, QPoint objectOrigin, bool composeTiles);
    TMedium Medium() const override { return TMedium::Paper; }
    void SetStroke(const TStroke& stroke) override;
    void SetFill(platform::TColor color, platform::BrushStyle style) override;
    void Draw(const TFigure& figure) override;
    void Line(QPointF from, QPointF to) override;
    void Picture(const QRect& area, const QImage& image) override;
    void VectorPicture(const QRect& area, const QPicture& picture) override;
    void BeginClip(const TFigure& figure) override;
    void BeginClip(const TTextRun& letters) override;
    void EndClip() override;
    void FillSolid(const TFillArea& area, platform::TColor color) override;
    void FillTiles(const TFillArea& area, const TTileFill& tiles) override;
    void FillGradient(const TFillArea& area, const TGradientFill& gradient) override;
    void SetFont(const platform::CanvasFont& font) override;
    void FillText(const TTextRun& run, platform::TColor color) override;
    void StrokeText(const TTextRun& run) override;

private:
    double InchX(double objectPixels) const;
    double InchY(double objectPixels) const;
    TInchRect Inches(const QRect& objectPixels) const;
    // An area of the object in the report's printer pixels (from the printable area's corner).
    QRect DeviceRect(const TFillArea& area) const;
    // Polygon corners in the report's printer pixels.
    QVector<QPoint> DevicePoints(const QVector<QPoint>& objectPixels) const;
    void PrintRun(const TTextRun& run);

    platform::Report& report_;
    TPaperPlace place_;
    QPoint origin_;
    bool composeTiles_;
    // The regions of the clips begun, innermost last (0 for a clip to letters).
    std::vector<int> clips_;
};

using TObjectDrawing = std::function<void(TObjectSurface&)>;

// Runs an object's drawing routine on its screen canvas at its zoom (when it has a canvas).
void DrawOnScreen(const TGGraphicControl& object, const TObjectDrawing& draw);
// Runs an object's drawing routine on paper, the object at its place on the label whose corner
// is at (`labelLeft`, `labelTop`) inches.
void DrawOnPaper(const TGGraphicControl& object, platform::Report& report, double labelLeft, double labelTop,
                 const TObjectDrawing& draw, TInchPrecision precision = TInchPrecision::Double);
