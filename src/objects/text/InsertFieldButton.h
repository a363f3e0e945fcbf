#pragma once

// The "Insert field" button of the text dialogs (text label, multi-line text, super text,
// barcode): its menu offers the columns of the data file known for the design as placeholders
// ("{{City}}") and the label number "{{#}}", and puts the one chosen into the dialog's text box at
// the cursor, in place of any selection. Typing placeholders stays possible; the button only
// spares the user the spelling.
//
// Without a known data file the menu says how to get one and still offers the label number, which
// needs no data file.

#include <QStringList>
#include <QToolButton>
#include <functional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;

class TInsertFieldButton : public QToolButton {
    Q_OBJECT

public:
    // A menu of hundreds of columns helps nobody: the rest are typed.
    static constexpr int MaxOfferedColumns = 100;
    // Longer column names are shortened in the menu; the placeholder keeps the whole name.
    static constexpr int MaxShownNameLength = 60;

    TInsertFieldButton(QLineEdit* box, QWidget* parent);
    TInsertFieldButton(QPlainTextEdit* box, QWidget* parent);

    // Offers `columns` before the label number.
    void SetColumns(const QStringList& columns);
    QMenu* FieldMenu() const { return menu_; }

private:
    TInsertFieldButton(std::function<void(const QString&)> insert, QWidget* box, QWidget* parent);
    void AddField(const QString& caption, const QString& placeholder);

    std::function<void(const QString&)> insert_;
    QWidget* box_;
    QMenu* menu_;
};
