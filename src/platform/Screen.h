#pragma once

// The screen's logical pixels per inch (P). Geometry always asks for it; tests pin it so that
// results do not depend on the machine's display.

namespace platform {

class Screen {
public:
    static int PixelsPerInch();
    static void setPixelsPerInchOverride(int pixelsPerInch); // 0 removes the override
};

} // namespace platform
