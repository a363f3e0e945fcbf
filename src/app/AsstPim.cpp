/*
 * Holds the quick tips assistant's questions and answers and opens its window beside the owner
 * widget. Topics go in through AddTopic as two lists kept in step, and the ten built-in pairs are
 * reached through MainWindowQuickTips. Show creates the TAssistantPimForm on its first call. On
 * every call it hands the window the current caption and topics, places it with
 * AssistantWindowPosition and brings it to the front, so topics added between calls appear the
 * next time it opens.
 */
#include "app/AsstPim.h"

#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include "app/AsstPimForm.h"

namespace {

// Questions 8 and 9 keep their trailing blanks: they are the texts the topic buttons show.
const TQuickTip QuickTips[] = {
    {"How do I create a new label?",
     "To create a new label, select New from the File menu, and then select either the From Template or "
     "User Defined Layout option. \r\n"
     "\r\n"
     "If you select the From Template option, you will be taken to the  Select Label Template dialog to "
     "choose from a predefined list of Avery templates. \r\n"
     "\r\n"
     "If you select the User Defined Layout option, you will be taken to the  User Defined Label Layout "
     "dialog where you can enter the label dimensions and layout manually.  \r\n"
     "\r\n"
     "After selecting or defining the label layout, the label size and layout will change in the Label "
     "Design Area.\r\n"},
    {"How do I change the type of label without erasing the contents?",
     "Select Change Label Layout from the Edit menu, and either the From Template or User Defined Layout "
     "option. \r\n"
     "\r\n"
     "If you select the From Template option, you will be taken to the  Select Label Template dialog to "
     "choose from a predefined list of Avery templates.\r\n"
     "\r\n"
     "If you select the User Defined Layout option, you will be taken to the  User Defined Label Layout "
     "dialog where you can enter the label dimensions and layout manually.  \r\n"
     "\r\n"
     "After selecting or defining the label layout, the label size and layout will change in the Label "
     "Design Area.\r\n"},
    {"How do I add items to the label?",
     "Select one of the drawing tools from the toolbar by clicking on it. The tool button you have "
     "pressed becomes selected (depressed), showing that you may now draw with that tool on the drawing "
     "area. \r\n"
     "\r\n"
     "Place the mouse over the blank surface, and press down with the left mouse button where you wish "
     "the object to start. While holding down the left mouse button, move the mouse cursor to the "
     "position where you wish the object to end, and then release the mouse button. A new object is "
     "created on the drawing area, and the Pointer Tool is now selected (depressed), showing that you can "
     "again select and move objects using the mouse. \r\n"
     "\r\n"
     "Some of the objects will present a dialog immediately upon being created (for instance, the text "
     "object), and some will not. \r\n"},
    {"How do I select a drawing object?",
     "To select an object, click on it using the LEFT MOUSE BUTTON. \r\n"
     "\r\n"
     "Eight little squares called 'handles' will appear around the object, showing that it is selected. "},
    {"How do I change an object's properties?",
     "To change an object's properties, click on it using the RIGHT MOUSE BUTTON. \r\n"
     "\r\n"
     "A properties menu will appear. \r\n"
     "\r\n"
     "Select the property you wish to change from the properties menu."},
    {"How do I change the font for an object?",
     "To change an object's font, click on it using the RIGHT MOUSE BUTTON.\r\n"
     "\r\n"
     "A properties menu will appear. \r\n"
     "\r\n"
     "Select FONT from the properties menu, and you will be shown a Windows Font dialog.\r\n"},
    {"How do I change the color of an object?",
     "To change an object's color, click on it using the RIGHT MOUSE BUTTON. \r\n"
     "\r\n"
     "A properties menu will appear. \r\n"
     "\r\n"
     "Select the appropriate color setting from the properties menu, and you will be shown a Windows "
     "Color dialog.\r\n"
     "\r\n"
     "For some objects, you must select Properties from the Properties menu, to bring up the Properties "
     "dialog."},
    {"How do I move an object?                    ",
     "To move an object, click on it using the LEFT MOUSE BUTTON. \r\n"
     "\r\n"
     "Eight little squares called 'handles' will appear around the object. \r\n"
     "\r\n"
     "You can then simply hold the LEFT MOUSE BUTTON down on the object and drag it to where you like. "
     "\r\n"
     "\r\n"
     "Release the mouse button when finished."},
    {"How do I resize an object?                  ",
     "To resize an object, click on it using the LEFT MOUSE BUTTON. \r\n"
     "\r\n"
     "Eight little squares called 'handles' will appear around the object. \r\n"
     "\r\n"
     "You can then simply hold the LEFT MOUSE BUTTON down on one of these handles and resize it it to the "
     "size you like. \r\n"
     "\r\n"
     "Release the mouse button when finished."},
    {"How do I zoom the view in and out?",
     "There is a small  button on the toolbar with a plus (+) on top and a minus (-) on the bottom, with "
     "a percentage (%) display next to it. Click on the plus button to increase the zoom, or the minus "
     "button to decrease the zoom. You may also use the Page Up and Page Down keys to zoom in and out.\r\n"
     " \r\n"
     "Note: WYSIWYG printing results are best at 100%.\r\n"},
};

// The top of the owner's client area on the screen: below the menu bar of a main window.
int ClientTop(const QWidget& owner)
{
    // qobject_cast yields null for any owner that is not a QMainWindow, and a main window without
    // a central widget also falls back to the owner itself, whose own top is then used.
    const auto* main = qobject_cast<const QMainWindow*>(&owner);
    const QWidget* client = main && main->centralWidget() ? main->centralWidget() : &owner;
    // Mapping the client's origin to global coordinates gives a screen y; for a main window the
    // central widget starts below its menu bar and top toolbars.
    return client->mapToGlobal(QPoint(0, 0)).y();
}

} // namespace

// The span views the static table, so it stays valid for the whole run and gives the entries in
// table order.
std::span<const TQuickTip> MainWindowQuickTips() { return QuickTips; }

// The QObject parent makes the owner delete the component along with itself; owner_ is a plain
// pointer that Show dereferences, so it must not be null when Show is called.
TAssistantPim::TAssistantPim(QWidget* owner)
    : QObject(owner)
    , owner_(owner)
{
}

// Defined here rather than in the header because destroying window_ needs TAssistantPimForm as a
// complete type, and only this file includes it.
TAssistantPim::~TAssistantPim() = default;

// Nothing is checked: empty texts and repeated questions are kept, and an open window shows a new
// topic only after the next Show.
void TAssistantPim::AddTopic(const QString& question, const QString& answer)
{
    questions_ << question;
    answers_ << answer;
}

void TAssistantPim::Show()
{
    // The window has no parent, so window_ alone owns it and it goes when the component does;
    // closing it only hides it, so later calls reuse the same window.
    if (!window_)
        window_ = std::make_unique<TAssistantPimForm>();
    window_->SetTitle(caption_);
    // SetTopics also puts the window back on the first page of topics and the main page, so every
    // Show starts there, even if an answer was left open.
    window_->SetTopics(questions_, answers_);
    const QScreen* screen = owner_->screen();
    // The position is clamped against the geometry of the screen the owner is on, not the primary
    // screen.
    window_->move(
        AssistantWindowPosition(owner_->frameGeometry(), ClientTop(*owner_), window_->size(), screen->geometry()));
    // Calling raise after show also brings an already open window back above the windows that
    // cover it.
    window_->show();
    window_->raise();
}
