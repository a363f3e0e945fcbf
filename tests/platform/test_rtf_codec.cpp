/*
 * Tests the RTF codec: WriteRtf and ReadRtf, the stored form made by RichTextData and read by
 * ReadRichTextData, and CopyRichText. Most checks turn a document into text with Describe or into
 * run records with RunsOf, one entry per paragraph and run. A document read back can then be
 * compared with the one written, or with runs expected from RTF other programs wrote.
 * BuildRichDocument supplies a document that uses every carried property. The last test feeds
 * broken and random input, asking for exact plain text only where it is certain and for a stable
 * round trip in every case.
 */
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "platform/RichTextData.h"
#include "platform/RichTextDocument.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

using namespace platform;

namespace {

// Justify is tested before center and right because these are separate bits and more than one may
// be set; no horizontal bit, as on a block whose alignment was never set, counts as left.
QString AlignmentName(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignJustify)
        return QStringLiteral("justify");
    if (horizontal & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (horizontal & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

QString ColorName(const QTextCharFormat& format, QTextFormat::Property property)
{
    // Gives "auto" when the property is absent, so an unset colour differs from explicit black.
    return format.hasProperty(property) ? format.brushProperty(property).color().name() : QStringLiteral("auto");
}

QString DescribeRun(const QString& text, const QTextCharFormat& format)
{
    // Weight at DemiBold or above shows as b, so any heavy weight read from RTF matches Bold; only
    // the first font family is shown.
    return QStringLiteral("{%1|%2|%3pt|%4%5%6%7|%8|%9}")
        .arg(text, format.fontFamilies().toStringList().value(0))
        .arg(format.fontPointSize())
        .arg(format.fontWeight() >= QFont::DemiBold ? "b" : "", format.fontItalic() ? "i" : "",
             format.fontUnderline() ? "u" : "", format.fontStrikeOut() ? "s" : "")
        .arg(ColorName(format, QTextFormat::ForegroundBrush), ColorName(format, QTextFormat::BackgroundBrush));
}

// Everything the codec carries of a document, one line per paragraph: alignment, indents and
// spacing in twips, then each run with its font, size, styles and colours (an empty paragraph
// shows its mark's format instead).
QString Describe(const QTextDocument& document)
{
    QString out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat f = block.blockFormat();
        // Margins are held in pixels and converted back, so each value compares in twips and any
        // loss in the conversion shows as a changed number.
        out += QStringLiteral("[%1 li%2 ri%3 fi%4 sb%5 sa%6]")
                   .arg(AlignmentName(f.alignment()))
                   .arg(PixelsToTwips(f.leftMargin()))
                   .arg(PixelsToTwips(f.rightMargin()))
                   .arg(PixelsToTwips(f.textIndent()))
                   .arg(PixelsToTwips(f.topMargin()))
                   .arg(PixelsToTwips(f.bottomMargin()));
        // A length of 1 is just the paragraph separator; the mark's format is shown so empty
        // paragraphs are compared too.
        if (block.length() <= 1)
            out += DescribeRun(QString(), block.charFormat());
        for (auto run = block.begin(); !run.atEnd(); ++run)
            out += DescribeRun(run.fragment().text(), run.fragment().charFormat());
        out += QLatin1Char('\n');
    }
    return out;
}

QTextCharFormat Chars(const QString& family, double points, const QString& styles = {}, QColor foreground = {},
                      QColor background = {})
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setFontPointSize(points);
    // Weight and the three flags are set even when off, so both compared documents carry each
    // property explicitly.
    format.setFontWeight(styles.contains(QLatin1Char('b')) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(styles.contains(QLatin1Char('i')));
    format.setFontUnderline(styles.contains(QLatin1Char('u')));
    format.setFontStrikeOut(styles.contains(QLatin1Char('s')));
    // A default QColor is invalid, so no brush is set and ColorName reports auto.
    if (foreground.isValid())
        format.setForeground(foreground);
    if (background.isValid())
        format.setBackground(background);
    return format;
}

QTextBlockFormat Paragraph(Qt::Alignment alignment, int left = 0, int right = 0, int first = 0, int before = 0,
                           int after = 0)
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    // Arguments are twips; first is the first-line indent and may be negative for a hanging line.
    format.setLeftMargin(TwipsToPixels(left));
    format.setRightMargin(TwipsToPixels(right));
    format.setTextIndent(TwipsToPixels(first));
    format.setTopMargin(TwipsToPixels(before));
    format.setBottomMargin(TwipsToPixels(after));
    return format;
}

// A document with every property the codec carries, and text that needs every kind of escape.
void BuildRichDocument(QTextDocument& document)
{
    QTextCursor cursor(&document);
    // A half-inch left indent, quarter-inch right, a first line hanging a quarter inch, and
    // spacing of 120 before and 240 after.
    cursor.setBlockFormat(Paragraph(Qt::AlignLeft, 720, 360, -360, 120, 240));
    cursor.insertText(QStringLiteral("Plain "), Chars(QStringLiteral("Arial"), 10));
    cursor.insertText(QStringLiteral("bold"), Chars(QStringLiteral("Arial"), 10, QStringLiteral("b")));
    // RTF sizes count half points, so 10.5 needs the odd value 21.
    cursor.insertText(QStringLiteral(" italic"), Chars(QStringLiteral("Times New Roman"), 10.5, QStringLiteral("i")));
    cursor.insertText(QStringLiteral(" under"), Chars(QStringLiteral("Arial"), 24, QStringLiteral("u"), Qt::red));
    cursor.insertText(QStringLiteral(" struck"),
                      Chars(QStringLiteral("Courier New"), 8, QStringLiteral("bius"), QColor(1, 2, 3), Qt::yellow));
    cursor.insertBlock(Paragraph(Qt::AlignHCenter), Chars(QStringLiteral("Arial"), 12));
    // Braces and backslashes need escaping, and the tab and the U+2028 line separator need control
    // words.
    cursor.insertText(QStringLiteral("{braces} \\back\\ tab\there\u2028next line"), Chars(QStringLiteral("Arial"), 12));
    cursor.insertBlock(Paragraph(Qt::AlignRight, 0, 1440), Chars(QStringLiteral("Arial"), 12));
    // Accented, currency and Greek letters, and a character outside the basic plane that QString
    // stores as a surrogate pair.
    cursor.insertText(QStringLiteral("\u00E9t\u00E9 \u20AC \u03A9mega ") + QString::fromUcs4(U"\U0001F600"),
                      Chars(QStringLiteral("Times New Roman"), 14, {}, QColor(0, 128, 0)));
    // An empty paragraph whose only content is its mark's 20-point format, which Describe shows.
    cursor.insertBlock(Paragraph(Qt::AlignJustify, 0, 0, 0, 0, 0), Chars(QStringLiteral("Arial"), 20));
    cursor.insertBlock(Paragraph(Qt::AlignLeft), Chars(QStringLiteral("Arial"), 12));
    // Leading spaces, and a font name holding a semicolon, which ends an entry in the RTF font
    // table, plus a non-ASCII letter.
    cursor.insertText(QStringLiteral("  leading spaces and a font; with semicolon"),
                      Chars(QStringLiteral("Odd;Name \u00C9"), 9));
}

} // namespace

TEST(RtfCodec, DocumentWrittenAndReadBackIsTheSame)
{
    QTextDocument original;
    BuildRichDocument(original);
    const QByteArray rtf = WriteRtf(original);
    QTextDocument read;
    ReadRtf(rtf, read);
    EXPECT_EQ(Describe(read).toStdString(), Describe(original).toStdString()) << rtf.toStdString();
    // Each insertBlock adds a paragraph to the first, giving five.
    EXPECT_EQ(read.blockCount(), 5);

    // Written again, the document gives the same bytes.
    EXPECT_EQ(WriteRtf(read).toStdString(), rtf.toStdString());
}

TEST(RtfCodec, WriterEmitsHeaderTablesPageAndParagraphs)
{
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("Hi"),
                                      Chars(QStringLiteral("Arial"), 11, QStringLiteral("b"), Qt::blue));
    // Two inches by half an inch with no margins.
    const PageTwips page{2880, 720, 0, 0, 0, 0};
    const QByteArray rtf = WriteRtf(document, page);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith("\\par\n}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fcharset0 Arial;}")) << rtf.toStdString();
    // The table starts with an empty entry for the default colour, so blue is index 1 and the run
    // uses \cf1.
    EXPECT_TRUE(rtf.contains("{\\colortbl;\\red0\\green0\\blue255;}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\paperw2880\\paperh720\\margl0\\margr0\\margt0\\margb0")) << rtf.toStdString();
    // \fs counts half points: 11 points is \fs22.
    EXPECT_TRUE(rtf.contains("\\fs22\\b\\cf1 Hi\\par")) << rtf.toStdString();

    PageTwips read;
    QTextDocument again;
    // The optional third argument receives the page read from the paper and margin words.
    ReadRtf(rtf, again, &read);
    EXPECT_EQ(read, page);
}

TEST(RtfCodec, StoredFormIsRtfAndFourZeroBytesExceptForAnEmptyDocument)
{
    QTextDocument empty;
    EXPECT_TRUE(RichTextData(empty).isEmpty());
    // Formatting alone does not make a document non-empty.
    QTextCursor(&empty).setBlockCharFormat(Chars(QStringLiteral("Arial"), 30, QStringLiteral("b")));
    // Formatting without text still stores as nothing.
    EXPECT_TRUE(RichTextData(empty).isEmpty());

    QTextDocument twoEmptyParagraphs;
    // One insertBlock gives two empty paragraphs, which count as content and must survive the
    // stored form.
    QTextCursor(&twoEmptyParagraphs).insertBlock();
    const QByteArray paragraphs = RichTextData(twoEmptyParagraphs);
    ASSERT_FALSE(paragraphs.isEmpty());
    QTextDocument paragraphsBack;
    ReadRichTextData(paragraphs, paragraphsBack);
    EXPECT_EQ(paragraphsBack.blockCount(), 2);

    QTextDocument text;
    BuildRichDocument(text);
    const QByteArray data = RichTextData(text);
    EXPECT_TRUE(data.startsWith("{\\rtf1"));
    EXPECT_TRUE(data.endsWith(QByteArray("}") + QByteArray(4, '\0')));
    // The stored form is exactly the written RTF followed by four zero bytes.
    EXPECT_EQ(data.chopped(4), WriteRtf(text));

    // The reader must accept the zero padding as written, longer, or missing.
    const struct {
        const char* what;
        QByteArray stored;
    } reads[] = {
        {"as written", data},
        {"more zero bytes", data + QByteArray(9, '\0')},
        {"no zero bytes", data.chopped(4)},
    };
    for (const auto& r : reads) {
        QTextDocument back;
        ReadRichTextData(r.stored, back);
        EXPECT_EQ(Describe(back).toStdString(), Describe(text).toStdString()) << r.what;
    }
    QTextDocument none;
    QTextCursor(&none).insertText(QStringLiteral("old"));
    // Empty data clears a document that held text rather than leaving it as it was.
    ReadRichTextData(QByteArray(), none);
    EXPECT_TRUE(IsEmptyRichText(none));
}

TEST(RtfCodec, CopyKeepsEveryParagraphAndRunFormat)
{
    QTextDocument source;
    BuildRichDocument(source);
    // The default font is outside Describe, so it is compared on its own below.
    source.setDefaultFont(QFont(QStringLiteral("Courier New"), 15));
    QTextDocument target;
    QTextCursor(&target).insertText(QStringLiteral("replaced"));
    CopyRichText(source, target);
    EXPECT_EQ(Describe(target).toStdString(), Describe(source).toStdString());
    EXPECT_EQ(target.defaultFont(), source.defaultFont());
    // The copy leaves the target with no undo history.
    EXPECT_FALSE(target.isUndoAvailable());

    // A limit of 8 keeps the six characters of "Plain " and the first two of "bold", across runs.
    CopyRichText(source, target, 8);
    EXPECT_EQ(target.toPlainText(), QStringLiteral("Plain bo"));
}

namespace {

// What a run of text read from RTF is expected to be.
struct ExpectedRun {
    // Paragraph index from 0; Qt merges neighbouring text with equal formats into one fragment, so
    // expected runs follow those merges.
    int paragraph;
    QString text;
    QString font;
    double points;
    QString styles; // b, i, u, s
    QString color;  // "auto" or #rrggbb
    QString background = QStringLiteral("auto");
};

struct Sample {
    const char* writer;
    QByteArray rtf;
    std::vector<QString> alignments; // per paragraph
    std::vector<ExpectedRun> runs;
};

// Builds the same records from a document, one per fragment, so read and expected runs compare
// field by field.
std::vector<ExpectedRun> RunsOf(const QTextDocument& document)
{
    std::vector<ExpectedRun> runs;
    int paragraph = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++paragraph) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString styles;
            styles += f.fontWeight() >= QFont::DemiBold ? "b" : "";
            styles += f.fontItalic() ? "i" : "";
            styles += f.fontUnderline() ? "u" : "";
            styles += f.fontStrikeOut() ? "s" : "";
            runs.push_back({paragraph, it.fragment().text(), f.fontFamilies().toStringList().value(0),
                            f.fontPointSize(), styles, ColorName(f, QTextFormat::ForegroundBrush),
                            ColorName(f, QTextFormat::BackgroundBrush)});
        }
    }
    return runs;
}

// Used in EXPECT_EQ so a mismatch prints every field of both runs.
std::string Show(const ExpectedRun& r)
{
    return QStringLiteral("%1:'%2' %3 %4pt [%5] %6 on %7")
        .arg(r.paragraph)
        .arg(r.text, r.font)
        .arg(r.points)
        .arg(r.styles, r.color, r.background)
        .toStdString();
}

const QString Auto = QStringLiteral("auto");

} // namespace

TEST(RtfCodec, SamplesFromOtherWritersReadAsExpected)
{
    const Sample samples[] = {
        {"WordPad",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
         "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
         "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
         "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
         "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Hello \\b bold\\b0  \\i italic\\i0\\par\r\n"
         "\\pard\\qc\\cf1\\f1\\fs28 Centered red \\'e9t\\'e9\\cf0\\par\r\n}\r\n",
         {"left", "center"},
         {{0, "Hello ", "Calibri", 11, "", Auto},
          {0, "bold", "Calibri", 11, "b", Auto},
          {0, " ", "Calibri", 11, "", Auto},
          {0, "italic", "Calibri", 11, "i", Auto},
          {1, QStringLiteral("Centered red \u00E9t\u00E9"), "Arial", 14, "", "#ff0000"}}},
        {"LibreOffice",
         "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
         "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\froman\\fprq2\\fcharset2 Symbol;}"
         "{\\f3\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}"
         "{\\f4\\fswiss\\fprq2\\fcharset0 Liberation Sans;}}\n"
         "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}\n"
         "{\\stylesheet{\\s0\\snext0\\rtlch\\af8\\afs24\\alang1081 \\ltrch\\lang2057\\loch\\widctlpar\\cf0\\f3\\fs24 "
         "Normal;}}\n"
         "{\\*\\generator LibreOffice/7.4.7.2$Linux_X86_64}{\\info{\\creatim\\yr2026\\mo12\\dy13}{\\author Someone}}"
         "\\deftab709\n"
         "\\paperh16838\\paperw11906\\margl1134\\margr1134\\margt1134\\margb1134\n"
         "\\pard\\plain \\s0\\rtlch\\af8\\afs24\\alang1081 \\ltrch\\lang2057\\loch\\widctlpar\\cf0\\f3\\fs24\\qr"
         "\\li567\\ri283\\fi-283\\sb113\\sa57{\\cf2\\b\\ul\\ulc0 Blue}{ and \\strike struck\\strike0 }"
         "{\\highlight3 marked}\n"
         "\\par \\pard\\plain \\s0\\qj{\\f4\\fs20\\i Justified \\u8364\\'80 sans}{\\f1 \\'61}\n"
         "\\par }",
         {"right", "justify"},
         {{0, "Blue", "Liberation Serif", 12, "bu", "#0000ff"},
          {0, " and ", "Liberation Serif", 12, "", Auto},
          {0, "struck", "Liberation Serif", 12, "s", Auto},
          {0, "marked", "Liberation Serif", 12, "", Auto, "#ffff00"},
          {1, QStringLiteral("Justified \u20AC sans"), "Liberation Sans", 10, "i", Auto},
          {1, "a", "Symbol", 12, "", Auto}}},
        {"TextEdit",
         "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n"
         "\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;"
         "\\f1\\fnil\\fcharset0 Menlo-Regular;}\n"
         "{\\colortbl;\\red255\\green255\\blue255;\\red251\\green0\\blue7;}\n"
         "{\\*\\expandedcolortbl;;\\csgenericrgb\\c100000\\c0\\c0;}\n"
         "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
         "\\pard\\tx566\\tx1133\\pardirnatural\\partightenfactor0\n\n"
         "\\f0\\fs24 \\cf0 Plain \n\\b Bold\n\\b0 \\\n"
         "\\pard\\pardirnatural\\qc\\partightenfactor0\n\n"
         "\\f1\\i \\cf2 Code\\'a0\\{x\\}\\line \\ldblquote q\\rdblquote}",
         {"left", "center"},
         {{0, "Plain ", "Helvetica", 12, "", Auto},
          {0, "Bold", "Helvetica", 12, "b", Auto},
          {1, QStringLiteral("Code\u00A0{x}\u2028\u201Cq\u201D"), "Menlo-Regular", 12, "i", "#fb0007"}}},
        {"Cyrillic code page",
         "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 \\'cf\\'f0\\'e8\\par}",
         {"left"},
         {{0, QStringLiteral("\u041F\u0440\u0438"), "Arial", 10, "", Auto}}},
        {"Japanese font and Unicode with two fallback bytes",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset128 MS Mincho;}}"
         "\\f1\\fs24 \\'82\\'a0\\uc2\\u12356\\'82\\'a2 x}",
         {"left"},
         {{0, QStringLiteral("\u3042\u3044 x"), "MS Mincho", 12, "", Auto}}},
        {"pandoc",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 \\fswiss Helvetica;}{\\f1 \\fmodern Courier;}}\n"
         "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n"
         "\\widowctrl\\hyphauto\n\n"
         "{\\pard \\ql \\f0 \\sa180 \\li0 \\fi0 Caf\\u233?s {\\b and} {\\field{\\*\\fldinst{HYPERLINK \"x\"}}"
         "{\\fldrslt{\\ul\nlinks}}}\\par}\n}",
         {"left"},
         {{0, QStringLiteral("Caf\u00E9s "), "Helvetica", 12, "", Auto},
          {0, "and", "Helvetica", 12, "b", Auto},
          {0, " ", "Helvetica", 12, "", Auto},
          {0, "links", "Helvetica", 12, "u", Auto}}},
    };
    // Further rules the expectations show: in the TextEdit sample a backslash before a newline
    // ends a paragraph, \line gives U+2028 and font table entries have no braces of their own; in
    // the LibreOffice sample \deff3 makes Liberation Serif the default, the \falt group stays out
    // of the name, and \highlight3 sets a background from the colour table.
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.writer);
        QTextDocument document;
        ReadRtf(sample.rtf, document);
        const std::vector<ExpectedRun> runs = RunsOf(document);
        // The run count is checked first; when it differs, the whole document is printed instead
        // of comparing runs one by one.
        ASSERT_EQ(runs.size(), sample.runs.size()) << Describe(document).toStdString();
        for (std::size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(Show(runs[i]), Show(sample.runs[i]));
        // The TextEdit sample has no final \par, yet its last paragraph still counts.
        ASSERT_EQ(document.blockCount(), int(sample.alignments.size())) << Describe(document).toStdString();
        int paragraph = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++paragraph)
            EXPECT_EQ(AlignmentName(block.blockFormat().alignment()), sample.alignments[std::size_t(paragraph)]);
    }
}

TEST(RtfCodec, ParagraphIndentsSpacingAndPageOfASample)
{
    PageTwips page;
    QTextDocument document;
    ReadRtf("{\\rtf1\\paperw11906\\paperh16838\\margl1134\\margr567\\margt100\\margb200"
            "\\pard\\qr\\li567\\ri283\\fi-283\\sb113\\sa57 one\\par\\pard two\\par}",
            document, &page);
    // The literal's order is width, height, left, top, right, bottom, so margr567 lands fifth.
    EXPECT_EQ(page, (PageTwips{11906, 16838, 1134, 100, 567, 200}));
    const QTextBlockFormat first = document.begin().blockFormat();
    // li567, ri283, fi-283, sb113 and sa57 each come back unchanged through the pixel conversion.
    EXPECT_EQ(PixelsToTwips(first.leftMargin()), 567);
    EXPECT_EQ(PixelsToTwips(first.rightMargin()), 283);
    EXPECT_EQ(PixelsToTwips(first.textIndent()), -283);
    EXPECT_EQ(PixelsToTwips(first.topMargin()), 113);
    EXPECT_EQ(PixelsToTwips(first.bottomMargin()), 57);
    // \pard returns the next paragraph to the defaults.
    const QTextBlockFormat second = document.begin().next().blockFormat();
    EXPECT_EQ(AlignmentName(second.alignment()), QStringLiteral("left"));
    EXPECT_EQ(second.leftMargin(), 0);
    EXPECT_EQ(second.textIndent(), 0);
}

TEST(RtfCodec, HostileInputGivesASaneDocument)
{
    // The RTF header makes the reader parse the random bytes that follow.
    QByteArray junk = "{\\rtf1 ";
    std::uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        // A linear congruential step taking the top eight bits, so the same seed gives the same
        // 200000 bytes on every run.
        seed = seed * 1103515245u + 12345u;
        junk.append(char(seed >> 24));
    }
    // Nesting a hundred thousand deep: the content inside is dropped and "after" is still read.
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "after}";
    const struct {
        const char* what;
        QByteArray rtf;
        std::optional<QString> text; // the document's plain text, when it is certain
    } cases[] = {
        {"missing closing braces", "{\\rtf1 a{\\b b{\\i c", QStringLiteral("abc")},
        {"extra closing braces", "{\\rtf1 abc}}}}def", QStringLiteral("abc")},
        {"closing before opening", "{\\rtf1 a}}{\\b x}", QStringLiteral("a")},
        {"nesting beyond the limit is skipped", deep, QStringLiteral("after")},
        {"unclosed deep nesting", "{\\rtf1 a" + QByteArray(100000, '{') + "b", QStringLiteral("a")},
        {"huge font size", "{\\rtf1\\fs99999999999999 big}", QStringLiteral("big")},
        {"negative font size", "{\\rtf1\\fs-40 small}", QStringLiteral("small")},
        {"huge unicode value", "{\\rtf1 \\u99999999999?x}", QStringLiteral("x")},
        {"unicode frame marker and paragraph separator", "{\\rtf1 a\\u-560?\\u8233?\\u-4?\\u65532?b}",
         QStringLiteral("ab")},
        {"lone surrogate", "{\\rtf1 \\u-10179?}", QStringLiteral("\uFFFD")},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", QString::fromUcs4(U"\U0001F600")},
        {"huge fallback count", "{\\rtf1 \\uc99999999\\u65 abcdefghijklmnopqrstuvwxyz}", QStringLiteral("Aqrstuvwxyz")},
        {"truncated hex escape", "{\\rtf1 a\\'4", QStringLiteral("a")},
        {"hex escape without digits", "{\\rtf1 a\\'zz}", QStringLiteral("azz")},
        {"backslash at the end", "{\\rtf1 a\\", QStringLiteral("a")},
        {"huge binary length", "{\\rtf1 a\\bin99999999999 b}", QStringLiteral("a")},
        {"negative binary length", "{\\rtf1 a\\bin-5 b}", QStringLiteral("ab")},
        {"control word of a million letters", "{\\rtf1 a\\" + QByteArray(1000000, 'x') + " b}", QStringLiteral("ab")},
        {"number of a million digits", "{\\rtf1 \\fs" + QByteArray(1000000, '9') + " b}", QStringLiteral("b")},
        {"font and colour out of their tables", "{\\rtf1\\f99999999\\cf4000000\\highlight-3 x}", QStringLiteral("x")},
        {"control characters", QByteArray("{\\rtf1 a\x01\x00\x1f\x7f b}", 15), QStringLiteral("a\x7f b")},
        {"not RTF at all", "plain\r\ntext\rlines\n", QStringLiteral("plain\ntext\nlines\n")},
        {"empty", "", QString()},
        {"binary junk", junk, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument document;
        ReadRtf(c.rtf, document);
        if (c.text) {
            // Compared as UTF-32 so a failure prints code points.
            EXPECT_EQ(document.toPlainText().toStdU32String(), c.text->toStdU32String());
        }
        // Whatever was read writes and reads back, and then stays the same.
        QTextDocument written;
        // Whatever the writer makes of the read document must read back to the same plain text.
        ReadRtf(WriteRtf(document), written);
        EXPECT_EQ(written.toPlainText(), document.toPlainText());
        QTextDocument again;
        ReadRtf(WriteRtf(written), again);
        // After one round trip the document is a fixed point: a second changes no paragraph or run
        // format.
        EXPECT_EQ(Describe(again).toStdString(), Describe(written).toStdString());
        for (QTextBlock block = written.begin(); block.isValid(); block = block.next())
            for (auto run = block.begin(); !run.atEnd(); ++run) {
                const double points = run.fragment().charFormat().fontPointSize();
                // However extreme the \fs value, huge or negative, each run's size must lie
                // between 1 and 1638 points.
                EXPECT_TRUE(points >= 1 && points <= 1638) << points;
            }
    }
}
