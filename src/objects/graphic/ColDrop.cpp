#include "objects/graphic/ColDrop.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFont>
#include <QModelIndex>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Screen.h"

using namespace platform;

namespace {

constexpr int SwatchInset = 4;  // left edge of the swatch, and gap between swatch and name
constexpr int SwatchMargin = 2; // space above and below the swatch
constexpr int ItemPadding = 4;  // added to the font's em height to give the row height

// The em height of a font in screen pixels; point sizes are converted at the screen's
// resolution the way a font's character height is.
int FontPixelHeight(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return PointsToPixels(font.pointSize(), Screen::PixelsPerInch());
}

// What one row shows and in which colours.
struct TItemLook {
    QString Name;
    TColor Swatch = clBlack;
    QFont Font;
    QColor Background;
    QColor Text;
};

TItemLook LookOf(const QModelIndex& index, const QFont& font, const QPalette& palette, bool selected)
{
    TItemLook look;
    look.Name = index.data(Qt::DisplayRole).toString();
    look.Swatch = index.data(Qt::UserRole).toInt();
    look.Font = font;
    look.Background = palette.color(selected ? QPalette::Highlight : QPalette::Base);
    look.Text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    return look;
}

// The text is drawn in the item's own font, sized by pixels so that it matches the row height
// whatever the canvas resolution.
CanvasFont TextFont(const TItemLook& look)
{
    CanvasFont font = FromPointFont(look.Font);
    font.Size = -FontPixelHeight(look.Font);
    font.Color = FromQColor(look.Text);
    return font;
}

// Background, name at (h + 4, top) clipped to the row, then the swatch framed in the text colour.
void PaintItem(QPainter& painter, const QRect& rect, const TItemLook& look)
{
    Canvas canvas(painter, Screen::PixelsPerInch());
    canvas.BrushRef().Color = FromQColor(look.Background);
    canvas.FillRect(rect);
    canvas.PenRef().Color = FromQColor(look.Text);
    canvas.SetFont(TextFont(look));
    canvas.TextRect(rect, rect.left() + rect.height() + SwatchInset, rect.top(), look.Name);
    canvas.BrushRef().Color = look.Swatch;
    const QRect swatch = ColorDropSwatchRect(rect);
    canvas.Rectangle(swatch.left(), swatch.top(), swatch.left() + swatch.width(), swatch.top() + swatch.height());
}

} // namespace

// Draws the rows of the drop-down list; every row has the control's item height.
class TColorDropDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void SetItemHeight(int height) { itemHeight_ = height; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        PaintItem(*painter, option.rect, LookOf(index, option.font, option.palette, selected));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int width = QStyledItemDelegate::sizeHint(option, index).width();
        return QSize(width + itemHeight_ + SwatchInset, itemHeight_);
    }

private:
    int itemHeight_ = 0;
};

const std::array<TNamedColor, 18>& ColorDropEntries()
{
    static constexpr std::array<TNamedColor, 18> entries{{
        {"Black", clBlack},
        {"Maroon", clMaroon},
        {"Green", clGreen},
        {"Olive", clOlive},
        {"Navy", clNavy},
        {"Purple", clPurple},
        {"Teal", clTeal},
        {"Gray", clGray},
        {"Silver", clSilver},
        {"Red", clRed},
        {"Lime", clLime},
        {"Yellow", clYellow},
        {"Blue", clBlue},
        {"Fuchsia", clFuchsia},
        {"Aqua", clAqua},
        {"Light Gray", clSilver},
        {"Dark Gray", clGray},
        {"White", clWhite},
    }};
    return entries;
}

int ColorDropItemHeight(int fontPixelHeight) { return fontPixelHeight + ItemPadding; }

QRect ColorDropSwatchRect(const QRect& itemRect)
{
    const int h = itemRect.height();
    return QRect(itemRect.left() + SwatchInset, itemRect.top() + SwatchMargin, h - SwatchInset, h - 2 * SwatchMargin);
}

TColorDrop::TColorDrop(QWidget* parent)
    : QComboBox(parent)
    , delegate_(new TColorDropDelegate(this))
{
    for (const TNamedColor& entry : ColorDropEntries())
        addItem(QString::fromLatin1(entry.Name), entry.Color);
    setItemDelegate(delegate_);
    UpdateItemHeight();
    // activated comes only from the user; currentIndexChanged would also fire for the program.
    connect(this, &QComboBox::activated, this, &TColorDrop::UserChose);
}

void TColorDrop::SetSelectedColor(TColor color)
{
    const auto& entries = ColorDropEntries();
    const auto isColor = [color](const TNamedColor& entry) { return entry.Color == color; };
    const auto found = std::find_if(entries.begin(), entries.end(), isColor);
    if (found == entries.end())
        return;
    setCurrentIndex(static_cast<int>(found - entries.begin()));
    selectedColor_ = color;
}

void TColorDrop::UserChose(int index)
{
    selectedColor_ = ColorDropEntries()[static_cast<std::size_t>(index)].Color;
    emit OnChange();
}

void TColorDrop::UpdateItemHeight()
{
    itemHeight_ = ColorDropItemHeight(FontPixelHeight(font()));
    delegate_->SetItemHeight(itemHeight_);
    view()->doItemsLayout();
    updateGeometry();
}

void TColorDrop::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateItemHeight();
}

// The style draws the frame and the arrow; the field shows the current row as the list draws
// it, highlighted while the control has the focus.
void TColorDrop::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QRect item(field.left(), field.top() + (field.height() - itemHeight_) / 2, field.width(), itemHeight_);
    const QModelIndex index = model()->index(currentIndex(), modelColumn(), rootModelIndex());
    PaintItem(painter, item, LookOf(index, font(), palette(), hasFocus()));
}

// The style adds its frame and arrow around a field exactly one row high; the width makes room
// for the swatch in front of the names.
QSize TColorDrop::WithFieldHeight(QSize size) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize field(size.width(), itemHeight_);
    size.setHeight(style()->sizeFromContents(QStyle::CT_ComboBox, &option, field, this).height());
    return size;
}

QSize TColorDrop::sizeHint() const
{
    const QSize text = QComboBox::sizeHint();
    return WithFieldHeight(QSize(text.width() + itemHeight_ + SwatchInset, text.height()));
}

QSize TColorDrop::minimumSizeHint() const { return WithFieldHeight(QComboBox::minimumSizeHint()); }
