#include "platform/Canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cstdlib>

#include "platform/Arith.h"
#include "platform/SymbolFonts.h"

namespace platform {

namespace {

QPainter::CompositionMode CompositionFor(PenMode mode)
{
    switch (mode) {
    case PenMode::pmBlack: return QPainter::RasterOp_ClearDestination;
    case PenMode::pmWhite: return QPainter::RasterOp_SetDestination;
    case PenMode::pmNop: return QPainter::CompositionMode_Destination;
    case PenMode::pmNot: return QPainter::RasterOp_NotDestination;
    case PenMode::pmCopy: return QPainter::CompositionMode_SourceOver;
    case PenMode::pmNotCopy: return QPainter::RasterOp_NotSource;
    case PenMode::pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case PenMode::pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case PenMode::pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case PenMode::pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case PenMode::pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case PenMode::pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case PenMode::pmMask: return QPainter::RasterOp_SourceAndDestination;
    case PenMode::pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case PenMode::pmXor: return QPainter::RasterOp_SourceXorDestination;
    case PenMode::pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

Qt::BrushStyle QtBrushStyle(BrushStyle style)
{
    switch (style) {
    case BrushStyle::bsSolid: return Qt::SolidPattern;
    case BrushStyle::bsClear: return Qt::NoBrush;
    case BrushStyle::bsHorizontal: return Qt::HorPattern;
    case BrushStyle::bsVertical: return Qt::VerPattern;
    case BrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case BrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case BrushStyle::bsCross: return Qt::CrossPattern;
    case BrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

// Dash patterns of one-pixel pens, in pixels (on, off, ...). The dot is the alternate-pixel dot
// that dotted feedback (rubber band, drag outline) relies on to vanish when drawn twice in XOR.
QVector<qreal> DashPattern(PenStyle style)
{
    switch (style) {
    case PenStyle::psDash: return {6, 2};
    case PenStyle::psDot: return {1, 1};
    case PenStyle::psDashDot: return {6, 2, 1, 2};
    case PenStyle::psDashDotDot: return {6, 2, 1, 2, 1, 2};
    default: return {};
    }
}

bool DrawsOutline(const Pen& pen) { return pen.Style != PenStyle::psClear && pen.Mode != PenMode::pmNop; }

// The pixels a line of text can mark: its cell (advance by line height, where an opaque
// background goes) and the whole pixels its glyphs' ink covers (italic overhangs, accents above
// the ascent). Scaled onto paper, a glyph's smoothed edge may still shade a fraction of a device
// pixel beyond them.
QRect TextBox(const QFontMetrics& glyphs, const QFontMetrics& line, const QString& text)
{
    const QRect cell(0, 0, glyphs.horizontalAdvance(text), line.height());
    return cell.united(glyphs.tightBoundingRect(text).translated(0, line.ascent()));
}

// Wide pens are always solid, as in the GDI: styles only apply to one-pixel pens.
QPen QtPen(const Pen& pen, Qt::PenCapStyle cap)
{
    const int width = std::max(1, pen.Width);
    QPen result(ToQColor(pen.Color), width, Qt::SolidLine, cap, Qt::MiterJoin);
    const QVector<qreal> pattern = DashPattern(pen.Style);
    if (width == 1 && !pattern.isEmpty())
        result.setDashPattern(pattern);
    return result;
}

// The outline path of a figure with exclusive corners runs along its outermost pixels (Qt's
// aliased raster fills the pixels to the right of and below a path coordinate); an inside-frame
// pen is pulled in so that its whole width stays inside the corners. A one-pixel outline runs
// through the middle of those pixels: the same pixels on screen, and in a drawing that is played
// scaled (an object printed as a picture) the line still covers its outermost pixels instead of
// straddling their outer edge, so that a fill up to the corners does not show past it.
QRectF OutlineRect(int x1, int y1, int x2, int y2, const Pen& pen)
{
    QRectF rect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    if (pen.Width <= 1)
        rect.translate(0.5, 0.5);
    if (pen.Style == PenStyle::psInsideFrame && pen.Width > 1) {
        const qreal inset = (pen.Width - 1) / 2.0;
        rect.adjust(inset, inset, -inset, -inset);
    }
    return rect;
}

} // namespace

int PointsToPixels(int points, int pixelsPerInch) { return MulDiv(points, pixelsPerInch, 72); }

QFont MakeQFont(const CanvasFont& font, int pixelsPerInch)
{
    QFont result(font.Name);
    if (SymbolSetOf(font.Name) != SymbolSet::None)
        result.setFamilies(SymbolDrawingFamilies());
    // A negative size gives the character height in pixels directly.
    const int pixels = font.Size >= 0 ? PointsToPixels(font.Size, pixelsPerInch) : -font.Size;
    result.setPixelSize(std::max(1, pixels));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

void DrawPictureStretched(QPainter& painter, const QPicture& picture, const QRectF& source, const QRectF& target)
{
    if (picture.isNull() || source.isEmpty() || target.isEmpty())
        return;
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / source.width(), target.height() / source.height());
    painter.translate(-source.topLeft());
    painter.scale(qreal(picture.logicalDpiX()) / device->logicalDpiX(),
                  qreal(picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

// --- ClipRegion -----------------------------------------------------------------------------

ClipRegion ClipRegion::Rect(const QRect& exclusiveRect)
{
    ClipRegion region;
    region.path_.addRect(QRectF(exclusiveRect));
    return region;
}

ClipRegion ClipRegion::Ellipse(int x1, int y1, int x2, int y2)
{
    ClipRegion region;
    region.path_.addEllipse(QRectF(x1, y1, x2 - x1, y2 - y1));
    return region;
}

ClipRegion ClipRegion::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    ClipRegion region;
    region.path_.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), cornerWidth / 2.0, cornerHeight / 2.0);
    return region;
}

ClipRegion ClipRegion::Polygon(const QVector<QPoint>& points)
{
    ClipRegion region;
    region.path_.setFillRule(Qt::OddEvenFill);
    region.path_.addPolygon(QPolygonF(QPolygon(points)));
    region.path_.closeSubpath();
    return region;
}

ClipRegion ClipRegion::FromPath(const QPainterPath& path)
{
    ClipRegion region;
    region.path_ = path;
    return region;
}

bool ClipRegion::Contains(const QPoint& point) const
{
    return path_.contains(QPointF(point.x() + 0.5, point.y() + 0.5));
}

// --- Canvas ---------------------------------------------------------------------------------

Canvas::Canvas(QPainter& painter, int pixelsPerInch, PainterState state)
    : painter_(painter)
    , pixelsPerInch_(pixelsPerInch)
    , painterState_(state)
{
    if (painterState_ == PainterState::SavedAndRestored)
        painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

Canvas::~Canvas()
{
    if (painterState_ == PainterState::SavedAndRestored)
        painter_.restore();
}

void Canvas::ApplyPen()
{
    painter_.setCompositionMode(CompositionFor(pen_.Mode));
    painter_.setPen(DrawsOutline(pen_) ? QtPen(pen_, Qt::SquareCap) : QPen(Qt::NoPen));
    painter_.setBrush(Qt::NoBrush);
}

QBrush Canvas::FillBrush() const
{
    if (!brushPattern_.isNull())
        return QBrush(brushPattern_);
    return QBrush(ToQColor(brush_.Color), QtBrushStyle(brush_.Style));
}

bool Canvas::DrawsFill() const { return brush_.Style != BrushStyle::bsClear || !brushPattern_.isNull(); }

void Canvas::ApplyBrush()
{
    painter_.setCompositionMode(CompositionFor(pen_.Mode));
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(FillBrush());
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    if (DrawsFill()) {
        ApplyBrush();
        painter_.drawRect(QRect(x1, y1, x2 - x1, y2 - y1));
    }
    if (!DrawsOutline(pen_))
        return;
    ApplyPen();
    painter_.drawRect(OutlineRect(x1, y1, x2, y2, pen_));
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    if (DrawsFill()) {
        ApplyBrush();
        painter_.drawEllipse(QRectF(x1, y1, x2 - x1, y2 - y1));
    }
    if (!DrawsOutline(pen_))
        return;
    ApplyPen();
    painter_.drawEllipse(OutlineRect(x1, y1, x2, y2, pen_));
}

void Canvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    const qreal rx = std::min(std::abs(cornerWidth), x2 - x1) / 2.0;
    const qreal ry = std::min(std::abs(cornerHeight), y2 - y1) / 2.0;
    if (DrawsFill()) {
        ApplyBrush();
        painter_.drawRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), rx, ry);
    }
    if (!DrawsOutline(pen_))
        return;
    ApplyPen();
    painter_.drawRoundedRect(OutlineRect(x1, y1, x2, y2, pen_), rx, ry);
}

void Canvas::FillRect(const QRect& exclusiveRect)
{
    if (exclusiveRect.isEmpty() || (brush_.Style == BrushStyle::bsClear && brushPattern_.isNull()))
        return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(exclusiveRect, FillBrush());
}

void Canvas::Polygon(const QVector<QPoint>& points)
{
    if (points.size() < 2)
        return;
    if (DrawsFill()) {
        ApplyBrush();
        painter_.drawPolygon(QPolygon(points), Qt::OddEvenFill);
    }
    if (!DrawsOutline(pen_))
        return;
    ApplyPen();
    painter_.drawPolygon(QPolygon(points), Qt::OddEvenFill);
}

void Canvas::Polyline(const QVector<QPoint>& points)
{
    if (points.isEmpty())
        return;
    MoveTo(points.front().x(), points.front().y());
    for (qsizetype i = 1; i < points.size(); ++i)
        LineTo(points[i].x(), points[i].y());
}

void Canvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

// A flat cap leaves out the end pixel of a one-pixel line, so joined segments never cover a
// corner twice (which would undo itself in XOR mode).
void Canvas::LineTo(int x, int y)
{
    const QPoint from = penPos_;
    penPos_ = QPoint(x, y);
    if (!DrawsOutline(pen_) || from == penPos_)
        return;
    painter_.setCompositionMode(CompositionFor(pen_.Mode));
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(QtPen(pen_, pen_.Width <= 1 ? Qt::FlatCap : Qt::RoundCap));
    painter_.drawLine(from, penPos_);
}

// The painter's state is put back by hand rather than saved and restored: on a PDF page every
// restored state is written out at once, so a label of text would cost a nest of empty groups.
// Unrotated text is placed without touching the transform at all.
void Canvas::TextOut(int x, int y, const QString& caption)
{
    if (caption.isEmpty())
        return;
    const QPainter::CompositionMode mode = painter_.compositionMode();
    const QPen pen = painter_.pen();
    const QFont font = painter_.font();
    if (font_.Escapement != 0) {
        const QTransform unturned = painter_.transform();
        painter_.translate(x, y);
        painter_.rotate(-font_.Escapement / 10.0);
        DrawTextCell(QPoint(0, 0), GlyphText(caption));
        painter_.setTransform(unturned);
    } else {
        DrawTextCell(QPoint(x, y), GlyphText(caption));
    }
    painter_.setFont(font);
    painter_.setPen(pen);
    painter_.setCompositionMode(mode);
}

void Canvas::DrawTextCell(const QPoint& topLeft, const QString& text)
{
    const QFont font = ResolvedFont();
    const QFontMetrics line(LineFont());
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (opaqueText_ && brush_.Style != BrushStyle::bsClear)
        painter_.fillRect(QRect(topLeft, QSize(QFontMetrics(font).horizontalAdvance(text), line.height())),
                          ToQColor(brush_.Color));
    painter_.setFont(font);
    painter_.setPen(ToQColor(font_.Color));
    painter_.drawText(topLeft + QPoint(0, line.ascent()), text);
}

bool Canvas::TextStaysWithin(const QRect& clip, int x, int y, const QString& text) const
{
    const QRect box = TextBox(QFontMetrics(ResolvedFont()), QFontMetrics(LineFont()), GlyphText(text));
    return clip.contains(box.translated(x, y));
}

// The clip is set only when the text can reach past it, and put back by hand (see TextOut).
void Canvas::TextRect(const QRect& clip, int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    if (font_.Escapement == 0 && TextStaysWithin(clip, x, y, text)) {
        TextOut(x, y, text);
        return;
    }
    const bool clipped = painter_.hasClipping();
    const QPainterPath before = clipped ? painter_.clipPath() : QPainterPath();
    painter_.setClipRect(clip, clipped ? Qt::IntersectClip : Qt::ReplaceClip);
    TextOut(x, y, text);
    if (clipped)
        painter_.setClipPath(before);
    else
        painter_.setClipping(false);
}

QSize Canvas::TextExtent(const QString& text) const
{
    return QSize(QFontMetrics(ResolvedFont()).horizontalAdvance(GlyphText(text)), QFontMetrics(LineFont()).height());
}

TextMetrics Canvas::GetTextMetrics() const
{
    const QFont font = LineFont();
    const QFontMetrics metrics(font);
    TextMetrics result;
    result.Ascent = metrics.ascent();
    result.Descent = metrics.descent();
    result.Height = result.Ascent + result.Descent;
    result.InternalLeading = std::max(0, result.Height - font.pixelSize());
    result.ExternalLeading = std::max(0, metrics.leading());
    result.AveCharWidth = metrics.averageCharWidth();
    return result;
}

void Canvas::StretchDraw(const QRect& exclusiveRect, const QImage& image)
{
    if (image.isNull() || exclusiveRect.isEmpty())
        return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(exclusiveRect, image);
}

void Canvas::StretchDraw(const QRect& exclusiveRect, const QPicture& picture)
{
    if (picture.isNull() || exclusiveRect.isEmpty())
        return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    DrawPictureStretched(painter_, picture, QRectF(picture.boundingRect()), QRectF(exclusiveRect));
}

void Canvas::Draw(int x, int y, const QImage& image)
{
    if (image.isNull())
        return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(QPoint(x, y), image);
}

void Canvas::StrokePath(const QPainterPath& path)
{
    if (path.isEmpty() || !DrawsOutline(pen_))
        return;
    ApplyPen();
    painter_.drawPath(path);
}

// Clip shapes are given in device pixels, so they are applied without the world transform.
void Canvas::SelectClipRegion(const ClipRegion& region)
{
    const QTransform transform = painter_.worldTransform();
    painter_.setWorldTransform(QTransform());
    painter_.setClipPath(region.Path(), Qt::ReplaceClip);
    painter_.setWorldTransform(transform);
}

void Canvas::IntersectClipRegion(const ClipRegion& region)
{
    const QTransform transform = painter_.worldTransform();
    painter_.setWorldTransform(QTransform());
    painter_.setClipPath(region.Path(), painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter_.setWorldTransform(transform);
}

void Canvas::RemoveClip() { painter_.setClipping(false); }

QFont Canvas::ResolvedFont() const { return MakeQFont(font_, pixelsPerInch_); }

// A picture font's symbols come from fonts whose lines are far taller than the picture font's
// own; where the picture font is installed, its lines are measured and placed by its own metrics,
// so that a line of symbols is as tall as it is where the picture font draws them itself.
QFont Canvas::LineFont() const
{
    QFont font = ResolvedFont();
    if (SymbolSetOf(font_.Name) != SymbolSet::None && QFontDatabase::hasFamily(font_.Name))
        font.setFamilies({font_.Name});
    return font;
}

QString Canvas::GlyphText(const QString& text) const { return SymbolText(font_.Name, text); }

} // namespace platform
