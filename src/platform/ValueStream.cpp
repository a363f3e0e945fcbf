/*
 * Reads and writes a tagged binary value stream in which each value is a one-byte ValueTag
 * followed by its payload. Numbers are little-endian, strings are Windows-1252 or UTF-8 after a
 * length, and floats are 80-bit extended numbers converted to and from double here. ValueWriter
 * appends to its byte array and picks the smallest tag that holds each value. ValueReader moves a
 * position through its bytes, and every read goes through Take, which checks the count against
 * what remains. Any mismatch throws EReadError naming the byte position. SkipValue steps over a
 * value of any kind, lists included, down to a depth limit.
 */
#include "platform/ValueStream.h"

#include <QStringDecoder>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Windows1252.h"

using platform::DecodeWindows1252;
using platform::EncodeWindows1252;

namespace {

// These are the exponent biases of the 80-bit extended form and of a double; an exponent moves
// between the forms by subtracting one bias and adding the other.
constexpr int ExtendedBias = 16383;
constexpr int DoubleBias = 1023;
// An all-ones 15-bit exponent marks infinity or NaN in the extended form.
constexpr std::uint16_t ExtendedMaxExponent = 0x7FFF;

// Ten bytes in all: the 64-bit mantissa little-endian in bytes 0 to 7, then the sign bit and
// 15-bit exponent in bytes 8 and 9.
std::array<std::uint8_t, 10> PackExtended(std::uint64_t mantissa, std::uint16_t signAndExponent)
{
    std::array<std::uint8_t, 10> bytes{};
    qToLittleEndian(mantissa, bytes.data());
    qToLittleEndian(signAndExponent, bytes.data() + 8);
    return bytes;
}

} // namespace

std::array<std::uint8_t, 10> ToExtended(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint16_t sign = (bits >> 63) ? 0x8000 : 0;
    const int exponent = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    // Zero of either sign keeps only its sign bit, with a zero exponent and mantissa.
    if (exponent == 0 && fraction == 0)
        return PackExtended(0, sign);
    if (exponent == 0x7FF) // infinity or NaN: the leading bit is explicit in the extended form
        return PackExtended((std::uint64_t(1) << 63) | (fraction << 11), sign | ExtendedMaxExponent);
    if (exponent == 0) {
        // Subnormal double: normalise, the extended exponent range holds it easily.
        const int top = 63 - std::countl_zero(fraction);
        const std::uint64_t mantissa = fraction << (63 - top);
        // The fraction's highest set bit is shifted up to bit 63, and the exponent drops by that
        // shift. For the smallest subnormal (fraction 1), top is 0 and the mantissa is 2^63. The
        // unbiased exponent is 0 - 52 - 1022 = -1074, stored as 16383 - 1074 = 15309.
        const int unbiased = top - 52 - (DoubleBias - 1);
        return PackExtended(mantissa, sign | std::uint16_t(unbiased + ExtendedBias));
    }
    // A double's 52-bit fraction has an implied leading 1, but the extended form stores that bit,
    // so it is set at bit 63 with the fraction shifted 11 places beneath it.
    const std::uint64_t mantissa = (std::uint64_t(1) << 63) | (fraction << 11);
    // For 1.0 (exponent 1023, fraction 0) this gives mantissa 0x8000000000000000 and exponent 1023
    // - 1023 + 16383 = 16383.
    return PackExtended(mantissa, sign | std::uint16_t(exponent - DoubleBias + ExtendedBias));
}

double FromExtended(const std::array<std::uint8_t, 10>& bytes)
{
    // The value is mantissa × 2^(exponent - 16383 - 63). For 1.0 that is 2^63 × 2^-63 = 1.
    const auto mantissa = qFromLittleEndian<std::uint64_t>(bytes.data());
    const auto signAndExponent = qFromLittleEndian<std::uint16_t>(bytes.data() + 8);
    const bool negative = signAndExponent & 0x8000;
    const int exponent = signAndExponent & ExtendedMaxExponent;
    double magnitude;
    // The shift drops the explicit leading bit, so only an all-zero fraction below it reads as
    // infinity; any other bit there makes NaN.
    if (exponent == ExtendedMaxExponent)
        magnitude = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::quiet_NaN();
    else
        // The 64-bit mantissa converts to the nearest double; scaling by a power of two is exact
        // except where the result leaves the double range.
        magnitude = std::ldexp(static_cast<double>(mantissa), exponent - ExtendedBias - 63);
    // The sign is applied last, so a zero with its sign bit set comes back as -0.0.
    return negative ? -magnitude : magnitude;
}

// ---- Writing --------------------------------------------------------------------------------

void ValueWriter::WriteRaw(const void* data, int size) { bytes_.append(static_cast<const char*>(data), size); }

template<typename T>
void ValueWriter::WriteLittleEndian(T value)
{
    // qToLittleEndian swaps the bytes only on a big-endian machine; the result is then appended
    // byte for byte.
    const T little = qToLittleEndian(value);
    WriteRaw(&little, sizeof little);
}

void ValueWriter::WriteTag(ValueTag tag) { bytes_.append(char(tag)); }

// These are the four bytes that ExpectSignature checks for when reading.
void ValueWriter::WriteSignature() { bytes_.append("TPF0", 4); }

void ValueWriter::WriteShortString(const QString& text)
{
    // No lossless check is asked for here. The bytes are cut to 255 so that their count fits the
    // single length byte written before them.
    const QByteArray data = EncodeWindows1252(text, nullptr).left(255);
    bytes_.append(char(data.size()));
    bytes_.append(data);
}

void ValueWriter::WriteInteger(std::int64_t value)
{
    // Uses the smallest integer tag that holds the value. For example, 100 takes vaInt8 with one
    // byte, 1000 takes vaInt16, and 70000 takes vaInt32.
    if (value >= -128 && value <= 127) {
        WriteTag(ValueTag::vaInt8);
        bytes_.append(char(std::int8_t(value)));
    } else if (value >= -32768 && value <= 32767) {
        WriteTag(ValueTag::vaInt16);
        WriteLittleEndian(std::int16_t(value));
    } else {
        WriteTag(ValueTag::vaInt32);
        // Values beyond 32 bits are clamped, so 5,000,000,000 is written as 2,147,483,647;
        // ReadInteger reads no wider form.
        const std::int64_t clamped = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max());
        WriteLittleEndian(std::int32_t(clamped));
    }
}

void ValueWriter::WriteFloat(double value)
{
    // Every float goes out as an extended value, even a whole number; ReadFloat accepts integer
    // tags as well.
    WriteTag(ValueTag::vaExtended);
    const std::array<std::uint8_t, 10> bytes = ToExtended(value);
    WriteRaw(bytes.data(), int(bytes.size()));
}

void ValueWriter::WriteString(const QString& text)
{
    bool lossless = false;
    const QByteArray data = EncodeWindows1252(text, &lossless);
    // Text that Windows-1252 cannot hold in full is written as UTF-8 after a 32-bit length, so no
    // character is lost.
    if (!lossless) {
        const QByteArray utf8 = text.toUtf8();
        WriteTag(ValueTag::vaUTF8String);
        WriteLittleEndian(std::uint32_t(utf8.size()));
        bytes_.append(utf8);
        return;
    }
    // Windows-1252 text under 256 bytes gets a one-byte length. Longer text, such as 300 bytes,
    // takes vaLString with a 32-bit length.
    if (data.size() < 256) {
        WriteTag(ValueTag::vaString);
        bytes_.append(char(data.size()));
    } else {
        WriteTag(ValueTag::vaLString);
        WriteLittleEndian(std::int32_t(data.size()));
    }
    bytes_.append(data);
}

void ValueWriter::WriteIdent(const QString& name)
{
    // The three names with tags of their own are matched without regard to case and written as the
    // bare tag, so "TRUE" reads back as "True". Any other name is written as a short string after
    // vaIdent.
    if (name.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        WriteTag(ValueTag::vaFalse);
    else if (name.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        WriteTag(ValueTag::vaTrue);
    else if (name.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
        WriteTag(ValueTag::vaNil);
    else {
        WriteTag(ValueTag::vaIdent);
        WriteShortString(name);
    }
}

void ValueWriter::WriteBoolean(bool value) { WriteTag(value ? ValueTag::vaTrue : ValueTag::vaFalse); }

void ValueWriter::WriteBinary(const QByteArray& data)
{
    WriteTag(ValueTag::vaBinary);
    // The data follows a 32-bit signed length.
    WriteLittleEndian(std::int32_t(data.size()));
    bytes_.append(data);
}

void ValueWriter::WriteSet(const QStringList& members)
{
    WriteTag(ValueTag::vaSet);
    for (const QString& member : members)
        WriteShortString(member);
    // This zero length byte is the empty short string at which ReadSet stops.
    bytes_.append(char(0));
}

// ---- Reading --------------------------------------------------------------------------------

void ValueReader::Fail(const QString& message) const
{
    // Every reading failure passes through here, so a message ends with the position, as in
    // "Invalid stream format (at byte 12)".
    throw EReadError(message + QStringLiteral(" (at byte %1)").arg(pos_));
}

const char* ValueReader::Take(qsizetype count)
{
    // A negative count, as a 32-bit length with its top bit set gives, is refused like one that
    // runs past the end. Fail throws before pos_ moves, so nothing is taken.
    if (count < 0 || count > Remaining())
        Fail(QStringLiteral("Unexpected end of the stream"));
    // The pointer is into the reader's own bytes; each caller copies from it at once.
    const char* data = bytes_.constData() + pos_;
    pos_ += count;
    return data;
}

std::uint8_t ValueReader::TakeByte() { return static_cast<std::uint8_t>(*Take(1)); }

template<typename T>
T ValueReader::TakeLittleEndian()
{
    // Take has already checked that sizeof(T) bytes remain, so this unaligned read stays inside
    // the buffer.
    return qFromLittleEndian<T>(Take(sizeof(T)));
}

// The count is checked against what is left before the bytes are copied.
QByteArray ValueReader::TakeCounted(qsizetype count)
{
    const char* data = Take(count);
    return QByteArray(data, count);
}

QString ValueReader::TakeWindows1252(qsizetype count)
{
    const char* data = Take(count);
    return DecodeWindows1252(QByteArrayView(data, count));
}

QString ValueReader::TakeUtf8(qsizetype count)
{
    const char* data = Take(count);
    // The byte-order mark is kept as a character: it may be part of the text.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(data, count));
    if (decoder.hasError())
        Fail(QStringLiteral("Invalid UTF-8 text"));
    return text;
}

ValueTag ValueReader::PeekTag() const
{
    // The next tag is only looked at, not consumed, and whether it is known is left to ReadTag.
    if (AtEnd())
        Fail(QStringLiteral("Unexpected end of the stream"));
    return ValueTag(std::uint8_t(bytes_.at(pos_)));
}

ValueTag ValueReader::ReadTag()
{
    const std::uint8_t tag = TakeByte();
    // Tags numbered up to vaNil are accepted, and vaUTF8String besides; any other byte fails.
    if (tag > std::uint8_t(ValueTag::vaNil) && tag != std::uint8_t(ValueTag::vaUTF8String))
        Fail(QStringLiteral("Unknown value tag %1").arg(tag));
    return ValueTag(tag);
}

void ValueReader::ExpectTag(ValueTag tag)
{
    // The tag byte is consumed whether or not it matches.
    if (ReadTag() != tag)
        Fail(QStringLiteral("Invalid stream format"));
}

void ValueReader::ExpectSignature()
{
    // The four bytes are taken first, so a stream shorter than four bytes fails as an unexpected
    // end rather than as a missing signature.
    if (QByteArray(Take(4), 4) != QByteArrayLiteral("TPF0"))
        Fail(QStringLiteral("Invalid stream format: missing object signature"));
}

// One length byte, then that many Windows-1252 bytes; a zero length gives the empty string.
QString ValueReader::ReadShortString() { return TakeWindows1252(TakeByte()); }

std::int32_t ValueReader::ReadInteger()
{
    switch (ReadTag()) {
    // Narrow values are sign-extended to 32 bits, so the byte 0xFF under vaInt8 reads as -1.
    case ValueTag::vaInt8: return std::int8_t(TakeByte());
    case ValueTag::vaInt16: return TakeLittleEndian<std::int16_t>();
    case ValueTag::vaInt32: return TakeLittleEndian<std::int32_t>();
    default: Fail(QStringLiteral("Invalid property value: an integer was expected"));
    }
}

double ValueReader::ReadFloat()
{
    // A float written as an integer is accepted: any tag other than vaExtended is read as an
    // integer, which fails if it is not one.
    if (PeekTag() != ValueTag::vaExtended)
        return ReadInteger();
    ReadTag();
    std::array<std::uint8_t, 10> bytes{};
    std::memcpy(bytes.data(), Take(10), 10);
    return FromExtended(bytes);
}

QString ValueReader::ReadString()
{
    switch (ReadTag()) {
    case ValueTag::vaString: return TakeWindows1252(TakeByte());
    // A negative length, such as the bytes FF FF FF FF, is refused by Take.
    case ValueTag::vaLString: return TakeWindows1252(TakeLittleEndian<std::int32_t>());
    // An oversized UTF-8 length fails Take's check against the remaining bytes before anything is
    // decoded.
    case ValueTag::vaUTF8String: return TakeUtf8(TakeLittleEndian<std::uint32_t>());
    default: Fail(QStringLiteral("Invalid property value: a string was expected"));
    }
}

QString ValueReader::ReadIdent()
{
    // Accepts the three tags that WriteIdent writes for its special names and returns each with
    // one fixed spelling.
    switch (ReadTag()) {
    case ValueTag::vaIdent: return ReadShortString();
    case ValueTag::vaFalse: return QStringLiteral("False");
    case ValueTag::vaTrue: return QStringLiteral("True");
    case ValueTag::vaNil: return QStringLiteral("nil");
    default: Fail(QStringLiteral("Invalid property value: an identifier was expected"));
    }
}

bool ValueReader::ReadBoolean()
{
    switch (ReadTag()) {
    case ValueTag::vaFalse: return false;
    case ValueTag::vaTrue: return true;
    default: Fail(QStringLiteral("Invalid property value: True or False was expected"));
    }
}

QByteArray ValueReader::ReadBinary()
{
    ExpectTag(ValueTag::vaBinary);
    return TakeCounted(TakeLittleEndian<std::int32_t>());
}

QStringList ValueReader::ReadSet()
{
    ExpectTag(ValueTag::vaSet);
    QStringList members;
    // Members are read until the first empty short string. A stream that ends first fails in Take.
    for (QString member = ReadShortString(); !member.isEmpty(); member = ReadShortString())
        members.append(member);
    return members;
}

// Steps over one whole value by reading it and dropping the result, so every check of the readers
// applies to skipped data too. depth counts list nesting and is compared with MaxDepth before any
// byte is read.
void ValueReader::SkipValue(int depth)
{
    if (depth > MaxDepth)
        Fail(QStringLiteral("Lists nested too deeply"));
    switch (PeekTag()) {
    case ValueTag::vaList:
        // A list is its tag, any number of values, then vaNull. Each nested value goes one level
        // deeper, so a run of nested vaList tags fails at MaxDepth rather than exhausting the
        // stack.
        ReadTag();
        while (PeekTag() != ValueTag::vaNull)
            SkipValue(depth + 1);
        ReadTag();
        break;
    case ValueTag::vaInt8:
    case ValueTag::vaInt16:
    case ValueTag::vaInt32: ReadInteger(); break;
    case ValueTag::vaExtended: ReadFloat(); break;
    case ValueTag::vaString:
    case ValueTag::vaLString:
    case ValueTag::vaUTF8String: ReadString(); break;
    case ValueTag::vaIdent:
    case ValueTag::vaFalse:
    case ValueTag::vaTrue:
    case ValueTag::vaNil: ReadIdent(); break;
    case ValueTag::vaBinary: ReadBinary(); break;
    case ValueTag::vaSet: ReadSet(); break;
    // vaNull only ends a list and is not a value in itself, so meeting it here means the stream is
    // malformed.
    case ValueTag::vaNull: Fail(QStringLiteral("Invalid stream format"));
    default: ReadTag(); // an unknown tag: fails
    }
}
