// What a user meets first with the keyboard and the mouse: typing after the
// focus reached an edit replaces its value, a click only places the caret.
#include "okno.h"

#include "platform/ui/labelededit.h"

#include <functional>

class UzytkownikTest : public OknoTest
{
protected:
    void backtab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier); }

    // The whole text of the focused edit is selected, ready to be replaced.
    void oczekujZaznaczonego(const char* edit)
    {
        ASSERT_EQ(fokus(), QLatin1String(edit));
        EXPECT_FALSE(t(edit).isEmpty());
        EXPECT_EQ(e(edit)->selectedText(), t(edit));
    }
};

TEST_F(UzytkownikTest, typing_after_enter_tab_or_shift_tab_replaces_the_value_reached)
{
    const std::pair<const char*, std::function<void()>> dojscia[] = {
        {"Enter from LE_Hd", [this] { wpisz("LE_Hd", QStringLiteral("1,13")); enter(); }},
        {"Tab from LE_Hd", [this] { wpisz("LE_Hd", QStringLiteral("1,13")); tab(); }},
        {"Shift+Tab from RzednaTerenu", [this] { klik("RzednaTerenu"); backtab(); }},
    };
    for (const auto& [opis, dojdz] : dojscia) {
        SCOPED_TRACE(opis);
        otworz(NumberFormat::polish());
        dojdz();
        oczekujZaznaczonego("LE_Hw");
        QTest::keyClicks(e("LE_Hw"), QStringLiteral("0,5"));
        EXPECT_EQ(t("LE_Hw"), QStringLiteral("0,5"));
        enter();
        EXPECT_EQ(t("LE_Hw"), QStringLiteral("0,50"));
        EXPECT_DOUBLE_EQ(okno->dane.Hw, 0.5);
        EXPECT_EQ(t("RzednaWodyGruntowej"), QStringLiteral("-0,50"));
        // And so on round the ring: the next edit is ready to be replaced too.
        oczekujZaznaczonego("RzednaTerenu");
        QTest::keyClicks(e("RzednaTerenu"), QStringLiteral("2"));
        enter();
        EXPECT_EQ(t("RzednaTerenu"), QStringLiteral("2,00"));
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    }
}

TEST_F(UzytkownikTest, a_click_places_the_caret_where_it_lands_and_selects_nothing)
{
    klik("LE_Hd");
    QLineEdit* hw = e("LE_Hw");
    const QPoint miejsce(hw->width() / 2, hw->height() / 2);
    const int kursor = hw->cursorPositionAt(miejsce);
    ASSERT_GT(kursor, 0);
    ASSERT_LT(kursor, hw->text().size());   // inside the text, not at either end
    QTest::mouseClick(hw, Qt::LeftButton, Qt::NoModifier, miejsce);
    ASSERT_EQ(fokus(), QStringLiteral("LE_Hw"));
    EXPECT_FALSE(hw->hasSelectedText());
    EXPECT_EQ(hw->cursorPosition(), kursor);
    QTest::keyClicks(hw, QStringLiteral("5"));
    EXPECT_EQ(t("LE_Hw"), QStringLiteral("1,00").insert(kursor, u'5'));
}

TEST_F(UzytkownikTest, the_soil_panel_opens_in_its_name_and_enter_offers_each_value_for_replacing)
{
    // The panel keeps what was typed into it; shown again, it offers it for replacing.
    wybierz("CB_RodzajGruntuH2", QStringLiteral("dodaj inny grunt"));
    EXPECT_EQ(fokus(), QStringLiteral("WprGruntNazwa"));
    QTest::keyClicks(e("WprGruntNazwa"), QStringLiteral("glina"));
    for (const char* edit : {"WprGruntPorowatosc", "WprGruntKohezja", "WprGruntKatTarcia", "WprGruntGestosc"}) {
        enter();
        ASSERT_EQ(fokus(), QLatin1String(edit));
        QTest::keyClicks(e(edit), QStringLiteral("11"));
    }
    klik("WprGruntuAnuluj");
    ASSERT_FALSE(w("PanelWprowadzGrunt")->isVisible());

    wybierz("CB_RodzajGruntuH2", QStringLiteral("dodaj inny grunt"));
    oczekujZaznaczonego("WprGruntNazwa");
    QTest::keyClicks(e("WprGruntNazwa"), QStringLiteral("piasek"));
    EXPECT_EQ(t("WprGruntNazwa"), QStringLiteral("piasek"));
    for (const char* edit : {"WprGruntPorowatosc", "WprGruntKohezja", "WprGruntKatTarcia", "WprGruntGestosc"}) {
        SCOPED_TRACE(edit);
        enter();
        oczekujZaznaczonego(edit);
        QTest::keyClicks(e(edit), QStringLiteral("2"));
        EXPECT_EQ(t(edit), QStringLiteral("2"));
    }
    klik("WprGruntuWprowadz");
    EXPECT_EQ(t("CB_RodzajGruntuH2"), QStringLiteral("piasek"));
    EXPECT_EQ(t("LE_KohezjaZasypki"), QStringLiteral("2,0"));
}

TEST_F(UzytkownikTest, a_labelled_edits_label_follows_its_enabled_state_from_the_start)
{
    const QLabel* osadnik = w<QLabel>("WysOsadnika_Label");
    ASSERT_TRUE(osadnik);
    EXPECT_EQ(osadnik->text(), QStringLiteral("Wysokość osadnika [m]:"));
    EXPECT_FALSE(e("WysOsadnika")->isEnabled());
    EXPECT_FALSE(osadnik->isEnabled());
    for (const LabeledEdit* edit : okno->findChildren<LabeledEdit*>()) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->editLabel()->isEnabled(), edit->isEnabled());
    }

    wybierz("CB_RodzajRur", QStringLiteral("Osadnikowa"));
    EXPECT_TRUE(osadnik->isEnabled());
    wybierz("CB_RodzajRur", QStringLiteral("Kinetowa"));
    EXPECT_FALSE(osadnik->isEnabled());
}
