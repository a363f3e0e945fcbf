/*
 * Builds the printer fine-tuning dialog and holds the rules for its four nudges. The constructor
 * lays out four framed panels in a two-by-two grid. Each panel has a two-arrow spinner, a bold
 * value caption and an explanation. Each arrow click goes through Value to change one field of the
 * working copy nudges_, and then ShowValues rewrites all four captions from it. The free functions
 * NudgeCaption, NudgeAfterDownArrow and NudgeAfterUpArrow hold the text and range rules. Ok
 * accepts, Cancel rejects, and Default only resets the working copy.
 */
#include "print/Printft.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Help.h"
#include "platform/WhatsThis.h"

namespace {

constexpr int HelpTopicFineTuning = 1092;
// The limit of the spin range in each direction is 8/32, a quarter inch. Both arrow rules use it,
// so the range is -8 to 8.
constexpr std::int32_t LargestNudge = 8;

// The panel text and the What's This text for vertical spacing differ only in layout: the second
// puts the note in its own paragraph.
const char* const VerticalSpacingExplanation =
    "Increase or decrease to adjust vertical spacing between labels.( You may need to adjust this if "
    "printing \"creeps\" between the top and bottom labels.)";
const char* const VerticalSpacingWhatsThis =
    "Increase or decrease to adjust vertical spacing between labels.\r\n\r\nNOTE: You may need to adjust "
    "this if printing \"creeps\" between the top and bottom labels.";

} // namespace

// Widening to 64 bits before qAbs keeps the most negative int32 from overflowing. Example: -3
// gives Decrease by 3/32" and 5 gives Increase by 5/32".
QString NudgeCaption(std::int32_t nudge)
{
    if (nudge == 0)
        return QStringLiteral("None");
    const QString amount = QString::number(qAbs(qint64(nudge))) + QStringLiteral("/32\"");
    return (nudge > 0 ? QStringLiteral("Increase by ") : QStringLiteral("Decrease by ")) + amount;
}

// At 8 the value stays. Below -8 it still climbs one step, so -10 becomes -9, while a value above
// 8 stays put.
std::int32_t NudgeAfterDownArrow(std::int32_t nudge) { return nudge < LargestNudge ? nudge + 1 : nudge; }

// Stops at -8: -7 becomes -8 and -8 stays. Any value of -7 or more drops by one, so 10 becomes 9.
std::int32_t NudgeAfterUpArrow(std::int32_t nudge) { return nudge >= -LargestNudge + 1 ? nudge - 1 : nudge; }

// The working copy starts as a copy of the given nudges. The flags give the window a title bar
// with no close button.
TPrintFineTune::TPrintFineTune(const TPrinterNudges& nudges, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , nudges_(nudges)
{
    setWindowTitle(QStringLiteral("Printer Fine-Tuning"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(480, 347);

    // The top row holds the two margin nudges and the bottom row the two spacing nudges. Each
    // panel registers its value caption under its Nudge.
    auto* grid = new QGridLayout;
    grid->addWidget(BuildNudgePanel(TopMargin, QStringLiteral("Top Margin nudge"),
                                    QStringLiteral("Increase or decrease to adjust where vertical printing starts. "),
                                    QStringLiteral("TopMarginSpinner"),
                                    QStringLiteral("Increase or decrease to adjust where vertical printing starts. ")),
                    0, 0);
    grid->addWidget(
        BuildNudgePanel(LeftMargin, QStringLiteral("Left Margin nudge"),
                        QStringLiteral("Increase or decrease to adjust where horizontal printing starts. "),
                        QStringLiteral("LeftMarginSpinner"),
                        QStringLiteral("Increase or decrease to adjust where horizontal printing starts. ")),
        0, 1);
    grid->addWidget(BuildNudgePanel(VerticalSpacing, QStringLiteral("Vertical Spacing"),
                                    QString::fromLatin1(VerticalSpacingExplanation),
                                    QStringLiteral("VerticalSpacingSpinner"),
                                    QString::fromLatin1(VerticalSpacingWhatsThis)),
                    1, 0);
    grid->addWidget(BuildNudgePanel(HorizontalSpacing, QStringLiteral("Horizontal Spacing"),
                                    QStringLiteral("Increase or decrease to adjust horizontal spacing between labels "),
                                    QStringLiteral("HorizontalSpacingSpinner"),
                                    QStringLiteral("Increase or decrease to adjust horizontal spacing between labels")),
                    1, 1);

    okButton_ = new QPushButton(QStringLiteral("Ok"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    // Ok is the default button. Every button's autoDefault is cleared below, so Enter presses Ok
    // whichever button has the focus.
    okButton_->setDefault(true);
    platform::Describe(okButton_, QStringLiteral("Click to accept changes and return to the previous screen"));
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("Cancelbutton"));
    platform::Describe(cancelButton_, QStringLiteral("Click to cancel and return to the previous screen"));
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // Default resets the working copy to zeros, not to the nudges the dialog was opened with.
    // Cancel can still drop the result.
    defaultButton_ = new QPushButton(QStringLiteral("Default"), this);
    defaultButton_->setObjectName(QStringLiteral("DefaultButton"));
    platform::Describe(defaultButton_, QStringLiteral("Click here to return all values to their defaults"));
    connect(defaultButton_, &QPushButton::clicked, this, &TPrintFineTune::DefaultButtonClick);

    auto* helpButton = new QPushButton(QStringLiteral("Help"), this);
    helpButton->setObjectName(QStringLiteral("Helpbutton"));
    platform::Describe(helpButton, QStringLiteral("Click to bring up Windows Help for the program"));
    // Opens help at HelpTopicFineTuning.
    connect(helpButton, &QPushButton::clicked, this, [] { platform::Help::ShowTopic(HelpTopicFineTuning); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {okButton_, cancelButton_, defaultButton_, helpButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addWidget(platform::MakeWhatsThisButton(this));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
}

// Builds one framed panel and leaves its value label in valueCaptions_[nudge], which ShowValues
// fills in later. The label stays empty until then.
QWidget* TPrintFineTune::BuildNudgePanel(Nudge nudge, const QString& title, const QString& explanation,
                                         const QString& spinnerName, const QString& whatsThis)
{
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Plain);

    auto* titleBar = new QLabel(title, panel);
    titleBar->setAlignment(Qt::AlignCenter);
    titleBar->setAutoFillBackground(true);
    titleBar->setBackgroundRole(QPalette::Highlight);
    titleBar->setForegroundRole(QPalette::HighlightedText);

    // The spin button: the up arrow decreases the nudge, the down arrow increases it.
    auto* spinner = new QWidget(panel);
    spinner->setObjectName(spinnerName);
    platform::Describe(spinner, whatsThis);
    auto* up = new QToolButton(spinner);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName(spinnerName + QStringLiteral("Up"));
    auto* down = new QToolButton(spinner);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName(spinnerName + QStringLiteral("Down"));
    // The lambdas capture the enum by value, so each arrow edits only its own panel's field.
    connect(up, &QToolButton::clicked, this, [this, nudge] { UpArrowClick(nudge); });
    connect(down, &QToolButton::clicked, this, [this, nudge] { DownArrowClick(nudge); });
    auto* arrows = new QVBoxLayout(spinner);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);

    auto* value = new QLabel(panel);
    QFont valueFont(QStringLiteral("Arial"), 12);
    valueFont.setBold(true);
    value->setFont(valueFont);
    value->setStyleSheet(QStringLiteral("color: black;"));
    // Indexing by the enum relies on its four values being 0 to 3, which matches the array's size.
    valueCaptions_[nudge] = value;

    auto* text = new QLabel(explanation, panel);
    text->setWordWrap(true);

    auto* row = new QHBoxLayout;
    row->addWidget(spinner);
    row->addWidget(value, 1);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(1, 1, 1, 4);
    layout->addWidget(titleBar);
    layout->addLayout(row);
    layout->addStretch();
    layout->addWidget(text);
    return panel;
}

// Returns a reference into the working copy, so the click handlers read and write the same field.
// An out-of-range Nudge falls through to the top margin field.
std::int32_t& TPrintFineTune::Value(Nudge nudge)
{
    switch (nudge) {
    case TopMargin: return nudges_.TopMarginNudge;
    case LeftMargin: return nudges_.LeftMarginNudge;
    case VerticalSpacing: return nudges_.VerticalSpacing;
    case HorizontalSpacing: return nudges_.HorizontalSpacing;
    }
    return nudges_.TopMarginNudge;
}

void TPrintFineTune::DownArrowClick(Nudge nudge)
{
    // Reads, steps and writes back the value, then refreshes every caption rather than just this
    // one.
    Value(nudge) = NudgeAfterDownArrow(Value(nudge));
    ShowValues();
}

void TPrintFineTune::UpArrowClick(Nudge nudge)
{
    Value(nudge) = NudgeAfterUpArrow(Value(nudge));
    ShowValues();
}

void TPrintFineTune::DefaultButtonClick()
{
    // TPrinterNudges{} sets all four fields to zero, so every caption then reads None.
    nudges_ = TPrinterNudges{};
    ShowValues();
}

void TPrintFineTune::ShowValues()
{
    // Needs all four captions, which the constructor builds; before that the array holds nulls.
    for (const Nudge nudge : {TopMargin, LeftMargin, VerticalSpacing, HorizontalSpacing})
        valueCaptions_[nudge]->setText(NudgeCaption(Value(nudge)));
}

// The captions first get their text here, after the base handler, and are refreshed from the
// working copy on each show.
void TPrintFineTune::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ShowValues();
}
