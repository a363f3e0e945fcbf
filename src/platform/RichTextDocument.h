#pragma once

// Rich text documents are Qt text documents (QTextDocument). Their lengths (indents, paragraph
// spacing) are in layout pixels, the screen's logical pixels (P per inch), the unit in which Qt
// lays out a document that is not tied to a device; pages and stored RTF use twips (1440 per
// inch). This header holds what the RTF codec, the rich text engine and the objects that keep a
// document share: the page record, the one conversion between the two units, the empty-document
// rule and a copy between two existing documents.

#include <QtGlobal>
#include <limits>

class QTextDocument;

namespace platform {

constexpr int TwipsPerInch = 1440;

// A page in twips: its size and the four margins around the text.
struct PageTwips {
    int Width = 12240;  // 8.5 inches
    int Height = 15840; // 11 inches
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const PageTwips&) const = default;
};

double TwipsToPixels(int twips);
int PixelsToTwips(double pixels);

// A document that holds one empty paragraph, whatever its formatting, counts as empty.
bool IsEmptyRichText(const QTextDocument& document);

// Replaces the content of `target` by that of `source`: every paragraph with its paragraph and
// mark formats, every run of text with its character format, and the default font; at most
// `maxCharacters` characters of text are copied. The target's undo history is cleared. Tables
// and frames arrive as their paragraphs.
void CopyRichText(const QTextDocument& source, QTextDocument& target,
                  qsizetype maxCharacters = std::numeric_limits<qsizetype>::max());

} // namespace platform
