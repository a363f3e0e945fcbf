/*
 * Draws an encoded barcode symbol into a device rectangle, or a red framed mark when its data is
 * invalid or it does not fit. DrawSymbol measures the text height, sets up a quarter turn of the
 * target and asks PlaceSymbol for module sizes: first whole pixels per module, then scaled down if
 * the look allows it. The shapes then go through TTurnedSurface, which maps the upright frame onto
 * the device. The sample and narrow tags are drawn on the device surface directly, so they stay
 * upright. The canvas surface takes pixels; the report surface divides pixels by the report's
 * resolution.
 */
#include "objects/barcode/BarcodeDrawing.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "platform/Arith.h"
#include "platform/Report.h"
#include "platform/Screen.h"
#include "surface/QuarterTurn.h"

using namespace platform;

namespace barcode {

namespace {

// The marks are drawn in red, the colour of a problem on the label, whatever the bar colour.
constexpr TColor MarkColor = clRed;

// Whole pixels per module, rounded down: 100 pixels over 30 modules gives 3, leaving 10 pixels
// over. No modules gives 0.
int WholeModules(int pixels, double modules) { return modules > 0 ? int(std::floor(pixels / modules)) : 0; }

// zint's hexagons stand on a point.
QPolygon HexagonPolygon(const TSymbolPlacement& placement, const TBarcodeGeometry::Hexagon& hexagon)
{
    QPolygon corners;
    for (int corner = 0; corner < 6; ++corner) {
        // Corner 0, at a right angle, points straight up; each further corner is 60 degrees on.
        // The y term is subtracted because device y grows downward.
        const double angle = std::numbers::pi / 2 + corner * std::numbers::pi / 3;
        const QPointF point(hexagon.Centre.x() + hexagon.Diameter / 2 * std::cos(angle),
                            hexagon.Centre.y() - hexagon.Diameter / 2 * std::sin(angle));
        corners.append(placement.Map(point));
    }
    return corners;
}

QRect CircleRect(const TSymbolPlacement& placement, const TBarcodeGeometry::Circle& circle)
{
    const double radius = circle.Diameter / 2;
    return placement.Map(
        QRectF(circle.Centre.x() - radius, circle.Centre.y() - radius, circle.Diameter, circle.Diameter));
}

// zint sets the digits of an EAN/UPC add-on above its bars, which start lower than the main
// symbol's; every other line of text lies under the shapes.
bool IsRaised(const TBarcodeGeometry::Text& text, double shapesBottom) { return text.Anchor.y() < shapesBottom; }

bool HasRaisedText(const TBarcodeGeometry& geometry)
{
    const double shapesBottom = geometry.ShapesBottom();
    return std::any_of(geometry.Texts.begin(), geometry.Texts.end(),
                       [shapesBottom](const TBarcodeGeometry::Text& text) { return IsRaised(text, shapesBottom); });
}

double TopOfBars(const TBarcodeGeometry& geometry)
{
    // Starts at the largest double so that the first bar sets it; with no bars it stays there.
    double top = std::numeric_limits<double>::max();
    for (const QRectF& bar : geometry.Bars)
        top = std::min(top, bar.top());
    return top;
}

// A bar in device pixels; a bar under a raised line of text begins below that line.
QRect BarPixels(const TSymbolPlacement& placement, const QRectF& bar, double topOfBars)
{
    QRect pixels = placement.Map(bar);
    // A bar starting lower than the highest bars is an add-on bar. Its top is moved to
    // RaisedBarsTop, just under the raised digits.
    if (placement.RaisedBarsTop && bar.top() > topOfBars)
        pixels.setTop(*placement.RaisedBarsTop);
    return pixels;
}

int TextLeft(const TBarcodeGeometry::Text& text, int anchor, int width)
{
    switch (text.Alignment) {
    case TBarcodeGeometry::Align::Left: return anchor;
    case TBarcodeGeometry::Align::Right: return anchor - width;
    case TBarcodeGeometry::Align::Centre: break;
    }
    // Centre alignment: the anchor is the middle of the line.
    return anchor - Div(width, 2);
}

void DrawShapes(TBarcodeSurface& surface, const QRect& target, const TSymbolPlacement& placement,
                const TBarcodeGeometry& geometry, const TBarcodeLook& look)
{
    // Found once, for all bars.
    const double topOfBars = TopOfBars(geometry);
    for (const QRectF& bar : geometry.Bars)
        surface.FillRect(BarPixels(placement, bar, topOfBars), look.Bars);
    for (const TBarcodeGeometry::Hexagon& hexagon : geometry.Hexagons)
        surface.FillPolygon(HexagonPolygon(placement, hexagon), look.Bars);
    for (const TBarcodeGeometry::Circle& circle : geometry.Circles)
        surface.FillEllipse(CircleRect(placement, circle), circle.Background ? look.Background : look.Bars);
    const double shapesBottom = geometry.ShapesBottom();
    for (const TBarcodeGeometry::Text& text : geometry.Texts) {
        const QSize size = surface.TextSize(text.Text);
        const int anchor = placement.Map(text.Anchor).x();
        // Raised text starts at the symbol's top; every other line starts at TextTop, under the
        // shapes.
        const int top = IsRaised(text, shapesBottom) ? placement.Origin.y() : placement.TextTop;
        // Drawn at angle 0 in the frame; the turned surface adds the turn.
        surface.DrawText({TextLeft(text, anchor, size.width()), top}, text.Text, look.Bars, target, 0);
    }
}

// A frame one design pixel thick around `target` with `caption` in its middle.
void DrawMark(TBarcodeSurface& surface, const QRect& target, const QString& caption)
{
    // The thickness is capped at half of each side, so a frame around a 3-pixel-high target is 1
    // pixel thick and never overruns it.
    const int thickness = std::min(
        {surface.DesignPixel(), std::max(1, target.width() / 2), std::max(1, target.height() / 2)});
    surface.FillRect({target.left(), target.top(), target.width(), thickness}, MarkColor);
    surface.FillRect({target.left(), target.top() + target.height() - thickness, target.width(), thickness}, MarkColor);
    surface.FillRect({target.left(), target.top(), thickness, target.height()}, MarkColor);
    surface.FillRect({target.left() + target.width() - thickness, target.top(), thickness, target.height()}, MarkColor);
    const QSize size = surface.TextSize(caption);
    // The caption is centred. When it is wider than the target it starts left of it and is cut at
    // the target.
    surface.DrawText(
        {target.left() + Div(target.width() - size.width(), 2), target.top() + Div(target.height() - size.height(), 2)},
        caption, MarkColor, target, 0);
}

// The tag of a sample: the word on a yellow ground, over the symbol's top-left corner.
void DrawSampleTag(TBarcodeSurface& surface, const QRect& target)
{
    const QString caption = QStringLiteral("sample");
    const QSize size = surface.TextSize(caption);
    const int padding = surface.DesignPixel();
    // The ground is as wide as the text plus padding on both sides, and exactly as tall as the
    // text.
    surface.FillRect({target.left(), target.top(), size.width() + 2 * padding, size.height()}, clYellow);
    surface.DrawText({target.left() + padding, target.top()}, caption, MarkColor, target, 0);
}

// A quarter turn, counter-clockwise, of the area a symbol is placed in (its frame, whose top-left
// corner is 0, 0) onto the device rectangle it is drawn in. Pixel corners land on pixel corners,
// so a whole number of pixels stays whole.
class TQuarterTurn {
public:
    // Any angle other than 0, 90, 180 or 270 is drawn unturned.
    TQuarterTurn(const QRect& target, int angle)
        : target_(target)
        , angle_(IsQuarterTurn(angle) ? angle : 0)
    {
    }

    QRect Frame() const { return {QPoint(0, 0), SymbolArea(target_.size(), angle_)}; }
    int Angle() const { return angle_; }

    QPoint Map(const QPoint& corner) const
    {
        const int right = target_.left() + target_.width();
        const int bottom = target_.top() + target_.height();
        switch (angle_) {
        // Target (10, 20), 40 wide and 100 high, at 90: the frame is 100 by 40. Frame (0, 0) maps
        // to (10, 120) and (100, 0) to (10, 20), so the frame's x runs up the target's left edge.
        case 90: return {target_.left() + corner.y(), bottom - corner.x()};
        case 180: return {right - corner.x(), bottom - corner.y()};
        case 270: return {right - corner.y(), target_.top() + corner.x()};
        default: return target_.topLeft() + corner;
        }
    }

    QRect Map(const QRect& frame) const
    {
        const QPoint from = Map(frame.topLeft());
        const QPoint to = Map(frame.topLeft() + QPoint(frame.width(), frame.height()));
        // Turning swaps which corner is top-left, so the rectangle is rebuilt from the two mapped
        // corners. The 100-by-40 frame above maps back to (10, 20), 40 by 100.
        return {std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::abs(to.x() - from.x()),
                std::abs(to.y() - from.y())};
    }

private:
    QRect target_;
    int angle_;
};

// A surface that draws in the turned frame of a symbol: every shape and line of text goes to the
// device surface turned by the quarter turn.
class TTurnedSurface : public TBarcodeSurface {
public:
    TTurnedSurface(TBarcodeSurface& device, const TQuarterTurn& turn)
        : device_(device)
        , turn_(turn)
    {
    }

    void FillRect(const QRect& frame, TColor color) override { device_.FillRect(turn_.Map(frame), color); }
    void FillPolygon(const QPolygon& frame, TColor color) override
    {
        QPolygon corners;
        for (const QPoint& corner : frame)
            corners.append(turn_.Map(corner));
        device_.FillPolygon(corners, color);
    }
    void FillEllipse(const QRect& frame, TColor color) override { device_.FillEllipse(turn_.Map(frame), color); }
    // The length of a line does not depend on its direction, so text is measured on the device
    // unturned.
    QSize TextSize(const QString& text) const override { return device_.TextSize(text); }
    void DrawText(const QPoint& topLeft, const QString& text, TColor color, const QRect& clip, int angle) override
    {
        // The line's own angle adds the turn, modulo 360, and the clip is taken into device pixels
        // too.
        device_.DrawText(turn_.Map(topLeft), text, color, turn_.Map(clip), (angle + turn_.Angle()) % 360);
    }
    int DesignPixel() const override { return device_.DesignPixel(); }

private:
    TBarcodeSurface& device_;
    TQuarterTurn turn_;
};

// The box a line of text of `size` covers, its top-left corner at `topLeft`, once turned about
// that corner counter-clockwise by `angle`.
QRect TurnedTextBox(const QPoint& topLeft, const QSize& size, int angle)
{
    switch (angle) {
    // At 90 the text runs upward from its corner: the box reaches its width above the corner and
    // its height to the right.
    case 90: return {topLeft.x(), topLeft.y() - size.width(), size.height(), size.width()};
    case 180: return {topLeft.x() - size.width(), topLeft.y() - size.height(), size.width(), size.height()};
    case 270: return {topLeft.x() - size.height(), topLeft.y(), size.height(), size.width()};
    default: return {topLeft, size};
    }
}

// The tag of a symbol whose modules are too narrow: the words on a yellow ground, over its
// top-right corner, where a sample's tag does not reach.
void DrawNarrowTag(TBarcodeSurface& surface, const QRect& target)
{
    const QString caption = QStringLiteral("too narrow");
    const QSize size = surface.TextSize(caption);
    const int padding = surface.DesignPixel();
    const int width = size.width() + 2 * padding;
    // Aligned to the target's right edge.
    const int left = target.left() + target.width() - width;
    surface.FillRect({left, target.top(), width, size.height()}, clYellow);
    surface.DrawText({left + padding, target.top()}, caption, MarkColor, target, 0);
}

} // namespace

QFont PrintedFont(const CanvasFont& font, int dpi)
{
    CanvasFont printed = font;
    // 10 points at 300 dpi gives 42 pixels (41.67 rounded), stored negated and at least 1.
    printed.Size = -std::max(1, Round(font.Size * dpi / 72.0));
    return MakeQFont(printed, dpi);
}

QSize SymbolArea(QSize objectSize, int angle)
{
    // A symbol on its side swaps width and height.
    return angle == 90 || angle == 270 ? objectSize.transposed() : objectSize;
}

QRect TSymbolPlacement::Map(const QRectF& modules) const
{
    const QPoint topLeft = Map(modules.topLeft());
    const QPoint bottomRight = Map(modules.bottomRight());
    // Each corner is rounded on its own, so neighbouring modules share an edge pixel and leave no
    // gaps and no overlaps.
    return {topLeft.x(), topLeft.y(), bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()};
}

QPoint TSymbolPlacement::Map(const QPointF& modules) const
{
    return {Origin.x() + Round(modules.x() * ModuleWidth), Origin.y() + Round(modules.y() * ModuleHeight)};
}

TSymbolPlacement PlaceSymbol(const TBarcodeGeometry& geometry, const QRect& target, bool fixedRatio, int textHeight,
                             TModuleWidths widths)
{
    TSymbolPlacement placement;
    const bool hasText = !geometry.Texts.isEmpty();
    // Text goes under the lowest shape; without text the symbol's own height counts (quiet zones).
    const double shapesHeight = hasText ? geometry.ShapesBottom() : geometry.Size.height();
    // Pixels left for the shapes once a line of text is kept below them.
    const int shapesPixels = target.height() - (hasText ? textHeight : 0);
    const double shortest = geometry.ShortestBar();
    // Empty geometry or no room returns before Fits is set.
    if (geometry.Size.width() <= 0 || shapesHeight <= 0 || shapesPixels <= 0 || shortest <= 0)
        return placement;
    const bool whole = widths == TModuleWidths::Whole;
    const auto modulePixels = [whole](int pixels, double modules) {
        return whole ? double(WholeModules(pixels, modules)) : pixels / modules;
    };
    double across = modulePixels(target.width(), geometry.Size.width());
    double down = shapesPixels / shapesHeight;
    // Fixed ratio makes the modules square at the smaller scale. For a 200-by-60 target and a
    // 50-by-20 symbol with whole modules: 4 across and 3 down give 3 for both.
    if (fixedRatio) {
        across = std::min(across, modulePixels(shapesPixels, shapesHeight));
        down = across;
    }
    const int usedHeight = Round(shapesHeight * down);
    const bool raisedText = HasRaisedText(geometry);
    // The bars under a raised line of text keep at least one pixel below it.
    if ((whole ? across < 1 : across <= 0) || shortest * down < (whole ? 1 : 0)
        || (raisedText && textHeight >= usedHeight))
        return placement;
    placement.Fits = true;
    placement.ModuleWidth = across;
    placement.ModuleHeight = down;
    // The leftover width is split evenly on both sides, and the leftover shape height likewise.
    placement.Origin = {target.left() + Div(target.width() - Round(geometry.Size.width() * across), 2),
                        target.top() + Div(shapesPixels - usedHeight, 2)};
    placement.TextTop = placement.Origin.y() + usedHeight;
    if (raisedText)
        placement.RaisedBarsTop = placement.Origin.y() + textHeight;
    return placement;
}

DrawnSymbol DrawSymbol(TBarcodeSurface& surface, const QRect& target, const TEncodedSymbol& symbol,
                       const TBarcodeLook& look)
{
    if (!symbol.Valid()) {
        DrawMark(surface, target, QStringLiteral("invalid data"));
        return DrawnSymbol::InvalidData;
    }
    const TBarcodeGeometry& geometry = *symbol.Geometry;
    // The first line's height is used for every line.
    const int textHeight = geometry.Texts.isEmpty() ? 0 : surface.TextSize(geometry.Texts.first().Text).height();
    const TQuarterTurn turn(target, look.Angle);
    TSymbolPlacement placement = PlaceSymbol(geometry, turn.Frame(), look.FixedRatio, textHeight);
    // Fractional module widths are tried only when the look allows scaling down.
    if (!placement.Fits && look.ScaleDown)
        placement = PlaceSymbol(geometry, turn.Frame(), look.FixedRatio, textHeight, TModuleWidths::ScaledDown);
    if (!placement.Fits) {
        DrawMark(surface, target, QStringLiteral("too small"));
        return DrawnSymbol::TooSmall;
    }
    TTurnedSurface turned(surface, turn);
    DrawShapes(turned, turn.Frame(), placement, geometry, look);
    // Tags use the device surface and the unturned target, so they stay upright at its top
    // corners.
    if (look.Sample)
        DrawSampleTag(surface, target);
    if (look.Narrow)
        DrawNarrowTag(surface, target);
    return DrawnSymbol::Symbol;
}

// ---- On a canvas -----------------------------------------------------------------------------

TCanvasBarcodeSurface::TCanvasBarcodeSurface(Canvas& canvas, const CanvasFont& font, int designPixel)
    : canvas_(canvas)
    , font_(font)
    , designPixel_(designPixel)
{
}

void TCanvasBarcodeSurface::SolidFill(TColor color)
{
    // A clear pen draws no outline, so each shape covers exactly what the brush fills.
    canvas_.SetPen({color, 1, PenStyle::psClear, PenMode::pmCopy});
    canvas_.SetBrush({color, BrushStyle::bsSolid});
}

void TCanvasBarcodeSurface::FillRect(const QRect& devicePixels, TColor color)
{
    SolidFill(color);
    canvas_.FillRect(devicePixels);
}

void TCanvasBarcodeSurface::FillPolygon(const QPolygon& devicePixels, TColor color)
{
    SolidFill(color);
    canvas_.Polygon(devicePixels);
}

void TCanvasBarcodeSurface::FillEllipse(const QRect& devicePixels, TColor color)
{
    SolidFill(color);
    canvas_.Ellipse(devicePixels.left(), devicePixels.top(), devicePixels.left() + devicePixels.width(),
                    devicePixels.top() + devicePixels.height());
}

QSize TCanvasBarcodeSurface::TextSize(const QString& text) const
{
    // The font is set before measuring, because DrawText leaves the canvas with a coloured and
    // turned copy.
    canvas_.SetFont(font_);
    return canvas_.TextExtent(text);
}

void TCanvasBarcodeSurface::DrawText(const QPoint& topLeft, const QString& text, TColor color, const QRect& clip,
                                     int angle)
{
    CanvasFont font = font_;
    font.Color = color;
    // The escapement is in tenths of a degree: 90 becomes 900.
    font.Escapement = angle * 10;
    canvas_.SetFont(font);
    // A see-through background keeps the text from blotting out bars under it.
    canvas_.SetTextBackgroundOpaque(false);
    canvas_.TextRect(clip, topLeft.x(), topLeft.y(), text);
}

// ---- On a report -----------------------------------------------------------------------------

TReportBarcodeSurface::TReportBarcodeSurface(Report& report, const CanvasFont& font)
    : report_(report)
    , font_(font)
{
}

void TReportBarcodeSurface::SolidFill(TColor color)
{
    report_.SetPen(color, PenStyle::psClear, 1, PenMode::pmCopy);
    report_.SetBrush(color, BrushStyle::bsSolid, nullptr);
}

void TReportBarcodeSurface::FillRect(const QRect& devicePixels, TColor color)
{
    SolidFill(color);
    report_.FillRect(devicePixels);
}

void TReportBarcodeSurface::FillPolygon(const QPolygon& devicePixels, TColor color)
{
    SolidFill(color);
    report_.Polygon(devicePixels);
}

void TReportBarcodeSurface::FillEllipse(const QRect& devicePixels, TColor color)
{
    SolidFill(color);
    // Report coordinates are device pixels divided by dots per inch, that is inches.
    const double x = report_.XDPI();
    const double y = report_.YDPI();
    report_.Ellipse(devicePixels.left() / x, devicePixels.top() / y, (devicePixels.left() + devicePixels.width()) / x,
                    (devicePixels.top() + devicePixels.height()) / y);
}

// Measured as the report sets the text.
QSize TReportBarcodeSurface::TextSize(const QString& text) const
{
    // Measured with the font at the report's own resolution, so the placement matches what is
    // printed.
    const QFontMetrics metrics(PrintedFont(font_, report_.YDPI()));
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// The clip is set only for a line that reaches past it.
void TReportBarcodeSurface::DrawText(const QPoint& topLeft, const QString& text, TColor color, const QRect& clip,
                                     int angle)
{
    report_.SetFont(font_.Name, font_.Size);
    report_.SetBold(font_.Bold);
    report_.SetItalic(font_.Italic);
    report_.SetUnderline(font_.Underline);
    report_.SetFontColor(color);
    report_.SetFontEscapement(angle * 10);
    report_.TextBKMode(false);
    const double x = report_.XDPI();
    const double y = report_.YDPI();
    const bool fits = clip.contains(TurnedTextBox(topLeft, TextSize(text), angle));
    // Region 0 is never selected; it only fills the value when the line fits.
    const Report::RegionHandle region = fits
        ? 0
        : report_.CreateRectRegion(clip.left() / x, clip.top() / y, (clip.left() + clip.width()) / x,
                                   (clip.top() + clip.height()) / y);
    if (!fits)
        report_.SelectRegion(region);
    report_.GotoXY(double(topLeft.x()) / x, double(topLeft.y()) / y);
    report_.Print(text);
    if (fits)
        return;
    // The region is unselected before it is deleted.
    report_.UnselectRegion();
    report_.DeleteRegion(region);
}

// Printer pixels per screen pixel: 600 dpi over a 96 ppi screen gives 6 (6.25 rounded), and at
// least 1.
int TReportBarcodeSurface::DesignPixel() const { return std::max(1, Round(report_.XDPI() / Screen::PixelsPerInch())); }

} // namespace barcode
