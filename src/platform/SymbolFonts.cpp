/*
 * Adds the symbol font files found in a folder to the application's font database and collects the
 * families each one brings. The once-only call keeps the first result in a function-local static.
 */
#include "platform/SymbolFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace platform {

QString WineFontFolder() { return QStringLiteral("/usr/share/wine/fonts"); }

QStringList AddSymbolFonts(const QString& folder)
{
    static const char* const files[] = {"wingding.ttf", "webdings.ttf", "symbol.ttf", "marlett.ttf"};
    const QDir dir(folder);
    QStringList families;
    for (const char* file : files) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        if (!QFileInfo::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        // A negative id means Qt could not load the file, which is then skipped like a missing
        // one.
        if (id >= 0)
            families += QFontDatabase::applicationFontFamilies(id);
    }
    return families;
}

const QStringList& EnsureSymbolFonts()
{
    // Under C++ rules this initialiser runs once, even when several threads call at the same time.
    static const QStringList families = AddSymbolFonts(WineFontFolder());
    return families;
}

} // namespace platform
