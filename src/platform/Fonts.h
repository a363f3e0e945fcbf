#pragma once

// Conversions between the canvas font record and the QFont the font dialog works with, and the
// font dialog for an object's font.

#include <QFont>
#include <optional>

#include "platform/Canvas.h"

namespace platform {

// A point-sized QFont for dialogs and captions.
QFont ToPointFont(const CanvasFont& font);
// The canvas font for a font chosen in a dialog; colour and escapement are kept from `base`.
CanvasFont FromPointFont(const QFont& font, const CanvasFont& base = CanvasFont());

// Stored font names such as "Arial" or "WingDings" are often only aliases that the font system
// substitutes with an installed face; the font dialog lists faces, not aliases, and would open on
// its default face. The dialog therefore starts on the face the stored name resolves to, and an
// answer that kept that face keeps the stored name, so that files stay as they were written.

// The font the dialog starts with for `font`: the resolved face, its size, weight and style.
QFont FontDialogStart(const CanvasFont& font);
// The canvas font for the dialog's answer `chosen` when it started with `start` for `current`:
// the stored name stays unless the user picked another face.
CanvasFont FontDialogAnswer(const QFont& chosen, const QFont& start, const CanvasFont& current);

enum class FontList { All, ScalableOnly };

// Asks for a new font for `current` through the prompts in force; empty when cancelled.
std::optional<CanvasFont> ChooseCanvasFont(const CanvasFont& current, FontList list = FontList::All);

} // namespace platform
