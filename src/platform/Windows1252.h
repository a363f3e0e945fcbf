#pragma once

// The Western Windows code page (Windows-1252), the single-byte encoding that label files and
// older settings files are written in. Bytes 0x80-0x9F carry the euro sign, typographic quotes,
// dashes and the like; the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the control characters of the same number and back, so every byte sequence
// decodes and encodes again to the same bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

QString DecodeWindows1252(QByteArrayView bytes);

// One byte per character; a character the code page cannot carry becomes '?' and sets
// `*lossless` to false (it is set to true otherwise; it may be null).
QByteArray EncodeWindows1252(const QString& text, bool* lossless);

} // namespace platform
