/*
 * Checks MeasuringCanvas, one shared Canvas used for text measurement. It must match a painting
 * Canvas at Screen::PixelsPerInch, take the font passed on each call, and follow a changed screen
 * resolution. ZoomedFont's scaling of point sizes is checked as well.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/MeasuringCanvas.h"
#include "platform/Screen.h"

using namespace platform;

TEST(MeasuringCanvas, MeasuresAsACanvasAtTheScreensResolutionAndTakesEachCallersFont)
{
    CanvasFont big;
    big.Size = 24;
    const CanvasFont small;
    // A one-pixel image is enough, since only font metrics are compared and nothing drawn is read.
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    Canvas screen(painter, Screen::PixelsPerInch());
    screen.SetFont(big);
    const int bigWidth = screen.TextWidth(QStringLiteral("Measure"));

    Canvas& first = MeasuringCanvas(big);
    EXPECT_EQ(first.TextWidth(QStringLiteral("Measure")), bigWidth);
    Canvas& second = MeasuringCanvas(small);
    EXPECT_EQ(&second, &first) << "one canvas serves every measurement";
    EXPECT_LT(second.TextWidth(QStringLiteral("Measure")), bigWidth);
}

TEST(MeasuringCanvas, FollowsAChangeOfTheScreensResolution)
{
    const CanvasFont font;
    const int at96 = MeasuringCanvas(font).GetTextMetrics().Height;
    Screen::setPixelsPerInchOverride(192);
    const int at192 = MeasuringCanvas(font).GetTextMetrics().Height;
    EXPECT_EQ(MeasuringCanvas(font).PixelsPerInch(), 192);
    // Set back afterwards so later tests measure at 96 dpi.
    Screen::setPixelsPerInchOverride(96);
    EXPECT_GT(at192, at96);
    EXPECT_EQ(MeasuringCanvas(font).PixelsPerInch(), 96);
}

TEST(ZoomedFont, TruncatesThePointSizeTimesTheZoom)
{
    CanvasFont font;
    font.Size = 10;
    EXPECT_EQ(ZoomedFont(font, 1.0f), font);
    // 10 × 1.25 = 12.5 becomes 12 and 10 × 0.75 = 7.5 becomes 7, so sizes are truncated toward
    // zero, not rounded.
    EXPECT_EQ(ZoomedFont(font, 1.25f).Size, 12);
    EXPECT_EQ(ZoomedFont(font, 0.75f).Size, 7);
    EXPECT_EQ(ZoomedFont(font, 2.0f).Size, 20);
    EXPECT_EQ(ZoomedFont(font, 0.5f).Name, font.Name);
}
