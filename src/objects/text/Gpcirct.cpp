#include "objects/text/Gpcirct.h"

#include <QAction>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "objects/text/ScreenDrawingPrint.h"
#include "objects/text/gpcirctprop.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/MeasuringCanvas.h"
#include "platform/Prompts.h"

using namespace platform;

namespace {

// Quarter turns of a TDegrees value: 90, 180, 270 or 360.
int DegreesOf(TGPCircleText::TDegrees value) { return (int(value) + 1) * 90; }

// A full circle of more than five letters leaves 5 degrees between its last and first letter, so
// that the ends of a long text do not run into each other.
int SweepOf(TGPCircleText::TDegrees degrees, int length)
{
    if (degrees == TGPCircleText::dg360 && length > 5)
        return 355;
    return DegreesOf(degrees);
}

// Quarter and half circles move the centre towards the edge where the arc is open, so that the
// arc fills the object; (cx, cy) and (rx, ry) start at the middle of the object.
void OpenArcTowardsEdge(const TCircleTextInput& in, int& cx, int& cy, int& rx, int& ry)
{
    const int h = in.TextHeight;
    const int a = in.AveCharWidth;
    const auto topOpen = [&] { cy = in.Height - h, ry = cy; };
    const auto bottomOpen = [&] { cy = h, ry = in.Height - h; };
    const auto leftOpen = [&] { cx = a, rx = in.Width - a; };
    const auto rightOpen = [&] { cx = in.Width - a, rx = cx; };
    if (in.Degrees == TGPCircleText::dg90) {
        switch (in.StartingVector) {
        case TGPCircleText::dg90: topOpen(), leftOpen(); break;
        case TGPCircleText::dg180: topOpen(), rightOpen(); break;
        case TGPCircleText::dg270: bottomOpen(), rightOpen(); break;
        case TGPCircleText::dg360: bottomOpen(), leftOpen(); break;
        }
    } else if (in.Degrees == TGPCircleText::dg180) {
        switch (in.StartingVector) {
        case TGPCircleText::dg90: leftOpen(); break;
        case TGPCircleText::dg180: topOpen(); break;
        case TGPCircleText::dg270: rightOpen(); break;
        case TGPCircleText::dg360: bottomOpen(); break;
        }
    }
}

// Draws `letter` with the canvas font turned by `escapement`, its reference point (the middle of
// its bottom edge) at `anchor`, on a transparent background.
void DrawLetter(Canvas& canvas, const QPoint& anchor, int escapement, const QString& caption)
{
    const QString letter = canvas.GlyphText(caption);
    const QFont font = canvas.ResolvedFont();
    const QFontMetrics metrics(font);
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.translate(anchor);
    if (escapement != 0)
        painter.rotate(-escapement / 10.0);
    painter.setFont(font);
    painter.setPen(ToQColor(canvas.GetFont().Color));
    painter.drawText(QPoint(-Div(metrics.horizontalAdvance(letter), 2), -metrics.descent()), letter);
    painter.restore();
}

} // namespace

TCircleTextPlacement PlaceCircleLetters(const TCircleTextInput& in)
{
    TCircleTextPlacement placement;
    const int n = in.Length;
    if (n <= 0)
        return placement;
    // Mirroring needs turned letters.
    const bool mirrored = in.Mirror && in.DrawLettersAngled;
    const bool fullCircle = in.Degrees == TGPCircleText::dg360;
    const int A0 = DegreesOf(in.StartingVector);
    const int S = SweepOf(in.Degrees, n);

    int cx = Div(in.Width, 2);
    int cy = Div(in.Height, 2);
    int rx = cx;
    int ry = cy;
    OpenArcTowardsEdge(in, cx, cy, rx, ry);
    // Letters standing outward on the circle stay inside it; mirrored ones hang inward.
    int R = std::min(rx, ry) - 4;
    if (!mirrored)
        R -= in.TextHeight;

    // A full circle spreads the letters evenly around it; an arc puts its first and last letters
    // exactly on its ends.
    Single step;
    if (n == 1)
        step = ToSingle(S);
    else if (fullCircle)
        step = ToSingle(double(S) / n);
    else
        step = ToSingle(double(S) / (n - 1));

    const int E0 = (A0 - 90) * 10;
    placement.Centre = {cx, cy};
    placement.Radius = R;
    placement.Sweep = S;
    placement.Step = step;
    for (int b = 0; b < n; ++b) {
        const bool endOfArc = b == n - 1 && !fullCircle;
        TCircleLetter letter;
        letter.Index = mirrored ? n - 1 - b : b;
        int e = endOfArc ? Round(E0 - S * 10.0) : Round(E0 - b * double(step) * 10);
        if (e < 0)
            e += 3600;
        if (mirrored)
            e = e + 1800 <= 3600 ? e + 1800 : e - 1800;
        letter.Escapement = e;
        // Screen y grows downward, so a growing angle runs clockwise; -90 degrees is the top.
        const double degrees = endOfArc ? double(S - A0) : b * double(step) - A0;
        const double t = degrees * std::numbers::pi / 180;
        letter.Anchor = {Round(std::cos(t) * R) + cx, Round(std::sin(t) * R) + cy};
        letter.Drawn = letter.Anchor.x() >= 0 && letter.Anchor.x() < in.Width && letter.Anchor.y() >= 0
            && letter.Anchor.y() < in.Height;
        placement.Letters.append(letter);
    }
    return placement;
}

// ---- TGPCircleText ---------------------------------------------------------------------------

TGPCircleText::TGPCircleText(QObject* owner)
    : TGGraphicControl(owner)
    , font_(new TFont(this))
    , fontFollowing_(*this, *font_)
{
    SetBounds(Left(), Top(), 142, 33);
    font_->SetStyle(TFont::fsBold);
    // The object's own font from the start: it does not follow the panel's.
    SetFont(font_->ToCanvasFont());
}

void TGPCircleText::SetStartingVector(TDegrees vector) { StoreChanged(startingVector_, vector, Repaint()); }

void TGPCircleText::SetDegrees(TDegrees degrees) { StoreChanged(degrees_, degrees, Repaint()); }

void TGPCircleText::SetFontObject(TFont* font)
{
    if (font)
        font_->Assign(*font);
}

void TGPCircleText::SetMirror(bool mirror) { StoreChanged(mirror_, mirror, Repaint()); }

void TGPCircleText::SetDrawLettersAngled(bool angled) { StoreChanged(drawLettersAngled_, angled, Repaint(), Notify()); }

void TGPCircleText::SetBorderStyle(TBorderStyle style)
{
    StoreChanged(background_.Border, style == bsSingle, Repaint(), Notify());
}

void TGPCircleText::SetControlTransparent(bool transparent)
{
    StoreChanged(background_.Transparent, transparent, Repaint());
}

void TGPCircleText::SetBGColor(TColor color) { StoreChanged(background_.Color, color, Repaint(), Notify()); }

void TGPCircleText::SetCaption(const QString& caption) { StoreChanged(caption_, caption, Repaint(), Notify()); }

void TGPCircleText::FontChanged()
{
    fontFollowing_.FollowControl();
    Invalidate();
    TGGraphicControl::FontChanged();
}

void TGPCircleText::SetObjectFont(const CanvasFont& font) { SetFont(font); }

void TGPCircleText::ChooseFont()
{
    if (const std::optional<CanvasFont> chosen = ChooseCanvasFont(Font()))
        SetFont(*chosen);
}

void TGPCircleText::AdjustBounds()
{
    TGGraphicControl::AdjustBounds();
    if (Width() <= 0 || Height() <= 0)
        SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
}

void TGPCircleText::DrawCircle(Canvas& canvas) { DrawCircleText(canvas, caption_); }

bool TGPCircleText::DrawCircleText(Canvas& canvas, const QString& text)
{
    canvas.SetFont(ZoomedFont(Font(), ZoomFactor()));
    DrawBackground(canvas, background_, Width(), Height());
    DrawBorder(canvas, background_, Width(), Height());
    canvas.SetBrush({background_.Color, BrushStyle::bsClear});

    // Whole characters, so that a character outside the basic plane is one letter.
    const QList<uint> letters = text.left(2 * MaxCircleLetters).toUcs4().mid(0, MaxCircleLetters);
    const TextMetrics metrics = canvas.GetTextMetrics();
    const TCircleTextPlacement placement = PlaceCircleLetters({Width(), Height(), metrics.Height, metrics.AveCharWidth,
                                                               startingVector_, degrees_, int(letters.size()), mirror_,
                                                               drawLettersAngled_});
    bool allDrawn = letters.size() == qsizetype(text.toUcs4().size());
    for (const TCircleLetter& letter : placement.Letters) {
        if (letter.Drawn)
            DrawLetter(canvas, letter.Anchor, drawLettersAngled_ ? letter.Escapement : 0,
                       QString::fromUcs4(reinterpret_cast<const char32_t*>(&letters[letter.Index]), 1));
        allDrawn = allDrawn && letter.Drawn;
    }
    return allDrawn;
}

void TGPCircleText::Paint()
{
    if (Canvas* canvas = ControlCanvas())
        DrawCircle(*canvas);
    TGGraphicControl::Paint();
}

void TGPCircleText::PrintObject(Report& report, double x, double y, const merge::TLabelContext& label)
{
    const merge::TMergeFields& fields = captionFields_.Of(caption_);
    if (!fields.HasFields()) {
        PrintScreenDrawing(report, x, y, BoundsRect(), [this](Canvas& canvas) { DrawCircle(canvas); });
        return;
    }
    const QString text = fields.Fill(label);
    bool whole = true;
    PrintScreenDrawing(report, x, y, BoundsRect(),
                       [this, &text, &whole](Canvas& canvas) { whole = DrawCircleText(canvas, text); });
    if (!whole)
        label.NoteTextDoesNotFit();
}

const TSettingsCopy TGPCircleText::SettingsCopy{
    {"Caption", "Font", "ControlTransparent", "BGColor", "BorderStyle", "StartingVector", "Degrees",
     "DrawLettersAngled", "Mirror"},
    // The size is taken as one change of bounds (AssignSettings); place, name and the panel's
    // flags belong to the object.
    {"objectName", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "Locked", "Unselectable"},
};

void TGPCircleText::AssignSettings(const TGPCircleText& source)
{
    SettingsCopy.Apply(*this, source);
    SetBounds(Left(), Top(), source.Width(), source.Height());
    Invalidate();
}

void TGPCircleText::ShowProperties()
{
    TCircleTextProperties dialog(Prompts::DialogParent());
    TGPCircleText* preview = dialog.Preview();
    preview->AssignSettings(*this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    preview->SetZoomFactor(1.0f);
    // Nothing in the dialog resizes the preview but its zoom, and each zoom step rounds its
    // size: back at 100 % it takes the object's size again rather than the rounded one.
    preview->SetBounds(0, 0, Width(), Height());
    AssignSettings(*preview);
    Invalidate();
    NotifyChanged();
}

// ---- Menus -----------------------------------------------------------------------------------

void TGPCircleText::BuildMenu()
{
    TGGraphicControl::BuildMenu();
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Font"), [this] { ChooseFont(); });
    backgroundItems_ = AddBackgroundMenuItems(*this, background_);
    AddMenuItem(QStringLiteral("Properties"), [this] { ShowProperties(); });
}

void TGPCircleText::UpdateMenuChecks()
{
    TGGraphicControl::UpdateMenuChecks();
    backgroundItems_.UpdateChecks(background_);
}
