// The application object: catches what escapes an event handler and shows the
// standard error dialog (OK returns, Abort ends the process at once). Every
// message box shows its text as plain text; the error dialog shortens a
// message too long for the screen and keeps it whole in its details.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

class Application : public QApplication
{
    Q_OBJECT
public:
    using ErrorReporter = std::function<void(const QString& message)>;

    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Reports the error that ended a handler run for event through the current
    // reporter. When the handler ran in a focus change made by a mouse press,
    // that press is dropped too: the control clicked must not act after the
    // error. Without an Application instance it only warns.
    static void handlerFailed(const std::exception& error, const QEvent* event = nullptr);

    // Message, full stop added when missing, blank line, the two toolkit lines.
    static QString errorText(const QString& message);

    // Tests replace the dialog; an empty reporter restores it.
    void setErrorReporter(ErrorReporter reporter) { m_reporter = std::move(reporter); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void failed(const std::exception& error, const QEvent* event);
    static void showErrorDialog(const QString& message);

    ErrorReporter m_reporter;
    int m_depth = 0;
    bool m_dropNextPress = false;
};
