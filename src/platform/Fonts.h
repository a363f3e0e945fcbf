#pragma once

// Conversions between the canvas font record and the QFont the font dialog works with.

#include <QFont>

#include "platform/Canvas.h"

namespace platform {

// A point-sized QFont for dialogs and captions.
QFont ToPointFont(const CanvasFont& font);
// The canvas font for a font chosen in a dialog; colour and escapement are kept from `base`.
CanvasFont FromPointFont(const QFont& font, const CanvasFont& base = CanvasFont());

} // namespace platform
