/*
 * A line edit for numbers. A validator limits what can be typed. User edits set `value_`, and
 * ShowValue writes `value_` back through FormatNumber when the value or pattern is set and when
 * the focus leaves. The validator reads Decimals and Digits from the edit on every keystroke, so
 * new limits apply to the next edit without reformatting.
 */
#include "platform/NumEdit.h"

#include <QFocusEvent>
#include <QLocale>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Accepts what can still become a number of the edit's shape: digits, one point, the limits.
class NumberShapeValidator final : public QValidator {
public:
    explicit NumberShapeValidator(const TNumEdit* edit)
        : QValidator(nullptr)
        , edit_(edit)
    {
    }

    // With Digits 6 and Decimals 3, "12.3456" is Invalid (4 decimals) and "1234567" is Invalid (7
    // digits). An empty text or a lone "." is only Intermediate.
    State validate(QString& input, int&) const override
    {
        const qsizetype point = input.indexOf(QLatin1Char('.'));
        if (point != input.lastIndexOf(QLatin1Char('.')))
            return Invalid;
        for (const QChar c : input)
            if (c != QLatin1Char('.') && !c.isDigit())
                return Invalid;
        const qsizetype decimals = point < 0 ? 0 : input.size() - point - 1;
        const qsizetype digits = input.size() - (point < 0 ? 0 : 1);
        if (decimals > edit_->Decimals() || digits > edit_->Digits())
            return Invalid;
        return digits == 0 ? Intermediate : Acceptable;
    }

private:
    const TNumEdit* edit_;
};

} // namespace

QString FormatNumber(const QString& pattern, double value)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const QString fractionPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int maxDecimals = int(fractionPart.size());
    const int minDecimals = int(fractionPart.count(QLatin1Char('0')));
    const int minIntegerDigits = int(integerPart.count(QLatin1Char('0')));

    // The sign is left off here and added at the end, after the rounded digits are known.
    QString text = QString::number(std::abs(value), 'f', maxDecimals);
    qsizetype end = text.size();
    const qsizetype textPoint = text.indexOf(QLatin1Char('.'));
    if (textPoint >= 0) {
        // Trailing zeros are trimmed down to the pattern's zeros, and a bare point is dropped.
        // With "#0.###", 2.5 gives "2.500" and then "2.5", and 0 gives "0".
        while (end > textPoint + 1 + minDecimals && text.at(end - 1) == QLatin1Char('0'))
            --end;
        if (end == textPoint + 1)
            --end;
        text.truncate(end);
    }
    qsizetype integerDigits = textPoint < 0 ? text.size() : textPoint;
    // With no zero before the point, a lone leading zero goes. With "#.##", 0.5 gives ".5".
    if (integerDigits == 1 && text.startsWith(QLatin1Char('0')) && minIntegerDigits == 0) {
        text.remove(0, 1);
        integerDigits = 0;
    }
    // With "00.#", 5 gives "05".
    if (integerDigits < minIntegerDigits)
        text.prepend(QString(minIntegerDigits - integerDigits, QLatin1Char('0')));
    // A negative number that rounds to zero is shown without its sign.
    const bool allZero = std::all_of(text.cbegin(), text.cend(),
                                     [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
    // For example, -0.0004 with "#0.###" gives "0", not "-0".
    return value < 0 && !allZero ? QLatin1Char('-') + text : text;
}

TNumEdit::TNumEdit(QWidget* parent)
    : QLineEdit(parent)
{
    auto* validator = new NumberShapeValidator(this);
    // The edit owns the validator, so the two are deleted together.
    validator->setParent(this);
    setValidator(validator);
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { value_ = text.isEmpty() ? 0 : QLocale::c().toDouble(text); });
    ShowValue();
}

void TNumEdit::SetValue(double value)
{
    value_ = value;
    ShowValue();
}

void TNumEdit::SetDecimals(int decimals) { decimals_ = decimals; }

void TNumEdit::SetDigits(int digits) { digits_ = digits; }

void TNumEdit::SetDisplayPattern(const QString& pattern)
{
    pattern_ = pattern;
    ShowValue();
}

void TNumEdit::ShowValue() { setText(FormatNumber(pattern_, value_)); }

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    ShowValue();
    emit Exited();
}

} // namespace platform
