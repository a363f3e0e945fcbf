#pragma once

// The program's settings in "QZ.INI" (platform/FormPlacement names the file and keeps the window
// placements in it): printer nudges, the unit of the user-defined layout dialog, the default font
// of new text objects and the hint switch; and whether printing can be offered.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "platform/FormPlacement.h"
#include "platform/Geometry.h"
#include "print/Printft.h"

class QWidget;

namespace platform {
class IniFile;
}

struct TPreferences {
    // Printer nudges in 1/32 inch.
    int TopMarginNudge = 0;
    int LeftMarginNudge = 0;
    int VerticalSpacing = 0;
    int HorizontalSpacing = 0;
    bool UseMM = false;
    QString FontName = QStringLiteral("Arial");
    int FontSize = 10;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool ShowHints = true;

    bool operator==(const TPreferences&) const = default;
};

TPreferences ReadPreferences(const platform::IniFile& ini);
void WritePreferences(platform::IniFile& ini, const TPreferences& preferences);

// Whether printing can be offered: there are printers and one of them is the default.
bool PrinterAvailable();
// Answers PrinterAvailable in place of the print system (tests); empty asks the system again.
void SetPrinterAvailableForTesting(std::optional<bool> available);
// Whether the print commands can run: on an installed default printer or, without one, into a
// PDF file.
bool PrintingAvailable();

// The printer nudges among the settings.
TPrinterNudges NudgesOf(const TPreferences& preferences);
void SetNudges(TPreferences& preferences, const TPrinterNudges& nudges);
// The printer nudges stored in the settings file.
TPrinterNudges StoredPrinterNudges();
