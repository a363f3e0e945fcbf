#pragma once

// Writes a Qt text document as Rich Text Format that the RTF reader (RtfReader.h) reads back
// to the same document. The output is one group: a header (\rtf1\ansi\ansicpg1252, \deff0,
// \uc1), the font table with each font's family and character set, the colour table, the page
// size and margins; then every paragraph as \pard with its alignment (\ql, \qc, \qr, \qj),
// indents (\li, \ri, \fi) and spacing (\sb, \sa), its runs as \plain followed by the run's font
// (\f, \fs), styles (\b, \i, \ul, \strike) and colours (\cf, \highlight), and \par. Text is
// ASCII with \tab, \line, escaped braces and backslashes, \'hh for the rest of Windows-1252 and
// \uN? for every other character.

#include <QByteArray>

#include "platform/RichTextDocument.h"

class QTextDocument;

namespace platform {

QByteArray WriteRtf(const QTextDocument& document, const PageTwips& page = PageTwips());

} // namespace platform
