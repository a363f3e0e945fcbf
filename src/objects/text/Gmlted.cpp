/*
 * Builds the multi-line text dialog: a memo filling the window above a fixed-height panel that
 * holds the mouse-help, insert-field, Ok, Cancel and Help buttons. Each memo edit emits
 * textChanged, which runs LimitLength; LimitLength compares the new length with lastLength_, the
 * length after the previous change. An event filter on the memo turns Ctrl+Tab into a typed tab.
 * TextFromLines and LinesFromText convert between a list of lines and the memo's text.
 */
#include "objects/text/Gmlted.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "objects/text/InsertFieldButton.h"
#include "platform/Colors.h"
#include "platform/Fonts.h"
#include "platform/WhatsThis.h"

using namespace platform;

TMultiLineTextEditor::TMultiLineTextEditor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Multi-line Text Editor"));
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    resize(342, 243);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo"));
    // Tab walks the dialog's controls as everywhere else; Ctrl+Tab types a tab.
    memo_->setTabChangesFocus(true);
    memo_->installEventFilter(this);
    Describe(memo_, "Enter the multi-line text here. You will be able to enter a maximum of 255 characters.");
    connect(memo_, &QPlainTextEdit::textChanged, this, &TMultiLineTextEditor::LimitLength);

    auto* buttonPanel = new QWidget(this);
    buttonPanel->setFixedHeight(49);
    const DialogButtons buttons = MakeDialogButtons(this, HelpTopic,
                                                    "Click to accept and return to the previous screen",
                                                    "Click to cancel and return to the previous screen");
    okButton_ = buttons.Ok;
    cancelButton_ = buttons.Cancel;
    helpButton_ = buttons.Help;
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    insertFieldButton_ = new TInsertFieldButton(memo_, buttonPanel);
    auto* row = new QHBoxLayout(buttonPanel);
    row->addWidget(buttons.MouseHelp);
    row->addWidget(insertFieldButton_);
    row->addStretch(1);
    // The buttons come from MakeDialogButtons and are reparented into the panel, so that they sit
    // in its row.
    for (QPushButton* button : {okButton_, cancelButton_, helpButton_}) {
        button->setParent(buttonPanel);
        row->addWidget(button);
    }
    buttons.MouseHelp->setParent(buttonPanel);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(memo_, 1);
    column->addWidget(buttonPanel);
}

bool TMultiLineTextEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == memo_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl must be the only modifier, so Ctrl+Shift+Tab is not turned into a tab.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            memo_->insertPlainText(QStringLiteral("\t"));
            // Consuming the key keeps the memo from handling it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMultiLineTextEditor::SetMemoFont(const CanvasFont& font)
{
    memo_->setFont(ToPointFont(font));
    // A QFont holds no colour, so the font's colour goes into the memo's text palette.
    QPalette palette = memo_->palette();
    palette.setColor(QPalette::Text, ToQColor(font.Color));
    memo_->setPalette(palette);
}

void TMultiLineTextEditor::SetLines(const QStringList& lines)
{
    const QString text = TextFromLines(lines);
    // This is set before setPlainText, whose textChanged signal then finds an excess of zero, so
    // text put in by the program is never trimmed.
    lastLength_ = text.size();
    memo_->setPlainText(text);
}

QStringList TMultiLineTextEditor::Lines() const { return LinesFromText(memo_->toPlainText()); }

void TMultiLineTextEditor::LimitLength()
{
    const qsizetype length = memo_->toPlainText().size();
    // Example: lastLength_ 250 and a paste of 10 characters give a length of 260, and min(6, 10)
    // takes back 6. Text set at 300 with 1 character typed gives min(46, 1), which removes only
    // that character.
    const qsizetype excess = std::min(length - MaxLength, length - lastLength_);
    lastLength_ = length;
    if (excess <= 0)
        return;
    // What was just typed or pasted ends at the cursor.
    QTextCursor cursor = memo_->textCursor();
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, static_cast<int>(excess));
    cursor.removeSelectedText();
    memo_->setTextCursor(cursor);
}

QString TextFromLines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

QStringList LinesFromText(const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    // split always returns at least one element: "a\n" gives ["a", ""], and an empty text gives
    // [""]. Removing the trailing empty element leaves ["a"] and no lines.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
