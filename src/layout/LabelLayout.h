#pragma once

// The sheet layout record: the size of one label, how the labels repeat across and down the
// sheet, the paper and the label's outline. All lengths are in inches.

#include <QString>
#include <cstdint>

#include "platform/Arith.h"

struct TLabelLayout {
    QString Name;
    double LabelHeight = 0;
    double LabelWidth = 0;
    std::int32_t NumberAcross = 0;
    std::int32_t NumberDown = 0;
    double TopMargin = 0;
    double LeftMargin = 0;
    double HorizontalPitch = 0;
    double VerticalPitch = 0;
    double PageWidth = 0;
    double PageHeight = 0;
    double HorizontalGutter = 0;
    double VerticalGutter = 0;
    QString PrinterType;
    QString PaperSize;
    QString LabelShape;
    QString ProductType;
    QString ArtName;

    bool operator==(const TLabelLayout&) const = default;
};

// The longest text each string field holds; longer text is cut whenever a record is filled.
namespace LayoutFieldLength {
constexpr int Name = 60;
constexpr int PrinterType = 2;
constexpr int PaperSize = 5;
constexpr int LabelShape = 2;
constexpr int ProductType = 25;
constexpr int ArtName = 12;
} // namespace LayoutFieldLength

// The name a layout entered by hand always carries.
inline const QString UserDefinedLayoutName = QStringLiteral("USER DEFINED");

// The bounds every layout keeps, whether typed, taken from the catalogue or read from a file: what
// the program accepts anywhere it must also read back.
namespace LayoutLimits {
// Label sizes, pitches and paper sizes lie above 0 and at most this far; margins and gutters
// lie within this distance either way.
constexpr double LongestInches = 100;
// The print dialog's table of positions holds no more.
constexpr int MaxLabelPositions = 501;
} // namespace LayoutLimits

// The first bound of LayoutLimits that `layout` breaks, as a sentence naming the field; empty
// when it keeps them all. Numbers must be finite, and a length above 0 must stay above 0 in the
// single precision the main window keeps it in.
QString LayoutRangeProblem(const TLabelLayout& layout);
inline bool IsValidLayout(const TLabelLayout& layout) { return LayoutRangeProblem(layout).isEmpty(); }

// The layout of a new design and the fallback after a failed open: Avery 5160 address labels.
TLabelLayout DefaultLayout();

// The record with every string cut to its field length.
TLabelLayout CutToFieldLengths(TLabelLayout layout);

// The current layout as the main window keeps it: the label and sheet dimensions in single
// precision, the gutters in double precision.
struct TLayoutWorkingCopy {
    QString Name;
    platform::Single LabelHeight = 0;
    platform::Single LabelWidth = 0;
    int NumberAcross = 0;
    int NumberDown = 0;
    platform::Single TopMargin = 0;
    platform::Single LeftMargin = 0;
    platform::Single HorizontalPitch = 0;
    platform::Single VerticalPitch = 0;
    platform::Single PageWidth = 0;
    platform::Single PageHeight = 0;
    double HorizontalGutter = 0;
    double VerticalGutter = 0;
    QString PrinterType;
    QString PaperSize;
    QString LabelShape;
    QString ProductType;
    QString ArtName;

    bool operator==(const TLayoutWorkingCopy&) const = default;
};

// Narrows the dimensions to single precision (the gutters stay as they are).
TLayoutWorkingCopy ToWorkingCopy(const TLabelLayout& layout);
// Widens the dimensions again and cuts the strings to their field lengths.
TLabelLayout ToRecord(const TLayoutWorkingCopy& working);

// Labels are numbered from 1, left to right along a row, rows from top to bottom.
int LabelPositionNumber(const TLabelLayout& layout, int column, int row);

struct TInchPoint {
    double X = 0;
    double Y = 0;
    bool operator==(const TInchPoint&) const = default;
};

// Top-left corner of the label in `column` and `row` (both from 0), in inches from the sheet's
// top-left corner. A positive gutter shifts the right half of the columns (and the lower half of
// the rows); with an odd count the middle one belongs to the shifted half.
TInchPoint LabelOrigin(const TLabelLayout& layout, int column, int row);

// The paper a code asks the printer for: the classic paper numbers (1 Letter, 9 A4, 11 A5) or 0
// when the code names no known paper and the printer's paper stays as it is.
struct TPaperChoice {
    int PaperNumber = 0;
    bool Landscape = false;
    bool operator==(const TPaperChoice&) const = default;
};
TPaperChoice PaperForCode(const QString& paperSize);

// Name of the built-in artwork picture: the art name up to its first dot, in upper case.
QString ArtResourceName(const QString& artName);
