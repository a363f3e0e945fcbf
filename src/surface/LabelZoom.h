#pragma once

// The label's size at 100 % in pixels, unrounded (inches times pixels per inch), and the zoom the
// panel shows it at: the panel's size is each side times the zoom, rounded. A panel resized
// directly (a user layout typed in) takes its new shown size at the zoom as the label's size.

#include <QSize>

#include "platform/Arith.h"

class TLabelZoom {
public:
    platform::Single Zoom() const { return zoom_; }
    void SetZoom(platform::Single zoom) { zoom_ = zoom; }
    void SetLabelSize(double width, double height);
    // The panel's size for the label at the zoom.
    QSize Shown() const;
    // The label's size at 100 %: as set while the panel shows it, else what `shown` is at 100 %.
    double LabelWidth(int shownWidth) const;
    double LabelHeight(int shownHeight) const;
    // Takes a panel size that was set directly as the label's.
    void TakeShownSize(const QSize& shown);

private:
    platform::Single zoom_ = 1.0f;
    double labelWidth_ = 0;
    double labelHeight_ = 0;
};
