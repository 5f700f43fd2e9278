// Typing into the numeric edits: the key filter, Enter and Tab moves, and the
// commit of a value when the focus leaves an edit.
#include "okno.h"

#include <QClipboard>
#include <QMessageBox>

#include <variant>

namespace {

// One step of typing: a text typed character by character, or one key, with
// the text a real keyboard gives it where that differs from QTest's.
struct Klawisz
{
    // The Qt key code sent to the edit.
    Qt::Key key;
    Qt::KeyboardModifiers mod = Qt::NoModifier;
    // When set, this text travels with the key in a single click event instead of the text QTest
    // would pick, so the test sees what a real keyboard sends; when null, QTest::keyClick chooses
    // the text.
    const char* tekst = nullptr;
};
using Krok = std::variant<const char*, Klawisz>;

// Replays the steps in order into one edit. A string step is typed character by character after
// UTF-8 decoding, and a key step is sent as one click. The order matters because Left, Home and
// End move the caret, and that decides where later characters land.
void nacisnij(QLineEdit* edit, const std::vector<Krok>& kroki)
{
    for (const Krok& k : kroki) {
        // get_if yields null for a Klawisz step, so the else branch's std::get always finds a
        // Klawisz and cannot throw.
        if (const auto* tekst = std::get_if<const char*>(&k))
            QTest::keyClicks(edit, QString::fromUtf8(*tekst));
        else if (const Klawisz& kl = std::get<Klawisz>(k); kl.tekst)
            QTest::sendKeyEvent(QTest::Click, edit, kl.key, QString::fromLatin1(kl.tekst), kl.mod);
        else
            QTest::keyClick(edit, kl.key, kl.mod);
    }
}

}

// Adds two helpers to OknoTest that the input tests share.
class WejscieTest : public OknoTest
{
protected:
    // Runs the check and insists on the known weight 1,48 and a non-empty conclusion. Tests that
    // compare results before and after an exit then start from real, non-zero results.
    void obliczIZapamietaj()
    {
        oblicz();
        ASSERT_EQ(t("LE_CiezarStudni"), QStringLiteral("1,48"));
        ASSERT_FALSE(t("LabelWnioski").isEmpty());
    }
    // Clicks into the edit first and then writes the text with setText, which goes round the key
    // filter. A start text such as "-2,00" or "abc", which typing would strip, can be placed this
    // way.
    void naPoczatek(const char* edit, const QString& tekst)
    {
        klik(edit);
        e(edit)->setText(tekst);
    }
};

// ---------------------------------------------------------------------------
// Key filter

TEST_F(WejscieTest, key_filter_keeps_typed_input_to_digits_and_one_decimal_separator)
{
    // A digit sits on the clipboard so that a paste getting through would show up as an extra 7 in
    // the result.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    // If the platform clipboard refused the text, the Ctrl+V rows would prove nothing, so the test
    // stops here.
    ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("7"));
    const Klawisz lewo{Qt::Key_Left}, home{Qt::Key_Home}, end{Qt::Key_End}, bs{Qt::Key_Backspace},
        del{Qt::Key_Delete}, wklej{Qt::Key_V, Qt::ControlModifier};
    // Under X11 Delete carries the character 127 and Ctrl+V the character 22.
    const Klawisz delX{Qt::Key_Delete, Qt::NoModifier, "\x7f"}, wklejX{Qt::Key_V, Qt::ControlModifier, "\x16"};
    // One row of the table: a description, the text set before typing, whether it is all selected
    // first, the steps to replay, and the text expected afterwards.
    struct Przypadek
    {
        const char* opis;
        const char* start;
        bool zaznacz;
        std::vector<Krok> kroki;
        const char* wynik;
    };
    // A worked row, "arrows, home and end": "35" then Left puts the caret between 3 and 5, and ","
    // gives "3,5". Home then "1" gives "13,5", and End then "0" gives "13,50". In the pasted-point
    // row the "." came through setText, so it does not count as the one separator and "," is still
    // accepted.
    const Przypadek przypadki[] = {
        {"point becomes the comma", "", false, {"3.5"}, "3,5"},
        {"comma stays the comma", "", false, {"3,5"}, "3,5"},
        {"second separator dropped at the end", "3,5", false, {",", "."}, "3,5"},
        {"second separator dropped at the start", "3,5", false, {home, ".", ","}, "3,5"},
        {"separator dropped with the whole text selected", "3,5", true, {","}, "3,5"},
        {"digit replaces the whole selected text", "3,5", true, {"7"}, "7"},
        {"signs, exponent, blank and letters dropped", "", false, {"1-2+3e4E5 6aZ"}, "123456"},
        {"separator first", "", false, {",5"}, ",5"},
        {"separator last", "", false, {"5,"}, "5,"},
        {"lone separator", "", false, {","}, ","},
        {"a pasted point does not block the comma", "3.5", false, {","}, "3.5,"},
        {"backspace deletes", "3,5", false, {bs}, "3,"},
        {"delete deletes", "3,5", false, {home, del}, ",5"},
        {"arrows, home and end move the caret", "35", false, {lewo, ",", home, "1", end, "0"}, "13,50"},
        {"delete with its character deletes", "3,5", false, {home, delX}, ",5"},
        {"ctrl+v is swallowed", "3,5", false, {wklej}, "3,5"},
        {"ctrl+v with its character is swallowed", "3,5", false, {wklejX}, "3,5"},
        {"a long run of digits is kept whole", "", false, {"12345678901234567890"}, "12345678901234567890"},
    };
    // Every row reuses LE_Hw; naPoczatek resets its text, so rows do not leak into each other.
    for (const Przypadek& p : przypadki) {
        // Labels any failure with the row's description.
        SCOPED_TRACE(p.opis);
        naPoczatek("LE_Hw", QString::fromUtf8(p.start));
        if (p.zaznacz)
            e("LE_Hw")->selectAll();
        nacisnij(e("LE_Hw"), p.kroki);
        EXPECT_EQ(t("LE_Hw"), QString::fromUtf8(p.wynik));
        // Checked only when the selected text was expected to stay as it was: a rejected key must
        // also leave the selection in place.
        if (p.zaznacz && std::string(p.wynik) == p.start) {
            EXPECT_EQ(e("LE_Hw")->selectedText(), QString::fromUtf8(p.start));
        }
    }
    // No row may report an error; joining the list prints all of them on failure.
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

// Reopens the window with a NumberFormat whose first character is the point. Every row expects the
// point, so either typed separator is written as "." and any second separator is dropped.
TEST_F(WejscieTest, key_filter_writes_the_users_separator_whichever_is_typed)
{
    otworz(NumberFormat{u'.', u','});
    // A trace of "3,5.,": 3 is kept, "," is written as ".", 5 is kept, then the next "." and ","
    // are both dropped as second separators, giving "3.5".
    const std::pair<const char*, const char*> przypadki[] = {
        {"3.5", "3.5"}, {"3,5", "3.5"}, {"3.5,.", "3.5"}, {"3,5.,", "3.5"},
    };
    for (const auto& [wpisane, wynik] : przypadki) {
        SCOPED_TRACE(wpisane);
        wpisz("LE_Hw", QString::fromUtf8(wpisane));
        EXPECT_EQ(t("LE_Hw"), QString::fromUtf8(wynik));
    }
}

TEST_F(WejscieTest, every_numeric_edit_is_filtered_and_the_soil_name_is_not)
{
    // Osadnikowa enables WysOsadnika, and the add-soil item opens the panel, so all twelve numeric
    // edits can take keys.
    wybierz("CB_RodzajRur", QStringLiteral("Osadnikowa"));
    wybierz("CB_RodzajGruntuH2", QStringLiteral("dodaj inny grunt"));
    ASSERT_TRUE(w("PanelWprowadzGrunt")->isVisible());
    for (const char* edit : {"LE_Hd", "LE_Hw", "RzednaTerenu", "LE_PorowatoscZasypki", "LE_KohezjaZasypki",
                             "LE_KatTarciaZasypki", "LE_GestoscZasypki", "WysOsadnika", "WprGruntPorowatosc",
                             "WprGruntKohezja", "WprGruntKatTarcia", "WprGruntGestosc"}) {
        SCOPED_TRACE(edit);
        wpisz(edit, QStringLiteral("-3.5e,1"));
        // A trace: "-" is dropped, 3 is kept, "." becomes ",", 5 is kept, "e" is dropped, the
        // second "," is dropped, and 1 is kept, giving "3,51".
        EXPECT_EQ(t(edit), QStringLiteral("3,51"));
    }
    // The name edit gets the same text plus a blank and a letter, and keeps it verbatim, since it
    // has no filter.
    wpisz("WprGruntNazwa", QStringLiteral("-3.5e,1 x"));
    EXPECT_EQ(t("WprGruntNazwa"), QStringLiteral("-3.5e,1 x"));
}

// ---------------------------------------------------------------------------
// Enter and Tab

TEST_F(WejscieTest, enter_runs_in_a_ring_through_the_seven_inputs_committing_each)
{
    klik("LE_Hd");
    QTest::keyClicks(e("LE_Hd"), QStringLiteral("0"));   // 3,000: the commit writes 3,00 back
    // Six edits and then back to LE_Hd, so seven presses of Enter go once round the ring.
    const char* pierscien[] = {"LE_Hw", "RzednaTerenu", "LE_PorowatoscZasypki", "LE_KohezjaZasypki",
                               "LE_KatTarciaZasypki", "LE_GestoscZasypki", "LE_Hd"};
    for (const char* nastepny : pierscien) {
        enter();
        EXPECT_EQ(fokus(), QLatin1String(nastepny));
    }
    // The ring left LE_Hd once, and that exit's commit rewrote the text to two decimals.
    EXPECT_EQ(t("LE_Hd"), QStringLiteral("3,00"));

    // Enter reaches the commit through the focus move: the value is limited and rounded.
    wpisz("LE_Hd", QStringLiteral("20"));
    // 20 is over the limit, so the commit writes 15,00, as in the commit table below.
    enter();
    EXPECT_EQ(t("LE_Hd"), QStringLiteral("15,00"));
    // The density keeps one decimal, so 18,44 becomes 18,4. Enter from this last ring member leads
    // back to LE_Hd.
    wpisz("LE_GestoscZasypki", QStringLiteral("18,44"));
    enter();
    EXPECT_EQ(fokus(), QStringLiteral("LE_Hd"));
    EXPECT_EQ(t("LE_GestoscZasypki"), QStringLiteral("18,4"));
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

// The settler edit is not in the ring: Enter leads from it to LE_Hd. Its commit caps 7,5 at 5,00.
TEST_F(WejscieTest, enter_in_the_settler_height_commits_it_and_leads_to_the_invert_depth)
{
    wybierz("CB_RodzajRur", QStringLiteral("Osadnikowa"));
    wpisz("WysOsadnika", QStringLiteral("7,5"));
    enter();
    EXPECT_EQ(fokus(), QStringLiteral("LE_Hd"));
    EXPECT_EQ(t("WysOsadnika"), QStringLiteral("5,00"));
    // The state holds the committed number in metres, not the text.
    EXPECT_DOUBLE_EQ(okno->stan().dane.Hos, 5.0);
}

TEST_F(WejscieTest, enter_in_the_soil_panel_ends_on_the_enter_button_without_pressing_it)
{
    wybierz("CB_RodzajGruntuH2", QStringLiteral("dodaj inny grunt"));
    wpisz("WprGruntNazwa", QStringLiteral("glina"));
    // The chain ends on the enter button. The checks below show that arriving there by Enter did
    // not press it: no message, the panel is still open, no user soil is stored, and the add item
    // is still at index 6.
    const char* lancuch[] = {"WprGruntPorowatosc", "WprGruntKohezja", "WprGruntKatTarcia", "WprGruntGestosc",
                             "WprGruntuWprowadz"};
    for (const char* nastepny : lancuch) {
        enter();
        EXPECT_EQ(fokus(), QLatin1String(nastepny));
    }
    EXPECT_EQ(t("WprGruntNazwa"), QStringLiteral("glina"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(w("PanelWprowadzGrunt")->isVisible());
    EXPECT_EQ(okno->stan().PanelGruntuOtwarty, 1);
    EXPECT_TRUE(okno->stan().gruntUzytkownika.nazwa.isEmpty());
    EXPECT_EQ(cb("CB_RodzajGruntuH2")->itemText(6), QStringLiteral("dodaj inny grunt"));
}

// Tab follows the same ring as Enter, passing over the combo boxes and buttons between the edits.
TEST_F(WejscieTest, tab_visits_the_seven_inputs_in_order_skipping_lists_and_buttons)
{
    klik("LE_Hd");
    for (const char* nastepny : {"LE_Hw", "RzednaTerenu", "LE_PorowatoscZasypki", "LE_KohezjaZasypki",
                                 "LE_KatTarciaZasypki", "LE_GestoscZasypki", "LE_Hd"}) {
        tab();
        EXPECT_EQ(fokus(), QLatin1String(nastepny));
    }
}

// ---------------------------------------------------------------------------
// Commits

TEST_F(WejscieTest, leaving_an_edit_limits_rounds_and_rewrites_its_value)
{
    // One commit case: the edit, the typed text, the text expected after leaving, and whether the
    // results get cleared.
    struct Przypadek
    {
        const char* edit;
        const char* wpisane;
        const char* wynik;
        bool zeruje;         // clears the results of the last check
    };
    // The rows fix the precision of each edit: two decimals for depths and levels, a whole number
    // for porosity, and one decimal for cohesion, friction angle and density. LE_Hd is capped at
    // 15 and WysOsadnika at 5. Halves go up (14,5 to 15, 15,5 to 16), and a lone "," commits as
    // 0,00. Only the ground level keeps the results.
    const Przypadek przypadki[] = {
        {"LE_Hd", "20", "15,00", true},
        {"LE_Hd", "15,004", "15,00", true},
        {"LE_Hd", "15", "15,00", true},
        {"WysOsadnika", "7,5", "5,00", true},
        {"WysOsadnika", "5", "5,00", true},
        {"LE_Hw", "1,075", "1,08", true},
        {"LE_Hw", "2,675", "2,67", true},
        {"LE_Hw", "3,456", "3,46", true},
        {"LE_Hw", ",", "0,00", true},
        {"LE_PorowatoscZasypki", "14,5", "15", true},
        {"LE_PorowatoscZasypki", "15,5", "16", true},
        {"LE_PorowatoscZasypki", "0,4", "0", true},
        {"LE_KohezjaZasypki", "16,94", "16,9", true},
        {"LE_KohezjaZasypki", "1,45", "1,5", true},
        {"LE_KatTarciaZasypki", "37,25", "37,3", true},
        {"LE_GestoscZasypki", "18,75", "18,8", true},
        {"RzednaTerenu", "123,4", "123,40", false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.edit) + " " + p.wpisane);
        // A fresh window per row, so a row never starts from results an earlier row cleared.
        otworz(NumberFormat::polish());
        // WysOsadnika is enabled only for Osadnikowa.
        if (std::string(p.edit) == "WysOsadnika")
            wybierz("CB_RodzajRur", QStringLiteral("Osadnikowa"));
        // Computes first so there are results to clear, then snapshots them for the row that must
        // keep them.
        oblicz();
        ASSERT_FALSE(wynikiWyzerowane());
        const QStringList przed = wynikiTeraz();
        // The rewritten text is checked right after, so ustaw must end with the edit's commit.
        ustaw(p.edit, QString::fromUtf8(p.wpisane));
        EXPECT_EQ(t(p.edit), QString::fromUtf8(p.wynik));
        if (p.zeruje)
            EXPECT_TRUE(wynikiWyzerowane());
        else
            EXPECT_EQ(wynikiTeraz(), przed);
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    }
}

// The ground level starts at 0, so the sewer invert is 0 - 15 = -15,00, and the drawn height uses
// the capped 15 as well.
TEST_F(WejscieTest, invert_depth_over_the_limit_puts_levels_and_drawing_at_fifteen_metres)
{
    ustaw("LE_Hd", QStringLiteral("20"));
    EXPECT_EQ(t("LE_Hd"), QStringLiteral("15,00"));
    EXPECT_EQ(t("RzednaDnaKanalu"), QStringLiteral("-15,00"));
    EXPECT_EQ(t("WysokoscStudniProj"), QStringLiteral("15,00"));
    EXPECT_DOUBLE_EQ(okno->stan().dane.Hd, 15.0);
}

TEST_F(WejscieTest, settler_height_over_the_limit_gives_the_levels_of_five_metres)
{
    wybierz("CB_RodzajRur", QStringLiteral("Osadnikowa"));
    ustaw("WysOsadnika", QStringLiteral("7,5"));
    // The ground level defaults to 0, so the existing formula gives 0 - 3 - 5 = -8,00.
    EXPECT_DOUBLE_EQ(okno->stan().dane.Hos, 5.0);
    // DS = PT - Hd - Hos with Hd 3 m.
    EXPECT_EQ(t("RzednaDnaStudni"), QStringLiteral("-8,00"));
}

// The check uses the committed numbers, not the typed ones: 16,94 becomes 16,9 and 33,6 becomes
// 34.
TEST_F(WejscieTest, the_check_uses_the_rewritten_soil_values)
{
    ustaw("LE_KohezjaZasypki", QStringLiteral("16,94"));
    ustaw("LE_PorowatoscZasypki", QStringLiteral("33,6"));
    oblicz();
    EXPECT_DOUBLE_EQ(okno->stan().dane.c, 16.9);
    EXPECT_DOUBLE_EQ(okno->stan().dane.n, 34.0);
}

// The levels follow PT: the invert is 123,40 - 3,00 = 120,40, and the groundwater is 123,40 - 1,00
// (the default Hw) = 122,40.
TEST_F(WejscieTest, a_new_ground_level_moves_the_levels_and_keeps_the_results)
{
    obliczIZapamietaj();
    const QStringList przed = wynikiTeraz();
    const QString wniosek = t("LabelWnioski");
    ustaw("RzednaTerenu", QStringLiteral("123,4"));
    EXPECT_EQ(t("RzednaTerenu"), QStringLiteral("123,40"));
    EXPECT_EQ(t("RzednaDnaKanalu"), QStringLiteral("120,40"));
    EXPECT_EQ(t("RzednaWodyGruntowej"), QStringLiteral("122,40"));
    EXPECT_EQ(wynikiTeraz(), przed);
    EXPECT_EQ(t("LabelWnioski"), wniosek);
}

// An empty density reports exactly one error, leaves the text empty, keeps the results, and keeps
// gamma at its 19.0 from the start.
TEST_F(WejscieTest, an_emptied_edit_left_by_tab_reports_once_and_changes_nothing)
{
    obliczIZapamietaj();
    const QStringList przed = wynikiTeraz();
    ustaw("LE_GestoscZasypki", QString());
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_EQ(bledy[0], QStringLiteral("\"\" is an invalid float"));
    // errorText builds the user-facing text, which begins with the message and a period.
    EXPECT_TRUE(Application::errorText(bledy[0]).startsWith(QStringLiteral("\"\" is an invalid float.")));
    EXPECT_EQ(t("LE_GestoscZasypki"), QString());
    EXPECT_EQ(wynikiTeraz(), przed);
    EXPECT_DOUBLE_EQ(okno->stan().dane.gamma, 19.0);

    // The check reads the same edit and fails the same way.
    oblicz();
    // The check appends a second, identical error and does not alter the edit.
    ASSERT_EQ(bledy.size(), 2);
    EXPECT_EQ(bledy[1], bledy[0]);
    EXPECT_EQ(t("LE_GestoscZasypki"), QString());
}

// Seven Tabs commit all seven edits. Any commit other than the ground level's clears the results,
// while the default levels stay as drawn.
TEST_F(WejscieTest, tab_through_all_seven_inputs_clears_the_results_and_keeps_the_levels)
{
    obliczIZapamietaj();
    klik("LE_Hd");
    for (int i = 0; i < 7; ++i)
        tab();
    EXPECT_TRUE(wynikiWyzerowane());
    EXPECT_EQ(t("RzednaDnaKanalu"), QStringLiteral("-3,00"));
    EXPECT_EQ(t("RzednaDnaStudni"), QStringLiteral("-2,58"));
    EXPECT_EQ(t("LE_GestoscZasypki"), QStringLiteral("19,0"));
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

// Clicking the button leaves LE_Hd, and its commit caps 20 at 15 before the computation reads it.
// The weight is then non-zero.
TEST_F(WejscieTest, oblicz_clicked_straight_from_the_invert_depth_computes_with_the_limited_value)
{
    wpisz("LE_Hd", QStringLiteral("20"));
    oblicz();
    EXPECT_EQ(t("LE_Hd"), QStringLiteral("15,00"));
    EXPECT_EQ(t("RzednaDnaKanalu"), QStringLiteral("-15,00"));
    EXPECT_DOUBLE_EQ(okno->stan().dane.Hd, 15.0);
    EXPECT_NE(t("LE_CiezarStudni"), QStringLiteral("0,00"));
    EXPECT_FALSE(t("LabelWnioski").isEmpty());
}

// setText places the minus sign that typing would drop, and the commit accepts it. The groundwater
// level becomes 0 - (-2) = 2,00.
TEST_F(WejscieTest, a_pasted_negative_value_passes_with_its_sign)
{
    naPoczatek("LE_Hw", QStringLiteral("-2,00"));
    tab();
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    EXPECT_EQ(t("LE_Hw"), QStringLiteral("-2,00"));
    EXPECT_DOUBLE_EQ(okno->stan().dane.Hw, -2.0);
    EXPECT_EQ(t("RzednaWodyGruntowej"), QStringLiteral("2,00"));
}

// 256 digits fail to commit. The text stays in the edit, and the groundwater level stays at 0 - 1
// = -1,00.
TEST_F(WejscieTest, more_than_255_typed_digits_fail_and_stay_in_the_edit)
{
    const QString cyfry(256, u'1');
    ustaw("LE_Hw", cyfry);
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_EQ(bledy[0], u'"' + cyfry + QStringLiteral("\" is an invalid float"));
    EXPECT_EQ(t("LE_Hw"), cyfry);
    EXPECT_EQ(t("RzednaWodyGruntowej"), QStringLiteral("-1,00"));

    // Until it is corrected every level update reads the bad text again: here
    // the exit from the ground level, which the click back into LE_Hw runs.
    bledy.clear();
    // This error comes from the exit described above. The 255 digits typed here replace the bad
    // text.
    wpisz("LE_Hw", QString(255, u'1'));
    EXPECT_EQ(bledy.size(), 1);
    bledy.clear();
    // Tab commits 255 digits with no error, so 255 is accepted and 256 is not.
    tab();
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

// The first click is spent on the failed commit: no input dialog opens and the button does not
// stay down. The second click, made with the focus already out of the edit, adds no error and
// opens one input dialog.
TEST_F(WejscieTest, a_failed_exit_drops_the_click_that_caused_it_and_the_next_click_works)
{
    wpisz("LE_GestoscZasypki", QString());
    klik("But_Inwestycja");
    EXPECT_EQ(bledy.size(), 1);
    EXPECT_TRUE(dialogs.inputs.empty());
    EXPECT_FALSE(w<QPushButton>("But_Inwestycja")->isDown());

    klik("But_Inwestycja");
    EXPECT_EQ(bledy.size(), 1);
    EXPECT_EQ(dialogs.inputs.size(), 1u);
}

// The open error dialog holds the focus, which is no exit: neither the edit
// that failed nor the control it was left for commits again.
TEST_F(WejscieTest, the_real_error_dialog_appears_once_per_failed_exit)
{
    // Each way of leaving the emptied edit, with its description. The last one first puts
    // non-numeric text into LE_Hw, so the focus arrives in an edit holding no number.
    const std::pair<const char*, std::function<void()>> wyjscia[] = {
        {"tab", [this] { tab(); }},
        {"enter", [this] { enter(); }},
        {"click on a button", [this] { klik("But_Inwestycja"); }},
        {"click on another edit", [this] { klik("LE_Hw"); }},
        {"click on another edit that holds no number", [this] {
             wklej("LE_Hw", QStringLiteral("x"));
             klik("LE_Hw");
         }},
    };
    for (const auto& [opis, wyjdz] : wyjscia) {
        SCOPED_TRACE(opis);
        otworz(NumberFormat::polish());
        // With an empty reporter the failure must show up as a real QMessageBox, which the handler
        // below catches.
        app()->setErrorReporter({});
        wpisz("LE_GestoscZasypki", QString());
        QStringList pokazane;   // every error dialog shown, answered with OK
        // The handler records the text of each message box and answers it with OK.
        auto dialogi = testsupport::onModal<QMessageBox>(
            [&pokazane](QMessageBox* box) {
                pokazane << box->text();
                box->button(QMessageBox::Ok)->click();
            },
            {.required = true, .every = true});
        wyjdz();
        QCoreApplication::processEvents();   // what the closed dialog left pending
        // Stopped before the checks so that nothing after this point counts as shown.
        dialogi.stop();
        // Exactly one dialog per failed exit, whatever way of leaving was used.
        ASSERT_EQ(pokazane.size(), 1) << pokazane.join(u'\n').toStdString();
        EXPECT_TRUE(pokazane[0].startsWith(QStringLiteral("\"\" is an invalid float.\n\n")));
        EXPECT_TRUE(dialogs.inputs.empty());
        // The focus did move on, despite the failed commit.
        EXPECT_NE(fokus(), QStringLiteral("LE_GestoscZasypki"));
    }
}

TEST_F(WejscieTest, an_edit_whose_commit_failed_still_takes_its_focus_out)
{
    // setText puts letters in, which the key filter would drop.
    naPoczatek("LE_GestoscZasypki", QStringLiteral("abc"));
    e("LE_GestoscZasypki")->selectAll();
    tab();
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_EQ(bledy[0], QStringLiteral("\"abc\" is an invalid float"));
    EXPECT_EQ(t("LE_GestoscZasypki"), QStringLiteral("abc"));
    // Drawn as an edit without the focus: no selection left in it.
    EXPECT_FALSE(e("LE_GestoscZasypki")->hasSelectedText());
}
