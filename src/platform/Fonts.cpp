#include "platform/Fonts.h"

#include "platform/Arith.h"

namespace platform {

QFont ToPointFont(const CanvasFont& font)
{
    QFont result(font.Name);
    result.setPointSize(font.Size > 0 ? font.Size : 1);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

CanvasFont FromPointFont(const QFont& font, const CanvasFont& base)
{
    CanvasFont result = base;
    result.Name = font.family();
    result.Size = font.pointSize() > 0 ? font.pointSize() : Round(font.pointSizeF());
    result.Bold = font.bold();
    result.Italic = font.italic();
    result.Underline = font.underline();
    result.StrikeOut = font.strikeOut();
    return result;
}

} // namespace platform
