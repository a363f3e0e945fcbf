#pragma once

// The report engine's previewer: shows the pages a TReportFiler recorded inside a scroll box.
// The page is played back from its vector recording at every paint, so any zoom is as sharp as
// the recording and needs no stored bitmap.
//
// Guarantees:
// - a zoom factor of 100 shows the sheet at its real size on the screen (inches × the screen's
//   pixels per inch); the factor stays between MinZoom and MaxZoom;
// - ZoomIn and ZoomOut change the factor by ZoomInc percentage points;
// - around the page lies a margin of MarginPercent percent of the page's shown width on every
//   side, and a shadow of ShadowDepth pixels to the right and below; ZoomPageFactor fits page,
//   margin and shadow into the scroll box, ZoomPageWidthFactor fits their width beside the
//   vertical scroll bar that the taller page then needs;
// - pages are numbered from FirstPage (1) to LastPage; ShowPage keeps to that range;
// - OnZoomChange follows every change of the zoom factor, OnPageChange every change of page
//   (Start counts as one).

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

#include "platform/ReportFiler.h"

class QIODevice;
class QPainter;
class QScrollArea;

namespace platform {

// Draws `page` as the previewer shows it: white paper, then the recorded drawing, stretched onto
// `target` and clipped to it. The painter's state is left as it was.
void DrawPreviewPage(QPainter& painter, const RecordedPage& page, const QRectF& target);

// `page` drawn by DrawPreviewPage on an image of `pixelsPerInch`.
QImage RenderPreviewPage(const RecordedPage& page, double pixelsPerInch);

class TFilePreview {
public:
    static constexpr double MinZoom = 10.0;
    static constexpr double MaxZoom = 500.0;

    TFilePreview();
    ~TFilePreview();
    TFilePreview(const TFilePreview&) = delete;
    TFilePreview& operator=(const TFilePreview&) = delete;

    // The scroll box the page is shown in (not owned); the page control becomes its widget.
    void SetScrollBox(QScrollArea* scrollBox);
    QScrollArea* ScrollBox() const;
    // The stream the recording is read from when the preview starts (not owned).
    void SetStream(QIODevice* stream) { stream_ = stream; }

    // Reads the recording and shows its first page. Throws EUserError when the stream
    // holds no recorded pages.
    void Start();
    // Lets go of the pages and empties the scroll box.
    void Finish();
    bool Started() const { return started_; }

    double ZoomFactor() const { return zoomFactor_; }
    void SetZoomFactor(double percent);
    void ZoomIn();
    void ZoomOut();
    double ZoomInc = 10.0;
    // The zoom that shows the whole page, and the one that fits the page's width.
    double ZoomPageFactor() const;
    double ZoomPageWidthFactor() const;

    double MarginPercent = 0.0;
    int ShadowDepth = 0;

    int FirstPage() const { return 1; }
    int LastPage() const { return int(pages_.size()); }
    int PageCount() const { return int(pages_.size()); }
    int CurrentPage() const { return currentPage_; }
    void ShowPage(int pageNumber);
    void PrevPage();
    void NextPage();
    // Sizes the page control to the zoom and paints the page again.
    void RedrawPage();

    // The control that shows the page; null before the preview starts.
    QWidget* PageControl() const;
    // Where the paper lies on the page control, in its pixels.
    QRect PaperRect() const;

    std::function<void()> OnZoomChange;
    std::function<void()> OnPageChange;

private:
    class PageControlWidget;

    QSizeF PageInches() const;
    double PixelsPerInchAt(double percent) const;
    double MarginFraction() const { return MarginPercent / 100.0; }
    QSize ControlSizeAt(double percent) const;

    QPointer<QScrollArea> scrollBox_;
    QIODevice* stream_ = nullptr;
    QList<RecordedPage> pages_;
    // Held as a plain widget: event filters may ask for it while it is being destroyed, when it is
    // no longer a PageControlWidget.
    QPointer<QWidget> pageControl_;
    bool started_ = false;
    int currentPage_ = 0;
    double zoomFactor_ = 100.0;
};

} // namespace platform
