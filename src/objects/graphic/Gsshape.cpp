#include "objects/graphic/Gsshape.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "objects/graphic/Gssprop.h"
#include "objects/graphic/SurfacePrint.h"
#include "platform/Arith.h"
#include "platform/Canvas.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "platform/Screen.h"
#include "surface/Gbasepnl.h"

using namespace platform;

namespace {

// No object is larger than this; outline widths and shadow depths read from a file are held
// within it, so that the figure arithmetic cannot overflow and no pen is wider than any label.
constexpr int MaxExtent = 32767;

// The solid surface's cache holds at most this many pixels a side; a larger object tiles it.
constexpr int MaxPatternBitmapSide = 1024;

constexpr long double Pi = 3.141592653589793238462643383279502884L;

TRect Moved(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

// Star and triangle regions fill with the winding rule.
ClipRegion WindingPolygon(const QVector<QPoint>& points)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(QPolygonF(QPolygon(points)));
    path.closeSubpath();
    return ClipRegion::FromPath(path);
}

struct InchRect {
    double x1, y1, x2, y2;
};

// A rectangle of the object in inches on the sheet, worked out in single precision.
InchRect ToInches(const TRect& r, int left, int top, Single x, Single y)
{
    const double P = Screen::PixelsPerInch();
    const auto inches = [P](int pixels, Single origin) {
        return static_cast<double>(ToSingle(pixels / P + static_cast<double>(origin)));
    };
    return {inches(r.Left + left, x), inches(r.Top + top, y), inches(r.Right + left, x), inches(r.Bottom + top, y)};
}

} // namespace

TSuperShape::TSuperShape(QObject* owner)
    : TGGraphicControl(owner)
    , image_(new TStoredBitmap(this))
{
    SetBounds(Left(), Top(), 25, 25);
}

// ---- Properties ---------------------------------------------------------------------------

void TSuperShape::SetBackColor(TColor color)
{
    StoreChanged(backColor_, color, RebuildGradient(), RebuildPattern(), Repaint());
}

void TSuperShape::SetFillDirection(TFillDirection direction)
{
    StoreChanged(fillDirection_, direction, RebuildGradient(), Repaint());
}

void TSuperShape::SetForeColor(TColor color)
{
    StoreChanged(foreColor_, color, RebuildPattern(), Repaint());
}

void TSuperShape::SetGradientToColor(TColor color)
{
    StoreChanged(gradientToColor_, color, RebuildGradient(), Repaint());
}

void TSuperShape::SetImage(TStoredBitmap* image)
{
    if (image)
        image_->Assign(*image);
    else
        image_->Clear();
    Invalidate();
}

void TSuperShape::SetInVectorPercent(int percent)
{
    if (percent == inVectorPercent_ || percent < 0 || percent > 100)
        return;
    inVectorPercent_ = percent;
    Invalidate();
}

void TSuperShape::SetOutlineColor(TColor color)
{
    StoreChanged(outlineColor_, color, Repaint());
}

void TSuperShape::SetOutlineStyle(PenStyle style)
{
    StoreChanged(outlineStyle_, style, Repaint());
}

void TSuperShape::SetOutlineWidth(int width)
{
    StoreChanged(outlineWidth_, width, Repaint());
}

void TSuperShape::SetPattern(BrushStyle pattern)
{
    StoreChanged(pattern_, pattern, [this] { BuildPatternBitmap(); }, Repaint());
}

void TSuperShape::SetRoundPerc(int percent)
{
    StoreChanged(roundPerc_, percent, Repaint());
}

void TSuperShape::SetShadowColor(TColor color)
{
    StoreChanged(shadowColor_, color, RebuildGradient(), Repaint());
}

// The guard judges the depth already stored, not the new one: a large depth is taken while the
// old one was small, and from then on the depth stays until the object is large enough again.
void TSuperShape::SetShadowDepth(int depth)
{
    if (depth == shadowDepth_ || shadowDepth_ > Div(Width(), 2) || shadowDepth_ > Div(Height(), 2))
        return;
    shadowDepth_ = depth;
    if (surfaceType_ == stGradientFill)
        BuildGradient();
    Invalidate();
}

void TSuperShape::SetShadowOrient(TShadowOrient orient)
{
    if (orient == shadowOrient_ || orient < soNone || orient > soLowerLeft)
        return;
    shadowOrient_ = orient;
    if (surfaceType_ == stGradientFill)
        BuildGradient();
    Invalidate();
}

// Choosing the star brings back a five-pointed star pointing up where the settings would not
// make one; the regular polygon keeps whatever it has.
void TSuperShape::SetShape(TGPShapeType shape)
{
    if (shape == shape_)
        return;
    shape_ = shape;
    if (shape == gstStar) {
        if (inVectorPercent_ == 0)
            SetInVectorPercent(50);
        if (vectors_ < 10)
            SetVectors(10);
        SetStartingAngle(90);
    }
    Invalidate();
}

void TSuperShape::SetStartingAngle(int degrees)
{
    if (degrees == startingAngle_ || degrees < 0 || degrees > 359)
        return;
    startingAngle_ = degrees;
    Invalidate();
}

// Only the texture surface keeps its picture. The solid and gradient surfaces rebuild their cache.
// A transparent surface drops the shadow and makes sure the outline shows; these are stored
// directly, so a shadow chosen afterwards stays.
void TSuperShape::SetSurfaceType(TSurfaceType surface)
{
    if (surface == surfaceType_)
        return;
    surfaceType_ = surface;
    if (surface != stBrushImage)
        image_->Clear();
    if (surface == stGradientFill)
        BuildGradient();
    if (surface == stBrushPattern)
        BuildPatternBitmap();
    if (surface == stBrushTransparent) {
        shadowOrient_ = soNone;
        pattern_ = BrushStyle::bsClear;
        if (outlineStyle_ == PenStyle::psClear)
            outlineStyle_ = PenStyle::psSolid;
    }
    Invalidate();
}

void TSuperShape::SetVectors(int vectors)
{
    if (vectors == vectors_ || vectors < MinVectors || vectors > MaxVectors)
        return;
    vectors_ = vectors;
    Invalidate();
}

// The texture is copied before the surface type, so that it survives a change to the texture
// surface; the shape before the angle and the vectors, so that the source's values win over the
// star's defaults.
void TSuperShape::AssignSettings(const TSuperShape& source)
{
    CopySettings(source);
    SetWidth(source.Width());
    SetHeight(source.Height());
}

void TSuperShape::CopySettings(const TSuperShape& source)
{
    SetBackColor(source.BackColor());
    SetFillDirection(source.FillDirection());
    SetForeColor(source.ForeColor());
    SetGradientToColor(source.GradientToColor());
    SetImage(source.Image());
    SetInVectorPercent(source.InVectorPercent());
    SetOutlineColor(source.OutlineColor());
    SetOutlineStyle(source.OutlineStyle());
    SetOutlineWidth(source.OutlineWidth());
    SetPattern(source.Pattern());
    SetRoundPerc(source.RoundPerc());
    SetShadowColor(source.ShadowColor());
    SetShadowDepth(source.ShadowDepth());
    SetShadowOrient(source.ShadowOrient());
    SetShape(source.Shape());
    SetStartingAngle(source.StartingAngle());
    SetSurfaceType(source.SurfaceType());
    SetVectors(source.Vectors());
}

void TSuperShape::BuildMenu()
{
    TGGraphicControl::BuildMenu();
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Properties"), [this] { ShowProperties(); });
}

// The dialog edits a sample of its own; only Ok brings its settings back, without its size.
void TSuperShape::ShowProperties()
{
    TSuperShapeProperties dialog(Prompts::DialogParent());
    dialog.Sample()->AssignSettings(*this);
    dialog.SetLastTexturePath(LastBitmapFileNameandPath());
    if (dialog.exec() != QDialog::Accepted)
        return;
    CopySettings(*dialog.Sample());
    SetLastBitmapFileNameandPath(dialog.LastTexturePath());
    NotifyChanged();
}

// ---- Geometry -----------------------------------------------------------------------------

int TSuperShape::ShadowPixels(int shadowDepth, Single zoom)
{
    const int depth = std::clamp(shadowDepth, -MaxExtent, MaxExtent);
    if (zoom == 1.0f)
        return depth;
    return Trunc(depth * static_cast<double>(zoom));
}

TSuperShape::ShapeRects TSuperShape::CalcShapeRects(TGPShapeType shape, TShadowOrient orient, int outlineWidth,
                                                    int width, int height, int shadowPixels)
{
    const int h = Div(outlineWidth, 2);
    const int right = width - outlineWidth + 1;
    const int bottom = height - outlineWidth + 1;
    const int sd = shadowPixels;
    if (shape == gstDiamond && orient != soNone) {
        const bool toTheRight = orient == soLowerRight || orient == soUpperRight;
        const TRect left {h, h, right - sd, bottom};
        const TRect moved {h + sd, h, right, bottom};
        return toTheRight ? ShapeRects {left, moved} : ShapeRects {moved, left};
    }
    switch (orient) {
    case soLowerRight: return {{h, h, right - sd, bottom - sd}, {h + sd, h + sd, right, bottom}};
    case soUpperRight: return {{h, h + sd, right - sd, bottom}, {h + sd, h, right, bottom - sd}};
    case soUpperLeft: return {{h + sd, h + sd, right, bottom}, {h, h, right - sd, bottom - sd}};
    case soLowerLeft: return {{h + sd, h, right, bottom - sd}, {h, h + sd, right - sd, bottom}};
    case soNone: break;
    }
    return {{h, h, right, bottom}, {}};
}

// Beyond 100 % the corner ellipse already spans the whole figure, so a percentage read from a
// file is held within 100 % either way: the drawing is the same and the size cannot overflow.
int TSuperShape::CornerSize(int width, int height, int roundPercent)
{
    return Trunc(std::max(width, height) * (std::clamp(roundPercent, -100, 100) * 0.01));
}

// The angles and radii are worked out in extended precision; each coordinate is rounded half to
// even. The outer radius keeps a margin of 4 pixels from the smaller half-side.
QVector<QPoint> TSuperShape::CalcStarPoints(const TRect& rect, const StarSettings& star)
{
    const int hw = Div(rect.Right - rect.Left, 2);
    const int hh = Div(rect.Bottom - rect.Top, 2);
    const int outer = hw < hh ? hw - 4 : hh - 4;
    const long double inner = outer * ((100 - star.InVectorPercent) * 0.01L);
    QVector<QPoint> points;
    points.reserve(star.Vectors);
    for (int i = 0; i < star.Vectors; ++i) {
        const double angle =
            static_cast<double>((360.0L / star.Vectors * i - star.StartingAngle) * Pi * (1.0L / 180));
        const long double radius = i % 2 == 0 ? outer : inner;
        points.append({Round(static_cast<double>(std::cos(static_cast<long double>(angle)) * radius)) + rect.Left + hw,
                       Round(static_cast<double>(std::sin(static_cast<long double>(angle)) * radius)) + rect.Top + hh});
    }
    return points;
}

QVector<QPoint> TSuperShape::PolygonPoints(TGPShapeType shape, const TRect& figure, const TRect& target,
                                           const StarSettings& star)
{
    const int w = figure.Width();
    const int h = figure.Height();
    const int l = target.Left;
    const int t = target.Top;
    switch (shape) {
    case gstDiamond:
        return {{l + Div(w, 2), t}, {l + w - 1, t + Div(h, 2)}, {l + Div(w, 2), t + h - 1}, {l, t + Div(h, 2)}};
    case gstTriangleLeft: return {{l + w - 1, t}, {l + w - 1, t + h - 1}, {l, t + Div(h, 2)}};
    case gstTriangleRight: return {{l, t}, {l + w - 1, t + Div(h, 2)}, {l, t + h - 1}};
    case gstTriangleUp: return {{l + Div(w, 2), t}, {l, t + h - 1}, {l + w - 1, t + h - 1}};
    case gstTriangleDown: return {{l, t}, {l + Div(w, 2), t + h - 1}, {l + w - 1, t}};
    case gstStar:
    case gstPolyGon: return CalcStarPoints(target, star);
    case gstRectangle:
    case gstRoundRect:
    case gstEllipse: break;
    }
    return {};
}

int TSuperShape::OutlinePixels() const { return std::clamp(outlineWidth_, 0, MaxExtent); }

// The outline keeps its width at every zoom; the shadow offset follows the zoom.
TSuperShape::ShapeRects TSuperShape::CurrentRects() const
{
    return CalcShapeRects(shape_, shadowOrient_, OutlinePixels(), Width(), Height(),
                          ShadowPixels(shadowDepth_, ZoomFactor()));
}

// ---- Screen -------------------------------------------------------------------------------

void TSuperShape::Paint()
{
    if (PatternBitmapMissing())
        BuildPatternBitmap();
    if (Canvas* canvas = ControlCanvas()) {
        const ShapeRects rects = CurrentRects();
        if (shadowOrient_ != soNone)
            PaintShadow(*canvas, rects);
        if (surfaceType_ != stBrushTransparent)
            PaintSurface(*canvas, rects);
        if (outlineStyle_ != PenStyle::psClear)
            PaintOutline(*canvas, rects);
    }
    TGGraphicControl::Paint();
}

void TSuperShape::DrawFigure(Canvas& canvas, const ShapeRects& rects, const TRect& target)
{
    switch (shape_) {
    case gstRectangle: canvas.Rectangle(target.Left, target.Top, target.Right, target.Bottom); break;
    case gstRoundRect: {
        const int corner = CornerSize(Width(), Height(), roundPerc_);
        canvas.RoundRect(target.Left, target.Top, target.Right, target.Bottom, corner, corner);
        break;
    }
    case gstEllipse: canvas.Ellipse(target.Left, target.Top, target.Right, target.Bottom); break;
    default: canvas.Polygon(PolygonPoints(shape_, rects.Figure, target, Star())); break;
    }
}

// Every shadow has a thin black border.
void TSuperShape::PaintShadow(Canvas& canvas, const ShapeRects& rects)
{
    canvas.SetBrush({shadowColor_, BrushStyle::bsSolid});
    canvas.SetPen({clBlack, 1, PenStyle::psSolid, PenMode::pmCopy});
    DrawFigure(canvas, rects, rects.Shadow);
}

// The surface fills the whole object through a clip region of the figure. Clip regions are in
// the panel's pixels, hence the object's position is added; the object's own clip to its bounds
// comes back afterwards.
void TSuperShape::PaintSurface(Canvas& canvas, const ShapeRects& rects)
{
    const TRect figure = Moved(rects.Figure, Left(), Top());
    ClipRegion region;
    switch (shape_) {
    case gstRectangle: region = ClipRegion::Rect(figure.ToQRect()); break;
    case gstRoundRect: {
        const int corner = CornerSize(Width(), Height(), roundPerc_);
        region = ClipRegion::RoundRect(figure.Left, figure.Top, figure.Right, figure.Bottom, corner, corner);
        break;
    }
    case gstEllipse: region = ClipRegion::Ellipse(figure.Left, figure.Top, figure.Right, figure.Bottom); break;
    default:
        region = WindingPolygon(QPolygon(PolygonPoints(shape_, rects.Figure, rects.Figure, Star())).translated(Left(), Top()));
        break;
    }
    QPainter& painter = canvas.Painter();
    painter.save();
    canvas.IntersectClipRegion(region);
    FillSurface(canvas, rects);
    painter.restore();
}

// The gradient cache has the object's size, so it is drawn as a single tile; the texture is scaled
// with the zoom at paint time, while the caches are built at the zoomed size already.
void TSuperShape::FillSurface(Canvas& canvas, const ShapeRects& rects)
{
    switch (surfaceType_) {
    case stBrushPattern: TileSurface(canvas, patternBitmap_, patternBitmap_.size(), rects); break;
    case stBrushImage:
        TileSurface(canvas, image_->Image(), surfacefill::ZoomedTileSize(image_->Image().size(), ZoomFactor()), rects);
        break;
    case stGradientFill:
        canvas.StretchDraw(surfacefill::GradientStripTarget(Direction(), gradientBitmap_, Width(), Height()),
                           gradientBitmap_);
        break;
    case stBrushTransparent: break;
    }
}

// Tiles start at the object's top-left corner, not the figure's; the clip region cuts them to the
// figure, so only the tiles that reach into the figure and the visible part are drawn.
void TSuperShape::TileSurface(Canvas& canvas, const QImage& bitmap, QSize tile, const ShapeRects& rects)
{
    if (bitmap.width() < 1 || bitmap.height() < 1)
        return;
    TRect wanted = rects.Figure;
    const QPainter& painter = canvas.Painter();
    if (painter.hasClipping()) {
        const QRect visible = painter.clipBoundingRect().toAlignedRect().intersected(rects.Figure.ToQRect());
        wanted = visible.isEmpty() ? TRect {} : TRect::FromQRect(visible);
    }
    surfacefill::ForEachTile(tile, Width(), Height(), wanted,
                             [&](const TRect& rect) { canvas.StretchDraw(rect.ToQRect(), bitmap); });
}

surfacefill::GradientDirection TSuperShape::Direction() const
{
    return static_cast<surfacefill::GradientDirection>(fillDirection_);
}

// The gradient follows the object's size: every change of bounds rebuilds it, also one from a zoom.
void TSuperShape::BuildGradient()
{
    gradientBitmap_ = surfacefill::GradientStrip(
        Direction(), surfacefill::GradientEndsFor(Direction(), backColor_, gradientToColor_), Width(), Height());
    Invalidate();
}

// No hatch is drawn: the solid surface uses BackColor only, whatever Pattern and ForeColor say.
void TSuperShape::BuildPatternBitmap()
{
    const int width = std::min(Width(), MaxPatternBitmapSide);
    const int height = std::min(Height(), MaxPatternBitmapSide);
    if (width < 1 || height < 1) {
        patternBitmap_ = QImage();
        return;
    }
    patternBitmap_ = QImage(width, height, QImage::Format_RGB32);
    patternBitmap_.fill(ToQColor(backColor_));
}

bool TSuperShape::PatternBitmapMissing() const
{
    return surfaceType_ == stBrushPattern && patternBitmap_.width() == 0;
}

// Moves and resizes keep the base behaviour, which marks the design changed; the gradient is
// rebuilt at the new size.
void TSuperShape::BoundsChanged()
{
    TGGraphicControl::BoundsChanged();
    if (surfaceType_ == stGradientFill)
        BuildGradient();
}

void TSuperShape::PaintOutline(Canvas& canvas, const ShapeRects& rects)
{
    canvas.SetBrush({backColor_, BrushStyle::bsClear});
    canvas.SetPen({outlineColor_, OutlinePixels(), outlineStyle_, PenMode::pmCopy});
    DrawFigure(canvas, rects, rects.Figure);
}

// ---- Printing -----------------------------------------------------------------------------

// Printing works from the geometry at 100 %: the rectangle, rounded rectangle and ellipse in
// inches, the polygons in printer pixels. Unlike the screen, the outline layer always prints; a
// clear outline leaves no mark.
void TSuperShape::PrintObject(Report& report, double x, double y, const merge::TLabelContext&)
{
    const double P = Screen::PixelsPerInch();
    PrintState state;
    state.ScreenColors = surfacefill::ScreenColors();
    state.SX = ToSingle(report.XDPI() / P);
    state.SY = ToSingle(report.YDPI() / P);
    state.WX = Trunc(report.LeftWaste() * report.XDPI());
    state.WY = Trunc(report.TopWaste() * report.YDPI());
    state.X = ToSingle(x);
    state.Y = ToSingle(y);
    state.OX = Trunc(report.XDPI() * static_cast<double>(state.X));
    state.OY = Trunc(report.YDPI() * static_cast<double>(state.Y));
    if (PatternBitmapMissing())
        BuildPatternBitmap();
    const ShapeRects rects = CurrentRects();
    if (shadowOrient_ != soNone)
        PrintShadow(report, state, rects);
    if (surfaceType_ != stBrushTransparent)
        PrintSurface(report, state, rects);
    PrintOutline(report, state, rects);
}

QVector<QPoint> TSuperShape::PointsToDevice(const PrintState& state, const QVector<QPoint>& points) const
{
    QVector<QPoint> device;
    device.reserve(points.size());
    for (const QPoint& point : points)
        device.append({Trunc((Left() + point.x()) * static_cast<double>(state.SX)) + state.OX - state.WX,
                       Trunc((Top() + point.y()) * static_cast<double>(state.SY)) + state.OY - state.WY});
    return device;
}

// The whole object in printer pixels from the sheet's corner; the unprintable offsets are not
// taken off here.
TRect TSuperShape::ControlDeviceRect(const PrintState& state) const
{
    const int left = Trunc(Left() * static_cast<double>(state.SX)) + state.OX;
    const int top = Trunc(Top() * static_cast<double>(state.SY)) + state.OY;
    return TRect::Bounds(left, top, Round(Width() * static_cast<double>(state.SX)),
                         Round(Height() * static_cast<double>(state.SY)));
}

void TSuperShape::PrintFigure(Report& report, const PrintState& state, const ShapeRects& rects, const TRect& target)
{
    const InchRect r = ToInches(target, Left(), Top(), state.X, state.Y);
    switch (shape_) {
    case gstRectangle: report.Rectangle(r.x1, r.y1, r.x2, r.y2); break;
    case gstRoundRect: {
        const double corner = CornerSize(Width(), Height(), roundPerc_) / double(Screen::PixelsPerInch());
        report.RoundRect(r.x1, r.y1, r.x2, r.y2, corner, corner);
        break;
    }
    case gstEllipse: report.Ellipse(r.x1, r.y1, r.x2, r.y2); break;
    default: report.Polygon(PointsToDevice(state, PolygonPoints(shape_, rects.Figure, target, Star()))); break;
    }
}

void TSuperShape::PrintShadow(Report& report, const PrintState& state, const ShapeRects& rects)
{
    report.SetBrush(shadowColor_, BrushStyle::bsSolid, nullptr);
    report.SetPen(clBlack, PenStyle::psSolid, -1, PenMode::pmCopy);
    PrintFigure(report, state, rects, rects.Shadow);
}

int TSuperShape::CreateFigureRegion(Report& report, const PrintState& state, const ShapeRects& rects)
{
    const InchRect r = ToInches(rects.Figure, Left(), Top(), state.X, state.Y);
    switch (shape_) {
    case gstRectangle: return report.CreateRectRegion(r.x1, r.y1, r.x2, r.y2);
    case gstRoundRect: {
        const double corner = CornerSize(Width(), Height(), roundPerc_) / double(Screen::PixelsPerInch());
        return report.CreateRoundRectRegion(r.x1, r.y1, r.x2, r.y2, corner, corner);
    }
    case gstEllipse: return report.CreateEllipseRegion(r.x1, r.y1, r.x2, r.y2);
    default:
        return report.CreatePolygonRegion(
            PointsToDevice(state, PolygonPoints(shape_, rects.Figure, rects.Figure, Star())));
    }
}

void TSuperShape::PrintSurface(Report& report, const PrintState& state, const ShapeRects& rects)
{
    const Report::RegionHandle region = CreateFigureRegion(report, state, rects);
    report.SelectRegion(region);
    PrintSurfaceFill(report, state);
    report.UnselectRegion();
    report.DeleteRegion(region);
}

// The surface over the whole object, cut to the figure by the selected region.
void TSuperShape::PrintSurfaceFill(Report& report, const PrintState& state)
{
    const TRect device = ControlDeviceRect(state);
    switch (surfaceType_) {
    case stBrushPattern: PrintTiles(report, state, device, patternBitmap_); break;
    case stBrushImage: PrintTiles(report, state, device, image_->Image()); break;
    case stGradientFill: PrintGradient(report, state, device); break;
    case stBrushTransparent: break;
    }
}

// A tile keeps the size it has on screen at 100 %. A preview on a screen of 256 colours or fewer
// receives all tiles as one picture.
void TSuperShape::PrintTiles(Report& report, const PrintState& state, const TRect& deviceRect, const QImage& bitmap)
{
    const bool previewing = Panel() && Panel()->Previewing();
    surfacefill::PrintTiles(report, deviceRect, bitmap,
                            surfacefill::PrintedTileSize(bitmap.size(), state.SX, state.SY),
                            previewing && state.ScreenColors <= 256);
}

// The bands are computed again at printer resolution rather than scaling the screen's cache. The
// printed gradient runs a quarter inch past the object's bottom edge, so an up or down gradient
// shows slightly less of its range than on screen; the region clips the rest.
void TSuperShape::PrintGradient(Report& report, const PrintState& state, const TRect& deviceRect)
{
    surfacefill::PrintGradient(report, Direction(),
                               surfacefill::GradientEndsFor(Direction(), backColor_, gradientToColor_),
                               deviceRect.Width() + 1, deviceRect.Height() + 1 + Trunc(report.YDPI() * 0.25),
                               {deviceRect.Left - state.WX, deviceRect.Top - state.WY});
}

// A negative report pen width is in hundredths of an inch: the outline prints OutlineWidth
// hundredths wide.
void TSuperShape::PrintOutline(Report& report, const PrintState& state, const ShapeRects& rects)
{
    report.SetBrush(backColor_, BrushStyle::bsClear, nullptr);
    report.SetPen(outlineColor_, outlineStyle_, -OutlinePixels(), PenMode::pmCopy);
    PrintFigure(report, state, rects, rects.Figure);
}
