#pragma once

// A drop-down colour picker button. It stands in for the desktop's colour button control: the
// face shows the chosen colour, and a click drops down a palette of 4 columns by 5 rows with an
// "&Other" button under it, which asks for any colour through the colour dialog (Prompts).
//
// Guarantees:
// - the palette holds ColorButtonPalette, column by column from the top left;
// - picking a swatch or confirming the colour dialog sets the colour, closes the drop-down and
//   reports the colour through ColorPicked; a cancelled dialog changes nothing;
// - SetColor from code changes the face only and reports nothing.

#include <QToolButton>
#include <array>

#include "platform/Colors.h"

class QMenu;
class QPushButton;

namespace platform {

// The drop-down's colours, in palette order.
inline constexpr std::array<TColor, 20> ColorButtonPalette = {
    RGBColor(255, 255, 255), RGBColor(255, 0, 0),     RGBColor(0, 255, 0),     RGBColor(0, 0, 255),
    RGBColor(191, 215, 191), RGBColor(0, 0, 0),       RGBColor(127, 0, 0),     RGBColor(0, 127, 0),
    RGBColor(0, 0, 127),     RGBColor(159, 191, 239), RGBColor(191, 191, 191), RGBColor(255, 255, 0),
    RGBColor(0, 255, 255),   RGBColor(255, 0, 255),   RGBColor(255, 247, 239), RGBColor(127, 127, 127),
    RGBColor(127, 127, 0),   RGBColor(0, 127, 127),   RGBColor(127, 0, 127),   RGBColor(159, 159, 159)};

class ColorButton : public QToolButton {
    Q_OBJECT

public:
    static constexpr int Columns = 4;
    static constexpr int Rows = 5;

    explicit ColorButton(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // The drop-down and its buttons.
    QMenu* DropDown() const { return dropDown_; }
    // The swatch of palette entry `index` (column * Rows + row).
    QToolButton* Swatch(int index) const { return swatches_.at(index); }
    QPushButton* OtherButton() const { return otherButton_; }

signals:
    void ColorPicked(platform::TColor color);

protected:
    // The colour fills the face beside the drop-down arrow at any size.
    void resizeEvent(QResizeEvent* event) override;

private:
    void Pick(TColor color);
    void PickOther();

    TColor color_ = clBlack;
    QMenu* dropDown_;
    std::array<QToolButton*, ColorButtonPalette.size()> swatches_{};
    QPushButton* otherButton_ = nullptr;
};

} // namespace platform
