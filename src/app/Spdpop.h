#pragma once

// A flat tool bar button that can belong to a radio group and shows its own popup menu on a
// right click.

#include <QToolButton>

class QMenu;

class TPSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TPSpeedButton(QWidget* parent = nullptr);
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* PopupMenu() const { return popupMenu_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* popupMenu_ = nullptr;
};
