/*
 * Sends surface fills to a report in inch coordinates, dividing printer-pixel rectangles by the
 * report's DPI and shifting them by the inch offset. PrintTiles first tries to compose all tiles
 * into one picture of the rectangle and falls back to one PrintBitmapRect per tile when that is
 * refused. PrintGradient fills each band rectangle with its own solid brush.
 */
#include "objects/graphic/SurfacePrint.h"

#include <QPainter>
#include <algorithm>

#include "platform/Report.h"
#include "platform/Screen.h"

using namespace platform;

namespace surfacefill {

namespace {

// A composed picture of more pixels than this goes to the report tile by tile
// instead.
constexpr qint64 MaxComposedTilePixels = qint64(4096) * 4096;

TColor ToTColor(QRgb rgb) { return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

TRect Moved(const TRect& r, QPoint by)
{
    return {r.Left + by.x(), r.Top + by.y(), r.Right + by.x(), r.Bottom + by.y()};
}

// False when the picture would be too large.
bool PrintComposedTiles(Report& report, const TRect& deviceRect, const QImage& bitmap, QSize tile, QPointF inchOffset)
{
    const int width = deviceRect.Width() + 1;
    const int height = deviceRect.Height() + 1;
    // Refusing anything past 4096 x 4096 (16,777,216) pixels keeps the composed image bounded; the
    // caller then prints the tiles one by one.
    if (width < 1 || height < 1 || qint64(width) * height > MaxComposedTilePixels)
        return false;
    // The rows and columns run past the picture's edges, so the tiles cover every
    // pixel.
    QImage composed(width, height, QImage::Format_RGB32);
    {
        // The painter lives in its own scope so that painting has ended before the image is handed
        // to the report.
        QPainter painter(&composed);
        ForEachTile(tile, deviceRect.Width() + tile.width(), deviceRect.Height() + tile.height(),
                    [&](const TRect& rect) { painter.drawImage(rect.ToQRect(), bitmap); });
    }
    const double xdpi = report.XDPI();
    const double ydpi = report.YDPI();
    // Example: Left 300 at 300 dpi maps to 1 inch plus the offset.
    report.PrintBitmapRect(deviceRect.Left / xdpi + inchOffset.x(), deviceRect.Top / ydpi + inchOffset.y(),
                           deviceRect.Right / xdpi + inchOffset.x(), deviceRect.Bottom / ydpi + inchOffset.y(),
                           composed);
    return true;
}

} // namespace

qint64 ScreenColors()
{
    const int bits = Screen::BitsPerPixel();
    // The shift is capped at 62 so it stays inside a signed 64-bit value; 24 bits gives
    // 16,777,216.
    return bits > 0 ? qint64(1) << std::min(bits, 62) : 256;
}

void PrintTiles(Report& report, const TRect& deviceRect, const QImage& bitmap, QSize tile, bool composeTiles,
                QPointF inchOffset)
{
    if (bitmap.width() < 1 || bitmap.height() < 1)
        return;
    // A refused composition (empty or too large) falls through to the per-tile loop.
    if (composeTiles && PrintComposedTiles(report, deviceRect, bitmap, tile, inchOffset))
        return;
    const double xdpi = report.XDPI();
    const double ydpi = report.YDPI();
    ForEachTile(tile, deviceRect.Width() + tile.width(), deviceRect.Height() + tile.height(), [&](const TRect& rect) {
        const double x1 = (deviceRect.Left + rect.Left) / xdpi + inchOffset.x();
        const double y1 = (deviceRect.Top + rect.Top) / ydpi + inchOffset.y();
        const double x2 = x1 + rect.Width() / xdpi;
        const double y2 = y1 + rect.Height() / ydpi;
        report.PrintBitmapRect(x1, y1, x2 + 0.01, y2 + 0.01, bitmap);
    });
}

void PrintGradient(Report& report, GradientDirection direction, const TGradientEnds& ends, int width, int height,
                   QPoint moveBy)
{
    report.SetPen(clBlack, PenStyle::psSolid, -1, PenMode::pmCopy);
    for (int band = 0; band < GradientBands; ++band) {
        report.SetBrush(ToTColor(BandColor(ends, band)), BrushStyle::bsSolid, nullptr);
        report.FillRect(Moved(BandRect(direction, band, width, height), moveBy).ToQRect());
    }
}

} // namespace surfacefill
