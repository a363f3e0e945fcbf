/*
 * Computes two-colour gradients of 256 bands and picture tilings as pure geometry. The ends are
 * resolved to plain RGB once, BandColor and BandRect give each band's colour and rectangle, and
 * GradientStrip lays those bands into a bitmap one pixel thick. ForEachTile walks tile rectangles
 * in 64-bit arithmetic, and the two tile-size helpers turn a bitmap size into screen or printer
 * pixels.
 */
#include "objects/graphic/SurfaceFill.h"

#include <algorithm>
#include <climits>

using namespace platform;

namespace surfacefill {

namespace {

QRgb PlainRgb(TColor color)
{
    const QColor resolved = ToQColor(color);
    // Rebuilding the colour through qRgb drops any alpha, so every band colour is opaque.
    return qRgb(resolved.red(), resolved.green(), resolved.blue());
}

int Channel(int start, int end, int band) { return start + MulDiv(band, end - start, 255); }

bool Horizontal(GradientDirection direction)
{
    return direction == GradientDirection::Left || direction == GradientDirection::Right;
}

int Clamped(qint64 value) { return static_cast<int>(std::min<qint64>(value, INT_MAX)); }

} // namespace

TGradientEnds GradientEndsFor(GradientDirection direction, TColor fromColor, TColor toColor)
{
    const QRgb from = PlainRgb(fromColor);
    const QRgb to = PlainRgb(toColor);
    if (direction == GradientDirection::Up || direction == GradientDirection::Left)
        return {to, from};
    return {from, to};
}

QRgb BandColor(const TGradientEnds& ends, int band)
{
    return qRgb(Channel(qRed(ends.Start), qRed(ends.End), band), Channel(qGreen(ends.Start), qGreen(ends.End), band),
                Channel(qBlue(ends.Start), qBlue(ends.End), band));
}

TRect BandRect(GradientDirection direction, int band, int width, int height)
{
    if (Horizontal(direction))
        return {MulDiv(band, width, GradientBands), 0, MulDiv(band + 1, width, GradientBands), height};
    return {0, MulDiv(band, height, GradientBands), width, MulDiv(band + 1, height, GradientBands)};
}

QImage GradientStrip(GradientDirection direction, const TGradientEnds& ends, int width, int height)
{
    if (width < 1 || height < 1)
        return QImage();
    const bool horizontal = Horizontal(direction);
    const int length = std::min(horizontal ? width : height, MaxStripLength);
    QImage strip(horizontal ? length : 1, horizontal ? 1 : length, QImage::Format_RGB32);
    for (int band = 0; band < GradientBands; ++band) {
        const TRect rect = BandRect(direction, band, width, height);
        const int first = horizontal ? rect.Left : rect.Top;
        // Bands are laid out over the full width or height but clipped to the strip length, so
        // whatever lies past MaxStripLength pixels is dropped.
        const int last = std::min(horizontal ? rect.Right : rect.Bottom, length);
        const QRgb color = BandColor(ends, band);
        for (int i = first; i < last; ++i)
            strip.setPixel(horizontal ? i : 0, horizontal ? 0 : i, color);
    }
    return strip;
}

QRect GradientStripTarget(GradientDirection direction, const QImage& strip, int width, int height)
{
    if (Horizontal(direction))
        return QRect(0, 0, strip.width(), height);
    return QRect(0, 0, width, strip.height());
}

void ForEachTile(QSize tile, int limitX, int limitY, const TRect& wanted, const TileVisitor& visit)
{
    const qint64 tileWidth = std::max(tile.width(), 1);
    const qint64 tileHeight = std::max(tile.height(), 1);
    // Snaps the start down to a tile boundary so the visited tiles stay on the grid from (0, 0):
    // with 30-pixel tiles and wanted.Left 75, x starts at 60; a negative start counts as 0.
    const auto firstStep = [](int from, qint64 step) { return from > 0 ? from / step * step : qint64(0); };
    const qint64 endX = std::min(limitX, wanted.Right);
    const qint64 endY = std::min(limitY, wanted.Bottom);
    for (qint64 y = firstStep(wanted.Top, tileHeight); y < endY; y += tileHeight)
        for (qint64 x = firstStep(wanted.Left, tileWidth); x < endX; x += tileWidth)
            visit({int(x), int(y), Clamped(x + tileWidth), Clamped(y + tileHeight)});
}

void ForEachTile(QSize tile, int limitX, int limitY, const TileVisitor& visit)
{
    ForEachTile(tile, limitX, limitY, {0, 0, limitX, limitY}, visit);
}

QSize ZoomedTileSize(QSize bitmap, Single zoom)
{
    if (zoom == 1.0f)
        return bitmap;
    return {Trunc(bitmap.width() * static_cast<double>(zoom)), Trunc(bitmap.height() * static_cast<double>(zoom))};
}

QSize PrintedTileSize(QSize bitmap, Single scaleX, Single scaleY)
{
    return {Round(bitmap.width() * static_cast<double>(scaleX)), Round(bitmap.height() * static_cast<double>(scaleY))};
}

} // namespace surfacefill
