#pragma once

// The rules of the user-defined layout dialog without the dialog: the unit conversions, the
// rounding of millimetre entries, the paper and shape lists and the validation of a layout.

#include <QString>

#include "layout/LabelLayout.h"
#include "platform/Arith.h"

// The layout as the dialog holds it: always inches, in single precision like the main window's
// working copy.
struct TUserLayoutValues {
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
    QString PaperSize;
    QString LabelShape;

    bool operator==(const TUserLayoutValues&) const = default;
};

constexpr double MillimetresPerInch = 25.4;
constexpr double InchesPerMillimetre = 0.039370078740157480314;

double MillimetresToInches(double millimetres);
double InchesToMillimetres(double inches);

// A length entered in millimetres as the layout keeps it: converted to inches and rounded to
// 3 decimals (and at most 7 significant digits), as if written with 3 fixed decimals and read
// back.
double RoundedInchesFromMillimetres(double millimetres);

// The layout record the values make (no gutters, no names).
TLabelLayout LayoutOfValues(const TUserLayoutValues& values);

// The message of the first rule the layout breaks, empty when it breaks none: the dialog's own
// minimums, then the limits of every layout (LayoutRangeProblem). The pitch rules apply only
// with more than one label in their direction.
QString ValidLabelMessage(const TUserLayoutValues& layout);

// The paper list: index 0 "LTR", 1 "LTRL", 2 "A4", 3 "A4L", 4 "A5". An unknown code is Letter.
QString PaperCodeForIndex(int index);
int PaperIndexForCode(const QString& code);

// The shape list: index 0 "RR", 1 "SR", 2 "EL". "RR" and "SR" name their item, anything else
// the round one.
QString ShapeCodeForIndex(int index);
int ShapeIndexForCode(const QString& code);

// The sheet of a paper item in inches or in millimetres. The millimetres are the inch values
// times 25.4, so that a switch of units shows the same sheet.
struct TSheetSize {
    double Width = 0;
    double Height = 0;
    bool operator==(const TSheetSize&) const = default;
};
TSheetSize PaperSheetSize(int index, bool millimetres);
