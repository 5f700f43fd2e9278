/*
 * Centres a top-level window on its screen's available area in two passes. centreOnScreen first
 * moves the widget by the frame size it knows at that moment. It then attaches a FrameCentring
 * filter to the native window, which repeats the centring once, at the first exposure, when a
 * frame exists. The filter is a child of the window and deletes itself after that exposure.
 */
#include "windowplacement.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QPoint centredTopLeft(const QScreen* screen, QSize frame)
{
    const QRect area = screen->availableGeometry();
    // The spare room is halved with integer division: an area of 1920x1040 at (0,0) and an 800x600
    // frame give (560, 220). A frame larger than the area gives a negative offset.
    return area.topLeft() + QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2);
}

// Lives on the window until its first exposure, then centres the frame if
// there is one and goes.
class FrameCentring : public QObject
{
public:
    explicit FrameCentring(QWindow* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWindow*>(watched);
        // m_done guards the gap before deleteLater takes effect, when further Expose events can
        // still arrive. Without a frame or screen the filter still removes itself, so only the
        // first exposure ever counts.
        if (event->type() == QEvent::Expose && window->isExposed() && !m_done) {
            m_done = true;
            if (!window->frameMargins().isNull() && window->screen())
                window->setFramePosition(centredTopLeft(window->screen(), window->frameGeometry().size()));
            deleteLater();
        }
        return false;
    }

private:
    bool m_done = false;
};

}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen())
        window->move(centredTopLeft(screen, window->frameGeometry().size()));
    if (QWindow* handle = window->windowHandle())
        new FrameCentring(handle);
}
