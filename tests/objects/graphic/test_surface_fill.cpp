/*
 * Tests the surfacefill helpers that paint a shape's surface. These cover gradient end colours per
 * direction, the colour and rectangle of each of the 256 bands, and the one-pixel strip holding a
 * whole gradient with the rectangle it is drawn into. They also cover texture tiles laid over an
 * area and tile sizes scaled by zoom or printer resolution. Tiles collects the tile callbacks into
 * a list so their order can be compared.
 */
#include <QImage>
#include <QList>
#include <gtest/gtest.h>

#include "objects/graphic/SurfaceFill.h"

using namespace platform;
using namespace surfacefill;

namespace {

using Dir = GradientDirection;

// Collects every rectangle ForEachTile reports, in call order. A non-null `wanted` selects the
// overload limited to that rectangle.
QList<TRect> Tiles(QSize tile, int limitX, int limitY, const TRect* wanted = nullptr)
{
    QList<TRect> tiles;
    const auto collect = [&tiles](const TRect& rect) { tiles.append(rect); };
    if (wanted)
        ForEachTile(tile, limitX, limitY, *wanted, collect);
    else
        ForEachTile(tile, limitX, limitY, collect);
    return tiles;
}

} // namespace

TEST(SurfaceFill, GradientEndsFollowTheDirection)
{
    // Up and Left run from the second colour to the first, while Down and Right run from the first
    // to the second.
    const struct {
        Dir direction;
        TGradientEnds expected;
    } cases[] = {
        {Dir::Up, {qRgb(0, 0, 255), qRgb(255, 0, 0)}},
        {Dir::Down, {qRgb(255, 0, 0), qRgb(0, 0, 255)}},
        {Dir::Left, {qRgb(0, 0, 255), qRgb(255, 0, 0)}},
        {Dir::Right, {qRgb(255, 0, 0), qRgb(0, 0, 255)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradientEndsFor(c.direction, clRed, clBlue), c.expected) << int(c.direction);
    // A system colour is resolved through ToQColor before it becomes an end.
    const QColor face = ToQColor(clBtnFace);
    EXPECT_EQ(GradientEndsFor(Dir::Down, clBtnFace, clBlack).Start, qRgb(face.red(), face.green(), face.blue()))
        << "system colours are resolved";
}

TEST(SurfaceFill, BandColoursRunExactlyFromStartToEnd)
{
    const TGradientEnds redToBlue{qRgb(255, 0, 0), qRgb(0, 0, 255)};
    // Ends that differ by one in red and green, which tests the rounding of a one-step change.
    const TGradientEnds nearlyFlat{qRgb(0, 1, 10), qRgb(1, 0, 10)};
    // Band 128 of red to blue: red 255 − 255·128/255 = 127 and blue 255·128/255 = 128, giving
    // (127, 0, 128).
    const struct {
        TGradientEnds ends;
        int band;
        QRgb expected;
    } cases[] = {
        {redToBlue, 0, qRgb(255, 0, 0)},
        {redToBlue, 255, qRgb(0, 0, 255)},
        {redToBlue, 128, qRgb(127, 0, 128)},
        // A step of one: 127 / 255 rounds to 0, 128 / 255 to 1 up and to -1 down.
        {nearlyFlat, 127, qRgb(0, 1, 10)},
        {nearlyFlat, 128, qRgb(1, 0, 10)},
        {nearlyFlat, 255, qRgb(1, 0, 10)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BandColor(c.ends, c.band), c.expected) << c.band;
}

TEST(SurfaceFill, BandRectanglesForEachDirection)
{
    // On 100 rows, bands 1 to 254 each take a row while bands 0 and 255 are empty. On 512 columns,
    // band 128 starts at 256 and takes two columns.
    const struct {
        const char* name;
        Dir direction;
        int band, width, height;
        TRect expected;
    } cases[] = {
        {"100 high: band 0 covers no row", Dir::Up, 0, 80, 100, {0, 0, 80, 0}},
        {"100 high: band 1 takes the top row", Dir::Down, 1, 80, 100, {0, 0, 80, 1}},
        {"100 high: band 254 takes the bottom row", Dir::Up, 254, 80, 100, {0, 99, 80, 100}},
        {"100 high: band 255 is empty", Dir::Down, 255, 80, 100, {0, 100, 80, 100}},
        {"256 wide: one column a band", Dir::Left, 77, 256, 40, {77, 0, 78, 40}},
        {"512 wide: two columns a band", Dir::Right, 128, 512, 40, {256, 0, 258, 40}},
        {"300 wide: the last band ends at the edge", Dir::Right, 255, 300, 40, {299, 0, 300, 40}},
        {"2 wide: a half rounds away from zero", Dir::Left, 63, 2, 40, {0, 0, 1, 40}},
        {"2 wide: the band after a half is empty", Dir::Left, 64, 2, 40, {1, 0, 1, 40}},
        {"nothing high", Dir::Up, 200, 80, 0, {0, 0, 80, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BandRect(c.direction, c.band, c.width, c.height), c.expected) << c.name;
}

TEST(SurfaceFill, GradientStripHoldsEveryBandAcrossTheArea)
{
    const TGradientEnds ends{qRgb(0, 0, 255), qRgb(255, 0, 0)};
    // The strip is one pixel wide and as long as the 100-row height. Row 0 holds band 1's colour
    // and row 99 band 254's, matching the band rectangles.
    const QImage vertical = GradientStrip(Dir::Up, ends, 80, 100);
    ASSERT_EQ(vertical.size(), QSize(1, 100));
    EXPECT_EQ(vertical.pixel(0, 0), BandColor(ends, 1));
    EXPECT_EQ(vertical.pixel(0, 50), BandColor(ends, 129));
    EXPECT_EQ(vertical.pixel(0, 99), BandColor(ends, 254));
    // The strip is drawn over the whole 80×100 area.
    EXPECT_EQ(GradientStripTarget(Dir::Up, vertical, 80, 100), QRect(0, 0, 80, 100));

    // Across 512 columns the first pixel is exactly the start colour and the last exactly the end
    // colour.
    const QImage horizontal = GradientStrip(Dir::Right, ends, 512, 3);
    ASSERT_EQ(horizontal.size(), QSize(512, 1));
    EXPECT_EQ(horizontal.pixel(0, 0), ends.Start);
    EXPECT_EQ(horizontal.pixel(511, 0), ends.End);
    EXPECT_EQ(GradientStripTarget(Dir::Right, horizontal, 512, 3), QRect(0, 0, 512, 3));

    // The strip length is capped at MaxStripLength whatever the area, and its first pixel is still
    // the start colour.
    const QImage huge = GradientStrip(Dir::Down, ends, 2000000000, 2000000000);
    EXPECT_EQ(huge.size(), QSize(1, MaxStripLength)) << "an absurd size costs no absurd bitmap";
    EXPECT_EQ(huge.pixel(0, 0), ends.Start);
    // A zero-width area for a horizontal gradient yields a null image.
    EXPECT_TRUE(GradientStrip(Dir::Left, ends, 0, 10).isNull());
}

TEST(SurfaceFill, TilesStartAtTheCornerRowByRow)
{
    // A 100×100 area with 60×50 tiles gives four tiles row by row. The right and bottom tiles
    // overhang to 120 and 100.
    EXPECT_EQ(Tiles({60, 50}, 100, 100),
              QList<TRect>({{0, 0, 60, 50}, {60, 0, 120, 50}, {0, 50, 60, 100}, {60, 50, 120, 100}}));
    // The printed rows and columns run one tile past the object.
    EXPECT_EQ(Tiles({200, 100}, 400 + 200, 100 + 100),
              QList<TRect>({{0, 0, 200, 100},
                            {200, 0, 400, 100},
                            {400, 0, 600, 100},
                            {0, 100, 200, 200},
                            {200, 100, 400, 200},
                            {400, 100, 600, 200}}));
    // A tile of no size still steps one pixel at a time instead of looping in place.
    EXPECT_EQ(Tiles({0, 0}, 2, 1), QList<TRect>({{0, 0, 1, 1}, {1, 0, 2, 1}})) << "a tile of no size advances";
    EXPECT_TRUE(Tiles({40, 30}, 0, 100).isEmpty());

    const TRect wanted{45, 35, 50, 40};
    // Only the tile containing the requested rectangle is reported.
    EXPECT_EQ(Tiles({40, 30}, 100, 100, &wanted), QList<TRect>({{40, 30, 80, 60}}));
    const TRect edge{80, 0, 200, 30};
    // The tile at x 120 lies beyond the limit of 100 and the row starting at y 30 is not reached
    // by the rectangle, so only the tile at x 80 remains.
    EXPECT_EQ(Tiles({40, 30}, 100, 100, &edge), QList<TRect>({{80, 0, 120, 30}}));
}

TEST(SurfaceFill, TileSizesOnScreenAndInPrint)
{
    EXPECT_EQ(ZoomedTileSize({40, 30}, 1.0f), QSize(40, 30));
    EXPECT_EQ(ZoomedTileSize({40, 30}, 0.5f), QSize(20, 15));
    // 3 × 1.5 = 4.5 truncates to 4, and 1 × 0.5 truncates to 0 with no minimum size.
    EXPECT_EQ(ZoomedTileSize({3, 3}, 1.5f), QSize(4, 4));
    EXPECT_EQ(ZoomedTileSize({1, 1}, 0.5f), QSize(0, 0));
    // 32 pixels at 600/96 scale give 200 and at 300/96 give 100, so each axis uses its own
    // resolution.
    EXPECT_EQ(PrintedTileSize({32, 32}, 600 / 96.0f, 300 / 96.0f), QSize(200, 100));
    EXPECT_EQ(PrintedTileSize({96, 48}, 300 / 96.0f, 300 / 96.0f), QSize(300, 150));
    // 1 × 300/96 = 3.125 truncates to 3.
    EXPECT_EQ(PrintedTileSize({1, 1}, 300 / 96.0f, 300 / 96.0f), QSize(3, 3));
}
