#pragma once

// The value encoding of label files, clipboard files and the template catalogue: every value
// starts with a one-byte tag; integers take the smallest tag that holds them, floats are 80-bit
// extended numbers, text is single-byte Windows-1252 characters, or UTF-8 for text that code page
// cannot carry. Little-endian throughout.
//
// The reader works on bytes held in memory and checks every length against the bytes that are
// left before it allocates anything, so a damaged or hostile stream ends in EReadError and
// never in a crash or a huge allocation.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "platform/UserError.h"

enum class ValueTag : std::uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    // Text that Windows-1252 cannot carry: a 4-byte count of UTF-8 bytes, then the bytes.
    vaUTF8String = 20,
};

// A stream that cannot be read as what it should be.
class EReadError : public platform::EUserError {
public:
    using EUserError::EUserError;
};

// The 10 bytes of an 80-bit extended number (64-bit mantissa with explicit leading bit, then sign
// and 15-bit exponent), converted exactly from and, rounded to nearest, to a double.
std::array<std::uint8_t, 10> ToExtended(double value);
double FromExtended(const std::array<std::uint8_t, 10>& bytes);

class ValueWriter {
public:
    const QByteArray& Bytes() const { return bytes_; }

    void WriteTag(ValueTag tag);
    void WriteSignature(); // "TPF0"
    // 1 length byte and at most 255 Windows-1252 characters, no tag (class, object and property
    // names).
    void WriteShortString(const QString& text);
    void WriteInteger(std::int64_t value); // smallest integer tag; values beyond 32 bits are clamped
    void WriteFloat(double value);
    // vaString below 256 characters, else vaLString; vaUTF8String when the text holds a character
    // that Windows-1252 cannot carry.
    void WriteString(const QString& text);
    // False, True and nil (any case) become their own tags, any other name vaIdent.
    void WriteIdent(const QString& name);
    void WriteBoolean(bool value);
    void WriteBinary(const QByteArray& data);
    void WriteSet(const QStringList& members);

private:
    void WriteRaw(const void* data, int size);
    template<typename T>
    void WriteLittleEndian(T value);

    QByteArray bytes_;
};

class ValueReader {
public:
    // Nesting deeper than this is refused as damage.
    static constexpr int MaxDepth = 64;

    explicit ValueReader(QByteArray bytes)
        : bytes_(std::move(bytes))
    {
    }

    qsizetype Position() const { return pos_; }
    qsizetype Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return Remaining() == 0; }

    ValueTag PeekTag() const;
    ValueTag ReadTag();
    void ExpectTag(ValueTag tag);
    void ExpectSignature();
    QString ReadShortString();
    // Any integer tag.
    std::int32_t ReadInteger();
    // An extended number, or an integer converted.
    double ReadFloat();
    // vaString, vaLString or vaUTF8String; bytes that are not UTF-8 in the last are damage.
    QString ReadString();
    // vaIdent, vaFalse, vaTrue or vaNil, as the identifier's text.
    QString ReadIdent();
    bool ReadBoolean();
    QByteArray ReadBinary();
    QStringList ReadSet();
    // Skips one value of any kind (lists included, to MaxDepth levels).
    void SkipValue(int depth = 0);

    [[noreturn]] void Fail(const QString& message) const;

private:
    const char* Take(qsizetype count);
    std::uint8_t TakeByte();
    template<typename T>
    T TakeLittleEndian();
    QByteArray TakeCounted(qsizetype count);
    QString TakeWindows1252(qsizetype count);
    QString TakeUtf8(qsizetype count);

    QByteArray bytes_;
    qsizetype pos_ = 0;
};
