#pragma once

// "What's this?" help for controls: the text of a control (QWidget::whatsThis) reached either by
// right-clicking the control or through a "?" button that turns the next click into a question.

class QDialog;
class QPushButton;
class QRect;
class QString;
class QToolButton;
class QWidget;

namespace platform {

// Sets the control's "What's this?" text (quoted-text escapes made displayable) and its popup.
void Describe(QWidget* control, const QString& whatsThis);
void Describe(QWidget* control, const char* whatsThis);

// Gives `control` a right-click menu with one item, "What's this?", which shows the control's
// text beside it. The item is disabled while the control has no text.
void InstallWhatsThisPopup(QWidget* control);

// A "?" button, owned by `parent`, that enters "What's this?" mode: the next control clicked
// shows its text instead of acting.
QToolButton* MakeWhatsThisButton(QWidget* parent);

// The buttons every dialog has: "Ok" (default, object name "OKButton"), "Cancel"
// ("Cancelbutton", rejects), "Help" ("Helpbutton", shows `helpTopic`) and the "?" button
// ("MouseHelpButton"). The caller connects Ok and lays the buttons out.
struct DialogButtons {
    QPushButton* Ok;
    QPushButton* Cancel;
    QPushButton* Help;
    QToolButton* MouseHelp;
};
DialogButtons MakeDialogButtons(QDialog* dialog, int helpTopic, const char* okWhatsThis, const char* cancelWhatsThis);

// The dialog buttons in a row of their own, a panel at `bounds` along the dialog's foot: the "?"
// button at its left, then Ok, Cancel and Help from `okLeft`, all centred in the panel's height.
// Ok and Cancel "accept" and "cancel and return to the previous screen"; the caller connects Ok.
DialogButtons MakeButtonPanel(QDialog* dialog, int helpTopic, const QRect& bounds, int okLeft);

} // namespace platform
