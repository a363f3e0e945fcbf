#pragma once

#include <QByteArray>
#include <QString>

// Whether recorded preview pages hold `text` (a page records text as UTF-16 strings).
inline bool RecordedText(const QByteArray& pages, const QString& text)
{
    QByteArray utf16;
    for (const QChar c : text) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return pages.contains(utf16);
}
