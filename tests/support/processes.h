// Other processes a test starts: a bounded wait that serves events, the end of
// a process by its own handle, and a private X server (Xvfb) that picks a free
// display and ends with the object.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

namespace testsupport {

// Waits for a condition while serving events, at most ms milliseconds.
template <class Condition>
bool waitFor(Condition condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

// Ends a process this test started, by its own handle.
inline void endProcess(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

class XServer
{
public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() { endProcess(m_server); }

    static QString executable() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }

    // The display (":N") once the server is ready, or empty with the reason in error.
    QString start(QString& error)
    {
        // The server picks a free display and writes its number when it is ready.
        m_server.start(executable(), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                      QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                      QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000)) {
            error = QStringLiteral("Xvfb did not start");
            return {};
        }
        QByteArray number;
        waitFor([&] {
            m_server.waitForReadyRead(50);
            number += m_server.readAllStandardOutput();
            return number.contains('\n') || m_server.state() == QProcess::NotRunning;
        }, 10000);
        number = number.trimmed();
        if (number.isEmpty()) {
            error = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
            return {};
        }
        return u':' + QString::fromLatin1(number);
    }

private:
    QProcess m_server;
};

}
