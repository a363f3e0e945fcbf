#pragma once

// The background and border a label object can have under and around what it draws (the text
// label and the objects derived from it, the circle text, the super text): the object's
// rectangle filled in a colour unless it is transparent, and a black border one pixel wide; their
// three menu items "Transparent", "Background Color" and "Border" with their check marks; and
// their drawing on screen and on paper. Each object publishes the three values under its own
// property names and notifies through its own setters; the menu items behave alike everywhere.

#include <functional>

#include "platform/Colors.h"

class QAction;
class TGGraphicControl;

namespace platform {
class Canvas;
class Report;
} // namespace platform

struct TBackgroundBorder {
    bool Transparent = true;
    platform::TColor Color = platform::clWhite;
    bool Border = false;
};

// Fills the object's `width` x `height` rectangle, unless transparent.
void DrawBackground(platform::Canvas& canvas, const TBackgroundBorder& background, int width, int height);
// Draws the border over whatever lies in the rectangle already.
void DrawBorder(platform::Canvas& canvas, const TBackgroundBorder& background, int width, int height);
// Both on a report, the rectangle given in inches; the printed border is one printer pixel wide.
void PrintBackgroundBorder(platform::Report& report, const TBackgroundBorder& background, double left, double top,
                           double right, double bottom);

// The menu items of an object with a background and a border.
struct TBackgroundMenuItems {
    QAction* Transparent = nullptr;
    QAction* Border = nullptr;
    // Sets their check marks from `background`.
    void UpdateChecks(const TBackgroundBorder& background) const;
};

// Appends "Transparent", "Background Color" and "Border" to `object`'s menu. Each command
// changes `background`, runs `relayout` (for an object whose size follows its background),
// repaints the object and marks the design as changed; a colour chosen in the colour dialog also
// makes the object opaque.
TBackgroundMenuItems AddBackgroundMenuItems(TGGraphicControl& object, TBackgroundBorder& background,
                                            std::function<void()> relayout = {});
