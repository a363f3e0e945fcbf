#pragma once

// Barcode encoding through libzint, and the symbologies a label can carry. Only BarcodeEncoder.cpp
// sees zint: the rest of the program works with the plain geometry value it hands out, whose
// unit is one module (the narrowest bar or the side of a square module).
//
// Each symbol is encoded once per (symbology, data, options): the result, valid or not, is cached,
// so that painting and printing many labels with the same data cost nothing after the first.
// zint decides check digits, GS1 syntax and whether the data fits; its message is kept as it is.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <memory>
#include <span>

#include "objects/barcode/Symbology.h"

namespace barcode {

// One row of the symbology table.
struct TSymbologyInfo {
    TSymbology Value;
    // The name shown in the properties dialog.
    const char* Name;
    int ZintId;
    // Data that encodes, used by the tests and as the dialog's suggestion.
    const char* Sample;
    // The highest ErrorCorrection value the symbology takes; 0 for none.
    int MaxErrorCorrection;
    // The narrowest module, in millimetres, that scanners of the symbology are made to read: a
    // printed symbol with narrower modules is warned about before printing.
    double MinModuleMm;
};

// Every symbology the object offers, in the order of the enumeration.
std::span<const TSymbologyInfo> Symbologies();
const TSymbologyInfo& SymbologyOf(TSymbology symbology);
// From zint's capabilities: the symbol keeps its width-to-height ratio (square matrix codes).
bool HasFixedRatio(TSymbology symbology);

// The version of the zint library loaded at run time, as zint numbers it (2.11.1 is 21101), and
// whether it is one whose documented interface this program was written against.
int ZintVersion();
bool ZintVersionSupported();

struct TBarcodeOptions {
    TSymbology Symbology = bcCode128;
    QString Data;
    bool ShowText = true;
    bool QuietZones = true;
    // 0: the symbology's default; otherwise the level as the object publishes it.
    int ErrorCorrection = 0;
    bool operator==(const TBarcodeOptions&) const = default;
    bool operator<(const TBarcodeOptions& other) const;
};

// A symbol as shapes in modules, the origin at its top-left corner (quiet zones included).
struct TBarcodeGeometry {
    struct Hexagon {
        QPointF Centre;
        double Diameter = 0;
    };
    struct Circle {
        QPointF Centre;
        double Diameter = 0;
        // Drawn in the background colour (a hole), not the bar colour.
        bool Background = false;
    };
    enum class Align { Centre, Left, Right };
    struct Text {
        QString Text;
        // The anchor along the baseline, placed as `Alignment` says.
        QPointF Anchor;
        Align Alignment = Align::Centre;
    };

    QSizeF Size;
    QVector<QRectF> Bars;
    QVector<Hexagon> Hexagons;
    QVector<Circle> Circles;
    QVector<Text> Texts;

    // The bottom of the lowest bar, hexagon or circle: where human-readable text may start.
    double ShapesBottom() const;
    // The height of the lowest row of modules or shortest bar.
    double ShortestBar() const;
};

struct TEncodedSymbol {
    // Null when the data could not be encoded.
    std::shared_ptr<const TBarcodeGeometry> Geometry;
    // zint's message: why the data was refused, or a warning about a symbol that was made.
    QString Message;
    // What the symbol holds as zint shows it (check digits added, GS1 in brackets).
    QString HumanReadable;
    bool Valid() const { return Geometry != nullptr; }
};

TEncodedSymbol EncodeBarcode(const TBarcodeOptions& options);

} // namespace barcode
