/*
 * Paints stock pictures for a fixed list of names with QPainter shapes, with no image files
 * involved. Each kPictures entry pairs a name with an image size and a draw function. The draw
 * functions are built from shared helpers (text bars, tractor margins, label grids, ink drops)
 * over a small colour palette. LoadStockArt renders an entry aliased on white at its first request
 * and keeps it in a static cache keyed by name. StockArtNames lists the names in table order.
 */
#include "resources/StockArt.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <QSize>

#include <algorithm>

namespace {

// Colours are written as 0xRRGGBB; QColor built from a QRgb ignores the alpha byte, so each one is
// opaque.
constexpr QRgb kInk = 0x202020;
constexpr QRgb kShade = 0x808080;
constexpr QRgb kLight = 0xD8D8D8;
constexpr QRgb kAccent = 0x3060C0;

// A square cap reaches half the pen width past each end, so a 2-pixel line overshoots its
// endpoints by one pixel.
QPen InkPen(int width) { return QPen(QColor(kInk), width, Qt::SolidLine, Qt::SquareCap); }

// Pen and brush stay set until the next call, so every drawing step sets both first rather than
// inheriting them from the step before.
void Outline(QPainter& p, int width, QRgb fill)
{
    p.setPen(InkPen(width));
    p.setBrush(QColor(fill));
}

// With no pen, the filled rectangle covers exactly its given size, with no stroke added around it.
void Solid(QPainter& p, QRgb fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(fill));
}

// Grey bars stand for lines of writing, each a little shorter than the one above it.
void TextLines(QPainter& p, const QRect& area, int count)
{
    // count must be at least 1, as it divides the height. For a height of 30 and 3 lines, pitch is
    // 10 and thickness is max(2, 3) = 3. Each bar is offset (10 - 3) / 2 = 3 into its band, and
    // the bars are 100 %, 88 % and 76 % of the width.
    const int pitch = area.height() / count;
    const int thickness = std::max(2, pitch / 3);
    Solid(p, kShade);
    for (int i = 0; i < count; ++i) {
        const int width = area.width() * (100 - 12 * i) / 100;
        p.drawRect(area.left(), area.top() + i * pitch + (pitch - thickness) / 2, width, thickness);
    }
}

void Perforation(QPainter& p, QPoint from, QPoint to)
{
    p.setPen(QPen(QColor(kShade), 1, Qt::DashLine));
    p.drawLine(from, to);
}

// The punched margins that a pin-feed printer's tractors pull the stock by.
void TractorMargins(QPainter& p, const QSize& size)
{
    // Holes sit 8 pixels in from each side, every 14 pixels down from y = 8, while y + 4 stays
    // below the height. For a height of 110 the last hole is at 92, because 106 + 4 is not below
    // 110.
    constexpr int margin = 16;
    Outline(p, 1, 0xFFFFFF);
    for (int y = 8; y + 4 < size.height(); y += 14) {
        p.drawEllipse(QPoint(margin / 2, y), 3, 3);
        p.drawEllipse(QPoint(size.width() - margin / 2, y), 3, 3);
    }
    // The perforations mark the inner edges of the two 16-pixel margins.
    Perforation(p, {margin, 0}, {margin, size.height()});
    Perforation(p, {size.width() - margin, 0}, {size.width() - margin, size.height()});
}

void InkDrop(QPainter& p, QPoint centre, int radius)
{
    // The drop is a circle united with a triangle whose apex is 2.2 radii above the centre. The
    // base corners at 0.7 radius on each axis lie about 0.99 radius from the centre, so they meet
    // the circle's edge and the union reads as one teardrop.
    QPainterPath drop;
    drop.addEllipse(centre, radius, radius);
    QPainterPath point;
    point.addPolygon(QPolygonF({QPointF(centre.x() - radius * 0.7, centre.y() - radius * 0.7),
                                QPointF(centre.x(), centre.y() - radius * 2.2),
                                QPointF(centre.x() + radius * 0.7, centre.y() - radius * 0.7)}));
    Solid(p, kAccent);
    p.drawPath(drop.united(point));
}

// A sheet of rounded labels in a grid, as a sheet of stock looks from above.
void LabelSheet(QPainter& p, const QRect& sheet, int across, int down)
{
    Outline(p, 2, 0xFFFFFF);
    p.drawRect(sheet);
    const int gap = 4;
    // The grid starts 6 pixels inside the sheet, and integer division drops any remainder at the
    // right or bottom. For the sheet (20, 4, 76, 101) at 2 by 5, the inner area is 64 by 89, a
    // label is (64 - 4) / 2 = 30 wide and (89 - 16) / 5 = 14 high, and 3 pixels stay unused at the
    // bottom.
    const QRect inner = sheet.adjusted(6, 6, -6, -6);
    const int width = (inner.width() - gap * (across - 1)) / across;
    const int height = (inner.height() - gap * (down - 1)) / down;
    Outline(p, 1, kLight);
    for (int row = 0; row < down; ++row)
        for (int column = 0; column < across; ++column)
            p.drawRoundedRect(inner.left() + column * (width + gap), inner.top() + row * (height + gap), width, height,
                              3, 3);
}

// Lines goes to TextLines; each flag adds one optional part of the drawing.
struct TDisketteLook {
    int Lines;
    bool ColourBand;
    bool TitleBar;
    bool InkDrop;
    bool TwoHoles;
};

// A 3.5-inch diskette: cut corner, metal shutter at the top, label area below.
void DrawDiskette(QPainter& p, const TDisketteLook& look)
{
    Outline(p, 2, kLight);
    // The outline has its top-right corner cut off diagonally.
    p.drawPolygon(QPolygon({{6, 4}, {96, 4}, {104, 12}, {104, 96}, {6, 96}}));
    Outline(p, 1, kShade);
    p.drawRect(30, 4, 48, 30);
    Solid(p, 0xFFFFFF);
    p.drawRect(60, 10, 10, 18);
    Outline(p, 2, kInk);
    p.drawRect(10, 86, 5, 6);
    if (look.TwoHoles)
        p.drawRect(95, 86, 5, 6);

    const QRect label(18, 42, 74, 50);
    Outline(p, 1, 0xFFFFFF);
    p.drawRect(label);
    // Text starts 6 pixels into the label and moves down past each optional strip: 8 for the band
    // and 12 for the title bar with its gap. With a band, the label (18, 42, 74, 50) has text from
    // 56 to 91 - 4, a height of 31.
    int top = label.top() + 6;
    if (look.ColourBand) {
        Solid(p, kAccent);
        p.drawRect(label.left() + 1, label.top() + 1, label.width() - 1, 8);
        top += 8;
    }
    if (look.TitleBar) {
        Solid(p, kInk);
        p.drawRect(label.left() + 6, top, label.width() - 12, 8);
        top += 12;
    }
    // With a drop, the text stops 22 pixels from the label's right edge. The drop, of radius 6
    // centred 11 pixels in, then spans from 17 to 5 pixels in and never touches the text.
    const int right = look.InkDrop ? label.right() - 22 : label.right() - 6;
    TextLines(p, QRect(label.left() + 6, top, right - label.left() - 6, label.bottom() - 4 - top), look.Lines);
    if (look.InkDrop)
        InkDrop(p, {label.right() - 11, label.bottom() - 12}, 6);
}

struct TFolderLook {
    int TabLeft;
    bool ColourBar;
    int Lines;
};

// The top of a file folder with its tab raised, and the label strip stuck on the tab.
void DrawFolderLabel(QPainter& p, const TFolderLook& look)
{
    const int x = look.TabLeft;
    Outline(p, 2, kLight);
    // The tab is 120 pixels wide at its base and starts at TabLeft. At 96 it ends at 216, inside
    // the 220-pixel picture.
    p.drawPolygon(QPolygon({{x, 54}, {x + 10, 6}, {x + 110, 6}, {x + 120, 54}}));
    p.setPen(InkPen(2));
    p.drawLine(2, 54, 217, 54);
    p.setPen(QPen(QColor(kShade), 2));
    p.drawLine(2, 59, 217, 59);

    const QRect label(x + 14, 12, 92, 36);
    Outline(p, 1, 0xFFFFFF);
    p.drawRect(label);
    int left = label.left() + 6;
    // The colour bar takes the label's left 12 pixels, so the text starts that much further right.
    if (look.ColourBar) {
        Solid(p, kAccent);
        p.drawRect(label.left() + 1, label.top() + 1, 12, label.height() - 1);
        left += 12;
    }
    TextLines(p, QRect(left, label.top() + 4, label.right() - 6 - left, label.height() - 8), look.Lines);
}

// A rotary file card, with the slots the file's rails hold it by.
void DrawRotaryCard(QPainter& p, const QSize& size, int lines, bool ruledHeader)
{
    const QRect card(6, 4, size.width() - 12, size.height() - 8);
    Outline(p, 2, 0xFFFFFF);
    p.drawRect(card);
    // There are two slots, 40 pixels either side of the middle. A QPainterPath fills by the
    // odd-even rule, so the overlap of rectangle and circle would be left empty; simplified()
    // merges them into one outline that fills whole.
    for (const int x : {size.width() / 2 - 40, size.width() / 2 + 40}) {
        QPainterPath slot;
        slot.addRect(x - 3, card.bottom() - 16, 6, 17);
        slot.addEllipse(QPoint(x, card.bottom() - 18), 6, 6);
        Solid(p, kShade);
        p.drawPath(slot.simplified());
    }
    // A ruled header moves the first text line from 16 down to 38, below the rule at 30.
    int top = 16;
    if (ruledHeader) {
        p.setPen(QPen(QColor(kAccent), 2));
        p.drawLine(card.left() + 10, 30, card.right() - 10, 30);
        top = 38;
    }
    TextLines(p, QRect(20, top, size.width() - 40, card.bottom() - 30 - top), lines);
}

// A folded tent card seen from a little to one side.
void DrawTentCard(QPainter& p)
{
    // The side face is drawn first so that the front face covers their shared edge.
    Outline(p, 2, kLight);
    p.drawPolygon(QPolygon({{170, 16}, {190, 112}, {197, 94}}));
    Outline(p, 2, 0xFFFFFF);
    p.drawPolygon(QPolygon({{30, 16}, {170, 16}, {190, 112}, {10, 112}}));
    TextLines(p, QRect(50, 50, 110, 40), 2);
}

enum class BadgeHolder { None, Clip, Lanyard };

// A name badge: coloured header band, the name in large letters, a smaller line under it.
void DrawBadge(QPainter& p, const QSize& size, BadgeHolder holder)
{
    // A lanyard badge starts lower, at 26, to leave room for the cord that runs up to the top
    // edge.
    const int top = holder == BadgeHolder::Lanyard ? 26 : 8;
    const QRect card(6, top, size.width() - 12, size.height() - top - 4);
    Outline(p, 2, 0xFFFFFF);
    p.drawRoundedRect(card, 8, 8);
    Solid(p, kAccent);
    // The header band, name bar and smaller line sit at 16, 46 and 66 below the card's top.
    p.drawRect(card.left() + 2, card.top() + 16, card.width() - 3, 18);
    Solid(p, kInk);
    p.drawRect(card.left() + 30, card.top() + 46, card.width() - 60, 14);
    TextLines(p, QRect(card.left() + 50, card.top() + 66, card.width() - 100, 12), 1);

    const int centre = size.width() / 2;
    // The clip stands above the card at y 0 to 14, and its strap overlaps the card's top.
    if (holder == BadgeHolder::Clip) {
        Outline(p, 1, kShade);
        p.drawRect(centre - 12, 0, 24, 14);
        p.drawRoundedRect(centre - 18, card.top() + 4, 36, 8, 4, 4);
    } else if (holder == BadgeHolder::Lanyard) {
        Outline(p, 2, 0xFFFFFF);
        p.drawEllipse(QPoint(centre, card.top() + 9), 5, 5);
        p.drawLine(centre - 3, card.top() + 5, centre - 30, 0);
        p.drawLine(centre + 3, card.top() + 5, centre + 30, 0);
    }
}

// A post card's address side: message left, address and stamp right, a postmark over it.
void DrawPostCard(QPainter& p, const QRect& card)
{
    Outline(p, 2, 0xFFFFFF);
    p.drawRect(card);
    const int middle = card.center().x();
    p.setPen(QPen(QColor(kShade), 1));
    p.drawLine(middle, card.top() + 10, middle, card.bottom() - 10);
    TextLines(p, QRect(card.left() + 8, card.top() + 14, middle - card.left() - 18, 48), 4);
    TextLines(p, QRect(middle + 8, card.bottom() - 40, card.right() - middle - 16, 30), 3);

    // The stamp sits in the top-right corner. The postmark is centred 6 pixels left of the stamp
    // with radius 11, so it overlaps both stamp and card.
    const QRect stamp(card.right() - 30, card.top() + 8, 22, 26);
    Outline(p, 1, kLight);
    p.drawRect(stamp);
    // Without a brush only the postmark's ring is drawn, and the stamp stays visible through it.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPoint(stamp.left() - 6, stamp.center().y()), 11, 11);
}

void DrawContinuousPostCard(QPainter& p, const QSize& size)
{
    TractorMargins(p, size);
    // Insetting by 24 keeps the card clear of the 16-pixel tractor margins. The perforation 7
    // pixels above the bottom marks where the next card starts.
    DrawPostCard(p, QRect(24, 4, size.width() - 48, size.height() - 18));
    Perforation(p, {16, size.height() - 7}, {size.width() - 16, size.height() - 7});
}

// A ruled index card on pin-feed stock.
void DrawContinuousIndexCard(QPainter& p, const QSize& size)
{
    TractorMargins(p, size);
    const QRect card(24, 4, size.width() - 48, size.height() - 18);
    Outline(p, 2, 0xFFFFFF);
    p.drawRect(card);
    p.setPen(QPen(QColor(kAccent), 2));
    p.drawLine(card.left() + 4, card.top() + 20, card.right() - 4, card.top() + 20);
    p.setPen(QPen(QColor(kShade), 1));
    // Ruled lines run every 12 pixels below the header rule and stop 4 pixels above the card's
    // bottom.
    for (int y = card.top() + 32; y < card.bottom() - 4; y += 12)
        p.drawLine(card.left() + 4, y, card.right() - 4, y);
    Perforation(p, {16, size.height() - 7}, {size.width() - 16, size.height() - 7});
}

// Address labels on a pin-feed strip, `across` by `down` on the visible stretch.
void DrawContinuousLabels(QPainter& p, const QSize& size, int across, int down, int lines)
{
    TractorMargins(p, size);
    // For a 200 by 110 picture at 2 across and 3 down, the area is 156 by 102, and each label is
    // (156 - 6) / 2 = 75 wide and (102 - 12) / 3 = 30 high.
    const QRect area(22, 4, size.width() - 44, size.height() - 8);
    const int gap = 6;
    const int width = (area.width() - gap * (across - 1)) / across;
    const int height = (area.height() - gap * (down - 1)) / down;
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            const QRect label(area.left() + column * (width + gap), area.top() + row * (height + gap), width, height);
            Outline(p, 2, 0xFFFFFF);
            p.drawRoundedRect(label, 6, 6);
            TextLines(p, label.adjusted(10, 5, -10, -5), lines);
        }
    }
}

// A compact disc with its label printed round the hub.
void DrawDisc(QPainter& p)
{
    Outline(p, 2, 0xFFFFFF);
    // The disc is centred in the 120-pixel square. The hub ring of radius 16 and the hole of
    // radius 6 are drawn over it in order, each covering the last.
    p.drawEllipse(QPoint(60, 60), 55, 55);
    Outline(p, 1, kLight);
    p.drawEllipse(QPoint(60, 60), 16, 16);
    Outline(p, 1, 0xFFFFFF);
    p.drawEllipse(QPoint(60, 60), 6, 6);
    TextLines(p, QRect(34, 18, 52, 22), 2);
    TextLines(p, QRect(38, 84, 44, 12), 1);
}

// A video cassette: label across the top, window with the two reels below.
void DrawVideoCassette(QPainter& p)
{
    Outline(p, 2, kLight);
    p.drawRect(4, 8, 191, 96);
    Outline(p, 1, 0xFFFFFF);
    // The label area at the top holds two text bars; the window below holds the two reels.
    p.drawRect(20, 14, 160, 28);
    TextLines(p, QRect(28, 18, 144, 20), 2);
    Outline(p, 1, 0xFFFFFF);
    p.drawRect(56, 52, 88, 34);
    Outline(p, 2, kShade);
    p.drawEllipse(QPoint(78, 69), 11, 11);
    p.drawEllipse(QPoint(122, 69), 11, 11);
    p.setPen(InkPen(2));
    p.drawLine(40, 96, 160, 96);
}

// A sheet of ink-jet labels with a drop of ink beside it.
void DrawInkJetSheet(QPainter& p)
{
    LabelSheet(p, QRect(20, 4, 76, 101), 2, 5);
    InkDrop(p, {150, 70}, 20);
    InkDrop(p, {120, 40}, 7);
}

// An ink-jet printer with a sheet of labels standing in its feeder.
void DrawInkJetPrinter(QPainter& p)
{
    // The sheet is drawn first so that the printer body, starting at y = 44, covers its lower edge
    // as if it stood in the feeder.
    LabelSheet(p, QRect(55, 4, 90, 48), 3, 2);
    Outline(p, 2, kLight);
    p.drawRoundedRect(16, 44, 168, 50, 6, 6);
    Solid(p, kInk);
    p.drawRect(40, 64, 120, 4);
    Outline(p, 1, kShade);
    p.drawEllipse(QPoint(166, 80), 4, 4);
    p.drawEllipse(QPoint(152, 80), 4, 4);
    Solid(p, kInk);
    p.drawRect(26, 94, 14, 6);
    p.drawRect(160, 94, 14, 6);
}

using DrawFunction = void (*)(QPainter&, const QSize&);

// Name is matched exactly against requested names. Size is both the image size and the size passed
// to Draw.
struct TStockPicture {
    const char* Name;
    QSize Size;
    DrawFunction Draw;
};

// Diskettes are drawn nearly square, folder strips long and thin, the rest at card shape.
const TStockPicture kPictures[] = {
    {"AV12295", {200, 120}, [](QPainter& p, const QSize& s) { DrawBadge(p, s, BadgeHolder::Clip); }},
    {"AV12297", {200, 120}, [](QPainter& p, const QSize& s) { DrawBadge(p, s, BadgeHolder::Lanyard); }},
    {"AV2180",
     {220, 64},
     [](QPainter& p, const QSize&) {
         // Folder drawings use fixed coordinates and ignore the size, so 220 by 64 must hold them:
         // the edge lines reach x = 217 and y = 59.
         DrawFolderLabel(p, {96, false, 2});
     }},
    {"AV4160", {200, 110}, [](QPainter& p, const QSize& s) { DrawContinuousLabels(p, s, 1, 3, 2); }},
    {"AV4161", {200, 110}, [](QPainter& p, const QSize& s) { DrawContinuousLabels(p, s, 1, 2, 3); }},
    {"AV4168", {200, 120}, [](QPainter& p, const QSize& s) { DrawContinuousPostCard(p, s); }},
    {"AV4169", {200, 120}, [](QPainter& p, const QSize& s) { DrawContinuousIndexCard(p, s); }},
    {"AV4266", {200, 110}, [](QPainter& p, const QSize& s) { DrawContinuousLabels(p, s, 2, 3, 2); }},
    {"AV5097",
     {110, 100},
     [](QPainter& p, const QSize&) {
         // Fields in order are Lines, ColourBand, TitleBar, InkDrop, TwoHoles: here, two lines
         // under a colour band.
         DrawDiskette(p, {2, true, false, false, false});
     }},
    {"AV5196",
     {110, 100},
     [](QPainter& p, const QSize&) {
         DrawDiskette(p, {3, false, false, false, false});
     }},
    {"AV5198",
     {110, 100},
     [](QPainter& p, const QSize&) {
         // Four text lines, with the second hole at the lower right.
         DrawDiskette(p, {4, false, false, false, true});
     }},
    {"AV5305", {200, 120}, [](QPainter& p, const QSize&) { DrawTentCard(p); }},
    {"AV5385", {200, 110}, [](QPainter& p, const QSize& s) { DrawRotaryCard(p, s, 3, false); }},
    {"AV5386", {200, 120}, [](QPainter& p, const QSize& s) { DrawRotaryCard(p, s, 4, true); }},
    {"AV5391", {200, 120}, [](QPainter& p, const QSize& s) { DrawBadge(p, s, BadgeHolder::None); }},
    {"AV5766",
     {220, 64},
     [](QPainter& p, const QSize&) {
         DrawFolderLabel(p, {4, true, 2});
     }},
    {"AV5776",
     {220, 64},
     [](QPainter& p, const QSize&) {
         DrawFolderLabel(p, {50, true, 1});
     }},
    {"AV5824", {120, 120}, [](QPainter& p, const QSize&) { DrawDisc(p); }},
    {"AV5895", {200, 110}, [](QPainter& p, const QSize&) { DrawVideoCassette(p); }},
    {"AV5896",
     {110, 100},
     [](QPainter& p, const QSize&) {
         // Two lines under a dark title bar, with no band.
         DrawDiskette(p, {2, false, true, false, false});
     }},
    {"AV8166", {200, 120}, [](QPainter& p, const QSize& s) { DrawPostCard(p, QRect(QPoint(4, 4), s - QSize(9, 9))); }},
    {"AVWSD5",
     {110, 100},
     [](QPainter& p, const QSize&) {
         // Three lines beside an ink drop.
         DrawDiskette(p, {3, false, false, true, false});
     }},
    {"AVWSD8",
     {110, 100},
     [](QPainter& p, const QSize&) {
         // Two lines, with band, ink drop and both holes.
         DrawDiskette(p, {2, true, false, true, true});
     }},
    {"AVWSI13", {200, 110}, [](QPainter& p, const QSize&) { DrawInkJetSheet(p); }},
    {"AVWSI15", {200, 110}, [](QPainter& p, const QSize&) { DrawInkJetPrinter(p); }},
};

QImage Render(const TStockPicture& picture)
{
    // RGB32 on white: callers get opaque images, and any pixel left white is background.
    QImage image(picture.Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Aliased drawing keeps every non-white pixel part of a shape: the stock tint that callers
    // apply would otherwise turn antialiasing fringes into a grey halo.
    painter.setRenderHint(QPainter::Antialiasing, false);
    picture.Draw(painter, picture.Size);
    return image;
}

} // namespace

QImage LoadStockArt(const QString& resourceName)
{
    // The cache lives for the whole program and grows by one image per distinct name found.
    // Unknown names are never cached, so each such call scans the table again. Returned copies
    // share pixel data with the cached image through Qt's implicit sharing.
    static QHash<QString, QImage> cache;
    if (const auto found = cache.constFind(resourceName); found != cache.cend())
        return *found;
    // The search is linear over the table, with a case-sensitive match.
    for (const TStockPicture& picture : kPictures)
        if (resourceName == QLatin1String(picture.Name))
            return *cache.insert(resourceName, Render(picture));
    // An unknown name yields a null QImage.
    return {};
}

QStringList StockArtNames()
{
    // Names come in table order, so the list holds every picture LoadStockArt can render.
    QStringList names;
    for (const TStockPicture& picture : kPictures)
        names << QString::fromLatin1(picture.Name);
    return names;
}
