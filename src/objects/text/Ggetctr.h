#pragma once

// The settings dialog of the counter label: the texts before and after the number, the starting
// number, how many labels carry each number and the count of digits to pad to, with "Ok",
// "Cancel", "Help" and the "What's this?" button.
//
// The number fields take any digits and signs while being typed and settle when they lose the
// focus or the dialog is confirmed: a number outside a field's bounds is pulled into them, and
// text that is not a number reads as the field's lower bound (0 for the unbounded starting
// number).

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

class TGetCounter : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40006;

    explicit TGetCounter(QWidget* parent = nullptr);

    QLineEdit* TextBefore() const { return textBefore_; }
    QSpinBox* StartingNumber() const { return startingNumber_; }
    QSpinBox* RepeatFor() const { return repeatFor_; }
    QLineEdit* TextAfter() const { return textAfter_; }
    QSpinBox* LeadingZeros() const { return leadingZeros_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* HelpButton() const { return helpButton_; }
    QToolButton* MouseHelpButton() const { return mouseHelpButton_; }

    // Settles the number fields as typed and closes with OK.
    void OkButtonClick();

private:
    QLineEdit* textBefore_;
    QSpinBox* startingNumber_;
    QSpinBox* repeatFor_;
    QLineEdit* textAfter_;
    QSpinBox* leadingZeros_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_;
    QToolButton* mouseHelpButton_;
};
