#include "platform/PainterReport.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <stdexcept>

#include "platform/Arith.h"
#include "platform/Screen.h"
#include "platform/SymbolFonts.h"

namespace platform {

namespace {

// The outline of `glyphs` with the top-left corner of its line at `topLeft`, turned about that
// corner as Canvas::TextOut turns drawn text.
QPainterPath TextOutline(const QFont& font, const QString& glyphs, const QPoint& topLeft, int escapement)
{
    QPainterPath outline;
    outline.addText(QPointF(0, QFontMetrics(font).ascent()), font, glyphs);
    return QTransform().translate(topLeft.x(), topLeft.y()).rotate(-escapement / 10.0).map(outline);
}

} // namespace

PainterReport::PainterReport(int xdpi, int ydpi)
    : xdpi_(xdpi)
    , ydpi_(ydpi)
{
    SetFont(QStringLiteral("Arial"), 10);
}

PainterReport::~PainterReport() = default;

void PainterReport::BeginPainting(QPainter& painter)
{
    canvas_ = std::make_unique<Canvas>(painter, ydpi_);
    clipStack_.clear();
    pathOpen_ = false;
    path_ = QPainterPath();
}

void PainterReport::EndPainting()
{
    canvas_.reset();
    clipStack_.clear();
    pathOpen_ = false;
    path_ = QPainterPath();
}

int PainterReport::DevicePixelX(double inches) const { return Round(inches * xdpi_); }

int PainterReport::DevicePixelY(double inches) const { return Round(inches * ydpi_); }

int PainterReport::PenPixels(int width) const
{
    if (width >= 0)
        return width;
    return std::max(1, MulDiv(-width, xdpi_, 100));
}

Canvas& PainterReport::Page()
{
    BeforeOutput();
    if (!canvas_)
        throw std::logic_error("The report has no open page to draw on.");
    return *canvas_;
}

Canvas& PainterReport::Output()
{
    Page();
    canvas_->SetPen(pen_);
    canvas_->SetBrush(brush_);
    canvas_->SetBrushPattern(brushPattern_);
    canvas_->SetFont(DeviceFont());
    canvas_->SetTextBackgroundOpaque(opaqueText_);
    return *canvas_;
}

// --- Drawing state --------------------------------------------------------------------------

void PainterReport::SetPen(TColor color, PenStyle style, int width, PenMode mode)
{
    pen_ = Pen{color, PenPixels(width), style, mode};
}

void PainterReport::SetBrush(TColor color, BrushStyle style, const QImage* bitmap)
{
    brush_ = Brush{color, style};
    brushPattern_ = bitmap ? *bitmap : QImage();
}

void PainterReport::SetFont(const QString& name, double points)
{
    font_ = CanvasFont{};
    font_.Name = name;
    fontPoints_ = points;
}

// A negative canvas font size is a pixel height: the points converted at the report's own
// resolution, so fractional point sizes keep their height.
CanvasFont PainterReport::DeviceFont() const
{
    CanvasFont font = font_;
    font.Size = -std::max(1, Round(fontPoints_ * ydpi_ / 72.0));
    return font;
}

void PainterReport::SetResolution(int xdpi, int ydpi)
{
    xdpi_ = xdpi;
    ydpi_ = ydpi;
}

// --- Figures --------------------------------------------------------------------------------

void PainterReport::Rectangle(double x1, double y1, double x2, double y2)
{
    const QRect rect = CreateRect(x1, y1, x2, y2);
    if (pathOpen_) {
        path_.addRect(QRectF(rect));
        return;
    }
    Output().Rectangle(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

void PainterReport::Ellipse(double x1, double y1, double x2, double y2)
{
    const QRect rect = CreateRect(x1, y1, x2, y2);
    if (pathOpen_) {
        path_.addEllipse(QRectF(rect));
        return;
    }
    Output().Ellipse(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

void PainterReport::RoundRect(double x1, double y1, double x2, double y2, double cornerWidth, double cornerHeight)
{
    const QRect rect = CreateRect(x1, y1, x2, y2);
    const int cornerX = DevicePixelX(cornerWidth);
    const int cornerY = DevicePixelY(cornerHeight);
    if (pathOpen_) {
        path_.addRoundedRect(QRectF(rect), cornerX / 2.0, cornerY / 2.0);
        return;
    }
    Output().RoundRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), cornerX,
                       cornerY);
}

void PainterReport::MoveTo(double x, double y)
{
    penPos_ = QPoint(DevicePixelX(x), DevicePixelY(y));
    if (pathOpen_)
        path_.moveTo(penPos_);
}

void PainterReport::LineTo(double x, double y)
{
    const QPoint from = penPos_;
    penPos_ = QPoint(DevicePixelX(x), DevicePixelY(y));
    if (pathOpen_) {
        path_.lineTo(penPos_);
        return;
    }
    Canvas& canvas = Output();
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(penPos_.x(), penPos_.y());
}

void PainterReport::Polygon(const QVector<QPoint>& printerPixels)
{
    if (pathOpen_) {
        path_.addPolygon(QPolygonF(QPolygon(printerPixels)));
        path_.closeSubpath();
        return;
    }
    Output().Polygon(printerPixels);
}

QRect PainterReport::CreateRect(double x1, double y1, double x2, double y2) const
{
    const int left = DevicePixelX(x1);
    const int top = DevicePixelY(y1);
    return QRect(left, top, DevicePixelX(x2) - left, DevicePixelY(y2) - top);
}

void PainterReport::FillRect(const QRect& printerPixels) { Output().FillRect(printerPixels); }

void PainterReport::StretchDraw(const QRect& printerPixels, const QImage& image)
{
    Output().StretchDraw(printerPixels, image);
}

void PainterReport::StretchDraw(const QRect& printerPixels, const QPicture& picture)
{
    Output().StretchDraw(printerPixels, picture);
}

void PainterReport::PrintBitmapRect(double x1, double y1, double x2, double y2, const QImage& image)
{
    Output().StretchDraw(CreateRect(x1, y1, x2, y2), image);
}

// The drawing goes onto the page itself, no picture in between: a picture's own clips would
// replace the clip of the painter that plays it (the preview's clip to the paper) and cost a
// recording per label. The object's rectangle is intersected with the clip in force.
void PainterReport::DrawScreenDrawing(const QRect& printerPixels, const QSize& screenPixels,
                                      const std::function<void(Canvas&)>& draw, bool clip)
{
    if (printerPixels.isEmpty() || screenPixels.isEmpty())
        return;
    // Every state the painter saves or changes is written into the page. The report's own pen,
    // brush and font are set again by its next call, so only the scale and the clip need putting
    // back: a clip through one saved state, the scale by hand (a saved state written out around
    // nothing but the scale would be an empty group on the page).
    QPainter& painter = Page().Painter();
    const QTransform page = painter.transform();
    if (clip)
        painter.save();
    {
        Canvas screen(painter, Screen::PixelsPerInch(), Canvas::PainterState::LeftAsDrawn);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The scale is set before the clip, so that the page takes both in one step; the clip in
        // screen pixels is the printer rectangle.
        painter.setTransform(QTransform(double(printerPixels.width()) / screenPixels.width(), 0, 0,
                                        double(printerPixels.height()) / screenPixels.height(), printerPixels.left(),
                                        printerPixels.top()),
                             true);
        if (clip)
            painter.setClipRect(QRect(QPoint(0, 0), screenPixels),
                                painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        draw(screen);
    }
    if (clip)
        painter.restore();
    else
        painter.setTransform(page);
}

// --- Clip regions ---------------------------------------------------------------------------

Report::RegionHandle PainterReport::Store(ClipRegion region)
{
    regions_.emplace(++lastRegion_, std::move(region));
    return lastRegion_;
}

Report::RegionHandle PainterReport::CreateRectRegion(double x1, double y1, double x2, double y2)
{
    return Store(ClipRegion::Rect(CreateRect(x1, y1, x2, y2)));
}

Report::RegionHandle PainterReport::CreateEllipseRegion(double x1, double y1, double x2, double y2)
{
    const QRect rect = CreateRect(x1, y1, x2, y2);
    return Store(ClipRegion::Ellipse(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()));
}

Report::RegionHandle PainterReport::CreateRoundRectRegion(double x1, double y1, double x2, double y2,
                                                          double cornerWidth, double cornerHeight)
{
    const QRect rect = CreateRect(x1, y1, x2, y2);
    return Store(ClipRegion::RoundRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(),
                                       DevicePixelX(cornerWidth), DevicePixelY(cornerHeight)));
}

Report::RegionHandle PainterReport::CreatePolygonRegion(const QVector<QPoint>& printerPixels)
{
    return Store(ClipRegion::Polygon(printerPixels));
}

// An unknown or deleted handle selects nothing, so a stray handle cannot clip a page away.
void PainterReport::SelectRegion(RegionHandle region)
{
    const auto found = regions_.find(region);
    if (found == regions_.end())
        return;
    Output();
    clipStack_.push_back(found->second);
    ApplyClipStack();
}

void PainterReport::UnselectRegion()
{
    if (clipStack_.empty())
        return;
    clipStack_.pop_back();
    ApplyClipStack();
}

void PainterReport::DeleteRegion(RegionHandle region) { regions_.erase(region); }

void PainterReport::ApplyClipStack()
{
    if (!canvas_)
        return;
    canvas_->RemoveClip();
    for (const ClipRegion& region : clipStack_)
        canvas_->IntersectClipRegion(region);
}

// --- Paths ----------------------------------------------------------------------------------

void PainterReport::BeginPath()
{
    pathOpen_ = true;
    path_ = QPainterPath();
}

void PainterReport::EndPath() { pathOpen_ = false; }

void PainterReport::ClipToPath()
{
    Output();
    clipStack_.push_back(ClipRegion::FromPath(path_));
    ApplyClipStack();
    path_ = QPainterPath();
}

void PainterReport::StrokePath()
{
    Output().StrokePath(path_);
    path_ = QPainterPath();
}

// --- Text -----------------------------------------------------------------------------------

void PainterReport::GotoXY(double x, double y)
{
    cursorX_ = x;
    cursorY_ = y;
}

void PainterReport::Print(const QString& text)
{
    const QFont font = MakeQFont(DeviceFont(), ydpi_);
    const QFontMetrics metrics(font);
    const QString glyphs = SymbolText(DeviceFont().Name, text);
    const int x = DevicePixelX(cursorX_);
    const int y = DevicePixelY(cursorY_);
    if (pathOpen_)
        path_.addPath(TextOutline(font, glyphs, QPoint(x, y), font_.Escapement));
    else
        Output().TextOut(x, y, text);
    cursorX_ += double(metrics.horizontalAdvance(glyphs)) / xdpi_;
}

double PainterReport::FontHeight() const
{
    const QFontMetrics metrics(MakeQFont(DeviceFont(), ydpi_));
    return double(metrics.ascent() + metrics.descent()) / ydpi_;
}

} // namespace platform
