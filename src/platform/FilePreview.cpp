#include "platform/FilePreview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "platform/Arith.h"
#include "platform/Screen.h"
#include "platform/UserError.h"

namespace platform {

namespace {

// The paper's colour under the recorded drawing, and the colours around it.
const QColor PaperColor = Qt::white;
const QColor ShadowColor = Qt::black;
const QColor SurroundColor = Qt::gray;

// Pixels kept spare when fitting, so that rounding the paper and its margins never makes the
// page control a pixel larger than the scroll box and brings up a scroll bar.
constexpr int FitSpare = 2;

} // namespace

// The drawing is clipped to the paper: a recording may reach beyond it (rows of labels that do not
// fit the sheet), and what the paper does not hold must not cover the surround.
void DrawPreviewPage(QPainter& painter, const RecordedPage& page, const QRectF& target)
{
    painter.save();
    painter.fillRect(target, PaperColor);
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    PlayRecordedPage(painter, page, target);
    painter.restore();
}

QImage RenderPreviewPage(const RecordedPage& page, double pixelsPerInch)
{
    const QSize pixels(std::max(1, Round(page.SizeInches.width() * pixelsPerInch)),
                       std::max(1, Round(page.SizeInches.height() * pixelsPerInch)));
    QImage image(pixels, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawPreviewPage(painter, page, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    // The resolution is set only now: the picture's playback already scales by the image's own.
    const int dotsPerMeter = Round(pixelsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// The picture control inside the scroll box: margin, shadow and the paper with the current page.
class TFilePreview::PageControlWidget : public QWidget {
public:
    explicit PageControlWidget(const TFilePreview& preview)
        : preview_(preview)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), SurroundColor);
        if (preview_.CurrentPage() < preview_.FirstPage())
            return;
        const QRect paper = preview_.PaperRect();
        if (preview_.ShadowDepth > 0)
            painter.fillRect(paper.translated(preview_.ShadowDepth, preview_.ShadowDepth), ShadowColor);
        DrawPreviewPage(painter, preview_.pages_[preview_.CurrentPage() - 1], paper);
    }

private:
    const TFilePreview& preview_;
};

TFilePreview::TFilePreview() = default;

TFilePreview::~TFilePreview() = default;

void TFilePreview::SetScrollBox(QScrollArea* scrollBox)
{
    scrollBox_ = scrollBox;
    if (scrollBox_) {
        scrollBox_->setAlignment(Qt::AlignCenter);
        scrollBox_->setBackgroundRole(QPalette::Dark);
    }
}

QScrollArea* TFilePreview::ScrollBox() const { return scrollBox_.data(); }

QWidget* TFilePreview::PageControl() const { return pageControl_.data(); }

void TFilePreview::Start()
{
    if (!stream_)
        throw EUserError(QStringLiteral("The preview has no recorded pages to show."));
    QList<RecordedPage> pages = ReadRecordedPages(*stream_);
    if (pages.isEmpty())
        throw EUserError(QStringLiteral("The recording holds no page."));
    Finish();
    pages_ = std::move(pages);
    if (scrollBox_) {
        pageControl_ = new PageControlWidget(*this);
        scrollBox_->setWidget(pageControl_);
    }
    started_ = true;
    currentPage_ = 0;
    ShowPage(FirstPage());
}

void TFilePreview::Finish()
{
    if (scrollBox_ && pageControl_)
        delete scrollBox_->takeWidget();
    pages_.clear();
    started_ = false;
    currentPage_ = 0;
}

void TFilePreview::SetZoomFactor(double percent)
{
    zoomFactor_ = std::clamp(percent, MinZoom, MaxZoom);
    RedrawPage();
    if (OnZoomChange)
        OnZoomChange();
}

void TFilePreview::ZoomIn() { SetZoomFactor(zoomFactor_ + ZoomInc); }

void TFilePreview::ZoomOut() { SetZoomFactor(zoomFactor_ - ZoomInc); }

double TFilePreview::ZoomPageFactor() const
{
    if (!scrollBox_ || pages_.isEmpty())
        return zoomFactor_;
    const QSize room = scrollBox_->maximumViewportSize() - QSize(ShadowDepth + FitSpare, ShadowDepth + FitSpare);
    const QSizeF inches = PageInches();
    const double ppi = PixelsPerInchAt(100.0);
    const double across = room.width() / (inches.width() * (1 + 2 * MarginFraction()) * ppi);
    const double down = room.height() / ((inches.height() + 2 * MarginFraction() * inches.width()) * ppi);
    return std::clamp(100.0 * std::min(across, down), MinZoom, MaxZoom);
}

double TFilePreview::ZoomPageWidthFactor() const
{
    if (!scrollBox_ || pages_.isEmpty())
        return zoomFactor_;
    const QSize room = scrollBox_->maximumViewportSize() - QSize(ShadowDepth + FitSpare, ShadowDepth + FitSpare);
    const double widthAt100 = PageInches().width() * (1 + 2 * MarginFraction()) * PixelsPerInchAt(100.0);
    double percent = 100.0 * room.width() / widthAt100;
    // A page taller than the scroll box brings up the vertical scroll bar, which takes its width.
    if (ControlSizeAt(percent).height() > scrollBox_->maximumViewportSize().height()) {
        const int bar = scrollBox_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                         scrollBox_->verticalScrollBar());
        percent = 100.0 * (room.width() - bar) / widthAt100;
    }
    return std::clamp(percent, MinZoom, MaxZoom);
}

void TFilePreview::ShowPage(int pageNumber)
{
    if (pages_.isEmpty())
        return;
    const int page = std::clamp(pageNumber, FirstPage(), LastPage());
    if (page == currentPage_)
        return;
    currentPage_ = page;
    RedrawPage();
    // Another page is shown from its top left corner.
    if (scrollBox_) {
        scrollBox_->horizontalScrollBar()->setValue(0);
        scrollBox_->verticalScrollBar()->setValue(0);
    }
    if (OnPageChange)
        OnPageChange();
}

void TFilePreview::PrevPage() { ShowPage(currentPage_ - 1); }

void TFilePreview::NextPage() { ShowPage(currentPage_ + 1); }

// The view keeps its centre on the same spot of the page when the page changes size.
void TFilePreview::RedrawPage()
{
    if (!pageControl_ || pages_.isEmpty())
        return;
    const QSize size = ControlSizeAt(zoomFactor_);
    if (size != pageControl_->size()) {
        QScrollBar* across = scrollBox_->horizontalScrollBar();
        QScrollBar* down = scrollBox_->verticalScrollBar();
        const auto centre = [](const QScrollBar* bar, int extent) {
            return extent > 0 ? (bar->value() + bar->pageStep() / 2.0) / extent : 0.5;
        };
        const double x = centre(across, pageControl_->width());
        const double y = centre(down, pageControl_->height());
        pageControl_->resize(size);
        across->setValue(Round(x * size.width() - across->pageStep() / 2.0));
        down->setValue(Round(y * size.height() - down->pageStep() / 2.0));
    }
    pageControl_->update();
}

QRect TFilePreview::PaperRect() const
{
    if (pages_.isEmpty())
        return {};
    const QSizeF inches = PageInches();
    const double ppi = PixelsPerInchAt(zoomFactor_);
    const int margin = Round(MarginFraction() * inches.width() * ppi);
    return {margin, margin, Round(inches.width() * ppi), Round(inches.height() * ppi)};
}

QSizeF TFilePreview::PageInches() const { return pages_[std::max(currentPage_, FirstPage()) - 1].SizeInches; }

double TFilePreview::PixelsPerInchAt(double percent) const { return Screen::PixelsPerInch() * percent / 100.0; }

QSize TFilePreview::ControlSizeAt(double percent) const
{
    const QSizeF inches = PageInches();
    const double ppi = PixelsPerInchAt(percent);
    const int margin = Round(MarginFraction() * inches.width() * ppi);
    return {Round(inches.width() * ppi) + 2 * margin + ShadowDepth,
            Round(inches.height() * ppi) + 2 * margin + ShadowDepth};
}

} // namespace platform
