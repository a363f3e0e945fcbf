/*
 * Turns a Qt text document into RTF that the reader declared in RtfReader.h reads back. Writer
 * first walks every block into a body buffer, writing each paragraph's format and the character
 * format of its fragments. While it does so, FontIndex and ColorIndex grow the font and colour
 * tables. Only then are the header, both tables and the page written, with the body appended last,
 * so the tables hold every entry the body refers to. Font 0 is always the document's default font.
 */
#include "platform/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <algorithm>

#include "platform/Arith.h"
#include "platform/RtfReader.h"
#include "platform/Screen.h"
#include "platform/Windows1252.h"

namespace platform {

namespace {

// Used with Screen::PixelsPerInch to turn pixel sizes into points.
constexpr int PointsPerInch = 72;

// Maps a Qt style hint to the RTF font family word; AnyStyle and every other unlisted hint give
// \fnil.
const char* FamilyWord(QFont::StyleHint hint)
{
    switch (hint) {
    case QFont::SansSerif: return "\\fswiss";
    case QFont::Serif: return "\\froman";
    case QFont::Monospace:
    case QFont::TypeWriter: return "\\fmodern";
    case QFont::Cursive: return "\\fscript";
    case QFont::Decorative:
    case QFont::Fantasy: return "\\fdecor";
    default: return "\\fnil";
    }
}

// One character of text, escaped as RTF needs it.
void AppendCharacter(QByteArray& out, char16_t c)
{
    // Backslash and braces are RTF syntax, so they go escaped by a backslash.
    if (c == u'\\' || c == u'{' || c == u'}') {
        out.append('\\').append(char(c));
    } else if (c == u'\t') {
        out.append("\\tab ");
    } else if (c == 0x2028) {
        // U+2028 is the line separator Qt keeps for a line break inside a paragraph.
        out.append("\\line ");
    } else if (c >= 0x20 && c < 0x7F) {
        out.append(char(c));
    } else if (c < 0x20 || c == 0xFFFC) {
        // Controls and embedded objects have no text to write.
    } else {
        bool lossless = false;
        const QByteArray byte = EncodeWindows1252(QString(QChar(c)), &lossless);
        if (lossless)
            out.append("\\'").append(byte.toHex());
        else
            out.append("\\u").append(QByteArray::number(int(std::int16_t(c)))).append('?');
    }
}

// Escapes the text one UTF-16 code unit at a time.
void AppendText(QByteArray& out, const QString& text)
{
    for (const QChar c : text)
        AppendCharacter(out, c.unicode());
}

class Writer {
public:
    Writer(const QTextDocument& document, const PageTwips& page)
        : document_(document)
        , page_(page)
    {
    }

    QByteArray Write()
    {
        // The default font is font 0, so that text without a font of its own keeps it. The other
        // fonts and the colours enter the tables as the paragraphs first use them.
        fonts_.push_back({document_.defaultFont().family(), document_.defaultFont().styleHint()});
        // The body goes first into its own buffer because the tables precede it in the output but
        // are filled while it is written.
        QByteArray body;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
            AppendParagraph(body, block);
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
        AppendFontTable(out);
        AppendColorTable(out);
        // The page sizes and margins are written in twips as given, with no checks.
        out.append("\\paperw").append(QByteArray::number(page_.Width));
        out.append("\\paperh").append(QByteArray::number(page_.Height));
        out.append("\\margl").append(QByteArray::number(page_.Left));
        out.append("\\margr").append(QByteArray::number(page_.Right));
        out.append("\\margt").append(QByteArray::number(page_.Top));
        out.append("\\margb").append(QByteArray::number(page_.Bottom)).append('\n');
        out.append(body);
        out.append("}");
        return out;
    }

private:
    // A font table entry; entries are matched by family alone, so the hint of the first format
    // that brings a family in is the one kept.
    struct Font {
        QString Family;
        QFont::StyleHint Hint;
    };

    // Takes the format's first family, or the default font's family when it names none or an empty
    // one, so that such text maps to font 0.
    QString FamilyOf(const QTextCharFormat& format) const
    {
        const QStringList families = format.fontFamilies().toStringList();
        return families.isEmpty() || families.first().isEmpty() ? document_.defaultFont().family() : families.first();
    }

    int FontIndex(const QTextCharFormat& format)
    {
        const QString family = FamilyOf(format);
        const auto found = std::find_if(fonts_.begin(), fonts_.end(),
                                        [&](const Font& f) { return f.Family == family; });
        if (found != fonts_.end())
            return int(found - fonts_.begin());
        // A format without its own style hint enters as AnyStyle, which FamilyWord writes as
        // \fnil.
        const bool hinted = format.hasProperty(QTextFormat::FontStyleHint);
        fonts_.push_back({family, hinted ? format.fontStyleHint() : QFont::AnyStyle});
        return int(fonts_.size()) - 1;
    }

    // The colour table index of a brush property, 0 (automatic) when the format has none.
    int ColorIndex(const QTextCharFormat& format, QTextFormat::Property property)
    {
        if (!format.hasProperty(property))
            return 0;
        const QBrush brush = format.brushProperty(property);
        // No brush or a fully transparent colour counts as automatic.
        if (brush.style() == Qt::NoBrush || brush.color().alpha() == 0)
            return 0;
        // Alpha is dropped. Indices are one past the vector position because RTF colour 0 is the
        // automatic entry, e.g. the first colour used gets \cf1.
        const QRgb rgb = brush.color().rgb() & RGB_MASK;
        const auto found = std::find(colors_.begin(), colors_.end(), rgb);
        if (found != colors_.end())
            return int(found - colors_.begin()) + 1;
        colors_.push_back(rgb);
        return int(colors_.size());
    }

    void AppendFontTable(QByteArray& out) const
    {
        out.append("{\\fonttbl");
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            // Each entry reads like {\f1\froman\fcharset0 Name;}.
            out.append("{\\f").append(QByteArray::number(qulonglong(i))).append(FamilyWord(fonts_[i].Hint));
            out.append("\\fcharset0 ");
            // A semicolon would end the name: it goes as an escaped byte.
            for (const QChar c : fonts_[i].Family) {
                if (c == QLatin1Char(';'))
                    out.append("\\'3b");
                else
                    AppendCharacter(out, c.unicode());
            }
            out.append(";}");
        }
        out.append("}\n");
    }

    void AppendColorTable(QByteArray& out) const
    {
        // The lone semicolon is the empty automatic entry 0.
        out.append("{\\colortbl;");
        for (const QRgb rgb : colors_) {
            out.append("\\red").append(QByteArray::number(qRed(rgb)));
            out.append("\\green").append(QByteArray::number(qGreen(rgb)));
            out.append("\\blue").append(QByteArray::number(qBlue(rgb))).append(';');
        }
        out.append("}\n");
    }

    // A fragment's format is written only when it differs from the previous fragment's. The format
    // starts with \plain, so it never depends on earlier state, and the space ends its last
    // control word before the text.
    void AppendParagraph(QByteArray& out, const QTextBlock& block)
    {
        AppendParagraphFormat(out, block.blockFormat());
        QByteArray current;
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            const QTextFragment fragment = run.fragment();
            const QByteArray format = CharacterFormat(fragment.charFormat());
            if (format != current)
                out.append(format).append(' ');
            current = format;
            AppendText(out, fragment.text());
        }
        // An empty paragraph keeps the size of its mark, and so its height.
        if (current.isEmpty())
            out.append(CharacterFormat(block.charFormat()));
        out.append("\\par\n");
    }

    static void AppendParagraphFormat(QByteArray& out, const QTextBlockFormat& format)
    {
        // \pard resets the paragraph properties so that nothing carries over from the previous
        // paragraph.
        out.append("\\pard");
        const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
        // Justify is tested first, and Trailing is written as right; left, Leading and no
        // alignment all become \ql.
        if (horizontal & Qt::AlignJustify)
            out.append("\\qj");
        else if (horizontal & Qt::AlignHCenter)
            out.append("\\qc");
        else if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
            out.append("\\qr");
        else
            out.append("\\ql");
        const std::pair<const char*, double> lengths[] = {
            {"\\li", format.leftMargin()}, {"\\ri", format.rightMargin()},  {"\\fi", format.textIndent()},
            {"\\sb", format.topMargin()},  {"\\sa", format.bottomMargin()},
        };
        // Margins and indents are converted from pixels to twips, and values that round to zero
        // are left out.
        for (const auto& [word, pixels] : lengths)
            if (const int twips = PixelsToTwips(pixels); twips != 0)
                out.append(word).append(QByteArray::number(twips));
    }

    // The result also serves as the key AppendParagraph compares to decide whether a fragment
    // needs a new format.
    QByteArray CharacterFormat(const QTextCharFormat& format)
    {
        QByteArray out = "\\plain\\f" + QByteArray::number(FontIndex(format));
        out.append("\\fs").append(QByteArray::number(HalfPoints(format)));
        // Weights from DemiBold upward are written as bold.
        if (format.fontWeight() >= QFont::DemiBold)
            out.append("\\b");
        if (format.fontItalic())
            out.append("\\i");
        if (format.fontUnderline())
            out.append("\\ul");
        if (format.fontStrikeOut())
            out.append("\\strike");
        if (const int color = ColorIndex(format, QTextFormat::ForegroundBrush))
            out.append("\\cf").append(QByteArray::number(color));
        // The background goes as \highlight, one of the words the reader accepts.
        if (const int color = ColorIndex(format, QTextFormat::BackgroundBrush))
            out.append("\\highlight").append(QByteArray::number(color));
        return out;
    }

    // The size in half points: the format's own in points or pixels, else the default font's.
    int HalfPoints(const QTextCharFormat& format) const
    {
        double points = format.fontPointSize();
        if (points <= 0 && format.hasProperty(QTextFormat::FontPixelSize))
            points = format.intProperty(QTextFormat::FontPixelSize) * double(PointsPerInch) / Screen::PixelsPerInch();
        if (points <= 0)
            points = document_.defaultFont().pointSizeF();
        if (points <= 0)
            points = document_.defaultFont().pixelSize() * double(PointsPerInch) / Screen::PixelsPerInch();
        return std::clamp(Round(points * 2), 2, MaxRtfHalfPoints);
    }

    const QTextDocument& document_;
    const PageTwips page_;
    std::vector<Font> fonts_;
    std::vector<QRgb> colors_;
};

} // namespace

// Each call builds a fresh Writer, so the tables start empty for every document.
QByteArray WriteRtf(const QTextDocument& document, const PageTwips& page) { return Writer(document, page).Write(); }

} // namespace platform
