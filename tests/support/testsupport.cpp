/*
 * Implements the pixel, folder and file helpers; each reports a problem through its return value
 * instead of failing.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace testsupport {

bool near(const QImage& img, int x, int y, QColor want, int tol)
{
    // A point outside the image counts as no match and never reaches pixelColor.
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return false;
    const QColor c = img.pixelColor(x, y);
    // Alpha is ignored; with want red 200 and tol 40, any red from 160 to 240 passes.
    return std::abs(c.red() - want.red()) <= tol && std::abs(c.green() - want.green()) <= tol
        && std::abs(c.blue() - want.blue()) <= tol;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

}
