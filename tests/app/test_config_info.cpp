/*
 * Checks the configuration report that ConfigurationReport builds, as text lines, from a
 * TProgramFacts and a TEnvironmentFacts. It also checks the small parsers that derive memory,
 * processor and system locale facts from raw text. SampleProgram and SampleEnvironment give fixed
 * facts, so the whole report can be compared line by line, and each single test varies one fact
 * from them. The last tests drive the TConfigurationInfo dialog, which shows and copies the lines,
 * and the Help menu command that opens it on a main window whose writable folder is a temporary
 * one.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "app/ConfigInfo.h"
#include "app/Main.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "support/AnswerModal.h"
#include "support/MenuItems.h"
#include "support/RecordingPrompts.h"

using namespace platform;

namespace {

// A fixed user locale keeps the separators and formats in the expected text independent of the
// machine running the tests.
const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);

TEnvironmentFacts SampleEnvironment()
{
    TEnvironmentFacts e;
    e.SystemVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm), linux kernel 6.1.0-18-amd64");
    e.Architecture = QStringLiteral("x86_64");
    e.ProcessorType = QStringLiteral("Intel(R) Xeon(R) Processor");
    e.ScreenSize = QSize(1920, 1080);
    // 16 bits per pixel shows as 65,536 colors, 2 to the 16th.
    e.BitsPerPixel = 16;
    e.PixelsPerInch = 96;
    e.VideoDriver = QStringLiteral("xcb");
    e.Keyboard = QStringLiteral("Virtual core keyboard");
    e.Mouse = QStringLiteral("Virtual core pointer");
    // In order: memory load, then physical, swap and virtual totals each followed by the amount
    // available, all in bytes, as the expected report lines read them.
    e.Memory = {12, 8589934592, 7516192768, 2147483648, 2147483648, 6442450944, 5368709120};
    e.UserLocale = UnitedStates;
    // With the C locale as the system's, the language reads C and the country is empty.
    e.SystemLocale = QLocale::c();
    // Each printer has a name, a description, a location and a default flag. The expected lines
    // show the description for the first printer, the location for the second, which has no
    // description, and default after the default one.
    e.Printers = {{QStringLiteral("PDF"), QStringLiteral("Generic CUPS-PDF Printer"), QString(), true},
                  {QStringLiteral("Office"), QString(), QStringLiteral("Room 2"), false}};
    return e;
}

TProgramFacts SampleProgram()
{
    TProgramFacts p;
    p.Today = QDate(2024, 3, 5);
    p.Version = QStringLiteral("3.2d");
    p.ProgramFolder = QStringLiteral("/opt/tessaly/bin/");
    p.SettingsFile = QStringLiteral("/home/ann/.local/share/Tessaly/QZ.INI");
    p.Preferences.FontName = QStringLiteral("Times New Roman");
    p.Preferences.FontSize = 12;
    // Italic appears as the fourth field of the DeFFont line: Times New Roman,12,0,1,0.
    p.Preferences.FontItalic = true;
    // Nudges are in 1/32 inch and may be negative; they appear in the settings section as Top,
    // Left, Vert and Horz.
    p.Preferences.TopMarginNudge = -3;
    p.Preferences.LeftMarginNudge = 2;
    p.Preferences.VerticalSpacing = 0;
    p.Preferences.HorizontalSpacing = 8;
    return p;
}

} // namespace

TEST(ConfigurationReport, ListsProgramEnvironmentAndSettingsInOrder)
{
    // The report opens with the long date in the user locale and a blank line, then one block per
    // section separated by blank lines. The settings section is headed by the settings file's path
    // and is preceded by two blank lines.
    const QStringList expected{
        QStringLiteral("Tuesday, March 5, 2024"),
        QString(),
        QStringLiteral("[Product]"),
        QStringLiteral("Program:     \tTessaly"),
        QStringLiteral("Version:     \t3.2d"),
        QStringLiteral("Folder:      \t/opt/tessaly/bin/"),
        QString(),
        QStringLiteral("[Environment]"),
        QStringLiteral("System:      \tDebian GNU/Linux 12 (bookworm), linux kernel 6.1.0-18-amd64"),
        QStringLiteral("CPU:         \tProcessor:  x86_64 Intel(R) Xeon(R) Processor"),
        QStringLiteral("Video:       \t1920 x 1080 x 65,536 colors"),
        QStringLiteral("Video Driver:\txcb"),
        QStringLiteral("Keyboard:    \tVirtual core keyboard"),
        QStringLiteral("Mouse:       \tVirtual core pointer"),
        QStringLiteral("Font:        \tSmall Fonts in use"),
        QStringLiteral("Memory Load: \t12"),
        QStringLiteral("Phys Memory: \tTotal: 8,589,934,592;    Available: 7,516,192,768"),
        QStringLiteral("Swap Space:  \tTotal: 2,147,483,648;    Available: 2,147,483,648"),
        QStringLiteral("Virt Memory: \tTotal: 6,442,450,944;    Available: 5,368,709,120"),
        QStringLiteral("Language:    \tUser: English (United States);    System: C"),
        QStringLiteral("Country:     \tUser: US;    System: "),
        QStringLiteral("Date Format: \tShort: M/d/yy;    Long: dddd, MMMM d, yyyy"),
        QStringLiteral("Time Format: \tShort: h:mm AP;    Long: h:mm:ss AP t"),
        QString(),
        QStringLiteral("[Printers]"),
        QStringLiteral("PDF=Generic CUPS-PDF Printer, default"),
        QStringLiteral("Office=Room 2"),
        QString(),
        QStringLiteral("[International]"),
        QStringLiteral("Locale=en_US"),
        QStringLiteral("Decimal=."),
        QStringLiteral("Thousand=,"),
        QStringLiteral("Negative=-"),
        QStringLiteral("Currency=$"),
        QStringLiteral("Measure=Imperial (US)"),
        QStringLiteral("FirstDayOfWeek=Sunday"),
        QStringLiteral("AM=AM"),
        QStringLiteral("PM=PM"),
        QString(),
        QString(),
        QStringLiteral("[/home/ann/.local/share/Tessaly/QZ.INI]"),
        QString(),
        QStringLiteral("DeFFont      \tTimes New Roman,12,0,1,0"),
        QStringLiteral("Nudges:      \tTop:-3,Left:2,Vert:0,Horz:8   {1/32 inch}"),
    };
    const QStringList report = ConfigurationReport(SampleProgram(), SampleEnvironment());
    // Comparing the joined text as std::string makes a mismatch print the whole report in the
    // failure message.
    EXPECT_EQ(report.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST(ConfigurationReport, DeviceLinesStopAtTheFirstUnknownDevice)
{
    const struct {
        const char* driver;
        const char* keyboard;
        const char* mouse;
        QStringList expected;
    } cases[] = {
        {"wayland", "kbd", "", {QStringLiteral("Video Driver:\twayland"), QStringLiteral("Keyboard:    \tkbd")}},
        {"wayland", "", "mouse", {QStringLiteral("Video Driver:\twayland")}},
        {"", "kbd", "mouse", {}},
    };
    // Index 2 is the Video line, and the device lines follow from index 3. Driver, keyboard and
    // mouse appear in that order only up to the first empty one, so a known mouse after an empty
    // keyboard is left out, and the Font line comes straight after.
    for (const auto& c : cases) {
        TEnvironmentFacts e = SampleEnvironment();
        e.VideoDriver = QString::fromLatin1(c.driver);
        e.Keyboard = QString::fromLatin1(c.keyboard);
        e.Mouse = QString::fromLatin1(c.mouse);
        const QStringList lines = EnvironmentLines(e);
        ASSERT_EQ(lines.value(2).left(13), QStringLiteral("Video:       "));
        EXPECT_EQ(lines.mid(3, c.expected.size()), c.expected) << c.driver << '|' << c.keyboard;
        EXPECT_EQ(lines.value(3 + c.expected.size()).left(13), QStringLiteral("Font:        "))
            << c.driver << '|' << c.keyboard;
    }
}

TEST(ConfigurationReport, ValuesFromTheSystemKeepOnlyPrintableText)
{
    using Set = std::function<void(TProgramFacts&, TEnvironmentFacts&, const QString&)>;
    const struct {
        const char* what;
        Set set;
        QString raw;
        QString line;
    } cases[] = {
        {"pointer name ending in a control character",
         [](TProgramFacts&, TEnvironmentFacts& e, const QString& raw) { e.Mouse = raw; },
         QStringLiteral(u"Virtual core pointer\x01"), QStringLiteral("Mouse:       \tVirtual core pointer")},
        {"keyboard name with an escape sequence",
         [](TProgramFacts&, TEnvironmentFacts& e, const QString& raw) { e.Keyboard = raw; },
         QStringLiteral(u"\x1b[1mAT keyboard\x1b[0m"), QStringLiteral("Keyboard:    \t[1mAT keyboard[0m")},
        {"system name with line breaks and a tab",
         [](TProgramFacts&, TEnvironmentFacts& e, const QString& raw) { e.SystemVersion = raw; },
         QStringLiteral(u"Debian\r\nGNU/Linux\t12\n"), QStringLiteral("System:      \tDebian  GNU/Linux 12")},
        {"processor with DEL, next line and a zero width space",
         [](TProgramFacts&, TEnvironmentFacts& e, const QString& raw) { e.ProcessorType = raw; },
         QStringLiteral(u"Xeon\x7f\u0085\u200b"), QStringLiteral("CPU:         \tProcessor:  x86_64 Xeon")},
        {"driver with an embedded NUL",
         [](TProgramFacts&, TEnvironmentFacts& e, const QString& raw) { e.VideoDriver = raw; },
         QStringLiteral(u"xc\0b"), QStringLiteral("Video Driver:\txcb")},
        {"printer location across two lines, letters beyond the basic plane kept",
         [](TProgramFacts&, TEnvironmentFacts& e, const QString& raw) { e.Printers[1].Location = raw; },
         QStringLiteral(u"Raum\u00e4\n\U0001F5A8\x02"), QStringLiteral(u"Office=Raum\u00e4 \U0001F5A8")},
        {"program folder with a bell",
         [](TProgramFacts& p, TEnvironmentFacts&, const QString& raw) { p.ProgramFolder = raw; },
         QStringLiteral(u"/opt/tess\aaly/"), QStringLiteral("Folder:      \t/opt/tessaly/")},
    };
    for (const auto& c : cases) {
        TProgramFacts program = SampleProgram();
        TEnvironmentFacts environment = SampleEnvironment();
        // Each case sets one fact to raw text. The expected line shows control characters dropped,
        // each line break and tab turned into a space with none left at the end, and letters
        // outside the basic plane kept.
        c.set(program, environment, c.raw);
        const QStringList report = ConfigurationReport(program, environment);
        EXPECT_TRUE(report.contains(c.line)) << c.what;
        // No character anywhere in the report may be unprintable except the tab that separates
        // labels from values. Because toUcs4 reads a surrogate pair as one character, the printer
        // symbol counts as printable.
        for (const QString& line : report)
            for (const char32_t character : line.toUcs4())
                EXPECT_TRUE(character == U'\t' || QChar::isPrint(character))
                    << c.what << ": U+" << std::hex << unsigned(character) << " in " << line.toStdString();
    }
}

TEST(ConfigurationReport, FontLineFollowsThePixelsPerInch)
{
    // 96, 120 and 144 pixels per inch select the three font-size wordings.
    const std::pair<int, const char*> cases[] = {
        {96, "Small Fonts in use"}, {120, "Large Fonts in use"}, {144, "Custom font size in use"}};
    for (const auto& [pixelsPerInch, text] : cases) {
        TEnvironmentFacts e = SampleEnvironment();
        e.PixelsPerInch = pixelsPerInch;
        EXPECT_TRUE(EnvironmentLines(e).contains(QStringLiteral("Font:        \t") + QLatin1String(text)))
            << pixelsPerInch;
    }
}

TEST(ConfigurationReport, ColorCountUsesTheLocalesThousandsSeparator)
{
    // The count is 2 to the power of the bits per pixel, grouped with the locale's separator: the
    // German locale gives 65.536 and even the C locale groups with a comma. 32 bits counts the
    // same 16,777,216 as 24, and 30 bits shows as 30.
    const struct {
        int bitsPerPixel;
        QLocale locale;
        const char* expected;
    } cases[] = {
        {1, UnitedStates, "2"},           {4, UnitedStates, "16"},
        {8, UnitedStates, "256"},         {15, UnitedStates, "32,768"},
        {16, UnitedStates, "65,536"},     {16, QLocale(QLocale::German, QLocale::Germany), "65.536"},
        {24, UnitedStates, "16,777,216"}, {32, QLocale::c(), "16,777,216"},
        {30, UnitedStates, "30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorCount(c.bitsPerPixel, c.locale), QLatin1String(c.expected)) << c.bitsPerPixel;
}

TEST(ConfigurationReport, MemoryFiguresComeFromMeminfoInBytes)
{
    const QByteArray meminfo = "MemTotal:        8000000 kB\n"
                               "MemFree:          500000 kB\n"
                               "MemAvailable:    6000000 kB\n"
                               "SwapTotal:       2000000 kB\n"
                               "SwapFree:        1500000 kB\n"
                               "CommitLimit:     6000000 kB\n"
                               "Committed_AS:    7000000 kB\n";
    // Values in kB are multiplied by 1024: 8000000 kB is 8,192,000,000 bytes. The load is the used
    // share, (8000000 - 6000000) / 8000000 = 25%. Virtual total is CommitLimit, and virtual
    // available is CommitLimit minus Committed_AS, held at 0 because 7000000 exceeds 6000000.
    const TMemoryStatus expected{25, 8192000000, 6144000000, 2048000000, 1536000000, 6144000000, 0};
    EXPECT_EQ(MemoryStatusFromMeminfo(meminfo), expected) << "overcommitted memory leaves nothing available";
    // Empty input leaves every field zero, the load included.
    EXPECT_EQ(MemoryStatusFromMeminfo(QByteArray()), TMemoryStatus{});
}

TEST(ConfigurationReport, ProcessorTypeIsTheFirstModelName)
{
    // Only the first model name line counts; the second processor's Other is ignored.
    EXPECT_EQ(ProcessorTypeFromCpuinfo("processor\t: 0\nvendor_id\t: GenuineIntel\nmodel\t\t: 85\n"
                                       "model name\t: Intel(R) Xeon(R) Gold 6148 CPU @ 2.40GHz\n\n"
                                       "processor\t: 1\nmodel name\t: Other\n"),
              QStringLiteral("Intel(R) Xeon(R) Gold 6148 CPU @ 2.40GHz"));
    // A listing with no model name line gives an empty string.
    EXPECT_EQ(ProcessorTypeFromCpuinfo("processor\t: 0\nBogoMIPS\t: 48.00\nCPU part\t: 0xd08\n"), QString());
}

TEST(ConfigurationReport, SystemLocaleIsTheLangSetting)
{
    // The LANG line is used in preference to other LC_ lines and comments. Quotes and the encoding
    // after the dot are stripped, and without a LANG line the locale is C.
    const std::pair<QByteArray, QString> cases[] = {
        {"#  File generated by update-locale\nLANG=de_DE.UTF-8\n", QStringLiteral("de_DE")},
        {"LC_TIME=en_GB.UTF-8\nLANG=\"fr_FR.UTF-8\"\n", QStringLiteral("fr_FR")},
        {"#  File generated by update-locale\n", QStringLiteral("C")},
    };
    for (const auto& [setting, name] : cases)
        EXPECT_EQ(SystemLocaleFromSetting(setting).name(), name) << setting.constData();
}

TEST(ConfigurationInfoDialog, CopyPutsExactlyTheShownTextOnTheClipboard)
{
    RecordingPrompts prompts;
    // Presetting the clipboard to other text means a copy that does not happen cannot pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    TConfigurationInfo dialog;
    const QStringList lines{QStringLiteral("[Product]"), QString(), QStringLiteral("Program:     \tTessaly")};
    // The blank line in the middle checks that empty lines survive in both the shown and the
    // copied text.
    dialog.AddLines(lines);

    // Button1 is the copy button: clicking it copies the memo and posts a notice, recorded here as
    // caption and text joined by |.
    dialog.Button1()->click();

    EXPECT_EQ(dialog.Memo1()->toPlainText(), lines.join(QLatin1Char('\n')));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog.Memo1()->toPlainText());
    EXPECT_EQ(prompts.notices,
              QStringList{QStringLiteral("Configuration Information|Information copied to the clipboard")});
}

TEST(ConfigurationInfoDialog, F1ShowsItsHelpPage)
{
    QString shown;
    // The viewer hook catches the HTML instead of opening a window. It is cleared right after the
    // key press, so later tests get the normal viewer even if a check fails.
    Help::SetViewerForTesting([&shown](const QString& html) { shown = html; });
    TConfigurationInfo dialog;
    dialog.show();
    // F1 goes to the active window, so the dialog must be shown and made active first.
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(&dialog, Qt::Key_F1);
    Help::SetViewerForTesting({});
    EXPECT_FALSE(shown.isEmpty());
    // The HTML must be the page the help system renders for this number, and that page must exist
    // rather than being the missing-page text.
    EXPECT_EQ(shown, Help::PageHtml(1016));
    EXPECT_FALSE(Help::PageHtml(1016).contains(QStringLiteral("No help page")));
}

namespace {

class ConfigurationCommandTest : public ::testing::Test {
protected:
    // The override is set before the main window is created, so the window finds an empty folder
    // and uses default settings. The destructor removes the window first, while the override still
    // holds.
    ConfigurationCommandTest()
    {
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
    }
    ~ConfigurationCommandTest() override
    {
        window.reset();
        setWritableFolderOverride(QString());
    }

    // Finds the top-level Help menu by its text, ampersand included, and looks up the caption in
    // it; returns null when there is no such menu.
    QAction* HelpItem(const QString& caption) const
    {
        for (QAction* menu : window->menuBar()->actions())
            if (menu->text() == QStringLiteral("&Help"))
                return FindItem(menu->menu(), caption);
        return nullptr;
    }

    QTemporaryDir folder;
    RecordingPrompts prompts;
    std::unique_ptr<TQZMainScreen> window;
};

} // namespace

TEST_F(ConfigurationCommandTest, HelpMenuShowsTheReportFromItsFirstLine)
{
    QAction* item = HelpItem(QStringLiteral("Configuration Information"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());

    QString caption;
    QStringList shown;
    int caretPosition = -1;
    // AnswerModal runs this handler when the dialog is shown modally. It reads what the dialog
    // shows and clicks Button2 to close it, so that trigger can return.
    AnswerModal<TConfigurationInfo>([&](TConfigurationInfo* dialog) {
        caption = dialog->windowTitle();
        shown = dialog->Memo1()->toPlainText().split(QLatin1Char('\n'));
        caretPosition = dialog->Memo1()->textCursor().position();
        dialog->Button2()->click();
    });
    item->trigger();

    EXPECT_EQ(caption, QStringLiteral("Configuration Information"));
    // A caret at 0 means the report is shown from its first line.
    EXPECT_EQ(caretPosition, 0);
    // Index 0 is the date and index 1 a blank line, so the product section starts at index 2. The
    // date itself is not checked because it is today's.
    EXPECT_EQ(shown.value(2), QStringLiteral("[Product]"));
    EXPECT_EQ(shown.value(4), QStringLiteral("Version:     \t3.2d"));
    EXPECT_EQ(shown.value(5), QStringLiteral("Folder:      \t") + ProgramFolder());
    EXPECT_EQ(shown.value(7), QStringLiteral("[Environment]"));
    // The settings section is found by its header, the settings file's path in brackets, because
    // the environment lines before it vary from machine to machine.
    const qsizetype settings = shown.indexOf(QLatin1Char('[') + PreferencesFileName() + QLatin1Char(']'));
    ASSERT_GT(settings, 7);
    // An empty folder gives default settings: Arial 10 with no style flags and all four nudges at
    // zero, on the two lines after the header and its blank line.
    EXPECT_EQ(shown.mid(settings + 2),
              (QStringList{QStringLiteral("DeFFont      \tArial,10,0,0,0"),
                           QStringLiteral("Nudges:      \tTop:0,Left:0,Vert:0,Horz:0   {1/32 inch}")}));
}
