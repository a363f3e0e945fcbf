#include <gtest/gtest.h>

#include "platform/Windows1252.h"

using namespace platform;

TEST(Windows1252, EveryByteDecodesAndEncodesBackToItself)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    const QString text = DecodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    bool lossless = false;
    EXPECT_EQ(EncodeWindows1252(text, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Windows1252, TheHighControlRangeHoldsTypographyAndTheUndefinedBytesStayControls)
{
    const struct {
        unsigned char byte;
        char16_t character;
    } cases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F},
        {0x90, 0x0090}, {0x93, 0x201C}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
        {0x41, u'A'},   {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto& c : cases) {
        const char byte = static_cast<char>(c.byte);
        EXPECT_EQ(DecodeWindows1252(QByteArrayView(&byte, 1)), QString(QChar(c.character))) << int(c.byte);
        EXPECT_EQ(EncodeWindows1252(QString(QChar(c.character)), nullptr), QByteArray(1, byte)) << int(c.byte);
    }
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    const struct {
        QString text;
        QByteArray bytes;
        bool lossless;
    } cases[] = {
        {QStringLiteral("caf\u00e9 \u20ac5"), QByteArray("caf\xe9 \x80" "5"), true},
        {QStringLiteral("\u03a9-label.QZ"), QByteArray("?-label.QZ"), false},
        {QStringLiteral("\u0416\u4e2d"), QByteArray("??"), false},
        {QString::fromUcs4(U"a\U0001F600b"), QByteArray("a?b"), false},
        {QStringLiteral("\u0080\u009f"), QByteArray("??"), false}, // controls the code page replaced
    };
    for (const auto& c : cases) {
        bool lossless = !c.lossless;
        EXPECT_EQ(EncodeWindows1252(c.text, &lossless), c.bytes) << c.text.toStdString();
        EXPECT_EQ(lossless, c.lossless) << c.text.toStdString();
    }
}
