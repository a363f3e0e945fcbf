#include "platform/Prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPointer>

namespace platform {

namespace {

class DesktopPrompts final : public Prompts {
public:
    void Information(const QString& text) override
    {
        QMessageBox::information(DialogParent(), QStringLiteral("Information"), DisplayText(text));
    }

    void Error(const QString& text) override
    {
        QMessageBox::critical(DialogParent(), QStringLiteral("Tessaly"), DisplayText(text));
    }

    bool Question(const QString& text, const QString& caption) override
    {
        return QMessageBox::question(DialogParent(), caption, DisplayText(text),
                                     QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    }

    std::optional<QFont> ChooseFont(const QFont& initial) override
    {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, initial, DialogParent());
        if (!ok)
            return std::nullopt;
        return chosen;
    }

    std::optional<TColor> ChooseColor(TColor initial) override
    {
        const QColor chosen = QColorDialog::getColor(ToQColor(initial), DialogParent());
        if (!chosen.isValid())
            return std::nullopt;
        return FromQColor(chosen);
    }

    std::optional<QString> ChooseSaveFileName(const QString& caption, const QString& initialPath,
                                              const QString& filter) override
    {
        const QString chosen = QFileDialog::getSaveFileName(DialogParent(), caption, initialPath, filter);
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    }
};

DesktopPrompts& Desktop()
{
    static DesktopPrompts desktop;
    return desktop;
}

Prompts* installed = nullptr;
QPointer<QWidget> dialogParent;

} // namespace

Prompts& Prompts::Current() { return installed ? *installed : Desktop(); }

Prompts* Prompts::Install(Prompts* prompts)
{
    Prompts* previous = installed;
    installed = prompts;
    return previous;
}

void Prompts::SetDialogParent(QWidget* parent) { dialogParent = parent; }

QWidget* Prompts::DialogParent() { return dialogParent.data(); }

QString DisplayText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace platform
