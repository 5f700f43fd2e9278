// Levels and heights of the result group.
#include "przypadki.h"

#include "statyka/model/poziomy.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

using namespace przypadki;

// The whole result is 0.25 up to DN 600 and 0.35 above; 600.4 still gives 0.25 and 600.5 gives
// 0.35, so the DN is rounded to whole millimetres first, and NaN falls through to 0.35.
TEST(Zwienczenie, is_small_up_to_dn_600_in_whole_millimetres)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> wiersze[] = {
        {300, 0.25},  {400, 0.25},         {500, 0.25},          {600, 0.25},  {0.6 * 1000, 0.25},
        {600.4, 0.25}, {599.9999999, 0.25}, {600.0000001, 0.25}, {600.5, 0.35}, {700, 0.35},
        {800, 0.35},  {1050, 0.35},        {2000, 0.35},         {-inf, 0.25}, {inf, 0.35},
        {std::numeric_limits<double>::quiet_NaN(), 0.35},
    };
    for (const auto& [dn, Z] : wiersze) {
        SCOPED_TRACE(dn);
        EXPECT_EQ(zwienczenie(dn), Z);
    }
    // DN 600 read from its text and turned into metres and back.
    EXPECT_EQ(zwienczenie(nf.parse(QStringLiteral("600")) / 1000 * 1000), 0.25);
}

// Zwienczenie, RzednaDnaKanalu, RzednaWodyGruntowej, RzednaDnaStudni,
// WysokoscStudniProj, WysokoscStudniCalk, RzeczWysStudni.
using Poziomy = std::array<const char*, 7>;

// One manhole case: type, DN in millimetres, terrain level PT, invert depth Hd, groundwater depth
// Hw, settling depth Hos, dk, chamber height K, and in o the seven expected texts in the order of
// the alias above.
struct WierszPoziomow
{
    const char* nazwa;
    RodzajStudni r;
    double dn, PT, Hd, Hw, Hos, dk, K;
    Poziomy o;
};

class WpiszRzedne : public testing::TestWithParam<WierszPoziomow>
{
};

// The window parses the edits and writes these seven texts.
TEST_P(WpiszRzedne, shows_the_worked_levels_and_heights)
{
    const WierszPoziomow& r = GetParam();
    // Z and H are worked out first because the bottom level and the shaft height both depend on
    // them.
    const double Z = zwienczenie(r.dn);
    const double H = dnoEkscentrycznej(r.Hd, r.dk);
    const double DS = rzednaDnaStudni(r.r, r.PT, r.Hd, r.Hos, r.K, H);
    const double trzon = wysokoscTrzonu(r.r, r.Hd, Z, r.Hos, r.K, H);
    // Invert and groundwater levels are terrain minus depth, e.g. 100 - 3 = 97,00; the manhole
    // height is Hd - Z, plus Hos for the settling type (3 + 0.5 - 0.25 = 3,25).
    const QString pola[7] = {txt(Z),  txt(r.PT - r.Hd), txt(r.PT - r.Hw), txt(DS),
                             txt(r.Hd), txt(wysokoscStudni(r.r, r.Hd, Z, r.Hos)), txt(trzon)};
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pola[i], QString::fromUtf8(r.o[i]));
    }
    // Cross-check: the bottom level equals terrain minus bottom depth, and the shaft is whatever
    // lies between the bottom and the top part Z.
    EXPECT_EQ(txt(r.PT - glebokoscDna(r.r, r.Hd, r.Hos, r.K, H)), txt(DS));
    EXPECT_EQ(txt(r.PT - DS - Z), txt(trzon));
}

// The bottom depth for the kinetic type is Hd + 0.1 + K (100 - 3.1 - 0.45 = 96,55), for the
// settling type Hd + Hos + K (100 - 3.8 = 96,20), and for the eccentric one it is H, 2.58 here.
INSTANTIATE_TEST_SUITE_P(
    Studnie, WpiszRzedne,
    testing::Values(
        WierszPoziomow{"ekscentryczna_domyslna", RodzajStudni::Ekscentryczna, 800, 0, 3, 1, 0, 0.6, 0,
                       {"0,35", "-3,00", "-1,00", "-2,58", "3,00", "2,65", "2,23"}},
        WierszPoziomow{"kinetowa_bez_komory", RodzajStudni::Kinetowa, 1000, 100, 3, 1, 0, 0.11, 0,
                       {"0,35", "97,00", "99,00", "96,90", "3,00", "2,65", "2,75"}},
        WierszPoziomow{"kinetowa_z_komora", RodzajStudni::Kinetowa, 1000, 100, 3, 1, 0, 0.11, 0.45,
                       {"0,35", "97,00", "99,00", "96,55", "3,00", "2,65", "3,10"}},
        WierszPoziomow{"osadnikowa_400", RodzajStudni::Osadnikowa, 400, 100, 3, 1, 0.5, 0.11, 0,
                       {"0,25", "97,00", "99,00", "96,50", "3,00", "3,25", "3,25"}},
        WierszPoziomow{"osadnikowa_400_z_komora", RodzajStudni::Osadnikowa, 400, 100, 3, 1, 0.5, 0.11, 0.3,
                       {"0,25", "97,00", "99,00", "96,20", "3,00", "3,25", "3,55"}},
        WierszPoziomow{"kinetowa_600_woda_pod_dnem", RodzajStudni::Kinetowa, 600, 0, 2, 4, 0, 0.2, 0,
                       {"0,25", "-2,00", "-4,00", "-2,10", "2,00", "1,75", "1,85"}}),
    [](const testing::TestParamInfo<WierszPoziomow>& i) { return std::string(i.param.nazwa); });

// The eccentric manhole uses H alone for the bottom and the shaft, so the chamber 0.45 and the
// settling depth 0.5 change nothing.
TEST(Poziomy, ignore_the_chamber_for_the_eccentric_manhole)
{
    const double H = dnoEkscentrycznej(3, 0.6);
    EXPECT_EQ(glebokoscDna(RodzajStudni::Ekscentryczna, 3, 0.5, 0.45, H), H);
    EXPECT_EQ(wysokoscTrzonu(RodzajStudni::Ekscentryczna, 3, 0.35, 0.5, 0.45, H), H - 0.35);
    EXPECT_EQ(wysokoscStudni(RodzajStudni::Ekscentryczna, 3, 0.35, 0.5), 3 - 0.35);
}

// A NaN chamber fails its test and counts as no chamber, so the kinetic bottom is Hd + 0.1 and the
// settling bottom Hd + Hos.
TEST(Poziomy, take_the_else_branch_for_an_undefined_chamber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(glebokoscDna(RodzajStudni::Kinetowa, 3, 0, nan, 0), 3 + 0.1);
    EXPECT_EQ(glebokoscDna(RodzajStudni::Osadnikowa, 3, 0.5, nan, 0), 0.5 + 3);
    EXPECT_EQ(wysokoscTrzonu(RodzajStudni::Kinetowa, 3, 0.35, 0, nan, 0), 3 + 0.1 - 0.35);
}

// An unknown type has no bottom, level or shaft (all NaN), yet its height is still Hd - Z.
TEST(Poziomy, have_no_shaft_bottom_for_an_unknown_type)
{
    EXPECT_TRUE(std::isnan(glebokoscDna(RodzajStudni::Inny, 3, 0.5, 0, 2.58)));
    EXPECT_TRUE(std::isnan(rzednaDnaStudni(RodzajStudni::Inny, 0, 3, 0.5, 0, 2.58)));
    EXPECT_TRUE(std::isnan(wysokoscTrzonu(RodzajStudni::Inny, 3, 0.35, 0.5, 0, 2.58)));
    EXPECT_EQ(wysokoscStudni(RodzajStudni::Inny, 3, 0.35, 0.5), 3 - 0.35);
}

}  // namespace
