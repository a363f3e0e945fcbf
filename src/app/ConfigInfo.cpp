/*
 * Builds a plain-text report about the computer, its locales, its printers and the program's own
 * settings, and shows it in a fixed-size, read-only dialog that can copy it to the clipboard.
 * GatherEnvironment and GatherProgramFacts collect the facts from Qt, from /proc and from the
 * system's locale file. ConfigurationReport and EnvironmentLines turn those facts into lines,
 * passing every system-supplied string through PrintableText first. The dialog gathers nothing
 * itself: a caller hands it lines through AddLines, and showEvent scrolls it back to the top. The
 * meminfo, cpuinfo and locale parsers take file contents as bytes rather than reading the files
 * themselves.
 */
#include "app/ConfigInfo.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDevice>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSysInfo>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/Main.h"
#include "platform/FileRead.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/Screen.h"
#include "platform/WhatsThis.h"

using namespace platform;

namespace {

// The help page that F1 opens from the dialog.
constexpr int HelpTopicConfigurationInfo = 1016;
// Tab stops of the report every eight characters, so that the padded labels line the values up.
constexpr int TabStopCharacters = 8;

// Used both as the window title and as the title of the notice shown after copying.
const char* const Caption = "Configuration Information";

const char* const Explanation =
    "The information below describes your computer and your Tessaly settings. It helps our technical "
    "support staff answer your questions when you write to us.\n\n"
    "The \"Copy to Clipboard\" button copies this information to the clipboard.\n\n"
    "You can then paste it into your e-mail program or word processor with its Paste command or CTRL+V.";

const char* const MemoWhatsThis = "This is the information about your computer and your Tessaly settings that "
                                  "our technical support staff need to answer your questions";
const char* const CopyWhatsThis = "Click here to copy this information to the clipboard, so that you can paste "
                                  "it into an e-mail or a document";
const char* const OkWhatsThis = "Click here to close this window and return to the previous screen";

// Byte counts and colour counts with the locale's thousands separators, also in the "C" locale,
// which leaves them out unless told otherwise.
QString Grouped(qint64 value, QLocale locale)
{
    // Clearing the options removes OmitGroupSeparator, so Grouped(1048576) in an English (United
    // States) locale gives "1,048,576".
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value);
}

// "first;    Caption: second", the report's way of giving two values on one line.
QString TwoValues(const QString& first, const char* secondCaption, const QString& second)
{
    // For example, TwoValues("1,024", "Available", "512") gives "1,024;    Available: 512".
    return first + QStringLiteral(";    ") + QLatin1String(secondCaption) + QStringLiteral(": ") + second;
}

QString TotalAndAvailable(qint64 total, qint64 available, const QLocale& locale)
{
    return TwoValues(Grouped(total, locale), "Available", Grouped(available, locale));
}

QString FontSizeText(int pixelsPerInch)
{
    // Only the two exact values count as standard sizes; 144, for instance, is reported as a
    // custom size.
    if (pixelsPerInch == 96)
        return QStringLiteral("Small Fonts in use");
    if (pixelsPerInch == 120)
        return QStringLiteral("Large Fonts in use");
    return QStringLiteral("Custom font size in use");
}

// "English (United States)"; a locale without a territory ("C") gives the language alone.
QString LanguageName(const QLocale& locale)
{
    const QString language = QLocale::languageToString(locale.language());
    if (locale.territory() == QLocale::AnyTerritory)
        return language;
    return language + QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + QLatin1Char(')');
}

QString CountryCode(const QLocale& locale)
{
    // An empty code for the "C" locale, otherwise the territory's letter code, such as "US".
    return locale.territory() == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(locale.territory());
}

QString MeasurementName(QLocale::MeasurementSystem system)
{
    switch (system) {
    case QLocale::MetricSystem: return QStringLiteral("Metric");
    case QLocale::ImperialUSSystem: return QStringLiteral("Imperial (US)");
    case QLocale::ImperialUKSystem: return QStringLiteral("Imperial (UK)");
    }
    // A system value outside the three cases gives an empty name, so its line reads "Measure=".
    return QString();
}

// One line per printer: its name, then its make and model, its location and whether it is the
// default, leaving out what is unknown.
QStringList PrinterSection(const QList<TPrinterFacts>& printers)
{
    // The leading empty string puts a blank line before the section header.
    QStringList lines{QString(), QStringLiteral("[Printers]")};
    for (const TPrinterFacts& printer : printers) {
        QStringList details{printer.MakeAndModel, printer.Location};
        if (printer.IsDefault)
            details.append(QStringLiteral("default"));
        // Unknown make or location strings are dropped before joining, so a printer with nothing
        // known gives just "Name=" and never ", ,".
        details.removeAll(QString());
        lines.append(printer.Name + QLatin1Char('=') + details.join(QStringLiteral(", ")));
    }
    return lines;
}

// The number, date and time conventions of the user's locale.
QStringList InternationalSection(const QLocale& locale)
{
    // An array rather than a map keeps the keys in this fixed order in the report.
    const std::pair<const char*, QString> keys[] = {
        {"Locale", locale.name()},
        {"Decimal", locale.decimalPoint()},
        {"Thousand", locale.groupSeparator()},
        {"Negative", locale.negativeSign()},
        {"Currency", locale.currencySymbol()},
        {"Measure", MeasurementName(locale.measurementSystem())},
        {"FirstDayOfWeek", locale.dayName(locale.firstDayOfWeek())},
        {"AM", locale.amText()},
        {"PM", locale.pmText()},
    };
    QStringList lines{QString(), QStringLiteral("[International]")};
    for (const auto& [key, value] : keys)
        lines.append(QString::fromLatin1(key) + QLatin1Char('=') + value);
    return lines;
}

// `raw` with only printable text: line breaks, tabs and other spacing controls become spaces,
// other control, format and unassigned characters are left out, and the ends are trimmed.
// Device, printer and system names arrive as the system has them, now and then with a stray
// control character that would garble the report and the text pasted from it.
QString PrintableText(const QString& raw)
{
    QList<char32_t> kept;
    // Working on whole code points tests a surrogate pair as one character; "HP\tLaserJet\x01 "
    // becomes "HP LaserJet".
    for (const char32_t c : raw.toUcs4()) {
        if (QChar::isSpace(c))
            kept.append(U' ');
        else if (QChar::isPrint(c))
            kept.append(c);
    }
    return QString::fromUcs4(kept.constData(), kept.size()).trimmed();
}

TEnvironmentFacts PrintableFacts(TEnvironmentFacts e)
{
    // Only the text fields are cleaned; sizes, depths, memory figures and locales pass through
    // unchanged.
    for (QString* text : {&e.SystemVersion, &e.Architecture, &e.ProcessorType, &e.VideoDriver, &e.Keyboard, &e.Mouse})
        *text = PrintableText(*text);
    for (TPrinterFacts& printer : e.Printers)
        for (QString* text : {&printer.Name, &printer.MakeAndModel, &printer.Location})
            *text = PrintableText(*text);
    return e;
}

TProgramFacts PrintableFacts(TProgramFacts p)
{
    // FontName is cleaned too because DefaultFontLine writes it into the report.
    for (QString* text : {&p.Version, &p.ProgramFolder, &p.SettingsFile, &p.Preferences.FontName})
        *text = PrintableText(*text);
    return p;
}

QString BoolDigit(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

QString DefaultFontLine(const TPreferences& p)
{
    // Arial at 10 points, bold only, gives "DeFFont      \tArial,10,1,0,0".
    return QStringLiteral("DeFFont      \t") + p.FontName + QLatin1Char(',') + QString::number(p.FontSize)
        + QLatin1Char(',') + BoolDigit(p.FontBold) + QLatin1Char(',') + BoolDigit(p.FontItalic) + QLatin1Char(',')
        + BoolDigit(p.FontUnderline);
}

QString NudgesLine(const TPreferences& p)
{
    // Each nudge is printed as its raw number, in the thirty-seconds of an inch named at the end
    // of the line.
    return QStringLiteral("Nudges:      \tTop:%1,Left:%2,Vert:%3,Horz:%4   {1/32 inch}")
        .arg(p.TopMarginNudge)
        .arg(p.LeftMarginNudge)
        .arg(p.VerticalSpacing)
        .arg(p.HorizontalSpacing);
}

// The value after "key:" on the first line of `text` that has one, trimmed; empty when none has.
QString FieldValue(const QByteArray& text, const QByteArray& key)
{
    for (const QByteArray& line : text.split('\n')) {
        // The colon must not be the first character, and the key is compared after trimming, so
        // cpuinfo's "model name\t: X" matches "model name".
        const qsizetype colon = line.indexOf(':');
        // The first matching line wins, so on a machine whose cpuinfo repeats a block per
        // processor the first processor's model is used.
        if (colon > 0 && line.left(colon).trimmed() == key)
            return QString::fromUtf8(line.mid(colon + 1).trimmed());
    }
    return QString();
}

// A /proc/meminfo figure ("MemTotal:  24683612 kB") in bytes.
qint64 MeminfoBytes(const QByteArray& meminfo, const QByteArray& key)
{
    const QString value = FieldValue(meminfo, key);
    // The first space-separated word is the number, in kibibytes: "24683612 kB" gives 24683612 ×
    // 1024 = 25,276,018,688 bytes. A missing key yields an empty value, which converts to 0.
    return value.section(QLatin1Char(' '), 0, 0).toLongLong() * 1024;
}

QByteArray ReadSystemFile(const QString& path)
{
    // Far beyond any processor list or locale setting; the size these files report is 0.
    constexpr qint64 MaxSystemFileBytes = 16 * 1024 * 1024;
    return ReadWholeFile(path, MaxSystemFileBytes).Bytes;
}

// A missing device gives an empty name, which stops the device lines in EnvironmentLines.
QString DeviceName(const QInputDevice* device) { return device ? device->name() : QString(); }

QList<TPrinterFacts> InstalledPrinters()
{
    QList<TPrinterFacts> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers.append({info.printerName(), info.makeAndModel(), info.location(), info.isDefault()});
    return printers;
}

} // namespace

QString ColorCount(int bitsPerPixel, const QLocale& locale)
{
    // Known depths map to 2 to the power of the depth, so 16 bits gives "65,536"; any other depth,
    // such as 30, is printed as the bit count itself.
    switch (bitsPerPixel) {
    case 1: return Grouped(2, locale);
    case 4: return Grouped(16, locale);
    case 8: return Grouped(256, locale);
    case 15: return Grouped(32768, locale);
    case 16: return Grouped(65536, locale);
    // 32 bits per pixel carry 24 bits of colour; the rest is padding.
    case 24:
    case 32: return Grouped(16777216, locale);
    }
    return Grouped(bitsPerPixel, locale);
}

QStringList EnvironmentLines(const TEnvironmentFacts& raw)
{
    // The facts are cleaned on a copy, so the caller's values stay as gathered.
    const TEnvironmentFacts e = PrintableFacts(raw);
    const QLocale& locale = e.UserLocale;
    QStringList lines{
        QStringLiteral("System:      \t") + e.SystemVersion,
        QStringLiteral("CPU:         \tProcessor:  ") + e.Architecture + QLatin1Char(' ') + e.ProcessorType,
        QStringLiteral("Video:       \t%1 x %2 x %3 colors")
            .arg(e.ScreenSize.width())
            .arg(e.ScreenSize.height())
            .arg(ColorCount(e.BitsPerPixel, locale)),
    };
    const std::pair<const char*, QString> devices[] = {
        {"Video Driver:\t", e.VideoDriver}, {"Keyboard:    \t", e.Keyboard}, {"Mouse:       \t", e.Mouse}};
    for (const auto& [label, name] : devices) {
        // An empty name ends the loop rather than skipping one entry, so an empty video driver
        // also leaves out the keyboard and mouse lines.
        if (name.isEmpty())
            break;
        lines.append(QString::fromLatin1(label) + name);
    }
    const TMemoryStatus& m = e.Memory;
    lines += {
        QStringLiteral("Font:        \t") + FontSizeText(e.PixelsPerInch),
        QStringLiteral("Memory Load: \t") + QString::number(m.Load),
        QStringLiteral("Phys Memory: \tTotal: ") + TotalAndAvailable(m.TotalPhysical, m.AvailablePhysical, locale),
        QStringLiteral("Swap Space:  \tTotal: ") + TotalAndAvailable(m.TotalSwap, m.AvailableSwap, locale),
        QStringLiteral("Virt Memory: \tTotal: ") + TotalAndAvailable(m.TotalVirtual, m.AvailableVirtual, locale),
        QStringLiteral("Language:    \tUser: ")
            + TwoValues(LanguageName(locale), "System", LanguageName(e.SystemLocale)),
        QStringLiteral("Country:     \tUser: ") + TwoValues(CountryCode(locale), "System", CountryCode(e.SystemLocale)),
        QStringLiteral("Date Format: \tShort: ")
            + TwoValues(locale.dateFormat(QLocale::ShortFormat), "Long", locale.dateFormat(QLocale::LongFormat)),
        QStringLiteral("Time Format: \tShort: ")
            + TwoValues(locale.timeFormat(QLocale::ShortFormat), "Long", locale.timeFormat(QLocale::LongFormat)),
    };
    lines += PrinterSection(e.Printers);
    lines += InternationalSection(locale);
    // A blank line closes the environment part before the settings section that
    // ConfigurationReport adds.
    lines.append(QString());
    return lines;
}

QStringList ConfigurationReport(const TProgramFacts& raw, const TEnvironmentFacts& environment)
{
    // Only the program facts are cleaned here; EnvironmentLines cleans the environment facts
    // itself.
    const TProgramFacts program = PrintableFacts(raw);
    QStringList lines{
        environment.UserLocale.toString(program.Today, QLocale::LongFormat),
        QString(),
        QStringLiteral("[Product]"),
        QStringLiteral("Program:     \tTessaly"),
        QStringLiteral("Version:     \t") + program.Version,
        QStringLiteral("Folder:      \t") + program.ProgramFolder,
        QString(),
        QStringLiteral("[Environment]"),
    };
    lines += EnvironmentLines(environment);
    lines += {
        QString(),
        QLatin1Char('[') + program.SettingsFile + QLatin1Char(']'),
        QString(),
        DefaultFontLine(program.Preferences),
        NudgesLine(program.Preferences),
    };
    return lines;
}

TMemoryStatus MemoryStatusFromMeminfo(const QByteArray& meminfo)
{
    TMemoryStatus m;
    m.TotalPhysical = MeminfoBytes(meminfo, "MemTotal");
    m.AvailablePhysical = MeminfoBytes(meminfo, "MemAvailable");
    m.TotalSwap = MeminfoBytes(meminfo, "SwapTotal");
    m.AvailableSwap = MeminfoBytes(meminfo, "SwapFree");
    // CommitLimit stands for the virtual total, and what is still available is that limit minus
    // Committed_AS.
    m.TotalVirtual = MeminfoBytes(meminfo, "CommitLimit");
    // With overcommitting allowed, more can be committed than the limit.
    m.AvailableVirtual = std::max<qint64>(0, m.TotalVirtual - MeminfoBytes(meminfo, "Committed_AS"));
    // Without a MemTotal figure, for example when meminfo could not be read, Load keeps its
    // default and the division by zero is avoided.
    if (m.TotalPhysical > 0) {
        const qint64 used = m.TotalPhysical - m.AvailablePhysical;
        // Rounds to the nearest percent: with a total of 1000 and 333 available, used is 667 and
        // (66700 + 500) / 1000 gives 67.
        m.Load = int((used * 100 + m.TotalPhysical / 2) / m.TotalPhysical);
    }
    return m;
}

QString ProcessorTypeFromCpuinfo(const QByteArray& cpuinfo) { return FieldValue(cpuinfo, "model name"); }

QLocale SystemLocaleFromSetting(const QByteArray& localeSetting)
{
    // Only the first LANG= line counts; LC_ALL, LC_* and commented-out lines are passed over.
    for (const QByteArray& line : localeSetting.split('\n')) {
        const QByteArray setting = line.trimmed();
        if (setting.startsWith("LANG=")) {
            QByteArray value = setting.mid(5);
            // The size check keeps a lone quote character from being stripped, which would
            // otherwise ask for a negative length; LANG="de_DE.UTF-8" gives de_DE.UTF-8.
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return QLocale(QString::fromUtf8(value));
        }
    }
    // A setting without LANG gives the "C" locale, whose country shows as empty in the report.
    return QLocale::c();
}

TEnvironmentFacts GatherEnvironment()
{
    TEnvironmentFacts e;
    e.SystemVersion = QSysInfo::prettyProductName() + QStringLiteral(", ") + QSysInfo::kernelType()
        + QStringLiteral(" kernel ") + QSysInfo::kernelVersion();
    e.Architecture = QSysInfo::currentCpuArchitecture();
    e.ProcessorType = ProcessorTypeFromCpuinfo(ReadSystemFile(QStringLiteral("/proc/cpuinfo")));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The size is reported in device pixels: a 1280 × 720 screen at a ratio of 2 gives 2560 ×
        // 1440.
        e.ScreenSize = screen->size() * screen->devicePixelRatio();
        e.BitsPerPixel = screen->depth();
    }
    e.PixelsPerInch = Screen::PixelsPerInch();
    e.VideoDriver = QGuiApplication::platformName();
    e.Keyboard = DeviceName(QInputDevice::primaryKeyboard());
    e.Mouse = DeviceName(QPointingDevice::primaryPointingDevice());
    e.Memory = MemoryStatusFromMeminfo(ReadSystemFile(QStringLiteral("/proc/meminfo")));
    e.UserLocale = QLocale();
    // Debian keeps the system's locale in /etc/default/locale, most other systems in /etc/locale.conf.
    QByteArray setting = ReadSystemFile(QStringLiteral("/etc/default/locale"));
    // A missing or empty first file falls back to the second; when both are empty,
    // SystemLocaleFromSetting returns the "C" locale.
    if (setting.isEmpty())
        setting = ReadSystemFile(QStringLiteral("/etc/locale.conf"));
    e.SystemLocale = SystemLocaleFromSetting(setting);
    e.Printers = InstalledPrinters();
    return e;
}

TProgramFacts GatherProgramFacts(const TPreferences& preferences)
{
    // Aggregate initialisation fills the fields in declaration order: date, version, folder,
    // settings file, preferences.
    return {QDate::currentDate(), QString::fromLatin1(TQZMainScreen::VersionText), ProgramFolder(),
            PreferencesFileName(), preferences};
}

TConfigurationInfo::TConfigurationInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QString::fromLatin1(Caption));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(420, 373);

    auto* explanation = new QLabel(QString::fromLatin1(Explanation), this);
    explanation->setWordWrap(true);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setFont(QFont(QStringLiteral("Courier New"), 8));
    memo_->setStyleSheet(QStringLiteral("color: black;"));
    // Tab stops are eight space-widths of the memo's own font; every label is padded to 13
    // characters, so each value starts at column 16.
    memo_->setTabStopDistance(QFontMetrics(memo_->font()).horizontalAdvance(QLatin1Char(' ')) * TabStopCharacters);
    Describe(memo_, MemoWhatsThis);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("Button2"));
    // OK is the default button, so Enter closes the dialog; turning off autoDefault on the copy
    // button keeps Enter from copying when that button has focus.
    okButton_->setDefault(true);
    Describe(okButton_, OkWhatsThis);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    copyButton_ = new QPushButton(QStringLiteral("Copy to Clipboard"), this);
    copyButton_->setObjectName(QStringLiteral("Button1"));
    copyButton_->setAutoDefault(false);
    Describe(copyButton_, CopyWhatsThis);
    connect(copyButton_, &QPushButton::clicked, this, &TConfigurationInfo::Button1Click);

    // The dialog has no Help button; F1 opens its help page.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [] { Help::ShowTopic(HelpTopicConfigurationInfo); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(copyButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(memo_, 1);
    layout->addLayout(buttons);
}

void TConfigurationInfo::AddLines(const QStringList& lines)
{
    // Each string becomes its own paragraph, so an empty string gives a blank line; successive
    // calls keep adding to what is already there.
    for (const QString& line : lines)
        memo_->appendPlainText(line);
}

void TConfigurationInfo::Button1Click()
{
    // Copies the whole report, with its lines joined by line breaks, rather than any selection.
    QGuiApplication::clipboard()->setText(memo_->toPlainText());
    Prompts::Current().Notify(QStringLiteral("Information copied to the clipboard"), QString::fromLatin1(Caption));
}

// The report is shown from its first line.
void TConfigurationInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Appending leaves the cursor at the end, so without this the dialog would open scrolled to
    // the last line.
    memo_->moveCursor(QTextCursor::Start);
    memo_->ensureCursorVisible();
}
