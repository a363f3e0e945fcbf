#include "objects/text/Gpmbasel.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "objects/text/PicturePrint.h"
#include "platform/Arith.h"
#include "platform/Fonts.h"
#include "platform/Prompts.h"
#include "platform/Screen.h"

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

// The length of the longest head of `text` that ends after the blanks behind a word and fits,
// or 0 when none fits.
qsizetype WordBreak(const QString& text, int usableWidth, const TextMeasure& measure)
{
    qsizetype best = 0;
    for (qsizetype p = 1; p < text.size(); ++p) {
        if (!IsBlank(text[p - 1]) || IsBlank(text[p]))
            continue;
        if (!Fits(text.left(p), usableWidth, measure))
            break; // every longer head is wider still
        best = p;
    }
    return best;
}

// The index after the character starting at `index`, keeping surrogate pairs together.
qsizetype NextCharacter(const QString& text, qsizetype index)
{
    ++index;
    if (index < text.size() && text[index].isLowSurrogate())
        ++index;
    return index;
}

// The length of the longest head of `text` that fits, at least one character.
qsizetype CharacterBreak(const QString& text, int usableWidth, const TextMeasure& measure)
{
    qsizetype length = NextCharacter(text, 0);
    for (qsizetype next = NextCharacter(text, length);
         next <= text.size() && measure(text.left(next)) <= usableWidth; next = NextCharacter(text, next))
        length = next;
    return length;
}

void WrapLine(QString rest, int usableWidth, const TextMeasure& measure, QStringList& out)
{
    while (!Fits(rest, usableWidth, measure)) {
        qsizetype cut = WordBreak(rest, usableWidth, measure);
        if (cut == 0)
            cut = CharacterBreak(rest, usableWidth, measure);
        out.append(rest.left(cut));
        rest.remove(0, cut);
        if (rest.isEmpty())
            return;
    }
    out.append(rest);
}

// Text measured on a canvas at the screen's resolution, as on the panel.
class ScreenTextMeasure {
public:
    explicit ScreenTextMeasure(const CanvasFont& font)
        : surface_(1, 1, QImage::Format_RGB32)
        , painter_(&surface_)
        , canvas_(painter_, Screen::PixelsPerInch())
    {
        canvas_.SetFont(font);
    }
    int Width(const QString& text) const { return canvas_.TextWidth(text); }
    int LineHeight() const { return canvas_.TextHeight(LineHeightSample); }

private:
    QImage surface_;
    QPainter painter_;
    Canvas canvas_;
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

QVector<PlacedLine> PlaceLines(const QStringList& lines, TGMultiLineBaseLabel::TAlignment alignment, int width,
                               int lineHeight, const TextMeasure& measure)
{
    QVector<PlacedLine> placed;
    int top = 0;
    for (const QString& line : DisplayLines(lines)) {
        placed.append({line, LineStartX(alignment, width, measure(line)), {0, top, width, top + lineHeight}});
        top += lineHeight;
    }
    return placed;
}

int WrapWidth(int objectWidth) { return objectWidth - 2 * (EditBorder + EditMargin); }

QStringList WrapText(const QStringList& lines, int usableWidth, const TextMeasure& measure)
{
    QStringList wrapped;
    for (const QString& line : lines)
        WrapLine(line, usableWidth, measure, wrapped);
    return wrapped;
}

// ---- TGMultiLineBaseLabel --------------------------------------------------------------------

TGMultiLineBaseLabel::TGMultiLineBaseLabel(QObject* owner)
    : TGGraphicControl(owner)
    , font_(new TFont(this))
{
    SetBounds(Left(), Top(), 190, 33);
    font_->OnChange = [this] {
        if (!followingFont_)
            SetFont(font_->ToCanvasFont());
    };
    // Arial 10 points, the object's own font from the start: it does not follow the panel's.
    SetFont(font_->ToCanvasFont());
}

void TGMultiLineBaseLabel::SetItems(const QStringList& items)
{
    items_ = items;
    WrapLines();
    Invalidate();
}

void TGMultiLineBaseLabel::SetAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    Invalidate();
}

void TGMultiLineBaseLabel::SetFontObject(TFont* font)
{
    if (font)
        font_->Assign(*font);
}

void TGMultiLineBaseLabel::SetWordWrap(bool wordWrap)
{
    if (wordWrap == wordWrap_)
        return;
    wordWrap_ = wordWrap;
    WrapLines();
    Invalidate();
    NotifyChanged();
}

void TGMultiLineBaseLabel::FontChanged()
{
    followingFont_ = true;
    font_->Assign(Font());
    followingFont_ = false;
    WrapLines();
    TGGraphicControl::FontChanged();
}

void TGMultiLineBaseLabel::SetObjectFont(const CanvasFont& font) { SetFont(font); }

void TGMultiLineBaseLabel::ChooseFont()
{
    const std::optional<QFont> chosen = Prompts::Current().ChooseFont(ToPointFont(Font()));
    if (chosen)
        SetFont(FromPointFont(*chosen, Font()));
}

// Rewrapping here rather than on the raw change of bounds also covers a change of zoom, which
// shows the new bounds and then comes through here; the wrap is a view of the shown width.
void TGMultiLineBaseLabel::AdjustBounds()
{
    WrapLines();
    TGGraphicControl::AdjustBounds();
}

CanvasFont TGMultiLineBaseLabel::ZoomedFont() const
{
    CanvasFont font = Font();
    if (ZoomFactor() != 1.0f)
        font.Size = Trunc(font.Size * static_cast<double>(ZoomFactor()));
    return font;
}

void TGMultiLineBaseLabel::WrapLines()
{
    if (!wordWrap_)
        return;
    const ScreenTextMeasure screen(ZoomedFont());
    wrappedLines_ = WrapText(items_, WrapWidth(Width()), [&screen](const QString& text) { return screen.Width(text); });
    Invalidate();
}

// Measured at 100 % with the unzoomed font, so the size it gives is the same at every zoom.
void TGMultiLineBaseLabel::FitToLines()
{
    const ScreenTextMeasure screen(Font());
    const auto measure = [&screen](const QString& text) { return screen.Width(text); };
    const QStringList lines = wordWrap_ ? WrapText(items_, WrapWidth(DesignWidth()), measure) : items_;
    int width = DesignWidth();
    for (const QString& line : lines)
        width = std::max(width, screen.Width(line));
    SetDesignSize(width, screen.LineHeight() * static_cast<int>(lines.size()));
    WrapLines();
    Invalidate();
}

void TGMultiLineBaseLabel::DrawLines(Canvas& canvas)
{
    canvas.SetFont(ZoomedFont());
    canvas.SetBrush({clWhite, BrushStyle::bsClear});
    const int lineHeight = canvas.TextHeight(LineHeightSample);
    const auto measure = [&canvas](const QString& text) { return canvas.TextWidth(text); };
    for (const PlacedLine& line : PlaceLines(ShownLines(), alignment_, Width(), lineHeight, measure))
        canvas.TextRect(line.Band.ToQRect(), line.X, line.Band.Top, line.Text);
}

void TGMultiLineBaseLabel::Paint()
{
    if (Canvas* canvas = ControlCanvas())
        DrawLines(*canvas);
    TGGraphicControl::Paint();
}

void TGMultiLineBaseLabel::PrintObject(Report& report, double x, double y)
{
    PrintAsPicture(report, x, y, BoundsRect(), [this](Canvas& canvas) { DrawLines(canvas); });
}

// ---- Menus -----------------------------------------------------------------------------------

void TGMultiLineBaseLabel::Loaded()
{
    const bool firstTime = !ObjectMenu();
    TGGraphicControl::Loaded();
    if (!firstTime || !ObjectMenu())
        return;
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Font"), [this] { ChooseFont(); });
    QMenu* alignment = ObjectMenu()->addMenu(QStringLiteral("Alignment"));
    const auto addItem = [this, alignment](const QString& caption, TAlignment value) {
        QAction* item = alignment->addAction(caption);
        item->setCheckable(true);
        QObject::connect(item, &QAction::triggered, this, [this, value] {
            SetAlignment(value);
            NotifyChanged();
        });
        return item;
    };
    leftItem_ = addItem(QStringLiteral("Left"), taLeftJustify);
    centerItem_ = addItem(QStringLiteral("Center"), taCenter);
    rightItem_ = addItem(QStringLiteral("Right"), taRightJustify);
}

void TGMultiLineBaseLabel::UpdateMenuChecks()
{
    TGGraphicControl::UpdateMenuChecks();
    if (!leftItem_)
        return;
    leftItem_->setChecked(alignment_ == taLeftJustify);
    rightItem_->setChecked(alignment_ == taRightJustify);
    centerItem_->setChecked(alignment_ == taCenter);
}
