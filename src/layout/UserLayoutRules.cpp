/*
 * Rules for layouts entered by hand: unit conversions, the checks a user layout must pass, and the
 * mapping between list indices and the stored paper and shape codes. PaperCodes and PaperSheets
 * share one index order. An index found from a code therefore also selects that paper's sheet
 * size. ValidLabelMessage reports the first rule broken and ends with the shared
 * LayoutRangeProblem check.
 */
#include "layout/UserLayoutRules.h"

#include <array>
#include <cmath>

namespace {

const std::array<const char*, 5> PaperCodes = {"LTR", "LTRL", "A4", "A4L", "A5"};
const std::array<const char*, 3> ShapeCodes = {"RR", "SR", "EL"};

struct TPaperSheet {
    TSheetSize Inches;
    TSheetSize Millimetres;
};

// The entries follow the order of PaperCodes, each giving the sheet in inches and in millimetres.
const std::array<TPaperSheet, 5> PaperSheets = {{
    {{8.5, 11.0}, {215.9, 279.4}},
    {{11.0, 8.5}, {279.4, 215.9}},
    {{8.27, 11.69}, {210.058, 296.926}},
    {{11.69, 8.27}, {296.926, 210.058}},
    {{5.82, 8.27}, {147.828, 210.058}},
}};

constexpr int RoundingDecimals = 3;
constexpr int SignificantDigits = 7;

} // namespace

double MillimetresToInches(double millimetres) { return millimetres * InchesPerMillimetre; }

double InchesToMillimetres(double inches) { return inches * MillimetresPerInch; }

double RoundedInchesFromMillimetres(double millimetres)
{
    const double inches = MillimetresToInches(millimetres);
    // Fixed notation keeps 3 decimals only while the number has at most 4 integer digits; a
    // larger number keeps 7 significant digits.
    const int integerDigits = std::abs(inches) < 1 ? 1 : int(std::floor(std::log10(std::abs(inches)))) + 1;
    // A result of 0.3937008 inches has 1 integer digit; since 1 + 3 ≤ 7 it becomes "0.394", so
    // 0.394. A result of 12345.678 has 5 digits; since 5 + 3 > 7 it becomes "12345.68".
    const QString text = integerDigits + RoundingDecimals <= SignificantDigits
        ? QString::number(inches, 'f', RoundingDecimals)
        : QString::number(inches, 'g', SignificantDigits);
    return text.toDouble();
}

TLabelLayout LayoutOfValues(const TUserLayoutValues& values)
{
    TLabelLayout layout;
    layout.LabelHeight = values.LabelHeight;
    layout.LabelWidth = values.LabelWidth;
    layout.NumberAcross = values.NumberAcross;
    layout.NumberDown = values.NumberDown;
    layout.TopMargin = values.TopMargin;
    layout.LeftMargin = values.LeftMargin;
    layout.HorizontalPitch = values.HorizontalPitch;
    layout.VerticalPitch = values.VerticalPitch;
    layout.PageWidth = values.PageWidth;
    layout.PageHeight = values.PageHeight;
    layout.PaperSize = values.PaperSize;
    layout.LabelShape = values.LabelShape;
    // The name, types, art name and gutters stay as a default-constructed layout has them; only
    // the hand-entered values are copied before cutting.
    return CutToFieldLengths(layout);
}

QString ValidLabelMessage(const TUserLayoutValues& layout)
{
    // Compared in double precision: a single-precision 0.3 lies just above 0.3 and passes.
    if (double(layout.LabelHeight) < 0.3)
        return QStringLiteral("Label Height must be at least .3 inches (or 7mm)");
    if (double(layout.LabelWidth) < 0.5)
        return QStringLiteral("Label Width must be at least .5 inch (or 13mm)");
    // A pitch is compared only when at least two labels lie in that direction.
    if (layout.NumberAcross >= 2 && layout.HorizontalPitch < layout.LabelWidth)
        return QStringLiteral("Horizontal Pitch must be at least = Label Width");
    if (layout.NumberDown >= 2 && layout.VerticalPitch < layout.LabelHeight)
        return QStringLiteral("Vertical Pitch must be at least = Label Height");
    if (double(layout.PageWidth) < 0.3)
        return QStringLiteral("Page Width must be at least .3 inch");
    if (double(layout.PageHeight) < 0.3)
        return QStringLiteral("Page Height must be at least .3 inches");
    // An empty result means the layout passed every check.
    return LayoutRangeProblem(LayoutOfValues(layout));
}

QString PaperCodeForIndex(int index)
{
    // An out-of-range index gives an empty code.
    return index >= 0 && index < int(PaperCodes.size()) ? QString::fromLatin1(PaperCodes[index]) : QString();
}

int PaperIndexForCode(const QString& code)
{
    for (int i = 0; i < int(PaperCodes.size()); ++i)
        if (code == QLatin1String(PaperCodes[i]))
            return i;
    // An unknown code falls back to index 0.
    return 0;
}

QString ShapeCodeForIndex(int index)
{
    return index >= 0 && index < int(ShapeCodes.size()) ? QString::fromLatin1(ShapeCodes[index]) : QString();
}

int ShapeIndexForCode(const QString& code)
{
    if (code == QLatin1String("RR"))
        return 0;
    if (code == QLatin1String("SR"))
        return 1;
    // Every code other than RR and SR, EL included, gives index 2.
    return 2;
}

TSheetSize PaperSheetSize(int index, bool millimetres)
{
    // at() throws std::out_of_range for an index outside 0–4.
    const TPaperSheet& sheet = PaperSheets.at(std::size_t(index));
    return millimetres ? sheet.Millimetres : sheet.Inches;
}
