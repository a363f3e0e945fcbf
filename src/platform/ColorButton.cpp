/*
 * Builds a tool button whose face is a framed square of the chosen colour, and whose instant-popup
 * menu holds a single widget: a grid of palette swatches above an Other button. A swatch click and
 * a confirmed colour dialog both go through Pick, which hides the menu, repaints the face and
 * emits ColorPicked. SetColor on its own only repaints. Resizing recomputes the icon size and
 * repaints the face from the stored colour.
 */
#include "platform/ColorButton.h"

#include <QGridLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>

#include "platform/Prompts.h"

namespace platform {

namespace {

constexpr int SwatchSize = 16;
// Room around the colour on the face, and for the drop-down arrow beside it.
constexpr int FaceMargin = 6;
constexpr int ArrowRoom = 14;

// A square of the colour inside a dark frame.
QIcon ColorIcon(TColor color, const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // The rectangle is shrunk by one pixel so the frame's right and bottom edges stay inside the
    // pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

ColorButton::ColorButton(QWidget* parent)
    : QToolButton(parent)
    , dropDown_(new QMenu(this))
{
    setPopupMode(QToolButton::InstantPopup);
    setMenu(dropDown_);

    auto* panel = new QWidget;
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int index = 0; index < int(ColorButtonPalette.size()); ++index) {
        const TColor color = ColorButtonPalette[index];
        auto* swatch = new QToolButton(panel);
        swatch->setAutoRaise(true);
        swatch->setIconSize({SwatchSize, SwatchSize});
        swatch->setIcon(ColorIcon(color, {SwatchSize, SwatchSize}));
        connect(swatch, &QToolButton::clicked, this, [this, color] { Pick(color); });
        // The row is index % Rows and the column is index / Rows, so entries fill down each column
        // first: index 7 lands at row 2, column 1.
        grid->addWidget(swatch, index % Rows, index / Rows);
        swatches_[index] = swatch;
    }
    otherButton_ = new QPushButton(QStringLiteral("&Other"), panel);
    connect(otherButton_, &QPushButton::clicked, this, &ColorButton::PickOther);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->addLayout(grid);
    column->addWidget(otherButton_);

    auto* action = new QWidgetAction(dropDown_);
    action->setDefaultWidget(panel);
    dropDown_->addAction(action);
    // Paints the initial face, since the icon is only built by SetColor.
    SetColor(clBlack);
}

void ColorButton::SetColor(TColor color)
{
    color_ = color;
    setIcon(ColorIcon(color, iconSize()));
}

void ColorButton::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    // The width leaves room for the margin and the arrow but never drops below SwatchSize, and the
    // height never drops below 4. For example, a 60x30 button gives max(16, 60-6-14) = 40 by
    // max(4, 30-12) = 18.
    setIconSize({std::max(SwatchSize, width() - FaceMargin - ArrowRoom), std::max(4, height() - 2 * FaceMargin)});
    SetColor(color_);
}

void ColorButton::Pick(TColor color)
{
    // The menu is hidden before the dialog opens, so the dialog is not stacked over the drop-down.
    dropDown_->hide();
    SetColor(color);
    emit ColorPicked(color);
}

void ColorButton::PickOther()
{
    dropDown_->hide();
    if (const std::optional<TColor> chosen = Prompts::Current().ChooseColor(color_))
        Pick(*chosen);
}

} // namespace platform
