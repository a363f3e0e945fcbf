/*
 * Gives controls "What's this?" help in two ways and builds the standard dialog buttons that carry
 * it. Describe stores a control's text and installs a right-click popup whose single item shows
 * that text, while MakeWhatsThisButton makes a "?" button that puts the whole application into
 * Qt's What's This mode. MakeDialogButtons creates Ok, Cancel, Help and "?" as children of the
 * dialog and describes them. MakeButtonPanel takes those same four buttons, moves them into a
 * framed row and places them at fixed pixel sizes.
 */
#include "platform/WhatsThis.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWhatsThis>

#include "platform/Help.h"
#include "platform/Prompts.h"

namespace platform {

namespace {

// Builds a new menu for each request. exec blocks until the user picks or dismisses, and only a
// pick of the enabled item shows the text, at the same screen point the menu opened at.
void ShowWhatsThisMenu(QWidget* control, const QPoint& position)
{
    // The signal gives the point in the control's own coordinates, but both the menu and the popup
    // need screen coordinates.
    const QPoint at = control->mapToGlobal(position);
    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("What's this?"));
    item->setEnabled(!control->whatsThis().isEmpty());
    if (menu.exec(at) == item)
        QWhatsThis::showText(at, control->whatsThis(), control);
}

} // namespace

void InstallWhatsThisPopup(QWidget* control)
{
    // With CustomContextMenu, Qt emits customContextMenuRequested instead of showing its own menu,
    // so the connection below is what runs on a right-click. Its context object is the control
    // itself, so the connection ends with the control.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, control,
                     [control](const QPoint& position) { ShowWhatsThisMenu(control, position); });
}

QToolButton* MakeWhatsThisButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("?"));
    button->setToolTip(QStringLiteral("What's this?"));
    // The mode is application-wide: the next click on any control that has text shows that text.
    QObject::connect(button, &QToolButton::clicked, button, [] { QWhatsThis::enterWhatsThisMode(); });
    return button;
}

void Describe(QWidget* control, const QString& whatsThis)
{
    control->setWhatsThis(DisplayText(whatsThis));
    InstallWhatsThisPopup(control);
}

// Text passed as char* is read as Latin-1, so only characters up to U+00FF come through as
// written.
void Describe(QWidget* control, const char* whatsThis) { Describe(control, QString::fromLatin1(whatsThis)); }

DialogButtons MakeDialogButtons(QDialog* dialog, int helpTopic, const char* okWhatsThis, const char* cancelWhatsThis)
{
    // All four buttons are children of the dialog, which owns them. The brace order follows the
    // struct's fields: Ok, Cancel, Help, MouseHelp.
    DialogButtons buttons{new QPushButton(QStringLiteral("Ok"), dialog),
                          new QPushButton(QStringLiteral("Cancel"), dialog),
                          new QPushButton(QStringLiteral("Help"), dialog), MakeWhatsThisButton(dialog)};
    buttons.Ok->setObjectName(QStringLiteral("OKButton"));
    buttons.Ok->setDefault(true);
    Describe(buttons.Ok, okWhatsThis);
    buttons.Cancel->setObjectName(QStringLiteral("Cancelbutton"));
    Describe(buttons.Cancel, cancelWhatsThis);
    // Only Cancel gets a click handler here. Ok has none, so the caller decides what accepting
    // does.
    QObject::connect(buttons.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons.Help->setObjectName(QStringLiteral("Helpbutton"));
    Describe(buttons.Help, "Click to bring up Windows Help for the program");
    // The topic is captured by value, so the button always shows the topic given at creation.
    QObject::connect(buttons.Help, &QPushButton::clicked, dialog, [helpTopic] { Help::ShowTopic(helpTopic); });
    buttons.MouseHelp->setObjectName(QStringLiteral("MouseHelpButton"));
    return buttons;
}

DialogButtons MakeButtonPanel(QDialog* dialog, int helpTopic, const QRect& bounds, int okLeft)
{
    constexpr int MouseHelpLeft = 16;
    constexpr int ButtonWidth = 75;
    constexpr int ButtonHeight = 25;
    constexpr int ButtonStep = 80;
    auto* panel = new QFrame(dialog);
    panel->setGeometry(bounds);
    const DialogButtons buttons = MakeDialogButtons(dialog, helpTopic,
                                                    "Click to accept and return to the previous screen",
                                                    "Click to cancel and return to the previous screen");
    // Centres the row vertically by integer division: a panel 41 pixels high gives top = (41 - 25)
    // / 2 = 8.
    const int top = (bounds.height() - ButtonHeight) / 2;
    // Reparenting moves each button from the dialog into the panel, so its geometry is measured
    // from the panel's corner.
    buttons.MouseHelp->setParent(panel);
    // The "?" button is square, ButtonHeight pixels on each side.
    buttons.MouseHelp->setGeometry(MouseHelpLeft, top, ButtonHeight, ButtonHeight);
    int x = okLeft;
    for (QPushButton* button : {buttons.Ok, buttons.Cancel, buttons.Help}) {
        button->setParent(panel);
        button->setGeometry(x, top, ButtonWidth, ButtonHeight);
        // Each button starts 80 pixels after the last, leaving 5 pixels between 75-pixel buttons.
        // With okLeft 200: Ok at 200, Cancel at 280, Help at 360.
        x += ButtonStep;
    }
    return buttons;
}

} // namespace platform
