/*
 * Checks a tagged binary value stream in both directions. Each test writes values with
 * ValueWriter, compares the bytes with expected hex, and reads them back with ValueReader. Other
 * tests feed the reader hand-built damaged bytes and expect EReadError. The first byte of every
 * value is a tag that chooses its form, so the cases pin down which tag each value takes, how wide
 * its count is, how its text is encoded and where the reader stops. Hex and Written keep each case
 * to one line.
 */
#include <QByteArray>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/ValueStream.h"

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Runs the lambda on a fresh writer and returns everything it produced, so a case can compare the
// exact bytes of a single value.
QByteArray Written(const std::function<void(ValueWriter&)>& write)
{
    ValueWriter writer;
    write(writer);
    return writer.Bytes();
}

} // namespace

TEST(ValueStream, IntegersTakeTheSmallestTag)
{
    // Each value sits at or just past a range edge. 127 and -128 still fit the one-byte form, 128
    // and -129 need two bytes, and 32768 and -32769 need four. The value follows the tag
    // little-endian, so 128 becomes 03 80 00 and 200 becomes 03 c8 00.
    const struct {
        std::int64_t value;
        const char* hex;
    } cases[] = {
        {0, "0200"},        {127, "027f"},         {-128, "0280"},         {128, "038000"},
        {-129, "037fff"},   {200, "03c800"},       {-5, "02fb"},           {32767, "03ff7f"},
        {-32768, "030080"}, {32768, "0400800000"}, {-32769, "04ff7fffff"},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = Written([&](ValueWriter& w) { w.WriteInteger(c.value); });
        EXPECT_EQ(bytes.toHex(), QByteArray(c.hex)) << c.value;
        ValueReader reader(bytes);
        // Reading back proves the reader sign-extends each width: 02 fb must return -5, not 251.
        EXPECT_EQ(reader.ReadInteger(), c.value);
    }
}

TEST(ValueStream, ExtendedNumbersAreExactBothWays)
{
    // A float is tag 05 followed by a ten-byte extended value: eight mantissa bytes with an
    // explicit leading bit, then a sign-and-exponent word, both little-endian. So 1.0 is mantissa
    // 0x8000000000000000 with exponent 0x3fff, and -2.0 sets the sign bit with exponent 0x4000.
    EXPECT_EQ(Written([](ValueWriter& w) { w.WriteFloat(1.0); }).toHex(), QByteArray("050000000000000080ff3f"));
    EXPECT_EQ(Written([](ValueWriter& w) { w.WriteFloat(-2.0); }).toHex(), QByteArray("05000000000000008000c0"));
    EXPECT_EQ(Written([](ValueWriter& w) { w.WriteFloat(0.0); }).toHex(), QByteArray("0500000000000000000000"));
    // Every double fits the extended form without loss, so each one must come back bit for bit,
    // including the smallest subnormal, a value near the double maximum, and infinity.
    const double values[] = {double(0.188f), 2.65,        double(2.65f),
                             -0.5,           1e-300,      5e-324,
                             1.7e308,        -123456.789, std::numeric_limits<double>::infinity()};
    for (double value : values) {
        ValueReader reader(Written([&](ValueWriter& w) { w.WriteFloat(value); }));
        EXPECT_EQ(reader.ReadFloat(), value) << value;
    }
    // 0.188 held in single precision is widened, not rounded back to 0.188.
    EXPECT_NE(FromExtended(ToExtended(double(0.188f))), 0.188);
    // A mantissa beyond double precision rounds to the nearest double.
    std::array<std::uint8_t, 10> third{0xAB, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFD, 0x3F};
    // This mantissa has 64 significant bits against a double's 53, so the conversion has to round;
    // EXPECT_DOUBLE_EQ allows for that last-bit difference.
    EXPECT_DOUBLE_EQ(FromExtended(third), 1.0 / 3.0);
}

TEST(ValueStream, StringsIdentifiersSetsAndBinaries)
{
    // A short string has a one-byte count, so 255 characters is its limit (06 ff). At 300
    // characters the writer switches to tag 0c with a four-byte count, 0x012c.
    EXPECT_EQ(Written([](ValueWriter& w) { w.WriteString(QString(255, QLatin1Char('a'))); }).left(2).toHex(),
              QByteArray("06ff"));
    EXPECT_EQ(Written([](ValueWriter& w) { w.WriteString(QString(300, QLatin1Char('a'))); }).left(5).toHex(),
              QByteArray("0c2c010000"));
    // TRUE is written as the single tag byte 09, while clRed is written as tag 07, a count of 5
    // and its five bytes.
    EXPECT_EQ(Written([](ValueWriter& w) { w.WriteIdent(QStringLiteral("TRUE")); }).toHex(), QByteArray("09"));
    EXPECT_EQ(Written([](ValueWriter& w) { w.WriteIdent(QStringLiteral("clRed")); }).toHex(),
              QByteArray("0705636c526564"));

    // One writer holds values of every kind in a row, so the reads below also check that each read
    // leaves the reader exactly at the next value, ending with AtEnd.
    ValueWriter writer;
    writer.WriteString(QString(300, QLatin1Char('x')));
    writer.WriteSet({QStringLiteral("fsBold"), QStringLiteral("fsItalic")});
    writer.WriteSet({});
    writer.WriteBinary(QByteArray("\x01\x02", 2));
    writer.WriteIdent(QStringLiteral("nil"));
    ValueReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadString(), QString(300, QLatin1Char('x')));
    EXPECT_EQ(reader.ReadSet(), QStringList({"fsBold", "fsItalic"}));
    // An empty set is still a value of its own and must not swallow the binary that follows it.
    EXPECT_TRUE(reader.ReadSet().isEmpty());
    EXPECT_EQ(reader.ReadBinary(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(reader.ReadIdent(), QStringLiteral("nil"));
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ValueStream, DamagedStreamsFailCleanly)
{
    // Each case pairs broken bytes with the read that must throw. Some end early, or carry a count
    // the data can't meet, such as 00 00 00 80, which is negative as a signed 32-bit value. Others
    // hold a tag outside the format, a list that never closes with 00, or 500 list-opening bytes
    // nested in a row.
    const struct {
        const char* what;
        QByteArray bytes;
        std::function<void(ValueReader&)> read;
    } cases[] = {
        {"truncated integer", Hex("0480"), [](ValueReader& r) { r.ReadInteger(); }},
        {"truncated extended", Hex("050000"), [](ValueReader& r) { r.ReadFloat(); }},
        {"huge long string", Hex("0cffffff7f41"), [](ValueReader& r) { r.ReadString(); }},
        {"negative long string", Hex("0c00000080"), [](ValueReader& r) { r.ReadString(); }},
        {"huge binary", Hex("0affffff7f"), [](ValueReader& r) { r.ReadBinary(); }},
        {"short string past the end", Hex("0605616263"), [](ValueReader& r) { r.ReadString(); }},
        {"unknown tag", Hex("1f"), [](ValueReader& r) { r.SkipValue(); }},
        {"unknown tag in a list", Hex("01020a1f00"), [](ValueReader& r) { r.SkipValue(); }},
        {"endless list", Hex("010203"), [](ValueReader& r) { r.SkipValue(); }},
        {"nesting too deep", QByteArray(500, '\x01'), [](ValueReader& r) { r.SkipValue(); }},
        {"string where an integer belongs", Hex("060141"), [](ValueReader& r) { r.ReadInteger(); }},
        {"missing signature", Hex("54504631"), [](ValueReader& r) { r.ExpectSignature(); }},
        {"empty stream", QByteArray(), [](ValueReader& r) { r.ReadTag(); }},
    };
    // A fresh reader for each case, so no reader state carries from one case into the next.
    for (const auto& c : cases) {
        ValueReader reader(c.bytes);
        EXPECT_THROW(c.read(reader), EReadError) << c.what;
    }
}

TEST(ValueStream, TextIsWindows1252AndUtf8OnlyWhereThatCannotCarryIt)
{
    // The euro sign, typographic quotes and dashes take their single bytes, the undefined bytes
    // stand for themselves: single-byte text reads and writes unchanged.
    const QByteArray singleByte = Hex("0607809394968d9d41");
    // These bytes read as the single-byte short-string form, tag 06 with a count of 7.
    ValueReader cp1252(singleByte);
    const QString read = cp1252.ReadString();
    EXPECT_EQ(read, QStringLiteral("\u20AC\u201C\u201D\u2013\u008D\u009DA"));
    // Text in which every character has a Windows-1252 byte is written back as tag 06, not as
    // UTF-8, which is why the bytes match the input exactly.
    EXPECT_EQ(Written([&](ValueWriter& w) { w.WriteString(read); }), singleByte);

    // Text with a character outside Windows-1252 takes tag 14 and a four-byte count of UTF-8
    // bytes, not characters. The euro sign plus Cyrillic Pe is 3 + 2 = 5 bytes; one emoji, two
    // UTF-16 units, is 4 bytes.
    const struct {
        QString text;
        const char* hex;
    } utf8[] = {
        {QStringLiteral("\u03A9"), "1402000000cea9"},
        {QStringLiteral("\u20AC\u041F"), "1405000000e282acd09f"},
        {QStringLiteral("\uFEFF\u6F22"), "1406000000efbbbfe6bca2"}, // a leading byte-order mark is text
        {QString::fromUcs4(U"\U0001F600"), "1404000000f09f9880"},
    };
    for (const auto& c : utf8) {
        const QByteArray bytes = Written([&](ValueWriter& w) { w.WriteString(c.text); });
        EXPECT_EQ(bytes.toHex(), QByteArray(c.hex)) << c.hex;
        // The trailing integer 1 (02 01) proves that both reading and skipping consume exactly the
        // counted bytes and no more.
        ValueReader reader(bytes + Hex("0201"));
        EXPECT_EQ(reader.ReadString(), c.text) << c.hex;
        ValueReader skipping(bytes + Hex("0201"));
        skipping.SkipValue();
        EXPECT_EQ(skipping.ReadInteger(), 1) << c.hex;
    }
    // Names stay single-byte short strings.
    EXPECT_EQ(Written([](ValueWriter& w) { w.WriteShortString(QStringLiteral("\u03A9\u20AC")); }).toHex(),
              QByteArray("023f80"));
}

TEST(ValueStream, DamagedUtf8StringsFailCleanly)
{
    const struct {
        const char* what;
        const char* hex;
    } cases[] = {
        {"count past the end", "140500000041424344"},
        {"count of four gigabytes", "14ffffffff41"},
        {"count cut short", "140100"},
        {"invalid byte", "1402000000c328"},
        {"lone continuation byte", "140100000080"},
        {"sequence cut short", "1402000000e282"},
        {"overlong form", "1402000000c0af"},
        {"encoded surrogate", "1403000000eda080"},
        {"beyond the last code point", "1404000000f4908080"},
        {"five-byte form", "1405000000f888808080"},
    };
    // Every case goes through both ReadString and SkipValue, so skipping must check the count and
    // the UTF-8 bytes as strictly as reading does.
    for (const auto& c : cases) {
        ValueReader reader(Hex(c.hex));
        EXPECT_THROW(reader.ReadString(), EReadError) << c.what;
        ValueReader skipping(Hex(c.hex));
        EXPECT_THROW(skipping.SkipValue(), EReadError) << c.what;
    }
}
