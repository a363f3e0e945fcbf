/*
 * Draws and drives a flat button. The static rules LookFor and GlyphFor work out its appearance
 * from the highlight style and the hover, pressed and enabled states, and paintEvent paints the
 * result. The mouse handlers keep mouseOver_ and pressed_ up to date, and Click is emitted only
 * when a left-button press is released inside the button. Each setter stores its value and
 * schedules a repaint. Glyphs are drawn with the colour of their top-left pixel made transparent,
 * and the greyed copy used when disabled keeps that colour unchanged so the same corner rule still
 * applies.
 */
#include "app/Dorrinbtn.h"

#include <QEnterEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Screen.h"

using namespace platform;

// A hidden button gets the default Look, with nothing decorated. Otherwise, with the mouse over an
// enabled button, gbhEllipse gives a raised relief (sunken while pressed), gbhUnderline underlines
// the caption, and any style shifts glyph and caption by (-1, -1) unless pressed. So an enabled,
// hovered, unpressed gbhEllipse button gets Raised with Offset (-1, -1), and the same button
// pressed gets Sunken with Offset (0, 0).
TDorrinButton::Look TDorrinButton::LookFor(THighlightStyle style, bool showing, bool enabled, bool mouseOver,
                                           bool pressed)
{
    Look look;
    if (!showing)
        return look;
    look.Decorated = true;
    look.Grey = !enabled;
    // A disabled button takes no part in the mouse, so it never shows a highlight.
    const bool over = enabled && mouseOver;
    if (!over)
        return look;
    if (style == gbhEllipse)
        look.Relief = pressed ? TRelief::Sunken : TRelief::Raised;
    look.Underlined = style == gbhUnderline;
    if (!pressed)
        look.Offset = QPoint(-1, -1);
    return look;
}

// Disabled wins over hover: a disabled button shows BitmapDisabled, or a greyed copy of the normal
// glyph, even with the mouse over it. When BitmapOn and BitmapOff are both empty the result is an
// empty image, and paintEvent then draws no glyph.
QImage TDorrinButton::GlyphFor(const QImage& bitmapOn, const QImage& bitmapOff, const QImage& bitmapDisabled,
                               bool enabled, bool mouseOver)
{
    const QImage& normal = bitmapOff.isNull() ? bitmapOn : bitmapOff;
    if (!enabled)
        return bitmapDisabled.isNull() ? Greyed(normal) : bitmapDisabled;
    if (mouseOver && !bitmapOn.isNull())
        return bitmapOn;
    return normal;
}

// Matches on the colour channels only, ignoring alpha, and sets matching pixels to 0, which is
// fully transparent. Converting to ARGB32 first gives every pixel an alpha channel to clear. A
// null image is returned as it is.
QImage TDorrinButton::WithTransparentCorner(const QImage& glyph)
{
    if (glyph.isNull())
        return glyph;
    QImage result = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = result.pixel(0, 0) & RGB_MASK;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & RGB_MASK) == transparent)
                line[x] = 0;
    }
    return result;
}

// Works in RGB32 and leaves pixels equal to the top-left one untouched, so WithTransparentCorner,
// applied afterwards in paintEvent, still finds the same corner colour and clears it.
QImage TDorrinButton::Greyed(const QImage& glyph)
{
    if (glyph.isNull())
        return glyph;
    QImage result = glyph.convertToFormat(QImage::Format_RGB32);
    const QRgb transparent = result.pixel(0, 0);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (line[x] == transparent)
                continue;
            // Lightened towards white so that the disabled picture reads as faded, not dark.
            const int level = 128 + qGray(line[x]) / 2;
            line[x] = qRgb(level, level, level);
        }
    }
    return result;
}

TDorrinButton::TDorrinButton(QWidget* parent)
    : QWidget(parent)
{
    // Mouse tracking also delivers move events while no button is held; mouseMoveEvent uses them
    // only while pressed.
    setMouseTracking(true);
}

void TDorrinButton::SetHighlightStyle(THighlightStyle style)
{
    highlightStyle_ = style;
    update();
}

void TDorrinButton::SetBitmapOn(const QImage& bitmap)
{
    bitmapOn_ = bitmap;
    update();
}

void TDorrinButton::SetBitmapOff(const QImage& bitmap)
{
    bitmapOff_ = bitmap;
    update();
}

void TDorrinButton::SetBitmapDisabled(const QImage& bitmap)
{
    bitmapDisabled_ = bitmap;
    update();
}

void TDorrinButton::SetCaptionX(int x)
{
    captionX_ = x;
    update();
}

void TDorrinButton::SetShowing(bool showing)
{
    showing_ = showing;
    update();
}

void TDorrinButton::SetBorderColor(const QColor& color)
{
    borderColor_ = color;
    update();
}

void TDorrinButton::SetShadowColor(const QColor& color)
{
    shadowColor_ = color;
    update();
}

void TDorrinButton::SetGlyphPosition(int x)
{
    glyphPosition_ = x;
    update();
}

void TDorrinButton::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TDorrinButton::SetRoundedCornerSize(int size)
{
    roundedCornerSize_ = size;
    update();
}

// Repaints only on a real change, since enter, leave, press and move can all report the same state
// again.
void TDorrinButton::SetMouseOver(bool over)
{
    if (mouseOver_ == over)
        return;
    mouseOver_ = over;
    update();
}

void TDorrinButton::enterEvent(QEnterEvent*) { SetMouseOver(true); }

void TDorrinButton::leaveEvent(QEvent*) { SetMouseOver(false); }

// Only the left button presses the button, and the hover state is taken from the press position
// itself.
void TDorrinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    SetMouseOver(rect().contains(event->position().toPoint()));
    update();
}

// While the button is held the widget keeps the mouse, so enter and leave are not reported:
// whether the mouse is over the button follows its position instead.
void TDorrinButton::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_)
        SetMouseOver(rect().contains(event->position().toPoint()));
}

// A release away from the button clears the press without emitting Click, so dragging off backs
// out of the click. A release with no press before it is ignored.
void TDorrinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    const bool inside = rect().contains(event->position().toPoint());
    SetMouseOver(inside);
    update();
    if (inside)
        emit Click();
}

// Disabling the button drops a press in progress. A later release then cannot emit Click, because
// mouseReleaseEvent requires pressed_, and the button does not stay drawn sunken. Every change
// event repaints, which covers the enabled state that LookFor reads.
void TDorrinButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        pressed_ = false;
    QWidget::changeEvent(event);
    update();
}

// Draws two outlines with a clear brush: the offset colour shifted to (1, 1), then the origin
// colour at (0, 0), one pixel narrower and shorter. The second is drawn last, so where the two
// meet the origin colour lies on top.
void TDorrinButton::DrawRelief(QPainter& painter, TRelief relief) const
{
    if (relief == TRelief::None)
        return;
    Canvas canvas(painter, Screen::PixelsPerInch());
    canvas.SetBrush({clWhite, BrushStyle::bsClear});
    // Raised: light edge at the top-left, shadow one pixel down-right; sunken the other way round.
    const QColor& atOrigin = relief == TRelief::Raised ? borderColor_ : shadowColor_;
    const QColor& offset = relief == TRelief::Raised ? shadowColor_ : borderColor_;
    const int w = width();
    const int h = height();
    canvas.SetPen({FromQColor(offset), 1});
    canvas.RoundRect(1, 1, w, h, roundedCornerSize_, roundedCornerSize_);
    canvas.SetPen({FromQColor(atOrigin), 1});
    canvas.RoundRect(0, 0, w - 1, h - 1, roundedCornerSize_, roundedCornerSize_);
}

void TDorrinButton::DrawCaption(QPainter& painter, const Look& look) const
{
    if (caption_.isEmpty())
        return;
    QFont captionFont = font();
    captionFont.setUnderline(captionFont.underline() || look.Underlined);
    painter.setFont(captionFont);
    // A disabled caption is drawn in a fixed mid grey, not the palette's disabled colour.
    painter.setPen(look.Grey ? QColor(128, 128, 128) : palette().color(foregroundRole()));
    // A caption wider than the room up to the rounded corner wraps into lines that are centred
    // together; a shorter one stays on one centred line.
    const int room = std::max(1, width() - captionX_ - roundedCornerSize_ / 2);
    const QRect area(captionX_ + look.Offset.x(), look.Offset.y(), room, height());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption_);
}

void TDorrinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background is filled in every state, so a button that is not showing appears as plain
    // background.
    painter.fillRect(rect(), palette().color(backgroundRole()));
    const Look look = LookFor(highlightStyle_, showing_, isEnabled(), mouseOver_, pressed_);
    if (!look.Decorated)
        return;
    DrawRelief(painter, look.Relief);
    const QImage glyph = WithTransparentCorner(
        GlyphFor(bitmapOn_, bitmapOff_, bitmapDisabled_, isEnabled(), mouseOver_));
    if (!glyph.isNull())
        painter.drawImage(glyphPosition_ + look.Offset.x(), (height() - glyph.height()) / 2 + look.Offset.y(), glyph);
    DrawCaption(painter, look);
}
