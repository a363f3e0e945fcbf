/*
 * Draws the quick tips glyph and the About logo in code with QPainter, each call painting a fresh
 * picture with no shared state. The glyph is an alpha-less RGB32 image whose background is a key
 * colour. The logo is a pixmap with a real transparent background, combining the application icon
 * with the program's name.
 */
#include "resources/AssistantPictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>

#include "resources/ToolIcons.h"

namespace {

constexpr int GlyphSize = 24;
// Never used in the pictures themselves, so it can stand for "transparent".
constexpr QRgb TransparentKey = 0xFF00FF;

} // namespace

QImage TopicGlyph(bool on)
{
    // RGB32 has no alpha channel, so transparency exists only as the key colour. The bubble begins
    // at (1, 1), which leaves pixel (0, 0) holding the key, as the header promises.
    QImage glyph(GlyphSize, GlyphSize, QImage::Format_RGB32);
    glyph.fill(TransparentKey);
    QPainter painter(&glyph);
    // Hard edges only: a smoothed edge would blend with the key colour into a visible fringe.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(on ? QColor(0xFF, 0xE0, 0x40) : QColor(0xE8, 0xE8, 0xE8));
    painter.drawEllipse(QRect(1, 1, 20, 18));
    const QPoint tail[] = {QPoint(6, 17), QPoint(4, 22), QPoint(11, 18)};
    painter.drawPolygon(tail, 3);
    painter.setPen(on ? QColor(0xB0, 0x20, 0x20) : QColor(0x30, 0x30, 0x80));
    QFont mark(QStringLiteral("Arial"));
    mark.setPixelSize(15);
    mark.setBold(true);
    mark.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(mark);
    // The mark is centred in the same rectangle as the bubble, so it sits in the bubble's middle
    // and not over the tail.
    painter.drawText(QRect(1, 1, 20, 18), Qt::AlignCenter, QStringLiteral("?"));
    return glyph;
}

QPixmap AboutLogo()
{
    QPixmap logo(200, 72);
    // Unlike the glyph, this uses real alpha, so antialiasing below leaves no key-colour fringe.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 64-pixel icon at y = 4 leaves 4 pixels above and below in the 72-pixel height. The name
    // starts at x = 72, 8 pixels right of the icon.
    painter.drawPixmap(0, 4, ApplicationIcon().pixmap(64, 64));
    QFont name(QStringLiteral("Arial"));
    name.setPixelSize(30);
    name.setBold(true);
    name.setItalic(true);
    painter.setFont(name);
    painter.setPen(QColor(0x2F, 0x6F, 0xBF));
    painter.drawText(QRect(72, 0, 128, 72), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tessaly"));
    return logo;
}
