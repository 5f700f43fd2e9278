// What a user meets first: typing after the focus reached an edit replaces its
// value while a click only places the caret, labels grey with their edits, and
// the window opens centred, its frame included.
#include "okno.h"

#include "platform/ui/labelededit.h"
#include "support/processes.h"

#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>

class UzytkownikTest : public OknoTest
{
protected:
    // The key goes to whichever widget has the focus, so the focus walks backwards from there.
    void backtab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier); }

    // The whole text of the focused edit is selected, ready to be replaced.
    void oczekujZaznaczonego(const char* edit)
    {
        // A failed ASSERT here returns only from this helper; the test itself continues.
        ASSERT_EQ(fokus(), QLatin1String(edit));
        // The text must be non-empty, or an empty selection would trivially equal it.
        EXPECT_FALSE(t(edit).isEmpty());
        EXPECT_EQ(e(edit)->selectedText(), t(edit));
    }
};

TEST_F(UzytkownikTest, typing_after_enter_tab_or_shift_tab_replaces_the_value_reached)
{
    // Three routes that all end with the focus on LE_Hw; each description is used as a
    // SCOPED_TRACE.
    const std::pair<const char*, std::function<void()>> dojscia[] = {
        {"Enter from LE_Hd", [this] { wpisz("LE_Hd", QStringLiteral("1,13")); enter(); }},
        {"Tab from LE_Hd", [this] { wpisz("LE_Hd", QStringLiteral("1,13")); tab(); }},
        {"Shift+Tab from RzednaTerenu", [this] { klik("RzednaTerenu"); backtab(); }},
    };
    for (const auto& [opis, dojdz] : dojscia) {
        SCOPED_TRACE(opis);
        // Each route is run after otworz with the Polish number format, which the comma texts
        // below rely on.
        otworz(NumberFormat::polish());
        dojdz();
        oczekujZaznaczonego("LE_Hw");
        QTest::keyClicks(e("LE_Hw"), QStringLiteral("0,5"));
        // Until Enter the typed text stays as typed; Enter formats it to two decimals, stores 0.5
        // and moves the water level: terrain 0,00 minus 0,5 gives -0,50.
        EXPECT_EQ(t("LE_Hw"), QStringLiteral("0,5"));
        enter();
        EXPECT_EQ(t("LE_Hw"), QStringLiteral("0,50"));
        EXPECT_DOUBLE_EQ(okno->stan().dane.Hw, 0.5);
        EXPECT_EQ(t("RzednaWodyGruntowej"), QStringLiteral("-0,50"));
        // And so on round the ring: the next edit is ready to be replaced too.
        oczekujZaznaczonego("RzednaTerenu");
        QTest::keyClicks(e("RzednaTerenu"), QStringLiteral("2"));
        enter();
        EXPECT_EQ(t("RzednaTerenu"), QStringLiteral("2,00"));
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    }
}

TEST_F(UzytkownikTest, the_windows_first_focus_selects_and_another_window_giving_it_back_keeps_the_caret)
{
    // The window has just opened: its first edit is entered, ready to be replaced.
    oczekujZaznaczonego("LE_Hd");
    QTest::keyClicks(e("LE_Hd"), QStringLiteral("2,5"));
    EXPECT_EQ(t("LE_Hd"), QStringLiteral("2,5"));

    // Another window takes the focus and gives it back: the caret stays put.
    e("LE_Hd")->setCursorPosition(1);
    // A second top-level window takes the activation; qWaitForWindowActive waits for the window
    // system to confirm each change.
    QWidget inny;
    inny.resize(100, 100);
    inny.show();
    inny.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&inny));
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    ASSERT_EQ(fokus(), QStringLiteral("LE_Hd"));
    EXPECT_FALSE(e("LE_Hd")->hasSelectedText());
    EXPECT_EQ(e("LE_Hd")->cursorPosition(), 1);
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(UzytkownikTest, a_click_places_the_caret_where_it_lands_and_selects_nothing)
{
    klik("LE_Hd");
    QLineEdit* hw = e("LE_Hw");
    const QPoint miejsce(hw->width() / 2, hw->height() / 2);
    // The caret index under the middle of the edit must lie strictly inside the text, so a
    // select-all or a caret at either end would fail the checks below.
    const int kursor = hw->cursorPositionAt(miejsce);
    ASSERT_GT(kursor, 0);
    ASSERT_LT(kursor, hw->text().size());   // inside the text, not at either end
    QTest::mouseClick(hw, Qt::LeftButton, Qt::NoModifier, miejsce);
    ASSERT_EQ(fokus(), QStringLiteral("LE_Hw"));
    EXPECT_FALSE(hw->hasSelectedText());
    EXPECT_EQ(hw->cursorPosition(), kursor);
    QTest::keyClicks(hw, QStringLiteral("5"));
    // The digit lands at the clicked place: with kursor 2, "1,00" becomes "1,500".
    EXPECT_EQ(t("LE_Hw"), QStringLiteral("1,00").insert(kursor, u'5'));
}

TEST_F(UzytkownikTest, the_soil_panel_opens_in_its_name_and_enter_offers_each_value_for_replacing)
{
    // The panel keeps what was typed into it; shown again, it offers it for replacing.
    wybierz("CB_RodzajGruntuH2", QStringLiteral("dodaj inny grunt"));
    EXPECT_EQ(fokus(), QStringLiteral("WprGruntNazwa"));
    QTest::keyClicks(e("WprGruntNazwa"), QStringLiteral("glina"));
    // Enter moves the focus through the four value edits in this order; each gets "11".
    for (const char* edit : {"WprGruntPorowatosc", "WprGruntKohezja", "WprGruntKatTarcia", "WprGruntGestosc"}) {
        enter();
        ASSERT_EQ(fokus(), QLatin1String(edit));
        QTest::keyClicks(e(edit), QStringLiteral("11"));
    }
    // Cancel hides the panel, but the texts typed into it are kept.
    klik("WprGruntuAnuluj");
    ASSERT_FALSE(w("PanelWprowadzGrunt")->isVisible());

    wybierz("CB_RodzajGruntuH2", QStringLiteral("dodaj inny grunt"));
    // Shown again, the kept name "glina" is selected, so typing "piasek" replaces it.
    oczekujZaznaczonego("WprGruntNazwa");
    QTest::keyClicks(e("WprGruntNazwa"), QStringLiteral("piasek"));
    EXPECT_EQ(t("WprGruntNazwa"), QStringLiteral("piasek"));
    for (const char* edit : {"WprGruntPorowatosc", "WprGruntKohezja", "WprGruntKatTarcia", "WprGruntGestosc"}) {
        SCOPED_TRACE(edit);
        enter();
        // Each kept "11" is offered selected and is replaced by "2".
        oczekujZaznaczonego(edit);
        QTest::keyClicks(e(edit), QStringLiteral("2"));
        EXPECT_EQ(t(edit), QStringLiteral("2"));
    }
    klik("WprGruntuWprowadz");
    EXPECT_EQ(t("CB_RodzajGruntuH2"), QStringLiteral("piasek"));
    // The entered soil becomes the chosen one, and its cohesion 2 is shown with one decimal.
    EXPECT_EQ(t("LE_KohezjaZasypki"), QStringLiteral("2,0"));
}

TEST_F(UzytkownikTest, a_labelled_edits_label_follows_its_enabled_state_from_the_start)
{
    const QLabel* osadnik = w<QLabel>("WysOsadnika_Label");
    ASSERT_TRUE(osadnik);
    EXPECT_EQ(osadnik->text(), QStringLiteral("Wysokość osadnika [m]:"));
    EXPECT_FALSE(e("WysOsadnika")->isEnabled());
    EXPECT_FALSE(osadnik->isEnabled());
    // Every LabeledEdit in the window, not only the sump height, must match its label's enabled
    // state at start.
    for (const LabeledEdit* edit : okno->findChildren<LabeledEdit*>()) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->editLabel()->isEnabled(), edit->isEnabled());
    }

    // Osadnikowa enables the sump height and its label; Kinetowa disables them again.
    wybierz("CB_RodzajRur", QStringLiteral("Osadnikowa"));
    EXPECT_TRUE(osadnik->isEnabled());
    wybierz("CB_RodzajRur", QStringLiteral("Kinetowa"));
    EXPECT_FALSE(osadnik->isEnabled());
}

// ---------------------------------------------------------------------------
// Centring under a real window manager. The test starts its own X server and
// openbox and runs itself again there as a child (kPodMenedzerem set), where the
// window opens under the manager's frame; the child checks the frame.

namespace {

// When this variable is set in the environment, the test takes the child's branch.
constexpr char kPodMenedzerem[] = "VV_TEST_POD_MENEDZEREM_OKIEN";

}

TEST_F(UzytkownikTest, the_window_frame_is_centred_on_the_screen_under_a_window_manager)
{
    if (qEnvironmentVariableIsSet(kPodMenedzerem)) {
        // The child: the fixture has opened the window on the manager's display.
        QWindow* okienko = okno->windowHandle();
        ASSERT_TRUE(okienko);
        const QRect obszar = okienko->screen()->availableGeometry();
        const auto wysrodkowana = [&] {
            const QRect ramka = okienko->frameGeometry();
            // The centres may differ by 1 px to allow for rounding when halving odd sizes.
            return std::abs(ramka.center().x() - obszar.center().x()) <= 1
                && std::abs(ramka.center().y() - obszar.center().y()) <= 1;
        };
        // A non-null frame margin shows that the manager has put its frame round the window; up to
        // 10 s is allowed.
        const bool obramowana = testsupport::waitFor([&] { return !okienko->frameMargins().isNull(); }, 10000);
        ASSERT_TRUE(obramowana) << "the window manager put no frame round the window";
        // The result of this wait is not checked here; the check after the printout reports it.
        testsupport::waitFor(wysrodkowana, 5000);
        const QRect ramka = okienko->frameGeometry();
        // The geometry goes to stdout, which the parent merges and shows if the child fails.
        std::printf("frame %d,%d %dx%d client %d,%d on %d,%d %dx%d\n", ramka.x(), ramka.y(), ramka.width(),
                    ramka.height(), okienko->x(), okienko->y(), obszar.x(), obszar.y(), obszar.width(),
                    obszar.height());
        EXPECT_TRUE(wysrodkowana()) << "frame " << ramka.x() << ',' << ramka.y() << ' ' << ramka.width() << 'x'
                                    << ramka.height();
        // The frame is taller than the client area, so it was the frame that was centred.
        EXPECT_GT(ramka.height(), okienko->height());   // the frame, not the client area, was centred
        return;
    }

    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    // Without Xvfb or openbox the test is skipped rather than failed.
    if (testsupport::XServer::executable().isEmpty() || openbox.isEmpty())
        GTEST_SKIP() << "Xvfb or openbox is not installed: the centring of the frame under a window manager "
                        "is not checked (./run test installs both)";

    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    testsupport::XServer serwer;
    QString blad;
    const QString ekran = serwer.start(blad);
    ASSERT_FALSE(ekran.isEmpty()) << blad.toStdString();

    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert(QStringLiteral("DISPLAY"), ekran);
    // The XDG directories point into the temporary directory, so openbox neither reads the user's
    // configuration nor writes into the user's cache.
    srodowisko.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
    srodowisko.insert(QStringLiteral("XDG_CACHE_HOME"), tmp.filePath(QStringLiteral("cache")));

    // openbox runs its start-up command once it manages the screen.
    const QString gotowy = tmp.filePath(QStringLiteral("openbox-gotowy"));
    QProcess menedzer;
    menedzer.setProcessEnvironment(srodowisko);
    // --sm-disable keeps openbox away from a session manager; the --startup command creates the
    // marker file once openbox manages the screen.
    menedzer.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                             QStringLiteral("touch '%1'").arg(gotowy)});
    ASSERT_TRUE(menedzer.waitForStarted(5000)) << "openbox did not start";
    // Waiting also ends if openbox exits; the second QFile::exists check then tells the two cases
    // apart.
    const auto gotowyLubKoniec = [&] { return QFile::exists(gotowy) || menedzer.state() == QProcess::NotRunning; };
    ASSERT_TRUE(testsupport::waitFor(gotowyLubKoniec, 10000) && QFile::exists(gotowy))
        << "openbox did not take the display " << ekran.toStdString() << ": "
        << menedzer.readAllStandardError().toStdString();

    QProcess dziecko;
    // The xcb platform makes the child's window open on the X display set in DISPLAY.
    srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    srodowisko.insert(QLatin1String(kPodMenedzerem), QStringLiteral("1"));
    dziecko.setProcessEnvironment(srodowisko);
    dziecko.setProcessChannelMode(QProcess::MergedChannels);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The same executable is started, filtered to this one test, so only the child's branch runs
    // there.
    dziecko.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test->test_suite_name()),
                                                              QLatin1String(test->name()))});
    const bool skonczone = dziecko.waitForFinished(60000);
    if (!skonczone)
        testsupport::endProcess(dziecko);
    const std::string wyjscie = dziecko.readAll().toStdString();
    EXPECT_TRUE(skonczone) << "the window under openbox did not finish in time:\n" << wyjscie;
    EXPECT_EQ(dziecko.exitStatus(), QProcess::NormalExit) << wyjscie;
    EXPECT_EQ(dziecko.exitCode(), 0) << wyjscie;
    // Exit code 0 alone would also follow when the filter matches no test, so the summary must
    // report exactly one passed test.
    EXPECT_NE(wyjscie.find("[  PASSED  ] 1 test"), std::string::npos) << wyjscie;

    // openbox is stopped once the child's result has been read.
    testsupport::endProcess(menedzer);
}
