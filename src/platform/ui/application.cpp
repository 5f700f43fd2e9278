#include "application.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>

#include <cstdlib>

namespace {

// Height of text laid out as a message box's label lays it out, at width.
qreal laidOutHeight(QString text, const QFont& font, int width)
{
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// Width of the longest run the label cannot break.
int longestRun(const QString& text, const QFontMetrics& metrics)
{
    int longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i).isSpace()) {
            longest = std::max(longest, metrics.horizontalAdvance(text.mid(start, i - start)));
            start = i + 1;
        }
    }
    return longest;
}

// The first and the last keep characters with "…" between; a surrogate pair
// is never split.
QString middleElided(const QString& text, qsizetype keep)
{
    qsizetype head = keep;
    if (head > 0 && text.at(head - 1).isHighSurrogate())
        --head;
    qsizetype tail = keep;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + QStringLiteral("…") + text.right(tail);
}

// The message as the error dialog can show it on screen: shortened in the
// middle when its lines or its longest word would not fit. A message box is
// at most about half the screen wide unless a word forces it wider, and then
// reaches the screen's edge.
QString messageForScreen(const QString& message, const QFont& font, const QScreen* screen)
{
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    constexpr int kIconAndMargins = 100;
    const int maxWidth = (area.width() <= 1024 ? area.width() - 80 : std::min(area.width() - 480, 1000))
        - kIconAndMargins;
    const int wrapWidth = std::max(120, std::min(area.width() / 2, 500) - kIconAndMargins);
    const QFontMetrics metrics(font);
    const qreal maxHeight = std::max<qreal>(area.height() / 3.0, metrics.lineSpacing() * 3);
    const auto fits = [&](const QString& text) {
        return longestRun(text, metrics) <= maxWidth && laidOutHeight(text, font, wrapWidth) <= maxHeight;
    };
    if (fits(message))
        return message;
    qsizetype low = 0;
    qsizetype high = message.size() / 2;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(middleElided(message, mid)))
            low = mid;
        else
            high = mid - 1;
    }
    return middleElided(message, low);
}

}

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
    // A user's text is never markup, also in the boxes Qt opens itself (a file
    // dialog's question naming the file typed).
    if (event->type() == QEvent::Polish) {
        if (auto* box = qobject_cast<QMessageBox*>(watched))
            box->setTextFormat(Qt::PlainText);
    }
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
    box.setTextFormat(Qt::PlainText);
    // Too long to show whole, the message is shortened in its middle and the
    // whole text goes to the details, so the box and its buttons stay on screen.
    const QString shown = messageForScreen(message, box.font(), box.screen());
    box.setText(errorText(shown));
    if (shown != message)
        box.setDetailedText(errorText(message));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Abort);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    if (box.exec() == QMessageBox::Abort)
        std::_Exit(EXIT_FAILURE);
}
