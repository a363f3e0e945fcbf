/*
 * Draws a rectangle, rounded rectangle or ellipse over the object's bounds with an owned pen and
 * brush, whose change callbacks repaint the object. Paint and PrintObject both pass a surface to
 * Draw, which picks screen or paper geometry. On screen, FigureRect and CornerSize shrink the
 * figure for the zoomed pen; on paper, it spans the bounds. The context menu edits colours,
 * thickness, transparency and rounding, and each of these marks the design as changed through
 * NotifyChanged.
 */
#include "objects/graphic/Glshapes.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "objects/graphic/ObjectSurface.h"
#include "objects/graphic/ShapeMenus.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "platform/Screen.h"

using namespace platform;

TGLabelShapes::TGLabelShapes(QObject* owner)
    : TGGraphicControl(owner)
    , brush_(new TBrush(this))
    , pen_(new TPen(this))
{
    // A new shape starts 25 x 25. The setter call gives RoundPerc its 25 % default and repaints.
    SetBounds(Left(), Top(), 25, 25);
    brush_->OnChange = [this] { Invalidate(); };
    pen_->OnChange = [this] { Invalidate(); };
    SetRoundPerc(25);
}

void TGLabelShapes::SetTransparent(bool transparent)
{
    // The brush style follows; a brush style read later from a file overrides it again.
    StoreChanged(
        transparent_, transparent,
        [this] { brush_->SetStyle(transparent_ ? BrushStyle::bsClear : BrushStyle::bsSolid); }, Repaint());
}

void TGLabelShapes::SetBrush(TBrush* brush)
{
    if (brush)
        brush_->Assign(*brush);
}

void TGLabelShapes::SetPen(TPen* pen)
{
    if (pen)
        pen_->Assign(*pen);
}

void TGLabelShapes::SetRoundPerc(int percent) { StoreChanged(roundPerc_, percent, Repaint()); }

void TGLabelShapes::SetShape(TShapeType shape) { StoreChanged(shape_, shape, Repaint()); }

void TGLabelShapes::BuildMenu()
{
    TGGraphicControl::BuildMenu();
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Background Color"), [this] { ChooseBackgroundColor(); });
    AddMenuItem(QStringLiteral("Line Color"), [this] { ChooseLineColor(); });
    thicknessItems_ = AddLineThicknessMenu(*this, pen_, [this] { NotifyChanged(); });
    AddMenuSeparator();
    // Unlike the original menu, toggling transparency marks the design as changed, so that the
    // change is not lost without a question on exit.
    transparentItem_ = AddMenuItem(QStringLiteral("Transparent"), [this] {
        SetTransparent(!transparent_);
        NotifyChanged();
    });
    transparentItem_->setCheckable(true);
    // The rounding submenu offers 20 to 80 % in steps of 10. It is added only if the shape is
    // rounded when the menu is built.
    if (!IsRounded())
        return;
    AddMenuSeparator();
    QMenu* rounding = AddSubmenu(QStringLiteral("Degree of Rounding"));
    for (int percent = 20; percent <= 80; percent += 10) {
        QAction* item = AddMenuItem(rounding, QString::number(percent) + QStringLiteral(" %"), [this, percent] {
            SetRoundPerc(percent);
            NotifyChanged();
        });
        item->setData(percent);
    }
}

void TGLabelShapes::UpdateMenuChecks()
{
    TGGraphicControl::UpdateMenuChecks();
    // transparentItem_ stays null until BuildMenu has run.
    if (transparentItem_)
        transparentItem_->setChecked(transparent_);
    CheckLineThickness(thicknessItems_, pen_->Width());
}

void TGLabelShapes::ChooseBackgroundColor()
{
    const std::optional<TColor> chosen = Prompts::Current().ChooseColor(brush_->Color());
    if (!chosen)
        return;
    brush_->SetColor(*chosen);
    NotifyChanged();
    // Picking a colour also turns transparency off, which sets the brush back to solid so the
    // colour shows.
    SetTransparent(false);
    Invalidate();
}

void TGLabelShapes::ChooseLineColor()
{
    const std::optional<TColor> chosen = Prompts::Current().ChooseColor(pen_->Color());
    if (!chosen)
        return;
    pen_->SetColor(*chosen);
    NotifyChanged();
    Invalidate();
}

TRect TGLabelShapes::FigureRect(int width, int height, int penWidth)
{
    // Example: 40 x 30 with a pen of 3 gives an inset of 1 and the rectangle (1, 1, 39, 29).
    const int inset = Div(penWidth, 2);
    return {inset, inset, inset + width - penWidth + 1, inset + height - penWidth + 1};
}

int TGLabelShapes::CornerSize(int width, int height, int roundPercent)
{
    // Example: 40 x 30 at 25 % gives Trunc(40 x 0.25) = 10.
    return Trunc(std::max(width, height) * (roundPercent * 0.01));
}

void TGLabelShapes::Paint()
{
    DrawOnScreen(*this, [this](TObjectSurface& surface) { Draw(surface); });
    TGGraphicControl::Paint();
}

void TGLabelShapes::PrintObject(Report& report, double x, double y, const merge::TLabelContext&)
{
    DrawOnPaper(*this, report, x, y, [this](TObjectSurface& surface) { Draw(surface); });
}

// On screen the figure keeps a thick outline inside the bounds and the outline is always solid,
// at least one pixel wide at any zoom. On paper the figure spans the whole bounds, with the pen's
// own style and its width in hundredths of an inch (the screen width converted at P).
void TGLabelShapes::Draw(TObjectSurface& surface) const
{
    QRect figure(0, 0, Width(), Height());
    // These are the paper values: the whole bounds and an untruncated corner, for example 10.0 for
    // 40 x 30 at 25 %.
    double corner = roundPerc_ * 0.01 * std::max(Width(), Height());
    if (surface.OnPaper()) {
        // Example: a 3-pixel pen at 96 pixels per inch gives Trunc(3 / 96 x 100) = Trunc(3.125) =
        // 3 hundredths.
        surface.SetStroke({pen_->Color(), pen_->Style(), Trunc(pen_->Width() / double(Screen::PixelsPerInch()) * 100),
                           TPenUnit::HundredthsOfAnInch, pen_->Mode()});
    } else {
        int penWidth = ZoomedPenWidth(pen_->Width(), ZoomFactor());
        // If the zoom rounds a real pen down to nothing, the outline is still drawn 1 pixel wide;
        // a zero-width pen stays zero.
        if (penWidth <= 0 && pen_->Width() > 0)
            penWidth = 1;
        surface.SetStroke({pen_->Color(), PenStyle::psSolid, penWidth, TPenUnit::DevicePixels, pen_->Mode()});
        figure = FigureRect(Width(), Height(), penWidth).ToQRect();
        corner = CornerSize(Width(), Height(), roundPerc_);
    }
    // The brush style decides whether the figure is filled, and Transparent sets that style to
    // clear.
    surface.SetFill(brush_->Color(), brush_->Style());
    switch (shape_) {
    case stRectangle:
    case stSquare: surface.Draw(TFigure::Rectangle(figure)); break;
    case stRoundRect:
    case stRoundSquare: surface.Draw(TFigure::RoundRect(figure, corner)); break;
    case stEllipse:
    case stCircle: surface.Draw(TFigure::Ellipse(figure)); break;
    }
}
