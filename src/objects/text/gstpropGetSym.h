#pragma once

// The symbol chooser of the super text dialog: a drop-down of the installed fonts of the symbol
// character set (Wingdings first chosen when there is one) and a grid of the characters 32 to 255
// of the chosen font; "Ok" or a double click takes the chosen character and font.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QEvent;
class QListWidget;
class QPushButton;

class TSuperTextGetSymbol : public QDialog {
    Q_OBJECT

public:
    static constexpr int Columns = 15;
    static constexpr int CharacterPixels = 24;
    static constexpr int ItemHeight = 30;

    // Offers `fonts`, by default every installed font of the symbol character set. Without any
    // it tells the user so, and running it ends at once without a result.
    explicit TSuperTextGetSymbol(QWidget* parent = nullptr, const std::optional<QStringList>& fonts = std::nullopt);

    // Cancelled at once when no font is offered.
    int exec() override;

    // The chosen font and character.
    QString FontName() const { return fontName_; }
    QString Symbol() const { return symbol_; }

    QComboBox* FontBox() const { return fontBox_; }
    QListWidget* SymbolList() const { return symbolList_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

    // The selected symbol becomes the chosen one; runs on each activation.
    void FormActivate();

protected:
    bool event(QEvent* event) override;

private:
    void FillFontBox(const QStringList& fonts);
    void ShowFont(const QString& family);
    void TakeSymbol();
    void OkClick();

    QString fontName_;
    QString symbol_;
    QComboBox* fontBox_ = nullptr;
    QListWidget* symbolList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
