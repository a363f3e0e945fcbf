#pragma once

// "What's this?" help for controls: the text of a control (QWidget::whatsThis) reached either by
// right-clicking the control or through a "?" button that turns the next click into a question.

class QToolButton;
class QWidget;

namespace platform {

// Gives `control` a right-click menu with one item, "What's this?", which shows the control's
// text beside it. The item is disabled while the control has no text.
void InstallWhatsThisPopup(QWidget* control);

// A "?" button, owned by `parent`, that enters "What's this?" mode: the next control clicked
// shows its text instead of acting.
QToolButton* MakeWhatsThisButton(QWidget* parent);

} // namespace platform
