#include "objects/text/Gpslabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QMenu>
#include <algorithm>

#include "objects/text/Ggetsym.h"
#include "platform/Arith.h"
#include "platform/Canvas.h"
#include "platform/FontObject.h"
#include "platform/Fonts.h"
#include "platform/MeasuringCanvas.h"
#include "platform/Prompts.h"
#include "platform/SymbolFonts.h"
#include "platform/TextFit.h"
#include "surface/Gbasepnl.h"

using namespace platform;

namespace {

// Items of the text label's menu that a symbol label does without.
bool IsTextOnlyItem(const QAction* item)
{
    const QString caption = item->text();
    return item->data().toInt() == TGSymbolLabel::MenuTagText || caption == QLatin1String("Font")
        || caption == QLatin1String("Alignment") || caption == QLatin1String("Angle");
}

} // namespace

TGSymbolLabel::TGSymbolLabel(QObject* owner)
    : TGBaseLabel(owner)
{
    EnsureSymbolFonts();
    CanvasFont font = FontObject()->ToCanvasFont();
    font.Name = QStringLiteral("WingDings");
    font.Size = 24;
    FontObject()->Assign(font);
    SetCaption(QStringLiteral("["));
}

void TGSymbolLabel::BuildMenu()
{
    TGBaseLabel::BuildMenu();
    // Removed, not deleted: the text label still refreshes the checks of its alignment items.
    QMenu* menu = ObjectMenu();
    const QList<QAction*> items = menu->actions();
    for (auto item = items.crbegin(); item != items.crend(); ++item)
        if (IsTextOnlyItem(*item))
            menu->removeAction(*item);
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Symbol Selector"), [this] { EditSymbol(); });
}

void TGSymbolLabel::FitToContent()
{
    TGBaseLabel::FitToContent();
    if (Panel())
        FitSymbol();
}

// Measured at 100 % with the unzoomed font, so the fit is the same at every zoom.
void TGSymbolLabel::FitSymbol()
{
    const QSize extent = MeasuringCanvas(Font()).TextExtent(LaidOutText(Caption()));

    const TextLabelLayout last = DesignLayout();
    const int roomX = std::max({last.TextOrigin.x(), last.ShadowOrigin.x(), last.HighlightOrigin.x()});
    const int roomY = std::max({last.TextOrigin.y(), last.ShadowOrigin.y(), last.HighlightOrigin.y()});
    // The text label's sizing rules keep an object at least as tall as its text block (the
    // font's height with its leadings); a fit below that would be undone by the next layout and
    // redone by the next fit, so the fitted size passes through the same rules.
    const TCaptionMeasure measure = MeasureCaption(Font(), Caption());
    const TextLabelLayout fitted = ComputeTextLabelLayout({Angle(), Alignment(), Trunc(1.1 * extent.width()) + roomX,
                                                           Trunc(1.1 * extent.height()) + roomY, measure.Width,
                                                           measure.Height, ShadowOffset(), HighlightOffset()});
    if (fitted.Width != DesignWidth() || fitted.Height != DesignHeight())
        SetDesignSize(fitted.Width, fitted.Height);
    QCoreApplication::postEvent(Panel(), new QEvent(TGBasePanel::RefreshSelectionMessage));
}

void TGSymbolLabel::EditSymbol()
{
    TGetSymbol dialog(Prompts::DialogParent());
    dialog.HeldFont()->Assign(*FontObject());
    dialog.SetListFace(ToPointFont(Font()));
    dialog.SelectSymbol(SymbolIndexOf(Caption()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    FontObject()->Assign(*dialog.HeldFont());
    SetCaption(SymbolCaption(dialog.SelectedIndex()));
    AdjustBounds();
    Invalidate();
}
