#pragma once

// The screen's logical pixels per inch (P) and its colour depth. Geometry always asks for them;
// tests pin them so that results do not depend on the machine's display.

namespace platform {

class Screen {
public:
    static int PixelsPerInch();
    static void setPixelsPerInchOverride(int pixelsPerInch); // 0 removes the override
    // Bits per pixel of the screen, 0 when there is no screen to ask.
    static int BitsPerPixel();
    static void setBitsPerPixelOverride(int bitsPerPixel); // 0 removes the override
};

} // namespace platform
