#pragma once

// The Windows symbol fonts (Wingdings, Webdings, Symbol, Marlett) that symbol labels are drawn
// in. Debian ships them with Wine in a folder fontconfig does not search, so they are added to
// the application's font database here; after that the family names resolve as on Windows
// (matching ignores case, so a stored "WingDings" finds "Wingdings"). Without the folder or a
// file nothing is added and those names fall back to the default font, as any unknown font does.
//
// The fonts answer both at U+0020-U+00FF and at U+F020-U+F0FF, so a character code of the label
// files (a Latin-1 byte) draws its symbol unchanged.
//
// Wine's Wingdings and Webdings carry only a few dozen of their symbols, and there is no Wine
// Wingdings 2 or 3. Unicode has carried all four sets since version 7.0, so text in one of them
// is drawn as the Unicode symbols of its codes, in a font that has them (Symbola, with a
// Devanagari font for the one letter of Wingdings). Only the drawing changes: captions keep the
// original codes, so label files are unchanged.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// The folder Wine installs its fonts into.
QString WineFontFolder();

// Adds the symbol font files found in `folder` to the application's fonts and returns the
// families they provide; a folder or file that is missing is skipped.
QStringList AddSymbolFonts(const QString& folder);

// Adds the symbol fonts from the Wine folder the first time it is called; later calls do
// nothing. Returns the families that the first call added.
const QStringList& EnsureSymbolFonts();

// The picture fonts whose codes are drawn as Unicode symbols.
enum class SymbolSet { None, Wingdings, Wingdings2, Wingdings3, Webdings };

// The set a font family name stands for (case and surrounding blanks ignored); None for any
// other family, the Symbol font included.
SymbolSet SymbolSetOf(const QString& family);

// The Unicode symbol of a code (0x20-0xFF, or the same codes at U+F020-U+F0FF) of a set; 0 when
// the code has none.
char32_t UnicodeSymbol(SymbolSet set, char32_t code);

// Text as it is drawn in `family`: for a picture font each character whose Windows-1252 code has
// a symbol becomes that symbol and every other code from 0x20 up a blank, so that no code shows a
// missing-glyph box; control characters and text in any other family stay as they are.
QString SymbolText(const QString& family, const QString& text);

// Text as a text box shows it in `family`: for a picture font each code that has a symbol shows
// as that symbol; every other character stays as it is, so that SymbolCodes gives the text back.
QString SymbolShownText(const QString& family, const QString& text);

// The text a box shows in `family` (see SymbolShownText), or typed into it, as codes: each symbol
// of the picture font's set becomes the character of its code; every other character stays.
QString SymbolCodes(const QString& family, const QString& shown);

// The families that draw the symbols, in the order they are tried for each character.
const QStringList& SymbolDrawingFamilies();

// Whether a font's character map table ("cmap") has a symbol-encoded subtable (platform 3,
// encoding 0), as the fonts of the symbol character set have; false for a damaged table.
bool HasSymbolCharacterMap(const QByteArray& cmap);

// The installed TrueType fonts of the symbol character set, judged from each font's own tables,
// in sorted order (the Windows symbol fonts among them once EnsureSymbolFonts has run).
QStringList SymbolCharacterSetFamilies();

} // namespace platform
