/*
 * Checks the Windows-1252 codec: decoding turns each of the 256 bytes into one character, and
 * encoding turns the characters back and reports through a flag whether any character had to be
 * replaced.
 */
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include "platform/Windows1252.h"

using namespace platform;

TEST(Windows1252, EveryByteDecodesAndEncodesBackToItself)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    // The bytes the code page leaves undefined (0x81, 0x8d, 0x8f, 0x90, 0x9d) decode to the C1
    // control of the same value, which is what lets all 256 bytes survive the round trip with
    // lossless still true.
    const QString text = DecodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    bool lossless = false;
    EXPECT_EQ(EncodeWindows1252(text, &lossless), all);
    EXPECT_TRUE(lossless);

    const struct {
        unsigned char byte;
        char16_t character;
    } mapped[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x85, u'\u2026'}, {0x8D, u'\u008D'},
        {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x93, u'\u201C'}, {0x94, u'\u201D'}, {0x96, u'\u2013'},
        {0x9D, u'\u009D'}, {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
    };
    for (const auto& m : mapped)
        EXPECT_EQ(text.at(m.byte).unicode(), m.character) << int(m.byte);
}

TEST(Windows1252, CharactersTheCodePageLacksBecomeOneQuestionMarkEach)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("\u03A9-label"), "?-label"},   // Greek
        {QStringLiteral("\u041F\u0440\u0438"), "???"}, // Cyrillic
        {QStringLiteral("\u6F22\u5B57"), "??"},        // CJK
        {QString::fromUcs4(U"\U0001F600!"), "?!"},     // outside the basic plane
        {QStringLiteral("\u0080"), "?"},               // a control character 0x80 does not carry
        {QString(QChar(0xD800)), "?"},                 // a lone surrogate
    };
    for (const auto& c : cases) {
        // The flag starts true, so each case proves the encoder clears it. A character beyond the
        // basic plane is two UTF-16 units but still yields a single question mark.
        bool lossless = true;
        EXPECT_EQ(EncodeWindows1252(c.text, &lossless), c.bytes) << c.text.toStdString();
        EXPECT_FALSE(lossless) << c.text.toStdString();
    }
}
