#include "objects/text/gsstext.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "objects/text/InsertFieldButton.h"
#include "objects/text/gstprop.h"
#include "platform/Arith.h"
#include "platform/Fonts.h"
#include "platform/MeasuringCanvas.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "platform/TextFit.h"

using namespace platform;

namespace {

// No object is larger than this; shadow depths and outline widths read from a file are held
// within it, so that the layout arithmetic cannot overflow and no pen is wider than any label.
constexpr int MaxExtent = 32767;

// The letters start this many pixels right of the object's left edge (or of the
// room kept for a shadow displaced to the left).
constexpr int TextIndent = 5;

// Restores a flag to false however the scope is left.
class TFlagGuard {
public:
    explicit TFlagGuard(bool& flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~TFlagGuard() { flag_ = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& flag_;
};

} // namespace

TSuperTextLayout ComputeSuperTextLayout(const TSuperTextLayoutInput& input, bool fitSize)
{
    const int dx = input.Shadow.x();
    const int dy = input.Shadow.y();
    TSuperTextLayout layout;
    layout.Width = input.Width;
    layout.Height = input.Height;
    if (fitSize) {
        if (layout.Width <= 5)
            layout.Width = input.TextWidth;
        const int fullHeight = input.TextHeight + std::abs(dy);
        if (fullHeight * 1.2 < layout.Height && input.MayShrink)
            layout.Height = Trunc(fullHeight * 1.2);
        if (layout.Height < fullHeight)
            layout.Height = fullHeight;
    }
    layout.TextOffset = {dx < 0 ? -dx : 0, dy < 0 ? -dy : 0};
    layout.TextRect = {layout.TextOffset.x() + TextIndent, layout.TextOffset.y(), layout.Width,
                       input.TextHeight + layout.TextOffset.y()};
    layout.ShadowRect = {layout.TextRect.Left + dx, layout.TextRect.Top + dy, layout.TextRect.Right + dx,
                         layout.TextRect.Bottom + dy};
    layout.TextOrigin = {layout.TextRect.Left, layout.TextRect.Top};
    layout.ShadowOrigin = {layout.TextRect.Left + dx, layout.ShadowRect.Top};
    return layout;
}

QString CutToWidth(const QString& caption, int room, const std::function<int(const QString&)>& textWidth)
{
    const QString text = LaidOutText(caption);
    const qsizetype tooWide = FirstFailing(1, text.size(),
                                           [&](qsizetype length) { return textWidth(text.left(length)) <= room; });
    return text.left(tooWide - 1);
}

// ---- TGSuperText
// -----------------------------------------------------------------------------

TGSuperText::TGSuperText(QObject* owner)
    : TGGraphicControl(owner)
    , font_(new TFont(this))
    , image_(new TStoredBitmap(this))
{
    font_->SetSize(48);
    font_->SetStyle(TFont::fsBold);
    SetFont(font_->ToCanvasFont());
    font_->OnChange = [this] {
        SetFont(font_->ToCanvasFont());
        LayoutChanged();
        Invalidate();
    };
    shadowOffset_ = ShadowOffsetFor(shadowOrientation_, shadowDepth_);
    SetBounds(Left(), Top(), 142, 33);
    BuildGradient();
}

QPoint TGSuperText::ShadowOffsetFor(TShadowOrientation orientation, int depth)
{
    depth = std::clamp(depth, -MaxExtent, MaxExtent);
    switch (orientation) {
    case sdNone: return {0, 0};
    case sdRight: return {depth, 0};
    case sdLeft: return {-depth, 0};
    case sdDownRight: return {depth, depth};
    case sdDownLeft: return {-depth, depth};
    case sdDown: return {0, depth};
    }
    return {0, 0};
}

// ---- Properties
// ------------------------------------------------------------------------------

void TGSuperText::SetShadowDepth(int depth) { StoreChanged(shadowDepth_, depth, MoveShadow(), Repaint()); }

void TGSuperText::SetShadowOrientation(TShadowOrientation orientation)
{
    StoreChanged(shadowOrientation_, orientation, MoveShadow(), Repaint());
}

void TGSuperText::SetShadowcolor(TColor color) { StoreChanged(shadowcolor_, color, Repaint()); }

void TGSuperText::SetBorderStyle(TBorderStyle style)
{
    StoreChanged(
        background_.Border, style == bsSingle, [this] { LayoutChanged(); }, Repaint(), Notify());
}

void TGSuperText::SetControlTransparent(bool transparent)
{
    StoreChanged(
        background_.Transparent, transparent, [this] { LayoutChanged(); }, Repaint());
}

void TGSuperText::SetBGColor(TColor color) { StoreChanged(background_.Color, color, Repaint(), Notify()); }

void TGSuperText::SetCaption(const QString& caption) { StoreChanged(caption_, caption, Notify(), Repaint()); }

void TGSuperText::SetFontObject(TFont* font)
{
    if (font)
        font_->Assign(*font);
}

void TGSuperText::SetFillDirection(TFillDirection direction)
{
    StoreChanged(fillDirection_, direction, RebuildGradient(), Repaint());
}

void TGSuperText::SetGradientToColor(TColor color)
{
    StoreChanged(gradientToColor_, color, RebuildGradient(), Repaint());
}

void TGSuperText::SetGradientFromColor(TColor color)
{
    StoreChanged(gradientFromColor_, color, Notify(), RebuildGradient(), Repaint());
}

void TGSuperText::SetImage(TStoredBitmap* image)
{
    if (image)
        image_->Assign(*image);
    else
        image_->Clear();
    Invalidate();
}

void TGSuperText::SetOutlineColor(TColor color) { StoreChanged(outlineColor_, color, Repaint()); }

void TGSuperText::SetOutlineStyle(PenStyle style) { StoreChanged(outlineStyle_, style, Repaint()); }

void TGSuperText::SetOutlineWidth(int width) { StoreChanged(outlineWidth_, width, Repaint()); }

// Any surface but a texture drops the texture. Letters without a surface keep
// an outline, so that they stay visible.
void TGSuperText::SetSurfaceType(TSurfaceType surface)
{
    if (surface == surfaceType_)
        return;
    surfaceType_ = surface;
    Invalidate();
    if (surfaceType_ != stBrushImage)
        image_->Clear();
    if (surfaceType_ == stGradientFill)
        BuildGradient();
    if (surfaceType_ == stBrushTransparent && outlineStyle_ == PenStyle::psClear)
        outlineStyle_ = PenStyle::psSolid;
}

// ---- Layout
// ----------------------------------------------------------------------------------

void TGSuperText::LayoutChanged()
{
    layoutDirty_ = true;
    FitSize();
}

// The layout input for a size and a font: the caption measured as far as it is laid out.
TSuperTextLayoutInput TGSuperText::LayoutInput(int width, int height, const CanvasFont& font, QPoint shadow,
                                               const QString& text) const
{
    const Canvas& canvas = MeasuringCanvas(font);
    TSuperTextLayoutInput input;
    input.Width = width;
    input.Height = height;
    const QString caption = LaidOutText(text);
    input.TextWidth = canvas.TextWidth(caption + QLatin1Char(' '));
    input.TextHeight = canvas.TextHeight(caption);
    input.Shadow = shadow;
    input.MayShrink = background_.Transparent && !background_.Border;
    return input;
}

TSuperTextLayout TGSuperText::DesignLayout() const
{
    return ComputeSuperTextLayout(
        LayoutInput(DesignWidth(), DesignHeight(), font_->ToCanvasFont(), shadowOffset_, caption_));
}

void TGSuperText::FitSize()
{
    if (IsReading() || ShowingZoom() || fitting_)
        return;
    const TFlagGuard guard(fitting_);
    const TSuperTextLayout fitted = DesignLayout();
    if (fitted.Width != DesignWidth() || fitted.Height != DesignHeight())
        SetDesignSize(fitted.Width, fitted.Height);
}

// The shadow scales with the zoom; the outline keeps its width in pixels.
void TGSuperText::CalcLayout()
{
    if (!layoutDirty_)
        return;
    layout_ = ComputeSuperTextLayout(
        LayoutInput(Width(), Height(), ZoomedFont(font_->ToCanvasFont(), ZoomFactor()), ZoomedShadow(), caption_),
        false);
    layoutDirty_ = false;
}

QPoint TGSuperText::ZoomedShadow() const
{
    if (ZoomFactor() == 1.0f)
        return shadowOffset_;
    return {Trunc(shadowOffset_.x() * static_cast<double>(ZoomFactor())),
            Trunc(shadowOffset_.y() * static_cast<double>(ZoomFactor()))};
}

QString TGSuperText::VisibleText(const TSuperTextLayout& layout, const QString& caption) const
{
    const Canvas& canvas = MeasuringCanvas(ZoomedFont(font_->ToCanvasFont(), ZoomFactor()));
    const int room = Width() - std::max(layout.TextRect.Left, layout.ShadowRect.Left);
    return CutToWidth(caption, room, [&canvas](const QString& text) { return canvas.TextWidth(text); });
}

// ---- Screen
// ----------------------------------------------------------------------------------

void TGSuperText::Paint()
{
    if (inPaint_)
        return;
    const TFlagGuard guard(inPaint_);
    if (Width() < 5 || Height() < 5)
        layoutDirty_ = true;
    DrawOnScreen(*this, [this](TObjectSurface& surface) {
        CalcLayout();
        Draw(surface, layout_, VisibleCaption());
    });
    TGGraphicControl::Paint();
}

// The shadow is the letters filled in the shadow colour (plain text on paper); the surface fills
// the object through the letters, and the outline strokes them, a pixel wide per OutlineWidth on
// screen and a hundredth of an inch on paper. The letters are cut at the object's rectangle on
// paper as on screen: text larger than its box would otherwise print onto the next label.
void TGSuperText::Draw(TObjectSurface& surface, const TSuperTextLayout& layout, const QString& text) const
{
    surface.SetFont(font_->ToCanvasFont());
    DrawBackground(surface);
    if (text.isEmpty()) {
        if (!surface.OnPaper())
            DrawEmptyMark(surface);
        return;
    }
    surface.BeginClip(TFigure::Rectangle(QRect(0, 0, Width(), Height())));
    if (shadowDepth_ > 0 && shadowOrientation_ != sdNone)
        surface.FillText({layout.ShadowOrigin, text}, shadowcolor_);
    const TTextRun letters{layout.TextOrigin, text};
    if (surfaceType_ != stBrushTransparent) {
        surface.BeginClip(letters);
        FillSurface(surface);
        surface.EndClip();
    }
    if (outlineStyle_ != PenStyle::psClear && outlineWidth_ > 0) {
        surface.SetFill(font_->Color(), BrushStyle::bsClear);
        surface.SetStroke({outlineColor_, outlineStyle_, OutlinePixels(),
                           surface.OnPaper() ? TPenUnit::HundredthsOfAnInch : TPenUnit::DevicePixels, PenMode::pmCopy});
        surface.StrokeText(letters);
    }
    surface.EndClip();
}

// One rectangle: filled unless transparent, framed when bordered. The border is one device pixel
// wide: a screen pixel, a printer dot.
void TGSuperText::DrawBackground(TObjectSurface& surface) const
{
    if (background_.Transparent && !background_.Border)
        return;
    if (background_.Transparent)
        surface.SetFill(clWhite, BrushStyle::bsClear);
    else
        surface.SetFill(background_.Color, BrushStyle::bsSolid);
    surface.SetStroke({clBlack, background_.Border ? PenStyle::psSolid : PenStyle::psClear, 1, TPenUnit::DevicePixels,
                       PenMode::pmCopy});
    surface.Draw(TFigure::Rectangle(QRect(0, 0, Width(), Height())));
}

void TGSuperText::DrawEmptyMark(TObjectSurface& surface) const
{
    surface.SetStroke({});
    surface.SetFill(background_.Color, BrushStyle::bsClear);
    surface.Draw(TFigure::Rectangle(QRect(0, 0, Width(), Height())));
    surface.Line(QPoint(0, 0), QPoint(Width(), Height()));
    surface.Line(QPoint(Width(), 0), QPoint(0, Height()));
}

// Tiles start at the object's top-left corner; the texture scales with the zoom, while the
// gradient cache has the object's current size and so is one tile. On paper the area reaches
// 0.03 inch further left and up, where the letters may overhang, and the gradient's bands run a
// quarter inch past the object to the right and downward, so it shows slightly less of its range
// than on screen; the letters' clip cuts the rest.
void TGSuperText::FillSurface(TObjectSurface& surface) const
{
    const TFillArea area{QRect(0, 0, Width(), Height()), 0.03};
    switch (surfaceType_) {
    case stNormal: surface.FillSolid(area, font_->Color()); break;
    case stBrushImage:
        surface.FillTiles(area, {image_->Image(), surfacefill::ZoomedTileSize(image_->Image().size(), ZoomFactor())});
        break;
    case stGradientFill:
        surface.FillGradient(area,
                             {Direction(),
                              surfacefill::GradientEndsFor(Direction(), gradientFromColor_, gradientToColor_),
                              &gradientBitmap_, QSizeF(0.25, 0.25)});
        break;
    case stBrushTransparent: break;
    }
}

int TGSuperText::OutlinePixels() const { return std::clamp(outlineWidth_, 0, MaxExtent); }

surfacefill::GradientDirection TGSuperText::Direction() const
{
    return static_cast<surfacefill::GradientDirection>(fillDirection_);
}

// GradientFromColor plays the super shape's BackColor: the "from" end of the
// gradient.
void TGSuperText::BuildGradient()
{
    gradientBitmap_ = surfacefill::GradientStrip(
        Direction(), surfacefill::GradientEndsFor(Direction(), gradientFromColor_, gradientToColor_), Width(),
        Height());
    Invalidate();
}

void TGSuperText::AdjustBounds()
{
    TGGraphicControl::AdjustBounds();
    layoutDirty_ = true;
    if (Width() <= 0 || Height() <= 0)
        SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
    if (surfaceType_ == stGradientFill)
        BuildGradient();
    FitSize();
}

// ---- Fonts and menus
// -------------------------------------------------------------------------

void TGSuperText::SetObjectFont(const CanvasFont& font)
{
    font_->Assign(font);
    LayoutChanged();
}

void TGSuperText::ChooseFont()
{
    const std::optional<CanvasFont> chosen = ChooseCanvasFont(font_->ToCanvasFont(), FontList::ScalableOnly);
    if (!chosen)
        return;
    font_->Assign(*chosen);
    LayoutChanged();
}

void TGSuperText::Loaded()
{
    TGGraphicControl::Loaded();
    // An object read from a file is fitted once all its properties are there.
    LayoutChanged();
    if (surfaceType_ == stGradientFill)
        BuildGradient();
}

void TGSuperText::BuildMenu()
{
    TGGraphicControl::BuildMenu();
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Font"), [this] { ChooseFont(); });
    backgroundItems_ = AddBackgroundMenuItems(*this, background_, [this] { LayoutChanged(); });
    AddMenuItem(QStringLiteral("Properties"), [this] { ShowProperties(); });
}

void TGSuperText::UpdateMenuChecks()
{
    TGGraphicControl::UpdateMenuChecks();
    backgroundItems_.UpdateChecks(background_);
}

// ---- Properties
// ------------------------------------------------------------------------------

// The caption is set twice: once before and once after the font, background
// and border, as each of these flags the layout afresh.
const TSettingsCopy TGSuperText::SettingsCopy{
    {"Caption", "Font", "ControlTransparent", "BGColor", "BorderStyle", "Caption", "GradientFromColor", "FillDirection",
     "GradientToColor", "Image", "OutlineColor", "OutlineStyle", "OutlineWidth", "Shadowcolor", "ShadowDepth",
     "ShadowOrientation", "SurfaceType"},
    // The size is taken as one change of bounds (AssignSettings); the texture folder is the
    // dialog's own; place, name and the panel's flags belong to the object.
    {"objectName", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "Locked", "Unselectable",
     "LastBitmapFileNameandPath"},
};

// On Ok the object takes the preview's look; the font (its colour, then the rest) and the
// caption follow by their own rules (ShowProperties).
const TSettingsCopy TGSuperText::DialogOkCopy{
    {"GradientFromColor", "FillDirection", "GradientToColor", "Image", "OutlineColor", "OutlineStyle", "OutlineWidth",
     "Shadowcolor", "ShadowDepth", "ShadowOrientation", "SurfaceType"},
    // The dialog changes neither the background and border nor the size.
    {"objectName", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "Locked", "Unselectable",
     "LastBitmapFileNameandPath", "Caption", "Font", "ControlTransparent", "BGColor", "BorderStyle"},
};

void TGSuperText::AssignSettings(const TGSuperText& source)
{
    SettingsCopy.Apply(*this, source);
    SetBounds(Left(), Top(), source.Width(), source.Height());
}

// The caption is measured in the unzoomed font; a fifth more than the text
// (and the room kept for a shadow) leaves a margin round the letters.
bool TGSuperText::FitToCaption()
{
    const Canvas& canvas = MeasuringCanvas(font_->ToCanvasFont());
    const QString caption = LaidOutText(caption_);
    const int a = canvas.TextWidth(caption);
    const int b = canvas.TextHeight(caption);
    const TSuperTextLayout design = DesignLayout();
    const int c = std::max(design.TextRect.Left, design.ShadowRect.Left);
    const int d = std::max(design.TextRect.Top, design.ShadowRect.Top);
    SetDesignSize(Trunc(c + a * 1.2), Trunc((b + d) * 1.2));
    if (DesignHeight() < b)
        SetDesignSize(DesignWidth(), Trunc(b * 1.5));
    if (DesignWidth() < a)
        SetDesignSize(Trunc(a * 1.5), DesignHeight());
    return DesignHeight() >= b && DesignWidth() >= a;
}

void TGSuperText::ShowProperties()
{
    TSuperTextProperties dialog(Prompts::DialogParent());
    TGSuperText* preview = dialog.Preview();
    preview->AssignSettings(*this);
    dialog.SetLastBitmapFileNameandPath(lastBitmapFileNameandPath_);
    dialog.InsertFieldButton()->SetColumns(MergeColumns());
    if (dialog.exec() != QDialog::Accepted)
        return;
    DialogOkCopy.Apply(*this, *preview);
    lastBitmapFileNameandPath_ = dialog.LastBitmapFileNameandPath();
    font_->SetColor(preview->font_->Color());
    SetObjectFont(preview->font_->ToCanvasFont());
    SetCaption(preview->caption_);
    if (surfaceType_ == stGradientFill)
        BuildGradient();
    CalcLayout();
    Invalidate();
    NotifyChanged();
}

// ---- Printing
// ---- Printing ------------------------------------------------------------------------------

// Merged text is placed in the object's bounds as they stand, as the design's caption is.
void TGSuperText::PrintObject(Report& report, double x, double y, const merge::TLabelContext& label)
{
    layoutDirty_ = true;
    CalcLayout();
    const merge::TMergeFields& fields = captionFields_.Of(caption_);
    const QString caption = fields.HasFields() ? fields.Fill(label) : caption_;
    const TSuperTextLayout layout = fields.HasFields()
        ? ComputeSuperTextLayout(
            LayoutInput(Width(), Height(), ZoomedFont(font_->ToCanvasFont(), ZoomFactor()), ZoomedShadow(), caption),
            false)
        : layout_;
    const QString text = VisibleText(layout, caption);
    if (fields.HasFields() && text.size() < LaidOutText(caption).size())
        label.NoteTextDoesNotFit();
    DrawOnPaper(*this, report, x, y, [&](TObjectSurface& surface) { Draw(surface, layout, text); });
}
