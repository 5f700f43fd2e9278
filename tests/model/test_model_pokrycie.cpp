// Minimum soil cover over the sewer pipe.
#include "przypadki.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace przypadki;

// One table row, written as texts in the comma notation: pipe DN, input invert depth, expected
// cover, expected invert depth afterwards, and whether the invert was lowered.
struct WierszPokrycia
{
    const char* kanal;
    const char* Hd;
    const char* pokrycie;
    const char* HdPo;
    bool podniesione;
};

// The DN text serves twice: parsed and divided by 1000 it gives the inner diameter in metres, and
// as a catalogue key it gives the outer diameter, which is dereferenced at once, so only DNs the
// catalogue lists may be passed.
Pokrycie pokryj(const char* kanal, double Hd, const NumberFormat& f)
{
    const QString dn = QString::fromUtf8(kanal);
    return minimalnePokrycie(Hd, f.parse(dn) / 1000, *KatalogKanalow::srednicaZewnetrzna(dn) / 1000.0, f);
}

TEST(MinimalnePokrycie, deepens_the_invert_to_half_a_metre_of_rounded_cover)
{
    // Cover is Hd minus the inner diameter minus half the wall, rounded to 0.01: for DN 600 at Hd
    // 1,12 it is 1.12 - 0.6 - 0.033 = 0.487, shown as 0,49 and lowered to 1,13, while at 1,13 it
    // is 0.497, shown as 0,50 and kept, so the test is made on the rounded cover.
    const WierszPokrycia wiersze[] = {
        {"600", "3,00", "2,37", "3,00", false}, {"600", "1,00", "0,37", "1,13", true},
        {"600", "1,13", "0,50", "1,13", false}, {"600", "1,12", "0,49", "1,13", true},
        {"600", "0", "-0,63", "1,13", true},    {"110", "0,50", "0,39", "0,61", true},
        {"600", "3", "2,37", "3,00", false},    {"2000", "3,00", "0,87", "3,00", false},
        {"2000", "1,00", "-1,13", "2,63", true},
    };
    for (const WierszPokrycia& r : wiersze) {
        SCOPED_TRACE(std::string(r.kanal) + " " + r.Hd);
        const Pokrycie p = pokryj(r.kanal, nf.parse(QString::fromUtf8(r.Hd)), nf);
        EXPECT_EQ(txt(p.Pk), QString::fromUtf8(r.pokrycie));
        // Pk is itself the rounded number, not only its text.
        EXPECT_EQ(p.Pk, nf.parse(QString::fromUtf8(r.pokrycie)));
        EXPECT_EQ(txt(p.Hd), QString::fromUtf8(r.HdPo));
        EXPECT_EQ(p.podniesione, r.podniesione);
    }
}

// The new depth is not rounded: 0.033 + 1.1 = 1.133, which displays as 1,13, while the cover stays
// at the rounded 0.37 of the input depth.
TEST(MinimalnePokrycie, raises_to_exactly_the_depth_of_half_a_metre_cover)
{
    const Pokrycie p = pokryj("600", 1.0, nf);
    EXPECT_DOUBLE_EQ(p.Hd, 0.5 * (0.666 - 0.6) + (0.6 + 0.5));
    EXPECT_EQ(p.Pk, 0.37);
}

// Cover and depth must not depend on the separators of the format passed in.
TEST(MinimalnePokrycie, rounds_the_cover_the_same_with_a_decimal_point)
{
    const NumberFormat kropka{u'.', u','};
    for (double Hd : {1.13, 1.12, 0.0, 3.0}) {
        SCOPED_TRACE(Hd);
        const Pokrycie a = pokryj("600", Hd, kropka);
        const Pokrycie b = pokryj("600", Hd, nf);
        EXPECT_EQ(a.Pk, b.Pk);
        EXPECT_EQ(a.Hd, b.Hd);
    }
}

// NaN fails every comparison, so it is never lowered and stays NaN; +inf and 1e300 need no change,
// while -inf is lowered to the usual 1,13.
TEST(MinimalnePokrycie, runs_through_undefined_and_huge_depths)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    const Pokrycie n = pokryj("600", nan, nf);
    EXPECT_TRUE(std::isnan(n.Pk));
    EXPECT_FALSE(n.podniesione);
    EXPECT_TRUE(std::isnan(n.Hd));

    const Pokrycie d = pokryj("600", inf, nf);
    EXPECT_EQ(d.Pk, inf);
    EXPECT_EQ(d.Hd, inf);
    EXPECT_FALSE(d.podniesione);

    const Pokrycie m = pokryj("600", -inf, nf);
    EXPECT_TRUE(m.podniesione);
    EXPECT_EQ(txt(m.Hd), QStringLiteral("1,13"));

    const Pokrycie h = pokryj("600", 1e300, nf);
    EXPECT_FALSE(h.podniesione);
    EXPECT_EQ(h.Hd, 1e300);
}

}  // namespace
