#pragma once

// The counter label: a single-line text object that prints a sequential number, such as No. 1000
// on the first label of a print run, No. 1001 on the next and so on. Its caption is built from a
// text before, the current number (optionally zero-padded to a count of digits) and a text after;
// a number may stay on several consecutive labels before it increases. The print run returns
// every counter to its starting number first and steps it after each printed label position.

#include <QString>

#include "objects/text/Gpbasel.h"

class TGCounterLabel : public TGBaseLabel {
    Q_OBJECT
    // Stored after the text label's properties, always written (no declared defaults). The numbers
    // are 32-bit signed, as in the label files.
    Q_PROPERTY(QString TextBefore READ TextBefore WRITE SetTextBefore)
    Q_PROPERTY(QString TextAfter READ TextAfter WRITE SetTextAfter)
    Q_PROPERTY(int Startingnumber READ Startingnumber WRITE SetStartingnumber)
    Q_PROPERTY(int RepeatEach READ RepeatEach WRITE SetRepeatEach)
    Q_PROPERTY(int LeadingZeros READ LeadingZeros WRITE SetLeadingZeros)

public:
    static constexpr int ToolStartingNumber = 1000;

    Q_INVOKABLE explicit TGCounterLabel(QObject* owner);

    QString TextBefore() const { return textBefore_; }
    void SetTextBefore(const QString& text);
    QString TextAfter() const { return textAfter_; }
    void SetTextAfter(const QString& text);
    int Startingnumber() const { return startingNumber_; }
    // A changed starting number also returns the counter to it.
    void SetStartingnumber(int number);
    // Labels in a row that carry the same number; 0 or less keeps the starting number for good.
    int RepeatEach() const { return repeatEach_; }
    void SetRepeatEach(int count);
    // The minimum count of digits; 0 or less pads nothing.
    int LeadingZeros() const { return leadingZeros_; }
    void SetLeadingZeros(int digits);

    // The number the label shows now, and how many labels have carried it since it last changed.
    int CurrentNumber() const { return currentNumber_; }
    int RepeatCount() const { return repeatCount_; }

    // Rebuilds the caption from the texts and the current number, and refits the size to it.
    void FormatCounter();
    // The "Counter Settings" dialog; on "Ok" the new settings and, unturned, a width fitted to them.
    virtual void EditCounter();

    void Loaded() override;
    void BuildMenu() override;
    void NextCount() override;
    void ResetCount() override;
    // Prints within PrintedRect.
    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;
    // Where a print of the current number goes, in panel pixels: the bounds, except that an
    // unturned counter whose number grew wider than them is widened for this print, away from its
    // alignment by the missing width, but never past the label's edges.
    QRect PrintedRect() const;

private:
    // Step of the setters (StoreChanged): the caption follows the counter's settings.
    auto Reformat()
    {
        return [this] { FormatCounter(); };
    }

    QString textBefore_;
    QString textAfter_;
    int startingNumber_ = 1;
    int repeatEach_ = 1;
    int leadingZeros_ = 0;
    int currentNumber_ = 1;
    int repeatCount_ = 0;
};

// The number as the counter shows it: plain decimal, or with at least `leadingZeros` digits
// padded on the left with zeros (a minus sign goes in front of the zeros). Padding never
// truncates and never uses blanks.
QString CounterNumberText(int number, int leadingZeros);
