#include "objects/text/Gpmbasel.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <optional>

#include "objects/text/ScreenDrawingPrint.h"
#include "platform/Arith.h"
#include "platform/Fonts.h"
#include "platform/MeasuringCanvas.h"
#include "platform/TextFit.h"

using namespace platform;

namespace {

const QString BlankPlaceholder = QStringLiteral("<blank>");
// The text whose height is the height of every line.
const QString LineHeightSample = QStringLiteral("XXX");

// A multi-line edit box keeps a sunken two-pixel border and a one-pixel inner margin on either
// side of its text.
constexpr int EditBorder = 2;
constexpr int EditMargin = 1;

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype length = text.size();
    while (length > 0 && IsBlank(text[length - 1]))
        --length;
    return text.left(length);
}

// Blanks at the end of a line hang beyond the edge: they never make it too wide.
bool Fits(const QString& text, int usableWidth, const TextMeasure& measure)
{
    const QString visible = WithoutTrailingBlanks(text);
    return visible.isEmpty() || measure(visible) <= usableWidth;
}

bool IsWordStart(const QString& text, qsizetype index) { return IsBlank(text[index - 1]) && !IsBlank(text[index]); }

// The length of the next line of `text` from `start`, as a word-wrapping edit box breaks it: the
// rest when it fits; else up to the last blank behind a word that lets the line fit, the blanks
// staying on the line; else as many characters as fit, at least one. Only heads up to twice the
// length of the line are measured, so a long text wraps in time that follows its length.
qsizetype LineLength(const QString& text, qsizetype start, int usableWidth, const TextMeasure& measure)
{
    const qsizetype rest = text.size() - start;
    const auto head = [&](qsizetype length) { return text.mid(start, CharacterEnd(text, start + length) - start); };
    const qsizetype tooWide = FirstFailing(1, rest,
                                           [&](qsizetype length) { return Fits(head(length), usableWidth, measure); });
    if (tooWide > rest)
        return rest;
    for (qsizetype length = tooWide - 1; length > 0; --length)
        if (IsWordStart(text, start + length))
            return length;
    const qsizetype firstCharacter = CharacterEnd(text, start + 1) - start;
    const qsizetype overflowing = FirstFailing(firstCharacter + 1, rest,
                                               [&](qsizetype length) { return measure(head(length)) <= usableWidth; });
    qsizetype length = overflowing - 1;
    if (CharacterEnd(text, start + length) != start + length)
        --length;
    return std::max(length, firstCharacter);
}

// Appends the lines `line` breaks into, at most `maxLines` of them.
void WrapLine(const QString& line, int usableWidth, const TextMeasure& measure, qsizetype maxLines, QStringList& out)
{
    qsizetype start = 0;
    do {
        if (out.size() >= maxLines)
            return;
        const qsizetype length = LineLength(line, start, usableWidth, measure);
        out.append(line.mid(start, length));
        start += length;
    } while (start < line.size());
}

// How many lines `lineHeight` pixels high can show, at least partly, in `height` pixels.
qsizetype VisibleLineCount(int height, int lineHeight)
{
    if (height <= 0)
        return 0;
    return lineHeight > 0 ? (qsizetype(height) + lineHeight - 1) / lineHeight : 1;
}

// Text in a font measured at the screen's resolution, as on the panel.
class TScreenTextMeasure {
public:
    explicit TScreenTextMeasure(const CanvasFont& font)
        : font_(font)
    {
    }
    int Width(const QString& text) const { return MeasuringCanvas(font_).TextWidth(text); }
    int LineHeight() const { return MeasuringCanvas(font_).TextHeight(LineHeightSample); }

private:
    CanvasFont font_;
};

} // namespace

QStringList DisplayLines(QStringList lines)
{
    if (lines.isEmpty())
        lines.append(BlankPlaceholder);
    else if (lines.size() == 1 && lines.first().trimmed().isEmpty())
        lines.append(BlankPlaceholder);
    return lines;
}

int LineStartX(TGMultiLineBaseLabel::TAlignment alignment, int width, int textWidth)
{
    switch (alignment) {
    case TGMultiLineBaseLabel::taRightJustify: return width - textWidth - 1;
    case TGMultiLineBaseLabel::taCenter: return Div(width, 2) - Div(textWidth, 2) + 1;
    case TGMultiLineBaseLabel::taLeftJustify: break;
    }
    return 0;
}

QVector<TPlacedLine> PlaceLines(const QStringList& lines, TGMultiLineBaseLabel::TAlignment alignment, int width,
                                int height, int lineHeight, const TextMeasure& measure)
{
    const QStringList shown = DisplayLines(lines);
    const qsizetype count = std::min(shown.size(), VisibleLineCount(height, lineHeight));
    QVector<TPlacedLine> placed;
    placed.reserve(count);
    int top = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QString text = LaidOutText(shown[i]);
        placed.append({text, LineStartX(alignment, width, measure(text)), {0, top, width, top + lineHeight}});
        top += lineHeight;
    }
    return placed;
}

int WrapWidth(int objectWidth) { return objectWidth - 2 * (EditBorder + EditMargin); }

QStringList WrapText(const QStringList& lines, int usableWidth, const TextMeasure& measure, qsizetype maxLines)
{
    QStringList wrapped;
    for (const QString& line : lines) {
        if (wrapped.size() >= maxLines)
            break;
        WrapLine(line, usableWidth, measure, maxLines, wrapped);
    }
    return wrapped;
}

// ---- TGMultiLineBaseLabel --------------------------------------------------------------------

TGMultiLineBaseLabel::TGMultiLineBaseLabel(QObject* owner)
    : TGGraphicControl(owner)
    , font_(new TFont(this))
    , fontFollowing_(*this, *font_)
{
    SetBounds(Left(), Top(), 190, 33);
    // Arial 10 points, the object's own font from the start: it does not follow the panel's.
    SetFont(font_->ToCanvasFont());
}

void TGMultiLineBaseLabel::SetItems(const QStringList& items)
{
    items_ = items;
    WrapLines();
    Invalidate();
}

void TGMultiLineBaseLabel::SetAlignment(TAlignment alignment) { StoreChanged(alignment_, alignment, Repaint()); }

void TGMultiLineBaseLabel::SetFontObject(TFont* font)
{
    if (font)
        font_->Assign(*font);
}

void TGMultiLineBaseLabel::SetWordWrap(bool wordWrap)
{
    StoreChanged(
        wordWrap_, wordWrap, [this] { WrapLines(); }, Repaint(), Notify());
}

void TGMultiLineBaseLabel::FontChanged()
{
    fontFollowing_.FollowControl();
    WrapLines();
    TGGraphicControl::FontChanged();
}

void TGMultiLineBaseLabel::SetObjectFont(const CanvasFont& font) { SetFont(font); }

void TGMultiLineBaseLabel::ChooseFont()
{
    if (const std::optional<CanvasFont> chosen = ChooseCanvasFont(Font()))
        SetFont(*chosen);
}

// Rewrapping here rather than on the raw change of bounds also covers a change of zoom, which
// shows the new bounds and then comes through here; the wrap is a view of the shown width.
void TGMultiLineBaseLabel::AdjustBounds()
{
    WrapLines();
    TGGraphicControl::AdjustBounds();
}

// Lines below the object's bottom are never shown, so the wrap stops there.
void TGMultiLineBaseLabel::WrapLines()
{
    if (!wordWrap_)
        return;
    const TScreenTextMeasure screen(ZoomedFont(Font(), ZoomFactor()));
    wrappedLines_ = WrapText(
        items_, WrapWidth(Width()), [&screen](const QString& text) { return screen.Width(text); },
        std::max<qsizetype>(1, VisibleLineCount(Height(), screen.LineHeight())));
    Invalidate();
}

// Measured at 100 % with the unzoomed font, so the size it gives is the same at every zoom.
void TGMultiLineBaseLabel::FitToLines()
{
    const TScreenTextMeasure screen(Font());
    const auto measure = [&screen](const QString& text) { return screen.Width(text); };
    const QStringList wrapped = wordWrap_ ? WrapText(items_, WrapWidth(DesignWidth()), measure) : items_;
    // A line of blanks is fitted with the placeholder shown under it, so that the object shows
    // something; an object without lines (a cancelled new one) keeps no height.
    const QStringList lines = wrapped.isEmpty() ? wrapped : DisplayLines(wrapped);
    int width = DesignWidth();
    for (const QString& line : lines)
        width = std::max(width, screen.Width(line));
    SetDesignSize(width, screen.LineHeight() * static_cast<int>(lines.size()));
    WrapLines();
    Invalidate();
}

void TGMultiLineBaseLabel::DrawLines(Canvas& canvas) { DrawLineList(canvas, ShownLines()); }

void TGMultiLineBaseLabel::DrawLineList(Canvas& canvas, const QStringList& lines)
{
    canvas.SetFont(ZoomedFont(Font(), ZoomFactor()));
    canvas.SetBrush({clWhite, BrushStyle::bsClear});
    const int lineHeight = canvas.TextHeight(LineHeightSample);
    const auto measure = [&canvas](const QString& text) { return canvas.TextWidth(text); };
    for (const TPlacedLine& line : PlaceLines(lines, alignment_, Width(), Height(), lineHeight, measure))
        canvas.TextRect(line.Band.ToQRect(), line.X, line.Band.Top,
                        VisibleHead(line.Text, Width() - line.X, lineHeight, measure));
}

void TGMultiLineBaseLabel::Paint()
{
    if (Canvas* canvas = ControlCanvas())
        DrawLines(*canvas);
    TGGraphicControl::Paint();
}

void TGMultiLineBaseLabel::PrintObject(Report& report, double x, double y, const merge::TLabelContext& label)
{
    if (!itemFields_.Of(items_.join(QLatin1Char('\n'))).HasFields()) {
        PrintScreenDrawing(report, x, y, BoundsRect(), [this](Canvas& canvas) { DrawLines(canvas); });
        return;
    }
    const QStringList lines = MergedLines(label);
    if (!LinesFit(lines))
        label.NoteTextDoesNotFit();
    PrintScreenDrawing(report, x, y, BoundsRect(), [this, &lines](Canvas& canvas) { DrawLineList(canvas, lines); });
}

QStringList TGMultiLineBaseLabel::MergedLines(const merge::TLabelContext& label)
{
    const QStringList lines = itemFields_.Of(items_.join(QLatin1Char('\n'))).Fill(label).split(QLatin1Char('\n'));
    if (!wordWrap_)
        return lines;
    const TScreenTextMeasure screen(ZoomedFont(Font(), ZoomFactor()));
    return WrapText(lines, WrapWidth(Width()), [&screen](const QString& text) { return screen.Width(text); });
}

bool TGMultiLineBaseLabel::LinesFit(const QStringList& lines) const
{
    const TScreenTextMeasure screen(ZoomedFont(Font(), ZoomFactor()));
    if (qsizetype(screen.LineHeight()) * lines.size() > Height())
        return false;
    return std::all_of(lines.cbegin(), lines.cend(),
                       [&](const QString& line) { return screen.Width(LaidOutText(line)) <= Width(); });
}

// ---- Menus -----------------------------------------------------------------------------------

void TGMultiLineBaseLabel::BuildMenu()
{
    TGGraphicControl::BuildMenu();
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Font"), [this] { ChooseFont(); });
    alignmentItems_ = AddAlignmentMenu<TAlignment>(*this, [this](TAlignment alignment) { SetAlignment(alignment); });
}

void TGMultiLineBaseLabel::UpdateMenuChecks()
{
    TGGraphicControl::UpdateMenuChecks();
    alignmentItems_.UpdateChecks(alignment_);
}
