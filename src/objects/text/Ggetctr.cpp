/*
 * Builds the counter settings dialog: two line edits for the text around the number, three
 * settling spin edits for the starting number, the repeat count and the leading zeros, and a
 * shared button panel. TSettlingSpinEdit loosens validation so that partial or out-of-range
 * numbers can be typed, and its fixup settles them when Qt interprets the text. OkButtonClick
 * forces that interpretation on all three fields before accepting, so the caller reads settled
 * values even from a field that still has the focus.
 */
#include "objects/text/Ggetctr.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <limits>

#include "platform/WhatsThis.h"

using namespace platform;

namespace {

// Shared by the caption and its field, so both give the same What's This text.
constexpr char StartingNumberHelp[] = "Enter the starting counter number here";
constexpr char RepeatForHelp[] = "Enter the number of labels to print before increasing the counter number";

// A spin edit that accepts digits and signs while they are typed and settles the text when it is
// interpreted (focus leaving, Enter, or the dialog's "Ok"): a number outside the bounds is pulled
// into them and anything that is not a number reads as `fallback`.
class TSettlingSpinEdit : public QSpinBox {
public:
    // fallback is the value that text which is not a number settles to. The dialog passes the
    // lower bound for RepeatFor (1) and LeadingZeros (0), and 0 for the unbounded starting number.
    TSettlingSpinEdit(QWidget* parent, const char* name, int minimum, int maximum, int fallback)
        : QSpinBox(parent)
        , fallback_(fallback)
    {
        setObjectName(QString::fromLatin1(name));
        setRange(minimum, maximum);
    }

protected:
    // Only characters other than digits and signs are Invalid and blocked while typing. Text the
    // base class accepts stays Acceptable, and anything else is Intermediate, so "1500" can be
    // typed into RepeatFor and settled later. The pattern lets signs appear anywhere, so "1-2" is
    // typeable.
    QValidator::State validate(QString& text, int& position) const override
    {
        static const QRegularExpression typeable(QStringLiteral("^[-+0-9]*$"));
        if (!typeable.match(text).hasMatch())
            return QValidator::Invalid;
        const QValidator::State state = QSpinBox::validate(text, position);
        return state == QValidator::Acceptable ? state : QValidator::Intermediate;
    }

    // Runs on intermediate text when it is interpreted. The text is parsed as 64-bit, so a number
    // beyond int range still parses and is clamped rather than falling back. Examples: "1500" in
    // RepeatFor becomes 999, while "-" or "12-3" fail to parse and become the fallback.
    void fixup(QString& text) const override
    {
        bool isNumber = false;
        const qlonglong typed = text.trimmed().toLongLong(&isNumber);
        text = QString::number(isNumber ? std::clamp<qlonglong>(typed, minimum(), maximum()) : fallback_);
    }

private:
    int fallback_;
};

QLabel* AddLabel(QWidget* parent, const QString& caption, const QRect& bounds)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(bounds);
    return label;
}

QLineEdit* AddTextEdit(QWidget* parent, const char* name, const QRect& bounds, const char* whatsThis)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(bounds);
    // Lifts QLineEdit's default 32767-character limit.
    edit->setMaxLength(std::numeric_limits<int>::max());
    Describe(edit, whatsThis);
    return edit;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the system buttons.
TGetCounter::TGetCounter(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Counter"));
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(304, 247);

    QLabel* beforeLabel = AddLabel(this, QStringLiteral("Text  before"), {16, 10, 264, 16});
    textBefore_ = AddTextEdit(this, "TextBefore", {16, 28, 264, 22},
                              "Enter the text to print before the counter value.\r\n\r\n"
                              "(be sure to include a space after the text if desired)");
    beforeLabel->setBuddy(textBefore_);

    QLabel* startLabel = AddLabel(this, QStringLiteral("Starting Number"), {16, 74, 121, 16});
    Describe(startLabel, StartingNumberHelp);
    // Spans the whole int range, so clamping only affects typed numbers beyond 32 bits;
    // non-numbers settle to 0.
    startingNumber_ = new TSettlingSpinEdit(this, "StartingNumber", std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max(), 0);
    startingNumber_->setGeometry(16, 92, 121, 22);
    Describe(startingNumber_, StartingNumberHelp);
    startLabel->setBuddy(startingNumber_);

    QLabel* repeatLabel = AddLabel(this, QStringLiteral("Repeat number for #of  labels?"), {160, 60, 128, 30});
    repeatLabel->setWordWrap(true);
    Describe(repeatLabel, RepeatForHelp);
    // Settles to 1..999; text that is not a number becomes 1.
    repeatFor_ = new TSettlingSpinEdit(this, "RepeatFor", 1, 999, 1);
    repeatFor_->setGeometry(160, 92, 121, 22);
    Describe(repeatFor_, RepeatForHelp);
    repeatLabel->setBuddy(repeatFor_);

    QLabel* afterLabel = AddLabel(this, QStringLiteral("Text after"), {16, 122, 260, 16});
    textAfter_ = AddTextEdit(this, "TextAfter", {16, 140, 260, 22},
                             "Enter the text to print after the counter value.\r\n\r\n"
                             "(be sure to include a space before the text if desired)");
    afterLabel->setBuddy(textAfter_);

    QLabel* zerosLabel = AddLabel(this, QStringLiteral("Leading zeros to "), {16, 175, 92, 16});
    // Settles to 0..9 digits; text that is not a number becomes 0.
    leadingZeros_ = new TSettlingSpinEdit(this, "LeadingZeros", 0, 9, 0);
    leadingZeros_->setGeometry(108, 172, 36, 22);
    Describe(leadingZeros_,
             "To have the counter number padded with leading zeros, enter the number of digits to pad "
             "here. \r\n\r\nFor example, a counter value of 12 padded to 4 digits prints as 0012; "
             "without padding it prints as 12.");
    zerosLabel->setBuddy(leadingZeros_);
    AddLabel(this, QStringLiteral("digits"), {150, 175, 60, 16});

    const DialogButtons buttons = MakeButtonPanel(this, HelpTopic, QRect(0, 204, 304, 43), 56);
    okButton_ = buttons.Ok;
    cancelButton_ = buttons.Cancel;
    helpButton_ = buttons.Help;
    mouseHelpButton_ = buttons.MouseHelp;
    // Only Ok is connected here, so that the number fields settle before accept.
    connect(okButton_, &QPushButton::clicked, this, &TGetCounter::OkButtonClick);

    // Explicit chain: the leading zeros field comes last, after Help, not in its on-screen
    // position.
    setTabOrder(textBefore_, startingNumber_);
    setTabOrder(startingNumber_, repeatFor_);
    setTabOrder(repeatFor_, textAfter_);
    setTabOrder(textAfter_, mouseHelpButton_);
    setTabOrder(mouseHelpButton_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    setTabOrder(cancelButton_, helpButton_);
    setTabOrder(helpButton_, leadingZeros_);
}

void TGetCounter::OkButtonClick()
{
    for (QSpinBox* field : {startingNumber_, repeatFor_, leadingZeros_})
        field->interpretText();
    accept();
}
