/*
 * Keeps a private copy of a document, laid out at 100 % on the page's text width, and draws it
 * scaled by the zoom. SetDocument copies a source in and watches it through two connections.
 * SetPage and SetWordWrap re-run ApplyLayoutSettings, while the zoom changes only Render's painter
 * transform.
 */
#include "platform/RichTextEngine.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPalette>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace platform {

RichTextEngine::RichTextEngine(QObject* parent)
    : QObject(parent)
    , document_(std::make_unique<QTextDocument>())
{
    document_->setUndoRedoEnabled(false);
    ApplyLayoutSettings();
}

RichTextEngine::~RichTextEngine() = default;

void RichTextEngine::SetDocument(const QTextDocument& source)
{
    // A pointer match is enough here because source_ is cleared on any change or destruction, so a
    // new or edited document is always copied.
    if (&source == source_)
        return;
    // The old source's connections are dropped first; otherwise its later changes would clear
    // source_ for the new one.
    disconnect(sourceChanged_);
    disconnect(sourceDestroyed_);
    CopyRichText(source, *document_, MaxLaidOutCharacters);
    source_ = &source;
    const auto forget = [this] { source_ = nullptr; };
    sourceChanged_ = connect(&source, &QTextDocument::contentsChanged, this, forget);
    sourceDestroyed_ = connect(&source, &QObject::destroyed, this, forget);
}

void RichTextEngine::SetZoomPercent(int percent) { zoomPercent_ = std::clamp(percent, MinZoomPercent, MaxZoomPercent); }

void RichTextEngine::SetPage(const PageTwips& page)
{
    page_ = page;
    ApplyLayoutSettings();
}

void RichTextEngine::SetWordWrap(bool wrap)
{
    wordWrap_ = wrap;
    ApplyLayoutSettings();
}

// The layout is that of the page at 100 % in layout pixels. Design metrics keep glyph advances
// unrounded, so the scaled drawing at any zoom places each glyph where the 100 % layout does.
// Each setting is made only when it changes, as every one of them lays the whole document out
// again.
void RichTextEngine::ApplyLayoutSettings()
{
    if (document_->documentMargin() != 0)
        document_->setDocumentMargin(0);
    if (!document_->useDesignMetrics())
        document_->setUseDesignMetrics(true);
    QTextOption option = document_->defaultTextOption();
    const QTextOption::WrapMode wrap = wordWrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap;
    if (option.wrapMode() != wrap) {
        option.setWrapMode(wrap);
        document_->setDefaultTextOption(option);
    }
    // The text width is the page minus its side margins, never negative: 12240 twips with 1440 on
    // each side leaves 9360, six and a half inches.
    const double width = std::max(0.0, TwipsToPixels(page_.Width - page_.Left - page_.Right));
    if (document_->textWidth() != width)
        document_->setTextWidth(width);
}

bool RichTextEngine::ContentFitsPage() const
{
    const QSizeF content = document_->size();
    const bool fitsHeight = content.height() <= TwipsToPixels(page_.Height - page_.Top - page_.Bottom);
    // The width matters only without wrap, since wrapped lines break within the text width.
    return fitsHeight && (wordWrap_ || content.width() <= TwipsToPixels(page_.Width - page_.Left - page_.Right));
}

QRectF RichTextEngine::ZoomedPageRect(const QRect& rect) const
{
    return QRectF(rect.topLeft(), QSizeF(TwipsToPixels(page_.Width), TwipsToPixels(page_.Height)) * Scale());
}

void RichTextEngine::Render(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setClipRect(ZoomedPageRect(rect).intersected(QRectF(rect)), Qt::IntersectClip);
    painter.translate(rect.topLeft());
    painter.scale(Scale(), Scale());
    // Applied after the scale, so the margins grow with the zoom just as the text does.
    painter.translate(TwipsToPixels(page_.Left), TwipsToPixels(page_.Top));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // The clip is in the document's coordinates, which start at the margins, so it begins at minus
    // the margins and spans the whole page.
    context.clip = QRectF(-TwipsToPixels(page_.Left), -TwipsToPixels(page_.Top), TwipsToPixels(page_.Width),
                          TwipsToPixels(page_.Height));
    document_->documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace platform
