#pragma once

// The symbologies a barcode object can carry. The value names are the ones label files store
// for the object's Symbology property, so they are spelt as they are and never reordered.

#include <QObject>

namespace barcode {
Q_NAMESPACE

enum TSymbology {
    bcCode128,
    bcCode39,
    bcEAN13,
    bcEAN8,
    bcUPCA,
    bcITF14,
    bcGS1_128,
    bcQRCode,
    bcDataMatrix,
    bcPDF417,
    bcAztec,
    bcUPCE,
    bcCodabar,
    bcCode93,
    bcGS1DataMatrix,
    bcGS1QRCode
};
Q_ENUM_NS(TSymbology)

} // namespace barcode
