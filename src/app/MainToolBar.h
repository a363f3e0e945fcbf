#pragma once

// The main window's tool bar: one exclusive button per drawing tool, the zoom spinner and
// caption, and the grid, snap and stock-art toggles. It owns its buttons and reports what the
// user does with them; the window decides what follows.

#include <QWidget>
#include <functional>

#include "app/Spdpop.h"

class QButtonGroup;
class QLabel;
class QMenu;

class TMainToolBar : public QWidget {
    Q_OBJECT
public:
    // Every button offers `whatsThisMenu` on a right click.
    TMainToolBar(QMenu* whatsThisMenu, QWidget* parent);

    // The tool button of `state` (a panel state) is shown pressed.
    void ShowToolChosen(int state);
    void SetZoomCaption(const QString& caption);
    QToolButton* ShowGridToggle() const { return showGrid_; }
    QToolButton* SnapToGridToggle() const { return snapToGrid_; }
    QToolButton* ShowArtToggle() const { return showArt_; }

    std::function<void(int state)> OnToolChosen;
    std::function<void()> OnZoomIn;
    std::function<void()> OnZoomOut;
    std::function<void(bool on)> OnShowGrid;
    std::function<void(bool on)> OnSnapToGrid;
    std::function<void()> OnShowArt;

private:
    TPSpeedButton* AddToolButton(const QString& name, const QString& hint, const QString& whatsThis, int state);
    TPSpeedButton* AddToggle(const QString& name, const QString& hint, const QString& whatsThis);
    void AddZoomSpinner();

    QMenu* whatsThisMenu_;
    QButtonGroup* toolGroup_ = nullptr;
    QLabel* zoomCaption_ = nullptr;
    TPSpeedButton* showGrid_ = nullptr;
    TPSpeedButton* snapToGrid_ = nullptr;
    TPSpeedButton* showArt_ = nullptr;
};
