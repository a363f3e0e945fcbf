/*
 * Converts one label layout record to and from a value stream, field by field in a fixed order:
 * the name, twelve size, count and spacing values, then the printer type, paper size, label shape,
 * product type and art name. The fields are read back by position alone. Reading and writing must
 * therefore keep the same order and the same value kind for each field. Changing one side alone
 * misreads every later field.
 */
#include "layout/LayoutStream.h"

namespace {

// The longest string a short-string value holds; longer (long-string) values are cut to it first.
constexpr int ShortStringLength = 255;

QString ReadField(ValueReader& reader, int fieldLength)
{
    // The string is cut twice in turn. A stored string longer than 255 characters is first
    // shortened to 255, then to the field's own length. When the field is longer than 255, only
    // the first cut has any effect.
    return reader.ReadString().left(ShortStringLength).left(fieldLength);
}

} // namespace

TLabelLayout ReadLayoutRecord(ValueReader& reader)
{
    TLabelLayout layout;
    layout.Name = ReadField(reader, LayoutFieldLength::Name);
    layout.LabelHeight = reader.ReadFloat();
    layout.LabelWidth = reader.ReadFloat();
    layout.NumberAcross = reader.ReadInteger();
    layout.NumberDown = reader.ReadInteger();
    layout.TopMargin = reader.ReadFloat();
    layout.LeftMargin = reader.ReadFloat();
    layout.HorizontalPitch = reader.ReadFloat();
    layout.VerticalPitch = reader.ReadFloat();
    layout.PageWidth = reader.ReadFloat();
    layout.PageHeight = reader.ReadFloat();
    layout.HorizontalGutter = reader.ReadFloat();
    layout.VerticalGutter = reader.ReadFloat();
    layout.PrinterType = ReadField(reader, LayoutFieldLength::PrinterType);
    layout.PaperSize = ReadField(reader, LayoutFieldLength::PaperSize);
    layout.LabelShape = ReadField(reader, LayoutFieldLength::LabelShape);
    layout.ProductType = ReadField(reader, LayoutFieldLength::ProductType);
    layout.ArtName = ReadField(reader, LayoutFieldLength::ArtName);
    return layout;
}

void WriteLayoutRecord(ValueWriter& writer, const TLabelLayout& layout)
{
    // Only a copy is cut, so the caller's layout keeps its full strings and just the written
    // values are shortened.
    const TLabelLayout cut = CutToFieldLengths(layout);
    writer.WriteString(cut.Name);
    writer.WriteFloat(cut.LabelHeight);
    writer.WriteFloat(cut.LabelWidth);
    writer.WriteInteger(cut.NumberAcross);
    writer.WriteInteger(cut.NumberDown);
    writer.WriteFloat(cut.TopMargin);
    writer.WriteFloat(cut.LeftMargin);
    writer.WriteFloat(cut.HorizontalPitch);
    writer.WriteFloat(cut.VerticalPitch);
    writer.WriteFloat(cut.PageWidth);
    writer.WriteFloat(cut.PageHeight);
    writer.WriteFloat(cut.HorizontalGutter);
    writer.WriteFloat(cut.VerticalGutter);
    writer.WriteString(cut.PrinterType);
    writer.WriteString(cut.PaperSize);
    writer.WriteString(cut.LabelShape);
    writer.WriteString(cut.ProductType);
    writer.WriteString(cut.ArtName);
}
