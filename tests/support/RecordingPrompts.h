#pragma once

#include <QStringList>

#include "platform/Prompts.h"

// Answers every question of the program as told and records what was asked.
class RecordingPrompts : public platform::Prompts {
public:
    RecordingPrompts() { previous_ = Install(this); }
    ~RecordingPrompts() override { Install(previous_); }

    void Information(const QString& text) override { informations.append(text); }
    void Error(const QString& text) override { errors.append(text); }
    bool Question(const QString& text, const QString& caption) override
    {
        questions.append(caption + QLatin1Char('|') + text);
        return answerYes;
    }
    std::optional<QFont> ChooseFont(const QFont& initial) override
    {
        fontDialogStart = initial;
        return fontAnswer;
    }

    std::optional<platform::TColor> ChooseColor(platform::TColor initial) override
    {
        colorDialogStart = initial;
        return colorAnswer;
    }

    std::optional<QString> ChooseSaveFileName(const QString& caption, const QString&, const QString&) override
    {
        saveDialogs.append(caption);
        return saveFileAnswer;
    }

    bool answerYes = true;
    std::optional<QString> saveFileAnswer;
    QStringList saveDialogs;
    std::optional<platform::TColor> colorAnswer;
    platform::TColor colorDialogStart = -1;
    std::optional<QFont> fontAnswer;
    QFont fontDialogStart;
    QStringList informations;
    QStringList errors;
    QStringList questions;

private:
    Prompts* previous_ = nullptr;
};
