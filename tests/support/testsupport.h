// Helpers shared by the tests: temporary folders and colour checks.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace testsupport {

// True when the pixel (x, y) is within tol of the colour on every channel.
bool near(const QImage& img, int x, int y, QColor want, int tol = 40);

}
