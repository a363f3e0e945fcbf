#include "objects/text/Gpbasel.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "objects/text/Gf3d.h"
#include "objects/text/ScreenDrawingPrint.h"
#include "platform/Arith.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/MeasuringCanvas.h"
#include "platform/Prompts.h"
#include "platform/TextFit.h"
#include "surface/AlignmentMenu.h"
#include "surface/QuarterTurn.h"

using namespace platform;

namespace {

// An offset given in the unturned frame of the text, as it points on screen once the text is
// turned counter-clockwise by `angle`.
QPoint Turned(const QPoint& offset, int angle)
{
    switch (angle) {
    case 90: return {offset.y(), -offset.x()};
    case 180: return {-offset.x(), -offset.y()};
    case 270: return {-offset.y(), offset.x()};
    default: return offset;
    }
}

TRect Moved(const TRect& rect, const QPoint& by)
{
    return {rect.Left + by.x(), rect.Top + by.y(), rect.Right + by.x(), rect.Bottom + by.y()};
}

// A label is never taller (turned: wider) than 1.2 times its text block and never smaller than
// it; along the writing it is left to the user, except that a turned label is kept within 1.2
// times the caption and an upside-down one within twice the caption.
void SizeToText(TextLabelLayout& layout, int angle, int textWidth, int blockHeight)
{
    const int W = textWidth;
    const int TH = blockHeight;
    if (angle == 90 || angle == 270) {
        if (W * 1.2 < layout.Height)
            layout.Height = Trunc(W * 1.2);
        if (layout.Height < 5)
            layout.Height = W;
        if (TH * 1.2 < layout.Width)
            layout.Width = Trunc(TH * 1.2);
        if (layout.Width < TH)
            layout.Width = TH;
        return;
    }
    if (angle == 180 && 2 * W < layout.Width)
        layout.Width = 2 * W;
    if (layout.Width <= 5)
        layout.Width = W;
    if (TH * 1.2 < layout.Height)
        layout.Height = Trunc(TH * 1.2);
    if (layout.Height < TH)
        layout.Height = TH;
}

// How far from `origin`, in whichever direction a turned text is written, text can still show in
// `clip`: the distance to its farthest corner, across and down.
int FarthestReach(const QPoint& origin, const TRect& clip)
{
    const int across = std::max(std::abs(clip.Left - origin.x()), std::abs(clip.Right - origin.x()));
    const int down = std::max(std::abs(clip.Top - origin.y()), std::abs(clip.Bottom - origin.y()));
    return across + down;
}

} // namespace

QPoint ShadowOffsetFor(TGBaseLabel::TShadowDirection direction, int depth)
{
    switch (direction) {
    case TGBaseLabel::sdNone: return {0, 0};
    case TGBaseLabel::sdRight: return {depth, 0};
    case TGBaseLabel::sdLeft: return {-depth, 0};
    case TGBaseLabel::sdDownRight: return {depth, depth};
    case TGBaseLabel::sdDownLeft: return {-depth, depth};
    case TGBaseLabel::sdDown: return {0, depth};
    }
    return {0, 0};
}

QPoint HighlightOffsetFor(TGBaseLabel::THighlightDirection direction, int depth)
{
    switch (direction) {
    case TGBaseLabel::hdNone: return {0, 0};
    case TGBaseLabel::hdright: return {depth, 0};
    case TGBaseLabel::hdLeft: return {-depth, 0};
    case TGBaseLabel::hdUpRight: return {depth, -depth};
    case TGBaseLabel::hdUpLeft: return {-depth, -depth};
    case TGBaseLabel::hdUp: return {0, -depth};
    }
    return {0, 0};
}

TextLabelLayout ComputeTextLabelLayout(const TextLabelLayoutInput& input, bool fitSize)
{
    const int sx = input.ShadowOffset.x();
    const int sy = input.ShadowOffset.y();
    const int hx = input.HighlightOffset.x();
    const int hy = input.HighlightOffset.y();
    const int H = input.TextHeight;

    TextLabelLayout layout;
    layout.Width = input.Width;
    layout.Height = input.Height;

    // Room behind the start of the writing and above the head of the letters, for the layers
    // displaced that way; and below the foot, for those displaced downwards.
    int ox = 0;
    int oy = 0;
    if (sx < 0)
        ox = -sx;
    if (hx < 0)
        ox = std::max(ox, -hx);
    if (sy < 0)
        oy = -sy;
    if (hy < 0)
        oy = std::max(oy, -hy);
    const int footRoom = std::max({0, sy, hy});
    layout.TextOffset = {ox, oy};

    if (fitSize)
        SizeToText(layout, input.Angle, input.TextWidth, H + sy - hy);
    const int width = layout.Width;
    const int height = layout.Height;

    // The text band of each turn, from the start of the writing to the far edge, with the room
    // behind the start and beside the head or the foot on the side where those layers go. The
    // origin is the corner where the turned text starts.
    TRect& text = layout.TextRect;
    QPoint origin;
    switch (input.Angle) {
    case 90: // writing upwards, head to the left
        text = {oy, 0, oy + H, height - 1 - ox};
        origin = {text.Left, text.Bottom};
        break;
    case 180: // writing leftwards, head at the bottom
        text = {0, footRoom, width - 1 - ox, footRoom + H};
        origin = {text.Right, text.Bottom};
        break;
    case 270: // writing downwards, head to the right
        text = {footRoom, ox, footRoom + H, height};
        origin = {text.Right, text.Top};
        break;
    default:
        text = {ox, oy, width, oy + H};
        origin = {text.Left, text.Top};
        break;
    }
    const QPoint shadow = Turned(input.ShadowOffset, input.Angle);
    const QPoint highlight = Turned(input.HighlightOffset, input.Angle);
    layout.ShadowRect = Moved(text, shadow);
    layout.HighlightRect = Moved(text, highlight);
    layout.TextOrigin = origin;
    layout.ShadowOrigin = origin + shadow;
    layout.HighlightOrigin = origin + highlight;

    if (input.Angle == 0) {
        // The centre is taken from 0 rather than from the text's left edge, so a label with
        // room in front of its text centres on half of what is left of the width.
        int x = text.Left;
        if (input.Alignment == TGBaseLabel::taRightJustify)
            x = text.Right - input.TextWidth;
        else if (input.Alignment == TGBaseLabel::taCenter)
            x = Div(text.Right - text.Left, 2) - Div(input.TextWidth, 2);
        layout.TextOrigin.setX(x);
        layout.HighlightOrigin.setX(x + hx);
        layout.ShadowOrigin.setX(x + sx);
    }
    return layout;
}

TCaptionMeasure MeasureCaption(const CanvasFont& font, const QString& caption)
{
    const Canvas& canvas = MeasuringCanvas(font);
    const TextMetrics metrics = canvas.GetTextMetrics();
    return {canvas.TextWidth(LaidOutText(caption) + QLatin1Char(' ')),
            metrics.Height + metrics.InternalLeading + metrics.ExternalLeading};
}

// ---- TGBaseLabel ---------------------------------------------------------------------------

TGBaseLabel::TGBaseLabel(QObject* owner)
    : TGGraphicControl(owner)
    , font_(new TFont(this))
    , fontFollowing_(*this, *font_)
{
    SetBounds(Left(), Top(), 142, 33);
    // Arial 10 points in black, the label's own font from the start: it does not follow the
    // panel's default font.
    SetFont(font_->ToCanvasFont());
}

auto TGBaseLabel::MoveHighlight()
{
    return [this] {
        highlightOffset_ = HighlightOffsetFor(directionHighlight_, depthHighlight_);
        LayoutChanged();
    };
}

auto TGBaseLabel::MoveShadow()
{
    return [this] {
        shadowOffset_ = ShadowOffsetFor(directionShadow_, depthShadow_);
        LayoutChanged();
    };
}

void TGBaseLabel::SetAlignment(TAlignment alignment)
{
    StoreChanged(alignment_, alignment, FlagLayout(), Repaint(), Notify());
}

void TGBaseLabel::SetDepthHighlight(int depth) { StoreChanged(depthHighlight_, depth, MoveHighlight(), Repaint()); }

void TGBaseLabel::SetDepthShadow(int depth) { StoreChanged(depthShadow_, depth, MoveShadow(), Repaint()); }

void TGBaseLabel::SetDirectionHighlight(THighlightDirection direction)
{
    StoreChanged(directionHighlight_, direction, MoveHighlight(), Repaint());
}

void TGBaseLabel::SetDirectionShadow(TShadowDirection direction)
{
    StoreChanged(directionShadow_, direction, MoveShadow(), Repaint());
}

void TGBaseLabel::SetColorHighlight(TColor color) { StoreChanged(colorHighlight_, color, Repaint()); }

void TGBaseLabel::SetColorShadow(TColor color) { StoreChanged(colorShadow_, color, Repaint()); }

void TGBaseLabel::SetAngle(int angle)
{
    if (!IsQuarterTurn(angle) || angle == angle_)
        return;
    const TDesignBounds old = Design();
    angle_ = angle;
    layoutDirty_ = true;
    if (angle_ != 0)
        SetAlignment(taLeftJustify);
    // A stored size is already the size for the stored angle: only a turn made now swaps it.
    if (!IsReading()) {
        const bool upright = angle_ == 0 || angle_ == 180;
        if ((upright && old.Height > old.Width) || (!upright && old.Width > old.Height))
            SetDesignBounds({old.Left, old.Top, old.Height, old.Width});
    }
    LayoutChanged();
    Invalidate();
}

// The caption alone does not flag the layout: what edits it (the text dialog, the counter's
// formatting) re-measures through FitToText or a change of bounds.
void TGBaseLabel::SetCaption(const QString& caption) { StoreChanged(caption_, caption, Notify(), Repaint()); }

void TGBaseLabel::SetFontObject(TFont* font)
{
    if (font)
        font_->Assign(*font);
}

void TGBaseLabel::SetTransparent(bool transparent)
{
    StoreChanged(background_.Transparent, transparent, Notify(), Repaint());
}

void TGBaseLabel::SetBackColor(TColor color) { StoreChanged(background_.Color, color, Notify(), Repaint()); }

void TGBaseLabel::SetBorderStyle(TBorderStyle style)
{
    StoreChanged(background_.Border, style == bsSingle, Repaint(), Notify());
}

void TGBaseLabel::FontChanged()
{
    fontFollowing_.FollowControl();
    LayoutChanged();
    TGGraphicControl::FontChanged();
}

void TGBaseLabel::SetObjectFont(const CanvasFont& font)
{
    SetFont(font);
    LayoutChanged();
}

void TGBaseLabel::ChooseFont()
{
    const std::optional<CanvasFont> chosen = ChooseCanvasFont(Font());
    if (!chosen)
        return;
    SetFont(*chosen);
    LayoutChanged();
}

void TGBaseLabel::AdjustBounds()
{
    TGGraphicControl::AdjustBounds();
    layoutDirty_ = true;
    if (Width() <= 0 || Height() <= 0)
        SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
    FitSize();
}

void TGBaseLabel::LayoutChanged()
{
    layoutDirty_ = true;
    FitSize();
}

TextLabelLayout TGBaseLabel::DesignLayout() const
{
    const TCaptionMeasure measure = MeasureCaption(Font(), caption_);
    return ComputeTextLabelLayout({angle_, alignment_, DesignWidth(), DesignHeight(), measure.Width, measure.Height,
                                   shadowOffset_, highlightOffset_});
}

void TGBaseLabel::FitSize()
{
    if (IsReading() || ShowingZoom() || fitting_)
        return;
    fitting_ = true;
    FitToContent();
    fitting_ = false;
}

void TGBaseLabel::FitToContent()
{
    const TextLabelLayout fitted = DesignLayout();
    if (fitted.Width != DesignWidth() || fitted.Height != DesignHeight())
        SetDesignSize(fitted.Width, fitted.Height);
}

void TGBaseLabel::CalcLayout()
{
    if (!layoutDirty_)
        return;
    const TCaptionMeasure measure = MeasureCaption(ZoomedFont(Font(), ZoomFactor()), caption_);
    layout_ = ComputeTextLabelLayout(
        {angle_, alignment_, Width(), Height(), measure.Width, measure.Height, shadowOffset_, highlightOffset_}, false);
    layoutDirty_ = false;
}

void TGBaseLabel::DrawLabel(Canvas& canvas)
{
    CalcLayout();
    DrawLaidOut(canvas, layout_, caption_);
}

void TGBaseLabel::DrawLaidOut(Canvas& canvas, const TextLabelLayout& layout, const QString& text)
{
    DrawBackground(canvas, background_, layout.Width, layout.Height);
    CanvasFont font = ZoomedFont(Font(), ZoomFactor());
    font.Escapement = angle_ * 10;
    canvas.SetBrush({background_.Color, BrushStyle::bsClear});
    const QString caption = LaidOutText(text);
    const auto measure = [&canvas](const QString& text) { return canvas.TextWidth(text); };
    const auto drawLayer = [&](TColor color, const TRect& clip, const QPoint& origin) {
        font.Color = color;
        canvas.SetFont(font);
        const QString head = VisibleHead(caption, FarthestReach(origin, clip), canvas.GetTextMetrics().Height, measure);
        canvas.TextRect(clip.ToQRect(), origin.x(), origin.y(), head);
    };
    if (depthShadow_ > 0 && directionShadow_ != sdNone)
        drawLayer(colorShadow_, layout.ShadowRect, layout.ShadowOrigin);
    if (depthHighlight_ > 0 && directionHighlight_ != hdNone)
        drawLayer(colorHighlight_, layout.HighlightRect, layout.HighlightOrigin);
    drawLayer(Font().Color, layout.TextRect, layout.TextOrigin);
    // The label's border lies over its text.
    DrawBorder(canvas, background_, layout.Width, layout.Height);
}

void TGBaseLabel::Paint()
{
    if (Width() < 5 || Height() < 5)
        layoutDirty_ = true;
    if (Canvas* canvas = ControlCanvas())
        DrawLabel(*canvas);
    TGGraphicControl::Paint();
}

void TGBaseLabel::AssignEffects(const TGBaseLabel& source)
{
    const bool wasFitting = std::exchange(fitting_, true);
    font_->Assign(*source.font_);
    SetDepthHighlight(source.depthHighlight_);
    SetDepthShadow(source.depthShadow_);
    SetDirectionHighlight(source.directionHighlight_);
    SetDirectionShadow(source.directionShadow_);
    SetColorHighlight(source.colorHighlight_);
    SetColorShadow(source.colorShadow_);
    fitting_ = wasFitting;
    LayoutChanged();
    Invalidate();
}

// Measured at 100 %, so the size it gives is the same at every zoom.
void TGBaseLabel::FitToText()
{
    if (angle_ != 0)
        return;
    const TextLabelLayout design = DesignLayout();
    const int left = std::max({design.TextRect.Left, design.ShadowRect.Left, design.HighlightRect.Left});
    const int top = std::max({design.TextRect.Top, design.ShadowRect.Top, design.HighlightRect.Top});
    const Canvas& canvas = MeasuringCanvas(Font());
    const int width = std::max(left + canvas.TextWidth(LaidOutText(caption_) + QStringLiteral("     ")), DesignWidth());
    const int height = std::max(top + canvas.TextHeight(LaidOutText(caption_)), DesignHeight());
    if (width != DesignWidth() || height != DesignHeight())
        SetDesignSize(width, height);
    layoutDirty_ = true;
    Invalidate();
}

void TGBaseLabel::PrintObject(Report& report, double x, double y, const merge::TLabelContext& label)
{
    if (CaptionMerges()) {
        PrintMerged(report, x, y, label);
        return;
    }
    // Lay out first, so that the picture and the device rectangle have the size drawn.
    CalcLayout();
    PrintScreenDrawing(
        report, x, y, BoundsRect(), [this](Canvas& canvas) { DrawLabel(canvas); },
        ReachOf(layout_, BoundsRect().size()));
}

// Each text layer is clipped to its own rectangle where it can reach past it; when those
// rectangles and the background lie within the object, nothing drawn can leave it.
DrawingReach TGBaseLabel::ReachOf(const TextLabelLayout& layout, const QSize& size) const
{
    const QRect object(QPoint(0, 0), size);
    const auto inside = [&object](const TRect& rect) { return object.contains(rect.ToQRect()); };
    const bool shadow = depthShadow_ > 0 && directionShadow_ != sdNone;
    const bool highlight = depthHighlight_ > 0 && directionHighlight_ != hdNone;
    const bool staysInside = layout.Width <= size.width() && layout.Height <= size.height() && inside(layout.TextRect)
        && (!shadow || inside(layout.ShadowRect)) && (!highlight || inside(layout.HighlightRect));
    return staysInside ? DrawingReach::StaysInside : DrawingReach::MayReachPast;
}

void TGBaseLabel::PrintWithin(Report& report, double x, double y, const QRect& rect)
{
    const TCaptionMeasure measure = MeasureCaption(ZoomedFont(Font(), ZoomFactor()), caption_);
    const TextLabelLayout layout = ComputeTextLabelLayout({angle_, alignment_, rect.width(), rect.height(),
                                                           measure.Width, measure.Height, shadowOffset_,
                                                           highlightOffset_},
                                                          false);
    PrintScreenDrawing(
        report, x, y, rect, [this, &layout](Canvas& canvas) { DrawLaidOut(canvas, layout, caption_); },
        ReachOf(layout, rect.size()));
}

void TGBaseLabel::PrintMerged(Report& report, double x, double y, const merge::TLabelContext& label)
{
    const QString text = captionFields_.Of(caption_).Fill(label);
    const TCaptionMeasure measure = MeasureCaption(ZoomedFont(Font(), ZoomFactor()), text);
    const TextLabelLayout layout = ComputeTextLabelLayout(
        {angle_, alignment_, Width(), Height(), measure.Width, measure.Height, shadowOffset_, highlightOffset_}, false);
    if (!CaptionFits(text))
        label.NoteTextDoesNotFit();
    PrintScreenDrawing(
        report, x, y, BoundsRect(), [this, &layout, &text](Canvas& canvas) { DrawLaidOut(canvas, layout, text); },
        ReachOf(layout, BoundsRect().size()));
}

// The writing runs across the object upright and along it when turned a quarter; the layers
// displaced to either side need their room too.
bool TGBaseLabel::CaptionFits(const QString& caption) const
{
    const Canvas& canvas = MeasuringCanvas(ZoomedFont(Font(), ZoomFactor()));
    // Measured once: the text's width and its line's height come together.
    const QSize extent = canvas.TextExtent(LaidOutText(caption));
    const int along = extent.width();
    const int across = extent.height();
    const auto spread = [](int shadow, int highlight) {
        return std::max({0, shadow, highlight}) - std::min({0, shadow, highlight});
    };
    const int wide = spread(shadowOffset_.x(), highlightOffset_.x());
    const int high = spread(shadowOffset_.y(), highlightOffset_.y());
    const bool upright = angle_ == 0 || angle_ == 180;
    return upright ? along + wide <= Width() && across + high <= Height()
                   : across + wide <= Width() && along + high <= Height();
}

// Unturned, the writing starts behind the room for layers displaced to the left and ends with
// the room for those displaced to the right.
int TGBaseLabel::CaptionReach() const { return CaptionReach(caption_); }

int TGBaseLabel::CaptionReach(const QString& caption) const
{
    const TCaptionMeasure measure = MeasureCaption(ZoomedFont(Font(), ZoomFactor()), caption);
    const int behind = std::max({0, -shadowOffset_.x(), -highlightOffset_.x()});
    const int ahead = std::max({0, shadowOffset_.x(), highlightOffset_.x()});
    return behind + measure.Width + ahead;
}

// ---- Menus -----------------------------------------------------------------------------------

void TGBaseLabel::Loaded()
{
    TGGraphicControl::Loaded();
    // A label read from a file is fitted once all its properties are there.
    LayoutChanged();
}

void TGBaseLabel::BuildMenu()
{
    TGGraphicControl::BuildMenu();
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Font"), [this] { ChooseFont(); });
    AddMenuItem(QStringLiteral("3D Effects"), [this] { Edit3DEffects(); });
    alignmentItems_ = AddAlignmentMenu<TAlignment>(*this, [this](TAlignment alignment) { SetAlignment(alignment); });
    backgroundItems_ = AddBackgroundMenuItems(*this, background_);
}

void TGBaseLabel::AddRotationMenu()
{
    AddMenuSeparator();
    QMenu* menu = AddSubmenu(QStringLiteral("Rotation"));
    const QString captions[] = {QStringLiteral("No Rotation"), QStringLiteral("90 Degrees"),
                                QStringLiteral("180 Degrees"), QStringLiteral("270 Degrees")};
    for (int i = 0; i < 4; ++i) {
        const int angle = QuarterTurns[i];
        // Unlike the original menu, a turn marks the design as changed even when the size stays.
        QAction* item = AddMenuItem(menu, captions[i], [this, angle] {
            SetAngle(angle);
            NotifyChanged();
        });
        item->setCheckable(true);
        rotationItems_[i] = item;
    }
    hasRotationMenu_ = true;
}

void TGBaseLabel::UpdateMenuChecks()
{
    TGGraphicControl::UpdateMenuChecks();
    if (!alignmentItems_.Left)
        return;
    backgroundItems_.UpdateChecks(background_);
    alignmentItems_.UpdateChecks(alignment_);
    if (hasRotationMenu_)
        for (int i = 0; i < 4; ++i)
            rotationItems_[i]->setChecked(angle_ == QuarterTurns[i]);
}

void TGBaseLabel::Edit3DEffects()
{
    TGFont3DEffects dialog(this, Prompts::DialogParent());
    if (dialog.exec() == QDialog::Accepted)
        NotifyChanged();
}
