#include "objects/graphic/Glshapes.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "objects/graphic/ShapeMenus.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "surface/PaperPlace.h"

using namespace platform;

TGLabelShapes::TGLabelShapes(QObject* owner)
    : TGGraphicControl(owner)
    , brush_(new TBrush(this))
    , pen_(new TPen(this))
{
    SetBounds(Left(), Top(), 25, 25);
    brush_->OnChange = [this] { Invalidate(); };
    pen_->OnChange = [this] { Invalidate(); };
    SetRoundPerc(25);
}

void TGLabelShapes::SetTransparent(bool transparent)
{
    // The brush style follows; a brush style read later from a file overrides it again.
    StoreChanged(transparent_, transparent,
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

void TGLabelShapes::SetRoundPerc(int percent)
{
    StoreChanged(roundPerc_, percent, Repaint());
}

void TGLabelShapes::SetShape(TShapeType shape)
{
    StoreChanged(shape_, shape, Repaint());
}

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
    const int inset = Div(penWidth, 2);
    return {inset, inset, inset + width - penWidth + 1, inset + height - penWidth + 1};
}

int TGLabelShapes::CornerSize(int width, int height, int roundPercent)
{
    return Trunc(std::max(width, height) * (roundPercent * 0.01));
}

void TGLabelShapes::Paint()
{
    if (Canvas* canvas = ControlCanvas()) {
        int penWidth = ZoomedPenWidth(pen_->Width(), ZoomFactor());
        // However small the zoom, a shape with a pen keeps a visible outline.
        if (penWidth <= 0 && pen_->Width() > 0)
            penWidth = 1;
        // The screen outline is always solid, whatever style the pen has for printing.
        canvas->SetPen({pen_->Color(), penWidth, PenStyle::psSolid, pen_->Mode()});
        canvas->SetBrush(brush_->Value());
        const TRect r = FigureRect(Width(), Height(), penWidth);
        switch (shape_) {
        case stRectangle:
        case stSquare: canvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom); break;
        case stRoundRect:
        case stRoundSquare: {
            const int corner = CornerSize(Width(), Height(), roundPerc_);
            canvas->RoundRect(r.Left, r.Top, r.Right, r.Bottom, corner, corner);
            break;
        }
        case stEllipse:
        case stCircle: canvas->Ellipse(r.Left, r.Top, r.Right, r.Bottom); break;
        }
    }
    TGGraphicControl::Paint();
}

void TGLabelShapes::PrintObject(Report& report, double x, double y, const merge::TLabelContext&)
{
    const TPaperPlace place(x, y);
    // A negative width asks for hundredths of an inch: the screen width converted at P.
    report.SetPen(pen_->Color(), pen_->Style(), -Trunc(pen_->Width() / place.PixelsPerInch() * 100), pen_->Mode());
    report.SetBrush(brush_->Color(), brush_->Style(), nullptr);
    const TInchRect r = place.Inches(BoundsRect());
    const double x1 = r.Left;
    const double y1 = r.Top;
    const double x2 = r.Right;
    const double y2 = r.Bottom;
    switch (shape_) {
    case stRectangle:
    case stSquare: report.Rectangle(x1, y1, x2, y2); break;
    case stRoundRect:
    case stRoundSquare: {
        const double longerSide = Height() < Width() ? x2 - x1 : y2 - y1;
        const double corner = roundPerc_ * 0.01 * longerSide;
        report.RoundRect(x1, y1, x2, y2, corner, corner);
        break;
    }
    case stEllipse:
    case stCircle: report.Ellipse(x1, y1, x2, y2); break;
    }
}
