/*
 * Paints and prints an object's optional fill and one-pixel border, and builds the three menu
 * items that edit them. On screen, background and border are separate calls so the object can draw
 * its content between them; on paper, one rectangle does both.
 */
#include "surface/BackgroundBorder.h"

#include <QAction>
#include <optional>
#include <utility>

#include "platform/Canvas.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "surface/GGraphc.h"

using namespace platform;

void DrawBackground(Canvas& canvas, const TBackgroundBorder& background, int width, int height)
{
    if (background.Transparent)
        return;
    // The cleared pen fills the rectangle without an outline, so the pen colour has no effect.
    canvas.SetPen({clBlack, 1, PenStyle::psClear, PenMode::pmCopy});
    canvas.SetBrush({background.Color, BrushStyle::bsSolid});
    canvas.Rectangle(0, 0, width, height);
}

void DrawBorder(Canvas& canvas, const TBackgroundBorder& background, int width, int height)
{
    if (!background.Border)
        return;
    canvas.SetPen({clBlack, 1, PenStyle::psSolid, PenMode::pmCopy});
    // The clear brush leaves the content already drawn inside visible under the outline.
    canvas.SetBrush({clWhite, BrushStyle::bsClear});
    canvas.Rectangle(0, 0, width, height);
}

void PrintBackgroundBorder(Report& report, const TBackgroundBorder& background, double left, double top, double right,
                           double bottom)
{
    // Four cases: neither is drawn; border only uses a clear brush; fill only uses a cleared pen;
    // both use one rectangle.
    if (background.Transparent && !background.Border)
        return;
    if (background.Transparent)
        report.SetBrush(clWhite, BrushStyle::bsClear, nullptr);
    else
        report.SetBrush(background.Color, BrushStyle::bsSolid, nullptr);
    report.SetPen(clBlack, background.Border ? PenStyle::psSolid : PenStyle::psClear, 1, PenMode::pmCopy);
    report.Rectangle(left, top, right, bottom);
}

void TBackgroundMenuItems::UpdateChecks(const TBackgroundBorder& background) const
{
    // Null checks allow a default-constructed item set.
    if (Transparent)
        Transparent->setChecked(background.Transparent);
    if (Border)
        Border->setChecked(background.Border);
}

TBackgroundMenuItems AddBackgroundMenuItems(TGGraphicControl& object, TBackgroundBorder& background,
                                            std::function<void()> relayout)
{
    // relayout is moved into this lambda, which each command then copies. It runs before
    // Invalidate, so the repaint uses the new size.
    const auto changed = [&object, relayout = std::move(relayout)] {
        if (relayout)
            relayout();
        object.Invalidate();
        object.NotifyChanged();
    };
    TBackgroundMenuItems items;
    // background is captured by reference and must outlive the menu items.
    items.Transparent = object.AddMenuItem(QStringLiteral("Transparent"), [&background, changed] {
        background.Transparent = !background.Transparent;
        changed();
    });
    items.Transparent->setCheckable(true);
    object.AddMenuItem(QStringLiteral("Background Color"), [&background, changed] {
        const std::optional<TColor> chosen = Prompts::Current().ChooseColor(background.Color);
        // Cancelling the dialog leaves everything unchanged and does not mark the design as
        // changed.
        if (!chosen)
            return;
        background.Color = *chosen;
        background.Transparent = false;
        changed();
    });
    items.Border = object.AddMenuItem(QStringLiteral("Border"), [&background, changed] {
        background.Border = !background.Border;
        changed();
    });
    items.Border->setCheckable(true);
    // Sets the initial check marks from the object's current values.
    items.UpdateChecks(background);
    return items;
}
