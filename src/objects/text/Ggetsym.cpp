/*
 * Fills and lays out the symbol selector. Free functions map list rows to Windows-1252 codes and
 * back, fill a wrapping top-to-bottom list, and choose a column count from a point size; the
 * dialog combines them. A delegate draws picture-font codes as their drawing-font symbols and
 * shrinks symbols that are too wide for their cell. The list keeps its 20-point size: the font
 * button edits heldFont_ and copies only the family, styles and colour into the list. FormActivate
 * recomputes the columns and the grid on every activation.
 */
#include "objects/text/Ggetsym.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "platform/Colors.h"
#include "platform/FontObject.h"
#include "platform/Fonts.h"
#include "platform/SymbolFonts.h"
#include "platform/WhatsThis.h"
#include "platform/Windows1252.h"

using namespace platform;

namespace {

// Room the style keeps free on each side of an item's text.
constexpr int CellTextMargin = 3;

// Items hold the codes of the list's face; a picture font's codes are shown as the symbols they
// are drawn as on the label. A symbol wider than its cell is drawn smaller, never cut short.
class TSymbolItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Elision is turned off so that a wide symbol is scaled down instead of being cut to an
    // ellipsis. For a face in a symbol set, the text and families are swapped before fitting, so
    // the width measured is that of what is drawn.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideNone;
        const QString face = option->font.family();
        if (SymbolSetOf(face) != SymbolSet::None) {
            option->text = SymbolText(face, option->text);
            option->font.setFamilies(SymbolDrawingFamilies());
        }
        FitToCell(*option);
    }

private:
    // room is the cell width less both margins. For example, a 44-pixel cell gives 38, and a
    // symbol 57 pixels wide is scaled by 38/57, turning 20 points into about 13.3. A font sized in
    // pixels reports a point size of -1 and is scaled through pixelSize instead; both are kept at
    // 1 or more.
    static void FitToCell(QStyleOptionViewItem& option)
    {
        const int room = option.rect.width() - 2 * CellTextMargin;
        const qreal width = QFontMetricsF(option.font).horizontalAdvance(option.text);
        if (room <= 0 || width <= room)
            return;
        const qreal scale = room / width;
        if (option.font.pointSizeF() > 0)
            option.font.setPointSizeF(std::max(1.0, option.font.pointSizeF() * scale));
        else
            option.font.setPixelSize(std::max(1, int(option.font.pixelSize() * scale)));
    }
};

} // namespace

// A symbol's caption is the Windows-1252 character of its code, the byte the label file stores.
int SymbolIndexOf(const QString& caption)
{
    if (caption.isEmpty())
        return -1;
    bool lossless = false;
    // Only the first character counts. lossless is false when it has no Windows-1252 byte, giving
    // -1; "A" is byte 65 and so item 33.
    const QByteArray byte = EncodeWindows1252(caption.left(1), &lossless);
    // Goes through unsigned char so that bytes 128 to 255 give codes 128 to 255, not negative
    // values.
    const int code = static_cast<unsigned char>(byte.at(0));
    return lossless && code >= FirstSymbolCode && code <= LastSymbolCode ? code - FirstSymbolCode : -1;
}

QString SymbolCaption(int index)
{
    // Item 0 is code 32; codes above 127 keep their byte pattern even where char is signed.
    const char code = char(index + FirstSymbolCode);
    return DecodeWindows1252(QByteArrayView(&code, 1));
}

int SymbolColumnsForSize(int points)
{
    // Checked in order, and the first step whose largest is at least points wins: 20 gives 10
    // columns, 25 gives 8, and anything above 72 falls through to 1.
    const struct {
        int largest;
        int columns;
    } steps[] = {{10, 14}, {20, 10}, {30, 8}, {40, 6}, {50, 4}, {60, 3}, {72, 2}};
    if (points < 6)
        return 1;
    for (const auto& step : steps)
        if (points <= step.largest)
            return step.columns;
    return 1;
}

void FillSymbolList(QListWidget* list)
{
    list->setObjectName(QStringLiteral("SymbolList"));
    QPalette colors = list->palette();
    colors.setColor(QPalette::Text, Qt::black);
    list->setPalette(colors);
    // Top-to-bottom flow with wrapping runs the codes down each column before starting the next,
    // so the list grows sideways and scrolls horizontally only.
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The delegate is parented to the list.
    list->setItemDelegate(new TSymbolItemDelegate(list));
    for (int index = 0; index < SymbolCount; ++index) {
        auto* item = new QListWidgetItem(SymbolCaption(index), list);
        item->setTextAlignment(Qt::AlignCenter);
    }
}

void LayOutSymbolGrid(QListWidget* list, int columns, int itemHeight)
{
    // Integer division, so a 440-pixel viewport with 10 columns gives 44-pixel cells. columns must
    // not be 0; SymbolColumnsForSize always returns at least 1.
    list->setGridSize(QSize(list->viewport()->width() / columns, itemHeight));
    if (QListWidgetItem* current = list->currentItem())
        list->scrollToItem(current);
}

// Italic is checked first, so a bold italic font reads "Italic " only.
QString SymbolFontCaption(const QFont& font)
{
    QString caption = font.family() + QStringLiteral(", ") + QString::number(font.pointSize()) + QStringLiteral("pt ");
    if (font.italic())
        caption += QStringLiteral("Italic ");
    else if (font.bold())
        caption += QStringLiteral("Bold ");
    return caption;
}

TGetSymbol::TGetSymbol(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , heldFont_(new TFont(this))
{
    setWindowTitle(QStringLiteral("Symbol Selector"));
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(474, 327);

    auto* fontLabel = new QLabel(QStringLiteral("&Font"), this);
    fontLabel->setGeometry(16, 14, 32, 16);
    fontButton_ = new QPushButton(this);
    fontButton_->setObjectName(QStringLiteral("FontButton"));
    fontButton_->setGeometry(52, 9, 406, 25);
    Describe(fontButton_, "Click here to change the font from which the symbol is selected");
    fontLabel->setBuddy(fontButton_);
    connect(fontButton_, &QPushButton::clicked, this, &TGetSymbol::FontButtonClick);

    symbolList_ = new QListWidget(this);
    symbolList_->setGeometry(16, 42, 442, 236);
    // The list starts in Wingdings at 20 points; this font also gives the button its first
    // caption.
    QFont listFont(QStringLiteral("Wingdings"));
    listFont.setPointSize(ListPointSize);
    symbolList_->setFont(listFont);
    FillSymbolList(symbolList_);
    Describe(symbolList_, "Select the symbol from this list");

    const DialogButtons buttons = MakeButtonPanel(this, HelpTopic, QRect(0, 286, 474, 41), 223);
    okButton_ = buttons.Ok;
    cancelButton_ = buttons.Cancel;
    helpButton_ = buttons.Help;
    mouseHelpButton_ = buttons.MouseHelp;
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    fontButton_->setText(SymbolFontCaption(listFont));
}

// Only the family and the four style flags change; the point size stays, so the grid's cells keep
// their size.
void TGetSymbol::SetListFace(const QFont& font)
{
    QFont listFont = symbolList_->font();
    listFont.setFamily(font.family());
    listFont.setBold(font.bold());
    listFont.setItalic(font.italic());
    listFont.setUnderline(font.underline());
    listFont.setStrikeOut(font.strikeOut());
    symbolList_->setFont(listFont);
}

// Any index outside 0..SymbolCount-1, -1 included, selects row 0.
void TGetSymbol::SelectSymbol(int index) { symbolList_->setCurrentRow(index >= 0 && index < SymbolCount ? index : 0); }

// currentRow is -1 when there is no current item, which reads as item 0.
int TGetSymbol::SelectedIndex() const { return std::max(symbolList_->currentRow(), 0); }

bool TGetSymbol::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TGetSymbol::FormActivate()
{
    // At 20 points this gives 10 columns.
    columns_ = SymbolColumnsForSize(symbolList_->font().pointSize());
    UpdateGrid();
    fontButton_->setText(SymbolFontCaption(symbolList_->font()));
}

void TGetSymbol::UpdateGrid() { LayOutSymbolGrid(symbolList_, columns_, ItemHeight); }

void TGetSymbol::FontButtonClick()
{
    // An empty result, as on cancel, leaves the held font and the list as they were. heldFont_
    // keeps the full choice, size included, while the list takes only the family, styles and
    // colour.
    if (const std::optional<CanvasFont> chosen = ChooseCanvasFont(heldFont_->ToCanvasFont())) {
        heldFont_->Assign(*chosen);
        SetListFace(ToPointFont(*chosen));
        QPalette listColors = symbolList_->palette();
        listColors.setColor(QPalette::Text, ToQColor(heldFont_->Color()));
        symbolList_->setPalette(listColors);
    }
    // The caption comes from the list's font, so it shows the list's size, not the chosen font's.
    fontButton_->setText(SymbolFontCaption(symbolList_->font()));
}
