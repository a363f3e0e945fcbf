/*
 * Exercises how IniFile encodes text and how it copes with a file it cannot read sensibly. The
 * first test writes values through WriteString and Save, then reads them back through a fresh
 * IniFile on the same path. The other tests write raw bytes with WriteBytes and check what
 * ReadString returns for them.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/IniFile.h"

using namespace platform;

namespace {

// Returns the whole file, or an empty array when it cannot be opened.
QByteArray Bytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // A fatal assertion in a void helper only returns from the helper, so the calling test goes on
    // and reads whatever the file held before.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(IniFile, NamesOutsideLatin1AreWrittenInUtf8AndReadBack)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("QZ.INI"));
    const QString label = QStringLiteral("/home/\u0430\u043d\u044f/\u03a9-label.QZ");
    const QString font = QStringLiteral("\u5fae\u8f6f\u96c5\u9ed1");
    IniFile ini(name);
    ini.WriteString(QStringLiteral("MRU"), QStringLiteral("F0"), label);
    ini.WriteString(QStringLiteral("Default Font"), QStringLiteral("Name"), font);
    ASSERT_TRUE(ini.Save());

    // The raw bytes must hold the UTF-8 form of the label, not merely survive a round trip through
    // IniFile.
    EXPECT_TRUE(Bytes(name).contains(label.toUtf8()));
    const IniFile reread(name);
    EXPECT_EQ(reread.ReadString(QStringLiteral("MRU"), QStringLiteral("F0"), QString()), label);
    EXPECT_EQ(reread.ReadString(QStringLiteral("Default Font"), QStringLiteral("Name"), QString()), font);
}

TEST(IniFile, FilesThatAreNoUtf8ReadAsTheWesternWindowsCodePage)
{
    // Each case pairs raw file bytes with the string ReadString must give. Bytes that are not
    // valid UTF-8 are decoded as the Western Windows code page, valid UTF-8 is taken as it is, and
    // a leading byte order mark is skipped.
    const struct {
        QByteArray bytes;
        QString value;
    } cases[] = {
        {QByteArray("[MRU]\r\nF0=C:\\Labels\\Caf\xe9 \x80 5.QZ\r\n"),
         QStringLiteral("C:\\Labels\\Caf\u00e9 \u20ac 5.QZ")},
        {QByteArray("[MRU]\nF0=\x93quoted\x94 \x96 dash\n"), QStringLiteral("\u201cquoted\u201d \u2013 dash")},
        {QByteArray("[MRU]\nF0=Caf\xc3\xa9.QZ\n"), QStringLiteral("Caf\u00e9.QZ")},
        {QByteArray("\xef\xbb\xbf[MRU]\nF0=a.QZ\n"), QStringLiteral("a.QZ")}, // a byte order mark
    };
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("QZ.INI"));
    for (const auto& c : cases) {
        WriteBytes(name, c.bytes);
        // Streaming the raw bytes names the case that failed.
        EXPECT_EQ(IniFile(name).ReadString(QStringLiteral("MRU"), QStringLiteral("F0"), QString()), c.value)
            << c.bytes.toStdString();
    }
}

TEST(IniFile, ADeviceInPlaceOfTheSettingsFileReadsAsEmpty)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("QZ.INI"));
    // The settings path becomes a symbolic link to an endless device, and ReadString must still
    // return the given default.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), name));
    EXPECT_EQ(IniFile(name).ReadString(QStringLiteral("MRU"), QStringLiteral("F0"), QStringLiteral("none")),
              QStringLiteral("none"));
}
