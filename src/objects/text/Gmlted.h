#pragma once

// The multi-line text editor: a memo for the lines of a multi-line text object, shown in the
// object's own font, above the "What's this?" and "Insert field" buttons, "Ok", "Cancel" and
// "Help".

#include <QDialog>
#include <QString>
#include <QStringList>

#include "platform/Canvas.h"

class QPlainTextEdit;
class QPushButton;
class TInsertFieldButton;

class TMultiLineTextEditor : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40001;
    // What the memo accepts from typing and pasting.
    static constexpr int MaxLength = 254;

    explicit TMultiLineTextEditor(QWidget* parent = nullptr);

    // The memo shows the text in `font` at its own size, in its colour.
    void SetMemoFont(const platform::CanvasFont& font);
    void SetLines(const QStringList& lines);
    QStringList Lines() const;

    QPlainTextEdit* Memo() const { return memo_; }
    TInsertFieldButton* InsertFieldButton() const { return insertFieldButton_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* HelpButton() const { return helpButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes back what an edit added beyond MaxLength; text put in by the program is left whole.
    void LimitLength();

    QPlainTextEdit* memo_;
    TInsertFieldButton* insertFieldButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_;
    qsizetype lastLength_ = 0;
};

// The memo's text for a list of lines, and the lines of a memo's text: one line per line break,
// where a break at the very end starts no further line and an empty text holds no lines.
QString TextFromLines(const QStringList& lines);
QStringList LinesFromText(const QString& text);
