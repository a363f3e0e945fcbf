#pragma once

// The Western Windows code page (Windows-1252), in which older label and settings files keep
// their single-byte text. It differs from Latin-1 only at 0x80-0x9F (the euro sign, typographic
// quotes, dashes and a few letters). The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control characters of the same number and back, so that any
// byte string decodes and encodes again to the same bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

QString DecodeWindows1252(QByteArrayView bytes);

// Characters the code page cannot carry become '?'; `lossless` (when given) tells whether every
// character was carried.
QByteArray EncodeWindows1252(const QString& text, bool* lossless);

} // namespace platform
