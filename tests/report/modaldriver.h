// Driving modal dialogs in tests: act on a dialog once it shows, and never
// hang when it does not.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace reporttest {

inline void closeAllModals()
{
    for (int guard = 0; guard < 20; ++guard) {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }
}

// Calls act on the first shown modal widget of type T; fails the test and
// closes every modal widget when none shows up in time.
template <class T>
void onModal(std::function<void(T*)> act, int timeoutMs = 10000)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, act] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(w);
            return;
        }
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " appeared";
            closeAllModals();
        }
    });
    timer->start();
}

// Fails the test and closes every modal dialog if the test is still inside
// one when the limit has passed.
class ModalWatchdog
{
public:
    explicit ModalWatchdog(int timeoutMs = 60000)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [timeoutMs] {
            ADD_FAILURE() << "test still inside a modal dialog after " << timeoutMs << " ms";
            closeAllModals();
        });
        m_timer.start(timeoutMs);
    }

private:
    QTimer m_timer;
};

}
