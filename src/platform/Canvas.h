#pragma once

// A drawing surface with the semantics of the classic Windows GDI, over QPainter. Label objects
// draw through it on screen, into pictures and on printers, and their geometry depends on these
// guarantees:
// - Rectangle, Ellipse, RoundRect and FillRect take (x1, y1, x2, y2) with the right and bottom
//   edges exclusive: Rectangle(0, 0, 10, 10) with a one-pixel pen touches pixels 0..9;
// - the figure is outlined with the pen and filled with the brush (a clear brush fills nothing,
//   a clear pen draws no outline);
// - pens have a colour, a width in device pixels (0 and 1 are one pixel), a style and a raster
//   mode (copy, XOR and the other binary raster operations; modes other than copy need a raster
//   target such as a QImage);
// - MoveTo/LineTo draw from the current position to, but not including, the end point;
// - fonts are sized in points against the canvas's own resolution, and carry an escapement in
//   tenths of a degree (counter-clockwise) for rotated text;
// - TextOut places the top-left of the text's cell at the reference point (the top of the
//   internal leading), like the default text alignment of the GDI;
// - clip regions are device-space shapes (rectangle, ellipse, rounded rectangle, polygon) that
//   replace or intersect the current clip.

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include "platform/Colors.h"
#include "platform/GdiEnums.h"

class QPainter;
class QPicture;

namespace platform {

struct Pen {
    TColor Color = clBlack;
    int Width = 1;
    PenStyle Style = PenStyle::psSolid;
    PenMode Mode = PenMode::pmCopy;
    bool operator==(const Pen&) const = default;
};

struct Brush {
    TColor Color = clWhite;
    BrushStyle Style = BrushStyle::bsSolid;
    bool operator==(const Brush&) const = default;
};

struct CanvasFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clBlack;
    int Escapement = 0; // tenths of a degree, counter-clockwise
    bool operator==(const CanvasFont&) const = default;
};

// Metrics of the current font in device pixels, as the GDI reports them.
struct TextMetrics {
    int Height = 0; // ascent + descent
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0; // Height minus the em size
    int ExternalLeading = 0; // extra space the font suggests between lines
    int AveCharWidth = 0;
};

// A clip shape in device pixels.
class ClipRegion {
public:
    static ClipRegion Rect(const QRect& exclusiveRect); // (x1, y1, x2, y2)
    static ClipRegion Ellipse(int x1, int y1, int x2, int y2);
    static ClipRegion RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    static ClipRegion Polygon(const QVector<QPoint>& points);
    static ClipRegion FromPath(const QPainterPath& path);

    const QPainterPath& Path() const { return path_; }
    bool IsEmpty() const { return path_.isEmpty(); }
    bool Contains(const QPoint& point) const;

private:
    QPainterPath path_;
};

class Canvas {
public:
    // Whether the canvas saves the painter's state when it is made and restores it when it goes.
    // A canvas that leaves the state as drawn suits a page that writes every saved state out and
    // whose owner puts back what it needs by hand.
    enum class PainterState { SavedAndRestored, LeftAsDrawn };

    // Draws through `painter`, which must stay active while the canvas is used. `pixelsPerInch`
    // is the resolution fonts are sized against (the screen's P, or the printer's).
    Canvas(QPainter& painter, int pixelsPerInch, PainterState state = PainterState::SavedAndRestored);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Pen& PenRef() { return pen_; }
    Brush& BrushRef() { return brush_; }
    CanvasFont& FontRef() { return font_; }
    void SetPen(const Pen& pen) { pen_ = pen; }
    void SetBrush(const Brush& brush) { brush_ = brush; }
    void SetFont(const CanvasFont& font) { font_ = font; }
    // A pattern bitmap for the brush, tiled from the device origin; while set it fills instead of
    // the brush's colour and style. A null image removes it.
    void SetBrushPattern(const QImage& pattern) { brushPattern_ = pattern; }
    const Pen& GetPen() const { return pen_; }
    const Brush& GetBrush() const { return brush_; }
    const CanvasFont& GetFont() const { return font_; }
    int PixelsPerInch() const { return pixelsPerInch_; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void FillRect(const QRect& exclusiveRect); // brush only, no outline
    void Polygon(const QVector<QPoint>& points);
    void Polyline(const QVector<QPoint>& points);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos_; }

    void TextOut(int x, int y, const QString& text);
    // Text clipped to `clip` (exclusive corners), drawn with its cell's top-left at (x, y).
    void TextRect(const QRect& clip, int x, int y, const QString& text);
    QSize TextExtent(const QString& text) const;
    int TextWidth(const QString& text) const { return TextExtent(text).width(); }
    int TextHeight(const QString& text) const { return TextExtent(text).height(); }
    TextMetrics GetTextMetrics() const;
    // Whether text is drawn on an opaque background of the brush colour (the GDI's OPAQUE mode).
    void SetTextBackgroundOpaque(bool opaque) { opaqueText_ = opaque; }

    // Draws `image` stretched into the exclusive rectangle.
    void StretchDraw(const QRect& exclusiveRect, const QImage& image);
    // Plays `picture` with its bounding rectangle stretched onto the exclusive rectangle.
    void StretchDraw(const QRect& exclusiveRect, const QPicture& picture);
    void Draw(int x, int y, const QImage& image);

    // Outlines `path` (device pixels) with the pen; nothing is filled.
    void StrokePath(const QPainterPath& path);

    // Clipping: replaces the clip, intersects it, or removes it.
    void SelectClipRegion(const ClipRegion& region);
    void IntersectClipRegion(const ClipRegion& region);
    void RemoveClip();

    // The QFont the current font maps to at this canvas's resolution (pixel-sized), escapement
    // not applied.
    QFont ResolvedFont() const;
    // The font whose metrics measure and place a line of text: the current font, or for a picture
    // font the font itself rather than those that draw its symbols.
    QFont LineFont() const;
    // The characters that draw `text` in the current font: a picture font's codes become their
    // Unicode symbols (see SymbolFonts.h); other text is unchanged. Text drawn or measured with
    // the painter directly goes through this, as TextOut and TextExtent do.
    QString GlyphText(const QString& text) const;
    QPainter& Painter() { return painter_; }

private:
    void ApplyPen();
    void ApplyBrush();
    bool DrawsFill() const;
    QBrush FillBrush() const;
    // Whether unrotated text at (x, y) leaves no mark outside `clip` (exclusive corners).
    bool TextStaysWithin(const QRect& clip, int x, int y, const QString& text) const;
    // Text with its cell's top-left at `topLeft`, in the current font and colour.
    void DrawTextCell(const QPoint& topLeft, const QString& text);

    QPainter& painter_;
    int pixelsPerInch_;
    PainterState painterState_;
    Pen pen_;
    Brush brush_;
    QImage brushPattern_;
    CanvasFont font_;
    QPoint penPos_;
    bool opaqueText_ = true;
};

// Maps a font size in points to the em height in device pixels: MulDiv(points, ppi, 72).
int PointsToPixels(int points, int pixelsPerInch);
// Builds a QFont for a canvas font at the given resolution; a picture font is drawn with the
// fonts that carry its symbols.
QFont MakeQFont(const CanvasFont& font, int pixelsPerInch);

// Plays `picture` so that its `source` rectangle (in the picture's own units) lands on `target`
// (in the painter's current units). QPicture::play scales by the target device's resolution over
// the picture's own on its own account; that factor is taken out again here, so a picture unit is
// exactly what the given rectangles say on any device.
void DrawPictureStretched(QPainter& painter, const QPicture& picture, const QRectF& source, const QRectF& target);

} // namespace platform
