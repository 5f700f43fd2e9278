/*
 * Tests how NumberFormat reads and writes numbers with user-chosen decimal and thousands
 * separators. parse trims the text, accepts one decimal separator, an optional sign and exponent,
 * and the words Inf and Nan, and throws ConversionError for anything else. format rounds the value
 * to a pattern such as "0.00" from its 17-digit form and switches to E notation from 1e17. fixed
 * rewrites comma texts in the format's notation, and fromLocale takes both separators from a
 * QLocale. Most tests share the three formats defined at file scope, and one checks that format
 * and parse round-trip at the pattern's precision.
 */
#include "platform/number/numberformat.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>

namespace {

// Braced formats take the decimal separator first and the thousands separator second, so kPoint
// writes 1.5 and kGerman writes 1,5.
const NumberFormat kPolish = NumberFormat::polish();
const NumberFormat kPoint{u'.', u','};
const NumberFormat kGerman{u',', u'.'};
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Accepted
{
    const char16_t* text;
    double value;
};

struct Rejected
{
    const char16_t* text;
};

// NaN never equals itself, so it is checked with isnan, and the sign bit is compared because
// EXPECT_EQ treats -0.0 and 0.0 as equal.
void expectParses(const NumberFormat& nf, const Accepted& row)
{
    const QString text = QString::fromUtf16(row.text);
    SCOPED_TRACE(text.toStdString());
    double got = 0;
    // ASSERT_NO_THROW stops only this helper, so the rows after a throwing one are still checked.
    ASSERT_NO_THROW(got = nf.parse(text));
    if (std::isnan(row.value)) {
        EXPECT_TRUE(std::isnan(got));
    } else {
        EXPECT_EQ(got, row.value);
        EXPECT_EQ(std::signbit(got), std::signbit(row.value));
    }
}

void expectRejects(const NumberFormat& nf, const QString& text)
{
    SCOPED_TRACE(text.toStdString());
    EXPECT_THROW(nf.parse(text), ConversionError);
}

// Builds the long inputs for the length limit and trimming tests without spelling them out.
QString repeated(const char* unit, int times)
{
    return QString::fromLatin1(unit).repeated(times);
}

TEST(NumberParse, reads_numbers_written_with_the_polish_separators)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Accepted rows[] = {
        {u"3,00", 3.0},
        {u"0,5", 0.5},
        {u",5", 0.5},
        {u"5,", 5.0},
        {u"-3,25", -3.25},
        {u"+7", 7.0},
        {u"0000123", 123.0},
        {u"1e3", 1000.0},
        {u"1,5E-2", 0.015},
        {u"2e+2", 200.0},
        {u"2,675", 2.675},
        {u",", 0.0},
        {u"+,", 0.0},
        {u"-,", -0.0},
        {u"\t3,5\r\n", 3.5},
        {u"\x7f" u"1\x01", 1.0},
        {u"Inf", kInf},
        {u"INF", kInf},
        {u"-iNf", -kInf},
        {u"+inf", kInf},
        {u"Nan", nan},
        {u"nAN", nan},
        {u"1e400", kInf},
        {u"-1e400", -kInf},
        {u"1e-400", 0.0},
        {u"-1e-400", -0.0},
        {u"4,9406564584124654e-324", 4.9406564584124654e-324},
        {u"1,7976931348623157e308", 1.7976931348623157e308},
        {u"1e99999999999999999999", kInf},
    };
    for (const auto& row : rows)
        expectParses(kPolish, row);
}

TEST(NumberParse, rejects_what_is_no_number_with_the_polish_separators)
{
    // With the Polish format the blank is the thousands separator, so a space before or after the
    // number is rejected rather than trimmed, and so are grouped digits such as "3 000" and
    // non-ASCII digits.
    const Rejected rows[] = {
        {u""},          {u" "},          {u"\t\n"},     {u"3 000"},     {u" 3,5"},
        {u"3,5 "},      {u"3\u00a0000"}, {u"3\u202f5"}, {u"\u20033"},   {u"3.5"},
        {u"3,5."},      {u"1,2,3"},      {u"abc"},      {u"1e"},        {u"1e+"},
        {u"e5"},        {u",e5"},        {u"--1"},      {u"+-1"},       {u"1-"},
        {u"+"},         {u"-"},          {u"Infinity"}, {u"-nanx"},     {u"0x10"},
        {u"\u0661"},    {u"\uff11"},     {u"3,5kg"},    {u"1,5e1,5"},   {u"1\t5"},
        {u"1e2,5"},     {u"\u00bd"},
    };
    for (const auto& row : rows)
        expectRejects(kPolish, QString::fromUtf16(row.text));
    // A NUL inside the text must fail rather than end the number after "1".
    expectRejects(kPolish, QString(QChar(u'1')) + QChar(u'\0') + u'2');
}

// Because kPoint's thousands separator is a comma, every kind of space, U+00A0 and U+202F
// included, is trimmed from the ends, yet a blank between digits still fails.
TEST(NumberParse, trims_blanks_when_the_blank_is_not_the_thousands_separator)
{
    const Accepted rows[] = {
        {u" 3.5 ", 3.5},
        {u"\u00a03.5\u202f", 3.5},
        {u".", 0.0},
        {u"-.5", -0.5},
        {u"5.e1", 50.0},
    };
    for (const auto& row : rows)
        expectParses(kPoint, row);

    for (const char16_t* text : {u"3,5", u"1,000", u"3 5", u"1.2.3", u" ", u""})
        expectRejects(kPoint, QString::fromUtf16(text));
}

// The point is never taken as a decimal separator here; with both separators equal to a comma no
// thousands check is made, and "1,5" still reads as 1.5.
TEST(NumberParse, rejects_the_point_when_the_decimal_separator_is_a_comma)
{
    expectParses(kGerman, {u"1,5", 1.5});
    expectParses(kGerman, {u" 1,5 ", 1.5});
    expectRejects(kGerman, QStringLiteral("1.000"));
    expectRejects(kGerman, QStringLiteral("1.000,5"));

    // Equal separators switch the thousands test off; the point still counts.
    const NumberFormat same{u',', u','};
    expectParses(same, {u"1,5", 1.5});
    expectRejects(same, QStringLiteral("1.5"));
}

// Trimming comes before the 255-character limit, so 5000 tabs on each side of "2,5" still pass,
// while 256 digits fail.
TEST(NumberParse, limits_the_trimmed_text_to_255_characters)
{
    const QString digits255 = repeated("1", 255);
    EXPECT_DOUBLE_EQ(kPolish.parse(digits255), 1.1111111111111111e254);
    EXPECT_EQ(kPolish.parse(u'1' + repeated("0", 254)), 1e254);
    expectRejects(kPolish, repeated("1", 256));
    expectRejects(kPolish, repeated("1", 10000));

    // Trimming comes before the limit, and long exponents saturate.
    EXPECT_EQ(kPolish.parse(repeated("\t", 5000) + QStringLiteral("2,5") + repeated("\n", 5000)),
              2.5);
    EXPECT_EQ(kPolish.parse(QStringLiteral("1e") + repeated("9", 253)), kInf);
    EXPECT_EQ(kPolish.parse(QStringLiteral("1e-") + repeated("9", 252)), 0.0);
    EXPECT_EQ(kPolish.parse(QStringLiteral("0,") + repeated("0", 200) + QStringLiteral("1e-130")), 0.0);
    EXPECT_EQ(kPolish.parse(repeated("9", 200) + QStringLiteral("e120")), kInf);
}

// The message quotes the text exactly as passed, untrimmed and in UTF-8, and e.text() returns that
// same string; catching std::runtime_error works too.
TEST(ConversionError, quotes_the_text_as_passed)
{
    try {
        kPolish.parse(QStringLiteral(" 3 000 "));
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "\" 3 000 \" is an invalid float");
        EXPECT_EQ(e.text(), QStringLiteral(" 3 000 "));
    }
    try {
        kPolish.parse(QString::fromUtf8("źle"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "\"źle\" is an invalid float");
    }
    try {
        kPolish.parse(QString());
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "\"\" is an invalid float");
    }
}

struct Formatted
{
    double value;
    const char16_t* pattern;
    const char16_t* text;
};

// Rounding starts from the 17-significant-digit form: 2.675 is 2.67499999999999982 and gives 2,67,
// while 1.075 is 1.07500000000000007 and gives 1,08. A minus survives when a nonzero value rounds
// to zero (-0.001 gives "-0,00"), but -0.0 itself is written without one.
TEST(NumberFormatting, rounds_the_17_digit_form_halves_away_from_zero)
{
    const Formatted rows[] = {
        {1.075, u"0.00", u"1,08"},
        {2.675, u"0.00", u"2,67"},
        {0.125, u"0.00", u"0,13"},
        {-0.125, u"0.00", u"-0,13"},
        {1.45, u"0.0", u"1,5"},
        {14.5, u"0", u"15"},
        {15.5, u"0", u"16"},
        {0.4, u"0", u"0"},
        {-2.5, u"0", u"-3"},
        {3.0, u"0.00", u"3,00"},
        {19.0, u"0.0", u"19,0"},
        {9.995, u"0.00", u"9,99"}, // 9.9949999999999992
        {9.9951, u"0.00", u"10,00"},
        {99.96, u"0.0", u"100,0"},
        {0.005, u"0.00", u"0,01"},
        {0.0049, u"0.00", u"0,00"},
        {1234567.891, u"0.00", u"1234567,89"},
        {12345678901234567.0, u"0.00", u"12345678901234568,00"},
        {99999999999999984.0, u"0", u"99999999999999984"},
        {4.9406564584124654e-324, u"0.00", u"0,00"},
        {0.0, u"0.00", u"0,00"},
        {-0.0, u"0.00", u"0,00"},
        {-0.0, u"0", u"0"},
        {-0.001, u"0.00", u"-0,00"},
        {-0.04, u"0.0", u"-0,0"},
        {-0.4, u"0", u"-0"},
        {-4.9406564584124654e-324, u"0.0", u"-0,0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.text).toStdString());
        EXPECT_EQ(kPolish.format(row.value, QString::fromUtf16(row.pattern)),
                  QString::fromUtf16(row.text));
    }
}

TEST(NumberFormatting, writes_the_users_decimal_separator)
{
    EXPECT_EQ(kPoint.format(1.075, u"0.00"), QStringLiteral("1.08"));
    EXPECT_EQ(kPoint.format(-1234.5, u"0.0"), QStringLiteral("-1234.5"));
    EXPECT_EQ(kGerman.format(1234.5, u"0.00"), QStringLiteral("1234,50"));
}

// From magnitude 1e17 the pattern is ignored and the shortest digits that read back exactly are
// written, with the format's decimal separator and an E exponent.
TEST(NumberFormatting, writes_magnitudes_from_1e17_in_the_general_format)
{
    const Formatted rows[] = {
        {1e17, u"0.00", u"1E17"},
        {-1.5e17, u"0.00", u"-1,5E17"},
        {123456789012345678.0, u"0", u"1,2345678901234568E17"},
        {1e100, u"0.0", u"1E100"},
        {1.7976931348623157e308, u"0.00", u"1,7976931348623157E308"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.text).toStdString());
        const QString text = kPolish.format(row.value, QString::fromUtf16(row.pattern));
        EXPECT_EQ(text, QString::fromUtf16(row.text));
        EXPECT_EQ(kPolish.parse(text), row.value);
    }
    EXPECT_EQ(kPoint.format(-1.5e17, u"0.00"), QStringLiteral("-1.5E17"));
}

// Infinities are written as "Inf" and "-Inf", and every NaN, a negative one included, as "Nan", so
// parse reads them back.
TEST(NumberFormatting, writes_infinities_and_nan_as_words_that_read_back)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(kPolish.format(kInf, u"0.00"), QStringLiteral("Inf"));
    EXPECT_EQ(kPolish.format(-kInf, u"0.00"), QStringLiteral("-Inf"));
    EXPECT_EQ(kPolish.format(nan, u"0.00"), QStringLiteral("Nan"));
    EXPECT_EQ(kPolish.format(-nan, u"0"), QStringLiteral("Nan"));
    EXPECT_EQ(kPolish.parse(kPolish.format(kInf, u"0")), kInf);
    EXPECT_EQ(kPolish.parse(kPolish.format(-kInf, u"0")), -kInf);
    EXPECT_TRUE(std::isnan(kPolish.parse(kPolish.format(nan, u"0"))));
}

// Whatever format writes, parse reads back to the value rounded at the
// pattern's place, and writing that again gives the same text.
TEST(NumberFormatting, round_trips_through_parse_at_the_patterns_precision)
{
    // A fixed seed makes every run draw the same 3000 values per format and pattern.
    std::mt19937_64 rng(20240607);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-330, 308);
    for (const NumberFormat& nf : {kPolish, kPoint}) {
        for (const char16_t* pattern : {u"0.00", u"0.0", u"0"}) {
            const QString p = QString::fromUtf16(pattern);
            // The number of decimals is the pattern length minus "0.": "0.00" has 4 characters and
            // gives 2, while "0" gives 0.
            const int decimals = p.size() > 1 ? int(p.size()) - 2 : 0;
            const double unit = std::pow(10.0, -decimals);
            for (int i = 0; i < 3000; ++i) {
                // Every third exponent is drawn from the whole double range; the rest lie within
                // 1e-3 to 1e18, so both sides of the 1e17 switch are covered.
                const int e = i % 3 == 0 ? exponent(rng) : std::uniform_int_distribution<int>(-3, 18)(rng);
                const double v = mantissa(rng) * std::pow(10.0, e);
                const QString text = nf.format(v, p);
                SCOPED_TRACE(text.toStdString());
                double back = 0;
                ASSERT_NO_THROW(back = nf.parse(text));
                // "-0,00" reads as -0, and zero itself is written without a minus.
                const QString again = back == 0 && text.startsWith(u'-') ? text.mid(1) : text;
                EXPECT_EQ(nf.format(back, p), again);
                // E notation reads back exactly; fixed notation may be off by half a unit of the
                // last place, plus a small relative slack for the 17-digit rounding.
                if (std::fabs(v) >= 1e17)
                    EXPECT_EQ(back, v);
                else
                    EXPECT_LE(std::fabs(back - v), unit / 2 * (1 + 1e-9) + std::fabs(v) * 1e-15);
            }
        }
    }
}

// fixed only swaps the comma of a fixed text for the format's decimal separator; the digits stay
// as they are.
TEST(NumberFormat, turns_fixed_comma_texts_into_the_users_notation)
{
    EXPECT_EQ(kPolish.fixed(u"3,00"), QStringLiteral("3,00"));
    EXPECT_EQ(kPoint.fixed(u"3,00"), QStringLiteral("3.00"));
    EXPECT_EQ(kPoint.fixed(u"2260,0"), QStringLiteral("2260.0"));
    EXPECT_EQ(kPoint.parse(kPoint.fixed(u"19,0")), 19.0);
}

struct LocaleRow
{
    QLocale::Language language;
    QLocale::Territory territory;
    char16_t decimal;
    char16_t thousands;
};

// Polish and French group digits with U+00A0 and U+202F, and both come out as a plain space, so
// fromLocale for Polish equals polish().
TEST(NumberFormat, takes_the_separators_of_a_locale_with_every_space_as_the_blank)
{
    const LocaleRow rows[] = {
        {QLocale::Polish, QLocale::Poland, u',', u' '},        // group U+00A0
        {QLocale::English, QLocale::UnitedStates, u'.', u','},
        {QLocale::German, QLocale::Germany, u',', u'.'},
        {QLocale::French, QLocale::France, u',', u' '},        // group U+202F
        {QLocale::C, QLocale::AnyTerritory, u'.', u','},
    };
    for (const auto& row : rows) {
        const QLocale locale(row.language, row.territory);
        SCOPED_TRACE(locale.name().toStdString());
        const NumberFormat nf = NumberFormat::fromLocale(locale);
        EXPECT_EQ(nf.decimal, QChar(row.decimal));
        EXPECT_EQ(nf.thousands, QChar(row.thousands));
    }
    EXPECT_EQ(NumberFormat::fromLocale(QLocale(QLocale::Polish, QLocale::Poland)),
              NumberFormat::polish());
}

// In the US format the comma is the thousands separator, so Polish default texts such as "900,0"
// fail there.
TEST(NumberFormat, reads_the_polish_default_texts_only_with_the_decimal_comma)
{
    const NumberFormat pl = NumberFormat::fromLocale(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(pl.parse(QStringLiteral("900,0")), 900.0);
    EXPECT_EQ(pl.format(pl.parse(QStringLiteral("0,50")), u"0.00"), QStringLiteral("0,50"));
    const NumberFormat us = NumberFormat::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_THROW(us.parse(QStringLiteral("900,0")), ConversionError);
}

} // namespace
