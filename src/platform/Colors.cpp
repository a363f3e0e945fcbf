/*
 * Converts between the packed TColor value and QColor, and between colours and their identifier
 * names. ToQColor turns clNone into transparent and resolves values that carry SystemColorFlag
 * through the application's current palette, using the low byte as the index. Any other value is
 * unpacked as red in the low byte, green in the next byte and blue in the third. Both name lookups
 * scan a single table in order.
 */
#include "platform/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

namespace {

struct NamedColor {
    const char* Name;
    TColor Value;
};

// ColorToIdent returns the first entry whose value matches, and IdentToColor returns the first
// whose name matches, so table order decides the result if entries overlap.
constexpr NamedColor ColorNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clNone", clNone},
};

// The index is the low byte of a system colour. Each call reads the current application palette,
// and any index without a case falls back to the window colour.
QColor SystemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0: return palette.color(QPalette::Button);          // scroll bar
    case 1: return palette.color(QPalette::Dark);            // desktop
    case 2: return palette.color(QPalette::Highlight);       // active caption
    case 3: return palette.color(QPalette::Mid);             // inactive caption
    case 4: return palette.color(QPalette::Window);          // menu
    case 5: return palette.color(QPalette::Base);            // window
    case 6: return palette.color(QPalette::Shadow);          // window frame
    case 7: return palette.color(QPalette::WindowText);      // menu text
    case 8: return palette.color(QPalette::Text);            // window text
    case 9: return palette.color(QPalette::HighlightedText); // caption text
    case 10: return palette.color(QPalette::Window);         // active border
    case 11: return palette.color(QPalette::Window);         // inactive border
    case 12: return palette.color(QPalette::Mid);            // application workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button); // button face
    case 16: return palette.color(QPalette::Dark);   // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 20: return palette.color(QPalette::Light);    // button highlight
    case 21: return palette.color(QPalette::Shadow);   // 3D dark shadow
    case 22: return palette.color(QPalette::Midlight); // 3D light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Window);
    }
}

} // namespace

QColor ToQColor(TColor color)
{
    // clNone is handled first and becomes fully transparent, not an RGB or palette colour.
    if (color == clNone)
        return Qt::transparent;
    if (color & SystemColorFlag)
        return SystemColor(color & 0xFF);
    // The byte order is blue, green, red from high to low: for 0x00336699, red is 0x99, green is
    // 0x66 and blue is 0x33.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Only the red, green and blue channels are passed on; alpha is ignored.
TColor FromQColor(const QColor& color) { return RGBColor(color.red(), color.green(), color.blue()); }

std::optional<QString> ColorToIdent(TColor color)
{
    // Gives nullopt for any value the table does not list.
    for (const NamedColor& named : ColorNames)
        if (named.Value == color)
            return QString::fromLatin1(named.Name);
    return std::nullopt;
}

std::optional<TColor> IdentToColor(const QString& name)
{
    // Matching ignores case, so "CLRED" and "clred" both give clRed; an unknown name gives
    // nullopt.
    for (const NamedColor& named : ColorNames)
        if (name.compare(QLatin1String(named.Name), Qt::CaseInsensitive) == 0)
            return named.Value;
    return std::nullopt;
}

} // namespace platform
