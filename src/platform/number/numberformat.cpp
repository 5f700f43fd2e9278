#include "platform/number/numberformat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace {

constexpr qsizetype kMaxNumberLength = 255;
constexpr double kGeneralFormatFrom = 1e17;

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control; // 0-31, 127, 128-159
}

// Every kind of space (no-break, narrow, ideographic ...) is the blank.
bool isBlank(QChar c)
{
    return c.isSpace() && !isControl(c);
}

bool isSeparator(QChar c, QChar separator)
{
    return c == separator || (separator == u' ' && isBlank(c));
}

bool isTrimmed(QChar c)
{
    return isBlank(c) || isControl(c);
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool equalsNoCase(const std::string& s, std::size_t from, const char* word)
{
    std::size_t i = from;
    for (; *word != '\0'; ++word, ++i) {
        if (i >= s.size())
            return false;
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != *word)
            return false;
    }
    return i == s.size();
}

// Reads the ASCII form that is left after the separator and trimming steps.
// Returns false for anything outside: [sign] digits [. digits] [E [sign] digits],
// a lone point with an optional sign, or the words Inf and Nan.
bool readAscii(const std::string& s, double& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (equalsNoCase(s, i, "inf")) {
        value = negative ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
        return true;
    }
    if (equalsNoCase(s, i, "nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }

    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < s.size() && isAsciiDigit(s[i])) {
        ++i;
        ++digits;
    }
    bool point = false;
    if (i < s.size() && s[i] == '.') {
        point = true;
        ++i;
        while (i < s.size() && isAsciiDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        if (point && i == s.size()) { // the lone separator is zero
            value = negative ? -0.0 : 0.0;
            return true;
        }
        return false;
    }
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < s.size() && isAsciiDigit(s[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    if (i != s.size())
        return false;

    // from_chars takes no '+'; the minus stays with the digits.
    const char* first = s.data() + (negative ? mantissaStart - 1 : mantissaStart);
    const char* last = s.data() + s.size();
    double result = 0.0;
    const auto [end, ec] = std::from_chars(first, last, result, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // With at most 255 characters the digits alone lie between 1e-254 and
        // 1e255, so only the exponent can leave the range: a positive one
        // overflows to infinity, a negative one underflows to zero.
        result = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
        if (negative)
            result = -result;
    } else if (ec != std::errc() || end != last) {
        return false;
    }
    value = result;
    return true;
}

// Decimal places of a pattern such as "0.00": the characters after the point.
int decimalsOf(QStringView pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    return point < 0 ? 0 : int(pattern.size() - point - 1);
}

QString formatGeneral(double value, QChar decimal)
{
    // Shortest digits that read back to the same value, in scientific form.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string text(buf, res.ptr);
    const std::size_t e = text.find('e');
    QString out;
    for (std::size_t i = 0; i < e; ++i)
        out += text[i] == '.' ? decimal : QChar(text[i]);
    out += u'E';
    std::size_t i = e + 1;
    if (text[i] == '-')
        out += u'-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    while (i + 1 < text.size() && text[i] == '0')
        ++i;
    out += QString::fromLatin1(text.data() + i, qsizetype(text.size() - i));
    return out;
}

} // namespace

ConversionError::ConversionError(const QString& text)
    : std::runtime_error((u'"' + text + QStringLiteral("\" is an invalid float")).toStdString())
    , m_text(text)
{
}

double NumberFormat::parse(const QString& text) const
{
    // Both separator tests look at the text as typed, blanks included.
    for (const QChar c : text) {
        if (thousands != decimal && isSeparator(c, thousands))
            throw ConversionError(text);
        if (c == u'.' && decimal != u'.')
            throw ConversionError(text);
    }

    qsizetype point = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isSeparator(text[i], decimal)) {
            point = i;
            break;
        }
    }
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && begin != point && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && end - 1 != point && isTrimmed(text[end - 1]))
        --end;
    if (begin == end || end - begin > kMaxNumberLength)
        throw ConversionError(text);

    std::string ascii;
    ascii.reserve(std::size_t(end - begin));
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t u = text[i].unicode();
        if (i == point)
            ascii += '.';
        else if (u < 0x80)
            ascii += char(u);
        else
            throw ConversionError(text);
    }

    double value = 0.0;
    if (!readAscii(ascii, value))
        throw ConversionError(text);
    return value;
}

QString NumberFormat::format(double value, QStringView pattern) const
{
    if (std::isnan(value))
        return QStringLiteral("Nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (std::fabs(value) >= kGeneralFormatFrom)
        return formatGeneral(value, decimal);

    const int decimals = decimalsOf(pattern);

    // 17 significant digits first (exactly rounded), then the pattern's
    // rounding on that decimal text, so 1.075 (1.0750000000000000) gives 1,08.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, 16);
    const std::string sci(buf, res.ptr);
    std::string digits;
    std::size_t i = 0;
    for (; i < sci.size() && sci[i] != 'e'; ++i)
        if (isAsciiDigit(sci[i]))
            digits += sci[i];
    const int exponent = std::atoi(sci.c_str() + i + 1);

    // Digits kept: those before the point plus the pattern's decimals.
    const long long keep = (long long)exponent + 1 + decimals;
    std::string kept;
    bool roundUp = false;
    if (keep <= 0) {
        roundUp = keep == 0 && digits[0] >= '5';
    } else {
        for (long long k = 0; k < keep; ++k)
            kept += std::size_t(k) < digits.size() ? digits[std::size_t(k)] : '0';
        roundUp = std::size_t(keep) < digits.size() && digits[std::size_t(keep)] >= '5';
    }
    if (roundUp) {
        std::size_t k = kept.size();
        while (k > 0 && kept[k - 1] == '9')
            kept[--k] = '0';
        if (k == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[k - 1];
    }
    if (kept.size() < std::size_t(decimals) + 1)
        kept.insert(kept.begin(), std::size_t(decimals) + 1 - kept.size(), '0');

    QString out;
    if (value < 0) // a negative keeps its minus even when it rounds to zero
        out += u'-';
    const std::size_t whole = kept.size() - std::size_t(decimals);
    out += QString::fromLatin1(kept.data(), qsizetype(whole));
    if (decimals > 0) {
        out += decimal;
        out += QString::fromLatin1(kept.data() + whole, decimals);
    }
    return out;
}

QString NumberFormat::fixed(QStringView textWithComma) const
{
    QString out = textWithComma.toString();
    out.replace(u',', decimal);
    return out;
}

NumberFormat NumberFormat::fromLocale(const QLocale& locale)
{
    // A separator must be one plain character that cannot be part of a number.
    const auto read = [](const QString& s, QChar fallback) {
        if (s.size() != 1)
            return fallback;
        const QChar c = s.front();
        if (isBlank(c))
            return QChar(u' ');
        if (isControl(c) || c.isSurrogate() || c.isLetterOrNumber() || c == u'+' || c == u'-'
            || c.isNull())
            return fallback;
        return c;
    };
    return {read(locale.decimalPoint(), u'.'), read(locale.groupSeparator(), u',')};
}
