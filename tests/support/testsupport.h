// Helpers shared by the tests: QString values printed as text in failure
// messages, a colour check of one pixel, long texts of numbered sentences, and
// what a folder or a file holds.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <ostream>

// Failures print the texts, not their bytes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testsupport {

// True when the pixel (x, y) is within tol of the colour on every channel.
bool near(const QImage& img, int x, int y, QColor want, int tol = 40);

// Everything in a folder, hidden files too: a temporary file left beside a
// target shows here.
QStringList entries(const QString& folder);

// A file's bytes; "(unreadable)" when it cannot be read, which no expected
// contents equal.
QByteArray readFile(const QString& path);

// The sentence (with %1 for its number) numbered 1, 2, 3 ... and joined by
// blanks until the text is at least length long: every part of it is unique.
inline QString repeated(const QString& sentence, qsizetype length)
{
    QString out;
    for (int i = 1; out.size() < length; ++i)
        out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + sentence.arg(i);
    return out;
}

}
