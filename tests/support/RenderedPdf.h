#pragma once

#include <QImage>
#include <QString>

// The first page of a PDF file rendered in shades of grey at `dpi` by poppler's pdftoppm; a
// null image, with the reason in `whyNot`, when it cannot be rendered here.
QImage RenderFirstPdfPage(const QString& pdfFile, int dpi, QString* whyNot);

// Where dark ink starts: the first pixel darker than mid-grey scanning row `y` rightwards from
// `fromX` (or column `x` downwards from `fromY`), over at most `span` pixels; -1 when none is.
int FirstDarkColumn(const QImage& page, int y, int fromX, int span);
int FirstDarkRow(const QImage& page, int x, int fromY, int span);
