/*
 * Checks a layout against LayoutLimits, supplies the default layout, converts between the
 * double-precision record and the single-precision working copy, and places labels on the sheet.
 * LayoutRangeProblem stops at the first broken bound. ToRecord ends in CutToFieldLengths, so a
 * record made from a working copy never carries over-long strings.
 */
#include "layout/LabelLayout.h"

#include <cmath>
#include <utility>

#include "platform/Arith.h"

using platform::Div;
using platform::ToSingle;

namespace {

// A length passes only when finite, at most 100 inches, and still above 0 after ToSingle; a
// positive value too small for single precision becomes 0 and is refused.
QString LengthProblem(const char* field, double inches)
{
    if (std::isfinite(inches) && ToSingle(inches) > 0 && inches <= LayoutLimits::LongestInches)
        return QString();
    return QStringLiteral("%1 must be above 0 and at most 100 inches (2540mm)").arg(QLatin1String(field));
}

// Zero and negative offsets pass; only finiteness and size either way are checked.
QString OffsetProblem(const char* field, double inches)
{
    if (std::isfinite(inches) && std::abs(inches) <= LayoutLimits::LongestInches)
        return QString();
    return QStringLiteral("%1 must lie between -100 and 100 inches (-2540mm and 2540mm)").arg(QLatin1String(field));
}

} // namespace

// Lengths are checked first, then offsets, then counts, and the first problem is returned. The
// product is taken in qint64 so huge counts cannot overflow: 3 × 10 = 30 passes, while 20 × 26 =
// 520 exceeds 501.
QString LayoutRangeProblem(const TLabelLayout& layout)
{
    const std::pair<const char*, double> lengths[] = {
        {"Label Height", layout.LabelHeight},
        {"Label Width", layout.LabelWidth},
        {"Horizontal Pitch", layout.HorizontalPitch},
        {"Vertical Pitch", layout.VerticalPitch},
        {"Page Width", layout.PageWidth},
        {"Page Height", layout.PageHeight},
    };
    const std::pair<const char*, double> offsets[] = {
        {"Left Margin", layout.LeftMargin},
        {"Top Margin", layout.TopMargin},
        {"Horizontal Gutter", layout.HorizontalGutter},
        {"Vertical Gutter", layout.VerticalGutter},
    };
    for (const auto& [field, inches] : lengths)
        if (QString problem = LengthProblem(field, inches); !problem.isEmpty())
            return problem;
    for (const auto& [field, inches] : offsets)
        if (QString problem = OffsetProblem(field, inches); !problem.isEmpty())
            return problem;
    if (layout.NumberAcross < 1 || layout.NumberDown < 1)
        return QStringLiteral("There must be at least one label across and one down");
    if (qint64(layout.NumberAcross) * layout.NumberDown > LayoutLimits::MaxLabelPositions)
        return QStringLiteral("A sheet holds at most %1 labels").arg(LayoutLimits::MaxLabelPositions);
    return QString();
}

// The default fits its Letter sheet: the last column ends at 0.188 + 2 × 2.765 + 2.65 = 8.368 of
// 8.5 inches, and the last row at 0.5 + 9 × 1.01 + 1.0 = 10.59 of 11.
TLabelLayout DefaultLayout()
{
    TLabelLayout layout;
    layout.Name = QStringLiteral("Avery 5160 Address");
    layout.LabelHeight = 1.0;
    layout.LabelWidth = 2.65;
    layout.NumberAcross = 3;
    layout.NumberDown = 10;
    layout.TopMargin = 0.5;
    layout.LeftMargin = 0.188;
    layout.HorizontalPitch = 2.765;
    layout.VerticalPitch = 1.01;
    layout.PageWidth = 8.5;
    layout.PageHeight = 11.0;
    layout.PrinterType = QStringLiteral("LJ");
    layout.PaperSize = QStringLiteral("LTR");
    layout.LabelShape = QStringLiteral("RR");
    layout.ProductType = QStringLiteral("ADDRESS/SHIPPING LABELS");
    return layout;
}

TLabelLayout CutToFieldLengths(TLabelLayout layout)
{
    layout.Name.truncate(LayoutFieldLength::Name);
    layout.PrinterType.truncate(LayoutFieldLength::PrinterType);
    layout.PaperSize.truncate(LayoutFieldLength::PaperSize);
    layout.LabelShape.truncate(LayoutFieldLength::LabelShape);
    layout.ProductType.truncate(LayoutFieldLength::ProductType);
    layout.ArtName.truncate(LayoutFieldLength::ArtName);
    return layout;
}

// The strings are copied uncut; only ToRecord cuts them.
TLayoutWorkingCopy ToWorkingCopy(const TLabelLayout& layout)
{
    TLayoutWorkingCopy working;
    working.Name = layout.Name;
    working.LabelHeight = ToSingle(layout.LabelHeight);
    working.LabelWidth = ToSingle(layout.LabelWidth);
    working.NumberAcross = layout.NumberAcross;
    working.NumberDown = layout.NumberDown;
    working.TopMargin = ToSingle(layout.TopMargin);
    working.LeftMargin = ToSingle(layout.LeftMargin);
    working.HorizontalPitch = ToSingle(layout.HorizontalPitch);
    working.VerticalPitch = ToSingle(layout.VerticalPitch);
    working.PageWidth = ToSingle(layout.PageWidth);
    working.PageHeight = ToSingle(layout.PageHeight);
    working.HorizontalGutter = layout.HorizontalGutter;
    working.VerticalGutter = layout.VerticalGutter;
    working.PrinterType = layout.PrinterType;
    working.PaperSize = layout.PaperSize;
    working.LabelShape = layout.LabelShape;
    working.ProductType = layout.ProductType;
    working.ArtName = layout.ArtName;
    return working;
}

// Widening is exact, but a round trip changes values: 2.65 narrowed to single precision does not
// widen back to the double 2.65, so the records compare unequal.
TLabelLayout ToRecord(const TLayoutWorkingCopy& working)
{
    TLabelLayout layout;
    layout.Name = working.Name;
    layout.LabelHeight = working.LabelHeight;
    layout.LabelWidth = working.LabelWidth;
    layout.NumberAcross = working.NumberAcross;
    layout.NumberDown = working.NumberDown;
    layout.TopMargin = working.TopMargin;
    layout.LeftMargin = working.LeftMargin;
    layout.HorizontalPitch = working.HorizontalPitch;
    layout.VerticalPitch = working.VerticalPitch;
    layout.PageWidth = working.PageWidth;
    layout.PageHeight = working.PageHeight;
    layout.HorizontalGutter = working.HorizontalGutter;
    layout.VerticalGutter = working.VerticalGutter;
    layout.PrinterType = working.PrinterType;
    layout.PaperSize = working.PaperSize;
    layout.LabelShape = working.LabelShape;
    layout.ProductType = working.ProductType;
    layout.ArtName = working.ArtName;
    return CutToFieldLengths(layout);
}

// With 3 across, column 1 of row 2 is 2 × 3 + 1 + 1 = 8.
int LabelPositionNumber(const TLabelLayout& layout, int column, int row)
{
    return row * layout.NumberAcross + column + 1;
}

TInchPoint LabelOrigin(const TLabelLayout& layout, int column, int row)
{
    TInchPoint origin{layout.LeftMargin + column * layout.HorizontalPitch,
                      layout.TopMargin + row * layout.VerticalPitch};
    if (layout.HorizontalGutter > 0 && column + 1 > Div(layout.NumberAcross, 2))
        origin.X += layout.HorizontalGutter;
    if (layout.VerticalGutter > 0 && row + 1 > Div(layout.NumberDown, 2))
        origin.Y += layout.VerticalGutter;
    return origin;
}

// Codes match exactly and case-sensitively; "ltr", an empty code or any other text gives paper 0,
// portrait.
TPaperChoice PaperForCode(const QString& paperSize)
{
    if (paperSize == QLatin1String("LTR"))
        return {1, false};
    if (paperSize == QLatin1String("LTRL"))
        return {1, true};
    if (paperSize == QLatin1String("A4"))
        return {9, false};
    if (paperSize == QLatin1String("A4L"))
        return {9, true};
    if (paperSize == QLatin1String("A5"))
        return {11, false};
    return {0, false};
}

// "logo.bmp" gives "LOGO"; a name without a dot is upper-cased whole, and one starting with a dot
// gives an empty name.
QString ArtResourceName(const QString& artName) { return artName.section(QLatin1Char('.'), 0, 0).toUpper(); }
