#pragma once

// The program's settings file "QZ.INI" in the writable program folder: printer nudges, the unit
// of the user-defined layout dialog, the default font of new text objects, the hint switch and
// the window placements; and the placement rules for windows and dialogs.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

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

// The settings file: an existing "qz.ini" in any letter case, otherwise "QZ.INI".
QString PreferencesFileName();

TPreferences ReadPreferences(const platform::IniFile& ini);
void WritePreferences(platform::IniFile& ini, const TPreferences& preferences);

// The section of a window's placement: class name + "_Placement", followed by the screen's
// pixels per inch when they are above 96.
QString PlacementSection(const QString& className, int pixelsPerInch);

// A stored window rectangle moved (never shrunk) so that its right and bottom edges are on a
// screen of the given size.
platform::TRect MovedOntoScreen(platform::TRect stored, const QSize& screen);

// Top-left of a dialog of `size`: centred over the main window, or on the screen when the main
// window is maximised or the form is the main window itself.
QPoint CentredPosition(const QSize& size, const QRect& mainWindow, bool mainMaximized, bool isMainWindow,
                       const QSize& screen);

void SavePlacement(QWidget* form);
void RestorePlacement(QWidget* form);
void CentreForm(QWidget* form);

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
