/*
 * Reports the screen's logical pixels per inch and colour depth from the primary screen, unless a
 * test has pinned a positive value, which then wins; pinning 0 or less hands the question back to
 * the screen.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/Arith.h"

namespace platform {

namespace {
int pinnedPixelsPerInch = 0;
int pinnedBitsPerPixel = 0;
} // namespace

int Screen::PixelsPerInch()
{
    if (pinnedPixelsPerInch > 0)
        return pinnedPixelsPerInch;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen to ask, the answer is 96.
    return screen ? Round(screen->logicalDotsPerInchY()) : 96;
}

void Screen::setPixelsPerInchOverride(int pixelsPerInch) { pinnedPixelsPerInch = pixelsPerInch; }

int Screen::BitsPerPixel()
{
    if (pinnedBitsPerPixel > 0)
        return pinnedBitsPerPixel;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

void Screen::setBitsPerPixelOverride(int bitsPerPixel) { pinnedBitsPerPixel = bitsPerPixel; }

} // namespace platform
