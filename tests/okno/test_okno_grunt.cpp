// The backfill soil list and the panel of the user's own soil.
#include "okno.h"

#include <QClipboard>

namespace {

// The four soil edits in the order unit weight, cohesion, porosity, friction angle. tekstyGruntu
// builds its list in the same order, so the two lists compare item by item. Reordering one without
// the other breaks every comparison of the soil edits.
const char* const kEdytyGruntu[] = {"LE_GestoscZasypki", "LE_KohezjaZasypki", "LE_PorowatoscZasypki",
                                    "LE_KatTarciaZasypki"};

}

// Helpers for the backfill soil list CB_RodzajGruntuH2 and for the panel PanelWprowadzGrunt that
// enters the user's own soil.
class GruntTest : public OknoTest
{
protected:
    // A soil's four texts in the order of the soil edits.
    static QStringList tekstyGruntu(const wzorcowe::Grunt& g)
    {
        // gestosc, kohezja, porowatosc, katTarcia must stay in the order of kEdytyGruntu.
        return {QString::fromUtf8(g.gestosc), QString::fromUtf8(g.kohezja), QString::fromUtf8(g.porowatosc),
                QString::fromUtf8(g.katTarcia)};
    }
    QStringList edytyGruntu() const
    {
        QStringList s;
        // t() looks for a label first, then a list, then an edit; all four names here are edits.
        for (const char* edit : kEdytyGruntu)
            s << t(edit);
        return s;
    }
    // w() records a test failure when the window has no control of that name.
    QWidget* panel() const { return w("PanelWprowadzGrunt"); }

    void otworzPanel()
    {
        // The item is picked through the popup, so the window gets the same activation a user
        // would give it. An ASSERT in this void helper returns only from the helper, not from the
        // test.
        wybierz("CB_RodzajGruntuH2", QStringLiteral("dodaj inny grunt"));
        ASSERT_TRUE(panel()->isVisible());
    }
    // Types the five fields of the panel; nazwa is set as pasted text, so
    // that any character can be part of it.
    void wypelnijPanel(const QString& nazwa, const char* porowatosc, const char* kohezja, const char* kat,
                       const char* gestosc)
    {
        // Clicking first moves the focus into the name edit, as a user would, before the text is
        // set.
        klik("WprGruntNazwa");
        e("WprGruntNazwa")->setText(nazwa);
        // Each wpisz clicks its edit, which takes the focus out of the previous one. The unit
        // weight edit keeps the focus until the button is clicked.
        wpisz("WprGruntPorowatosc", QString::fromUtf8(porowatosc));
        wpisz("WprGruntKohezja", QString::fromUtf8(kohezja));
        wpisz("WprGruntKatTarcia", QString::fromUtf8(kat));
        wpisz("WprGruntGestosc", QString::fromUtf8(gestosc));
    }
    void wprowadzGrunt(const QString& nazwa)
    {
        otworzPanel();
        // Porosity 33,6 shows as "34", cohesion 12,34 as "12,3", unit weight 18,25 as "18,3". The
        // lone comma for the friction angle is stored as 0 and shown as "0,0". Tests below rely on
        // these four texts.
        wypelnijPanel(nazwa, "33,6", "12,34", ",", "18,25");
        // On success the panel hides; the ASSERT stops the helper if it did not.
        klik("WprGruntuWprowadz");
        ASSERT_FALSE(panel()->isVisible());
    }
};

TEST_F(GruntTest, picking_a_built_in_soil_writes_its_four_texts_and_clears_the_results)
{
    // Backwards, so that every pick changes the texts, the first row last.
    for (auto it = std::rbegin(wzorcowe::kGrunty); it != std::rend(wzorcowe::kGrunty); ++it) {
        SCOPED_TRACE(it->nazwa);
        // The check runs before each pick, so the results are non-zero and the pick has something
        // to reset.
        oblicz();
        ASSERT_FALSE(wynikiWyzerowane());
        wybierz("CB_RodzajGruntuH2", QString::fromUtf8(it->nazwa));
        EXPECT_EQ(edytyGruntu(), tekstyGruntu(*it));
        EXPECT_TRUE(wynikiWyzerowane());
        EXPECT_EQ(t("CB_RodzajGruntuH2"), QString::fromUtf8(it->nazwa));
    }
    // No built-in soil opens the panel, whichever was picked last.
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(GruntTest, a_pick_overwrites_what_the_user_typed_into_the_soil_edits)
{
    // ustaw leaves each edit with Tab, so both typed values are committed before the pick replaces
    // them.
    ustaw("LE_KohezjaZasypki", QStringLiteral("5"));
    ustaw("LE_GestoscZasypki", QStringLiteral("21"));
    wybierz("CB_RodzajGruntuH2", QStringLiteral("gliny"));
    // gliny gives unit weight "20,0", cohesion "27,2", porosity "15", friction angle "6"-free
    // "16,0", in the order of kEdytyGruntu.
    EXPECT_EQ(edytyGruntu(), (QStringList{"20,0", "27,2", "15", "16,0"}));
}

TEST_F(GruntTest, add_another_soil_opens_the_panel_and_keeps_the_soil_edits)
{
    wybierz("CB_RodzajGruntuH2", QStringLiteral("gliny"));
    // The check runs first, so the opening of the panel is shown to reset the results.
    oblicz();
    otworzPanel();
    EXPECT_EQ(panel()->pos(), QPoint(317, 56));
    EXPECT_EQ(okno->stan().PanelGruntuOtwarty, 1);
    // Opening the panel leaves the soil edits as they were after the pick of gliny.
    EXPECT_EQ(edytyGruntu(), (QStringList{"20,0", "27,2", "15", "16,0"}));
    EXPECT_TRUE(wynikiWyzerowane());
    for (const char* edit : {"WprGruntNazwa", "WprGruntPorowatosc", "WprGruntKohezja", "WprGruntKatTarcia",
                             "WprGruntGestosc"})
        EXPECT_EQ(t(edit), QString()) << edit;

    // Other picks leave the panel where it is.
    wybierz("CB_RodzajGruntuH2", QStringLiteral("iły"));
    // Picking a built-in soil while the panel is open fills the edits with that soil's texts but
    // keeps the panel and its flag.
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(okno->stan().PanelGruntuOtwarty, 1);
    EXPECT_EQ(t("LE_KatTarciaZasypki"), QStringLiteral("6,0"));
    // A second opening while the panel is already open keeps its position and sets the flag to 1
    // again, not higher.
    otworzPanel();
    EXPECT_EQ(panel()->pos(), QPoint(317, 56));
    EXPECT_EQ(okno->stan().PanelGruntuOtwarty, 1);
}

TEST_F(GruntTest, enter_with_an_empty_field_only_warns)
{
    // nullptr means the press comes with every field empty, on the first pass, before anything is
    // typed. The other entries fill all five fields and then clear the named one.
    const std::pair<const char*, const char*> puste[] = {
        {"all fields", nullptr},
        {"the name", "WprGruntNazwa"},
        {"the unit weight, the last one tested", "WprGruntGestosc"},
    };
    otworzPanel();
    for (const auto& [opis, pole] : puste) {
        SCOPED_TRACE(opis);
        // Cleared on each pass, so the size check counts only this press's warning.
        dialogs.messages.clear();
        if (pole) {
            wypelnijPanel(QStringLiteral("glina"), "30", "1", "20", "18");
            e(pole)->clear();
        }
        klik("WprGruntuWprowadz");
        // Exactly one warning per press, with the text, caption and flags checked below.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Wprowadź poprawne dane!"));
        EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Vovivuz Korvelan"));
        EXPECT_EQ(dialogs.messages[0].flags, 0x30);
        EXPECT_TRUE(panel()->isVisible());
        EXPECT_EQ(okno->stan().PanelGruntuOtwarty, 1);
        // A refused entry changes nothing: the add item stays last and stays picked (index 6 of
        // seven), the edits keep the first soil and no user soil is stored.
        EXPECT_EQ(pozycje("CB_RodzajGruntuH2").last(), QStringLiteral("dodaj inny grunt"));
        EXPECT_EQ(cb("CB_RodzajGruntuH2")->currentIndex(), 6);
        EXPECT_EQ(edytyGruntu(), tekstyGruntu(wzorcowe::kGrunty[0]));
        EXPECT_TRUE(okno->stan().gruntUzytkownika.nazwa.isEmpty());
        EXPECT_DOUBLE_EQ(okno->stan().gruntUzytkownika.kohezja, 0.0);
    }
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(GruntTest, an_entered_soil_replaces_the_last_item_with_rounded_values)
{
    wprowadzGrunt(QStringLiteral("glina własna"));
    EXPECT_TRUE(dialogs.messages.empty());
    // The list keeps seven items: the entered soil takes the place of the add item instead of
    // being appended.
    EXPECT_EQ(okno->stan().PanelGruntuOtwarty, 0);
    EXPECT_EQ(pozycje("CB_RodzajGruntuH2").size(), 7);
    EXPECT_EQ(pozycje("CB_RodzajGruntuH2").first(), QStringLiteral("żwiry i pospółki"));
    EXPECT_EQ(pozycje("CB_RodzajGruntuH2").last(), QStringLiteral("glina własna"));
    EXPECT_EQ(cb("CB_RodzajGruntuH2")->currentIndex(), 6);
    // Unit weight 18,25 is stored as typed and written rounded half away from zero.
    EXPECT_EQ(edytyGruntu(), (QStringList{"18,3", "12,3", "34", "0,0"}));
    EXPECT_EQ(okno->stan().gruntUzytkownika.nazwa, QStringLiteral("glina własna"));
    // The stored values are the numbers as typed; only the edits show them rounded.
    EXPECT_DOUBLE_EQ(okno->stan().gruntUzytkownika.kohezja, 12.34);
    EXPECT_DOUBLE_EQ(okno->stan().gruntUzytkownika.porowatosc, 33.6);
    EXPECT_DOUBLE_EQ(okno->stan().gruntUzytkownika.katTarcia, 0.0);
    EXPECT_DOUBLE_EQ(okno->stan().gruntUzytkownika.gestosc, 18.25);

    // The check reads the rounded texts of the edits, not the stored values, so it gets c 12.3, n
    // 34 and gamma 18.3.
    oblicz();
    EXPECT_DOUBLE_EQ(okno->stan().dane.c, 12.3);
    EXPECT_DOUBLE_EQ(okno->stan().dane.n, 34.0);
    EXPECT_DOUBLE_EQ(okno->stan().dane.gamma, 18.3);
    EXPECT_DOUBLE_EQ(okno->stan().dane.phi, 0.0);
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(GruntTest, picking_the_user_soil_again_refills_the_edits_from_the_stored_values)
{
    wprowadzGrunt(QStringLiteral("glina własna"));
    // The typed cohesion of 5 is overwritten when the user soil is picked again further down.
    ustaw("LE_KohezjaZasypki", QStringLiteral("5"));
    wybierz("CB_RodzajGruntuH2", QStringLiteral("gliny"));
    oblicz();
    wybierz("CB_RodzajGruntuH2", QStringLiteral("glina własna"));
    // The edits are refilled from the stored 12.34, 33.6, 0 and 18.25, rounded as at entry,
    // whatever was typed in between.
    EXPECT_EQ(edytyGruntu(), (QStringList{"18,3", "12,3", "34", "0,0"}));
    EXPECT_TRUE(wynikiWyzerowane());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(okno->stan().PanelGruntuOtwarty, 0);
}

TEST_F(GruntTest, cancel_returns_list_and_edits_to_the_first_soil_and_keeps_the_panel_texts)
{
    otworzPanel();
    // Only the name and porosity are typed; the other three fields are left empty.
    wypelnijPanel(QStringLiteral("glina"), "30", "", "", "");
    // A built-in pick while the panel is open keeps it shown, so the cancel below acts on an open
    // panel.
    wybierz("CB_RodzajGruntuH2", QStringLiteral("gliny"));
    ASSERT_TRUE(panel()->isVisible());
    klik("WprGruntuAnuluj");
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(okno->stan().PanelGruntuOtwarty, 0);
    // Cancel goes back to the first soil, not to gliny, the last soil picked.
    EXPECT_EQ(cb("CB_RodzajGruntuH2")->currentIndex(), 0);
    EXPECT_EQ(edytyGruntu(), tekstyGruntu(wzorcowe::kGrunty[0]));
    EXPECT_EQ(pozycje("CB_RodzajGruntuH2").last(), QStringLiteral("dodaj inny grunt"));
    EXPECT_TRUE(okno->stan().gruntUzytkownika.nazwa.isEmpty());

    // Cancel does not clear the panel's fields: the reopened panel still shows what was typed
    // before.
    otworzPanel();
    EXPECT_EQ(t("WprGruntNazwa"), QStringLiteral("glina"));
    EXPECT_EQ(t("WprGruntPorowatosc"), QStringLiteral("30"));
}

TEST_F(GruntTest, a_check_run_while_the_panel_is_shown_keeps_its_results_after_either_button)
{
    for (const char* przycisk : {"WprGruntuWprowadz", "WprGruntuAnuluj"}) {
        SCOPED_TRACE(przycisk);
        // A fresh window on each pass, so the second button starts from a closed panel and an
        // empty list of errors.
        otworz(NumberFormat::polish());
        otworzPanel();
        wypelnijPanel(QStringLiteral("glina"), "30", "8", "25", "20");
        // The check runs with the panel open; its results must outlive either button.
        oblicz();
        const QStringList wyniki = wynikiTeraz();
        ASSERT_FALSE(wynikiWyzerowane());
        klik(przycisk);
        EXPECT_FALSE(panel()->isVisible());
        EXPECT_EQ(wynikiTeraz(), wyniki);
        // The focus does not fall into an input on its way out of the panel,
        // so the next click elsewhere commits nothing and the results stay.
        klik("But_Inwestycja");
        EXPECT_EQ(wynikiTeraz(), wyniki) << "focus was on " << fokus().toStdString();
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    }
}

TEST_F(GruntTest, a_user_soil_named_add_another_soil_reopens_the_panel)
{
    // The user soil takes the same text as the item that opens the panel, and the list still has
    // seven items.
    wprowadzGrunt(QStringLiteral("dodaj inny grunt"));
    EXPECT_EQ(pozycje("CB_RodzajGruntuH2").size(), 7);
    EXPECT_EQ(edytyGruntu(), (QStringList{"18,3", "12,3", "34", "0,0"}));
    wybierz("CB_RodzajGruntuH2", QStringLiteral("gliny"));
    // Picking the item with that text opens the panel again instead of refilling the edits from
    // the user soil, so the edits keep the values of gliny.
    otworzPanel();
    EXPECT_EQ(okno->stan().PanelGruntuOtwarty, 1);
    EXPECT_EQ(panel()->pos(), QPoint(317, 56));
    EXPECT_EQ(edytyGruntu(), (QStringList{"20,0", "27,2", "15", "16,0"}));
}

TEST_F(GruntTest, any_name_is_accepted_as_it_stands)
{
    // Blanks only, 5000 characters, mixed scripts with an emoji, and the text of a built-in soil;
    // none is refused or changed.
    const QString nazwy[] = {
        QStringLiteral("   "),
        QString(5000, u'x'),
        QStringLiteral("źdźbło 土壤 🌱 żwiry i pospółki"),
        QStringLiteral("gliny"),
    };
    for (const QString& nazwa : nazwy) {
        // Only the first 40 UTF-16 units go into the trace, to keep long names readable.
        SCOPED_TRACE(nazwa.left(40).toStdString());
        // A fresh window per name, so each entry replaces the add item in a list of seven.
        otworz(NumberFormat::polish());
        wprowadzGrunt(nazwa);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(pozycje("CB_RodzajGruntuH2").size(), 7);
        EXPECT_EQ(pozycje("CB_RodzajGruntuH2").last(), nazwa);
        EXPECT_EQ(cb("CB_RodzajGruntuH2")->currentIndex(), 6);
        EXPECT_EQ(okno->stan().gruntUzytkownika.nazwa, nazwa);
        EXPECT_EQ(edytyGruntu(), (QStringList{"18,3", "12,3", "34", "0,0"}));
    }
}

// A paste far longer than the toolkit's default edit limit of 32767
// characters is kept whole, as any other name.
TEST_F(GruntTest, a_pasted_name_of_100000_characters_is_kept_whole)
{
    // left() cuts the repeated text to exactly 100000 characters.
    const QString nazwa =
        testsupport::repeated(QStringLiteral("warstwa %1: piasek gliniasty z kamieniami,"), 100000).left(100000);
    otworzPanel();
    QApplication::clipboard()->setText(nazwa);
    klik("WprGruntNazwa");
    // The text goes in through the clipboard and Ctrl+V, the path of a real paste, rather than
    // setText as in wypelnijPanel.
    QTest::keyClick(e("WprGruntNazwa"), Qt::Key_V, Qt::ControlModifier);
    // If the edit cut the paste short, the checks below would compare a shorter name, so the test
    // stops here.
    ASSERT_EQ(t("WprGruntNazwa").size(), nazwa.size());
    wpisz("WprGruntPorowatosc", QStringLiteral("30"));
    wpisz("WprGruntKohezja", QStringLiteral("5"));
    wpisz("WprGruntKatTarcia", QStringLiteral("25"));
    wpisz("WprGruntGestosc", QStringLiteral("18"));
    klik("WprGruntuWprowadz");
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(okno->stan().gruntUzytkownika.nazwa, nazwa);
    EXPECT_EQ(t("CB_RodzajGruntuH2"), nazwa);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(GruntTest, a_name_of_blanks_can_be_typed)
{
    otworzPanel();
    // Typing two blanks into the name: a name made only of blanks counts as filled in.
    wpisz("WprGruntNazwa", QStringLiteral("  "));
    wpisz("WprGruntPorowatosc", QStringLiteral("1"));
    wpisz("WprGruntKohezja", QStringLiteral("2"));
    wpisz("WprGruntKatTarcia", QStringLiteral("3"));
    wpisz("WprGruntGestosc", QStringLiteral("4"));
    klik("WprGruntuWprowadz");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(pozycje("CB_RodzajGruntuH2").last(), QStringLiteral("  "));
    // Unit weight 4 shows as "4,0", cohesion 2 as "2,0", porosity 1 as "1", friction angle 3 as
    // "3,0".
    EXPECT_EQ(edytyGruntu(), (QStringList{"4,0", "2,0", "1", "3,0"}));
}

TEST_F(GruntTest, a_pasted_non_number_stores_what_came_before_and_changes_nothing_shown)
{
    otworzPanel();
    wypelnijPanel(QStringLiteral("glina"), "30", "7,5", "25", "20");
    klik("WprGruntKatTarcia");
    // setText with the focus in the edit puts in text that the window takes as it stands, as a
    // paste would.
    e("WprGruntKatTarcia")->setText(QStringLiteral("abc"));
    klik("WprGruntuWprowadz");
    // A non-number goes to the error reporter, not to a message dialog.
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_EQ(bledy[0], QStringLiteral("\"abc\" is an invalid float"));
    EXPECT_TRUE(dialogs.messages.empty());
    // Cohesion and porosity come before the friction angle.
    EXPECT_EQ(okno->stan().gruntUzytkownika.nazwa, QStringLiteral("glina"));
    EXPECT_DOUBLE_EQ(okno->stan().gruntUzytkownika.kohezja, 7.5);
    EXPECT_DOUBLE_EQ(okno->stan().gruntUzytkownika.porowatosc, 30.0);
    EXPECT_DOUBLE_EQ(okno->stan().gruntUzytkownika.katTarcia, 0.0);
    // Unit weight comes after the friction angle, so it keeps its 0.
    EXPECT_DOUBLE_EQ(okno->stan().gruntUzytkownika.gestosc, 0.0);

    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(okno->stan().PanelGruntuOtwarty, 1);
    // The failed entry leaves the panel, its texts, the list and the soil edits as they were.
    EXPECT_EQ(t("WprGruntKatTarcia"), QStringLiteral("abc"));
    EXPECT_EQ(pozycje("CB_RodzajGruntuH2").last(), QStringLiteral("dodaj inny grunt"));
    EXPECT_EQ(cb("CB_RodzajGruntuH2")->currentIndex(), 6);
    EXPECT_EQ(edytyGruntu(), tekstyGruntu(wzorcowe::kGrunty[0]));

    // Corrected, the same panel enters the soil.
    wpisz("WprGruntKatTarcia", QStringLiteral("25"));
    klik("WprGruntuWprowadz");
    // Still one error: the corrected entry reports nothing new.
    EXPECT_EQ(bledy.size(), 1);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(pozycje("CB_RodzajGruntuH2").last(), QStringLiteral("glina"));
    // The stored cohesion of 7.5 was replaced by the same value, so the edits show "7,5".
    EXPECT_EQ(edytyGruntu(), (QStringList{"20,0", "7,5", "30", "25,0"}));
}
