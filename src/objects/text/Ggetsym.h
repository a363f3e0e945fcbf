#pragma once

// The symbol selector: every character of a symbol font from code 32 to 255 in a grid of
// several columns, the font button that picks the font the symbols come from, and "Ok",
// "Cancel", "Help" and the "What's this?" button. The dialog holds the chosen font (colour and
// exact height included) apart from the list's own font, whose size stays at its 20 points
// whatever font is picked, so the grid keeps its cell size.

#include <QDialog>
#include <QFont>
#include <QString>

class QEvent;
class QListWidget;
class QPushButton;
class QToolButton;

namespace platform {
class TFont;
}

// The list's items are the character codes 32 to 255 in order: item index = code - 32.
constexpr int FirstSymbolCode = 32;
constexpr int LastSymbolCode = 255;
constexpr int SymbolCount = LastSymbolCode - FirstSymbolCode + 1;

// The list item of the first character of `caption`, or -1 when it has none or its code lies
// outside the list. A caption's code is its Windows-1252 byte, as the label file stores it.
int SymbolIndexOf(const QString& caption);
// The one-character caption of list item `index`: the Windows-1252 character of its code.
QString SymbolCaption(int index);

// Fills `list` with the symbols of the codes 32 to 255 in the list's font, as a multi-column list
// whose codes run down the columns and which scrolls sideways; the codes of a picture font show as
// the symbols they are drawn as on the label. The list is named "SymbolList" and draws in black.
void FillSymbolList(QListWidget* list);
// Divides the list's width into `columns` columns of items `itemHeight` pixels high and keeps the
// current item in view.
void LayOutSymbolGrid(QListWidget* list, int columns, int itemHeight);

// The grid's column count for a list font of `points`: the larger the symbols, the fewer the
// columns.
int SymbolColumnsForSize(int points);
// The font button's caption: "Name, 20pt " followed by "Italic " for an italic font, otherwise
// "Bold " for a bold one.
QString SymbolFontCaption(const QFont& font);

class TGetSymbol : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40005;
    static constexpr int ListPointSize = 20;
    static constexpr int ItemHeight = 30;

    explicit TGetSymbol(QWidget* parent = nullptr);

    // The font the chosen symbol is drawn in; the label takes a copy on "Ok".
    platform::TFont* HeldFont() const { return heldFont_; }
    QListWidget* SymbolList() const { return symbolList_; }
    QPushButton* FontButton() const { return fontButton_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* HelpButton() const { return helpButton_; }
    QToolButton* MouseHelpButton() const { return mouseHelpButton_; }

    // Shows the symbols in the family and styles of `font`; the list's size and colour stay.
    void SetListFace(const QFont& font);
    // Makes item `index` the selected one; -1 selects the first.
    void SelectSymbol(int index);
    // The item chosen: the current one, even when a Ctrl-click took its selection away.
    int SelectedIndex() const;

    // On every activation: the columns for the list's size and the font button's caption.
    void FormActivate();
    // The font dialog for the held font; on OK the list shows the new family, styles and colour.
    void FontButtonClick();

protected:
    bool event(QEvent* event) override;

private:
    void UpdateGrid();

    platform::TFont* heldFont_;
    QListWidget* symbolList_;
    QPushButton* fontButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_;
    QToolButton* mouseHelpButton_;
    int columns_ = 1;
};
