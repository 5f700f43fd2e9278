// Ends the event loop once the watched window has painted its first frame:
// the loop stops when the paint now being delivered (and its flush) is done.
// Shared by the program's start-up run and the empty program it is measured
// against, so that both stop at the same point.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class QuitAfterFirstPaint : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QCoreApplication::exit(0);
        }
        return false;
    }
};
