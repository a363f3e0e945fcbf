#pragma once

// A one-line edit for a decimal number, standing in for the numeric edit control of the layout
// dialog. It keeps the number it was given at full precision and shows it through a display
// pattern; what the user types replaces the number. Typing is limited to digits and one decimal
// point, with at most Decimals digits after the point and at most Digits digits in all. On
// leaving the edit the text is shown through the pattern again and Exited is raised.

#include <QLineEdit>
#include <QString>

namespace platform {

// `value` written through a display pattern of the form "#0.###": the zeros are digits always
// shown, the hashes digits shown only when they are not trailing zeros; the number of digits
// after the point is the pattern's maximum. Rounds to the nearest shown digit.
QString FormatNumber(const QString& pattern, double value);

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const { return value_; }
    void SetValue(double value);
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    int Digits() const { return digits_; }
    void SetDigits(int digits);
    QString DisplayPattern() const { return pattern_; }
    void SetDisplayPattern(const QString& pattern);

signals:
    // The edit lost the focus.
    void Exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowValue();

    double value_ = 0;
    int decimals_ = 3;
    int digits_ = 6;
    QString pattern_ = QStringLiteral("#0.###");
};

} // namespace platform
