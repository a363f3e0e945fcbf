/*
 * Converts between the stored pixel height and a point size through the screen's pixels per inch,
 * and routes every whole-font update through Take, which reports OnChange once and only for a real
 * difference.
 */
#include "platform/FontObject.h"

#include <cstdlib>

#include "platform/Arith.h"
#include "platform/Screen.h"

namespace platform {

TFont::TFont(QObject* parent)
    : TGraphicsObject(parent)
    , height_(HeightForSize(10))
{
}

// At 96 pixels per inch, 10 points gives -(10 * 96 / 72) = -13.33, stored as -13.
int TFont::HeightForSize(int points) { return -MulDiv(points, Screen::PixelsPerInch(), 72); }

// A positive height (a cell height in older files) is read as the character height as well.
int TFont::SizeForHeight(int height) { return MulDiv(std::abs(height), 72, Screen::PixelsPerInch()); }

int TFont::Size() const { return SizeForHeight(height_); }

void TFont::SetSize(int points) { SetHeight(HeightForSize(points)); }

CanvasFont TFont::ToCanvasFont() const
{
    CanvasFont font;
    font.Name = name_;
    font.Size = Size();
    font.Bold = style_.testFlag(fsBold);
    font.Italic = style_.testFlag(fsItalic);
    font.Underline = style_.testFlag(fsUnderline);
    font.StrikeOut = style_.testFlag(fsStrikeOut);
    font.Color = color_;
    return font;
}

void TFont::Assign(const CanvasFont& font)
{
    Value value = Current();
    value.Color = font.Color;
    // At 96 pixels per inch a height of -14 reads as 10.5, that is 11 points; a canvas size of 11
    // then keeps -14 instead of HeightForSize(11) = -15.
    if (Size() != font.Size)
        value.Height = HeightForSize(font.Size);
    value.Name = font.Name;
    value.Style = {};
    value.Style.setFlag(fsBold, font.Bold);
    value.Style.setFlag(fsItalic, font.Italic);
    value.Style.setFlag(fsUnderline, font.Underline);
    value.Style.setFlag(fsStrikeOut, font.StrikeOut);
    Take(value);
}

void TFont::Assign(const TFont& other) { Take(other.Current()); }

void TFont::Take(const Value& value)
{
    if (value == Current())
        return;
    // Every field is set before OnChange runs, so the handler sees the whole new font.
    color_ = value.Color;
    height_ = value.Height;
    name_ = value.Name;
    pitch_ = value.Pitch;
    style_ = value.Style;
    if (OnChange)
        OnChange();
}

} // namespace platform
