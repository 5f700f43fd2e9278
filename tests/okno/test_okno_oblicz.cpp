// The uplift check driven through the window: inputs picked and typed as a
// user does, "Oblicz" pressed, results, conclusion and levels read back as the
// window shows them; a field that is no number, and inputs out of the usual range.
#include "okno.h"

#include "support/wzorcowe.h"

#include <QGroupBox>

namespace {

using wzorcowe::kBrakPotrzeby;
using wzorcowe::kPotrzeba;
using Wejscia = wzorcowe::Wejscie;
// References to the shared arrays of the five result fields and of the level fields, read through
// teksty.
const auto& kWyniki = wzorcowe::kPolaWynikow;
const auto& kRzedne = wzorcowe::kPolaRzednych;

// The colour the conclusion is expected to have whenever it is not the no-ballast text.
const QColor kCzerwony(255, 0, 0);

}

class Obliczenia : public OknoTest
{
protected:
    QLabel* wnioski() const { return w<QLabel>("LabelWnioski"); }
    QColor kolorWnioskow() const { return wnioski()->palette().color(wnioski()->foregroundRole()); }
    // The window text colour of the application palette, expected on the no-ballast conclusion.
    static QColor kolorTekstu() { return QApplication::palette().color(QPalette::WindowText); }
    // The conclusion's top, 444 in the client area of the result group.
    int goraWnioskow() const { return 444 + w<QGroupBox>("GrBoxWybInstWyniki")->contentsRect().top(); }
};

// Runs the same test once for each row of wzorcowe::kSprawdzenia.
class TabelaObliczen : public Obliczenia, public ::testing::WithParamInterface<wzorcowe::Sprawdzenie>
{
};

TEST_P(TabelaObliczen, shows_the_worked_results_and_the_conclusion)
{
    const wzorcowe::Sprawdzenie& r = GetParam();
    wprowadz(r.we);
    // A row without a soil keeps the list's first item, "żwiry i pospółki", which every fresh
    // window starts with.
    ASSERT_EQ(t("CB_RodzajGruntuH2"), QString::fromUtf8(r.we.grunt ? r.we.grunt : "żwiry i pospółki"));
    oblicz();

    EXPECT_EQ(teksty(kWyniki), (QStringList{r.G, r.U, r.tarcie, r.R, r.K}));
    EXPECT_EQ(t("LabelWnioski"), QString::fromUtf8(r.wniosek));
    // Only the exact no-ballast text gets the window text colour; every other conclusion must be
    // red.
    EXPECT_EQ(kolorWnioskow(), QString::fromUtf8(r.wniosek) == QString::fromUtf8(kBrakPotrzeby) ? kolorTekstu() : kCzerwony);
    // The conclusion does not move, whatever text it gets.
    EXPECT_EQ(wnioski()->y(), goraWnioskow());
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Okno, TabelaObliczen, ::testing::ValuesIn(wzorcowe::kSprawdzenia),
                         [](const ::testing::TestParamInfo<wzorcowe::Sprawdzenie>& info) {
                             // gtest accepts only letters, digits and underscores in parameter
                             // names, and each must be unique, so every row's nazwa has to meet
                             // both rules.
                             return std::string(info.param.nazwa);
                         });

TEST_F(Obliczenia, eccentric_results_follow_the_groundwater_depth)
{
    for (const auto& p : wzorcowe::kWodaEkscentrycznej) {
        SCOPED_TRACE(p.hw);
        // Only the groundwater depth changes between rows; the other inputs stay those of the
        // fresh window.
        ustaw("LE_Hw", QString::fromUtf8(p.hw));
        oblicz();
        // G stays "1,48" and R and K "0,00" for every depth; only U and the friction move with the
        // water.
        EXPECT_EQ(teksty(kWyniki), (QStringList{"1,48", p.U, p.tarcie, "0,00", "0,00"}));
        EXPECT_EQ(t("LabelWnioski"), QString::fromUtf8(kBrakPotrzeby));
    }
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(Obliczenia, conclusion_is_red_when_ballast_is_needed_and_window_text_again_when_not)
{
    // Measured before any check, so every later position is compared with the starting one.
    const int gora = goraWnioskow();
    oblicz();
    // The fresh window's default inputs give the no-ballast conclusion.
    EXPECT_EQ(kolorWnioskow(), kolorTekstu());
    EXPECT_EQ(wnioski()->y(), gora);

    wprowadz({"Ekscentryczna", "2000", "SN8", "600", "3,00", "0,00", nullptr, "piaski drobne i pylaste"});
    oblicz();
    ASSERT_EQ(t("LabelWnioski"), QString::fromUtf8(kPotrzeba));
    EXPECT_EQ(kolorWnioskow(), kCzerwony);
    EXPECT_EQ(wnioski()->y(), gora);

    wprowadz({"Ekscentryczna", "800", "SN8", "600", "3,00", "1,00", nullptr, "żwiry i pospółki"});
    // Changing the inputs empties the conclusion before the next press.
    EXPECT_EQ(t("LabelWnioski"), QString());
    EXPECT_EQ(kolorWnioskow(), kCzerwony);   // a reset empties the caption only
    oblicz();
    ASSERT_EQ(t("LabelWnioski"), QString::fromUtf8(kBrakPotrzeby));
    EXPECT_EQ(kolorWnioskow(), kolorTekstu());
    EXPECT_EQ(wnioski()->y(), gora);
}

TEST_F(Obliczenia, chamber_lower_than_30_cm_is_shown_and_levelled_as_30_cm)
{
    wprowadz({"Kinetowa", "1000", "SN8", "110", "3,00", "0,00", nullptr, nullptr});
    oblicz();
    // The text and the stored K both hold 0,30, so the levels below are worked out from the 30 cm,
    // not from the lower height.
    EXPECT_EQ(t("LE_WysKomDoc"), QStringLiteral("0,30"));
    EXPECT_DOUBLE_EQ(okno->stan().wyniki.K, 0.3);
    EXPECT_EQ(t("RzednaDnaStudni"), QStringLiteral("-3,30"));
    EXPECT_EQ(t("RzeczWysStudni"), QStringLiteral("2,95"));
    EXPECT_EQ(t("WysokoscStudniCalk"), QStringLiteral("2,65"));
    EXPECT_EQ(t("RzednaWodyGruntowej"), QStringLiteral("0,00"));
}

TEST_F(Obliczenia, second_press_with_the_same_inputs_writes_the_same_texts)
{
    for (const auto& wiersz : wzorcowe::kSprawdzenia) {
        SCOPED_TRACE(wiersz.nazwa);
        const Wejscia& we = wiersz.we;
        wprowadz(we);
        oblicz();
        const QStringList wyniki = teksty(kWyniki);
        const QStringList rzedne = teksty(kRzedne);
        const QString wniosek = t("LabelWnioski");
        const QImage rysunek = obraz();
        // Guards against a row whose check wrote nothing, which would make the comparisons below
        // pass trivially.
        ASSERT_NE(wyniki[0], QStringLiteral("0,00"));

        oblicz();
        EXPECT_EQ(teksty(kWyniki), wyniki);
        EXPECT_EQ(teksty(kRzedne), rzedne);
        EXPECT_EQ(t("LabelWnioski"), wniosek);
        // The check leaves the groundwater depth text as typed.
        EXPECT_EQ(t("LE_Hw"), QString::fromUtf8(we.hw));
        // Compares the images pixel by pixel.
        EXPECT_TRUE(obraz() == rysunek) << "the drawing changed";
    }
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

// A paste can leave any text in an edit; the check stops at its read and the
// window keeps showing the last complete check.
TEST_F(Obliczenia, field_that_is_no_number_stops_the_check_and_keeps_what_was_shown)
{
    struct Przypadek
    {
        const char* typ;
        const char* pole;
        const char* tekst;
    };
    // Empty text, letters, a space inside a number and a dot instead of the comma that the Polish
    // format expects; each must be refused when the check reads it.
    const Przypadek przypadki[] = {
        {"Ekscentryczna", "LE_GestoscZasypki", ""}, {"Ekscentryczna", "LE_Hw", ""},
        {"Ekscentryczna", "LE_Hd", ""},             {"Ekscentryczna", "LE_KatTarciaZasypki", "abc"},
        {"Ekscentryczna", "LE_PorowatoscZasypki", "1 5"}, {"Ekscentryczna", "LE_KohezjaZasypki", "0.5"},
        {"Kinetowa", "LE_GestoscZasypki", ""},      {"Osadnikowa", "WysOsadnika", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.typ) + " " + p.pole + " \"" + p.tekst + "\"");
        // A fresh window per case, so the list of errors holds only this case's report.
        otworz(NumberFormat::polish());
        wybierz("CB_RodzajRur", QString::fromUtf8(p.typ));
        oblicz();   // leaves the focus on the button, outside every edit
        const QStringList wyniki = teksty(kWyniki);
        const QStringList rzedne = teksty(kRzedne);
        const QString wniosek = t("LabelWnioski");
        const QImage rysunek = obraz();
        ASSERT_NE(wyniki[0], QStringLiteral("0,00"));

        // wklej does not leave the edit, so nothing is committed before the check reads the text.
        wklej(p.pole, QString::fromUtf8(p.tekst));
        oblicz();
        ASSERT_EQ(bledy.size(), 1) << bledy.join(u'\n').toStdString();
        // The reported text, passed through errorText, has to begin with the quoted field text.
        EXPECT_TRUE(Application::errorText(bledy[0]).startsWith(u'"' + QString::fromUtf8(p.tekst)
                                                                 + QStringLiteral("\" is an invalid float.")))
            << bledy[0].toStdString();
        EXPECT_EQ(teksty(kWyniki), wyniki);
        EXPECT_EQ(t("LabelWnioski"), wniosek);
        EXPECT_EQ(teksty(kRzedne), rzedne);
        EXPECT_TRUE(obraz() == rysunek) << "the drawing changed";
        // The refused text stays in the field for the user to correct.
        EXPECT_EQ(t(p.pole), QString::fromUtf8(p.tekst));
        EXPECT_TRUE(okno->isVisible());
    }
}

// The ground level is read only by the levels: the eccentric check meets it in
// its first refresh, after the reset; the other types after their results.
TEST_F(Obliczenia, ground_level_that_is_no_number_stops_the_check_at_the_levels)
{
    struct Przypadek
    {
        const char* typ;
        bool wynikiZerowe;
    };
    // After the empty ground level, the eccentric type is expected to show zeroed results, the
    // kinetic type its earlier results.
    for (const auto& p : {Przypadek{"Ekscentryczna", true}, Przypadek{"Kinetowa", false}}) {
        SCOPED_TRACE(p.typ);
        otworz(NumberFormat::polish());
        wybierz("CB_RodzajRur", QString::fromUtf8(p.typ));
        oblicz();
        const QStringList wyniki = teksty(kWyniki);
        const QStringList rzedne = teksty(kRzedne);
        const QImage rysunek = obraz();

        // An empty string is the non-number tried here.
        wklej("RzednaTerenu", QString());
        oblicz();
        ASSERT_EQ(bledy.size(), 1) << bledy.join(u'\n').toStdString();
        EXPECT_TRUE(Application::errorText(bledy[0]).startsWith(QStringLiteral("\"\" is an invalid float.")));
        // The levels and the drawing stay as they were for both types.
        EXPECT_EQ(teksty(kWyniki), p.wynikiZerowe ? QStringList(5, QStringLiteral("0,00")) : wyniki);
        EXPECT_EQ(teksty(kRzedne), rzedne);
        EXPECT_TRUE(obraz() == rysunek) << "the drawing changed";
    }
}

// Friction angles near 90 degrees and a unit weight of 0 give negative,
// infinite or undefined intermediate values; the check still completes.
TEST_F(Obliczenia, extreme_soil_values_run_through_to_the_end)
{
    struct Przypadek
    {
        const char* typ;
        const char* pole;
        const char* tekst;
    };
    std::vector<Przypadek> przypadki;
    // Three types times two fields: a friction angle of 90 and a unit weight of 0.
    for (const char* typ : {"Ekscentryczna", "Kinetowa", "Osadnikowa"}) {
        przypadki.push_back({typ, "LE_KatTarciaZasypki", "90"});
        przypadki.push_back({typ, "LE_GestoscZasypki", "0"});
    }
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.typ) + " " + p.pole + " " + p.tekst);
        otworz(NumberFormat::polish());
        wybierz("CB_RodzajRur", QString::fromUtf8(p.typ));
        oblicz();
        const QString G = t("LE_CiezarStudni");
        const QString DK = t("RzednaDnaKanalu");

        // ustaw leaves the edit with Tab, so the extreme value is committed before the check.
        ustaw(p.pole, QString::fromUtf8(p.tekst));
        oblicz();
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
        EXPECT_EQ(t("LE_CiezarStudni"), G);   // the own weight knows no soil
        EXPECT_EQ(t("RzednaDnaKanalu"), DK);   // the levels ran after the results
        // Every result and level field holds some text, whatever the value.
        for (const char* n : kWyniki)
            EXPECT_FALSE(t(n).isEmpty()) << n;
        for (const char* n : kRzedne)
            EXPECT_FALSE(t(n).isEmpty()) << n;
        EXPECT_TRUE(okno->isVisible());
    }
}

TEST_F(Obliczenia, eccentric_check_applies_the_minimum_cover_to_a_depth_not_yet_committed)
{
    klik("But_Pomoc");   // focus out of every edit: LE_Hd is not left before the check
    // Set without leaving the edit, so only the check itself can raise the depth.
    wklej("LE_Hd", QStringLiteral("1,00"));
    oblicz();
    // The eccentric check raises 1,00 to 1,13, and the level of the channel bottom follows the
    // raised depth.
    EXPECT_EQ(t("LE_Hd"), QStringLiteral("1,13"));
    EXPECT_EQ(t("RzednaDnaKanalu"), QStringLiteral("-1,13"));
    const QStringList wyniki = teksty(kWyniki);
    EXPECT_NE(wyniki[0], QStringLiteral("0,00"));
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();

    // The same as a check of the depth typed as 1,13 in the first place.
    otworz(NumberFormat::polish());
    // A fresh window with 1,13 typed and committed must give the same five results as the raised
    // 1,00.
    ustaw("LE_Hd", QStringLiteral("1,13"));
    oblicz();
    EXPECT_EQ(teksty(kWyniki), wyniki);
}
