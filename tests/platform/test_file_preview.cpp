/*
 * Records reports with TReportFiler into in-memory buffers, replays them through TFilePreview
 * inside a QScrollArea, and checks the result. It covers zoom steps and limits, paper drawn at
 * real size (96 pixels per inch at 100 %), a margin of 2.5 % of the paper width, a grey surround
 * left untouched by drawing past the paper, zooms that fit the page or its width, page moves kept
 * within the recording, refusal of a stream that is not a recording, and rendering of one page at
 * a chosen resolution. The fixture's Open sets the scroll box, stream, margin and handlers before
 * Start.
 */
#include <QBuffer>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/Arith.h"
#include "platform/FilePreview.h"
#include "platform/ReportFiler.h"

using namespace platform;

namespace {

// Letter pages, page n with a black square of one inch at (n, n) inches.
QByteArray RecordSquares(int pages)
{
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    TReportFiler filer;
    filer.SetStream(&stream);
    // The filer runs OnPrint during Execute. NewPage comes only between pages, so the recording
    // holds exactly pages pages.
    filer.OnPrint = [pages](TBaseReport& report) {
        report.SetBrush(clBlack, BrushStyle::bsSolid, nullptr);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                report.NewPage();
            // Coordinates are in inches: page 2 gets a square from (2, 2) to (3, 3).
            report.Rectangle(page, page, page + 1, page + 1);
        }
    };
    filer.Execute();
    return bytes;
}

// A landscape letter page with a black bar of one inch across that starts an inch above the
// paper's lower edge and runs two inches beyond it, as a row of labels off the sheet does.
QByteArray RecordBarOffTheSheet()
{
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    TReportFiler filer;
    filer.SetStream(&stream);
    // A landscape letter sheet is 11 × 8.5 inches, which is 1056 × 816 pixels at 96 dpi.
    filer.SetOrientation(TOrientation::poLandScape);
    filer.OnPrint = [](TBaseReport& report) {
        report.SetBrush(clBlack, BrushStyle::bsSolid, nullptr);
        // The bar spans x 2..3 and y 7.5..10.5. The sheet is 8.5 inches high, so one inch of the
        // bar falls on the paper and two inches fall below it.
        report.Rectangle(2, 7.5, 3, 10.5);
    };
    filer.Execute();
    return bytes;
}

// The threshold of half grey lets smoothed or scaled edges still count as dark or light.
bool DarkAt(const QImage& image, QPoint point) { return qGray(image.pixel(point)) < 128; }

class FilePreviewTest : public ::testing::Test {
protected:
    void Open(int pages) { Open(RecordSquares(pages)); }

    void Open(const QByteArray& recording)
    {
        bytes = recording;
        stream.setData(bytes);
        stream.open(QIODevice::ReadOnly);
        scrollBox.setFrameShape(QFrame::NoFrame);
        scrollBox.resize(600, 400);
        preview.SetScrollBox(&scrollBox);
        preview.SetStream(&stream);
        preview.MarginPercent = 2.5;
        // The handlers copy the new page and zoom, so the tests can check that each change reached
        // them with the new value.
        preview.OnPageChange = [this] { pageSeen = preview.CurrentPage(); };
        preview.OnZoomChange = [this] { zoomSeen = preview.ZoomFactor(); };
        // Start comes last, after the scroll box and stream are set. It throws when the stream
        // holds no recording.
        preview.Start();
    }

    QByteArray bytes;
    QBuffer stream;
    QScrollArea scrollBox;
    TFilePreview preview;
    int pageSeen = 0;
    double zoomSeen = 0;
};

} // namespace

TEST_F(FilePreviewTest, ZoomStepsStayWithinTheLimitsAndReachTheHandler)
{
    Open(1);
    struct Step {
        void (TFilePreview::*action)();
        double expected;
    };
    // From 100 %, each step moves the zoom by 10: in to 110, then out to 100 and 90.
    const Step steps[] = {{&TFilePreview::ZoomIn, 110}, {&TFilePreview::ZoomOut, 100}, {&TFilePreview::ZoomOut, 90}};
    for (const Step& step : steps) {
        (preview.*step.action)();
        EXPECT_DOUBLE_EQ(preview.ZoomFactor(), step.expected);
        EXPECT_DOUBLE_EQ(zoomSeen, step.expected);
    }
    preview.SetZoomFactor(TFilePreview::MaxZoom);
    preview.ZoomIn();
    EXPECT_DOUBLE_EQ(preview.ZoomFactor(), TFilePreview::MaxZoom);
    // ZoomOut from MinZoom + 1 must stop at MinZoom rather than go 10 below it. Likewise, ZoomIn
    // at MaxZoom stays put.
    preview.SetZoomFactor(TFilePreview::MinZoom + 1);
    preview.ZoomOut();
    EXPECT_DOUBLE_EQ(preview.ZoomFactor(), TFilePreview::MinZoom);
}

// At 100 % an inch of paper is the screen's 96 pixels, after a margin of 2.5 % of the width.
TEST_F(FilePreviewTest, ThePageControlShowsTheSheetAtItsRealSize)
{
    Open(1);
    // 0.025 × 8.5 × 96 = 20.4, rounded to 20.
    const int margin = 20; // Round(0.025 × 8.5 × 96)
    // 8.5 × 96 = 816 and 11 × 96 = 1056. The page control adds the margin on every side.
    EXPECT_EQ(preview.PaperRect(), QRect(margin, margin, 816, 1056));
    EXPECT_EQ(preview.PageControl()->size(), QSize(816 + 2 * margin, 1056 + 2 * margin));
    const QImage shown = preview.PageControl()->grab().toImage();
    // The page's square covers pixels 96..191 from the paper corner. 98 and 191 lie inside it, 193
    // lies past it, and (94, 120) lies left of it.
    EXPECT_TRUE(DarkAt(shown, QPoint(margin + 96 + 2, margin + 96 + 2)));
    EXPECT_TRUE(DarkAt(shown, QPoint(margin + 191, margin + 191)));
    EXPECT_FALSE(DarkAt(shown, QPoint(margin + 193, margin + 193)));
    EXPECT_FALSE(DarkAt(shown, QPoint(margin + 94, margin + 120)));
}

TEST_F(FilePreviewTest, DrawingBeyondThePaperLeavesTheSurroundGrey)
{
    Open(RecordBarOffTheSheet());
    const QRect paper = preview.PaperRect();
    ASSERT_EQ(paper.size(), QSize(1056, 816));
    const QImage shown = preview.PageControl()->grab().toImage();
    // 2.5 inches from the paper's left edge runs down the middle of the bar's one-inch width.
    const int across = paper.left() + Round(2.5 * 96);
    EXPECT_TRUE(DarkAt(shown, QPoint(across, paper.bottom() - 2))) << "the bar on the paper";
    // (2, 2) lies in the margin, so its colour is the surround that every pixel below the paper
    // must keep.
    const QColor surround = shown.pixelColor(2, 2);
    for (int y = paper.bottom() + 1; y < shown.height(); ++y)
        ASSERT_EQ(shown.pixelColor(across, y), surround) << "below the paper at " << y;
}

TEST_F(FilePreviewTest, FittingZoomsFitThePageOrItsWidthIntoTheScrollBox)
{
    Open(1);
    // maximumViewportSize is the room the scroll area offers without its scroll bars.
    const QSize room = scrollBox.maximumViewportSize();
    preview.SetZoomFactor(preview.ZoomPageFactor());
    const QSize whole = preview.PageControl()->size();
    EXPECT_LE(whole.height(), room.height());
    EXPECT_GE(whole.height(), room.height() - 4) << "the page's height decides in a wide scroll box";

    const int bar = scrollBox.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBox.verticalScrollBar());
    // At full width the page is taller than the box and scrolls, so the width that fits must leave
    // room for a vertical scroll bar.
    preview.SetZoomFactor(preview.ZoomPageWidthFactor());
    const QSize wide = preview.PageControl()->size();
    EXPECT_LE(wide.width(), room.width() - bar);
    EXPECT_GE(wide.width(), room.width() - bar - 4);
}

TEST_F(FilePreviewTest, PagesStayWithinTheRecordingAndShowTheirOwnDrawing)
{
    Open(3);
    EXPECT_EQ(preview.CurrentPage(), 1);
    EXPECT_EQ(preview.LastPage(), 3);
    struct Move {
        std::function<void()> action;
        int expected;
    };
    // ShowPage clamps to the recording: 9 gives page 3 and 0 gives page 1. NextPage on the last
    // page and PrevPage on the first page stay where they are.
    const Move moves[] = {
        {[&] { preview.NextPage(); }, 2},  {[&] { preview.ShowPage(9); }, 3}, {[&] { preview.NextPage(); }, 3},
        {[&] { preview.PrevPage(); }, 2},  {[&] { preview.ShowPage(0); }, 1}, {[&] { preview.PrevPage(); }, 1},
        {[&] { preview.ShowPage(2); }, 2},
    };
    for (const Move& move : moves) {
        move.action();
        EXPECT_EQ(preview.CurrentPage(), move.expected);
        EXPECT_EQ(pageSeen, move.expected);
    }
    const QPoint paper = preview.PaperRect().topLeft();
    const QImage shown = preview.PageControl()->grab().toImage();
    // Page 2's square spans 2..3 inches, with its centre at 240 pixels. Page 1's centre at 144
    // pixels must be light on page 2.
    EXPECT_TRUE(DarkAt(shown, paper + QPoint(2 * 96 + 48, 2 * 96 + 48))) << "page 2's square";
    EXPECT_FALSE(DarkAt(shown, paper + QPoint(96 + 48, 96 + 48))) << "page 1's square";
}

TEST_F(FilePreviewTest, AStreamWithoutARecordingDoesNotStart)
{
    stream.setData(QByteArrayLiteral("not a recording"));
    stream.open(QIODevice::ReadOnly);
    preview.SetScrollBox(&scrollBox);
    preview.SetStream(&stream);
    EXPECT_THROW(preview.Start(), std::runtime_error);
    EXPECT_FALSE(preview.Started());
    // A failed Start leaves the preview not started and with no page control.
    EXPECT_EQ(preview.PageControl(), nullptr);
}

TEST(PreviewPageRendering, RendersTheSheetAtTheAskedResolution)
{
    QByteArray bytes = RecordSquares(1);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    const RecordedPage page = ReadRecordedPages(stream).first();
    const QImage image = RenderPreviewPage(page, 50);
    // 8.5 × 50 = 425 and 11 × 50 = 550.
    EXPECT_EQ(image.size(), QSize(425, 550));
    // 50 dots per inch / 0.0254 = 1968.5 dots per metre, stored as 1969.
    EXPECT_EQ(image.dotsPerMeterX(), 1969); // 50 dpi
    // At 50 dpi the square spans 50..100 pixels, so (75, 75) is inside and (40, 75) is left of it.
    EXPECT_TRUE(DarkAt(image, QPoint(75, 75)));
    EXPECT_FALSE(DarkAt(image, QPoint(40, 75)));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255)) << "white paper";
}
