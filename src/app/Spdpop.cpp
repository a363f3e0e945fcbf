#include "app/Spdpop.h"

#include <QContextMenuEvent>
#include <QMenu>

TPSpeedButton::TPSpeedButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void TPSpeedButton::contextMenuEvent(QContextMenuEvent* event)
{
    if (!popupMenu_) {
        QToolButton::contextMenuEvent(event);
        return;
    }
    // The menu acts on the control it was opened on.
    popupMenu_->setProperty("popupControl", QVariant::fromValue<QObject*>(this));
    popupMenu_->popup(event->globalPos());
}
