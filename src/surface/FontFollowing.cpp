/*
 * Links a published font to a control: each change of the font is handed to the control, except
 * while FollowControl copies the control's font in.
 */
#include "surface/FontFollowing.h"

#include <utility>

#include "platform/FontObject.h"
#include "platform/GraphicControl.h"

TFontFollowing::TFontFollowing(platform::GraphicControl& control, platform::TFont& font)
    : control_(control)
    , font_(font)
{
    font_.OnChange = [this] {
        if (!following_)
            control_.SetFont(font_.ToCanvasFont());
    };
}

void TFontFollowing::FollowControl()
{
    // The previous flag value is restored afterwards, so nested calls keep it set.
    const bool wasFollowing = std::exchange(following_, true);
    font_.Assign(control_.Font());
    following_ = wasFollowing;
}
