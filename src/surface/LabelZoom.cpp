/*
 * Keeps the label's unrounded size at 100 % and converts it to and from the panel's rounded size
 * at the zoom, so that a resize to the same shown size keeps the unrounded value.
 */
#include "surface/LabelZoom.h"

#include "surface/GGraphc.h"

void TLabelZoom::SetLabelSize(double width, double height)
{
    labelWidth_ = width;
    labelHeight_ = height;
}

QSize TLabelZoom::Shown() const { return QSize(ShownAtZoom(labelWidth_, zoom_), ShownAtZoom(labelHeight_, zoom_)); }

double TLabelZoom::LabelWidth(int shownWidth) const
{
    // A shown width that still matches the stored size returns the stored value unchanged; any
    // other width is divided by the zoom, e.g. 300 at zoom 2 gives 150.
    return shownWidth == ShownAtZoom(labelWidth_, zoom_) ? labelWidth_ : shownWidth / static_cast<double>(zoom_);
}

double TLabelZoom::LabelHeight(int shownHeight) const
{
    return shownHeight == ShownAtZoom(labelHeight_, zoom_) ? labelHeight_ : shownHeight / static_cast<double>(zoom_);
}

void TLabelZoom::TakeShownSize(const QSize& shown)
{
    const double width = LabelWidth(shown.width());
    const double height = LabelHeight(shown.height());
    SetLabelSize(width, height);
}
