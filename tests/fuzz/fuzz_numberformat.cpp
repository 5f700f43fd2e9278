// NumberFormat::parse on any text, with any separators the system could give:
// it never crashes, and whatever it reads formats with each pattern into a
// text that it reads back to the same value at the pattern's precision.
//
// Input: UTF-8. The first character is the decimal separator, the second the
// thousands separator (a character that no locale could give is replaced by
// the fallback, as NumberFormat::fromLocale does), the rest is the text. The
// last eight bytes are also taken as a double and formatted.
#include "platform/number/numberformat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QChar separator(QChar c, QChar fallback)
{
    if (c.isSpace() && c.category() != QChar::Other_Control)
        return u' ';
    if (c.category() == QChar::Other_Control || c.isSurrogate() || c.isLetterOrNumber() || c == u'+'
        || c == u'-' || c.isNull())
        return fallback;
    return c;
}

[[noreturn]] void fail(const char* what, const QString& text, const QString& written)
{
    std::fprintf(stderr, "%s: \"%s\" -> \"%s\"\n", what, qPrintable(text), qPrintable(written));
    std::abort();
}

// Formats the value with each pattern and reads the text back.
void roundTrip(const NumberFormat& nf, double value, const QString& source)
{
    const struct { const char16_t* text; int decimals; } patterns[] = {{u"0", 0}, {u"0.0", 1}, {u"0.00", 2}};
    for (const auto& [pattern, decimals] : patterns) {
        const QString written = nf.format(value, pattern);
        double back = 0;
        try {
            back = nf.parse(written);
        } catch (const ConversionError&) {
            fail("formatted text does not parse", source, written);
        }
        bool same;
        if (std::isnan(value))
            same = std::isnan(back);
        else if (std::isinf(value) || std::fabs(value) >= 1e17)
            same = back == value;
        else
            same = std::fabs(back - value) <= 0.5 * std::pow(10.0, -decimals) * (1 + 1e-12) + 1e-15 * std::fabs(value);
        if (!same)
            fail("formatted text reads back to another value", source, written);
        // Below 1e12 the shortest form of the read value rounds to the same
        // text again (only a negative that rounded to zero loses its minus).
        if (std::fabs(back) < 1e12 && nf.format(back, pattern) != written && !(back == 0 && written.startsWith(u'-')))
            fail("formatting is not stable", source, written);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (input.size() < 2)
        return 0;
    const NumberFormat nf{separator(input[0], u'.'), separator(input[1], u',')};
    const QString text = input.mid(2);

    // The last eight bytes as a double: format covers every value, not only
    // those a text gives.
    if (size >= 10) {
        double raw = 0;
        std::memcpy(&raw, data + size - sizeof raw, sizeof raw);
        roundTrip(nf, raw, QStringLiteral("(raw double)"));
    }

    double value = 0;
    try {
        value = nf.parse(text);
    } catch (const ConversionError& e) {
        if (e.text() != text)
            fail("error names another text", text, e.text());
        return 0;
    }
    roundTrip(nf, value, text);
    return 0;
}
