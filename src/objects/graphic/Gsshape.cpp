#include "objects/graphic/Gsshape.h"

#include <algorithm>
#include <cmath>

#include "objects/graphic/Gssprop.h"
#include "platform/Arith.h"
#include "platform/Prompts.h"
#include "platform/Report.h"

using namespace platform;

namespace {

// No object is larger than this; outline widths and shadow depths read from a file are held
// within it, so that the figure arithmetic cannot overflow and no pen is wider than any label.
constexpr int MaxExtent = 32767;

// The solid surface's cache holds at most this many pixels a side; a larger object tiles it.
constexpr int MaxPatternBitmapSide = 1024;

constexpr long double Pi = 3.141592653589793238462643383279502884L;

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

void TSuperShape::SetForeColor(TColor color) { StoreChanged(foreColor_, color, RebuildPattern(), Repaint()); }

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

void TSuperShape::SetOutlineColor(TColor color) { StoreChanged(outlineColor_, color, Repaint()); }

void TSuperShape::SetOutlineStyle(PenStyle style) { StoreChanged(outlineStyle_, style, Repaint()); }

void TSuperShape::SetOutlineWidth(int width) { StoreChanged(outlineWidth_, width, Repaint()); }

void TSuperShape::SetPattern(BrushStyle pattern)
{
    StoreChanged(
        pattern_, pattern, [this] { BuildPatternBitmap(); }, Repaint());
}

void TSuperShape::SetRoundPerc(int percent) { StoreChanged(roundPerc_, percent, Repaint()); }

void TSuperShape::SetShadowColor(TColor color) { StoreChanged(shadowColor_, color, RebuildGradient(), Repaint()); }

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
const TSettingsCopy TSuperShape::SettingsCopy{
    {"BackColor", "FillDirection", "ForeColor", "GradientToColor", "Image", "InVectorPercent", "OutlineColor",
     "OutlineStyle", "OutlineWidth", "Pattern", "RoundPerc", "ShadowColor", "ShadowDepth", "ShadowOrient", "Shape",
     "StartingAngle", "SurfaceType", "Vectors"},
    // The size goes to the dialog's sample only (AssignSettings); the texture folder is the
    // dialog's own; place, name and the panel's flags belong to the object.
    {"objectName", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "Locked", "Unselectable",
     "LastBitmapFileNameandPath"},
};

void TSuperShape::AssignSettings(const TSuperShape& source)
{
    SettingsCopy.Apply(*this, source);
    SetWidth(source.Width());
    SetHeight(source.Height());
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
    SettingsCopy.Apply(*this, *dialog.Sample());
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
        const TRect left{h, h, right - sd, bottom};
        const TRect moved{h + sd, h, right, bottom};
        return toTheRight ? ShapeRects{left, moved} : ShapeRects{moved, left};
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
        const double angle = static_cast<double>((360.0L / star.Vectors * i - star.StartingAngle) * Pi * (1.0L / 180));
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

// ---- Drawing ------------------------------------------------------------------------------

void TSuperShape::Paint()
{
    if (PatternBitmapMissing())
        BuildPatternBitmap();
    DrawOnScreen(*this, [this](TObjectSurface& surface) { Draw(surface); });
    TGGraphicControl::Paint();
}

// Printing works from the geometry at 100 % in single precision.
void TSuperShape::PrintObject(Report& report, double x, double y, const merge::TLabelContext&)
{
    if (PatternBitmapMissing())
        BuildPatternBitmap();
    DrawOnPaper(
        *this, report, x, y, [this](TObjectSurface& surface) { Draw(surface); }, TInchPrecision::Single);
}

// Every shadow has a thin black border: a pixel on screen, a hundredth of an inch on paper. The
// surface fills the whole object through a clip of the figure. Unlike the screen, paper always
// prints the outline layer (a clear outline leaves no mark), its width in hundredths of an inch.
void TSuperShape::Draw(TObjectSurface& surface) const
{
    const TPenUnit unit = surface.OnPaper() ? TPenUnit::HundredthsOfAnInch : TPenUnit::DevicePixels;
    const ShapeRects rects = CurrentRects();
    if (shadowOrient_ != soNone) {
        surface.SetFill(shadowColor_, BrushStyle::bsSolid);
        surface.SetStroke({clBlack, PenStyle::psSolid, 1, unit, PenMode::pmCopy});
        surface.Draw(Figure(rects, rects.Shadow));
    }
    if (surfaceType_ != stBrushTransparent) {
        surface.BeginClip(Figure(rects, rects.Figure));
        FillSurface(surface);
        surface.EndClip();
    }
    if (outlineStyle_ != PenStyle::psClear || surface.OnPaper()) {
        surface.SetFill(backColor_, BrushStyle::bsClear);
        surface.SetStroke({outlineColor_, outlineStyle_, OutlinePixels(), unit, PenMode::pmCopy});
        surface.Draw(Figure(rects, rects.Figure));
    }
}

TFigure TSuperShape::Figure(const ShapeRects& rects, const TRect& target) const
{
    switch (shape_) {
    case gstRectangle: return TFigure::Rectangle(target.ToQRect());
    case gstRoundRect: return TFigure::RoundRect(target.ToQRect(), CornerSize(Width(), Height(), roundPerc_));
    case gstEllipse: return TFigure::Ellipse(target.ToQRect());
    default: return TFigure::Polygon(PolygonPoints(shape_, rects.Figure, target, Star()));
    }
}

// Tiles start at the object's top-left corner, not the figure's. The caches are built at the
// zoomed size already, while the texture is scaled with the zoom when drawn. The gradient's bands
// run a quarter inch past the object's bottom edge on paper, so an up or down gradient shows
// slightly less of its range there than on screen.
void TSuperShape::FillSurface(TObjectSurface& surface) const
{
    const TFillArea whole{QRect(0, 0, Width(), Height())};
    switch (surfaceType_) {
    case stBrushPattern: surface.FillTiles(whole, {patternBitmap_, patternBitmap_.size()}); break;
    case stBrushImage:
        surface.FillTiles(whole, {image_->Image(), surfacefill::ZoomedTileSize(image_->Image().size(), ZoomFactor())});
        break;
    case stGradientFill:
        surface.FillGradient(whole,
                             {Direction(), surfacefill::GradientEndsFor(Direction(), backColor_, gradientToColor_),
                              &gradientBitmap_, QSizeF(0, 0.25)});
        break;
    case stBrushTransparent: break;
    }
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

bool TSuperShape::PatternBitmapMissing() const { return surfaceType_ == stBrushPattern && patternBitmap_.width() == 0; }

// Moves and resizes keep the base behaviour, which marks the design changed; the gradient is
// rebuilt at the new size.
void TSuperShape::BoundsChanged()
{
    TGGraphicControl::BoundsChanged();
    if (surfaceType_ == stGradientFill)
        BuildGradient();
}
