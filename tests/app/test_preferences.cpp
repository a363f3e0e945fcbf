/*
 * Checks how the settings file is read and written through IniFile and the preferences functions,
 * and how the placement helpers put windows and dialogs on the screen. Each test works in its own
 * QTemporaryDir. The settings file there is either absent, which gives the defaults, or written by
 * WriteText just before it is read. Tests that go through PreferencesFileName or RestorePlacement
 * point the writable folder at the temporary one and clear the override at the end, because it is
 * global state that later tests would otherwise inherit.
 */
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/Preferences.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

using namespace platform;

namespace {

// Returns the name it was given, so a call can be nested where the path is needed. If the file
// cannot be opened, nothing is written and the name is still returned.
QString WriteText(const QString& fileName, const QString& text)
{
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text))
        QTextStream(&file) << text;
    return fileName;
}

// Reads the whole file as Latin-1. A file that cannot be opened reads as an empty string, so the
// contains checks that use it then fail.
QString ReadText(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

TEST(Preferences, AFirstStartGivesTheDefaults)
{
    QTemporaryDir folder;
    // Nothing is written into the empty folder, so every value comes from the defaults, and the
    // result must equal a default-constructed TPreferences.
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
    // The text mixes lines that must survive a rewrite (a comment and an unknown section) with
    // awkward values: a nudge that is not a number, a nudge with spaces round it, and a font
    // section and key spelled in another letter case.
    const QString name = WriteText(folder.filePath(QStringLiteral("QZ.INI")),
                                   QStringLiteral("; kept\n[Printer]\nTopMarginNudge=abc\nLeftMarginNudge= -3 \n"
                                                  "[default font]\nunderline=1\nBold=7\n\n[Other]\nx=y\n"));
    IniFile ini(name);
    TPreferences p = ReadPreferences(ini);
    // "abc" does not parse, so the default 0 is used, while " -3 " still gives -3.
    EXPECT_EQ(p.TopMarginNudge, 0);
    EXPECT_EQ(p.LeftMarginNudge, -3);
    EXPECT_TRUE(p.FontUnderline) << "names match without regard to case";
    EXPECT_TRUE(p.FontBold) << "any integer other than 0 is true";

    p.HorizontalSpacing = 5;
    p.FontName = QStringLiteral("Times New Roman");
    p.ShowHints = false;
    WritePreferences(ini, p);
    ASSERT_TRUE(ini.Save());
    // A fresh IniFile reads the saved file from disk, so the comparison checks what was written
    // and not the object that was edited.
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
    // With no file in the folder, the upper-case name is given. Once a lower-case qz.ini exists,
    // that file is the one named and read.
    EXPECT_EQ(PreferencesFileName(), folder.filePath(QStringLiteral("QZ.INI")));
    WriteText(folder.filePath(QStringLiteral("qz.ini")), QStringLiteral("[User]\nUseMM=1\n"));
    EXPECT_EQ(PreferencesFileName(), folder.filePath(QStringLiteral("qz.ini")));
    EXPECT_TRUE(ReadPreferences(IniFile(PreferencesFileName())).UseMM);
    setWritableFolderOverride(QString());
}

TEST(Placement, StoredRectanglesMoveOntoTheScreenWithoutShrinking)
{
    // The first rectangle is 1000 by 600 on an 800 by 600 screen. Its right edge moves to 800,
    // which gives left -200, and its bottom moves from 650 to 600, which gives top 0; the size is
    // kept. Only a dpi other than 96 adds the number to the section name.
    EXPECT_EQ(MovedOntoScreen({300, 50, 1300, 650}, QSize(800, 600)), (TRect{-200, 0, 800, 600}));
    EXPECT_EQ(MovedOntoScreen({300, 50, 700, 450}, QSize(800, 600)), (TRect{300, 50, 700, 450}));
    EXPECT_EQ(PlacementSection(QStringLiteral("TQZMainScreen"), 96), QStringLiteral("TQZMainScreen_Placement"));
    EXPECT_EQ(PlacementSection(QStringLiteral("TQZMainScreen"), 120), QStringLiteral("TQZMainScreen_Placement120"));
}

TEST(Placement, DialogsCentreOverTheMainWindowUnlessItIsMaximised)
{
    const QSize screen(1280, 1024);
    const QRect main(100, 50, 801, 600);
    // The results are integer halves of the size differences. Over the window: 100 + (801 - 300) /
    // 2 = 350 and 50 + (600 - 200) / 2 = 250. With the third argument true, the dialog centres on
    // the screen instead: (1280 - 300) / 2 = 490 and (1024 - 201) / 2 = 411. The fourth argument
    // true also gives (1280 - 801) / 2 = 239. A dialog larger than the window gets (800 - 900) / 2
    // = -50, with no clamping.
    EXPECT_EQ(CentredPosition(QSize(300, 200), main, false, false, screen), QPoint(350, 250));
    EXPECT_EQ(CentredPosition(QSize(300, 201), main, true, false, screen), QPoint(490, 411));
    EXPECT_EQ(CentredPosition(QSize(801, 600), main, false, true, screen), QPoint(239, 212));
    EXPECT_EQ(CentredPosition(QSize(900, 700), QRect(0, 0, 800, 600), false, false, screen), QPoint(-50, -50));
}

TEST(Preferences, DamagedDefaultFontValuesGiveTheDefaultFont)
{
    struct Case {
        const char* lines;
        const char* name;
        int size;
    };
    // A blank name, even one of spaces, falls back to Arial and keeps a good size. A size of zero
    // or less, or one at the integer limit, falls back to 10 and keeps the name. Sizes 1 and 72
    // are accepted.
    const Case cases[] = {
        {"Name=\nSize=12\n", "Arial", 12},
        {"Name=   \nSize=12\n", "Arial", 12},
        {"Name=Courier New\nSize=-8\n", "Courier New", 10},
        {"Name=Courier New\nSize=0\n", "Courier New", 10},
        {"Name=Courier New\nSize=2147483647\n", "Courier New", 10},
        {"Name=Courier New\nSize=1\n", "Courier New", 1},
        {"Name=Courier New\nSize=72\n", "Courier New", 72},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString name = WriteText(folder.filePath(QStringLiteral("QZ.INI")),
                                       QStringLiteral("[Default Font]\n") + QString::fromLatin1(c.lines));
        const TPreferences p = ReadPreferences(IniFile(name));
        EXPECT_EQ(p.FontName, QString::fromLatin1(c.name)) << c.lines;
        EXPECT_EQ(p.FontSize, c.size) << c.lines;
    }
}

// A window restored from the settings file is on the screen, whatever the file holds, and the
// placement saved at once is that one.
TEST(Placement, RestoredWindowsLandOnTheScreen)
{
    struct Case {
        const char* lines;
        QRect expected;
    };
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int w = screen.width();
    const int h = screen.height();
    const Case cases[] = {
        {"Left=100\nTop=50\nRight=500\nBottom=350\n", QRect(100, 50, 400, 300)},
        {"Left=-3000\nTop=-2000\nRight=-2600\nBottom=-1700\n", QRect(0, 0, 400, 300)},
        {"Left=-50\nTop=20\nRight=350\nBottom=320\n", QRect(0, 20, 400, 300)},
        {"Left=5000\nTop=4000\nRight=5400\nBottom=4300\n", QRect(w - 400, h - 300, 400, 300)},
        // Larger than the screen: the size is kept, the far edges on the screen's.
        {"Left=-10\nTop=0\nRight=5000\nBottom=300\n", QRect(w - 5010, 0, 5010, 300)},
        // Values near the integer limits do not wrap round.
        {"Left=-2147483648\nTop=-2147483648\nRight=-2147483248\nBottom=-2147483348\n", QRect(0, 0, 400, 300)},
        {"Left=2147483000\nTop=2147483000\nRight=2147483400\nBottom=2147483300\n", QRect(w - 400, h - 300, 400, 300)},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        WriteText(folder.filePath(QStringLiteral("QZ.INI")),
                  QStringLiteral("[QWidget_Placement]\n") + QString::fromLatin1(c.lines));
        QWidget form;
        RestorePlacement(&form);
        EXPECT_EQ(form.geometry(), c.expected) << c.lines;
        // Reading the file back shows that RestorePlacement has already written the corrected
        // rectangle, so a damaged placement does not stay in the file.
        const IniFile saved(folder.filePath(QStringLiteral("QZ.INI")));
        const TRect stored{saved.ReadInteger(QStringLiteral("QWidget_Placement"), QStringLiteral("Left"), 0),
                           saved.ReadInteger(QStringLiteral("QWidget_Placement"), QStringLiteral("Top"), 0),
                           saved.ReadInteger(QStringLiteral("QWidget_Placement"), QStringLiteral("Right"), 0),
                           saved.ReadInteger(QStringLiteral("QWidget_Placement"), QStringLiteral("Bottom"), 0)};
        EXPECT_EQ(stored.ToQRect(), c.expected) << c.lines;
        setWritableFolderOverride(QString());
    }
}
