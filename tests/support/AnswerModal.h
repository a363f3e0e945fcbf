#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Answers the next modal dialog of type T once it is on screen, active (dialogs set themselves up
// when they are first activated, which under load comes a little after they are shown) and
// `ready` says it may be answered (a print status window, for example, only once its run has
// finished).
// With `beforeActivation`, the dialog is answered as soon as it is shown, before it sets itself up
// (to stop a print run before it starts, for example).
template <typename T>
void AnswerModal(std::function<void(T*)> answer, std::function<bool(T*)> ready = {}, bool beforeActivation = false)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, ready, beforeActivation] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog && (beforeActivation || dialog->isActiveWindow()) && (!ready || ready(dialog))) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}
