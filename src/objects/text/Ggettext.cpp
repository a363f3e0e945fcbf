/*
 * Builds the label text dialog: a prompt and a line edit with an insert-field button above it, and
 * a bottom panel holding the What's This, Ok, Cancel and Help buttons. Ok accepts and Cancel
 * rejects without touching the text. Help opens the help topic and leaves the dialog open. Each
 * time the dialog is shown, the focus is put in the edit.
 */
#include "objects/text/Ggettext.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <limits>

#include "objects/text/InsertFieldButton.h"
#include "platform/Help.h"
#include "platform/WhatsThis.h"

using namespace platform;

namespace {

// Every button sits on the panel's row at y 8, 75 by 25, with its What's This popup installed.
QPushButton* AddButton(QWidget* parent, const QString& caption, int x, const QString& whatsThis)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(x, 8, 75, 25);
    button->setWhatsThis(whatsThis);
    InstallWhatsThisPopup(button);
    return button;
}

} // namespace

TGetLabelText::TGetLabelText(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Text"));
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(356, 133);

    auto* prompt = new QLabel(QStringLiteral("Enter Text"), this);
    prompt->setGeometry(16, 14, 220, 16);
    labelText_ = new QLineEdit(this);
    labelText_->setObjectName(QStringLiteral("LabelText"));
    labelText_->setGeometry(16, 32, 321, 22);
    // Lifts QLineEdit's default 32767-character limit.
    labelText_->setMaxLength(std::numeric_limits<int>::max());
    labelText_->setWhatsThis(QStringLiteral("Enter the text you wish displayed here"));
    InstallWhatsThisPopup(labelText_);
    prompt->setBuddy(labelText_);
    // Given the edit it inserts into, and placed at the top right in line with the prompt.
    insertFieldButton_ = new TInsertFieldButton(labelText_, this);
    insertFieldButton_->setGeometry(242, 6, 95, 23);

    auto* buttonPanel = new QFrame(this);
    // Spans the dialog's last 41 pixels, from y 92 down to 133.
    buttonPanel->setGeometry(0, 92, 356, 41);
    QToolButton* whatsThis = MakeWhatsThisButton(buttonPanel);
    whatsThis->setGeometry(16, 8, 25, 25);
    // Buttons at x 102, 182 and 262 leave 5-pixel gaps, and the last ends at x 337, flush with the
    // edit's right edge (16 + 321).
    okButton_ = AddButton(buttonPanel, QStringLiteral("Ok"), 102,
                          QStringLiteral("Click to accept and return to the previous screen"));
    okButton_->setDefault(true);
    cancelButton_ = AddButton(buttonPanel, QStringLiteral("Cancel"), 182,
                              QStringLiteral("Click to cancel and return to the previous screen"));
    helpButton_ = AddButton(buttonPanel, QStringLiteral("Help"), 262,
                            QStringLiteral("Click to bring up Windows Help for the program"));
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton_, &QPushButton::clicked, this, [] { Help::ShowTopic(HelpTopic); });
}

void TGetLabelText::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base handling on every show, so typing starts in the edit even though Ok is
    // the default button.
    labelText_->setFocus();
}
