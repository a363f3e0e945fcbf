#include "objects/graphic/Glines.h"

#include <QAction>
#include <QMenu>

#include "objects/graphic/ShapeMenus.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "surface/PaperPlace.h"
#include "surface/Gbasepnl.h"

using namespace platform;

TGLineShape::TGLineShape(QObject* owner)
    : TGGraphicControl(owner)
    , pen_(new TPen(this))
{
    SetBounds(Left(), Top(), 10, 10);
    pen_->OnChange = [this] { Invalidate(); };
}

void TGLineShape::SetLineStyle(TLineStyle style)
{
    StoreChanged(lineStyle_, style, Repaint());
}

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
    const DesignBounds design = Design();
    if (lineStyle_ == stHorizontal)
        SetDesignBounds({0, design.Top, static_cast<double>(Round(panel->LabelWidth())), design.Height});
    else if (lineStyle_ == stVertical)
        SetDesignBounds({design.Left, 0, design.Width, static_cast<double>(Round(panel->LabelHeight()))});
    Invalidate();
}

void TGLineShape::Paint()
{
    if (Canvas* canvas = ControlCanvas()) {
        platform::Pen pen = pen_->Value();
        pen.Width = ZoomedPenWidth(pen_->Width(), ZoomFactor());
        canvas->SetPen(pen);
        const int w = pen.Width;
        const int h = Div(w, 2);
        canvas->MoveTo(h, h);
        switch (lineStyle_) {
        case stHorizontal: canvas->LineTo(Width() - w + 1 + h, h); break;
        case stVertical: canvas->LineTo(h, Height() - w + 1 + h); break;
        case stAngleSlopingUp:
            canvas->MoveTo(Width(), 0);
            canvas->LineTo(0, Height());
            break;
        case stAngleSlopingDown:
            canvas->MoveTo(0, 0);
            canvas->LineTo(Width(), Height());
            break;
        }
    }
    TGGraphicControl::Paint();
}

void TGLineShape::PrintObject(Report& report, double x, double y, const merge::TLabelContext&)
{
    const TPaperPlace place(x, y);
    // The line prints its width in hundredths of an inch, always in copy mode.
    report.SetPen(pen_->Color(), pen_->Style(), -pen_->Width(), PenMode::pmCopy);
    const int h = Div(pen_->Width(), 2);
    const double x1 = place.InchX(Left());
    const double x2 = place.InchX(Left() + Width());
    const double y1 = place.InchY(Top() + h);
    const double y2 = place.InchY(Top() + Height() + h);
    switch (lineStyle_) {
    case stHorizontal:
        report.MoveTo(x1, y1);
        report.LineTo(x2, y1);
        break;
    case stVertical:
        report.MoveTo(x1, y1);
        report.LineTo(x1, y2);
        break;
    case stAngleSlopingUp:
        report.MoveTo(x1, y2);
        report.LineTo(x2, y1);
        break;
    case stAngleSlopingDown:
        report.MoveTo(x1, y1);
        report.LineTo(x2, y2);
        break;
    }
}
