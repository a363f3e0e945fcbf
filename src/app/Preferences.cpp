/*
 * Converts the settings between TPreferences and the ini file, one section per group, and decides
 * whether printing can be offered. Reading falls back to each default when a key is missing, and
 * also repairs a blank font name or a font size outside 1 to 1638; writing stores every field
 * unchecked under the same keys, so a read after a write gives back the same values.
 * PrinterAvailable first consults a test override held in a function-local static. The nudge
 * helpers copy the four printer fields between TPreferences and TPrinterNudges.
 */
#include "app/Preferences.h"

#include <QPrinterInfo>

#include "platform/IniFile.h"
#include "platform/ReportPrinter.h"

using namespace platform;

namespace {

const QString PrinterSection = QStringLiteral("Printer");
const QString UserSection = QStringLiteral("User");
const QString FontSection = QStringLiteral("Default Font");
const QString MiscSection = QStringLiteral("Misc");
// These defaults match TPreferences' own initial values.
const QString DefaultFontName = QStringLiteral("Arial");
constexpr int DefaultFontSize = 10;
// Sizes outside these, in points, come only from a damaged file.
constexpr int SmallestFontSize = 1;
constexpr int LargestFontSize = 1638;

} // namespace

TPreferences ReadPreferences(const IniFile& ini)
{
    TPreferences p;
    p.TopMarginNudge = ini.ReadInteger(PrinterSection, QStringLiteral("TopMarginNudge"), 0);
    p.LeftMarginNudge = ini.ReadInteger(PrinterSection, QStringLiteral("LeftMarginNudge"), 0);
    p.VerticalSpacing = ini.ReadInteger(PrinterSection, QStringLiteral("VerticalSpacing"), 0);
    p.HorizontalSpacing = ini.ReadInteger(PrinterSection, QStringLiteral("HorizontalSpacing"), 0);
    p.UseMM = ini.ReadBool(UserSection, QStringLiteral("UseMM"), false);
    p.FontName = ini.ReadString(FontSection, QStringLiteral("Name"), DefaultFontName);
    // A name of only spaces also falls back to Arial.
    if (p.FontName.trimmed().isEmpty())
        p.FontName = DefaultFontName;
    p.FontSize = ini.ReadInteger(FontSection, QStringLiteral("Size"), DefaultFontSize);
    // Size=0 or Size=2000 becomes 10; 1 and 1638 are kept.
    if (p.FontSize < SmallestFontSize || p.FontSize > LargestFontSize)
        p.FontSize = DefaultFontSize;
    p.FontBold = ini.ReadBool(FontSection, QStringLiteral("Bold"), false);
    p.FontItalic = ini.ReadBool(FontSection, QStringLiteral("Italic"), false);
    p.FontUnderline = ini.ReadBool(FontSection, QStringLiteral("Underline"), false);
    // Hints are on when the key is missing.
    p.ShowHints = ini.ReadBool(MiscSection, QStringLiteral("Show Hints"), true);
    return p;
}

void WritePreferences(IniFile& ini, const TPreferences& p)
{
    ini.WriteInteger(PrinterSection, QStringLiteral("TopMarginNudge"), p.TopMarginNudge);
    ini.WriteInteger(PrinterSection, QStringLiteral("LeftMarginNudge"), p.LeftMarginNudge);
    ini.WriteInteger(PrinterSection, QStringLiteral("VerticalSpacing"), p.VerticalSpacing);
    ini.WriteInteger(PrinterSection, QStringLiteral("HorizontalSpacing"), p.HorizontalSpacing);
    ini.WriteBool(UserSection, QStringLiteral("UseMM"), p.UseMM);
    ini.WriteString(FontSection, QStringLiteral("Name"), p.FontName);
    ini.WriteInteger(FontSection, QStringLiteral("Size"), p.FontSize);
    ini.WriteBool(FontSection, QStringLiteral("Bold"), p.FontBold);
    ini.WriteBool(FontSection, QStringLiteral("Italic"), p.FontItalic);
    ini.WriteBool(FontSection, QStringLiteral("Underline"), p.FontUnderline);
    ini.WriteBool(MiscSection, QStringLiteral("Show Hints"), p.ShowHints);
}

namespace {

std::optional<bool>& PrinterAvailableOverride()
{
    // Empty means no override; the value lasts for the whole run.
    static std::optional<bool> available;
    return available;
}

} // namespace

// Any failure to list the printers counts as no printer.
bool PrinterAvailable()
{
    // An override, true or false, wins over the print system.
    if (PrinterAvailableOverride())
        return *PrinterAvailableOverride();
    // Both conditions are needed: installed printers with no default name give false.
    return !QPrinterInfo::availablePrinters().isEmpty() && !QPrinterInfo::defaultPrinterName().isEmpty();
}

void SetPrinterAvailableForTesting(std::optional<bool> available) { PrinterAvailableOverride() = available; }

// True with no printer at all when PDF output is available.
bool PrintingAvailable() { return PrinterAvailable() || TReportPrinter::PdfOutputAvailable(); }

TPrinterNudges NudgesOf(const TPreferences& preferences)
{
    return {preferences.TopMarginNudge, preferences.LeftMarginNudge, preferences.VerticalSpacing,
            preferences.HorizontalSpacing};
}

void SetNudges(TPreferences& preferences, const TPrinterNudges& nudges)
{
    preferences.TopMarginNudge = nudges.TopMarginNudge;
    preferences.LeftMarginNudge = nudges.LeftMarginNudge;
    preferences.VerticalSpacing = nudges.VerticalSpacing;
    preferences.HorizontalSpacing = nudges.HorizontalSpacing;
}

// Reads the file afresh, so nudges changed only in memory are not included.
TPrinterNudges StoredPrinterNudges() { return NudgesOf(ReadPreferences(IniFile(PreferencesFileName()))); }
