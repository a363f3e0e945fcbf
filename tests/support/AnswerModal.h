#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Answers the next modal dialog of type T once it is on screen, active (dialogs set themselves up
// when they are first activated, which under load comes a little after they are shown) and
// `ready` says it may be answered (a print status window, for example, only once its run has
// finished).
template<typename T>
void AnswerModal(std::function<void(T*)> answer, std::function<bool(T*)> ready = {})
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, ready] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog && dialog->isActiveWindow() && (!ready || ready(dialog))) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}
