#include "application.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>

#include <cstdlib>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    installEventFilter(this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    ++m_depth;
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // Last resort: handlers report their own errors before Qt's frames.
        failed(error, event);
    }
    if (--m_depth == 0)
        m_dropNextPress = false;
    return handled;
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    if (m_dropNextPress) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_dropNextPress = false;
            if (auto* button = qobject_cast<QAbstractButton*>(watched))
                button->setDown(false);
            return true;
        default:
            break;
        }
    }
    return QApplication::eventFilter(watched, event);
}

void Application::handlerFailed(const std::exception& error, const QEvent* event)
{
    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance()))
        app->failed(error, event);
    else
        qWarning("%s", error.what());
}

void Application::failed(const std::exception& error, const QEvent* event)
{
    const QString message = QString::fromUtf8(error.what());
    if (m_reporter)
        m_reporter(message);
    else
        showErrorDialog(message);
    // Only within the delivery of the press itself (depth > 0): the flag is
    // cleared when the outermost event returns.
    if (m_depth > 0 && event && event->type() == QEvent::FocusOut
        && static_cast<const QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
        m_dropNextPress = true;
}

QString Application::errorText(const QString& message)
{
    QString text = message;
    if (!text.endsWith(u'.'))
        text += u'.';
    return text + QStringLiteral("\n\n")
        + QCoreApplication::translate("LCLStrConsts", "Press OK to ignore and risk data corruption.")
        + u'\n' + QCoreApplication::translate("LCLStrConsts", "Press Abort to kill the program.");
}

void Application::showErrorDialog(const QString& message)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    box.setText(errorText(message));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Abort);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    if (box.exec() == QMessageBox::Abort)
        std::_Exit(EXIT_FAILURE);
}
