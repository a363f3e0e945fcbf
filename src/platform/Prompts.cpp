/*
 * Routes every modal prompt to one implementation chosen at run time. Prompts::Current returns the
 * installed implementation when one is set, otherwise a DesktopPrompts created on first use that
 * shows Qt's standard dialogs. Desktop dialogs are parented to the window given to
 * SetDialogParent, held through a QPointer so a destroyed window yields a null parent instead of a
 * dangling pointer, and message texts pass through DisplayText first. Install swaps the
 * implementation and returns the previous one so the caller can put it back.
 */
#include "platform/Prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace platform {

namespace {

// Each method blocks in a modal dialog and reports cancelling as an empty optional or an empty
// string.
class DesktopPrompts final : public Prompts {
public:
    void Information(const QString& text) override { Notify(text, QStringLiteral("Information")); }

    void Notify(const QString& text, const QString& caption) override
    {
        QMessageBox::information(DialogParent(), caption, DisplayText(text));
    }

    void Error(const QString& text) override
    {
        QMessageBox::critical(DialogParent(), QStringLiteral("Tessaly"), DisplayText(text));
    }

    bool Question(const QString& text, const QString& caption, QuestionIcon icon = QuestionIcon::Question) override
    {
        // Only QuestionIcon::Information selects the information icon. Any result other than Yes,
        // including closing the box, counts as No.
        QMessageBox box(icon == QuestionIcon::Information ? QMessageBox::Information : QMessageBox::Question, caption,
                        DisplayText(text), QMessageBox::Yes | QMessageBox::No, DialogParent());
        return box.exec() == QMessageBox::Yes;
    }

    std::optional<QFont> ChooseFont(const QFont& initial, bool scalableOnly) override
    {
        bool ok = false;
        // Default options list every font; ScalableFonts restricts the list to outline fonts.
        const QFontDialog::FontDialogOptions options = scalableOnly ? QFontDialog::ScalableFonts
                                                                    : QFontDialog::FontDialogOptions();
        const QFont chosen = QFontDialog::getFont(&ok, initial, DialogParent(), QString(), options);
        // ok is false after cancelling, and the font returned then is discarded.
        if (!ok)
            return std::nullopt;
        return chosen;
    }

    QString ChooseOpenFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        QFileDialog dialog(DialogParent(), title, folder, filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // value(0) gives an empty string if the selection is empty, matching the cancelled result.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    QString ChooseSaveFileName(const QString& title, const QString& folder, const QString& proposedName,
                               const QString& filter, const QString& defaultSuffix) override
    {
        QFileDialog dialog(DialogParent(), title, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A typed name without a suffix gets `defaultSuffix` appended, so "labels" becomes
        // "labels.<suffix>".
        dialog.setDefaultSuffix(defaultSuffix);
        dialog.selectFile(proposedName);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    std::optional<TColor> ChooseColor(TColor initial) override
    {
        const QColor chosen = QColorDialog::getColor(ToQColor(initial), DialogParent());
        // getColor returns an invalid QColor on cancel, which maps to nullopt.
        if (!chosen.isValid())
            return std::nullopt;
        return FromQColor(chosen);
    }

    std::optional<QString> AskText(const QString& caption, const QString& label, const QString& initial) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(DialogParent(), caption, label, QLineEdit::Normal, initial, &ok);
        // ok tells cancelling apart from accepting an empty line, which is returned as a present
        // empty string.
        return ok ? std::optional<QString>(text) : std::nullopt;
    }
};

DesktopPrompts& Desktop()
{
    // Created on the first Current() call made while nothing is installed.
    static DesktopPrompts desktop;
    return desktop;
}

// Not owned: the caller keeps the installed object alive for as long as it stays installed.
Prompts* installed = nullptr;
// QPointer clears itself when the widget is destroyed.
QPointer<QWidget> dialogParent;

} // namespace

Prompts& Prompts::Current() { return installed ? *installed : Desktop(); }

Prompts* Prompts::Install(Prompts* prompts)
{
    // For example, the first Install(&fake) returns nullptr, and Install(nullptr) afterwards
    // restores the desktop dialogs.
    Prompts* previous = installed;
    installed = prompts;
    return previous;
}

void Prompts::SetDialogParent(QWidget* parent) { dialogParent = parent; }

// Null when no parent is set or the window is gone, so the dialogs become top-level windows.
QWidget* Prompts::DialogParent() { return dialogParent.data(); }

QString DisplayText(const QString& text)
{
    QString shown = text;
    // "\r\n" is replaced first so a CR-LF pair becomes one line feed: "a\r\nb" gives "a\nb", not
    // "a\n\nb".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace platform
