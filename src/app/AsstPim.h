#pragma once

// The quick tips assistant: a component of the main window that carries the how-do-I questions
// with their answers and shows them in its window (TAssistantPimForm) on request.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>

class QWidget;
class TAssistantPimForm;

struct TQuickTip {
    const char* Question;
    const char* Answer; // "\r\n" marks line breaks
};

// The main window's questions and answers, in the order they are offered.
std::span<const TQuickTip> MainWindowQuickTips();

class TAssistantPim : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    // `owner` is the window the assistant's window opens beside; it owns the component.
    explicit TAssistantPim(QWidget* owner);
    ~TAssistantPim() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }

    const QStringList& Questions() const { return questions_; }
    const QStringList& Answers() const { return answers_; }
    // Questions and answers are added in pairs, so both lists always have the same order.
    void AddTopic(const QString& question, const QString& answer);

    // Opens the window (created on first use) on the first page of the topics, beside the owner.
    // It does not wait: the window stays until the user closes it.
    void Show();
    // The window, once Show has created it.
    TAssistantPimForm* Window() const { return window_.get(); }

private:
    QWidget* owner_;
    QString caption_ = QStringLiteral("Quick Tips");
    QStringList questions_;
    QStringList answers_;
    std::unique_ptr<TAssistantPimForm> window_;
};
