#pragma once

#include <QImage>
#include <QPoint>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The first page of a PDF file rendered in shades of grey at `dpi` by poppler's pdftoppm; a
// null image, with the reason in `whyNot`, when it cannot be rendered here.
QImage RenderFirstPdfPage(const QString& pdfFile, int dpi, QString* whyNot);

// What one of poppler's command-line tools printed for `arguments`; empty, with the reason in
// `whyNot`, when the tool is missing or fails.
QString PopplerToolOutput(const QString& tool, const QStringList& arguments, QString* whyNot);

// The text of a PDF file in the order it was drawn (pdftotext -raw), and its page count (pdfinfo);
// empty and 0, with the reason in `whyNot`, when poppler's tools cannot read it here.
QString PdfTextInDrawingOrder(const QString& pdfFile, QString* whyNot);
int PdfPageCount(const QString& pdfFile, QString* whyNot);

// The top-left corner, in pixels, of a dark filled box expected at `corner` with `size` (both in
// pixels): where the ink starts scanning across its middle row and down its middle column,
// beginning a few pixels before the expected edge. A coordinate is -1 where no ink was found.
QPoint DarkBoxCorner(const QImage& page, const QPointF& corner, const QSizeF& size);

// What the page content of a PDF file does: its groups of saved graphics state ("q" ... "Q") that
// paint nothing inside them, and its clips ("W", "W*"), counted over every content stream.
struct PdfPageDrawing {
    int EmptyGroups = 0;
    int Clips = 0;
    bool Read = false;
};
PdfPageDrawing CountPdfPageDrawing(const QString& pdfFile);
