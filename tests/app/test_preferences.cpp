#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "app/Preferences.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

using namespace platform;

namespace {

QString WriteText(const QString& fileName, const QString& text)
{
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text))
        QTextStream(&file) << text;
    return fileName;
}

QString ReadText(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

TEST(Preferences, AFirstStartGivesTheDefaults)
{
    QTemporaryDir folder;
    const IniFile ini(folder.filePath(QStringLiteral("QZ.INI")));
    const TPreferences p = ReadPreferences(ini);
    EXPECT_EQ(p, TPreferences());
    EXPECT_EQ(p.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(p.FontSize, 10);
    EXPECT_TRUE(p.ShowHints);
    EXPECT_FALSE(p.UseMM);
}

TEST(Preferences, ValuesRoundTripAndDamagedNumbersGiveDefaults)
{
    QTemporaryDir folder;
    const QString name = WriteText(folder.filePath(QStringLiteral("QZ.INI")),
                                   QStringLiteral("; kept\n[Printer]\nTopMarginNudge=abc\nLeftMarginNudge= -3 \n"
                                                  "[default font]\nunderline=1\nBold=7\n\n[Other]\nx=y\n"));
    IniFile ini(name);
    TPreferences p = ReadPreferences(ini);
    EXPECT_EQ(p.TopMarginNudge, 0);
    EXPECT_EQ(p.LeftMarginNudge, -3);
    EXPECT_TRUE(p.FontUnderline) << "names match without regard to case";
    EXPECT_TRUE(p.FontBold) << "any integer other than 0 is true";

    p.HorizontalSpacing = 5;
    p.FontName = QStringLiteral("Times New Roman");
    p.ShowHints = false;
    WritePreferences(ini, p);
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadPreferences(IniFile(name)), p);
    const QString text = ReadText(name);
    EXPECT_TRUE(text.contains(QStringLiteral("[Misc]\nShow Hints=0\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("; kept\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Other]\nx=y\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("underline=1\n"))) << "an existing key keeps its line";
}

TEST(Preferences, TheSettingsFileIsFoundInAnyLetterCase)
{
    QTemporaryDir folder;
    setWritableFolderOverride(folder.path() + QLatin1Char('/'));
    EXPECT_EQ(PreferencesFileName(), folder.filePath(QStringLiteral("QZ.INI")));
    WriteText(folder.filePath(QStringLiteral("qz.ini")), QStringLiteral("[User]\nUseMM=1\n"));
    EXPECT_EQ(PreferencesFileName(), folder.filePath(QStringLiteral("qz.ini")));
    EXPECT_TRUE(ReadPreferences(IniFile(PreferencesFileName())).UseMM);
    setWritableFolderOverride(QString());
}

TEST(Placement, StoredRectanglesMoveOntoTheScreenWithoutShrinking)
{
    EXPECT_EQ(MovedOntoScreen({300, 50, 1300, 650}, QSize(800, 600)), (TRect{-200, 0, 800, 600}));
    EXPECT_EQ(MovedOntoScreen({300, 50, 700, 450}, QSize(800, 600)), (TRect{300, 50, 700, 450}));
    EXPECT_EQ(PlacementSection(QStringLiteral("TQZMainScreen"), 96), QStringLiteral("TQZMainScreen_Placement"));
    EXPECT_EQ(PlacementSection(QStringLiteral("TQZMainScreen"), 120), QStringLiteral("TQZMainScreen_Placement120"));
}

TEST(Placement, DialogsCentreOverTheMainWindowUnlessItIsMaximised)
{
    const QSize screen(1280, 1024);
    const QRect main(100, 50, 801, 600);
    EXPECT_EQ(CentredPosition(QSize(300, 200), main, false, false, screen), QPoint(350, 250));
    EXPECT_EQ(CentredPosition(QSize(300, 201), main, true, false, screen), QPoint(490, 411));
    EXPECT_EQ(CentredPosition(QSize(801, 600), main, false, true, screen), QPoint(239, 212));
    EXPECT_EQ(CentredPosition(QSize(900, 700), QRect(0, 0, 800, 600), false, false, screen), QPoint(-50, -50));
}
