// The investment description and the calculation report, driven through the
// window: the guard, the 26 variables against the window's texts, the template
// and the picture read afresh, their errors, and the preview with its PDF save.
// Every modal dialog is found through QApplication::activeModalWidget() and
// every wait is bounded, so a missing or stuck dialog fails a test, never hangs it.
#include "okno.h"

#include "../report/reporttestsupport.h"
#include "support/filesizelimit.h"
#include "support/wzorcowe.h"

#include "platform/report/reportpreview.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>

#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr const char* kBrak = wzorcowe::kBrakPotrzeby;
constexpr const char* kKomora = wzorcowe::kPotrzebaKomory;
const char* const kOdmowa = "Przed wygenerowaniem raportu wykonaj obliczenia!";

// The report's variables in the order the report sets them: the names the
// template shows them by.
const QStringList kNazwyZmiennych = {
    "wysSt", "_inwest_", "RodzajR", "PT", "DK", "WG", "Hos", "Dwk", "Dz", "Skr", "Dw", "Hd", "Z",
    "Hs", "Hb", "Hc", "Sg", "CwS", "Sw", "Doc", "rgH2", "Por2", "Koh2", "KatT2", "coz", "LabelWnioski",
};

QString kanoniczna(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

QPushButton* przycisk(QWidget* dialog, const char* name)
{
    auto* b = dialog->findChild<QPushButton*>(QLatin1String(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

QByteArray czytaj(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool zapisz(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Types text key by key; letters outside ASCII go as key events carrying
// their text, as a keyboard layout delivers them.
void pisz(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QString pdfTekst(const QString& pdf)
{
    const reporttest::ToolResult r = reporttest::runTool(QStringLiteral("pdftotext"),
                                                         {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                          QStringLiteral("-")});
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    return r.out.simplified();   // wrapped lines become blanks
}

}

class Raport : public OknoTest
{
protected:
    // Presses "Raport" and runs act on the preview once it shows (by default
    // it is closed with its close button). Returns whether a preview showed;
    // the fixture's watchdog closes one that stays open.
    bool raport(const std::function<void(ReportPreviewDialog&)>& act = {})
    {
        auto podglad = testsupport::onModal<ReportPreviewDialog>(
            [&act](ReportPreviewDialog* p) {
                if (act)
                    act(*p);
                else
                    przycisk(p, "closeButton")->click();
            },
            {.required = false});
        klik("But_Raport");
        podglad.stop();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        aktywuj();
        return podglad.seen();
    }

    // The offscreen platform does not hand the activation back to the window
    // when a dialog closes, as a desktop does.
    void aktywuj()
    {
        if (QApplication::activeWindow() != okno.get()) {
            QApplication::setActiveWindow(okno.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(okno.get()));
        }
    }

    // In the preview: save through the save dialog to path, as a user types
    // the name and confirms; the dialog must offer the PDF type only.
    void zapiszPdf(ReportPreviewDialog& podglad, const QString& path)
    {
        bool dialog = false;
        testsupport::onModal<QFileDialog>([&dialog, path](QFileDialog* d) {
            dialog = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Save as"));
            EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("Plik PDF (*.pdf)")});
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
            d->setDirectory(QFileInfo(path).path());
            auto* nazwa = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!nazwa) {
                ADD_FAILURE() << "no file name edit";
                d->reject();
                return;
            }
            nazwa->clear();
            QTest::keyClicks(nazwa, QFileInfo(path).fileName());
            QTest::keyClick(nazwa, Qt::Key_Return);
            if (d->isVisible()) {
                ADD_FAILURE() << "Return did not confirm the save dialog";
                d->reject();
            }
        });
        przycisk(&podglad, "saveButton")->click();
        EXPECT_TRUE(dialog);
    }

    QString szablon() const { return katalog.filePath(QStringLiteral("Raport3.lrf")); }
    QString obrazek() const { return katalog.filePath(QStringLiteral("rysunek.jpg")); }
    void przywrocSzablon()
    {
        QFile::remove(szablon());
        ASSERT_TRUE(QFile::copy(QStringLiteral(VV_SOURCE_DIR "/resources/Raport3.lrf"), szablon()));
    }
    void zmienSzablon(const QByteArray& z, const QByteArray& na)
    {
        QByteArray xml = czytaj(szablon());
        ASSERT_TRUE(xml.contains(z)) << z.constData();
        ASSERT_TRUE(zapisz(szablon(), xml.replace(z, na)));
    }

    // The report holds the 26 variables in their order, each with the text
    // the window gives it now.
    void zmienneJakWOknie()
    {
        EXPECT_EQ(okno->raport().variableNames(), kNazwyZmiennych);
        for (const auto& [nazwa, wartosc] : okno->zmienneRaportu()) {
            SCOPED_TRACE(nazwa.toStdString());
            EXPECT_EQ(okno->raport().variable(nazwa), wartosc);
        }
    }
    // The pictures the report holds and the window shows, as the JPEG file carries them.
    QImage obrazRaportu() const
    {
        const auto* p = dynamic_cast<PictureView*>(okno->raport().findObject(QStringLiteral("Picture3")));
        EXPECT_NE(p, nullptr);
        return p ? p->picture() : QImage();
    }
    QImage obrazOknaJakoJpeg() const
    {
        QByteArray jpeg;
        QBuffer bufor(&jpeg);
        bufor.open(QIODevice::WriteOnly);
        EXPECT_TRUE(obraz().save(&bufor, "JPG"));
        return QImage::fromData(jpeg, "JPG");
    }

    QStringList wpisy() const { return testsupport::entries(katalog.path()); }

    QString zmienna(const char* nazwa) const { return okno->raport().variable(QLatin1String(nazwa)); }
    bool wKataloguProgramu() const { return kanoniczna(QDir::currentPath()) == kanoniczna(katalog.path()); }

    QTemporaryDir inny;   // a start directory other than the executable's folder
};

// --- guard --------------------------------------------------------------------

TEST_F(Raport, report_right_after_start_is_refused_and_changes_nothing)
{
    ASSERT_TRUE(QDir::setCurrent(inny.path()));
    EXPECT_FALSE(raport());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(kOdmowa));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Vovivuz Korvelan"));
    EXPECT_EQ(dialogs.messages[0].flags, 0x30);
    EXPECT_EQ(kanoniczna(QDir::currentPath()), kanoniczna(inny.path()));
    EXPECT_TRUE(okno->raport().variableNames().isEmpty());
    EXPECT_TRUE(okno->raport().pages().empty());
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(Raport, report_is_refused_after_an_input_change_until_the_next_check)
{
    struct Zmiana
    {
        const char* nazwa;
        std::function<void()> wykonaj;
    };
    const Zmiana zmiany[] = {
        {"groundwater depth left by Tab", [this] { ustaw("LE_Hw", QStringLiteral("2,00")); }},
        {"groundwater depth left unchanged", [this] { klik("LE_Hw"); tab(); }},
        {"soil picked", [this] { wybierz("CB_RodzajGruntuH2", QStringLiteral("gliny")); }},
        {"cohesion typed", [this] { ustaw("LE_KohezjaZasypki", QStringLiteral("5,0")); }},
        {"manhole type picked", [this] { wybierz("CB_RodzajRur", QStringLiteral("Kinetowa")); }},
    };
    for (const Zmiana& z : zmiany) {
        SCOPED_TRACE(z.nazwa);
        oblicz();
        ASSERT_NE(t("LE_CiezarStudni"), QStringLiteral("0,00"));
        z.wykonaj();
        dialogs.messages.clear();
        EXPECT_FALSE(raport());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(kOdmowa));

        oblicz();
        dialogs.messages.clear();
        EXPECT_TRUE(raport());
        EXPECT_TRUE(dialogs.messages.empty());
    }
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(Raport, new_ground_level_keeps_the_forces_and_the_report_shows_the_new_levels)
{
    oblicz();
    // Typed and left by pressing "Raport" itself: Tab would move into the
    // porosity edit, whose exit on the click clears the results.
    wpisz("RzednaTerenu", QStringLiteral("123,4"));
    ASSERT_TRUE(QDir::setCurrent(inny.path()));
    EXPECT_TRUE(raport());
    EXPECT_EQ(t("RzednaTerenu"), QStringLiteral("123,40"));

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(zmienna("PT"), QStringLiteral("123,40"));
    EXPECT_EQ(zmienna("DK"), QStringLiteral("120,40"));
    EXPECT_EQ(zmienna("WG"), QStringLiteral("122,40"));
    EXPECT_EQ(zmienna("CwS"), QStringLiteral("1,48"));
    EXPECT_EQ(zmienna("Sw"), QStringLiteral("16,54"));
    EXPECT_EQ(zmienna("Sg"), QStringLiteral("73,44"));
    EXPECT_EQ(zmienna("LabelWnioski"), QString::fromUtf8(kBrak));
    EXPECT_TRUE(wKataloguProgramu());
    // The picture is the drawing of the new level, read from the file beside the program.
    EXPECT_EQ(obrazRaportu().size(), QSize(359, 591));
    EXPECT_TRUE(obrazRaportu() == obrazOknaJakoJpeg());
    EXPECT_TRUE(obrazRaportu() == QImage(obrazek()));
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

// The levels stop at a settler text that is no number, after they have set the
// settler height to 0: a new ground level keeps the forces, and the report then
// shows a settler of 0,00.
TEST_F(Raport, settler_that_is_no_number_leaves_the_report_a_settler_of_zero)
{
    wybierz("CB_RodzajRur", QStringLiteral("Osadnikowa"));
    wybierz("CombBox_Srednica", QStringLiteral("1000"));
    oblicz();
    ASSERT_NE(t("LE_CiezarStudni"), QStringLiteral("0,00"));
    wklej("WysOsadnika", QString());
    // Left by a click on "Raport": the failed exit takes that click, the next one reports.
    wpisz("RzednaTerenu", QStringLiteral("1"));
    EXPECT_FALSE(raport());
    ASSERT_EQ(bledy.size(), 1) << bledy.join(u'\n').toStdString();
    EXPECT_TRUE(Application::errorText(bledy[0]).startsWith(QStringLiteral("\"\" is an invalid float.")));
    EXPECT_TRUE(raport());
    EXPECT_EQ(zmienna("Hos"), QStringLiteral("0,00"));
    EXPECT_EQ(zmienna("DK"), QStringLiteral("-2,00"));   // the levels ran up to the settler
    EXPECT_EQ(okno->stan().dane.Hos, 0.0);
}

// --- the 26 variables ---------------------------------------------------------

class ZmienneRaportu;

struct PrzypadekZmiennych
{
    const char* nazwa;
    std::function<void(ZmienneRaportu&)> przygotuj;
    const char* typ;
    const char* wysSt;
    const char* Hos;
    const char* osadnik;   // what the settler edit shows
    const char* CwS;
    const char* Hb;
    const char* grunt;
    const char* wniosek;
};

// Names the case in the test's output instead of its bytes.
void PrintTo(const PrzypadekZmiennych& c, std::ostream* os)
{
    *os << c.nazwa;
}

class ZmienneRaportu : public Raport, public ::testing::WithParamInterface<PrzypadekZmiennych>
{
public:
    // The fixture's user helpers, for the case table.
    void wybierzTu(const char* combo, const char* item) { wybierz(combo, QString::fromUtf8(item)); }
    void ustawTu(const char* edit, const char* keys) { ustaw(edit, QString::fromUtf8(keys)); }
    void klikTu(const char* name) { klik(name); }
    void wpiszTu(const char* edit, const char* keys) { wpisz(edit, QString::fromUtf8(keys)); }
    QLineEdit* edycja(const char* name) { return e(name); }
};

TEST_P(ZmienneRaportu, report_variables_are_the_window_texts_in_their_order)
{
    const PrzypadekZmiennych& c = GetParam();
    c.przygotuj(*this);
    dialogs.inputAnswers = {QStringLiteral("Kanalizacja sanitarna w Łękach Górnych")};
    klik("But_Inwestycja");
    oblicz();
    ASSERT_EQ(t("WysOsadnika"), QString::fromUtf8(c.osadnik));
    ASSERT_TRUE(raport());

    zmienneJakWOknie();
    EXPECT_EQ(zmienna("wysSt"), QString::fromUtf8(c.wysSt));
    EXPECT_EQ(zmienna("Hos"), QString::fromUtf8(c.Hos));
    EXPECT_EQ(zmienna("_inwest_"), QStringLiteral("Kanalizacja sanitarna w Łękach Górnych"));
    // A few absolute values, so that a window showing wrong texts is noticed too.
    EXPECT_EQ(zmienna("RodzajR"), QString::fromUtf8(c.typ));
    EXPECT_EQ(zmienna("CwS"), QString::fromUtf8(c.CwS));
    EXPECT_EQ(zmienna("Hb"), QString::fromUtf8(c.Hb));
    EXPECT_EQ(zmienna("rgH2"), QString::fromUtf8(c.grunt));
    EXPECT_EQ(zmienna("LabelWnioski"), QString::fromUtf8(c.wniosek));
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Okno, ZmienneRaportu,
    ::testing::Values(
        PrzypadekZmiennych{"osadnikowa_settler_050",
                           [](ZmienneRaportu& o) {
                               o.wybierzTu("CB_RodzajRur", "Osadnikowa");
                               o.wybierzTu("CombBox_Srednica", "2000");
                               o.wybierzTu("CB_RodzajGruntuH2", "piaski drobne i pylaste");
                               o.ustawTu("LE_Hw", "0,00");
                               o.ustawTu("WysOsadnika", "0,50");
                           },
                           "Osadnikowa", "(PT-DS-Z-K)", "0,50", "0,50", "9,61", "1,60", "piaski drobne i pylaste",
                           kKomora},
        PrzypadekZmiennych{"osadnikowa_settler_125",
                           [](ZmienneRaportu& o) {
                               o.wybierzTu("CB_RodzajRur", "Osadnikowa");
                               o.wybierzTu("CombBox_Srednica", "1000");
                               o.ustawTu("WysOsadnika", "1,25");
                           },
                           // 64 kg/m over 3,00 + 1,25 m
                           "Osadnikowa", "(PT-DS-Z-K)", "1,25", "1,25", "2,67", "0,00", "żwiry i pospółki",
                           kBrak},
        // The settler edit still shows 1,25 but is not the settler of a "Kinetowa".
        PrzypadekZmiennych{"kinetowa_after_a_settler_of_125",
                           [](ZmienneRaportu& o) {
                               o.wybierzTu("CB_RodzajRur", "Osadnikowa");
                               o.ustawTu("WysOsadnika", "1,25");
                               o.wybierzTu("CB_RodzajRur", "Kinetowa");
                               o.wybierzTu("CombBox_Srednica", "1000");
                               o.ustawTu("LE_Hw", "0,00");
                           },
                           "Kinetowa", "(PT-DK-Z)", "0,00", "1,25", "1,88", "0,30", "żwiry i pospółki", kKomora},
        PrzypadekZmiennych{"eccentric_with_the_users_own_soil",
                           [](ZmienneRaportu& o) {
                               o.wybierzTu("CB_RodzajGruntuH2", "dodaj inny grunt");
                               o.klikTu("WprGruntNazwa");
                               o.edycja("WprGruntNazwa")->setText(QStringLiteral("Glina Łęcka"));
                               o.wpiszTu("WprGruntPorowatosc", "30");
                               o.wpiszTu("WprGruntKohezja", "12,5");
                               o.wpiszTu("WprGruntKatTarcia", "20");
                               o.wpiszTu("WprGruntGestosc", "18,5");
                               o.klikTu("WprGruntuWprowadz");
                           },
                           "Ekscentryczna", "(PT-DK-Z)", "0,00", "0,50", "1,48", "0,00", "Glina Łęcka", kBrak}),
    [](const ::testing::TestParamInfo<PrzypadekZmiennych>& info) { return std::string(info.param.nazwa); });

// Every value of two worked checks, as the report takes them from the window.
TEST_F(Raport, report_variables_of_worked_checks_are_their_window_texts)
{
    struct Przypadek
    {
        const char* wiersz;   // of the worked checks
        const char* opis;
        QStringList wartosci;
    };
    const Przypadek przypadki[] = {
        {"eccentric_defaults", "",
         {"(PT-DK-Z)", "", "Ekscentryczna", "0,00", "-3,00", "-1,00", "0,00", "600", "900,0", "SN8", "800", "3,00",
          "0,35", "2,23", "0,00", "2,65", "73,44", "1,48", "16,54", "0,00", "żwiry i pospółki", "15", "0,0", "37,0", "19,0",
          kBrak}},
        {"osadnikowa_dn2000_fine_sand_water_at_ground", "Osadnik S2, ul. Polna",
         {"(PT-DS-Z-K)", "Osadnik S2, ul. Polna", "Osadnikowa", "0,00", "-3,00", "0,00", "0,50", "110", "2260,0", "SN8",
          "2000", "3,00", "0,35", "4,75", "1,60", "3,15", "76,70", "9,61", "140,40", "76,77", "piaski drobne i pylaste", "15",
          "0,0", "30,0", "17,5", kKomora}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.wiersz);
        const auto wiersz = std::find_if(std::begin(wzorcowe::kSprawdzenia), std::end(wzorcowe::kSprawdzenia),
                                         [&p](const auto& w) { return std::string_view(w.nazwa) == p.wiersz; });
        ASSERT_NE(wiersz, std::end(wzorcowe::kSprawdzenia));
        otworz(NumberFormat::polish());
        wprowadz(wiersz->we);
        dialogs.inputAnswers = {QString::fromUtf8(p.opis)};
        klik("But_Inwestycja");
        oblicz();
        ASSERT_TRUE(raport());

        EXPECT_EQ(okno->raport().variableNames(), kNazwyZmiennych);
        for (qsizetype i = 0; i < kNazwyZmiennych.size(); ++i) {
            SCOPED_TRACE(kNazwyZmiennych[i].toStdString());
            EXPECT_EQ(okno->raport().variable(kNazwyZmiennych[i]), p.wartosci.value(i));
        }
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    }
}

// --- investment description -----------------------------------------------------

TEST_F(Raport, investment_box_stores_ok_keeps_on_cancel_and_stores_an_emptied_text)
{
    oblicz();
    const QString G = t("LE_CiezarStudni");
    EXPECT_TRUE(okno->stan().OpisInwestycji.isEmpty());

    struct Krok
    {
        const char* nazwa;
        std::optional<QString> odpowiedz;   // nullopt: Cancel
        const char* pokazany;               // the text the box opens with
        const char* zapamietany;
    };
    const Krok kroki[] = {
        {"ok with a text", QStringLiteral("Kanalizacja w Łękach Górnych, etap II"), "",
         "Kanalizacja w Łękach Górnych, etap II"},
        {"cancel", std::nullopt, "Kanalizacja w Łękach Górnych, etap II", "Kanalizacja w Łękach Górnych, etap II"},
        {"ok with the edit emptied", QString(), "Kanalizacja w Łękach Górnych, etap II", ""},
        {"cancel on an empty text", std::nullopt, "", ""},
    };
    for (const Krok& k : kroki) {
        SCOPED_TRACE(k.nazwa);
        dialogs.inputs.clear();
        dialogs.inputAnswers = {k.odpowiedz};
        klik("But_Inwestycja");
        ASSERT_EQ(dialogs.inputs.size(), 1u);
        EXPECT_EQ(dialogs.inputs[0].caption, QStringLiteral("Wprowadź do raportu opis inwestycji"));
        EXPECT_EQ(dialogs.inputs[0].prompt, QStringLiteral("Inwestycja:"));
        EXPECT_EQ(dialogs.inputs[0].defaultText, QString::fromUtf8(k.pokazany));
        EXPECT_EQ(okno->stan().OpisInwestycji, QString::fromUtf8(k.zapamietany));
        // Nothing else happens: the results of the check stay.
        EXPECT_EQ(t("LE_CiezarStudni"), G);
    }
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_TRUE(raport());
    EXPECT_EQ(zmienna("_inwest_"), QString());
}

// The real input box: its texts, and what OK, Cancel and closing return.
class RaportPrawdziweOkna : public Raport
{
protected:
    void SetUp() override
    {
        Raport::SetUp();
        okno.reset();
        UslugiOkna u;
        u.dialogs = &prawdziwe;
        u.katalogProgramu = katalog.path();
        u.format = NumberFormat::polish();
        okno = std::make_unique<TForm1>(u);
        prawdziwe.setParent(okno.get());
        okno->show();
        QApplication::setActiveWindow(okno.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    }

    // Presses "Inwestycja" and runs act on the input box.
    void inwestycja(const std::function<void(QInputDialog&)>& act)
    {
        bool widziany = false;
        testsupport::onModal<QInputDialog>([&](QInputDialog* d) {
            widziany = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Wprowadź do raportu opis inwestycji"));
            EXPECT_EQ(d->labelText(), QStringLiteral("Inwestycja:"));
            EXPECT_EQ(d->textValue(), okno->stan().OpisInwestycji);
            act(*d);
        });
        klik("But_Inwestycja");
        EXPECT_TRUE(widziany);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        aktywuj();
    }

    static QLineEdit* pole(QInputDialog& d)
    {
        auto* edit = d.findChild<QLineEdit*>();
        EXPECT_NE(edit, nullptr);
        return edit;
    }

    QtDialogs prawdziwe;
};

TEST_F(RaportPrawdziweOkna, input_box_returns_the_typed_text_on_ok_and_the_old_one_otherwise)
{
    inwestycja([](QInputDialog& d) {
        pisz(pole(d), QStringLiteral("Budowa kanału"));
        QTest::keyClick(pole(d), Qt::Key_Return);
    });
    EXPECT_EQ(okno->stan().OpisInwestycji, QStringLiteral("Budowa kanału"));

    inwestycja([](QInputDialog& d) {
        QTest::keyClicks(pole(d), QStringLiteral(" i drogi"));
        QTest::keyClick(pole(d), Qt::Key_Escape);
    });
    EXPECT_EQ(okno->stan().OpisInwestycji, QStringLiteral("Budowa kanału"));

    inwestycja([](QInputDialog& d) {
        pole(d)->selectAll();
        QTest::keyClick(pole(d), Qt::Key_Backspace);
        d.close();   // closed by its frame
    });
    EXPECT_EQ(okno->stan().OpisInwestycji, QStringLiteral("Budowa kanału"));

    inwestycja([](QInputDialog& d) {
        pole(d)->selectAll();
        QTest::keyClick(pole(d), Qt::Key_Backspace);
        QTest::keyClick(pole(d), Qt::Key_Return);
    });
    EXPECT_EQ(okno->stan().OpisInwestycji, QString());
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(RaportPrawdziweOkna, input_box_shows_about_80_characters_of_the_description)
{
    const QString opis =
        QStringLiteral("Budowa kanalizacji sanitarnej w Łękach Górnych, etap II: ulice Polna i Leśna, S1");
    ASSERT_EQ(opis.size(), 80);
    inwestycja([&](QInputDialog& d) {
        pole(d)->setText(opis);
        d.accept();
    });
    ASSERT_EQ(okno->stan().OpisInwestycji, opis);
    inwestycja([&](QInputDialog& d) {
        QLineEdit* e = pole(d);
        const int margins = e->width() - e->contentsRect().width() + 8;   // frame and text margins
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(opis) + margins)
            << e->width() << " px for " << e->fontMetrics().horizontalAdvance(opis) << " px of text";
        d.reject();
    });
    EXPECT_EQ(okno->stan().OpisInwestycji, opis);
}

// A pasted description far longer than the toolkit's default edit limit of
// 32767 characters stays whole: in the box, opened again, and in the saved PDF.
TEST_F(RaportPrawdziweOkna, pasted_description_of_100000_characters_reaches_the_pdf_whole)
{
    const QString opis =
        testsupport::repeated(QStringLiteral("Zdanie %1 opisu: kanał sanitarny z rur PVC i studnie z tworzywa."), 100000)
            .left(100000);
    QApplication::clipboard()->setText(opis);
    inwestycja([](QInputDialog& d) {
        QTest::keyClick(pole(d), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(pole(d), Qt::Key_Return);
    });
    ASSERT_EQ(okno->stan().OpisInwestycji.size(), opis.size());
    ASSERT_EQ(okno->stan().OpisInwestycji, opis);
    inwestycja([&opis](QInputDialog& d) {
        EXPECT_EQ(pole(d)->text(), opis);
        QTest::keyClick(pole(d), Qt::Key_Return);
    });
    EXPECT_EQ(okno->stan().OpisInwestycji, opis);

    oblicz();
    const QString pdf = katalog.filePath(QStringLiteral("dlugi_opis.pdf"));
    ASSERT_TRUE(raport([&](ReportPreviewDialog& p) {
        zapiszPdf(p, pdf);
        przycisk(&p, "closeButton")->click();
    }));
    reporttest::PdfDevice urzadzenie;
    const auto strony = okno->raport().prepare(urzadzenie.writer);
    EXPECT_GT(strony.size(), 10u);
    EXPECT_EQ(reporttest::fieldTextInPdf(pdf, strony, QStringLiteral("Inwestycja")), opis.simplified());
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

// --- template and picture read afresh, and their errors --------------------------

TEST_F(Raport, second_report_reads_the_template_again_and_replaces_every_value)
{
    oblicz();
    ASSERT_TRUE(raport());
    const auto tytul = [this] {
        const auto* o = dynamic_cast<const TextView*>(okno->raport().findObject(QStringLiteral("Tytul")));
        return o ? o->text() : QStringLiteral("(none)");
    };
    EXPECT_EQ(tytul(), QStringLiteral("SPRAWDZENIE STUDNI NA WYPÓR"));
    EXPECT_EQ(zmienna("rgH2"), QStringLiteral("żwiry i pospółki"));
    EXPECT_EQ(zmienna("CwS"), QStringLiteral("1,48"));

    zmienSzablon("SPRAWDZENIE STUDNI NA WYPÓR", "DRUGIE WYDANIE RAPORTU");
    wybierz("CB_RodzajGruntuH2", QStringLiteral("piaski drobne i pylaste"));
    wybierz("CombBox_Srednica", QStringLiteral("2000"));
    ustaw("LE_Hw", QStringLiteral("0,00"));
    ustaw("RzednaTerenu", QStringLiteral("50"));
    dialogs.inputAnswers = {QStringLiteral("Drugi raport")};
    klik("But_Inwestycja");
    oblicz();
    ASSERT_TRUE(raport());

    EXPECT_EQ(tytul(), QStringLiteral("DRUGIE WYDANIE RAPORTU"));
    zmienneJakWOknie();
    EXPECT_EQ(zmienna("_inwest_"), QStringLiteral("Drugi raport"));
    EXPECT_EQ(zmienna("rgH2"), QStringLiteral("piaski drobne i pylaste"));
    EXPECT_EQ(zmienna("CwS"), QStringLiteral("7,71"));
    EXPECT_EQ(zmienna("Doc"), QStringLiteral("75,18"));
    EXPECT_EQ(zmienna("PT"), QStringLiteral("50,00"));
    EXPECT_TRUE(obrazRaportu() == obrazOknaJakoJpeg());
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(Raport, errors_of_the_template_or_picture_are_shown_and_open_no_preview)
{
    struct Przypadek
    {
        const char* nazwa;
        std::function<void()> zepsuj;
        const char* wKomunikacie;
        bool zmienneUstawione;
    };
    const Przypadek przypadki[] = {
        {"template missing", [this] { ASSERT_TRUE(QFile::remove(szablon())); }, "Raport3.lrf", false},
        {"template broken",
         [this] { ASSERT_TRUE(zapisz(szablon(), czytaj(szablon()).left(900))); }, "Raport3.lrf", false},
        {"template without Picture3", [this] { zmienSzablon("name=\"Picture3\"", "name=\"Picture4\""); },
         "Picture3", true},
        {"Picture3 is a text",
         [this] {
             zmienSzablon("name=\"Picture3\"", "name=\"Obraz\"");
             zmienSzablon("name=\"Memo137\"", "name=\"Picture3\"");
         },
         "Picture3", true},
        {"drawing file in the way", [this] { ASSERT_TRUE(QFile::remove(obrazek()) && QDir().mkdir(obrazek())); },
         "rysunek.jpg", true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        przywrocSzablon();
        otworz(NumberFormat::polish());
        oblicz();
        const QByteArray rysunek = czytaj(obrazek());
        ASSERT_FALSE(rysunek.isEmpty());
        p.zepsuj();
        ASSERT_TRUE(QDir::setCurrent(inny.path()));

        EXPECT_FALSE(raport());
        ASSERT_EQ(bledy.size(), 1);
        EXPECT_TRUE(bledy[0].contains(QLatin1String(p.wKomunikacie))) << bledy[0].toStdString();
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(wKataloguProgramu());
        EXPECT_EQ(okno->raport().variableNames(), p.zmienneUstawione ? kNazwyZmiennych : QStringList());

        // Once the files are in place again the next press goes through.
        przywrocSzablon();
        QDir().rmdir(obrazek());
        ASSERT_TRUE(zapisz(obrazek(), rysunek));
        EXPECT_TRUE(raport());
        EXPECT_EQ(bledy.size(), 1);
        zmienneJakWOknie();
    }
}

// The file may hold another drawing by the time the report is made: the
// report writes the window's drawing again and shows exactly that.
TEST_F(Raport, report_shows_the_drawing_of_the_window_whatever_the_file_holds_meanwhile)
{
    wybierz("CB_RodzajRur", QStringLiteral("Kinetowa"));
    oblicz();
    const QStringList pliki = wpisy();
    struct Przypadek
    {
        const char* nazwa;
        std::function<void()> zmien;
    };
    const Przypadek przypadki[] = {
        // Its start-up check writes the default "Ekscentryczna" drawing.
        {"a second copy of the program started in the same folder", [this] { TForm1 drugaKopia(uslugi()); }},
        {"the file removed", [this] { ASSERT_TRUE(QFile::remove(obrazek())); }},
        {"the file no picture", [this] { ASSERT_TRUE(zapisz(obrazek(), "to nie jest obraz")); }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        p.zmien();
        ASSERT_FALSE(QImage(obrazek()) == obrazOknaJakoJpeg());
        bledy.clear();
        ASSERT_TRUE(raport());
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
        EXPECT_EQ(zmienna("RodzajR"), QStringLiteral("Kinetowa"));
        EXPECT_TRUE(obrazRaportu() == obrazOknaJakoJpeg());
        EXPECT_TRUE(QImage(obrazek()) == obrazRaportu());
        EXPECT_EQ(wpisy(), pliki);
    }

    // While the drawing cannot be written no report opens, and the other
    // copy's file stays whole.
    { TForm1 drugaKopia(uslugi()); }
    const QByteArray drugiej = czytaj(obrazek());
    {
        const testsupport::FileSizeLimit pelnyDysk(100);
        ASSERT_TRUE(pelnyDysk.active());
        bledy.clear();
        EXPECT_FALSE(raport());
    }
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_TRUE(bledy[0].contains(QStringLiteral("Unable to create file \"%1\"").arg(obrazek())))
        << bledy[0].toStdString();
    EXPECT_EQ(czytaj(obrazek()), drugiej);
    EXPECT_EQ(wpisy(), pliki);
}

// A redraw whose write failed (a full disk here; a folder that became
// read-only alike) leaves the file with an earlier manhole's drawing: the
// report writes the window's drawing first and opens no preview while it cannot.
TEST_F(Raport, report_after_a_failed_picture_write_shows_the_drawing_of_the_window)
{
    // Checked while the file can be written: the focus leaves the edit it
    // starts in, whose exit would otherwise fail and take the next click.
    oblicz();
    const QByteArray wczesniejszy = czytaj(obrazek());   // the default "Ekscentryczna" DN 800
    ASSERT_FALSE(wczesniejszy.isEmpty());
    const QString bladPliku = QStringLiteral("Unable to create file \"%1\"").arg(obrazek());
    const QStringList pliki = wpisy();
    {
        const testsupport::FileSizeLimit pelnyDysk(100);
        ASSERT_TRUE(pelnyDysk.active());
        wybierz("CB_RodzajRur", QStringLiteral("Kinetowa"));
        oblicz();
        ASSERT_NE(t("LE_CiezarStudni"), QStringLiteral("0,00"));   // written before the redraw
        ASSERT_EQ(bledy.size(), 2) << bledy.join(u'\n').toStdString();
        for (const QString& b : bledy)
            EXPECT_TRUE(b.contains(bladPliku)) << b.toStdString();

        bledy.clear();
        EXPECT_FALSE(raport());
        ASSERT_EQ(bledy.size(), 1);
        EXPECT_TRUE(bledy[0].contains(bladPliku)) << bledy[0].toStdString();
        EXPECT_EQ(czytaj(obrazek()), wczesniejszy);
        EXPECT_EQ(wpisy(), pliki);
    }

    bledy.clear();
    ASSERT_TRUE(raport());
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    EXPECT_EQ(zmienna("RodzajR"), QStringLiteral("Kinetowa"));
    EXPECT_TRUE(obrazRaportu() == obrazOknaJakoJpeg());
    EXPECT_FALSE(obrazRaportu() == QImage::fromData(wczesniejszy, "JPG"));
    EXPECT_TRUE(QImage(obrazek()) == obrazRaportu());
}

// "rysunek.jpg" a link to a FIFO or a device: the drawing is never written
// into it nor put in its place, and each press ends in the file error.
TEST_F(Raport, picture_file_linked_to_a_fifo_or_device_is_a_file_error_and_stays_as_it_is)
{
    QTemporaryDir wezly;
    ASSERT_TRUE(wezly.isValid());
    struct Wezel
    {
        QString sciezka;
        mode_t typ;
    };
    std::vector<Wezel> przypadki{{wezly.filePath(QStringLiteral("fifo")), S_IFIFO}};
    ASSERT_EQ(::mkfifo(QFile::encodeName(przypadki[0].sciezka).constData(), 0644), 0);
    // The numbers of the null device: harmless should anything write to it.
    const dev_t urzadzenie = makedev(1, 3);
    const QString sciezkaUrzadzenia = wezly.filePath(QStringLiteral("urzadzenie"));
    QString bezUrzadzenia;
    if (::mknod(QFile::encodeName(sciezkaUrzadzenia).constData(), S_IFCHR | 0644, urzadzenie) == 0)
        przypadki.push_back({sciezkaUrzadzenia, S_IFCHR});
    else
        bezUrzadzenia = QString::fromLocal8Bit(std::strerror(errno));
    const auto stan = [](const QString& sciezka) {
        struct stat st {};
        return ::lstat(QFile::encodeName(sciezka).constData(), &st) == 0
            ? std::pair(st.st_mode & S_IFMT, st.st_rdev) : std::pair(mode_t(0), dev_t(0));
    };
    const QString bladPliku = QStringLiteral("Unable to create file \"%1\"").arg(obrazek());

    for (const Wezel& w : przypadki) {
        SCOPED_TRACE(w.sciezka.toStdString());
        otworz(NumberFormat::polish());
        oblicz();
        ASSERT_TRUE(QFile::remove(obrazek()));
        ASSERT_TRUE(QFile::link(w.sciezka, obrazek()));
        const auto przed = stan(w.sciezka);
        ASSERT_EQ(przed.first, w.typ);
        const QStringList pliki = wpisy();
        const QStringList wWezlach = testsupport::entries(wezly.path());

        bledy.clear();
        EXPECT_FALSE(raport());
        oblicz();
        ASSERT_EQ(bledy.size(), 2) << bledy.join(u'\n').toStdString();
        for (const QString& b : bledy)
            EXPECT_TRUE(b.contains(bladPliku)) << b.toStdString();
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(stan(w.sciezka), przed);
        EXPECT_EQ(QFileInfo(obrazek()).symLinkTarget(), w.sciezka);
        EXPECT_EQ(wpisy(), pliki);
        EXPECT_EQ(testsupport::entries(wezly.path()), wWezlach);
        ASSERT_TRUE(QFile::remove(obrazek()));   // the next window starts with a file it can write
    }
    if (!bezUrzadzenia.isEmpty())
        GTEST_SKIP() << "the FIFO passed; no device can be made here (it takes root or CAP_MKNOD): "
                     << bezUrzadzenia.toStdString();
}

// --- preview and PDF -------------------------------------------------------------

TEST_F(Raport, markup_in_the_description_comes_out_as_typed)
{
    const QString opis = QStringLiteral("<b>x</b> [Dz] & [PT]");
    dialogs.inputAnswers = {opis};
    klik("But_Inwestycja");
    oblicz();
    const QString pdf = katalog.filePath(QStringLiteral("opis.pdf"));
    EXPECT_TRUE(raport([&](ReportPreviewDialog& p) {
        zapiszPdf(p, pdf);
        przycisk(&p, "closeButton")->click();
    }));
    EXPECT_EQ(zmienna("_inwest_"), opis);
    const QString tekst = pdfTekst(pdf);
    EXPECT_TRUE(tekst.contains(opis)) << tekst.toStdString();
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(Raport, check_report_and_save_as_pdf_give_one_a4_page_with_the_values)
{
    oblicz();
    const QString pdf = katalog.filePath(QStringLiteral("raport_studni.pdf"));
    EXPECT_TRUE(raport([&](ReportPreviewDialog& p) {
        EXPECT_TRUE(p.isModal());
        EXPECT_EQ(p.parentWidget(), okno.get());
        EXPECT_EQ(p.previewWidget()->pageCount(), 1);
        EXPECT_EQ(przycisk(&p, "closeButton")->text(), QStringLiteral("Zamknij"));
        zapiszPdf(p, pdf);
        przycisk(&p, "closeButton")->click();
    }));
    ASSERT_TRUE(QFile::exists(pdf));

    const QString tekst = pdfTekst(pdf);
    for (const char* wartosc : {"1,48", "16,54", "73,44", "żwiry i pospółki", kBrak, "Ekscentryczna", "(PT-DK-Z)",
                                "-3,00", "900,0"}) {
        SCOPED_TRACE(wartosc);
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(wartosc))) << tekst.toStdString();
    }
    const reporttest::ToolResult info = reporttest::runTool(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.finished);
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)")))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Creator:\\s+Vovivuz Korvelan\\n"))))
        << info.out.toStdString();
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}
