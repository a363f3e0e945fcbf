#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/Arith.h"

namespace platform {

namespace {
int pinnedPixelsPerInch = 0;
}

int Screen::PixelsPerInch()
{
    if (pinnedPixelsPerInch > 0)
        return pinnedPixelsPerInch;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? Round(screen->logicalDotsPerInchY()) : 96;
}

void Screen::setPixelsPerInchOverride(int pixelsPerInch) { pinnedPixelsPerInch = pixelsPerInch; }

} // namespace platform
