#include "layout/LabelLayout.h"

#include "platform/Arith.h"

using platform::Div;
using platform::ToSingle;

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

LayoutWorkingCopy ToWorkingCopy(const TLabelLayout& layout)
{
    LayoutWorkingCopy working;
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

TLabelLayout ToRecord(const LayoutWorkingCopy& working)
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

int LabelPositionNumber(const TLabelLayout& layout, int column, int row)
{
    return row * layout.NumberAcross + column + 1;
}

InchPoint LabelOrigin(const TLabelLayout& layout, int column, int row)
{
    InchPoint origin{layout.LeftMargin + column * layout.HorizontalPitch,
                     layout.TopMargin + row * layout.VerticalPitch};
    if (layout.HorizontalGutter > 0 && column + 1 > Div(layout.NumberAcross, 2))
        origin.X += layout.HorizontalGutter;
    if (layout.VerticalGutter > 0 && row + 1 > Div(layout.NumberDown, 2))
        origin.Y += layout.VerticalGutter;
    return origin;
}

PaperChoice PaperForCode(const QString& paperSize)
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

QString ArtResourceName(const QString& artName)
{
    return artName.section(QLatin1Char('.'), 0, 0).toUpper();
}
