// Catalogue look-ups, lists and the soil table.
#include "statyka/model/grunty.h"
#include "statyka/model/katalogkanalow.h"
#include "statyka/model/katalogstudni.h"
#include "statyka/model/rodzaj.h"
#include "support/wzorcowe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <utility>

namespace {

// Builds a QStringList from UTF-8 literals, to compare with the lists the catalogues return.
QStringList lista(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* s : items)
        out << QString::fromUtf8(s);
    return out;
}

// Only the three exact texts are recognised. A different case, added spaces, an empty string or a
// shortened name all map to Inny.
TEST(RodzajStudni, matches_the_three_type_texts_exactly_and_nothing_else)
{
    EXPECT_EQ(rodzajStudni(QStringLiteral("Ekscentryczna")), RodzajStudni::Ekscentryczna);
    EXPECT_EQ(rodzajStudni(QStringLiteral("Kinetowa")), RodzajStudni::Kinetowa);
    EXPECT_EQ(rodzajStudni(QStringLiteral("Osadnikowa")), RodzajStudni::Osadnikowa);
    for (const char* inny : {"kinetowa", "Kinetowa ", " Osadnikowa", "OSADNIKOWA", "", "Ekscentryczn"}) {
        SCOPED_TRACE(inny);
        EXPECT_EQ(rodzajStudni(QString::fromUtf8(inny)), RodzajStudni::Inny);
    }
}

// Eccentric manholes offer 1050 and start at 800, while the other two types share one list without
// 1050. Inny gets an empty list.
TEST(KatalogStudni, offers_the_dn_lists_of_each_type_in_order)
{
    const QStringList ekscentryczna = lista({"800", "900", "1000", "1050", "1200", "1400", "1500", "1600", "1800", "2000"});
    const QStringList pozostale =
        lista({"300", "400", "500", "600", "700", "800", "900", "1000", "1200", "1400", "1500", "1600", "1800", "2000"});
    EXPECT_EQ(KatalogStudni::listaDN(RodzajStudni::Ekscentryczna), ekscentryczna);
    EXPECT_EQ(KatalogStudni::listaDN(RodzajStudni::Kinetowa), pozostale);
    EXPECT_EQ(KatalogStudni::listaDN(RodzajStudni::Osadnikowa), pozostale);
    EXPECT_TRUE(KatalogStudni::listaDN(RodzajStudni::Inny).isEmpty());
    EXPECT_FALSE(pozostale.contains(QStringLiteral("1050")));
}

// The comparison is exact equality on a double. Only 2000 drops SN16, while values just beside it,
// zero, NaN and infinity all get seven classes.
TEST(KatalogStudni, leaves_sn16_out_only_for_dn_2000_by_value)
{
    const QStringList siedem = lista({"SN2", "SN4", "SN6", "SN8", "SN10", "SN12", "SN16"});
    const QStringList szesc = lista({"SN2", "SN4", "SN6", "SN8", "SN10", "SN12"});
    EXPECT_EQ(KatalogStudni::listaKlas(2000), szesc);
    EXPECT_EQ(KatalogStudni::listaKlas(2000.0), szesc);
    for (double dn : {300.0, 600.0, 1050.0, 1800.0, 1999.9999, 2000.0001, 0.0,
                      std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(dn);
        EXPECT_EQ(KatalogStudni::listaKlas(dn), siedem);
    }
}

// Only the seven texts are classes. Lower case, inner or trailing spaces, a bare number, SN3 and
// SN14 give no value.
TEST(KatalogStudni, reads_class_numbers_from_the_exact_class_texts)
{
    const std::pair<const char*, int> znane[] = {{"SN2", 2}, {"SN4", 4}, {"SN6", 6}, {"SN8", 8},
                                                 {"SN10", 10}, {"SN12", 12}, {"SN16", 16}};
    for (const auto& [tekst, numer] : znane) {
        SCOPED_TRACE(tekst);
        EXPECT_EQ(KatalogStudni::numerKlasy(QString::fromUtf8(tekst)), numer);
    }
    for (const char* obcy : {"sn8", "SN 8", "SN8 ", "SN3", "8", "SN", "SN14", ""}) {
        SCOPED_TRACE(obcy);
        EXPECT_FALSE(KatalogStudni::numerKlasy(QString::fromUtf8(obcy)).has_value());
    }
}

// srednica is the outer diameter in whole millimetres, and tekst is that diameter written with a
// decimal comma.
struct WpisStudni
{
    const char* dn;
    const char* klasa;
    int srednica;
    double waga;
    const char* tekst;
};

// The diameter look-up takes the class number from numerKlasy, while the weight look-up takes the
// class text. For example, 800 with SN8 gives 900, "900,0" and 44.
TEST(KatalogStudni, gives_outer_diameter_text_and_weight_of_the_listed_pairs)
{
    const WpisStudni wpisy[] = {
        {"800", "SN8", 900, 44, "900,0"},     {"300", "SN2", 350, 7, "350,0"},
        {"300", "SN12", 356, 12, "356,0"},    {"300", "SN16", 356, 13, "356,0"},
        {"400", "SN12", 462, 22.5, "462,0"},  {"2000", "SN12", 2260, 330, "2260,0"},
        {"2000", "SN2", 2170, 155, "2170,0"}, {"1050", "SN16", 1220, 120, "1220,0"},
        {"900", "SN6", 1000, 50, "1000,0"},   {"1800", "SN16", 2060, 336, "2060,0"},
        {"1000", "SN8", 1124, 64, "1124,0"},  {"2000", "SN8", 2260, 280, "2260,0"},
        {"500", "SN4", 540, 15.5, "540,0"},   {"600", "SN2", 646, 19.5, "646,0"},
        {"800", "SN4", 878, 35.5, "878,0"},
    };
    for (const WpisStudni& w : wpisy) {
        SCOPED_TRACE(std::string(w.dn) + " " + w.klasa);
        const QString dn = QString::fromUtf8(w.dn);
        const int klasa = *KatalogStudni::numerKlasy(QString::fromUtf8(w.klasa));
        const auto srednica = KatalogStudni::srednicaZewnetrzna(dn, klasa);
        ASSERT_TRUE(srednica.has_value());
        EXPECT_EQ(*srednica, w.srednica);
        EXPECT_EQ(KatalogStudni::tekstSrednicy(*srednica, u','), QString::fromUtf8(w.tekst));
        EXPECT_EQ(KatalogStudni::wagaTrzonu(dn, QString::fromUtf8(w.klasa)), w.waga);
    }
}

// The caller chooses the decimal separator, and no thousands grouping is added, so 2260 is written
// "2260.0".
TEST(KatalogStudni, writes_the_diameter_with_the_given_separator_and_no_grouping)
{
    EXPECT_EQ(KatalogStudni::tekstSrednicy(2260, u'.'), QStringLiteral("2260.0"));
    EXPECT_EQ(KatalogStudni::tekstSrednicy(350, u','), QStringLiteral("350,0"));
}

// Each key carries its own number, so the number-based diameter look-up and the text-based weight
// look-up are both probed. The pair 2000 and SN16 has no entry, matching the class list for 2000.
TEST(KatalogStudni, has_no_entry_for_keys_that_do_not_match_exactly)
{
    struct Klucz
    {
        const char* dn;
        const char* klasa;
        int numer;
    };
    const Klucz klucze[] = {
        {"2000", "SN16", 16}, {" 800", "SN8", 8}, {"800 ", "SN8", 8}, {"800.0", "SN8", 8}, {"0800", "SN8", 8},
        {"800", "sn8", 3},    {"1100", "SN8", 8}, {"", "SN8", 8},     {"800", "SN14", 14},
    };
    for (const Klucz& k : klucze) {
        SCOPED_TRACE(std::string(k.dn) + "/" + k.klasa);
        EXPECT_FALSE(KatalogStudni::srednicaZewnetrzna(QString::fromUtf8(k.dn), k.numer).has_value());
        EXPECT_FALSE(KatalogStudni::wagaTrzonu(QString::fromUtf8(k.dn), QString::fromUtf8(k.klasa)).has_value());
    }
}

// Every (DN, class) pair that the lists offer must have a diameter larger than its DN and a
// positive weight. The set merges DNs shared by several types. Fifteen distinct DNs, fourteen with
// seven classes and 2000 with six, give 14×7+6 = 104 pairs.
TEST(KatalogStudni, has_diameter_and_weight_for_every_pair_the_lists_offer)
{
    std::set<std::pair<QString, QString>> pary;
    for (RodzajStudni r : {RodzajStudni::Ekscentryczna, RodzajStudni::Kinetowa, RodzajStudni::Osadnikowa}) {
        for (const QString& dn : KatalogStudni::listaDN(r)) {
            for (const QString& klasa : KatalogStudni::listaKlas(dn.toDouble())) {
                SCOPED_TRACE((dn + u' ' + klasa).toStdString());
                const auto numer = KatalogStudni::numerKlasy(klasa);
                ASSERT_TRUE(numer.has_value());
                const auto srednica = KatalogStudni::srednicaZewnetrzna(dn, *numer);
                ASSERT_TRUE(srednica.has_value());
                EXPECT_GT(*srednica, dn.toInt());
                const auto waga = KatalogStudni::wagaTrzonu(dn, klasa);
                ASSERT_TRUE(waga.has_value());
                EXPECT_GT(*waga, 0);
                pary.insert({dn, klasa});
            }
        }
    }
    EXPECT_EQ(pary.size(), 104u);
}

// waga is nullopt for sewers whose weight the catalogue does not hold.
struct WpisKanalu
{
    const char* dn;
    int srednica;
    std::optional<double> waga;
};

// Several nominal sizes share one outer diameter. For example, 600 and 630 both give 666, and 300
// and 315 both give 315.
TEST(KatalogKanalow, gives_outer_diameter_and_weight_by_sewer_dn)
{
    const WpisKanalu wpisy[] = {
        {"600", 666, 19.5},  {"110", 110, std::nullopt}, {"300", 315, std::nullopt}, {"315", 315, std::nullopt},
        {"350", 355, std::nullopt}, {"355", 355, std::nullopt}, {"560", 560, std::nullopt},
        {"630", 666, std::nullopt}, {"700", 788, 25},   {"1050", 1174, 50},  {"1600", 1790, 130},
        {"1800", 2010, 150}, {"2000", 2260, 155},
    };
    for (const WpisKanalu& w : wpisy) {
        SCOPED_TRACE(w.dn);
        EXPECT_EQ(KatalogKanalow::srednicaZewnetrzna(QString::fromUtf8(w.dn)), w.srednica);
        EXPECT_EQ(KatalogKanalow::wagaRury(QString::fromUtf8(w.dn)), w.waga);
    }
}

// The match must be exact: spaces, a leading zero, a decimal part, or sizes missing from the table
// all give nothing.
TEST(KatalogKanalow, has_no_entry_for_texts_that_do_not_match_exactly)
{
    for (const char* dn : {"2000 ", " 600", "0600", "600,0", "650", "", "1100"}) {
        SCOPED_TRACE(dn);
        EXPECT_FALSE(KatalogKanalow::srednicaZewnetrzna(QString::fromUtf8(dn)).has_value());
        EXPECT_FALSE(KatalogKanalow::wagaRury(QString::fromUtf8(dn)).has_value());
    }
}

TEST(KatalogKanalow, offers_the_fixed_and_the_interim_list)
{
    EXPECT_EQ(KatalogKanalow::listaStala(),
              lista({"600", "700", "800", "900", "1000", "1050", "1200", "1400", "1500", "1600", "1800", "2000"}));
    EXPECT_EQ(KatalogKanalow::listaPrzejsciowa(), lista({"110", "160", "200", "250"}));
}

// Each manhole DN offers the first n sizes of the 28-long sequence for 2000. For example, 300
// takes 8 sizes ending at 250, and 1400 takes 23 sizes ending at 1000, so it stops before 1050.
TEST(KatalogKanalow, offers_a_prefix_of_the_full_sequence_for_each_manhole_dn)
{
    const auto pelna = KatalogKanalow::listaKanalow(QStringLiteral("2000"));
    ASSERT_TRUE(pelna.has_value());
    EXPECT_EQ(*pelna, lista({"110", "125", "140", "160", "180", "200", "225", "250", "280", "300",
                             "315", "350", "355", "400", "450", "500", "560", "600", "630", "700",
                             "800", "900", "1000", "1050", "1200", "1400", "1500", "1600"}));

    struct Dlugosc
    {
        const char* dn;
        int n;
        const char* ostatni;
    };
    const Dlugosc dlugosci[] = {
        {"300", 8, "250"},    {"400", 11, "315"},   {"500", 14, "400"},   {"600", 16, "500"},   {"700", 17, "560"},
        {"800", 19, "630"},   {"900", 20, "700"},   {"1000", 21, "800"},  {"1200", 22, "900"},  {"1400", 23, "1000"},
        {"1500", 25, "1200"}, {"1600", 26, "1400"}, {"1800", 27, "1500"}, {"2000", 28, "1600"},
    };
    for (const Dlugosc& d : dlugosci) {
        SCOPED_TRACE(d.dn);
        const auto l = KatalogKanalow::listaKanalow(QString::fromUtf8(d.dn));
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->size(), d.n);
        EXPECT_EQ(l->last(), QString::fromUtf8(d.ostatni));
        EXPECT_EQ(*l, pelna->mid(0, d.n));
    }
    EXPECT_FALSE(KatalogKanalow::listaKanalow(QStringLiteral("1400"))->contains(QStringLiteral("1050")));
}

// 1050 is an eccentric-only DN and gets no sewer list. Untrimmed, empty, sewer-sized and
// out-of-range texts get none either.
TEST(KatalogKanalow, has_no_sewer_list_for_other_manhole_texts)
{
    for (const char* dn : {"1050", "2000 ", "250", "", "3000"}) {
        SCOPED_TRACE(dn);
        EXPECT_FALSE(KatalogKanalow::listaKanalow(QString::fromUtf8(dn)).has_value());
    }
}

// Collects every sewer size offered anywhere: the fixed list, the interim list and each prefix
// list of the two non-eccentric types. value() throws if any DN lacks a list.
TEST(KatalogKanalow, has_a_diameter_for_every_offered_sewer_and_a_weight_for_every_eccentric_one)
{
    const QStringList stala = KatalogKanalow::listaStala();
    QStringList wszystkie = stala + KatalogKanalow::listaPrzejsciowa();
    for (RodzajStudni r : {RodzajStudni::Kinetowa, RodzajStudni::Osadnikowa})
        for (const QString& dn : KatalogStudni::listaDN(r))
            wszystkie += KatalogKanalow::listaKanalow(dn).value();
    for (const QString& kanal : wszystkie) {
        SCOPED_TRACE(kanal.toStdString());
        const auto srednica = KatalogKanalow::srednicaZewnetrzna(kanal);
        ASSERT_TRUE(srednica.has_value());
        EXPECT_GE(*srednica, kanal.toInt());
        // Only the eccentric check uses the pipe weight, and it offers the fixed list.
        EXPECT_EQ(KatalogKanalow::wagaRury(kanal).has_value(), stala.contains(kanal));
    }
}

// The built-in soils must match the reference table row by row in the same order, with all values
// kept as text. This order is what gives the numeric Grunt indexes their meaning.
TEST(Grunty, hold_the_six_built_in_soils_as_fixed_texts)
{
    const auto& grunty = gruntyWbudowane();
    ASSERT_EQ(grunty.size(), std::size(wzorcowe::kGrunty));
    for (std::size_t i = 0; i < grunty.size(); ++i) {
        const wzorcowe::Grunt& oczekiwany = wzorcowe::kGrunty[i];
        SCOPED_TRACE(oczekiwany.nazwa);
        EXPECT_EQ(grunty[i].nazwa, QString::fromUtf8(oczekiwany.nazwa));
        EXPECT_EQ(grunty[i].gestosc, QString::fromUtf8(oczekiwany.gestosc));
        EXPECT_EQ(grunty[i].kohezja, QString::fromUtf8(oczekiwany.kohezja));
        EXPECT_EQ(grunty[i].porowatosc, QString::fromUtf8(oczekiwany.porowatosc));
        EXPECT_EQ(grunty[i].katTarcia, QString::fromUtf8(oczekiwany.katTarcia));
    }
    EXPECT_EQ(dodajInnyGrunt(), QStringLiteral("dodaj inny grunt"));
}

}  // namespace
