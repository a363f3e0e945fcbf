#pragma once

// Every modal question the program asks goes through here: the information box, the question
// box and the common dialogs. The desktop implementation shows real dialogs; tests install their
// own implementation that records the questions and answers them.

#include <QFont>
#include <QString>
#include <optional>

#include "platform/Colors.h"

class QWidget;

namespace platform {

// The icon of a question box.
enum class QuestionIcon { Question, Information };

class Prompts {
public:
    virtual ~Prompts() = default;

    // Text, caption "Information", information icon, OK.
    virtual void Information(const QString& text) = 0;
    // Text, the given caption, information icon, OK.
    virtual void Notify(const QString& text, const QString& caption) = 0;
    // The standard error box: the error's message, caption "Tessaly", error icon, OK.
    virtual void Error(const QString& text) = 0;
    // Text, the given caption, `icon` (a question mark unless told), Yes and No; true for Yes.
    virtual bool Question(const QString& text, const QString& caption, QuestionIcon icon = QuestionIcon::Question) = 0;
    // The font dialog starting with `initial`, listing only outline (scalable) fonts when
    // `scalableOnly`; empty when cancelled.
    virtual std::optional<QFont> ChooseFont(const QFont& initial, bool scalableOnly) = 0;
    // The file dialog for an existing file, starting in `folder`; empty when cancelled.
    virtual QString ChooseOpenFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    // The file dialog for a file to write, proposing `proposedName` in `folder`, adding
    // `defaultSuffix` to names without one and asking before an existing file is replaced; empty
    // when cancelled.
    virtual QString ChooseSaveFileName(const QString& title, const QString& folder, const QString& proposedName,
                                       const QString& filter, const QString& defaultSuffix) = 0;
    // The colour dialog starting with `initial`; empty when cancelled.
    virtual std::optional<TColor> ChooseColor(TColor initial) = 0;
    // A line of text asked for under `label`, starting as `initial`; empty when cancelled.
    virtual std::optional<QString> AskText(const QString& caption, const QString& label, const QString& initial) = 0;

    // The implementation in force; the desktop one until a test installs another.
    static Prompts& Current();
    // Installs `prompts` (not owned) and returns the previous one; nullptr restores the desktop.
    static Prompts* Install(Prompts* prompts);
    // Parent window of the dialogs (the main window), so they are centred over it.
    static void SetDialogParent(QWidget* parent);
    static QWidget* DialogParent();
};

// Text with the quoted-text escapes of the program's messages (\r as a line break) made
// displayable: a carriage return alone becomes a line feed.
QString DisplayText(const QString& text);

} // namespace platform
