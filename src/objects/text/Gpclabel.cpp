#include "objects/text/Gpclabel.h"

#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <cstdint>

#include "objects/text/Ggetctr.h"
#include "platform/GraphicControl.h"
#include "platform/Prompts.h"

namespace {

// The dialog offers up to 9 digits and a 32-bit number has at most 10; a damaged file asking for
// more than this is held here, so that it cannot make a caption of millions of characters.
constexpr int MaxPaddedDigits = 255;

// The next number in 32-bit arithmetic: the largest number is followed by the smallest, as in
// the label files' integers, instead of an overflow.
int Incremented(int value) { return static_cast<int>(static_cast<std::uint32_t>(value) + 1u); }

} // namespace

QString CounterNumberText(int number, int leadingZeros)
{
    if (leadingZeros <= 0)
        return QString::number(number);
    // The magnitude in 64 bits, so that the smallest 32-bit number has one too.
    const std::int64_t magnitude = number < 0 ? -static_cast<std::int64_t>(number) : number;
    const QString digits = QString::number(magnitude).rightJustified(std::min(leadingZeros, MaxPaddedDigits),
                                                                     QLatin1Char('0'));
    return number < 0 ? QLatin1Char('-') + digits : digits;
}

TGCounterLabel::TGCounterLabel(QObject* owner)
    : TGBaseLabel(owner)
{
}

void TGCounterLabel::SetTextBefore(const QString& text) { StoreChanged(textBefore_, text, Reformat(), Repaint()); }

void TGCounterLabel::SetTextAfter(const QString& text) { StoreChanged(textAfter_, text, Reformat(), Repaint()); }

void TGCounterLabel::SetStartingnumber(int number)
{
    StoreChanged(startingNumber_, number, [this] { ResetCount(); });
}

void TGCounterLabel::SetRepeatEach(int count) { StoreChanged(repeatEach_, count, Repaint()); }

void TGCounterLabel::SetLeadingZeros(int digits) { StoreChanged(leadingZeros_, digits, Reformat(), Repaint()); }

// While the object is read from a file its properties are not all there yet: the stored caption
// stays until the object is loaded.
void TGCounterLabel::FormatCounter()
{
    if (IsReading())
        return;
    const QString caption = textBefore_ + CounterNumberText(currentNumber_, leadingZeros_) + textAfter_;
    if (caption == Caption())
        return;
    SetCaption(caption);
    AdjustBounds();
}

void TGCounterLabel::ResetCount()
{
    currentNumber_ = startingNumber_;
    repeatCount_ = 0;
    FormatCounter();
    Invalidate();
}

// Only an equal count moves on, so a repeat of 0 or less keeps the number for the whole run.
void TGCounterLabel::NextCount()
{
    repeatCount_ = Incremented(repeatCount_);
    if (repeatCount_ != repeatEach_)
        return;
    currentNumber_ = Incremented(currentNumber_);
    repeatCount_ = 0;
    // The next printed label draws the new number.
    FormatCounter();
    Invalidate();
}

void TGCounterLabel::Loaded()
{
    TGBaseLabel::Loaded();
    FormatCounter();
}

void TGCounterLabel::BuildMenu()
{
    TGBaseLabel::BuildMenu();
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Counter Settings"), [this] { EditCounter(); });
    AddRotationMenu();
}

void TGCounterLabel::EditCounter()
{
    TGetCounter dialog(platform::Prompts::DialogParent());
    dialog.RepeatFor()->setValue(repeatEach_);
    dialog.StartingNumber()->setValue(startingNumber_);
    dialog.TextBefore()->setText(textBefore_);
    dialog.TextAfter()->setText(textAfter_);
    dialog.LeadingZeros()->setValue(leadingZeros_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An unchanged starting number leaves the counter where a print run took it.
    SetStartingnumber(dialog.StartingNumber()->value());
    SetRepeatEach(dialog.RepeatFor()->value());
    SetTextBefore(dialog.TextBefore()->text());
    SetTextAfter(dialog.TextAfter()->text());
    SetLeadingZeros(dialog.LeadingZeros()->value());
    // The width follows the caption as it shows, padding included, with room for a few more
    // digits.
    if (Angle() == 0) {
        SetDesignSize(10, DesignHeight());
        FitToText();
    }
    Invalidate();
    NotifyChanged();
}

void TGCounterLabel::PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label)
{
    // Merged text keeps to the designed bounds: its width follows the data, not the count.
    if (CaptionMerges()) {
        TGBaseLabel::PrintObject(report, x, y, label);
        return;
    }
    const QRect printed = PrintedRect();
    if (printed == BoundsRect())
        TGBaseLabel::PrintObject(report, x, y, label);
    else
        PrintWithin(report, x, y, printed);
}

QRect TGCounterLabel::PrintedRect() const
{
    const QRect bounds = BoundsRect();
    if (Angle() != 0)
        return bounds;
    // Only what the number grew since the run's first label widens the print: a counter the user
    // made narrower than its caption prints cut, as the screen shows it, and a wider number gains
    // just the width its growth needs.
    const int reach = CaptionReach();
    const int grown = reach
        - CaptionReach(textBefore_ + CounterNumberText(startingNumber_, leadingZeros_) + textAfter_);
    const int missing = std::min(grown, reach - bounds.width());
    if (missing <= 0)
        return bounds;
    int left = bounds.left();
    int right = bounds.left() + bounds.width();
    switch (Alignment()) {
    case taLeftJustify: right += missing; break;
    case taRightJustify: left -= missing; break;
    case taCenter:
        left -= missing / 2;
        right += missing - missing / 2;
        break;
    }
    // An object already reaching past an edge keeps its own extent there.
    const int labelWidth = Parent() ? Parent()->width() : right;
    left = std::max(left, std::min(0, bounds.left()));
    right = std::min(right, std::max(labelWidth, bounds.left() + bounds.width()));
    return QRect(left, bounds.top(), right - left, bounds.height());
}
