#pragma once

// The text dialog of the text label: one edit box for the caption, "Ok", "Cancel", "Help" and
// the "What's this?" button.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QShowEvent;

class TGetLabelText : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40004;

    explicit TGetLabelText(QWidget* parent = nullptr);

    QLineEdit* LabelText() const { return labelText_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* HelpButton() const { return helpButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* labelText_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_;
};
