/*
 * Maps canvas fonts to point-sized QFonts and back, and wraps the font dialog so that it starts on
 * the installed face the stored name resolves to, while an answer with that same face keeps the
 * stored name.
 */
#include "platform/Fonts.h"

#include <QFontInfo>

#include "platform/Arith.h"
#include "platform/Prompts.h"

namespace platform {

QFont ToPointFont(const CanvasFont& font)
{
    QFont result(font.Name);
    // A QFont needs a positive point size, so a size of zero or below becomes 1.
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

QFont FontDialogStart(const CanvasFont& font)
{
    QFont start = ToPointFont(font);
    // QFontInfo reports the family actually matched, so an alias opens the dialog on its installed
    // face.
    start.setFamily(QFontInfo(start).family());
    return start;
}

CanvasFont FontDialogAnswer(const QFont& chosen, const QFont& start, const CanvasFont& current)
{
    CanvasFont answer = FromPointFont(chosen, current);
    // Compared in any letter case, so a face reported in other letters still counts as unchanged.
    if (chosen.family().compare(start.family(), Qt::CaseInsensitive) == 0)
        answer.Name = current.Name;
    return answer;
}

std::optional<CanvasFont> ChooseCanvasFont(const CanvasFont& current, FontList list)
{
    const QFont start = FontDialogStart(current);
    const std::optional<QFont> chosen = Prompts::Current().ChooseFont(start, list == FontList::ScalableOnly);
    if (!chosen)
        return std::nullopt;
    return FontDialogAnswer(*chosen, start, current);
}

} // namespace platform
