#pragma once

// The colour chooser of the object dialogs: a drop-down list of eighteen named colours, each
// row drawn by the control itself with a swatch of its colour in front of the name.
//
// Guarantees:
// - the list is fixed and exists from construction; each item carries its colour as item data
//   (Qt::UserRole, a TColor);
// - setting SelectedColor selects the first entry of that colour and never reports a change; a
//   colour that is not in the list changes nothing;
// - only a choice made by the user (mouse, keyboard or wheel) stores the chosen colour and
//   emits OnChange;
// - rows and the selection field are ColorDropItemHeight(em height of the control's font)
//   pixels tall, recomputed whenever the font changes.

#include <QComboBox>
#include <QRect>
#include <QSize>
#include <array>

#include "platform/Colors.h"

class QEvent;
class QPaintEvent;

struct TNamedColor {
    const char* Name;
    platform::TColor Color;
};

// The entries of the list, in list order. Two names repeat a colour ("Light Gray" is Silver and
// "Dark Gray" is Gray), so a colour set by the program always shows the earlier name.
const std::array<TNamedColor, 18>& ColorDropEntries();

// Height of a row for a font whose characters are `fontPixelHeight` pixels tall (its em size).
int ColorDropItemHeight(int fontPixelHeight);

// The swatch of a row: it runs from (4, 2) to (h, h - 2) relative to the row's top-left, h being
// the row's height, with the right and bottom corners exclusive as in Canvas::Rectangle. The
// result is an ordinary QRect covering exactly the swatch's pixels, outline included, so its
// width and height are both h - 4.
QRect ColorDropSwatchRect(const QRect& itemRect);

class TColorDropDelegate;

class TColorDrop : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(platform::TColor SelectedColor READ SelectedColor WRITE SetSelectedColor)

public:
    explicit TColorDrop(QWidget* parent = nullptr);

    platform::TColor SelectedColor() const { return selectedColor_; }
    void SetSelectedColor(platform::TColor color);
    int ItemHeight() const { return itemHeight_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user chose an entry; SelectedColor already holds its colour.
    void OnChange();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UserChose(int index);
    void UpdateItemHeight();
    QSize WithFieldHeight(QSize size) const;

    TColorDropDelegate* delegate_;
    platform::TColor selectedColor_ = platform::clBlack;
    int itemHeight_ = 0;
};
