#include "platform/RtfReader.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringDecoder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Windows1252.h"

namespace platform {

namespace {

// 0 is never a real code page here; CodePageOf swaps it for the document's code page at decode
// time.
constexpr int DocumentCodePage = 0; // a font's code page when its character set is the document's
// Its bytes are decoded as Latin-1, one character per byte, so the glyph numbers pass through
// unchanged.
constexpr int SymbolCodePage = 42;  // bytes are the font's own glyph numbers
constexpr int WesternCodePage = 1252;
// A longer word is still read to its end, parameter included, and then ignored.
constexpr int MaxControlWordLetters = 32;
constexpr int MaxFontNameLength = 256;
constexpr int MaxUnicodeSkip = 16;
constexpr int MaxIndentTwips = 31680; // 22 inches
constexpr int MaxPageTwips = 100 * TwipsPerInch;
// 24 half-points, the size of text with no \fs, is 12 points.
constexpr int DefaultHalfPoints = 24;

// Skip swallows both text and control words until the group that set it closes.
enum class Destination { Body, FontTable, ColorTable, Skip };

struct CharProps {
    int Font = -1; // font table number; -1 is the default font (\deff)
    int HalfPoints = DefaultHalfPoints;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    bool Hidden = false;
    int Foreground = 0; // colour table index; 0 is the automatic colour
    int Background = 0;

    // Compared whole whenever body text arrives; any difference starts a new run.
    bool operator==(const CharProps&) const = default;
};

struct ParaProps {
    Qt::Alignment Alignment = Qt::AlignLeft;
    int Left = 0; // all in twips
    int Right = 0;
    int FirstLine = 0;
    int Before = 0;
    int After = 0;
};

// Copied onto the stack at each opening brace and restored at the matching closing one, so a
// property set inside a group ends with that group.
struct GroupState {
    Destination Into = Destination::Body; // where the group's text goes
    CharProps Chars;
    ParaProps Para;
    int UnicodeSkip = 1;
};

struct FontEntry {
    QString Name;
    QFont::StyleHint Hint = QFont::AnyStyle;
    // Stays DocumentCodePage until \fcharset gives the font a code page of its own.
    int CodePage = DocumentCodePage;
};

enum class Word {
    FontTable,
    ColorTable,
    SkipDestination,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    Binary,
    Font,
    FontFamilyNil,
    FontFamilyRoman,
    FontFamilySwiss,
    FontFamilyModern,
    FontFamilyScript,
    FontFamilyDecor,
    FontFamilyTech,
    FontFamilyBidi,
    FontCharset,
    Red,
    Green,
    Blue,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    Foreground,
    Background,
    Plain,
    ParagraphDefaults,
    Paragraph,
    Line,
    Tab,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    SpaceBefore,
    SpaceAfter,
    PaperWidth,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    EmDash,
    EnDash,
    Bullet,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    EmSpace,
    EnSpace,
    QuarterEmSpace,
    ZeroWidthJoiner,
    ZeroWidthNonJoiner,
};

// Built once, on first use; the keys view string literals, so they stay valid for the whole
// program. A name not found here is an unknown word: it flushes pending text and uses up one
// fallback character, and does nothing more.
const std::unordered_map<std::string_view, Word>& Words()
{
    static const std::unordered_map<std::string_view, Word> words = {
        {"fonttbl", Word::FontTable},
        {"colortbl", Word::ColorTable},
        // Destinations that hold no text of the document itself.
        {"stylesheet", Word::SkipDestination},
        {"info", Word::SkipDestination},
        {"pict", Word::SkipDestination},
        {"object", Word::SkipDestination},
        {"header", Word::SkipDestination},
        {"headerl", Word::SkipDestination},
        {"headerr", Word::SkipDestination},
        {"headerf", Word::SkipDestination},
        {"footer", Word::SkipDestination},
        {"footerl", Word::SkipDestination},
        {"footerr", Word::SkipDestination},
        {"footerf", Word::SkipDestination},
        {"footnote", Word::SkipDestination},
        {"annotation", Word::SkipDestination},
        {"fldinst", Word::SkipDestination},
        {"xe", Word::SkipDestination},
        {"tc", Word::SkipDestination},
        {"txe", Word::SkipDestination},
        {"rxe", Word::SkipDestination},
        {"shp", Word::SkipDestination},
        {"shpinst", Word::SkipDestination},
        {"nonshppict", Word::SkipDestination},
        {"listtable", Word::SkipDestination},
        {"listoverridetable", Word::SkipDestination},
        {"revtbl", Word::SkipDestination},
        {"rsidtbl", Word::SkipDestination},
        {"filetbl", Word::SkipDestination},
        {"pn", Word::SkipDestination},
        {"themedata", Word::SkipDestination},
        {"colorschememapping", Word::SkipDestination},
        {"latentstyles", Word::SkipDestination},
        {"datastore", Word::SkipDestination},
        {"xmlnstbl", Word::SkipDestination},
        {"generator", Word::SkipDestination},
        {"template", Word::SkipDestination},
        {"docvar", Word::SkipDestination},
        {"ansi", Word::Ansi},
        {"mac", Word::Mac},
        {"pc", Word::Pc},
        {"pca", Word::Pca},
        {"ansicpg", Word::AnsiCodePage},
        {"deff", Word::DefaultFont},
        {"uc", Word::UnicodeSkip},
        {"u", Word::Unicode},
        {"bin", Word::Binary},
        {"f", Word::Font},
        {"fnil", Word::FontFamilyNil},
        {"froman", Word::FontFamilyRoman},
        {"fswiss", Word::FontFamilySwiss},
        {"fmodern", Word::FontFamilyModern},
        {"fscript", Word::FontFamilyScript},
        {"fdecor", Word::FontFamilyDecor},
        {"ftech", Word::FontFamilyTech},
        {"fbidi", Word::FontFamilyBidi},
        {"fcharset", Word::FontCharset},
        {"red", Word::Red},
        {"green", Word::Green},
        {"blue", Word::Blue},
        {"fs", Word::FontSize},
        {"b", Word::Bold},
        {"i", Word::Italic},
        {"ul", Word::Underline},
        {"ulnone", Word::UnderlineNone},
        {"strike", Word::Strike},
        {"v", Word::Hidden},
        {"cf", Word::Foreground},
        {"cb", Word::Background},
        {"highlight", Word::Background},
        {"plain", Word::Plain},
        {"pard", Word::ParagraphDefaults},
        {"par", Word::Paragraph},
        {"page", Word::Paragraph},
        {"sect", Word::Paragraph},
        {"row", Word::Paragraph},
        {"line", Word::Line},
        {"tab", Word::Tab},
        {"cell", Word::Tab},
        {"ql", Word::AlignLeft},
        {"qc", Word::AlignCenter},
        {"qr", Word::AlignRight},
        {"qj", Word::AlignJustify},
        {"li", Word::LeftIndent},
        {"ri", Word::RightIndent},
        {"fi", Word::FirstLineIndent},
        {"sb", Word::SpaceBefore},
        {"sa", Word::SpaceAfter},
        {"paperw", Word::PaperWidth},
        {"paperh", Word::PaperHeight},
        {"margl", Word::MarginLeft},
        {"margr", Word::MarginRight},
        {"margt", Word::MarginTop},
        {"margb", Word::MarginBottom},
        {"emdash", Word::EmDash},
        {"endash", Word::EnDash},
        {"bullet", Word::Bullet},
        {"lquote", Word::LeftQuote},
        {"rquote", Word::RightQuote},
        {"ldblquote", Word::LeftDoubleQuote},
        {"rdblquote", Word::RightDoubleQuote},
        {"emspace", Word::EmSpace},
        {"enspace", Word::EnSpace},
        {"qmspace", Word::QuarterEmSpace},
        {"zwj", Word::ZeroWidthJoiner},
        {"zwnj", Word::ZeroWidthNonJoiner},
    };
    return words;
}

// \line becomes a line separator inside the paragraph, not a new paragraph. Words that are not
// characters give nothing.
std::optional<char16_t> SpecialCharacter(Word word)
{
    switch (word) {
    case Word::EmDash: return u'\u2014';
    case Word::EnDash: return u'\u2013';
    case Word::Bullet: return u'\u2022';
    case Word::LeftQuote: return u'\u2018';
    case Word::RightQuote: return u'\u2019';
    case Word::LeftDoubleQuote: return u'\u201C';
    case Word::RightDoubleQuote: return u'\u201D';
    case Word::EmSpace: return u'\u2003';
    case Word::EnSpace: return u'\u2002';
    case Word::QuarterEmSpace: return u'\u2005';
    case Word::ZeroWidthJoiner: return u'\u200D';
    case Word::ZeroWidthNonJoiner: return u'\u200C';
    case Word::Line: return u'\u2028';
    case Word::Tab: return u'\t';
    default: return std::nullopt;
    }
}

// The Windows code page of an RTF character set number.
int CodePageOfCharset(int charset)
{
    // 0, and any number not listed, take the document's code page through DocumentCodePage; 2
    // marks the symbol set.
    switch (charset) {
    case 2: return SymbolCodePage;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return DocumentCodePage;
    }
}

// Turns bytes of one code page into text. Multi-byte code pages keep a lead byte that ends one
// piece of text for the next, so a character written as two \'hh escapes decodes whole.
class ByteDecoder {
public:
    QString Decode(QByteArrayView bytes, int codePage)
    {
        // The same code page reuses the decoder together with its state; a different one rebuilds
        // it.
        if (codePage != codePage_)
            Use(codePage);
        // With no decoder, the symbol set reads as Latin-1, and both the Western code page and any
        // code page the system cannot decode read through DecodeWindows1252.
        if (!decoder_) {
            if (codePage_ == SymbolCodePage)
                return QString::fromLatin1(bytes);
            return DecodeWindows1252(bytes);
        }
        return decoder_->decode(bytes);
    }

private:
    void Use(int codePage)
    {
        codePage_ = codePage;
        decoder_.reset();
        if (codePage == WesternCodePage || codePage == SymbolCodePage)
            return;
        // 10000 is asked for as "macintosh", and 437 and 850 as "IBM437" and "IBM850". Any other
        // code page, say 1251, is asked for as "windows-1251".
        const QByteArray name = codePage == 10000 ? QByteArray("macintosh")
            : codePage == 437 || codePage == 850  ? "IBM" + QByteArray::number(codePage)
                                                  : "windows-" + QByteArray::number(codePage);
        auto decoder = std::make_unique<QStringDecoder>(name.constData());
        // A code page the system cannot decode is read as the Western one.
        if (decoder->isValid())
            decoder_ = std::move(decoder);
    }

    // Starting at the Western code page means a first decode in it needs no lookup.
    int codePage_ = WesternCodePage;
    std::unique_ptr<QStringDecoder> decoder_;
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Characters a document never holds as text: controls other than the tab, and the characters
// the text document itself uses to mark paragraphs, frames and embedded objects.
bool Unwanted(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC || c == 0xFFFE
        || c == 0xFFFF;
}

// A half of a surrogate pair without its other half becomes the replacement character.
void ReplaceLoneSurrogates(QString& text)
{
    // A well-formed pair is stepped over whole. For a high surrogate followed by "A", only the
    // surrogate is replaced and "A" stays.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

// Serves exactly one call of Read: its state only grows, so a Reader is built for the bytes, read
// once and dropped.
class Reader {
public:
    // Input beyond MaxRtfBytes is never looked at. The cursor starts at the beginning of the
    // document that ReadRtf has just cleared.
    Reader(QByteArrayView input, QTextDocument& document)
        : input_(input.first(std::min(input.size(), MaxRtfBytes)))
        , cursor_(&document)
    {
    }

    PageTwips Read()
    {
        cursor_.beginEditBlock();
        // Reading stops at the end of the bytes or once the outermost group closes, whichever
        // comes first; an unclosed document is still finished below.
        while (pos_ < input_.size() && !finished_) {
            const char c = input_[pos_++];
            // While a group is being stepped over, every byte only counts braces. Otherwise a bare
            // CR or LF is layout of the RTF source and is dropped, unlike a backslash before one,
            // which ends a paragraph.
            if (skippedDepth_ > 0)
                StepOverSkippedGroup(c);
            else if (c == '{')
                OpenGroup();
            else if (c == '}')
                CloseGroup();
            else if (c == '\\')
                ControlSequence();
            else if (c != '\r' && c != '\n')
                TextByte(c, false);
        }
        Finish();
        cursor_.endEditBlock();
        return page_;
    }

private:
    // Groups deeper than the limit are stepped over by counting braces alone.
    void StepOverSkippedGroup(char c)
    {
        // A backslash takes the next byte with it, so \{ and \} inside the skipped group do not
        // move the count.
        if (c == '\\')
            ++pos_;
        else if (c == '{')
            ++skippedDepth_;
        else if (c == '}')
            --skippedDepth_;
    }

    void OpenGroup()
    {
        FlushBytes();
        skipCharacters_ = 0;
        // At MaxRtfDepth the new group is not pushed. state_ stays as it is, and the group's bytes
        // are counted off until its closing brace brings skippedDepth_ back to 0, without
        // CloseGroup being called.
        if (int(stack_.size()) >= MaxRtfDepth) {
            skippedDepth_ = 1;
            return;
        }
        stack_.push_back(state_);
    }

    void CloseGroup()
    {
        FlushBytes();
        skipCharacters_ = 0;
        // The last font of a table may lack its ";", so the table's closing brace commits it.
        if (state_.Into == Destination::FontTable)
            CommitFont();
        // The end of the outermost group ends the document; what follows is not read.
        if (stack_.size() <= 1) {
            finished_ = true;
            return;
        }
        state_ = stack_.back();
        stack_.pop_back();
    }

    void ControlSequence()
    {
        // A backslash at the very end of the input is ignored.
        if (pos_ >= input_.size())
            return;
        if (!IsAsciiLetter(input_[pos_])) {
            ControlSymbol(input_[pos_++]);
            return;
        }
        // For "\b0 x" the name is "b" and the parameter 0, and the single space after it is eaten
        // as a delimiter, so "x" is the first text byte.
        const qsizetype start = pos_;
        while (pos_ < input_.size() && IsAsciiLetter(input_[pos_]))
            ++pos_;
        const std::string_view name(input_.data() + start, std::size_t(pos_ - start));
        const std::optional<int> parameter = ReadParameter();
        if (pos_ < input_.size() && input_[pos_] == ' ')
            ++pos_;
        if (name.size() > MaxControlWordLetters)
            return;
        ControlWord(name, parameter);
    }

    // The number after a control word, saturated to the range of int.
    std::optional<int> ReadParameter()
    {
        // A minus counts only before a digit, so in "\li-x" the word has no parameter and "-x" is
        // read as text.
        const bool negative = pos_ + 1 < input_.size() && input_[pos_] == '-' && IsDigit(input_[pos_ + 1]);
        if (negative)
            ++pos_;
        if (pos_ >= input_.size() || !IsDigit(input_[pos_]))
            return std::nullopt;
        // One more than the largest int, so the negative side can reach the smallest int exactly,
        // while positive values stop one below it.
        constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
        qint64 value = 0;
        while (pos_ < input_.size() && IsDigit(input_[pos_]))
            value = std::min(limit, value * 10 + (input_[pos_++] - '0'));
        value = negative ? -value : std::min(value, limit - 1);
        return int(value);
    }

    void ControlSymbol(char symbol)
    {
        if (symbol == '\'') {
            HexEscape();
            return;
        }
        // These three are literal text bytes, decoded together with the bytes around them.
        if (symbol == '\\' || symbol == '{' || symbol == '}') {
            TextByte(symbol, true);
            return;
        }
        FlushBytes();
        // \* turns the current group into a skipped destination at once, whatever word follows, so
        // optional destinations drop their text.
        if (symbol == '*') {
            state_.Into = Destination::Skip;
            return;
        }
        if (SkippedAsFallback())
            return;
        // \~ is a no-break space, \_ a non-breaking hyphen, and a backslash before a line end a
        // paragraph; other symbols are dropped.
        if (symbol == '~')
            Deliver(QString(QChar(0x00A0)));
        else if (symbol == '_')
            Deliver(QString(QChar(0x2011)));
        else if (symbol == '\n' || symbol == '\r')
            Paragraph();
    }

    void HexEscape()
    {
        int value = 0;
        int digits = 0;
        // One or two hex digits are taken: "\'e9" is one byte, "\'4" reads as byte 4, and "\'zz"
        // gives nothing and leaves "zz" as text.
        while (digits < 2 && pos_ < input_.size() && HexValue(input_[pos_]) >= 0) {
            value = value * 16 + HexValue(input_[pos_++]);
            ++digits;
        }
        // Passed as escaped, so a semicolon written as a hex escape stays in a font name instead
        // of ending it.
        if (digits > 0)
            TextByte(char(value), true);
    }

    // Whether the character being read is part of the fallback of a \u character, and skipped.
    bool SkippedAsFallback()
    {
        if (skipCharacters_ <= 0)
            return false;
        --skipCharacters_;
        return true;
    }

    void TextByte(char byte, bool escaped)
    {
        if (SkippedAsFallback())
            return;
        switch (state_.Into) {
        case Destination::Skip: return;
        case Destination::ColorTable:
            // In the colour table only ";" matters: it closes an entry, and other bytes, such as
            // spaces, are ignored.
            if (byte == ';')
                CommitColor();
            return;
        case Destination::FontTable:
            // An unescaped ";" ends the font entry, after its name bytes are decoded in the font's
            // own code page.
            if (byte == ';' && !escaped) {
                FlushBytes();
                CommitFont();
                return;
            }
            break;
        case Destination::Body:
            // Hidden (\v) text is dropped byte by byte, before it is buffered.
            if (state_.Chars.Hidden)
                return;
            break;
        }
        // Bytes wait here until the next flush, so consecutive bytes of a multi-byte character
        // decode together.
        pendingBytes_.append(byte);
    }

    void ControlWord(std::string_view name, std::optional<int> parameter)
    {
        const auto found = Words().find(name);
        if (found == Words().end()) {
            FlushBytes();
            SkippedAsFallback();
            return;
        }
        const Word word = found->second;
        // \bin counts as one fallback character and then jumps over its N raw bytes, bounded by
        // the input left; a missing or negative count skips nothing.
        if (word == Word::Binary) {
            SkippedAsFallback();
            FlushBytes();
            pos_ += std::min<qsizetype>(std::max(parameter.value_or(0), 0), input_.size() - pos_);
            return;
        }
        FlushBytes();
        if (word == Word::Unicode) {
            UnicodeCharacter(parameter.value_or(0));
            return;
        }
        // Every other word first uses up a pending fallback character, and in a skipped
        // destination it has no effect.
        if (SkippedAsFallback() || state_.Into == Destination::Skip)
            return;
        // A destination word changes the group it stands in.
        if (word == Word::FontTable || word == Word::ColorTable || word == Word::SkipDestination) {
            StartDestination(word);
            return;
        }
        if (word == Word::UnicodeSkip) {
            state_.UnicodeSkip = std::clamp(parameter.value_or(1), 0, MaxUnicodeSkip);
            return;
        }
        // In the body, a word is tried as a character word, then as a paragraph word, then as a
        // document word; in the tables, only their own words count.
        switch (state_.Into) {
        case Destination::FontTable: FontTableWord(word, parameter); break;
        case Destination::ColorTable: ColorTableWord(word, parameter); break;
        case Destination::Body:
            if (!CharacterWord(word, parameter) && !ParagraphWord(word, parameter))
                DocumentWord(word, parameter);
            break;
        case Destination::Skip: break;
        }
    }

    void StartDestination(Word word)
    {
        if (word == Word::FontTable) {
            state_.Into = Destination::FontTable;
            // fonts_ is kept, so a second font table adds to the first or replaces its entries.
            fontBeingDefined_ = -1;
        } else if (word == Word::ColorTable) {
            state_.Into = Destination::ColorTable;
            // A colour table starts from empty, so a second one replaces the first.
            colors_.clear();
            ResetColor();
        } else {
            state_.Into = Destination::Skip;
        }
    }

    void UnicodeCharacter(int value)
    {
        if (SkippedAsFallback() || state_.Into == Destination::Skip)
            return;
        // Values above 32767 are written as negative numbers.
        const int unit = value < 0 ? value + 65536 : value;
        // Hidden body text is dropped, but the count below is still set, so its fallback is
        // skipped too.
        if (unit >= 0 && unit <= 0xFFFF && (state_.Into != Destination::Body || !state_.Chars.Hidden))
            Deliver(QString(QChar(char16_t(unit))));
        // The next UnicodeSkip characters are this character's fallback and are consumed.
        skipCharacters_ = state_.UnicodeSkip;
    }

    void FontTableWord(Word word, std::optional<int> parameter)
    {
        static const std::unordered_map<Word, QFont::StyleHint> families = {
            {Word::FontFamilyNil, QFont::AnyStyle},    {Word::FontFamilyRoman, QFont::Serif},
            {Word::FontFamilySwiss, QFont::SansSerif}, {Word::FontFamilyModern, QFont::Monospace},
            {Word::FontFamilyScript, QFont::Cursive},  {Word::FontFamilyDecor, QFont::Decorative},
            {Word::FontFamilyTech, QFont::AnyStyle},   {Word::FontFamilyBidi, QFont::AnyStyle},
        };
        if (word == Word::Font) {
            // A new \f ends the entry before it, even when that entry lacks its ";".
            CommitFont();
            fontBeingDefined_ = std::max(parameter.value_or(0), 0);
            fontBeingRead_ = FontEntry();
        } else if (const auto family = families.find(word); family != families.end()) {
            fontBeingRead_.Hint = family->second;
        } else if (word == Word::FontCharset) {
            fontBeingRead_.CodePage = CodePageOfCharset(parameter.value_or(0));
        }
    }

    void CommitFont()
    {
        if (fontBeingDefined_ < 0)
            return;
        // Trimmed because the name is everything up to ";", spaces included.
        fontBeingRead_.Name = fontBeingRead_.Name.trimmed();
        // A new number enters only while the table is below MaxRtfTableEntries. A number seen
        // again always replaces its entry, so the last definition wins.
        if (fonts_.size() < MaxRtfTableEntries || fonts_.contains(fontBeingDefined_))
            fonts_.insert(fontBeingDefined_, fontBeingRead_);
        fontBeingDefined_ = -1;
        fontBeingRead_ = FontEntry();
    }

    void ColorTableWord(Word word, std::optional<int> parameter)
    {
        // Each component is clamped: "\red300" gives 255, and a negative one gives 0.
        const int value = std::clamp(parameter.value_or(0), 0, 255);
        if (word == Word::Red)
            red_ = value;
        else if (word == Word::Green)
            green_ = value;
        else if (word == Word::Blue)
            blue_ = value;
        else
            return;
        // Only the three component words mark the entry as given; other words are ignored.
        colorGiven_ = true;
    }

    void ResetColor()
    {
        red_ = green_ = blue_ = 0;
        colorGiven_ = false;
    }

    // An entry without components is the automatic colour.
    void CommitColor()
    {
        // "{\colortbl;\red255\green0\blue0;}" gives index 0 automatic and index 1 red. Entries
        // past MaxRtfTableEntries are dropped, and their indices read as automatic.
        if (int(colors_.size()) < MaxRtfTableEntries)
            colors_.push_back(colorGiven_ ? std::optional<QColor>(QColor(red_, green_, blue_)) : std::nullopt);
        ResetColor();
    }

    bool CharacterWord(Word word, std::optional<int> parameter)
    {
        CharProps& chars = state_.Chars;
        // A toggle without a parameter turns on. "\b0" turns off, and any other number turns on.
        const bool on = parameter.value_or(1) != 0;
        switch (word) {
        case Word::Font: chars.Font = std::max(parameter.value_or(0), 0); break;
        case Word::FontSize:
            // A missing or non-positive size gives 24 half-points, and larger ones stop at
            // MaxRtfHalfPoints. The floor of 2 below turns "\fs1" into 1 point.
            chars.HalfPoints = parameter.value_or(0) > 0 ? std::min(*parameter, MaxRtfHalfPoints) : DefaultHalfPoints;
            chars.HalfPoints = std::max(chars.HalfPoints, 2);
            break;
        case Word::Bold: chars.Bold = on; break;
        case Word::Italic: chars.Italic = on; break;
        case Word::Underline: chars.Underline = on; break;
        case Word::UnderlineNone: chars.Underline = false; break;
        case Word::Strike: chars.Strike = on; break;
        case Word::Hidden: chars.Hidden = on; break;
        case Word::Foreground: chars.Foreground = std::max(parameter.value_or(0), 0); break;
        case Word::Background: chars.Background = std::max(parameter.value_or(0), 0); break;
        // \plain resets every character property, and the font goes back to the default (-1).
        case Word::Plain: chars = CharProps(); break;
        default:
            // Character words such as \emdash are text, dropped like other text when hidden.
            if (const auto character = SpecialCharacter(word)) {
                if (!chars.Hidden)
                    Deliver(QString(QChar(*character)));
                break;
            }
            // false hands the word on to ParagraphWord.
            return false;
        }
        return true;
    }

    bool ParagraphWord(Word word, std::optional<int> parameter)
    {
        ParaProps& para = state_.Para;
        // Both values are computed for every word but used only by their own cases: indents may be
        // negative, spacing may not.
        const int indent = std::clamp(parameter.value_or(0), -MaxIndentTwips, MaxIndentTwips);
        const int spacing = std::clamp(parameter.value_or(0), 0, MaxIndentTwips);
        switch (word) {
        case Word::ParagraphDefaults: para = ParaProps(); break;
        // Paragraph properties are read at the paragraph's end, so a \qc anywhere before \par
        // centres the whole paragraph.
        case Word::Paragraph: Paragraph(); break;
        case Word::AlignLeft: para.Alignment = Qt::AlignLeft; break;
        case Word::AlignCenter: para.Alignment = Qt::AlignHCenter; break;
        case Word::AlignRight: para.Alignment = Qt::AlignRight; break;
        case Word::AlignJustify: para.Alignment = Qt::AlignJustify; break;
        case Word::LeftIndent: para.Left = indent; break;
        case Word::RightIndent: para.Right = indent; break;
        case Word::FirstLineIndent: para.FirstLine = indent; break;
        case Word::SpaceBefore: para.Before = spacing; break;
        case Word::SpaceAfter: para.After = spacing; break;
        default: return false;
        }
        return true;
    }

    void DocumentWord(Word word, std::optional<int> parameter)
    {
        // Page values are clamped to 0..MaxPageTwips, which is 100 inches.
        const int pageValue = std::clamp(parameter.value_or(0), 0, MaxPageTwips);
        switch (word) {
        // These words may appear anywhere in the body and still change the decoding of the text
        // that follows.
        case Word::Ansi: documentCodePage_ = WesternCodePage; break;
        case Word::Mac: documentCodePage_ = 10000; break;
        case Word::Pc: documentCodePage_ = 437; break;
        case Word::Pca: documentCodePage_ = 850; break;
        // "\ansicpg0", or a missing parameter, keeps the Western code page.
        case Word::AnsiCodePage: documentCodePage_ = parameter.value_or(0) > 0 ? *parameter : WesternCodePage; break;
        case Word::DefaultFont: defaultFont_ = std::max(parameter.value_or(0), 0); break;
        case Word::PaperWidth: page_.Width = pageValue; break;
        case Word::PaperHeight: page_.Height = pageValue; break;
        case Word::MarginLeft: page_.Left = pageValue; break;
        case Word::MarginRight: page_.Right = pageValue; break;
        case Word::MarginTop: page_.Top = pageValue; break;
        case Word::MarginBottom: page_.Bottom = pageValue; break;
        default: break;
        }
    }

    const FontEntry* FontOf(int number) const
    {
        // -1 means the default font, and an unknown number also falls back to it. nullptr comes
        // only when the default font is not in the table either.
        const auto found = fonts_.constFind(number < 0 ? defaultFont_ : number);
        if (found != fonts_.constEnd())
            return &*found;
        const auto fallback = fonts_.constFind(defaultFont_);
        return fallback != fonts_.constEnd() ? &*fallback : nullptr;
    }

    int CodePageOf(const FontEntry* font) const
    {
        const int codePage = font ? font->CodePage : DocumentCodePage;
        // A font with \fcharset204 decodes in 1251. A font with no \fcharset or an unlisted one
        // decodes in the document's code page, as does text without a font.
        return codePage == DocumentCodePage ? documentCodePage_ : codePage;
    }

    // Decodes the bytes of text read so far in the code page of the font they belong to.
    void FlushBytes()
    {
        if (pendingBytes_.isEmpty())
            return;
        // Inside the font table, the name is decoded in the code page of the font being defined,
        // so it follows its own \fcharset.
        const FontEntry* font = state_.Into == Destination::FontTable ? &fontBeingRead_ : FontOf(state_.Chars.Font);
        const QString text = decoder_.Decode(pendingBytes_, CodePageOf(font));
        pendingBytes_.clear();
        Deliver(text);
    }

    void Deliver(const QString& text)
    {
        if (state_.Into == Destination::FontTable) {
            // Text in the table before any \f has no entry to go to and is dropped. Names stop at
            // MaxFontNameLength characters.
            if (fontBeingDefined_ >= 0)
                fontBeingRead_.Name.append(text.left(MaxFontNameLength - fontBeingRead_.Name.size()));
        } else if (state_.Into == Destination::Body) {
            // Colour-table and skipped text end here, unused.
            AppendText(text);
        }
    }

    void AppendText(const QString& text)
    {
        QString kept;
        kept.reserve(text.size());
        for (const QChar c : text)
            if (!Unwanted(c.unicode()))
                kept.append(c);
        // Text past the MaxRtfCharacters budget is cut off, so once the budget is spent no further
        // character enters the document.
        kept.truncate(MaxRtfCharacters - characters_);
        if (kept.isEmpty())
            return;
        // The block deferred by a paragraph mark is made only now that text follows.
        StartBlockIfNeeded();
        // A change of character properties starts a new run until MaxRtfRuns runs exist; after
        // that, text keeps the last run's format.
        if (runs_ < MaxRtfRuns && state_.Chars != runChars_) {
            FlushRun();
            runChars_ = state_.Chars;
        }
        runText_.append(kept);
        characters_ += kept.size();
    }

    void FlushRun()
    {
        if (runText_.isEmpty())
            return;
        ReplaceLoneSurrogates(runText_);
        cursor_.insertText(runText_, CharFormat(runChars_));
        runText_.clear();
        ++runs_;
    }

    // A paragraph mark ends the paragraph; the next one starts only when something follows, so
    // that the mark most writers put after the last paragraph adds no empty one.
    void StartBlockIfNeeded()
    {
        if (!needBlock_)
            return;
        // Inserted with default formats; EndParagraph sets the real ones when this paragraph ends.
        cursor_.insertBlock();
        needBlock_ = false;
    }

    void Paragraph()
    {
        // Paragraph marks inside the tables or a skipped group do nothing.
        if (state_.Into != Destination::Body)
            return;
        // Past MaxRtfParagraphs, a mark becomes a line separator, so later text stays in the last
        // paragraph.
        if (paragraphs_ >= MaxRtfParagraphs) {
            AppendText(QString(QChar::LineSeparator));
            return;
        }
        // Opening a pending block first makes "a\par\par b" three paragraphs, the middle one
        // empty.
        StartBlockIfNeeded();
        EndParagraph();
        needBlock_ = true;
        ++paragraphs_;
    }

    void EndParagraph()
    {
        // The run goes into this block before its formats are set. The block's character format is
        // that of the paragraph mark.
        FlushRun();
        cursor_.setBlockFormat(BlockFormat(state_.Para));
        cursor_.setBlockCharFormat(CharFormat(state_.Chars));
    }

    void Finish()
    {
        FlushBytes();
        // A last paragraph with no closing mark gets its formats here. After a mark they are
        // already set, and the deferred block is never made.
        if (!needBlock_)
            EndParagraph();
        FlushRun();
    }

    QTextCharFormat CharFormat(const CharProps& chars) const
    {
        QTextCharFormat format;
        // A font without a name, or no font at all, leaves the family unset, and the style hint
        // applies only to a named font.
        if (const FontEntry* font = FontOf(chars.Font); font && !font->Name.isEmpty()) {
            format.setFontFamilies(QStringList{font->Name});
            if (font->Hint != QFont::AnyStyle)
                format.setFontStyleHint(font->Hint);
        }
        // 24 half-points give 12 pt, and 21 give 10.5.
        format.setFontPointSize(chars.HalfPoints / 2.0);
        format.setFontWeight(chars.Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(chars.Italic);
        format.setFontUnderline(chars.Underline);
        format.setFontStrikeOut(chars.Strike);
        if (const auto color = ColorAt(chars.Foreground))
            format.setForeground(*color);
        if (const auto color = ColorAt(chars.Background))
            format.setBackground(*color);
        return format;
    }

    std::optional<QColor> ColorAt(int index) const
    {
        // Index 0 is the automatic colour, and an entry given without components is nullopt too,
        // so no colour is set for either.
        if (index <= 0 || index >= int(colors_.size()))
            return std::nullopt;
        return colors_[std::size_t(index)];
    }

    static QTextBlockFormat BlockFormat(const ParaProps& para)
    {
        QTextBlockFormat format;
        format.setAlignment(para.Alignment);
        // Twips become layout pixels: "\li720" is half an inch of left margin.
        format.setLeftMargin(TwipsToPixels(para.Left));
        format.setRightMargin(TwipsToPixels(para.Right));
        format.setTextIndent(TwipsToPixels(para.FirstLine));
        format.setTopMargin(TwipsToPixels(para.Before));
        format.setBottomMargin(TwipsToPixels(para.After));
        return format;
    }

    QByteArrayView input_;
    qsizetype pos_ = 0;
    bool finished_ = false;
    GroupState state_;
    std::vector<GroupState> stack_;
    // Open braces still to be matched inside a group that is being stepped over; while it is
    // nonzero, bytes are only counted.
    int skippedDepth_ = 0;
    int skipCharacters_ = 0;

    QByteArray pendingBytes_;
    ByteDecoder decoder_;
    int documentCodePage_ = WesternCodePage;
    int defaultFont_ = 0;
    QHash<int, FontEntry> fonts_;
    int fontBeingDefined_ = -1;
    FontEntry fontBeingRead_;
    std::vector<std::optional<QColor>> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorGiven_ = false;

    QTextCursor cursor_;
    QString runText_;
    CharProps runChars_;
    // Set by a paragraph mark; the next block is inserted only when text follows.
    bool needBlock_ = false;
    qsizetype characters_ = 0;
    int paragraphs_ = 0;
    int runs_ = 0;
    PageTwips page_;
};

// Where the RTF text starts after leading white space, or -1 when the bytes are no RTF.
qsizetype RtfStart(QByteArrayView bytes)
{
    qsizetype start = 0;
    // Only spaces, tabs and line ends may come first: "  {\rtf1" starts at 2, while empty input or
    // anything else gives -1.
    while (start < bytes.size() && QByteArrayView(" \t\r\n").contains(bytes[start]))
        ++start;
    return bytes.sliced(start).startsWith("{\\rtf") ? start : -1;
}

void ReadPlainText(QByteArrayView bytes, QTextDocument& document)
{
    // Bytes beyond MaxRtfCharacters are cut off before the rest is decoded as Western text.
    QString text = DecodeWindows1252(bytes.first(std::min(bytes.size(), MaxRtfCharacters)));
    // "\r\n" is replaced first, so a Windows line end makes one paragraph, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    int paragraphs = 0;
    QString line;
    for (const QChar c : std::as_const(text)) {
        // Past MaxRtfParagraphs, line ends are dropped as unwanted controls, so the remaining
        // lines run together.
        if (c == QLatin1Char('\n') && paragraphs < MaxRtfParagraphs) {
            cursor.insertText(line);
            cursor.insertBlock();
            line.clear();
            ++paragraphs;
        } else if (!Unwanted(c.unicode())) {
            line.append(c);
        }
    }
    // The last line is inserted even when empty; empty bytes leave the cleared document's single
    // empty paragraph.
    cursor.insertText(line);
    cursor.endEditBlock();
}

} // namespace

void ReadRtf(QByteArrayView rtf, QTextDocument& document, PageTwips* page)
{
    // Undo is off while the document is cleared and loaded, so neither becomes an undoable step,
    // and the caller's setting is restored afterwards.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    if (const qsizetype start = RtfStart(rtf); start >= 0) {
        // The Reader sees only the bytes from "{\rtf" on, and page is optional.
        const PageTwips read = Reader(rtf.sliced(start), document).Read();
        if (page)
            *page = read;
    } else {
        ReadPlainText(rtf, document);
        // Plain text declares no page, so the caller gets the default PageTwips.
        if (page)
            *page = PageTwips();
    }
    document.setUndoRedoEnabled(undo);
}

} // namespace platform
