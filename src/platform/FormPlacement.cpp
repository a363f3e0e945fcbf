/*
 * Stores window rectangles in the preferences file, one section per class and screen resolution,
 * and puts them back. RestorePlacement moves a stored rectangle onto the primary screen, or
 * centres the form when none is stored, reapplies the maximised state and saves at once. Centring
 * uses the main window, found among top-level widgets by class name, unless it is maximised,
 * absent or the form itself.
 */
#include "platform/FormPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/Arith.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"

using namespace platform;

namespace {

const QString MainWindowClass = QStringLiteral("TQZMainScreen");

QSize ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024 by 768 screen is assumed.
    return screen ? screen->size() : QSize(1024, 768);
}

QWidget* MainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (QLatin1String(widget->metaObject()->className()) == MainWindowClass)
            return widget;
    return nullptr;
}

QString SectionOf(const QWidget* form)
{
    return PlacementSection(QString::fromLatin1(form->metaObject()->className()), Screen::PixelsPerInch());
}

} // namespace

QString PreferencesFileName()
{
    const QString folder = WritableFolder();
    // An existing file in any letter case is reused, so a case-sensitive file system does not end
    // up with two settings files.
    const QString existing = ExistingFileCaseInsensitive(folder, QStringLiteral("qz.ini"));
    return existing.isEmpty() ? folder + QStringLiteral("QZ.INI") : existing;
}

QString PlacementSection(const QString& className, int pixelsPerInch)
{
    QString section = className + QStringLiteral("_Placement");
    // Sections are split by resolution: "TAbout" at 120 pixels per inch uses
    // "TAbout_Placement120", at 96 or below plain "TAbout_Placement".
    if (pixelsPerInch > 96)
        section += QString::number(pixelsPerInch);
    return section;
}

namespace {

// The widest and highest window the platform makes.
constexpr qint64 LargestWindowExtent = QWIDGETSIZE_MAX;

struct Span {
    qint64 Low;
    qint64 High;
};

// One axis of a stored rectangle onto a screen of the given extent: moved right or down when it
// starts before the screen, then left or up when it ends past it, so that a window that fits is
// wholly on the screen and a larger one keeps its size, its far edge on the screen's. Computed in
// 64 bits, with the size limited to what a window can have, so that damaged values cannot wrap.
Span MovedOntoAxis(qint64 low, qint64 high, qint64 screenExtent)
{
    // Edges in the wrong order or equal give a width of 1, so the result is never empty or
    // reversed.
    const qint64 extent = std::clamp<qint64>(high - low, 1, LargestWindowExtent);
    low = std::max<qint64>(low, 0);
    // Screen 1024, stored 900..1200: width 300, and since 1200 > 1024 the span becomes 724..1024.
    // A window 2000 wide gets -976..1024.
    if (low + extent > screenExtent)
        low = screenExtent - extent;
    return {low, low + extent};
}

} // namespace

TRect MovedOntoScreen(TRect stored, const QSize& screen)
{
    const Span across = MovedOntoAxis(stored.Left, stored.Right, screen.width());
    const Span down = MovedOntoAxis(stored.Top, stored.Bottom, screen.height());
    return {static_cast<int>(across.Low), static_cast<int>(down.Low), static_cast<int>(across.High),
            static_cast<int>(down.High)};
}

QPoint CentredPosition(const QSize& size, const QRect& mainWindow, bool mainMaximized, bool isMainWindow,
                       const QSize& screen)
{
    if (!isMainWindow && !mainMaximized)
        return {mainWindow.x() + Div(mainWindow.width() - size.width(), 2),
                mainWindow.y() + Div(mainWindow.height() - size.height(), 2)};
    return {Div(screen.width() - size.width(), 2), Div(screen.height() - size.height(), 2)};
}

void SavePlacement(QWidget* form)
{
    IniFile ini(PreferencesFileName());
    const QString section = SectionOf(form);
    // While maximised, the normal rectangle is saved, so the window un-maximises to its earlier
    // size.
    const QRect normal = form->isMaximized() ? form->normalGeometry() : form->geometry();
    const TRect r = TRect::FromQRect(normal);
    ini.WriteInteger(section, QStringLiteral("Left"), r.Left);
    ini.WriteInteger(section, QStringLiteral("Top"), r.Top);
    ini.WriteInteger(section, QStringLiteral("Right"), r.Right);
    ini.WriteInteger(section, QStringLiteral("Bottom"), r.Bottom);
    ini.WriteBool(section, QStringLiteral("Maximized"), form->isMaximized());
    ini.Save();
}

void RestorePlacement(QWidget* form)
{
    const IniFile ini(PreferencesFileName());
    const QString section = SectionOf(form);
    TRect stored{
        ini.ReadInteger(section, QStringLiteral("Left"), 0), ini.ReadInteger(section, QStringLiteral("Top"), 0),
        ini.ReadInteger(section, QStringLiteral("Right"), 0), ini.ReadInteger(section, QStringLiteral("Bottom"), 0)};
    const bool maximized = ini.ReadBool(section, QStringLiteral("Maximized"), form->isMaximized());
    // A Bottom of 0, the default for a missing key, counts as nothing stored.
    if (stored.Bottom != 0)
        form->setGeometry(MovedOntoScreen(stored, ScreenSize()).ToQRect());
    else
        CentreForm(form);
    if (maximized)
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
    // Writing back at once puts the moved rectangle in place of off-screen or damaged values.
    SavePlacement(form);
}

void CentreForm(QWidget* form)
{
    const QWidget* main = MainWindow();
    // Compared in any letter case here, unlike the exact match in MainWindow.
    const bool isMain = QString::fromLatin1(form->metaObject()->className()).toUpper() == MainWindowClass.toUpper();
    const QRect mainFrame = main ? main->frameGeometry() : QRect(QPoint(0, 0), ScreenSize());
    // With no main window the screen stands in for it and counts as maximised, so the form is
    // centred on the screen.
    const bool mainMaximized = !main || main->isMaximized();
    form->move(CentredPosition(form->frameGeometry().size(), mainFrame, mainMaximized, isMain, ScreenSize()));
}
