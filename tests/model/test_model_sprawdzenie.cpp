// The uplift check of the three manhole types, as the window shows its results.
#include "przypadki.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace przypadki;

// The five fields the window shows: weight G, buoyancy U, total friction, R and chamber K.
struct Wyniki
{
    const char *G, *U, *tarcie, *R, *K;
};

// Compared as displayed texts; the friction field is the sum W + Ttot, so it is checked as one
// number.
void oczekuj(const Stan& s, const Wyniki& o)
{
    EXPECT_EQ(txt(s.w.G), QString::fromUtf8(o.G));
    EXPECT_EQ(txt(s.w.U), QString::fromUtf8(o.U));
    EXPECT_EQ(txt(s.w.W + s.w.Ttot), QString::fromUtf8(o.tarcie));
    EXPECT_EQ(txt(s.w.R), QString::fromUtf8(o.R));
    EXPECT_EQ(txt(s.w.K), QString::fromUtf8(o.K));
}

class Sprawdzenie : public testing::TestWithParam<wzorcowe::Sprawdzenie>
{
};

TEST_P(Sprawdzenie, shows_the_worked_forces)
{
    const wzorcowe::Sprawdzenie& r = GetParam();
    // zWzorca builds the input from the reference row and sprawdz runs the whole check on it.
    oczekuj(sprawdz(zWzorca(r.we)), {r.G, r.U, r.tarcie, r.R, r.K});
}

INSTANTIATE_TEST_SUITE_P(Studnie, Sprawdzenie, testing::ValuesIn(wzorcowe::kSprawdzenia),
                         [](const testing::TestParamInfo<wzorcowe::Sprawdzenie>& i) {
                             return std::string(i.param.nazwa);
                         });

// Groundwater deeper than the bottom is clamped to it: Hw 5 under a 3 m kinetic manhole becomes 3,
// so nothing is submerged and U and T match those for Hw = 3; the settling type clamps to H = Hd +
// Hos = 3.5.
TEST(KinetowaOsadnikowa, takes_the_groundwater_no_deeper_than_the_manhole_bottom)
{
    Stan gleboko = sprawdz({RodzajStudni::Kinetowa, "1000", "SN8", "110", 3.0, 5.0, 0, Zwiry});
    Stan rowno = sprawdz({RodzajStudni::Kinetowa, "1000", "SN8", "110", 3.0, 3.0, 0, Zwiry});
    EXPECT_EQ(gleboko.d.Hw, 3.0);
    EXPECT_EQ(gleboko.w.hsub, 0);
    EXPECT_EQ(gleboko.w.U, rowno.w.U);
    EXPECT_EQ(gleboko.w.T, rowno.w.T);

    Stan osadnik = sprawdz({RodzajStudni::Osadnikowa, "1000", "SN8", "110", 3.0, 5.0, 0.5, Zwiry});
    EXPECT_EQ(osadnik.w.H, 3.5);
    EXPECT_EQ(osadnik.d.Hw, 3.5);
}

// The computation alone gives a chamber of about 0.208; only podniesKomore lifts it to 0.3, and
// for the kinetic type Ttot is just the shaft friction T.
TEST(KinetowaOsadnikowa, computes_a_chamber_under_the_least_height_before_the_display_rule)
{
    Stan s = przygotuj({RodzajStudni::Kinetowa, "1000", "SN8", "110", 3.0, 0.0, 0, Zwiry});
    obliczKinetowaOsadnikowa(s.d, s.w, false);
    EXPECT_NEAR(s.w.K, 0.208, 5e-4);
    EXPECT_EQ(s.w.Ttot, s.w.T);
    podniesKomore(s.w);
    EXPECT_EQ(s.w.K, 0.3);
}

// Only values strictly between 0 and 0.3 are lifted to 0.3; 0 means no chamber, negative values
// and NaN stay as they are.
TEST(PodniesKomore, raises_only_chambers_between_zero_and_the_least_height)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, double> wiersze[] = {
        {0, 0}, {1e-12, 0.3}, {0.208, 0.3}, {0.2999999, 0.3}, {0.3, 0.3}, {1.41, 1.41}, {-0.1, -0.1},
    };
    for (const auto& [przed, po] : wiersze) {
        SCOPED_TRACE(przed);
        WynikiObliczen w;
        w.K = przed;
        podniesKomore(w);
        EXPECT_EQ(w.K, po);
    }
    WynikiObliczen w;
    w.K = nan;
    podniesKomore(w);
    EXPECT_TRUE(std::isnan(w.K));
}

TEST(Ekscentryczna, gives_the_intermediate_values_of_the_default_manhole)
{
    Stan s = przygotuj({RodzajStudni::Ekscentryczna, "800", "SN8", "600", 3.0, 1.0, 0, Zwiry});
    // 0.77 survives the check, which shows obliczEkscentryczna never writes K.
    s.w.K = 0.77;  // the check leaves the chamber to the preceding reset
    SzczegolyEkscentrycznej e;
    obliczEkscentryczna(s.d, s.w, &e);
    const double tol = 6e-6;
    EXPECT_NEAR(e.Lp, 1.9, tol);
    EXPECT_NEAR(e.H0, 2.40546, tol);
    EXPECT_NEAR(s.w.H, 2.58, tol);
    EXPECT_NEAR(s.w.hsub, 1.58, tol);
    EXPECT_NEAR(s.w.G, 1.47659, tol);
    EXPECT_NEAR(s.w.U - e.Up, 10.05153, tol);
    EXPECT_NEAR(e.Up, 6.49102, tol);
    EXPECT_NEAR(s.w.U, 16.54254, tol);
    EXPECT_NEAR(s.w.T, 13.98042, tol);
    EXPECT_NEAR(e.hsubP, 1.40546, tol);
    EXPECT_NEAR(e.sp, 8.41243, tol);
    EXPECT_NEAR(e.B, 4.232, tol);
    EXPECT_NEAR(s.w.zc, 2.7, tol);
    EXPECT_NEAR(e.Tp, 26.92418, tol);
    EXPECT_NEAR(s.w.Ttot, 40.9046, tol);
    EXPECT_NEAR(e.r, 0.333, tol);
    EXPECT_NEAR(s.w.Pk, 2.367, tol);
    EXPECT_EQ(e.przypadekW, 2);
    EXPECT_NEAR(s.w.W, 32.531, tol);
    EXPECT_EQ(s.w.R, 0);
    EXPECT_EQ(s.w.K, 0.77);
}

class EkscentrycznaWoda : public testing::TestWithParam<wzorcowe::WodaEkscentrycznej>
{
};

// Only the groundwater depth changes between rows, so G stays at 1,48 and R and K stay zero while
// U, the friction and the soil case vary.
TEST_P(EkscentrycznaWoda, gives_buoyancy_and_friction_of_the_groundwater_depth)
{
    const wzorcowe::WodaEkscentrycznej& r = GetParam();
    Stan s = przygotuj({RodzajStudni::Ekscentryczna, "800", "SN8", "600", 3.0, nf.parse(QString::fromUtf8(r.hw)), 0,
                        Zwiry});
    SzczegolyEkscentrycznej e;
    obliczEkscentryczna(s.d, s.w, &e);
    EXPECT_EQ(e.przypadekW, r.przypadekW);
    oczekuj(s, {"1,48", r.U, r.tarcie, "0,00", "0,00"});
}

INSTANTIATE_TEST_SUITE_P(DomyslnaStudnia, EkscentrycznaWoda, testing::ValuesIn(wzorcowe::kWodaEkscentrycznej),
                         [](const testing::TestParamInfo<wzorcowe::WodaEkscentrycznej>& i) {
                             return std::string(i.param.nazwa);
                         });

// In cohesive soil the shaft friction drops to 0, while the pipe section still counts its cohesion
// in full, 220,62.
TEST(Ekscentryczna, counts_cohesion_in_full_on_the_pipe_section)
{
    Stan s = przygotuj({RodzajStudni::Ekscentryczna, "800", "SN8", "600", 3.0, 1.0, 0, GlinyPiaszczyste});
    SzczegolyEkscentrycznej e;
    obliczEkscentryczna(s.d, s.w, &e);
    EXPECT_EQ(s.w.T, 0);
    EXPECT_EQ(txt(e.Tp), QStringLiteral("220,62"));
    EXPECT_EQ(txt(s.w.W + s.w.Ttot), QStringLiteral("255,46"));
}

// DN 2000 takes a pipe weight of 155, above the 150 of DN 1800, so its G is larger.
TEST(Ekscentryczna, uses_the_mended_pipe_weight_of_dn_2000)
{
    Stan s = sprawdz({RodzajStudni::Ekscentryczna, "800", "SN8", "2000", 3.0, 1.0, 0, Zwiry});
    EXPECT_EQ(s.d.wp, 155);
    Stan t = sprawdz({RodzajStudni::Ekscentryczna, "800", "SN8", "1800", 3.0, 1.0, 0, Zwiry});
    EXPECT_EQ(t.d.wp, 150);
    EXPECT_GT(s.w.G, t.w.G);
}

// Undefined and overflowing inputs run through; every comparison with NaN
// takes its else-branch.
TEST(Sprawdzenie, runs_through_nan_infinite_and_huge_inputs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Pointers to members let one loop overwrite each input field in turn.
    double DaneWyjsciowe::*pola[] = {&DaneWyjsciowe::Dn, &DaneWyjsciowe::Dz,  &DaneWyjsciowe::dk,
                                     &DaneWyjsciowe::Dzk, &DaneWyjsciowe::Hd, &DaneWyjsciowe::Hw,
                                     &DaneWyjsciowe::Hos, &DaneWyjsciowe::gamma, &DaneWyjsciowe::c,
                                     &DaneWyjsciowe::phi, &DaneWyjsciowe::ws, &DaneWyjsciowe::wp};
    for (RodzajStudni r : {RodzajStudni::Ekscentryczna, RodzajStudni::Kinetowa, RodzajStudni::Osadnikowa}) {
        for (double zla : {nan, inf, -inf, 1e308, -1e308, 0.0}) {
            for (std::size_t i = 0; i < std::size(pola); ++i) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(r) << " pole " << i << " = " << zla);
                Stan s = przygotuj({r, "1000", "SN8", "600", 3.0, 1.0, 0.5, Zwiry});
                s.d.*pola[i] = zla;
                // gammaSub is derived from n and gamma, so it is worked out again after a field is
                // overwritten; otherwise a changed gamma would not reach the buoyancy.
                s.w.gammaSub = gammaPodwodna(s.d.n, s.d.gamma);
                if (r == RodzajStudni::Ekscentryczna) {
                    obliczEkscentryczna(s.d, s.w);
                } else {
                    obliczKinetowaOsadnikowa(s.d, s.w, r == RodzajStudni::Osadnikowa);
                    podniesKomore(s.w);
                }
                // R may become NaN, but R and K are never negative and K is never NaN, whatever
                // the input.
                EXPECT_FALSE(s.w.R < 0);
                EXPECT_FALSE(s.w.K < 0);
                EXPECT_FALSE(std::isnan(s.w.K));
            }
        }
    }
}

// A NaN groundwater depth is not clamped; the whole 3 m counts as submerged, friction takes case 4
// and comes out NaN, which makes R NaN while K stays 0.
TEST(KinetowaOsadnikowa, keeps_an_undefined_groundwater_depth_and_counts_the_whole_height_as_submerged)
{
    Stan s = przygotuj({RodzajStudni::Kinetowa, "1000", "SN8", "110", 3.0, 0.0, 0, Zwiry});
    s.d.Hw = std::numeric_limits<double>::quiet_NaN();
    SzczegolyTarcia sz;
    obliczKinetowaOsadnikowa(s.d, s.w, false);
    tarciePlaszcza(s.d, s.w, 1, &sz);
    EXPECT_TRUE(std::isnan(s.d.Hw));
    EXPECT_EQ(s.w.hsub, 3.0);
    EXPECT_EQ(txt(s.w.U), QStringLiteral("29,77"));
    EXPECT_EQ(sz.przypadek, 4);
    EXPECT_TRUE(std::isnan(s.w.T));
    EXPECT_TRUE(std::isnan(s.w.R));
    EXPECT_EQ(s.w.K, 0);
}

// With NaN groundwater the pipe gets no buoyancy, the whole height counts as submerged, and the
// soil test ends in its last case, 4.
TEST(Ekscentryczna, counts_no_pipe_buoyancy_and_takes_the_last_soil_case_for_an_undefined_groundwater_depth)
{
    Stan s = przygotuj({RodzajStudni::Ekscentryczna, "800", "SN8", "600", 3.0, 1.0, 0, Zwiry});
    s.d.Hw = std::numeric_limits<double>::quiet_NaN();
    SzczegolyEkscentrycznej e;
    obliczEkscentryczna(s.d, s.w, &e);
    EXPECT_EQ(e.Up, 0);
    EXPECT_EQ(s.w.hsub, s.w.H);
    EXPECT_EQ(e.przypadekW, 4);
    EXPECT_EQ(e.hsubP, e.H0);
    EXPECT_TRUE(std::isnan(s.w.R));
}

// An infinite outer diameter makes U and T infinite, their difference R is NaN, and no chamber
// follows from it.
TEST(KinetowaOsadnikowa, needs_no_chamber_when_the_ballast_is_undefined)
{
    Stan s = przygotuj({RodzajStudni::Kinetowa, "1000", "SN8", "110", 3.0, 0.0, 0, Zwiry});
    s.d.Dz = std::numeric_limits<double>::infinity();
    obliczKinetowaOsadnikowa(s.d, s.w, false);
    EXPECT_TRUE(std::isinf(s.w.U));
    EXPECT_TRUE(std::isinf(s.w.T));
    EXPECT_TRUE(std::isnan(s.w.R));
    EXPECT_EQ(s.w.K, 0);
}

}  // namespace
