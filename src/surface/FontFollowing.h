#pragma once

// An object's published Font kept equal to the font its control draws with. A change of the
// published font (a file read, a font dialog) is handed to the control; a change of the
// control's font (the panel's font command) is taken into the published font without being
// handed back, so that neither change echoes.

namespace platform {
class GraphicControl;
class TFont;
} // namespace platform

class TFontFollowing {
public:
    // Hands `font` to `control` on every change of `font`. Both outlive this link.
    TFontFollowing(platform::GraphicControl& control, platform::TFont& font);
    TFontFollowing(const TFontFollowing&) = delete;
    TFontFollowing& operator=(const TFontFollowing&) = delete;

    // Takes the control's font into the published font; called when the control's font changed.
    void FollowControl();

private:
    platform::GraphicControl& control_;
    platform::TFont& font_;
    bool following_ = false;
};
