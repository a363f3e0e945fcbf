#pragma once

// The text dialog of the text label: one edit box for the caption with its "Insert field" button,
// "Ok", "Cancel", "Help" and the "What's this?" button.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QShowEvent;
class TInsertFieldButton;

class TGetLabelText : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40004;

    explicit TGetLabelText(QWidget* parent = nullptr);

    QLineEdit* LabelText() const { return labelText_; }
    TInsertFieldButton* InsertFieldButton() const { return insertFieldButton_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* HelpButton() const { return helpButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* labelText_;
    TInsertFieldButton* insertFieldButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_;
};
