/*
 * Converts between Windows-1252 bytes and QString, one character per byte. Only bytes 0x80-0x9F
 * differ from Latin-1, so decoding looks those up in a 32-entry table and passes every other byte
 * through as the character of the same number. Encoding does the reverse: it searches the table
 * for any character above 0xFF or inside 0x80-0x9F.
 */
#include "platform/Windows1252.h"

#include <array>

namespace platform {

namespace {

// The characters of bytes 0x80-0x9F; the undefined ones stand for themselves.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
constexpr unsigned char FirstHighControl = 0x80;
constexpr unsigned char LastHighControl = 0x9F;

// Byte 0x80 reads HighControlRange[0] and 0x9F reads [31]. Every other byte is its own code point.
char16_t CharacterOf(unsigned char byte)
{
    if (byte >= FirstHighControl && byte <= LastHighControl)
        return HighControlRange[byte - FirstHighControl];
    return byte;
}

// The byte of a character, or -1 when the code page has none.
int ByteOf(char16_t character)
{
    // A character in 0x80-0x9F is encodable only if the table holds it. For the undefined bytes
    // the table holds the same number, so those bytes round-trip.
    const bool inHighControlRange = character >= FirstHighControl && character <= LastHighControl;
    if (character <= 0xFF && !inHighControlRange)
        return int(character);
    // Linear search over 32 entries. A match takes its byte from its table position, so index 0
    // gives 0x80.
    for (std::size_t i = 0; i < HighControlRange.size(); ++i)
        if (HighControlRange[i] == character)
            return int(FirstHighControl + i);
    return -1;
}

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    // One character per byte, so the string is sized exactly up front and filled in place without
    // first being zeroed.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(CharacterOf(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray EncodeWindows1252(const QString& text, bool* lossless)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool complete = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // A character outside the basic plane takes two units and becomes one '?'.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        // After the skip above, unit is still the high half of the pair. So a pair, or a lone
        // surrogate, counts as uncodable and gives one '?'.
        const int byte = QChar::isSurrogate(unit) ? -1 : ByteOf(unit);
        complete = complete && byte >= 0;
        bytes.append(byte >= 0 ? char(byte) : '?');
    }
    // lossless may be null; the '?' replacements happen either way.
    if (lossless)
        *lossless = complete;
    return bytes;
}

} // namespace platform
