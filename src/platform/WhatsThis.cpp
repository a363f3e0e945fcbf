#include "platform/WhatsThis.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QWhatsThis>

namespace platform {

namespace {

void ShowWhatsThisMenu(QWidget* control, const QPoint& position)
{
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
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, control,
                     [control](const QPoint& position) { ShowWhatsThisMenu(control, position); });
}

QToolButton* MakeWhatsThisButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("?"));
    button->setToolTip(QStringLiteral("What's this?"));
    QObject::connect(button, &QToolButton::clicked, button, [] { QWhatsThis::enterWhatsThisMode(); });
    return button;
}

} // namespace platform
