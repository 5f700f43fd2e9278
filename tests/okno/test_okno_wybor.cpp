// Picking the manhole type, diameter, class and sewer as a user does: what the
// lists offer and keep, the outer diameter shown, the minimum cover over the
// sewer, the reset of the results, and a bad invert depth met by a pick.
#include "okno.h"

#include "platform/ui/labelededit.h"
#include "statyka/model/katalogkanalow.h"
#include "statyka/model/katalogstudni.h"
#include "support/wzorcowe.h"

namespace {

// The reference lists of result and level fields. teksty over them snapshots or compares all their
// texts at once.
const auto& kWyniki = wzorcowe::kPolaWynikow;
const auto& kRzedne = wzorcowe::kPolaRzednych;

// The two height captions: this one for the plain types, the next one for Osadnikowa, which counts
// the settler.
const QString kCaptionZwykly = QStringLiteral("Wysokość studni (PT-DK-Z) [m]:");
const QString kCaptionOsadnik = QStringLiteral("Wysokość studni (PT-DS-Z-K) [m]:");

}

class Wybor : public OknoTest
{
protected:


    // Reads the text of the label that the LabeledEdit wraps around the total-height edit.
    QString podpisWysokosci() const
    {
        return static_cast<LabeledEdit*>(e("WysokoscStudniCalk"))->editLabel()->text();
    }



    // Picks in the given order, so each pick's handlers have run before the next one. Later lists
    // depend on earlier picks.
    void wybierzSekwencje(std::initializer_list<std::pair<const char*, const char*>> kroki)
    {
        for (const auto& [combo, item] : kroki)
            wybierz(combo, QString::fromUtf8(item));
    }
};

// 1800 with SN16 gives 2060,0. 2000 offers only SN2 to SN12, so SN16 falls back to SN2 (2170,0).
// Going back to 1800 keeps SN2 rather than restoring SN16.
TEST_F(Wybor, class_missing_for_the_new_diameter_falls_back_to_sn2_and_does_not_come_back)
{
    wybierzSekwencje({{"CombBox_Srednica", "1800"}, {"CombBox_Klasa", "SN16"}});
    EXPECT_EQ(t("LE_Dzew"), QStringLiteral("2060,0"));

    wybierz("CombBox_Srednica", QStringLiteral("2000"));
    EXPECT_EQ(t("CombBox_Klasa"), QStringLiteral("SN2"));
    EXPECT_EQ(t("LE_Dzew"), QStringLiteral("2170,0"));
    EXPECT_EQ(pozycje("CombBox_Klasa"),
              (QStringList{"SN2", "SN4", "SN6", "SN8", "SN10", "SN12"}));
    // The state keeps both diameters in metres: 2170 mm becomes 2.17.
    EXPECT_DOUBLE_EQ(okno->stan().dane.Dz, 2.17);
    EXPECT_DOUBLE_EQ(okno->stan().dane.Dn, 2.0);

    wybierz("CombBox_Srednica", QStringLiteral("1800"));
    EXPECT_EQ(t("CombBox_Klasa"), QStringLiteral("SN2"));
    EXPECT_EQ(t("LE_Dzew"), QStringLiteral("1970,0"));
    EXPECT_EQ(pozycje("CombBox_Klasa").size(), 7);
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

// With Kinetowa, 1600 is not in 300's sewer list, so the sewer falls to its first item, 110. 500
// is still offered for 1200 and is kept.
TEST_F(Wybor, sewer_of_kinetowa_survives_a_diameter_change_only_when_still_offered)
{
    struct Przypadek
    {
        const char* dn;
        const char* kanal;
        const char* nowyDn;
        const char* oczekiwany;
    };
    const Przypadek przypadki[] = {
        {"2000", "1600", "300", "110"},
        {"1000", "500", "1200", "500"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nowyDn);
        otworz(NumberFormat::polish());
        wybierzSekwencje({{"CB_RodzajRur", "Kinetowa"}, {"CombBox_Srednica", p.dn}, {"CB_SrednicaKanalu", p.kanal}});
        ASSERT_EQ(t("CB_SrednicaKanalu"), QString::fromUtf8(p.kanal));

        wybierz("CombBox_Srednica", QString::fromUtf8(p.nowyDn));
        EXPECT_EQ(pozycje("CB_SrednicaKanalu"), *KatalogKanalow::listaKanalow(QString::fromUtf8(p.nowyDn)));
        EXPECT_EQ(t("CB_SrednicaKanalu"), QString::fromUtf8(p.oczekiwany));
        // Sewer diameters in the state are in metres, for example 110 mm becomes 0.11.
        EXPECT_DOUBLE_EQ(okno->stan().dane.dk, QString::fromUtf8(p.oczekiwany).toDouble() / 1000);
        // The invert depth stays at 3,00, as none of these sewers deepens it.
        EXPECT_EQ(t("LE_Hd"), QStringLiteral("3,00"));
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    }
}

TEST_F(Wybor, type_change_refills_the_lists_switches_the_caption_and_the_settler_edit)
{
    wybierzSekwencje({{"CombBox_Srednica", "1200"}, {"CombBox_Klasa", "SN12"}, {"CB_SrednicaKanalu", "1000"}});

    // Kinetowa resets the DN to its first item, 300, but keeps SN12, giving an outer diameter of
    // 356,0. Its sewer list is the eight items below.
    wybierz("CB_RodzajRur", QStringLiteral("Kinetowa"));
    EXPECT_EQ(t("CombBox_Srednica"), QStringLiteral("300"));
    EXPECT_EQ(pozycje("CombBox_Srednica"), KatalogStudni::listaDN(RodzajStudni::Kinetowa));
    EXPECT_FALSE(pozycje("CombBox_Srednica").contains(QStringLiteral("1050")));
    EXPECT_EQ(t("CombBox_Klasa"), QStringLiteral("SN12"));
    EXPECT_EQ(t("LE_Dzew"), QStringLiteral("356,0"));
    EXPECT_EQ(t("CB_SrednicaKanalu"), QStringLiteral("110"));
    EXPECT_EQ(pozycje("CB_SrednicaKanalu"),
              (QStringList{"110", "125", "140", "160", "180", "200", "225", "250"}));
    // The settler edit is disabled for the plain types, which use the caption without the settler.
    EXPECT_FALSE(w("WysOsadnika")->isEnabled());
    EXPECT_EQ(podpisWysokosci(), kCaptionZwykly);
    EXPECT_EQ(t("Zwienczenie"), QStringLiteral("0,25"));

    wybierz("CB_RodzajRur", QStringLiteral("Osadnikowa"));
    EXPECT_TRUE(w("WysOsadnika")->isEnabled());
    // Osadnikowa enables the settler edit with 0,50 and switches the caption.
    EXPECT_EQ(t("WysOsadnika"), QStringLiteral("0,50"));
    EXPECT_EQ(podpisWysokosci(), kCaptionOsadnik);
    // Osadnikowa counts the settler into the height: 3,00 - 0,25 + 0,50.
    EXPECT_EQ(t("WysokoscStudniCalk"), QStringLiteral("3,25"));

    // Back to Ekscentryczna, the lists restart at their first items: DN 800 with 1050 among ten,
    // and sewer 600 from the fixed list.
    wybierz("CB_RodzajRur", QStringLiteral("Ekscentryczna"));
    EXPECT_EQ(t("CombBox_Srednica"), QStringLiteral("800"));
    EXPECT_EQ(t("CB_SrednicaKanalu"), QStringLiteral("600"));
    EXPECT_TRUE(pozycje("CombBox_Srednica").contains(QStringLiteral("1050")));
    EXPECT_EQ(pozycje("CombBox_Srednica").size(), 10);
    EXPECT_EQ(pozycje("CB_SrednicaKanalu"), KatalogKanalow::listaStala());
    EXPECT_FALSE(w("WysOsadnika")->isEnabled());
    EXPECT_EQ(podpisWysokosci(), kCaptionZwykly);
    EXPECT_EQ(t("LE_Dzew"), QStringLiteral("924,0"));   // 800 with the SN12 kept
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

// Re-picking the type already shown still restarts the lists: DN 800 and sewer 600, with an outer
// diameter of 900,0.
TEST_F(Wybor, picking_the_type_shown_starts_again_from_the_first_items)
{
    wybierzSekwencje({{"CombBox_Srednica", "1200"}, {"CB_SrednicaKanalu", "1000"}});
    wybierz("CB_RodzajRur", QStringLiteral("Ekscentryczna"));
    EXPECT_EQ(t("CombBox_Srednica"), QStringLiteral("800"));
    EXPECT_EQ(t("CB_SrednicaKanalu"), QStringLiteral("600"));
    EXPECT_EQ(t("LE_Dzew"), QStringLiteral("900,0"));
}

// Ekscentryczna's sewer list is fixed, so 1400 stays even with the smaller DN 800.
TEST_F(Wybor, eccentric_sewer_and_its_list_survive_any_diameter_change)
{
    wybierz("CB_SrednicaKanalu", QStringLiteral("1400"));
    for (const char* dn : {"2000", "900", "1050", "800"}) {
        SCOPED_TRACE(dn);
        wybierz("CombBox_Srednica", QString::fromUtf8(dn));
        EXPECT_EQ(pozycje("CB_SrednicaKanalu"), KatalogKanalow::listaStala());
        EXPECT_EQ(t("CB_SrednicaKanalu"), QStringLiteral("1400"));
    }
}

// One pick case: the combo, the item picked, the depth pasted beforehand, and the depth expected
// after the pick.
TEST_F(Wybor, a_pick_deepens_an_invert_with_too_little_cover_and_rewrites_it_with_two_decimals)
{
    struct Przypadek
    {
        const char* combo;
        const char* item;
        const char* hd;
        const char* oczekiwane;
    };
    // Too shallow depths, 0 included, are deepened to the minimum for the sewer (1,13 for 600,
    // 0,61 with Kinetowa's first items). A deep enough one, like 3, is only rewritten as 3,00.
    const Przypadek przypadki[] = {
        {"CB_SrednicaKanalu", "600", "1,00", "1,13"},
        {"CB_SrednicaKanalu", "600", "1,12", "1,13"},
        {"CB_SrednicaKanalu", "600", "1,13", "1,13"},   // 0.497 rounds to 0.50: enough
        {"CB_SrednicaKanalu", "600", "0", "1,13"},
        {"CB_SrednicaKanalu", "600", "3", "3,00"},
        {"CB_RodzajRur", "Ekscentryczna", "1,00", "1,13"},
        {"CB_RodzajRur", "Kinetowa", "0,50", "0,61"},
        {"CombBox_Srednica", "900", "1,00", "1,13"},
        {"CombBox_Klasa", "SN4", "1,00", "1,13"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.combo) + " " + p.item + " " + p.hd);
        otworz(NumberFormat::polish());
        klik("But_Pomoc");   // focus out of every edit, so only the pick commits
        // Pasted with no edit exit after it, so the pick's own handlers are what meets this depth.
        wklej("LE_Hd", QString::fromUtf8(p.hd));
        wybierz(p.combo, QString::fromUtf8(p.item));
        EXPECT_EQ(t("LE_Hd"), QString::fromUtf8(p.oczekiwane));
        // The ground level is 0, so the invert level is the negated depth.
        EXPECT_EQ(t("RzednaDnaKanalu"), u'-' + QString::fromUtf8(p.oczekiwane));
        EXPECT_EQ(t("WysokoscStudniProj"), QString::fromUtf8(p.oczekiwane));
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    }
}

// A pick only ever deepens: 1000 needs 1,56, and returning to 600 keeps 1,56 instead of going back
// to 1,13.
TEST_F(Wybor, invert_deepened_for_a_larger_sewer_is_kept_for_a_smaller_one)
{
    klik("But_Pomoc");
    wklej("LE_Hd", QStringLiteral("1,00"));
    wybierz("CB_SrednicaKanalu", QStringLiteral("600"));
    ASSERT_EQ(t("LE_Hd"), QStringLiteral("1,13"));

    wybierz("CB_SrednicaKanalu", QStringLiteral("1000"));
    EXPECT_EQ(t("LE_Hd"), QStringLiteral("1,56"));
    wybierz("CB_SrednicaKanalu", QStringLiteral("600"));
    EXPECT_EQ(t("LE_Hd"), QStringLiteral("1,56"));
    EXPECT_EQ(t("RzednaDnaKanalu"), QStringLiteral("-1,56"));
}

TEST_F(Wybor, every_pick_clears_the_results_of_the_last_check)
{
    // Each pick is made twice, so the clearing is shown to happen even when the item does not
    // change.
    const std::pair<const char*, const char*> kroki[] = {
        {"CB_SrednicaKanalu", "800"}, {"CB_SrednicaKanalu", "800"},   // the same item again
        {"CombBox_Klasa", "SN12"},    {"CombBox_Klasa", "SN12"},
        {"CombBox_Srednica", "1000"}, {"CombBox_Srednica", "1000"},
        {"CB_RodzajRur", "Kinetowa"}, {"CB_RodzajRur", "Osadnikowa"},
        {"CB_RodzajRur", "Ekscentryczna"},
    };
    // Five zero texts, one per result field in kWyniki.
    const QStringList zera(5, QStringLiteral("0,00"));
    for (const auto& [combo, item] : kroki) {
        SCOPED_TRACE(std::string(combo) + " " + item);
        // Recomputes before every pick, so each pick has results to clear.
        oblicz();
        ASSERT_NE(t("LE_CiezarStudni"), QStringLiteral("0,00"));
        ASSERT_FALSE(t("LabelWnioski").isEmpty());
        wybierz(combo, QString::fromUtf8(item));
        EXPECT_EQ(teksty(kWyniki), zera);
        EXPECT_EQ(t("LabelWnioski"), QString());
        EXPECT_EQ(okno->stan().wyniki.K, 0.0);
        EXPECT_EQ(okno->stan().wyniki.R, 0.0);
    }
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

// Walks every type, DN, class and sewer the lists offer, checking the shown and stored diameters
// against the catalogue.
TEST_F(Wybor, every_offered_pick_shows_the_catalogue_outer_diameter_without_an_error)
{
    // Counts the picks made, so the walk is shown to have run at all.
    int wybrane = 0;
    for (const char* typ : {"Ekscentryczna", "Kinetowa", "Osadnikowa"}) {
        const QString rodzaj = QString::fromUtf8(typ);
        wybierz("CB_RodzajRur", rodzaj);
        ASSERT_EQ(pozycje("CombBox_Srednica"), KatalogStudni::listaDN(rodzajStudni(rodzaj)));
        for (const QString& dn : pozycje("CombBox_Srednica")) {
            wybierz("CombBox_Srednica", dn);
            const QStringList klasy = pozycje("CombBox_Klasa");
            // DN 2000 offers six classes and every other DN seven.
            EXPECT_EQ(klasy.size(), dn == u"2000" ? 6 : 7) << typ << " " << dn.toStdString();
            for (const QString& klasa : klasy) {
                SCOPED_TRACE(std::string(typ) + " DN " + dn.toStdString() + " " + klasa.toStdString());
                wybierz("CombBox_Klasa", klasa);
                // The catalogue's outer diameter in mm: the edit shows it with ",0", and the state
                // holds it divided by 1000.
                const auto mm = KatalogStudni::srednicaZewnetrzna(dn, *KatalogStudni::numerKlasy(klasa));
                ASSERT_TRUE(mm.has_value());
                EXPECT_EQ(t("LE_Dzew"), QString::number(*mm) + QStringLiteral(",0"));
                EXPECT_DOUBLE_EQ(okno->stan().dane.Dz, *mm / 1000.0);
                EXPECT_DOUBLE_EQ(okno->stan().dane.Dn, dn.toDouble() / 1000);
                ++wybrane;
            }
            const QStringList kanaly = pozycje("CB_SrednicaKanalu");
            // Ekscentryczna always offers the fixed list; the other types offer the list for the
            // DN.
            EXPECT_EQ(kanaly, rodzaj == u"Ekscentryczna" ? KatalogKanalow::listaStala()
                                                          : *KatalogKanalow::listaKanalow(dn))
                << typ << " " << dn.toStdString();
            for (const QString& kanal : kanaly) {
                SCOPED_TRACE(std::string(typ) + " DN " + dn.toStdString() + " sewer " + kanal.toStdString());
                wybierz("CB_SrednicaKanalu", kanal);
                EXPECT_EQ(t("CB_SrednicaKanalu"), kanal);
                EXPECT_DOUBLE_EQ(okno->stan().dane.Dzk, *KatalogKanalow::srednicaZewnetrzna(kanal) / 1000.0);
                EXPECT_DOUBLE_EQ(okno->stan().dane.dk, kanal.toDouble() / 1000);
                ++wybrane;
            }
        }
        // Any error ends the walk at the type that caused it.
        ASSERT_TRUE(bledy.isEmpty()) << typ << ": " << bledy.join(u'\n').toStdString();
    }
    EXPECT_GT(wybrane, 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A pick while LE_Hd holds no number: the lists change, the sewer handler stops
// at the depth, and the last results, levels and drawing stay on screen.
TEST_F(Wybor, empty_invert_depth_met_by_a_pick_reports_once_and_keeps_results_levels_and_drawing)
{
    // One case: the combo and item picked, then what the lists and the outer diameter must show
    // afterwards, and how many sewers are offered.
    struct Przypadek
    {
        const char* combo;
        const char* item;
        const char* dn;      // what the lists show after the pick
        const char* klasa;
        const char* dzew;
        const char* kanal;
        int kanaly;
    };
    const Przypadek przypadki[] = {
        {"CB_SrednicaKanalu", "1000", "800", "SN8", "900,0", "1000", 12},
        {"CombBox_Klasa", "SN16", "800", "SN16", "924,0", "600", 12},
        {"CombBox_Srednica", "2000", "2000", "SN8", "2260,0", "600", 12},
        {"CB_RodzajRur", "Kinetowa", "300", "SN8", "350,0", "110", 8},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.combo) + " " + p.item);
        otworz(NumberFormat::polish());
        oblicz();   // leaves the focus on the button, outside every edit
        const QStringList wyniki = teksty(kWyniki);
        const QStringList rzedne = teksty(kRzedne);
        const QString wniosek = t("LabelWnioski");
        const QImage przed = obraz();
        // The baseline check must have produced real results.
        ASSERT_EQ(wyniki[0], QStringLiteral("1,48"));

        // Empties LE_Hd without leaving it, so the pick's handlers meet the empty depth.
        wklej("LE_Hd", QString());
        wybierz(p.combo, QString::fromUtf8(p.item));

        // Exactly one error, however many handlers the pick runs.
        ASSERT_EQ(bledy.size(), 1) << bledy.join(u'\n').toStdString();
        EXPECT_TRUE(Application::errorText(bledy[0]).startsWith(QStringLiteral("\"\" is an invalid float.")))
            << bledy[0].toStdString();
        // The list changes made before the depth was read still took effect.
        EXPECT_EQ(t("CombBox_Srednica"), QString::fromUtf8(p.dn));
        EXPECT_EQ(t("CombBox_Klasa"), QString::fromUtf8(p.klasa));
        EXPECT_EQ(t("LE_Dzew"), QString::fromUtf8(p.dzew));
        EXPECT_EQ(t("CB_SrednicaKanalu"), QString::fromUtf8(p.kanal));
        EXPECT_EQ(pozycje("CB_SrednicaKanalu").size(), p.kanaly);
        EXPECT_EQ(t("LE_Hd"), QString());
        // What ran before the depth stays done: outer diameters of the new picks.
        EXPECT_DOUBLE_EQ(okno->stan().dane.Dz, QString::fromUtf8(p.dzew).replace(u',', u'.').toDouble() / 1000);
        EXPECT_DOUBLE_EQ(okno->stan().dane.Dzk, *KatalogKanalow::srednicaZewnetrzna(t("CB_SrednicaKanalu")) / 1000.0);
        // Results, conclusion, levels and drawing are the ones left by the check before the pick.
        EXPECT_EQ(teksty(kWyniki), wyniki);
        EXPECT_EQ(t("LabelWnioski"), wniosek);
        EXPECT_EQ(teksty(kRzedne), rzedne);
        EXPECT_TRUE(obraz() == przed) << "the drawing changed";
        // The error leaves the window open.
        EXPECT_TRUE(okno->isVisible());
    }
}
