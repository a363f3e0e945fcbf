/*
 * Draws on white RGB32 images through a Canvas that wraps a QPainter at 96 dpi, then checks single
 * pixels. Rectangles leave out their right column and bottom row, and lines leave out their end
 * point. An XOR pen drawn twice restores the image, a clip region limits a fill to its shape, and
 * text metrics follow the point size and resolution.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/Canvas.h"

using namespace platform;

namespace {

QImage WhiteImage(int width = 40, int height = 30)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The match must be exact, so any smoothing of edges would make these checks fail.
bool IsBlack(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

} // namespace

TEST(Canvas, FiguresStopBeforeTheirRightAndBottomCorners)
{
    QImage image = WhiteImage();
    {
        QPainter painter(&image);
        Canvas canvas(painter, 96);
        canvas.SetBrush({clWhite, BrushStyle::bsClear});
        // Rectangle(2, 3, 12, 13) covers columns 2..11 and rows 3..12, which is why (11, 12) is
        // black and (12, 12) and (11, 13) are not.
        canvas.Rectangle(2, 3, 12, 13);
        canvas.MoveTo(20, 5);
        canvas.LineTo(30, 5);
    }
    EXPECT_TRUE(IsBlack(image, 2, 3));
    EXPECT_TRUE(IsBlack(image, 11, 12));
    EXPECT_FALSE(IsBlack(image, 12, 12));
    EXPECT_FALSE(IsBlack(image, 11, 13));
    EXPECT_FALSE(IsBlack(image, 6, 8)) << "a clear brush leaves the inside alone";
    EXPECT_TRUE(IsBlack(image, 20, 5));
    EXPECT_TRUE(IsBlack(image, 29, 5));
    EXPECT_FALSE(IsBlack(image, 30, 5)) << "a line leaves out its end point";
}

TEST(Canvas, XorFeedbackDrawnTwiceRestoresTheImage)
{
    QImage image = WhiteImage();
    {
        QPainter painter(&image);
        // The red square puts a colour other than white under the XOR drawing.
        painter.fillRect(5, 5, 10, 10, Qt::red);
    }
    const QImage original = image;
    QPainter painter(&image);
    Canvas canvas(painter, 96);
    canvas.SetPen({clBlack, 1, PenStyle::psDot, PenMode::pmXor});
    canvas.SetBrush({clWhite, BrushStyle::bsClear});
    const QVector<QPoint> outline{{1, 1}, {30, 1}, {30, 20}, {1, 20}, {1, 1}};
    // XOR with the same pen changes a pixel in the same way on each pass. The second pass
    // therefore undoes the first, wherever the rectangle and the closed outline overlap.
    for (int pass = 0; pass < 2; ++pass) {
        canvas.Rectangle(3, 3, 25, 18);
        canvas.Polyline(outline);
    }
    painter.end();
    EXPECT_EQ(image, original);
}

TEST(Canvas, ClipRegionsLimitDrawingToTheirShape)
{
    QImage image = WhiteImage();
    {
        QPainter painter(&image);
        Canvas canvas(painter, 96);
        // The ellipse is inscribed in the 40×30 image, so its corners (0, 0) and (39, 29) lie
        // outside it and the centre (20, 15) lies inside.
        canvas.SelectClipRegion(ClipRegion::Ellipse(0, 0, 40, 30));
        canvas.SetBrush({clBlack, BrushStyle::bsSolid});
        canvas.FillRect(QRect(0, 0, 40, 30));
    }
    EXPECT_FALSE(IsBlack(image, 0, 0));
    EXPECT_FALSE(IsBlack(image, 39, 29));
    EXPECT_TRUE(IsBlack(image, 20, 15));
    // With 24×24 corner rounding, the middle of the top edge is kept and the corner point (0, 0)
    // is cut off.
    EXPECT_TRUE(ClipRegion::RoundRect(0, 0, 40, 30, 24, 24).Contains(QPoint(20, 0)));
    EXPECT_FALSE(ClipRegion::RoundRect(0, 0, 40, 30, 24, 24).Contains(QPoint(0, 0)));
}

TEST(Canvas, TextMetricsFollowThePointSizeAndResolution)
{
    QImage image = WhiteImage();
    QPainter painter(&image);
    Canvas canvas(painter, 96);
    canvas.SetFont(CanvasFont{QStringLiteral("Arial"), 10});
    const TextMetrics metrics = canvas.GetTextMetrics();
    EXPECT_EQ(metrics.Height, 15);
    EXPECT_EQ(metrics.Ascent, 12);
    EXPECT_EQ(metrics.InternalLeading, 2);
    EXPECT_EQ(canvas.TextExtent(QStringLiteral("Text ")), QSize(27, 15));
    // 10 pt at 300 dpi is 10 × 300 / 72 = 41.67 pixels, rounded to 42.
    EXPECT_EQ(PointsToPixels(10, 300), 42);
}
