// Shaft friction in the backfill.
#include "przypadki.h"

#include <gtest/gtest.h>

namespace {

using namespace przypadki;

// Submerged unit weight is (n/100 - 1) * 9.80665 + gamma, so porosity 100 leaves gamma unchanged;
// degrees become radians at 0.0175 each.
TEST(GammaPodwodna, takes_porosity_in_percent_and_water_at_9_80665)
{
    EXPECT_DOUBLE_EQ(gammaPodwodna(15, 19), (0.15 - 1) * 9.80665 + 19);
    EXPECT_DOUBLE_EQ(gammaPodwodna(100, 17.5), 17.5);
    EXPECT_DOUBLE_EQ(naRadiany(37), 37 * 0.0175);
}

// Expected friction angle in radians plus the pressure coefficient t and the two zero-pressure
// depths of one soil.
struct Wspolczynniki
{
    Grunt grunt;
    double phi, t, z1, z2;
};

TEST(TarciePlaszcza, computes_pressure_coefficient_and_zero_pressure_depths_of_the_soils)
{
    const Wspolczynniki wiersze[] = {
        {Zwiry, 0.6475, 0.49750, 0, 0},
        {GlinyPiaszczyste, 0.35, 0.69951, 2.41597, 4.14249},
        {Gliny, 0.28, 0.75297, 3.61237, 6.19386},
    };
    for (const Wspolczynniki& r : wiersze) {
        SCOPED_TRACE(r.grunt);
        Stan s = przygotuj({RodzajStudni::Kinetowa, "1000", "SN8", "110", 3.0, 1.0, 0, r.grunt});
        // H and hsub are fixed here, so the coefficients depend on the soil alone; the angles
        // follow 0.0175 per degree, e.g. 0.6475 = 37 × 0.0175, and gravel has both depths 0.
        s.w.H = 3;
        s.w.hsub = 2;
        SzczegolyTarcia sz;
        tarciePlaszcza(s.d, s.w, 1, &sz);
        EXPECT_NEAR(s.d.phi, r.phi, 5e-6);
        EXPECT_NEAR(sz.t, r.t, 5e-6);
        EXPECT_NEAR(sz.z1, r.z1, 5e-6);
        EXPECT_NEAR(sz.z2, r.z2, 5e-6);
    }
}

// One friction case: soil, invert and groundwater depths, the expected pressure case, the friction
// text and z.
struct WierszTarcia
{
    const char* nazwa;
    Grunt grunt;
    double Hd, Hw;
    int przypadek;
    const char* T;
    double z;  // depth of zero pressure below the table, case 4 only
};

class TarcieKinetowej : public testing::TestWithParam<WierszTarcia>
{
};

TEST_P(TarcieKinetowej, gives_the_friction_of_the_pressure_case)
{
    const WierszTarcia& r = GetParam();
    Stan s = sprawdz({RodzajStudni::Kinetowa, "1000", "SN8", "110", r.Hd, r.Hw, 0, r.grunt});
    SzczegolyTarcia sz;
    // Called again with kT 1, it must return exactly the T that sprawdz stored.
    const double T = tarciePlaszcza(s.d, s.w, 1, &sz);
    EXPECT_EQ(sz.przypadek, r.przypadek);
    EXPECT_EQ(T, s.w.T);
    EXPECT_EQ(txt(T), QString::fromUtf8(r.T));
    if (r.przypadek == 4) {
        EXPECT_NEAR(sz.z, r.z, 5e-6);
    }
}

// Dz 1.124 m (DN 1000, SN8), kT 1.
INSTANTIATE_TEST_SUITE_P(
    Grunty, TarcieKinetowej,
    testing::Values(WierszTarcia{"zwiry_Hw1", Zwiry, 3.00, 1.00, 3, "45,49", 0},
                    WierszTarcia{"zwiry_Hw0", Zwiry, 3.00, 0.00, 2, "31,72", 0},
                    WierszTarcia{"zwiry_Hw3", Zwiry, 3.00, 3.00, 1, "56,51", 0},
                    WierszTarcia{"zwiry_Hw7", Zwiry, 3.00, 7.00, 1, "56,51", 0},
                    WierszTarcia{"gliny_piaszczyste_Hw0", GlinyPiaszczyste, 3.00, 0.00, 2, "0,00", 0},
                    WierszTarcia{"gliny_piaszczyste_Hw3", GlinyPiaszczyste, 3.00, 3.00, 1, "2,15", 0},
                    WierszTarcia{"gliny_piaszczyste_Hw1", GlinyPiaszczyste, 3.00, 1.00, 4, "0,00", 2.42786},
                    WierszTarcia{"gliny_piaszczyste_Hd4_Hw2", GlinyPiaszczyste, 4.00, 2.00, 4, "6,09", 0.71324},
                    WierszTarcia{"gliny_Hw1", Gliny, 3.00, 1.00, 4, "0,00", 4.47924}),
    [](const testing::TestParamInfo<WierszTarcia>& i) { return std::string(i.param.nazwa); });

// With a zero friction angle nothing grips the shaft, whatever the groundwater depth.
TEST(TarciePlaszcza, vanishes_with_a_friction_angle_of_zero)
{
    for (double Hw : {0.0, 1.0, 3.0}) {
        SCOPED_TRACE(Hw);
        Stan s = przygotuj({RodzajStudni::Kinetowa, "1000", "SN8", "110", 3.0, Hw, 0, GlinyPiaszczyste});
        s.d.phi = 0;
        obliczKinetowaOsadnikowa(s.d, s.w, false);
        EXPECT_EQ(s.w.T, 0);
    }
}

// Raising cohesion in steps of 0.5 up to 60 never increases the friction, never makes it negative,
// and brings it down to exactly 0.
TEST(TarciePlaszcza, never_grows_with_cohesion_and_ends_at_zero)
{
    for (double Hw : {0.0, 1.0, 3.0}) {
        SCOPED_TRACE(Hw);
        Stan s = przygotuj({RodzajStudni::Kinetowa, "1000", "SN8", "110", 3.0, Hw, 0, Zwiry});
        s.w.H = 3;
        s.w.hsub = Hw > 0 ? 3 - Hw : 3;
        double poprzednie = tarciePlaszcza(s.d, s.w, 1);
        for (double c = 0.5; c <= 60; c += 0.5) {
            s.d.c = c;
            const double T = tarciePlaszcza(s.d, s.w, 1);
            EXPECT_LE(T, poprzednie) << "c " << c;
            EXPECT_GE(T, 0) << "c " << c;
            poprzednie = T;
        }
        EXPECT_EQ(poprzednie, 0);
    }
}

// The eccentric check uses factor 1/2, so its T is the kT 1 friction halved exactly.
TEST(TarciePlaszcza, takes_exactly_half_with_the_eccentric_factor)
{
    Stan s = przygotuj({RodzajStudni::Ekscentryczna, "800", "SN8", "600", 3.0, 1.0, 0, Zwiry});
    obliczEkscentryczna(s.d, s.w);
    EXPECT_EQ(s.w.T, tarciePlaszcza(s.d, s.w, 1) / 2);
    EXPECT_NEAR(s.w.T, 13.98042, 5e-6);
}

}  // namespace
