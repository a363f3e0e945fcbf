/*
 * Implements the shared base of the text property dialogs. The constructor sets the fixed frame
 * and ties the preview timer to RefreshPreview; subclasses then place the shared controls through
 * AddTextEdit, AddFontButtons and AddButtonRow. Edits only call FlagPreview, and the next timer
 * tick, or showing the dialog, runs the subclass's UpdatePreview once per flag. Window activation
 * calls the subclass's FormActivate before QDialog handles the event. The timer runs only between
 * show and hide.
 */
#include "objects/text/TextPropertiesDialog.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/Prompts.h"
#include "platform/WhatsThis.h"

using namespace platform;

namespace {

constexpr int LargestFontSize = 150;
constexpr int SmallestFontSize = 10;
constexpr int FontSizeStep = 5;

} // namespace

TTextPropertiesDialog::TTextPropertiesDialog(const QString& title, int helpTopic, bool flagged, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , helpTopic_(helpTopic)
    , previewFlagged_(flagged)
{
    setWindowTitle(title);
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    // Every control is placed with setGeometry at fixed coordinates, so the dialog size is fixed
    // to match them.
    setFixedSize(582, 423);

    previewTimer_.setInterval(PreviewInterval);
    connect(&previewTimer_, &QTimer::timeout, this, &TTextPropertiesDialog::RefreshPreview);
}

void TTextPropertiesDialog::RefreshPreview()
{
    // The flag is cleared before UpdatePreview runs, so a change flagged during the update still
    // triggers an update at the next tick.
    if (!previewFlagged_)
        return;
    previewFlagged_ = false;
    UpdatePreview();
}

bool TTextPropertiesDialog::event(QEvent* event)
{
    // This runs on every activation, not only the first, so the controls are reset from the
    // preview whenever the dialog becomes active again.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TTextPropertiesDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The refresh comes before the timer starts, so a dialog built with `flagged` true shows its
    // preview at once instead of after 200 ms.
    RefreshPreview();
    previewTimer_.start();
}

void TTextPropertiesDialog::hideEvent(QHideEvent* event)
{
    // The timer is stopped first, so no tick runs UpdatePreview while the dialog is hidden.
    previewTimer_.stop();
    QDialog::hideEvent(event);
}

void TTextPropertiesDialog::OkButtonClick()
{
    // Only the empty string is refused; a text of spaces passes.
    if (textEdit_->text().isEmpty()) {
        Prompts::Current().Information(QStringLiteral("Please enter some text"));
        textEdit_->setFocus();
        return;
    }
    accept();
}

bool TTextPropertiesDialog::FontSizeMayStep(int size, int points)
{
    // The test is on the current size, not on the result: a size of 148 may step up to 153, while
    // at 150 only a negative step passes. A step of zero never passes.
    return (points > 0 && size < LargestFontSize) || (points < 0 && size > SmallestFontSize);
}

void TTextPropertiesDialog::AddTextEdit(int left, int width, const std::function<void(const QString&)>& setCaption)
{
    textEdit_ = new QLineEdit(this);
    textEdit_->setGeometry(left, 26, width, 22);
    Describe(textEdit_, "Enter the text here");
    AddLabel(this, QStringLiteral("Text"), {left, 8, width, 16}, textEdit_);
    // setCaption runs before the flag is set, so the preview already holds the new text when the
    // next tick updates it.
    connect(textEdit_, &QLineEdit::textChanged, this, [this, setCaption](const QString& text) {
        setCaption(text);
        FlagPreview();
    });
}

void TTextPropertiesDialog::AddFontButtons(int left, int top)
{
    selectFontButton_ = new QPushButton(QStringLiteral("Select Font"), this);
    selectFontButton_->setGeometry(left, top, 90, 25);
    Describe(selectFontButton_, "Click here to change the font");
    connect(selectFontButton_, &QPushButton::clicked, this, [this] { ChooseFont(); });

    constexpr char SizeHelp[] = "Click the up or down arrow to increase or decrease the font size by 5 points";
    sizeUpButton_ = AddArrowButton(this, Qt::UpArrow, {left + 95, top, 18, 13}, SizeHelp);
    sizeDownButton_ = AddArrowButton(this, Qt::DownArrow, {left + 95, top + 13, 18, 12}, SizeHelp);
    connect(sizeUpButton_, &QToolButton::clicked, this, [this] { StepFontSize(FontSizeStep); });
    connect(sizeDownButton_, &QToolButton::clicked, this, [this] { StepFontSize(-FontSizeStep); });
}

void TTextPropertiesDialog::AddButtonRow(int left, int top)
{
    const DialogButtons buttons = MakeDialogButtons(this, helpTopic_,
                                                    "Click to accept and return to the previous screen",
                                                    "Click to cancel and return to the previous screen");
    okButton_ = buttons.Ok;
    cancelButton_ = buttons.Cancel;
    helpButton_ = buttons.Help;
    mouseHelpButton_ = buttons.MouseHelp;
    mouseHelpButton_->setGeometry(left, top, 25, 25);
    // Example with left 320: "?" at 320, Ok at 350, Cancel at 425 and Help at 500, each 70 wide
    // with gaps of 5.
    int x = left + 30;
    for (QPushButton* button : {okButton_, cancelButton_, helpButton_}) {
        button->setGeometry(x, top, 70, 25);
        x += 75;
    }
    // Ok goes through OkButtonClick rather than straight to accept, so an empty text is refused.
    connect(okButton_, &QPushButton::clicked, this, &TTextPropertiesDialog::OkButtonClick);
}

QLabel* TTextPropertiesDialog::AddLabel(QWidget* parent, const QString& caption, const QRect& bounds, QWidget* buddy)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(bounds);
    // A null buddy leaves the label without one.
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QToolButton* TTextPropertiesDialog::AddArrowButton(QWidget* parent, Qt::ArrowType arrow, const QRect& bounds,
                                                   const char* whatsThis)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setGeometry(bounds);
    Describe(button, whatsThis);
    return button;
}
