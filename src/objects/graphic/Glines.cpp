/*
 * Draws one straight line across the object's bounds in one of four styles. On screen this goes
 * through Paint and on paper through PrintObject, and both hand a surface to the shared Draw. The
 * owned pen repaints the object on any change, and style, colour and thickness choices in the menu
 * mark the design as changed. StretchToEdges resizes the object in design units so it spans the
 * label.
 */
#include "objects/graphic/Glines.h"

#include <QAction>
#include <QMenu>

#include "objects/graphic/ObjectSurface.h"
#include "objects/graphic/ShapeMenus.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "surface/Gbasepnl.h"

using namespace platform;

TGLineShape::TGLineShape(QObject* owner)
    : TGGraphicControl(owner)
    , pen_(new TPen(this))
{
    // A new line starts 10 x 10 at its current position. The pen's change callback then repaints
    // it whenever its thickness or colour is edited.
    SetBounds(Left(), Top(), 10, 10);
    pen_->OnChange = [this] { Invalidate(); };
}

void TGLineShape::SetLineStyle(TLineStyle style) { StoreChanged(lineStyle_, style, Repaint()); }

// A null pen is ignored. Otherwise the object keeps its own pen and takes over the given pen's
// settings through Assign.
void TGLineShape::SetPen(TPen* pen)
{
    if (pen)
        pen_->Assign(*pen);
}

void TGLineShape::BuildMenu()
{
    TGGraphicControl::BuildMenu();
    AddMenuSeparator();
    QMenu* styles = AddSubmenu(QStringLiteral("Style"));
    const std::pair<const char*, TLineStyle> choices[] = {
        {"Horizontal", stHorizontal},
        {"Vertical", stVertical},
        {"Angled Sloping Up", stAngleSlopingUp},
        {"Angled Sloping Down", stAngleSlopingDown},
    };
    for (const auto& [caption, style] : choices) {
        QAction* item = AddMenuItem(styles, QString::fromLatin1(caption), [this, style = style] {
            NotifyChanged();
            SetLineStyle(style);
        });
        item->setCheckable(true);
        // UpdateMenuChecks compares the style number stored on each item with the current style.
        item->setData(static_cast<int>(style));
        styleItems_.append(item);
    }
    AddMenuItem(QStringLiteral("Color"), [this] { ChooseColor(); });
    thicknessItems_ = AddLineThicknessMenu(*this, pen_, [this] { NotifyChanged(); });
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Stretch To Edges"), [this] { StretchToEdges(); });
}

void TGLineShape::UpdateMenuChecks()
{
    TGGraphicControl::UpdateMenuChecks();
    CheckLineThickness(thicknessItems_, pen_->Width());
    for (QAction* item : styleItems_)
        item->setChecked(item->data().toInt() == lineStyle_);
}

void TGLineShape::ChooseColor()
{
    const std::optional<TColor> chosen = Prompts::Current().ChooseColor(pen_->Color());
    if (!chosen)
        return;
    NotifyChanged();
    pen_->SetColor(*chosen);
    Invalidate();
}

void TGLineShape::StretchToEdges()
{
    TGBasePanel* panel = Panel();
    if (!panel)
        return;
    // Edge to edge of the label at 100 %, whatever the zoom.
    const TDesignBounds design = Design();
    // Only horizontal and vertical lines are resized; the two diagonals keep their bounds and are
    // only repainted. For example, a horizontal line on a label 250.4 wide becomes Left 0, Width
    // 250, and keeps its Top and Height.
    if (lineStyle_ == stHorizontal)
        SetDesignBounds({0, design.Top, static_cast<double>(Round(panel->LabelWidth())), design.Height});
    else if (lineStyle_ == stVertical)
        SetDesignBounds({design.Left, 0, design.Width, static_cast<double>(Round(panel->LabelHeight()))});
    Invalidate();
}

void TGLineShape::Paint()
{
    DrawOnScreen(*this, [this](TObjectSurface& surface) { Draw(surface); });
    // The base class paints after the line, so it draws over it.
    TGGraphicControl::Paint();
}

void TGLineShape::PrintObject(Report& report, double x, double y, const merge::TLabelContext&)
{
    DrawOnPaper(*this, report, x, y, [this](TObjectSurface& surface) { Draw(surface); });
}

// On screen a horizontal or vertical line keeps a thick pen inside the bounds and the pen is
// zoomed with the panel. On paper the line runs the bounds' full length, half its width lower,
// its width in hundredths of an inch and always in copy mode.
void TGLineShape::Draw(TObjectSurface& surface) const
{
    const bool paper = surface.OnPaper();
    const int penWidth = paper ? pen_->Width() : ZoomedPenWidth(pen_->Width(), ZoomFactor());
    surface.SetStroke({pen_->Color(), pen_->Style(), penWidth,
                       paper ? TPenUnit::HundredthsOfAnInch : TPenUnit::DevicePixels,
                       paper ? PenMode::pmCopy : pen_->Mode()});
    const auto [from, to] = paper ? PaperEnds(penWidth) : ScreenEnds(penWidth);
    surface.Line(from, to);
}

std::pair<QPoint, QPoint> TGLineShape::ScreenEnds(int penWidth) const
{
    const int h = Div(penWidth, 2);
    switch (lineStyle_) {
    case stHorizontal: return {{h, h}, {Width() - penWidth + 1 + h, h}};
    case stVertical: return {{h, h}, {h, Height() - penWidth + 1 + h}};
    case stAngleSlopingUp: return {{Width(), 0}, {0, Height()}};
    case stAngleSlopingDown: return {{0, 0}, {Width(), Height()}};
    }
    return {};
}

std::pair<QPoint, QPoint> TGLineShape::PaperEnds(int penWidth) const
{
    // On paper the same line runs from (0, 1) to (50, 1): full length, shifted down by half the
    // pen. The sloping-up diagonal runs from bottom left to top right here, the reverse of the
    // screen's drawing order.
    const int h = Div(penWidth, 2);
    switch (lineStyle_) {
    case stHorizontal: return {{0, h}, {Width(), h}};
    case stVertical: return {{0, h}, {0, Height() + h}};
    case stAngleSlopingUp: return {{0, Height() + h}, {Width(), h}};
    case stAngleSlopingDown: return {{0, h}, {Width(), Height() + h}};
    }
    return {};
}
