/*
 * Implements one drawing interface twice, so that the same object code draws on screen and on
 * paper. TCanvasObjectSurface works in the object's pixels on a canvas, scaling pen widths and
 * fonts by the zoom. TReportObjectSurface sends the same calls to a report, first offsetting the
 * object's pixels by the object's top-left and then converting them to inches or printer pixels
 * through TPaperPlace. DrawOnScreen and DrawOnPaper build the matching surface and pass it to the
 * caller's TObjectDrawing. Each BeginClip must be paired with an EndClip: the canvas saves and
 * restores its painter, while the report keeps a stack of region handles.
 */
#include "objects/graphic/ObjectSurface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPicture>

#include "objects/graphic/SurfacePrint.h"
#include "platform/Arith.h"
#include "platform/MeasuringCanvas.h"
#include "platform/Report.h"
#include "surface/GGraphc.h"
#include "surface/Gbasepnl.h"

using namespace platform;

namespace {

// The report's text cursor is the top of the line; the cursor is first set on the baseline of a
// typical font, as the report engine expects, then moved back to the top.
constexpr double BaselineShare = 0.88;

// Right and Bottom are exclusive edges (left + width), one past what QRect::right() gives: left
// 10, width 20 gives 30 here and 29 from right().
int Right(const QRect& r) { return r.left() + r.width(); }
int Bottom(const QRect& r) { return r.top() + r.height(); }

// Star and triangle figures fill with the winding rule.
ClipRegion WindingPolygon(const QVector<QPoint>& points)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(QPolygonF(QPolygon(points)));
    path.closeSubpath();
    return ClipRegion::FromPath(path);
}

ClipRegion FigureRegion(const TFigure& figure)
{
    // Builds the clip shape for a figure on screen; the corner size is truncated, so 7.9 becomes
    // 7, the same size Draw uses.
    const QRect& b = figure.Bounds;
    switch (figure.Shape) {
    case TFigure::Kind::Rectangle: return ClipRegion::Rect(b);
    case TFigure::Kind::RoundRect: {
        const int corner = Trunc(figure.Corner);
        return ClipRegion::RoundRect(b.left(), b.top(), Right(b), Bottom(b), corner, corner);
    }
    case TFigure::Kind::Ellipse: return ClipRegion::Ellipse(b.left(), b.top(), Right(b), Bottom(b));
    case TFigure::Kind::Polygon: return WindingPolygon(figure.Points);
    }
    // Reached only when Shape holds a value outside the four cases, and gives an empty region.
    return {};
}

} // namespace

// ---- Screen ---------------------------------------------------------------------------------

TCanvasObjectSurface::TCanvasObjectSurface(Canvas& canvas, Single zoom)
    : canvas_(canvas)
    , zoom_(zoom)
{
}

void TCanvasObjectSurface::SetStroke(const TStroke& stroke)
{
    // Any unit other than device pixels is treated as hundredths of an inch: width 25 at 96 pixels
    // per inch and zoom 2 gives 25 × 0.01 × 96 × 2 = 48 pixels.
    const int width = stroke.Unit == TPenUnit::DevicePixels
        ? stroke.Width
        : Round(stroke.Width * 0.01 * canvas_.PixelsPerInch() * static_cast<double>(zoom_));
    canvas_.SetPen({stroke.Color, width, stroke.Style, stroke.Mode});
}

void TCanvasObjectSurface::SetFill(TColor color, BrushStyle style) { canvas_.SetBrush({color, style}); }

void TCanvasObjectSurface::Draw(const TFigure& figure)
{
    const QRect& b = figure.Bounds;
    switch (figure.Shape) {
    case TFigure::Kind::Rectangle: canvas_.Rectangle(b.left(), b.top(), Right(b), Bottom(b)); break;
    case TFigure::Kind::RoundRect: {
        const int corner = Trunc(figure.Corner);
        canvas_.RoundRect(b.left(), b.top(), Right(b), Bottom(b), corner, corner);
        break;
    }
    case TFigure::Kind::Ellipse: canvas_.Ellipse(b.left(), b.top(), Right(b), Bottom(b)); break;
    case TFigure::Kind::Polygon: canvas_.Polygon(figure.Points); break;
    }
}

void TCanvasObjectSurface::Line(QPointF from, QPointF to)
{
    // The ends are rounded to the nearest pixel, not truncated.
    canvas_.MoveTo(Round(from.x()), Round(from.y()));
    canvas_.LineTo(Round(to.x()), Round(to.y()));
}

void TCanvasObjectSurface::Picture(const QRect& area, const QImage& image) { canvas_.StretchDraw(area, image); }

void TCanvasObjectSurface::VectorPicture(const QRect& area, const QPicture& picture)
{
    canvas_.StretchDraw(area, picture);
}

// Clip shapes are in device pixels, so the object's shape is mapped through the canvas's
// transform; the canvas's own clip comes back at EndClip.
void TCanvasObjectSurface::ClipToDevicePath(const QPainterPath& objectPath)
{
    QPainter& painter = canvas_.Painter();
    // Saved here and restored by EndClip, so nested clips unwind in order.
    painter.save();
    canvas_.IntersectClipRegion(ClipRegion::FromPath(painter.worldTransform().map(objectPath)));
}

void TCanvasObjectSurface::BeginClip(const TFigure& figure) { ClipToDevicePath(FigureRegion(figure).Path()); }

void TCanvasObjectSurface::BeginClip(const TTextRun& letters) { ClipToDevicePath(Letters(letters)); }

void TCanvasObjectSurface::EndClip() { canvas_.Painter().restore(); }

void TCanvasObjectSurface::FillSolid(const TFillArea& area, TColor color)
{
    // Leaves the canvas brush solid in this colour, replacing whatever SetFill chose.
    canvas_.SetBrush({color, BrushStyle::bsSolid});
    canvas_.FillRect(area.Bounds);
}

// Tiles start at the area's top-left corner; only those that reach into the clip are drawn.
void TCanvasObjectSurface::FillTiles(const TFillArea& area, const TTileFill& tiles)
{
    const QImage& texture = tiles.Texture;
    // An empty texture draws nothing.
    if (texture.width() < 1 || texture.height() < 1)
        return;
    const QRect& whole = area.Bounds;
    QRect wanted = whole;
    const QPainter& painter = canvas_.Painter();
    // The drawn part is narrowed to the clip's bounding box and then moved to coordinates relative
    // to the area, because ForEachTile counts tiles from the area's corner; each tile is moved
    // back before it is drawn.
    if (painter.hasClipping())
        wanted = painter.clipBoundingRect().toAlignedRect().intersected(whole);
    if (wanted.isEmpty())
        return;
    surfacefill::ForEachTile(
        tiles.Tile, whole.width(), whole.height(), TRect::FromQRect(wanted.translated(-whole.topLeft())),
        [&](const TRect& tile) { canvas_.StretchDraw(tile.ToQRect().translated(whole.topLeft()), texture); });
}

void TCanvasObjectSurface::FillGradient(const TFillArea& area, const TGradientFill& gradient)
{
    // Without a prepared strip nothing is drawn.
    if (!gradient.ScreenStrip || gradient.ScreenStrip->isNull())
        return;
    const QRect& whole = area.Bounds;
    const QImage& strip = *gradient.ScreenStrip;
    canvas_.StretchDraw(surfacefill::GradientStripTarget(gradient.Direction, strip, whole.width(), whole.height())
                            .translated(whole.topLeft()),
                        strip);
}

void TCanvasObjectSurface::SetFont(const CanvasFont& font) { canvas_.SetFont(ZoomedFont(font, zoom_)); }

// The letters' outline in the object's pixels.
QPainterPath TCanvasObjectSurface::Letters(const TTextRun& run) const
{
    // The font actually in use after SetFont, so the outline matches the zoomed size.
    const QFont font = canvas_.ResolvedFont();
    QPainterPath path;
    // addText takes a baseline, while the run's origin is the top of the line: origin y 10 with
    // ascent 12 puts the baseline at 22.
    path.addText(QPointF(run.Origin.x(), run.Origin.y() + QFontMetrics(font).ascent()), font,
                 canvas_.GlyphText(run.Text));
    return path;
}

void TCanvasObjectSurface::FillText(const TTextRun& run, TColor color)
{
    const QPainterPath letters = Letters(run);
    ClipToDevicePath(letters);
    // The box is grown by one pixel on each side, and the letter clip set just before it trims the
    // fill to the glyph shapes; EndClip must follow to drop that clip.
    FillSolid({letters.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1)}, color);
    EndClip();
}

// Drawn with the pen set by the last SetStroke.
void TCanvasObjectSurface::StrokeText(const TTextRun& run) { canvas_.StrokePath(Letters(run)); }

// ---- Paper ----------------------------------------------------------------------------------

TReportObjectSurface::TReportObjectSurface(Report& report, const TPaperPlace& place, QPoint objectOrigin,
                                           bool composeTiles)
    : report_(report)
    , place_(place)
    , origin_(objectOrigin)
    , composeTiles_(composeTiles)
{
}

// Object pixels are offset by the object's top-left (origin_) before TPaperPlace turns them into
// inches.
double TReportObjectSurface::InchX(double objectPixels) const { return place_.InchX(origin_.x() + objectPixels); }

double TReportObjectSurface::InchY(double objectPixels) const { return place_.InchY(origin_.y() + objectPixels); }

TInchRect TReportObjectSurface::Inches(const QRect& objectPixels) const
{
    return {InchX(objectPixels.left()), InchY(objectPixels.top()), InchX(objectPixels.left() + objectPixels.width()),
            InchY(objectPixels.top() + objectPixels.height())};
}

QRect TReportObjectSurface::DeviceRect(const TFillArea& area) const
{
    const TInchRect r = Inches(area.Bounds);
    // The paper overhang pushes only the left and top edges outward; right and bottom stay where
    // they are.
    return report_.CreateRect(r.Left - area.PaperOverhang, r.Top - area.PaperOverhang, r.Right, r.Bottom);
}

// Corners are scaled to printer pixels from the sheet's corner, then moved by the unprintable
// margins, as the report's own figures are.
QVector<QPoint> TReportObjectSurface::DevicePoints(const QVector<QPoint>& objectPixels) const
{
    const int xdpi = report_.XDPI();
    const int ydpi = report_.YDPI();
    const double sx = place_.PrinterScale(xdpi);
    const double sy = place_.PrinterScale(ydpi);
    // Example: origin x 100, point x 5 and scale 6.25 give Trunc(105 × 6.25) = 656, plus ox; a
    // left waste of 0.25 in at 600 dpi takes 150 off ox.
    const int ox = place_.PrinterLeft(xdpi) - Trunc(report_.LeftWaste() * xdpi);
    const int oy = place_.PrinterTop(ydpi) - Trunc(report_.TopWaste() * ydpi);
    QVector<QPoint> device;
    device.reserve(objectPixels.size());
    for (const QPoint& point : objectPixels)
        device.append({Trunc((origin_.x() + point.x()) * sx) + ox, Trunc((origin_.y() + point.y()) * sy) + oy});
    return device;
}

// A positive report pen width is in printer pixels, a negative one in hundredths of an inch.
void TReportObjectSurface::SetStroke(const TStroke& stroke)
{
    // Example: width 25 in hundredths of an inch goes to the report as -25, while a device-pixel
    // width stays positive.
    const int width = stroke.Unit == TPenUnit::DevicePixels ? stroke.Width : -stroke.Width;
    report_.SetPen(stroke.Color, stroke.Style, width, stroke.Mode);
}

void TReportObjectSurface::SetFill(TColor color, BrushStyle style) { report_.SetBrush(color, style, nullptr); }

void TReportObjectSurface::Draw(const TFigure& figure)
{
    const TInchRect r = Inches(figure.Bounds);
    switch (figure.Shape) {
    case TFigure::Kind::Rectangle: report_.Rectangle(r.Left, r.Top, r.Right, r.Bottom); break;
    case TFigure::Kind::RoundRect: {
        // The corner, in object pixels, becomes inches by dividing by the place's pixels per inch,
        // matching the inch rectangle.
        const double corner = figure.Corner / place_.PixelsPerInch();
        report_.RoundRect(r.Left, r.Top, r.Right, r.Bottom, corner, corner);
        break;
    }
    case TFigure::Kind::Ellipse: report_.Ellipse(r.Left, r.Top, r.Right, r.Bottom); break;
    case TFigure::Kind::Polygon: report_.Polygon(DevicePoints(figure.Points)); break;
    }
}

void TReportObjectSurface::Line(QPointF from, QPointF to)
{
    report_.MoveTo(InchX(from.x()), InchY(from.y()));
    report_.LineTo(InchX(to.x()), InchY(to.y()));
}

void TReportObjectSurface::Picture(const QRect& area, const QImage& image)
{
    const TInchRect r = Inches(area);
    report_.PrintBitmapRect(r.Left, r.Top, r.Right, r.Bottom, image);
}

void TReportObjectSurface::VectorPicture(const QRect& area, const QPicture& picture)
{
    report_.StretchDraw(DeviceRect({area}), picture);
}

void TReportObjectSurface::BeginClip(const TFigure& figure)
{
    const TInchRect r = Inches(figure.Bounds);
    // Stays 0 only if Shape matches none of the cases.
    Report::RegionHandle region = 0;
    switch (figure.Shape) {
    case TFigure::Kind::Rectangle: region = report_.CreateRectRegion(r.Left, r.Top, r.Right, r.Bottom); break;
    case TFigure::Kind::RoundRect: {
        const double corner = figure.Corner / place_.PixelsPerInch();
        region = report_.CreateRoundRectRegion(r.Left, r.Top, r.Right, r.Bottom, corner, corner);
        break;
    }
    case TFigure::Kind::Ellipse: region = report_.CreateEllipseRegion(r.Left, r.Top, r.Right, r.Bottom); break;
    case TFigure::Kind::Polygon: region = report_.CreatePolygonRegion(DevicePoints(figure.Points)); break;
    }
    report_.SelectRegion(region);
    // Pushed so that EndClip can unselect the region and then delete it.
    clips_.push_back(region);
}

void TReportObjectSurface::BeginClip(const TTextRun& letters)
{
    // The run is printed into a path and that path becomes the clip; 0 goes on the stack because
    // there is no region handle to delete.
    report_.TextBKMode(false);
    report_.BeginPath();
    PrintRun(letters);
    report_.EndPath();
    report_.ClipToPath();
    clips_.push_back(0);
}

void TReportObjectSurface::EndClip()
{
    // An EndClip without a matching BeginClip does nothing.
    if (clips_.empty())
        return;
    report_.UnselectRegion();
    // Only real regions are deleted; the 0 pushed by a text clip is just popped.
    if (clips_.back() != 0)
        report_.DeleteRegion(clips_.back());
    clips_.pop_back();
}

void TReportObjectSurface::FillSolid(const TFillArea& area, TColor color)
{
    report_.SetBrush(color, BrushStyle::bsSolid, nullptr);
    report_.FillRect(DeviceRect(area));
}

// The report's rectangles are measured from the printable area's corner, so the tiles get the
// unprintable margins back as inches. A tile keeps the size it has on screen at 100 %.
void TReportObjectSurface::FillTiles(const TFillArea& area, const TTileFill& tiles)
{
    // The tile size is scaled by the printer scale of each axis.
    const QSize tile = surfacefill::PrintedTileSize(tiles.Tile, ToSingle(place_.PrinterScale(report_.XDPI())),
                                                    ToSingle(place_.PrinterScale(report_.YDPI())));
    surfacefill::PrintTiles(report_, TRect::FromQRect(DeviceRect(area)), tiles.Texture, tile, composeTiles_,
                            {report_.LeftWaste(), report_.TopWaste()});
}

// The bands are worked out again at the printer's resolution rather than scaling the screen's
// strip; the clip cuts what runs past the area.
void TReportObjectSurface::FillGradient(const TFillArea& area, const TGradientFill& gradient)
{
    const QRect device = DeviceRect(area);
    surfacefill::PrintGradient(report_, gradient.Direction, gradient.Ends,
                               device.width() + 1 + Trunc(report_.XDPI() * gradient.Overrun.width()),
                               device.height() + 1 + Trunc(report_.YDPI() * gradient.Overrun.height()),
                               device.topLeft());
}

void TReportObjectSurface::SetFont(const CanvasFont& font)
{
    // The report takes the font's attributes one call at a time, and no zoom is applied, unlike on
    // screen.
    report_.SetFont(font.Name, font.Size);
    report_.SetBold(font.Bold);
    report_.SetItalic(font.Italic);
    report_.SetUnderline(font.Underline);
}

void TReportObjectSurface::PrintRun(const TTextRun& run)
{
    const double x = InchX(run.Origin.x());
    const double y = InchY(run.Origin.y());
    // With a font height of 0.2 in, the cursor is first set 0.176 in below the top, then SetYPos
    // moves it back to y before printing.
    report_.GotoXY(x, y + BaselineShare * report_.FontHeight());
    report_.SetYPos(y);
    report_.Print(run.Text);
}

void TReportObjectSurface::FillText(const TTextRun& run, TColor color)
{
    report_.SetFontColor(color);
    // The text background is turned off before each run is printed.
    report_.TextBKMode(false);
    PrintRun(run);
}

void TReportObjectSurface::StrokeText(const TTextRun& run)
{
    report_.TextBKMode(false);
    // The run is printed into a path, which is then stroked with the current pen.
    report_.BeginPath();
    PrintRun(run);
    report_.EndPath();
    report_.StrokePath();
}

// ---- The two callers ------------------------------------------------------------------------

void DrawOnScreen(const TGGraphicControl& object, const TObjectDrawing& draw)
{
    // Without a canvas nothing is drawn and draw is never called.
    if (Canvas* canvas = object.ControlCanvas()) {
        TCanvasObjectSurface surface(*canvas, object.ZoomFactor());
        draw(surface);
    }
}

// A preview on a screen of few colours receives a texture's tiles as one picture.
void DrawOnPaper(const TGGraphicControl& object, Report& report, double labelLeft, double labelTop,
                 const TObjectDrawing& draw, TInchPrecision precision)
{
    // A missing panel, no preview, or more than 256 screen colours each leave composeTiles false.
    const bool composeTiles = object.Panel() && object.Panel()->Previewing() && surfacefill::ScreenColors() <= 256;
    // The surface's origin is the object's top-left, so the drawing code keeps using
    // object-relative pixels on paper.
    TReportObjectSurface surface(report, TPaperPlace(labelLeft, labelTop, precision), object.BoundsRect().topLeft(),
                                 composeTiles);
    draw(surface);
}
