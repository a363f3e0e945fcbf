#pragma once

// The Windows symbol fonts (Wingdings, Webdings, Symbol, Marlett) that symbol labels are drawn
// in. Debian ships them with Wine in a folder fontconfig does not search, so they are added to
// the application's font database here; after that the family names resolve as on Windows
// (matching ignores case, so a stored "WingDings" finds "Wingdings"). Without the folder or a
// file nothing is added and those names fall back to the default font, as any unknown font does.
//
// The fonts answer both at U+0020-U+00FF and at U+F020-U+F0FF, so a character code of the label
// files (a Latin-1 byte) draws its symbol unchanged.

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

} // namespace platform
