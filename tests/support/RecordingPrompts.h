/*
 * Stands in for the program's prompts. The constructor installs itself and keeps the prompts it
 * replaced, and the destructor reinstalls those, so nested instances must be destroyed in reverse
 * order. Each override appends what was asked to a public list or field and returns the answer
 * field a test set beforehand.
 */
#pragma once

#include <QStringList>

#include "platform/Prompts.h"

// Answers every question of the program as told and records what was asked.
class RecordingPrompts : public platform::Prompts {
public:
    RecordingPrompts() { previous_ = Install(this); }
    ~RecordingPrompts() override { Install(previous_); }

    void Information(const QString& text) override { informations.append(text); }
    void Notify(const QString& text, const QString& caption) override
    {
        // Caption and text are joined with '|', so a test expects strings like "Title|Message";
        // Question uses the same shape, and AskText joins caption and initial text.
        notices.append(caption + QLatin1Char('|') + text);
    }
    void Error(const QString& text) override { errors.append(text); }
    bool Question(const QString& text, const QString& caption,
                  platform::QuestionIcon icon = platform::QuestionIcon::Question) override
    {
        questions.append(caption + QLatin1Char('|') + text);
        questionIcons.append(icon);
        // Unless a test changes answerYes, every question is answered yes.
        return answerYes;
    }
    std::optional<QFont> ChooseFont(const QFont& initial, bool scalableOnly) override
    {
        fontDialogStart = initial;
        fontDialogScalableOnly = scalableOnly;
        // Stays nullopt unless a test sets fontAnswer; only the last call's initial font and
        // scalable flag are kept.
        return fontAnswer;
    }

    QString ChooseOpenFileName(const QString& title, const QString& folder, const QString&) override
    {
        fileDialogs.append(title);
        // Only the latest folder is kept, while each title, from open and save dialogs alike,
        // accumulates in fileDialogs.
        openFolder = folder;
        return openAnswer;
    }
    QString ChooseSaveFileName(const QString& title, const QString& folder, const QString& proposedName, const QString&,
                               const QString&) override
    {
        fileDialogs.append(title);
        saveFolder = folder;
        proposedSaveName = proposedName;
        return saveAnswer;
    }
    std::optional<platform::TColor> ChooseColor(platform::TColor initial) override
    {
        colorDialogStart = initial;
        return colorAnswer;
    }
    std::optional<QString> AskText(const QString& caption, const QString&, const QString& initial) override
    {
        textQuestions.append(caption + QLatin1Char('|') + initial);
        return textAnswer;
    }

    bool answerYes = true;
    QString openAnswer;
    QString openFolder;
    QString saveAnswer;
    QString proposedSaveName;
    QString saveFolder;
    QStringList fileDialogs;
    std::optional<platform::TColor> colorAnswer;
    // Stays -1 until ChooseColor records the colour the dialog started with.
    platform::TColor colorDialogStart = -1;
    std::optional<QFont> fontAnswer;
    QFont fontDialogStart;
    bool fontDialogScalableOnly = false;
    QStringList informations;
    QStringList notices;
    QStringList errors;
    QStringList questions;
    QList<platform::QuestionIcon> questionIcons;
    std::optional<QString> textAnswer;
    QStringList textQuestions;

private:
    Prompts* previous_ = nullptr;
};
