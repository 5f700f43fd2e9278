// The baseline of the start-up: an empty Qt Widgets program that shows a
// window of the program's size and ends at its first painted frame.
#include "app/firstpaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QuitAfterFirstPaint firstPaint;
    QWidget window;
    window.setMaximumSize(1006, 614);
    window.resize(1006, 614);
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
