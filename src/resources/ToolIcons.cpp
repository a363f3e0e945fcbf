/*
 * Draws every icon and cursor at run time with QPainter, so no image files are needed. Each tool
 * icon is a small function that draws on a 24-unit square. IconDrawings maps control names to
 * these functions, Paint renders a function into a transparent pixmap scaled to the requested
 * size, and ToolIcon caches the resulting two-size icon per name. The drawing functions share the
 * painter's pen and brush, so each one sets both before it draws. The cursors are painted directly
 * into 32-pixel pixmaps; the two hand cursors share HandCursor and differ only in their outline
 * path, crease points and hot spot.
 */
#include "resources/ToolIcons.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRectF>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace {

// Icons are designed on a 24-unit square and scaled to each pixmap size.
constexpr int kDesignSize = 24;
// These QRgb values carry no alpha byte, and QColor(QRgb) ignores alpha anyway, so every colour
// built from them is fully opaque.
constexpr QRgb kInk = 0x202020;
constexpr QRgb kShapeFill = 0x9EC5F0;
constexpr QRgb kBlue = 0x2F6FBF;
constexpr QRgb kRed = 0xD02020;

// Round caps and joins keep line ends and corners smooth once the design square is scaled up.
QPen Pen(QRgb colour, qreal width) { return QPen(QColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Sets the pen and brush but draws nothing; they stay set on the painter until the caller or a
// later helper replaces them.
void Outline(QPainter& p, const QBrush& fill, qreal width = 1.0)
{
    p.setPen(Pen(kInk, width));
    p.setBrush(fill);
}

// The pixel size is in design units, because the painter is already scaled when the font is used.
QFont GlyphFont(const QString& family, int pixelSize, bool bold, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Text as a filled outline centred in `box`, so it scales with the icon like any other shape.
void Glyphs(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QBrush& fill,
            const QPen& edge = Qt::NoPen)
{
    // addText puts the baseline at y = 0. Shifting by the difference between the two centres
    // centres the glyphs' actual ink box, whatever the font's ascent and descent.
    QPainterPath path;
    path.addText(0, 0, font, text);
    path.translate(box.center() - path.boundingRect().center());
    p.setPen(edge);
    p.setBrush(fill);
    p.drawPath(path);
}

// Builds 2 × points vertices that alternate between the outer and inner radius, starting straight
// up (-π/2 in y-down coordinates) and stepping π/points. For 5 points the step is 36°: vertex 0 is
// the top tip and vertex 1 is the inner notch 36° clockwise from it.
QPolygonF Star(QPointF centre, qreal outer, qreal inner, int points)
{
    QPolygonF star;
    for (int i = 0; i < points * 2; ++i) {
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const qreal radius = i % 2 ? inner : outer;
        star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return star;
}

// A page with rows of rounded labels; the top left label in a second colour.
void LabelSheet(QPainter& p, const QRectF& page, int across, int down, qreal lineWidth)
{
    Outline(p, Qt::white, lineWidth);
    p.drawRect(page);
    // For the 16 × 20 page of ShowArt: margin 2, gap 1, inner box 12 × 16, so two labels across
    // are (12 − 1) / 2 = 5.5 wide and three down are (16 − 2) / 3 ≈ 4.67 tall.
    const qreal margin = page.width() / 8;
    const qreal gap = margin / 2;
    const QRectF inner = page.adjusted(margin, margin, -margin, -margin);
    const qreal width = (inner.width() - gap * (across - 1)) / across;
    const qreal height = (inner.height() - gap * (down - 1)) / down;
    // The labels are filled without an outline; only the page itself gets the ink edge.
    p.setPen(Qt::NoPen);
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            p.setBrush(QColor(row == 0 && column == 0 ? 0xF0A030 : kShapeFill));
            p.drawRoundedRect(
                QRectF(inner.left() + column * (width + gap), inner.top() + row * (height + gap), width, height),
                height / 4, height / 4);
        }
    }
}

void DrawArrow(QPainter& p)
{
    Outline(p, Qt::white, 1.2);
    p.drawPolygon(QPolygonF({{7, 3}, {7, 19}, {10.5, 15.5}, {13, 21}, {15.5, 20}, {13, 14.5}, {18, 14.5}}));
}

void DrawText(QPainter& p) { Glyphs(p, QRectF(2, 2, 20, 20), "A", GlyphFont("Sans", 20, true), QColor(kInk)); }

void DrawMultiLineText(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kInk));
    // Bars sit at y = 4.5, 9, 13.5 and 18; the odd rows are shorter, giving ragged text lines.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(3, 4.5 + i * 4.5, i % 2 ? 12 : 18, 2));
}

void DrawCounter(QPainter& p) { Glyphs(p, QRectF(0, 2, 24, 20), "123", GlyphFont("Sans", 12, true), QColor(kInk)); }

void DrawSymbol(QPainter& p)
{
    Outline(p, QColor(0xE8F4E8));
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setPen(Pen(0x208020, 3));
    p.drawPolyline(QPolygonF({{7, 12.5}, {10.5, 16}, {17, 8}}));
}

void DrawRectangle(QPainter& p)
{
    Outline(p, QColor(kShapeFill), 1.5);
    p.drawRect(QRectF(3, 6, 18, 12));
}

void DrawEllipse(QPainter& p)
{
    Outline(p, QColor(kShapeFill), 1.5);
    p.drawEllipse(QRectF(3, 5, 18, 14));
}

void DrawRoundRect(QPainter& p)
{
    Outline(p, QColor(kShapeFill), 1.5);
    p.drawRoundedRect(QRectF(3, 6, 18, 12), 4, 4);
}

void DrawLine(QPainter& p)
{
    p.setPen(Pen(kInk, 2));
    p.drawLine(QPointF(5, 19), QPointF(19, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kBlue));
    p.drawRect(QRectF(3, 17, 4, 4));
    p.drawRect(QRectF(17, 3, 4, 4));
}

void DrawImage(QPainter& p)
{
    Outline(p, QColor(0xBFE0FF));
    p.drawRect(QRectF(2.5, 4.5, 19, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0C020));
    p.drawEllipse(QPointF(16.5, 8.5), 2, 2);
    p.setBrush(QColor(0x3A8A3A));
    p.drawPolygon(QPolygonF({{3, 19}, {9, 10}, {12.5, 14.5}, {15, 12}, {21, 19}}));
}

void DrawSuperShape(QPainter& p)
{
    QLinearGradient fill(0, 2, 0, 22);
    fill.setColorAt(0, QColor(0xFFE060));
    fill.setColorAt(1, QColor(0xE06010));
    Outline(p, fill);
    p.drawPolygon(Star({12, 12.8}, 10.5, 4.4, 5));
}

void DrawRichText(QPainter& p)
{
    QPainterPath capital;
    capital.addText(1.5, 19, GlyphFont("Serif", 17, true), "A");
    QPainterPath small;
    small.addText(13, 19, GlyphFont("Sans", 15, false, true), "b");
    p.setPen(Qt::NoPen);
    p.fillPath(capital, QColor(kRed));
    p.fillPath(small, QColor(kBlue));
}

void DrawSuperText(QPainter& p)
{
    QLinearGradient fill(0, 2, 0, 22);
    fill.setColorAt(0, QColor(0x60C0FF));
    fill.setColorAt(1, QColor(0x1030A0));
    Glyphs(p, QRectF(1, 1, 22, 22), "T", GlyphFont("Sans", 24, true), fill, Pen(kInk, 0.8));
}

void DrawCircleText(QPainter& p)
{
    const QPointF centre(12, 14);
    p.setPen(Pen(0xA0A0A0, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 4, 4);
    const QString letters = "ABCDE";
    const QFont font = GlyphFont("Sans", 7, true);
    for (int i = 0; i < letters.size(); ++i) {
        // Each rotation is applied from a saved state, so the angles −60, −30, 0, 30 and 60 do not
        // accumulate. Each letter's box lies 8.5 units above the centre, so the letters fan over
        // the small circle.
        p.save();
        p.translate(centre);
        p.rotate(-60 + i * 30);
        Glyphs(p, QRectF(-3, -11.5, 6, 6), letters.mid(i, 1), font, QColor(kInk));
        p.restore();
    }
}

// Bars of a linear code over a row of digits.
void DrawBarcode(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kInk));
    // Each bar advances x by its width plus a gap of 1 after even bars and 1.5 after odd ones. The
    // last bar therefore starts at 2.5 + 9 + 11 = 22.5 and ends at 23.5, inside the square.
    const qreal widths[] = {1, 0.5, 1.5, 0.5, 0.5, 2, 1, 0.5, 1.5, 1};
    qreal x = 2.5;
    for (int bar = 0; bar < 10; ++bar) {
        p.drawRect(QRectF(x, 3, widths[bar], 14));
        x += widths[bar] + (bar % 2 ? 1.5 : 1);
    }
    Glyphs(p, QRectF(1, 17.5, 22, 5.5), "0123", GlyphFont("Sans", 6, false), QColor(kInk));
}

void DotGrid(QPainter& p, QRgb colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(colour));
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            p.drawEllipse(QPointF(4 + column * 4, 4 + row * 4), 1, 1);
}

void DrawShowGrid(QPainter& p) { DotGrid(p, kInk); }

void DrawSnapToGrid(QPainter& p)
{
    DotGrid(p, 0x909090);
    QPainterPath magnet;
    magnet.moveTo(10, 3);
    magnet.lineTo(10, 11);
    // Qt arcs run counterclockwise from three o'clock. Starting at 180° from the left leg's end
    // (10, 11), the arc sweeps through the bottom to (20, 11), closing the U.
    magnet.arcTo(QRectF(10, 5, 10, 12), 180, 180);
    magnet.lineTo(20, 3);
    p.setBrush(Qt::NoBrush);
    // Flat caps stop the legs exactly at their ends, so the grey pole tips drawn next cover them
    // squarely.
    p.setPen(QPen(QColor(kRed), 3.5, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(magnet);
    p.setPen(QPen(QColor(0xB0B0B0), 3.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(10, 2), QPointF(10, 5));
    p.drawLine(QPointF(20, 2), QPointF(20, 5));
}

void DrawShowArt(QPainter& p) { LabelSheet(p, QRectF(4, 2, 16, 20), 2, 3, 1); }

void DrawPrinter(QPainter& p)
{
    // Drawn back to front: the paper tray, then the body over its lower part, then the output
    // sheet over the body.
    Outline(p, Qt::white);
    p.drawRect(QRectF(7, 3, 10, 7));
    Outline(p, QColor(0xA0A0A8));
    p.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
    Outline(p, Qt::white);
    p.drawRect(QRectF(6, 15, 12, 7));
    p.setPen(Pen(0x808080, 0.8));
    p.drawLine(QPointF(8, 18), QPointF(16, 18));
    p.drawLine(QPointF(8, 20), QPointF(14, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30C030));
    p.drawEllipse(QPointF(18, 11.5), 1, 1);
}

void DrawLightBulb(QPainter& p)
{
    QPainterPath glass;
    glass.addEllipse(QPointF(12, 9), 6.5, 6.5);
    QPainterPath neck;
    neck.addPolygon(QPolygonF({{8.5, 13}, {15.5, 13}, {14.5, 16.5}, {9.5, 16.5}}));
    QRadialGradient glow(QPointF(10.5, 7.5), 8);
    glow.setColorAt(0, QColor(0xFFFFC0));
    glow.setColorAt(1, QColor(0xF0C020));
    Outline(p, glow);
    // Uniting the glass and the neck gives one outline, with no stroked seam where they meet.
    p.drawPath(glass.united(neck));
    Outline(p, QColor(0xA0A0A0));
    p.drawRoundedRect(QRectF(9.5, 16.5, 5, 5), 1, 1);
    p.drawLine(QPointF(9.5, 18.5), QPointF(14.5, 18.5));
}

void DrawFloppy(QPainter& p)
{
    Outline(p, QColor(0x2F4F8F));
    p.drawPolygon(QPolygonF({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8C8D0));
    p.drawRect(QRectF(7, 3.5, 9, 6));
    p.setBrush(QColor(0x2F4F8F));
    p.drawRect(QRectF(12.5, 4.5, 2, 4));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 12, 12, 8.5));
    p.setPen(Pen(0x808080, 0.8));
    p.drawLine(QPointF(8, 15), QPointF(16, 15));
    p.drawLine(QPointF(8, 17.5), QPointF(14, 17.5));
}

void DrawCancel(QPainter& p)
{
    p.setPen(Pen(kRed, 3.5));
    p.drawLine(QPointF(5.5, 5.5), QPointF(18.5, 18.5));
    p.drawLine(QPointF(18.5, 5.5), QPointF(5.5, 18.5));
}

void DrawHelpBook(QPainter& p)
{
    // The pages are drawn first and the cover over them, so only the pages' lower edge shows below
    // the cover.
    Outline(p, Qt::white);
    p.drawRect(QRectF(6, 18, 14, 3.5));
    Outline(p, QColor(kBlue));
    p.drawRoundedRect(QRectF(4, 2.5, 16, 16.5), 1.5, 1.5);
    p.setPen(Pen(0x1A3F70, 1));
    p.drawLine(QPointF(6.5, 3), QPointF(6.5, 18.5));
    Glyphs(p, QRectF(7, 3, 13, 15), "?", GlyphFont("Sans", 14, true), Qt::white);
}

void DrawWhatsThis(QPainter& p)
{
    p.save();
    // The translation is set before the scale, so the offset is in unscaled design units. The
    // arrow is shrunk to 0.85 and moved left to leave room for the question mark.
    p.translate(-3, 1);
    p.scale(0.85, 0.85);
    DrawArrow(p);
    p.restore();
    Glyphs(p, QRectF(13, 3, 10, 18), "?", GlyphFont("Sans", 16, true), QColor(kBlue));
}

void DrawExitDoor(QPainter& p)
{
    Outline(p, QColor(0x404040));
    p.drawRect(QRectF(4, 3, 10, 18));
    Outline(p, QColor(0xB07840));
    // The door leaf reaches y = 22.5, below the frame's bottom at 21, so it looks swung open.
    p.drawPolygon(QPolygonF({{4, 3}, {10, 5}, {10, 22.5}, {4, 21}}));
    p.setPen(Pen(0x208020, 2));
    p.drawLine(QPointF(13, 12), QPointF(21, 12));
    p.drawPolyline(QPolygonF({{18, 9}, {21, 12}, {18, 15}}));
}

// A magnifying glass over the icon's upper left, with a sign in the lens.
void Lens(QPainter& p, bool plus)
{
    // The handle is drawn first. Its round-capped inner end lies within the lens radius, so the
    // white lens drawn next covers it.
    p.setPen(Pen(kInk, 3.5));
    p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
    Outline(p, Qt::white, 1.5);
    p.drawEllipse(QPointF(9.5, 9.5), 6.5, 6.5);
    p.setPen(Pen(kBlue, 1.8));
    p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (plus)
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
}

void DrawZoomIn(QPainter& p) { Lens(p, true); }

void DrawZoomOut(QPainter& p) { Lens(p, false); }

void Page(QPainter& p, const QRectF& page)
{
    Outline(p, Qt::white);
    p.drawRect(page);
    p.setPen(Pen(0x808080, 0.8));
    // Rule lines every 2.5 units while above the bottom margin. For DrawZoomPage (top 2.5, bottom
    // 21.5) that gives six lines, at 5.5, 8, 10.5, 13, 15.5 and 18.
    for (qreal y = page.top() + 3; y < page.bottom() - 2; y += 2.5)
        p.drawLine(QPointF(page.left() + 2.5, y), QPointF(page.right() - 2.5, y));
}

void DrawZoomPage(QPainter& p) { Page(p, QRectF(6.5, 2.5, 11, 19)); }

void DrawZoomPageWidth(QPainter& p)
{
    Page(p, QRectF(3.5, 2.5, 17, 19));
    p.setPen(Pen(kBlue, 1.6));
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
    p.drawPolyline(QPolygonF({{6, 9}, {3, 12}, {6, 15}}));
    p.drawPolyline(QPolygonF({{18, 9}, {21, 12}, {18, 15}}));
}

// A triangle pointing left or right, optionally against a bar.
void PageStep(QPainter& p, bool forward, bool toEnd)
{
    // The bar uses the same blue fill as the triangle. Forward puts the tip at 17 and the bar just
    // past it at 18; backward mirrors this, with the tip at 7 and the bar at 4.
    Outline(p, QColor(kBlue));
    const qreal tip = forward ? 17 : 7;
    const qreal base = forward ? 9 : 15;
    p.drawPolygon(QPolygonF({{base, 5}, {tip, 12}, {base, 19}}));
    if (toEnd)
        p.drawRect(QRectF(forward ? 18 : 4, 5, 2, 14));
}

void DrawFirstPage(QPainter& p) { PageStep(p, false, true); }

void DrawPrevPage(QPainter& p) { PageStep(p, false, false); }

void DrawNextPage(QPainter& p) { PageStep(p, true, false); }

void DrawLastPage(QPainter& p) { PageStep(p, true, true); }

using IconDrawing = void (*)(QPainter&);

const QHash<QString, IconDrawing>& IconDrawings()
{
    // Built once, on first use. Keys are matched exactly, including case, and a missing name
    // yields a null function pointer from value().
    static const QHash<QString, IconDrawing> drawings = {
        {"Pointerbutton", DrawArrow},
        {"DrawLabelButton", DrawText},
        {"DrawMLTextButton", DrawMultiLineText},
        {"DrawCounterbutton", DrawCounter},
        {"DrawSymbolButton", DrawSymbol},
        {"DrawRectanglebutton", DrawRectangle},
        {"DrawEllipseButton", DrawEllipse},
        {"DrawRoundrectbutton", DrawRoundRect},
        {"DrawLinebutton", DrawLine},
        {"DrawImageButton", DrawImage},
        {"DrawSupershape", DrawSuperShape},
        {"DrawRichText", DrawRichText},
        {"DrawSuperTextButton", DrawSuperText},
        {"DrawCircleTextbutton", DrawCircleText},
        {"DrawBarcodeButton", DrawBarcode},
        {"ShowGrid", DrawShowGrid},
        {"SnapToGrid", DrawSnapToGrid},
        {"ShowArt", DrawShowArt},
        {"PrintButton", DrawPrinter},
        {"Assistbutton", DrawLightBulb},
        {"SaveButton", DrawFloppy},
        {"CancelButton", DrawCancel},
        {"Helpbutton", DrawHelpBook},
        {"WhatsThisButton", DrawWhatsThis},
        {"CloseButton", DrawExitDoor},
        {"sbZoomIn", DrawZoomIn},
        {"sbZoomOut", DrawZoomOut},
        {"sbZoomPageWidth", DrawZoomPageWidth},
        {"sbZoomPage", DrawZoomPage},
        {"sbFirstPage", DrawFirstPage},
        {"sbPrevPage", DrawPrevPage},
        {"sbNextPage", DrawNextPage},
        {"sbLastPAge", DrawLastPage},
    };
    return drawings;
}

QPixmap Paint(int pixels, qreal designSize, IconDrawing draw)
{
    QPixmap pixmap(pixels, pixels);
    // The transparent fill lets anything the drawing leaves untouched show the toolbar behind it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps design units onto the pixmap: a 48-pixel pixmap scales by 48 / 24 = 2.
    painter.scale(pixels / designSize, pixels / designSize);
    draw(painter);
    return pixmap;
}

void DrawApplicationSheet(QPainter& p)
{
    p.setPen(Qt::NoPen);
    // A translucent shadow, offset 4 units right and down, drawn before the sheet so the sheet
    // covers all but its edges. This drawing uses a 64-unit design square.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRect(QRectF(15, 7, 40, 54));
    LabelSheet(p, QRectF(11, 3, 40, 54), 2, 4, 2);
}

// A closed fist from the back: four knuckles over the palm, thumb tucked at the side.
QPainterPath GrabHandShape()
{
    QPainterPath hand;
    // Winding fill plus simplified() merges the overlapping rounded rectangles into one outline,
    // so the stroke follows only the outer edge of the hand. The four knuckles, each 4.5 wide, sit
    // 4.5 apart and touch.
    hand.setFillRule(Qt::WindingFill);
    for (const qreal x : {8.5, 13.0, 17.5, 22.0})
        hand.addRoundedRect(QRectF(x, 8.5, 4.5, 9), 2.2, 2.2);
    hand.addRoundedRect(QRectF(8.5, 12.5, 18.5, 12.5), 4, 4);
    hand.addRoundedRect(QRectF(4.5, 13.5, 7, 5), 2.5, 2.5);
    return hand.simplified();
}

// An upright index finger with the other fingers curled into the palm and the thumb out.
QPainterPath PointHandShape()
{
    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(9.5, 1.5, 5, 17), 2.5, 2.5);
    hand.addRoundedRect(QRectF(14.5, 10.5, 4.5, 10), 2.2, 2.2);
    hand.addRoundedRect(QRectF(19, 11.5, 4.5, 10), 2.2, 2.2);
    hand.addRoundedRect(QRectF(23.5, 13.5, 4, 9), 2, 2);
    hand.addRoundedRect(QRectF(9.5, 15.5, 18, 12), 4, 4);
    QPainterPath thumb;
    // The thumb is modelled around the origin, with its base near (0, 0). The transform rotates it
    // by −45° about that base and then moves the base to (11.5, 23).
    thumb.addRoundedRect(QRectF(-2.25, -10, 4.5, 12), 2.2, 2.2);
    hand.addPath(QTransform().translate(11.5, 23).rotate(-45).map(thumb));
    return hand.simplified();
}

// A hand cursor: white hand, black outline, the cuff below and short creases between fingers.
QCursor HandCursor(const QPainterPath& hand, const QPolygonF& creases, QPoint hotSpot)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    const QRectF palm = hand.boundingRect();
    // The cuff is centred under the hand's bounding box and starts one unit above its bottom.
    // Drawn before the hand, its top edge is hidden under the hand.
    painter.drawRect(QRectF(palm.center().x() - 6.5, palm.bottom() - 1, 13, 4));
    painter.drawPath(hand);
    // Creases are consecutive point pairs; an odd trailing point is ignored.
    for (int i = 0; i + 1 < creases.size(); i += 2)
        painter.drawLine(creases[i], creases[i + 1]);
    // Painting is ended before the pixmap is handed to QCursor.
    painter.end();
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

} // namespace

QIcon ToolIcon(const QString& name)
{
    static QHash<QString, QIcon> cache;
    // Only names with a drawing are cached. An unknown name is looked up again on each call and
    // returns an empty icon.
    if (const auto found = cache.constFind(name); found != cache.cend())
        return *found;
    const IconDrawing draw = IconDrawings().value(name);
    if (!draw)
        return {};
    QIcon icon;
    // Both sizes are drawn from the same 24-unit design, at scales 1 and 2.
    for (const int pixels : {kDesignSize, kDesignSize * 2})
        icon.addPixmap(Paint(pixels, kDesignSize, draw));
    return *cache.insert(name, icon);
}

QIcon ApplicationIcon()
{
    // Built once; the five sizes scale the 64-unit design by 0.25 to 2.
    static const QIcon icon = [] {
        QIcon built;
        for (const int pixels : {16, 32, 48, 64, 128})
            built.addPixmap(Paint(pixels, 64, DrawApplicationSheet));
        return built;
    }();
    return icon;
}

QCursor HandGrabCursor()
{
    // Built anew on each call. The creases are three vertical pairs between the four knuckles, and
    // the hot spot is in the palm.
    return HandCursor(GrabHandShape(), {{13, 10}, {13, 14}, {17.5, 10}, {17.5, 14}, {22, 10}, {22, 14}}, {17, 18});
}

QCursor HandPointCursor()
{
    // The hot spot (12, 2) lies at the top of the index finger, whose rectangle spans x 9.5 to
    // 14.5 from y = 1.5.
    return HandCursor(PointHandShape(), {{14.5, 13}, {14.5, 18}, {19, 14}, {19, 19}, {23.5, 16}, {23.5, 20}}, {12, 2});
}

QCursor MagnifierCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The handle first, so the rim of the lens covers its end.
    painter.setPen(QPen(Qt::black, 5.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(18, 18), QPointF(27, 27));
    // A thinner white line inside the black one leaves a black rim around a white handle.
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(19, 19), QPointF(26, 26));
    painter.setPen(QPen(Qt::black, 2));
    // An alpha of 200 lets what lies under the cursor show faintly through the lens.
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QPointF(12, 12), 8, 8);
    painter.setPen(QPen(QColor(kBlue), 1.2, Qt::SolidLine, Qt::RoundCap));
    // Arc angles are in sixteenths of a degree: the glint starts at 100° and spans 70° over the
    // lens's upper left.
    painter.drawArc(QRectF(7, 7, 10, 10), 100 * 16, 70 * 16);
    painter.end();
    return QCursor(pixmap, 12, 12);
}
