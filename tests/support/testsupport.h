// Helpers shared by the tests: QString values printed as text in failure
// messages, and a colour check of one pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <ostream>

// Failures print the texts, not their bytes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testsupport {

// True when the pixel (x, y) is within tol of the colour on every channel.
bool near(const QImage& img, int x, int y, QColor want, int tol = 40);

}
