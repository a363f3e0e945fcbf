#pragma once

// The rich text engine: lays out a copy of a rich text document on a page and draws it into a
// rectangle of any painter (a widget, an image, a picture recorded for printing). The page is
// given in twips with four margins; the text is laid out once, at 100 %, in layout pixels with
// the fonts' design metrics, and a zoom only scales that drawing, so line breaks and the place of
// every letter relative to the page are the same at every zoom and in print. Text stays text: a
// recorded picture holds it as text in the document's fonts and colours.
//
// One engine serves many documents in turn (each copied in before it is drawn); it is a QObject
// so that a form can own one under a name and find it among its children.

#include <QColor>
#include <QObject>
#include <QRect>
#include <memory>

#include "platform/RichTextDocument.h"

class QPainter;
class QTextDocument;

namespace platform {

class RichTextEngine : public QObject {
    Q_OBJECT

public:
    // The most characters of a document the engine takes in: far more than any page shows, so
    // that a document of megabytes is never laid out whole at every paint.
    static constexpr qsizetype MaxLaidOutCharacters = 100000;
    static constexpr int MinZoomPercent = 1;
    static constexpr int MaxZoomPercent = 10000;

    explicit RichTextEngine(QObject* parent = nullptr);
    ~RichTextEngine() override;

    // Copies the document in (its first MaxLaidOutCharacters characters) and out. The same
    // document, unchanged since it was last copied in, is not copied again: its layout stays, so
    // drawing it at every label of a run lays it out once.
    void SetDocument(const QTextDocument& source);
    const QTextDocument& Document() const { return *document_; }

    // Percentages outside MinZoomPercent..MaxZoomPercent are taken as the nearest limit.
    int ZoomPercent() const { return zoomPercent_; }
    void SetZoomPercent(int percent);

    PageTwips Page() const { return page_; }
    void SetPage(const PageTwips& page);

    // Without word wrap, paragraphs break only at their line breaks; alignment still follows
    // the page's text width.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);

    // The colour of the page. Drawing leaves the rectangle's background to the caller (who may
    // want it transparent); a view of the page, such as an editor, shows this colour.
    QColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const QColor& color) { backgroundColor_ = color; }

    // Whether the laid-out document ends within the page's text area: above its bottom margin,
    // and within its text width when lines do not wrap.
    bool ContentFitsPage() const;

    // The page at the zoom, in the painter's units from the rectangle's top-left corner.
    QRectF ZoomedPageRect(const QRect& rect) const;

    // Draws the document with the page's top-left corner at the rectangle's, at the zoom,
    // clipped to the rectangle and the page. Text without a colour of its own is black.
    void Render(QPainter& painter, const QRect& rect);

private:
    void ApplyLayoutSettings();
    double Scale() const { return zoomPercent_ / 100.0; }

    std::unique_ptr<QTextDocument> document_;
    // The document last copied in, while it exists and has not changed since.
    const QTextDocument* source_ = nullptr;
    QMetaObject::Connection sourceChanged_;
    QMetaObject::Connection sourceDestroyed_;
    int zoomPercent_ = 100;
    PageTwips page_;
    bool wordWrap_ = true;
    QColor backgroundColor_ = Qt::white;
};

} // namespace platform
