#pragma once

// Pictures of the quick tips window and the About box, drawn in code like the tool icons.

#include <QImage>
#include <QPixmap>

// The glyph of a topic button: a question mark in a bubble, plain ("off") or lit ("on"). The
// top-left pixel is the transparent colour, as the owner-drawn buttons expect.
QImage TopicGlyph(bool on);

// The program's logo for the About box: a sheet of labels with the program's name.
QPixmap AboutLogo();
