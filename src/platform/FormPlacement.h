#pragma once

// The program's settings file "QZ.INI" in the writable program folder, and the placement of
// windows and dialogs kept in it: where each one was, moved back onto the screen, or centred.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "platform/Geometry.h"

class QWidget;

// The settings file: an existing "qz.ini" in any letter case, otherwise "QZ.INI".
QString PreferencesFileName();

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
