// Driving modal dialogs in tests: act on a dialog once it shows, and never
// hang when it does not show or does not close.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testsupport {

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

struct ModalOptions
{
    int timeoutMs = 10000;   // how long the watch waits for a dialog
    bool required = true;    // no dialog within the time fails the test
    bool every = false;      // act on every dialog shown until stop(), not on the first only
};

// What a watch has seen; stop() ends it early.
class ModalWatch
{
public:
    struct State
    {
        int count = 0;
        QPointer<QTimer> timer;
    };

    explicit ModalWatch(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    int count() const { return m_state->count; }
    bool seen() const { return m_state->count > 0; }
    void stop()
    {
        if (m_state->timer) {
            m_state->timer->stop();
            m_state->timer->deleteLater();
        }
    }

private:
    std::shared_ptr<State> m_state;
};

// Calls act on the modal widget of type T that shows next (or on each one,
// with every). act runs from the watch's own timer, outside the code that
// opened the dialog, so it may open and drive nested dialogs, each with a
// watch of its own. A required dialog that does not show in time fails the
// test, and every modal widget is closed so that the test goes on.
template <class T>
ModalWatch onModal(std::function<void(T*)> act, ModalOptions options = {})
{
    auto state = std::make_shared<ModalWatch::State>();
    auto* timer = new QTimer;
    state->timer = timer;
    timer->setInterval(20);
    const QDeadlineTimer deadline(options.timeoutMs);
    auto last = std::make_shared<QPointer<T>>();
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, act, options, state, last] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (w && w->isVisible() && w != *last) {
            ++state->count;
            if (options.every) {
                *last = w;   // acted on once, even if it closes only later
            } else {
                timer->stop();
                timer->deleteLater();
            }
            act(w);
            return;
        }
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            if (options.required && state->count == 0) {
                ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " appeared";
                closeAllModals();
            }
        }
    });
    timer->start();
    return ModalWatch(state);
}

// Fails the test and closes every modal widget when one stays open longer
// than the limit, so that a dialog nobody answers never hangs the run.
class ModalWatchdog
{
public:
    explicit ModalWatchdog(int limitMs = 20000)
    {
        m_timer.setInterval(200);
        QObject::connect(&m_timer, &QTimer::timeout, [this, limitMs] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                m_openSince.invalidate();
            } else if (!m_openSince.isValid()) {
                m_openSince.start();
            } else if (m_openSince.elapsed() > limitMs) {
                ADD_FAILURE() << "a modal dialog stayed open: " << dialog->windowTitle().toStdString();
                closeAllModals();
                m_openSince.invalidate();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    QElapsedTimer m_openSince;
};

}  // namespace testsupport
