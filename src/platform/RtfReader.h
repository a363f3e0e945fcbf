#pragma once

// Reads Rich Text Format into a Qt text document. What it understands: the header (\rtf1,
// \ansi, \ansicpg and the other character sets, \deff), the font table (names, families,
// \fcharset), the colour table, character formatting (\f, \fs, \b, \i, \ul, \ulnone, \strike,
// \cf, \cb, \highlight, \v, \plain), paragraphs (\pard, \par, \line, \tab, \ql, \qc, \qr, \qj,
// \li, \ri, \fi, \sb, \sa), the page (\paperw, \paperh, \margl, \margr, \margt, \margb),
// characters in the code page of the font or the document (\'hh), Unicode characters (\uN with
// \ucN fallback skipping), the special characters (\emdash, \lquote, \~ and the like).
// Destinations marked \* and those that hold no document text (style sheet, information,
// pictures, headers, footers, footnotes) are skipped, \bin data is stepped over, and every other
// control word is ignored.
//
// Any input gives a document, in time linear in its length: groups nest at most MaxRtfDepth
// deep (deeper groups are skipped whole), braces need not balance, numbers saturate, and the
// amounts the document can grow to are capped (see the limits below). Input that does not start
// as RTF is read as plain Windows-1252 text, one paragraph per line.

#include <QByteArrayView>

#include "platform/RichTextDocument.h"

class QTextDocument;

namespace platform {

constexpr int MaxRtfDepth = 256;
constexpr qsizetype MaxRtfBytes = 64 * 1024 * 1024;      // further bytes are not read
constexpr qsizetype MaxRtfCharacters = 16 * 1024 * 1024; // further text is dropped
constexpr int MaxRtfParagraphs = 100000;                 // further paragraph marks become line breaks
constexpr int MaxRtfRuns = 1000000;                      // further formatting changes are not applied
constexpr int MaxRtfTableEntries = 4096;                 // fonts and colours each
// Font sizes are read and written in half points up to 1638 points, the largest size word
// processors offer.
constexpr int MaxRtfHalfPoints = 3276;

// Replaces the content of `document` by the RTF text `rtf`; the page it names goes to `page`
// when given (the default page when it names none).
void ReadRtf(QByteArrayView rtf, QTextDocument& document, PageTwips* page = nullptr);

} // namespace platform
