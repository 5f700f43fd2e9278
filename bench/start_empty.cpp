// The baseline of the start-up: an empty Qt Widgets program that shows a
// window of the program's size and ends at its first painted frame.
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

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

} // namespace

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
