// The window as it opens, its size rules, and the life-cycle buttons.
#include "okno.h"

TEST_F(OknoTest, opens_with_defaults_levels_filled_and_results_cleared)
{
    // Names of controls and their expected texts: numbers use decimal commas, and the results stay
    // at 0,00 with an empty conclusion until a calculation runs.
    const std::pair<const char*, const char*> oczekiwane[] = {
        {"CB_RodzajRur", "Ekscentryczna"}, {"CombBox_Srednica", "800"}, {"CombBox_Klasa", "SN8"},
        {"LE_Dzew", "900,0"}, {"CB_SrednicaKanalu", "600"}, {"WysOsadnika", "0,50"}, {"LE_Hd", "3,00"},
        {"LE_Hw", "1,00"}, {"RzednaTerenu", "0,00"}, {"CB_RodzajGruntuH2", "żwiry i pospółki"},
        {"LE_PorowatoscZasypki", "15"}, {"LE_KohezjaZasypki", "0,0"}, {"LE_KatTarciaZasypki", "37,0"},
        {"LE_GestoscZasypki", "19,0"}, {"Zwienczenie", "0,35"}, {"RzednaDnaKanalu", "-3,00"},
        {"RzednaDnaStudni", "-2,58"}, {"RzednaWodyGruntowej", "-1,00"}, {"WysokoscStudniProj", "3,00"},
        {"WysokoscStudniCalk", "2,65"}, {"RzeczWysStudni", "2,23"}, {"LE_SilaTarciaGruntu", "0,00"},
        {"LE_CiezarStudni", "0,00"}, {"LE_SilaWyporu", "0,00"}, {"LE_WymaganaSilaKotwiaca", "0,00"},
        {"LE_WysKomDoc", "0,00"}, {"LabelWnioski", ""},
    };
    for (const auto& [nazwa, tekst] : oczekiwane)
        EXPECT_EQ(t(nazwa), QString::fromUtf8(tekst)) << nazwa;
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    // The sump height edit is disabled for the default pipe type Ekscentryczna; another test shows
    // it enabled for Osadnikowa.
    EXPECT_FALSE(w("WysOsadnika")->isEnabled());
    EXPECT_FALSE(w("PanelWprowadzGrunt")->isVisible());
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Vovivuz Korvelan 1.0"));
    EXPECT_EQ(okno->palette().color(QPalette::Window), QColor(239, 242, 239));
    // Label13 carries the same window colour as the window itself.
    EXPECT_EQ(w<QLabel>("Label13")->palette().color(QPalette::Window), QColor(239, 242, 239));
    const QLabel* obraz = w<QLabel>("Image1");
    // Both the label and its pixmap have the same size as the picture written to rysunek.jpg.
    EXPECT_EQ(obraz->size(), QSize(359, 591));
    EXPECT_EQ(obraz->pixmap().size(), QSize(359, 591));
    EXPECT_TRUE(QFile::exists(katalog.filePath(QStringLiteral("rysunek.jpg"))));
    EXPECT_DOUBLE_EQ(okno->stan().dane.ws, 44);
    EXPECT_DOUBLE_EQ(okno->stan().dane.wp, 19.5);
    // The face the layout was made with, inherited by every control; the icon
    // is the program's picture.
    EXPECT_EQ(e("LE_Hd")->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(e("LE_Hd")->font().pixelSize(), 11);
    EXPECT_EQ(w<QLabel>("Label2")->font().pixelSize(), 12);
    const QImage ikona(QStringLiteral(":/vovivuz.png"));
    ASSERT_FALSE(ikona.isNull());
    // The icon's pixmap is converted to the resource image's format before the pixel-by-pixel
    // comparison, so a different pixel format alone does not fail it.
    EXPECT_EQ(okno->windowIcon().pixmap(ikona.size()).toImage().convertToFormat(ikona.format()), ikona);
}

TEST_F(OknoTest, window_is_never_larger_than_its_layout_but_may_be_smaller)
{
    // Enlarging is held to the layout's 1006 by 614, while shrinking below it is kept.
    EXPECT_EQ(okno->size(), QSize(1006, 614));
    okno->resize(1400, 900);
    EXPECT_EQ(okno->size(), QSize(1006, 614));
    okno->resize(500, 300);
    EXPECT_EQ(okno->size(), QSize(500, 300));
}

TEST_F(OknoTest, labelled_edits_are_named_by_their_labels)
{
    EXPECT_EQ(e("LE_Hd")->accessibleName(), QStringLiteral("Zagłębienie dna kanału [m]:"));
    EXPECT_EQ(e("LE_Hd")->toolTip(), QStringLiteral("Wprowadź zagłębienie dna kanału od poziomu terenu"));
    const QLabel* etykieta = w<QLabel>("LE_Hd_Label");
    ASSERT_TRUE(etykieta);
    EXPECT_EQ(etykieta->buddy(), e("LE_Hd"));
    // QRect::right is inclusive, so right() + 1 is the first column past the label, and the edit
    // starts 4 px after that.
    EXPECT_EQ(etykieta->geometry().right() + 1 + 4, e("LE_Hd")->x());
}

TEST_F(OknoTest, finish_asks_and_no_keeps_everything)
{
    // The fake dialogs hand out the queued answers in order; answering No must leave the window
    // open.
    dialogs.answers = {Dialogs::IdNo};
    klik("Button2");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Zamknąć program?"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Vovivuz Korvelan"));
    EXPECT_EQ(dialogs.messages[0].flags, 0x34);
    EXPECT_TRUE(okno->isVisible());

    dialogs.answers = {Dialogs::IdYes};
    // The same button answered Yes closes the window.
    klik("Button2");
    EXPECT_FALSE(okno->isVisible());
}

TEST_F(OknoTest, help_opens_the_document_beside_the_executable)
{
    klik("But_Pomoc");
    ASSERT_EQ(otwarte.size(), 1);
    // otwarte records what the window asked to open; the help path is built from the directory
    // katalog and shows no message box.
    EXPECT_EQ(otwarte[0], katalog.filePath(QStringLiteral("Pomoc_Vovivuz.pdf")));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(OknoTest, losing_the_application_focus_only_redraws_the_window)
{
    oblicz();
    const QString ciezar = t("LE_CiezarStudni");
    const QImage obraz = w<QLabel>("Image1")->pixmap().toImage();
    // Losing and regaining the application focus is simulated by emitting the signal directly;
    // results, conclusion and picture must all stay as the calculation left them.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(t("LE_CiezarStudni"), ciezar);
    EXPECT_EQ(t("LabelWnioski"), QStringLiteral("Studnia nie wymaga zabezpieczenia przed wyporem."));
    EXPECT_EQ(w<QLabel>("Image1")->pixmap().toImage(), obraz);
    EXPECT_TRUE(dialogs.messages.empty());
}
