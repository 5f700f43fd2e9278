// Numbers as the user writes them: parsing and formatting with the user's
// decimal and thousands separators. Owns the conversion error; knows nothing
// of the calculator or of widgets.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <stdexcept>

// Raised for a text that is not a number. what() is the untranslated message
// "\"<text>\" is an invalid float" with the text as passed (untrimmed).
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString& text);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

struct NumberFormat
{
    QChar decimal = u'.';
    QChar thousands = u',';

    // Throws ConversionError for anything that is not a number by the rules.
    double parse(const QString& text) const;

    // Pattern "0.00", "0.0" or "0": as many decimals as characters after
    // the point. Magnitudes of 1e17 and more come out in the general format
    // (shortest digits that read back exactly, "1,5E17"); infinities and
    // NaN as "Inf", "-Inf", "Nan". Everything it writes, parse() reads.
    QString format(double value, QStringView pattern) const;

    // A fixed text of the program, written with the decimal comma ("3,00"),
    // turned into the user's notation.
    QString fixed(QStringView textWithComma) const;

    static NumberFormat polish() { return {u',', u' '}; }
    // Separators of a locale; spaces of any kind become the plain blank.
    static NumberFormat fromLocale(const QLocale& locale);
    static NumberFormat fromSystem() { return fromLocale(QLocale::system()); }

    bool operator==(const NumberFormat&) const = default;
};
