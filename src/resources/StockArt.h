#pragma once

// The built-in pictures of label stocks: small line drawings of each kind of stock (diskette,
// folder, card, badge, continuous labels) drawn in code, so the program ships no image files.
// Every picture has a pure white background; callers rely on that to tint only the drawing.

#include <QImage>
#include <QString>
#include <QStringList>

// The picture for a stock's resource name (exact, upper case, no extension), built once and
// kept; a null image when the name is not one of StockArtNames().
QImage LoadStockArt(const QString& resourceName);

QStringList StockArtNames();
