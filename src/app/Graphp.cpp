/*
 * Paints a panel filled with the palette's button colour, then an outer bevel, then an inner bevel
 * nested inside it, then the caption in what is left. DrawBevel shrinks the shared rectangle by
 * one pixel per ring, which is how the inner bevel and the caption end up inside the outer one.
 * Every setter repaints.
 */
#include "app/Graphp.h"

#include <QPainter>

TGraphicPanel::TGraphicPanel(QWidget* parent)
    : QWidget(parent)
{
    resize(185, 41);
    // Mouse events pass through the panel to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TGraphicPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TGraphicPanel::SetAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void TGraphicPanel::SetBevelOuter(Bevel bevel)
{
    outer_ = bevel;
    update();
}

void TGraphicPanel::SetBevelInner(Bevel bevel)
{
    inner_ = bevel;
    update();
}

void TGraphicPanel::SetBevelWidth(int width)
{
    // A width below one is raised to one, so 0 or -3 both draw one-pixel rings.
    bevelWidth_ = std::max(1, width);
    update();
}

void TGraphicPanel::DrawBevel(QPainter& painter, QRect& area, Bevel bevel) const
{
    if (bevel == Bevel::None)
        return;
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor topLeft = bevel == Bevel::Raised ? light : dark;
    const QColor bottomRight = bevel == Bevel::Raised ? dark : light;
    // Each pass draws one ring and shrinks area by a pixel on every side, so a width of 2 on a
    // 100×40 panel leaves 96×36 for the next bevel or the caption. The loop stops early once the
    // area is one pixel wide or high.
    for (int i = 0; i < bevelWidth_ && area.width() > 1 && area.height() > 1; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomRight());
        area.adjust(1, 1, -1, -1);
    }
}

void TGraphicPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // The outer bevel must be drawn before the inner one, because each draws inside the rectangle
    // the previous one left.
    QRect area = rect();
    DrawBevel(painter, area, outer_);
    DrawBevel(painter, area, inner_);
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(area, static_cast<int>(alignment_ | Qt::AlignVCenter), caption_);
    }
}
