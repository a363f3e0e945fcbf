/*
 * Builds a fixed-size chooser whose list shows each character in the chosen symbol font, with a
 * font drop-down above it and Ok and Cancel below. The fonts come from the caller or, without a
 * list, from the installed symbol fonts; they are sorted, a Wingdings family is preselected and
 * row 0 is selected. Clicking, activating or double-clicking stores the current row's caption as
 * the symbol, and the font box sets the font name. The hourglass set while building stays until
 * the first activation.
 */
#include "objects/text/gstpropGetSym.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "objects/text/Ggetsym.h"
#include "platform/Arith.h"
#include "platform/Cursors.h"
#include "platform/Prompts.h"
#include "platform/SymbolFonts.h"

using namespace platform;

namespace {

QStringList InstalledSymbolFonts()
{
    EnsureSymbolFonts();
    return SymbolCharacterSetFamilies();
}

} // namespace

TSuperTextGetSymbol::TSuperTextGetSymbol(QWidget* parent, const std::optional<QStringList>& fonts)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // Reading every font's character map takes a moment.
    Cursors::SetScreenCursor(crHourGlass);
    setWindowTitle(QStringLiteral("Symbol Selector"));
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(530, 371);

    fontBox_ = new QComboBox(this);
    fontBox_->setObjectName(QStringLiteral("FontComboBox"));
    fontBox_->setGeometry(52, 10, 220, 22);
    auto* fontLabel = new QLabel(QStringLiteral("&Font"), this);
    fontLabel->setGeometry(16, 14, 32, 16);
    fontLabel->setBuddy(fontBox_);

    symbolList_ = new QListWidget(this);
    symbolList_->setGeometry(16, 42, 498, 270);
    QFont listFont(QStringLiteral("Wingdings"));
    listFont.setPixelSize(CharacterPixels);
    symbolList_->setFont(listFont);
    // The list is filled before the font box, so that FillFontBox's ShowFont and setCurrentRow(0)
    // find rows to restyle and select.
    FillSymbolList(symbolList_);
    connect(symbolList_, &QListWidget::itemClicked, this, [this] { TakeSymbol(); });
    // The clicked cell is taken before OkClick, so the accepted symbol is the one double-clicked.
    connect(symbolList_, &QListWidget::itemDoubleClicked, this, [this] {
        TakeSymbol();
        OkClick();
    });

    okButton_ = new QPushButton(QStringLiteral("Ok"), this);
    okButton_->setGeometry(354, 330, 75, 25);
    okButton_->setDefault(true);
    okButton_->setToolTip(QStringLiteral("Copy the selected symbol to the label"));
    connect(okButton_, &QPushButton::clicked, this, &TSuperTextGetSymbol::OkClick);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setGeometry(439, 330, 75, 25);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // A given list, even an empty one, replaces the installed fonts; an empty one leaves the box
    // empty.
    FillFontBox(fonts ? *fonts : InstalledSymbolFonts());
    if (parent) {
        const QRect main = parent->window()->geometry();
        // Centred on the parent's window: for one 1000 wide at left 100, the 530-wide dialog goes
        // to 100 + 235 = 335.
        move(main.left() + Div(main.width() - width(), 2), main.top() + Div(main.height() - height(), 2));
    }
}

// Wingdings is preferred; any other symbol font will do.
void TSuperTextGetSymbol::FillFontBox(const QStringList& fonts)
{
    QStringList sorted = fonts;
    sorted.sort(Qt::CaseInsensitive);
    fontBox_->addItems(sorted);
    if (sorted.isEmpty()) {
        Prompts::Current().Notify(QStringLiteral("No Symbol fonts installed"), QStringLiteral("Tessaly"));
        return;
    }
    const auto wingdings = std::find_if(sorted.cbegin(), sorted.cend(), [](const QString& family) {
        return family.toUpper().contains(QLatin1String("WINGDING"));
    });
    // For {"Symbol", "Webdings", "Wingdings"} the index is 2; with no match it is 0.
    fontBox_->setCurrentIndex(wingdings == sorted.cend() ? 0 : int(wingdings - sorted.cbegin()));
    ShowFont(fontBox_->currentText());
    symbolList_->setCurrentRow(0);
    // Connected only after preselecting, so filling the box calls ShowFont just once, explicitly.
    connect(fontBox_, &QComboBox::currentTextChanged, this, &TSuperTextGetSymbol::ShowFont);
}

int TSuperTextGetSymbol::exec()
{
    // The dialog is never shown; callers see a plain rejection.
    if (fontBox_->count() == 0) {
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

bool TSuperTextGetSymbol::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TSuperTextGetSymbol::FormActivate()
{
    // Activation also takes row 0, preselected in FillFontBox, as the first symbol.
    LayOutSymbolGrid(symbolList_, Columns, ItemHeight);
    TakeSymbol();
    Cursors::SetScreenCursor(crDefault);
}

// The list shows the symbols in the chosen font, which becomes the one taken.
void TSuperTextGetSymbol::ShowFont(const QString& family)
{
    QFont listFont = symbolList_->font();
    listFont.setFamily(family);
    symbolList_->setFont(listFont);
    fontName_ = family;
}

void TSuperTextGetSymbol::TakeSymbol()
{
    // With no current row the previous symbol is kept.
    if (symbolList_->currentRow() >= 0)
        symbol_ = SymbolCaption(symbolList_->currentRow());
}

void TSuperTextGetSymbol::OkClick()
{
    // A font name alone or a symbol alone is enough to accept.
    if (!fontName_.isEmpty() || !symbol_.isEmpty())
        accept();
}
