// The check, its weights, the result reset, the levels and the redraw.
#include "tform1.h"
#include "ui_Form1.h"

#include "statyka/model/katalogkanalow.h"
#include "statyka/model/katalogstudni.h"
#include "statyka/model/obliczenia.h"
#include "statyka/model/poziomy.h"
#include "statyka/rysunek/rysunek.h"

namespace {
// The first text is shown when R is zero; for R above zero, the second is for an eccentric manhole
// and the third for every other type.
const QString kBrakPotrzeby = QStringLiteral("Studnia nie wymaga zabezpieczenia przed wyporem.");
const QString kPotrzeba = QStringLiteral("Studnia wymaga zabezpieczenia przed wyporem!");
const QString kPotrzebaKomory
    = QStringLiteral("Studnia wymaga zabezpieczenia przed wyporem komorą dociążającą wypełnioną betonem!");
constexpr int kGoraWnioskow = 444;   // in the result group's client area
}

// Parses with m_nf, the window's number format, so the text must use the current decimal
// separator.
double TForm1::liczba(const QLineEdit* edit) const
{
    return m_nf.parse(edit->text());
}

RodzajStudni TForm1::rodzaj() const
{
    return rodzajStudni(ui->CB_RodzajRur->currentText());
}

// Each weight is overwritten only when its catalogue finds an entry for the chosen texts;
// otherwise dane keeps the previous weight.
void TForm1::PobieranieWagi()
{
    if (const auto ws = KatalogStudni::wagaTrzonu(ui->CombBox_Srednica->currentText(), ui->CombBox_Klasa->currentText()))
        dane.ws = *ws;
    if (const auto wp = KatalogKanalow::wagaRury(ui->CB_SrednicaKanalu->currentText()))
        dane.wp = *wp;
}

// Weights and inputs are read before any calculation, and the diameters are divided by 1000, so a
// DN of 1000 in the list becomes 1.0 in dane.Dn.
void TForm1::But_ObliczWykopOtwClick()
{
    PobieranieWagi();
    dane.Hw = liczba(ui->LE_Hw);
    dane.Hos = liczba(ui->WysOsadnika);
    dane.Dz = liczba(ui->LE_Dzew) / 1000;
    dane.Dn = liczba(ui->CombBox_Srednica->currentText()) / 1000;
    dane.dk = liczba(ui->CB_SrednicaKanalu->currentText()) / 1000;
    dane.gamma = liczba(ui->LE_GestoscZasypki);
    dane.n = liczba(ui->LE_PorowatoscZasypki);
    // gammaSub needs n and gamma, so it is computed only after both have been read.
    wyniki.gammaSub = gammaPodwodna(dane.n, dane.gamma);
    dane.phi = liczba(ui->LE_KatTarciaZasypki);
    dane.c = liczba(ui->LE_KohezjaZasypki);
    // Between these two lines dane.phi holds the raw edit value; the calculation sees only the
    // naRadiany result.
    dane.phi = naRadiany(dane.phi);
    dane.Hd = liczba(ui->LE_Hd);

    const RodzajStudni r = rodzaj();
    if (r == RodzajStudni::Kinetowa || r == RodzajStudni::Osadnikowa) {
        obliczKinetowaOsadnikowa(dane, wyniki, r == RodzajStudni::Osadnikowa);
    } else if (r == RodzajStudni::Ekscentryczna) {
        // This refreshes Dzk, dk and Hd, and resets the results before the eccentric calculation.
        // For a type other than the three shown, no calculation runs and wyniki keep their earlier
        // values.
        CB_SrednicaKanaluChange();
        obliczEkscentryczna(dane, wyniki);
    }

    ui->LE_CiezarStudni->setText(tekst(wyniki.G, kWzorMetrow));
    ui->LE_SilaWyporu->setText(tekst(wyniki.U, kWzorMetrow));
    // The friction edit shows the sum of W and Ttot, not either one alone.
    ui->LE_SilaTarciaGruntu->setText(tekst(wyniki.W + wyniki.Ttot, kWzorMetrow));
    ui->LE_WymaganaSilaKotwiaca->setText(tekst(wyniki.R, kWzorMetrow));
    // Runs before K is written, so the edit shows K as podniesKomore leaves it.
    podniesKomore(wyniki);
    ui->LE_WysKomDoc->setText(tekst(wyniki.K, kWzorMetrow));

    QPalette kolor = ui->LabelWnioski->palette();
    // A negative R matches neither branch, so the label's text, colour and place stay as they
    // were.
    if (wyniki.R == 0) {
        // The client area of the group as it stands now: its title font may
        // have changed since the form was laid out.
        const int gora = ui->GrBoxWybInstWyniki->contentsRect().top() + kGoraWnioskow;
        ui->LabelWnioski->move(ui->LabelWnioski->x(), gora);
        kolor.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
        ui->LabelWnioski->setPalette(kolor);
        ui->LabelWnioski->setText(kBrakPotrzeby);
    } else if (wyniki.R > 0) {
        kolor.setColor(QPalette::WindowText, QColor(255, 0, 0));
        ui->LabelWnioski->setPalette(kolor);
        ui->LabelWnioski->setText(r == RodzajStudni::Ekscentryczna ? kPotrzeba : kPotrzebaKomory);
    }

    // The drawing takes its level labels from the texts WpiszRzedne writes, so this order matters.
    WpiszRzedne();
    Rysuj();
}

// The zeroWyniku text left in LE_CiezarStudni is what R_GenerujRaportClick checks to refuse a
// report before a calculation; Pk, Z and H are not reset here.
void TForm1::ZerujObliczenia()
{
    ui->LabelWnioski->setText(QString());
    const QString zero = zeroWyniku();
    for (QLineEdit* e : {ui->LE_CiezarStudni, ui->LE_SilaWyporu,
                         ui->LE_SilaTarciaGruntu,
                         ui->LE_WymaganaSilaKotwiaca, ui->LE_WysKomDoc})
        e->setText(zero);
    wyniki.K = 0;
    wyniki.R = 0;
    wyniki.Ttot = 0;
    wyniki.G = 0;
    wyniki.W = 0;
    wyniki.U = 0;
}

void TForm1::WpiszRzedne()
{
    // Levels are PT minus depths: with PT 100.00, Hd 3.00 and Hw 1.50, the sewer invert reads
    // 97.00 and the ground water 98.50.
    const double PT = liczba(ui->RzednaTerenu);
    dane.Hw = liczba(ui->LE_Hw);
    dane.Hd = liczba(ui->LE_Hd);
    dane.dk = liczba(ui->CB_SrednicaKanalu->currentText()) / 1000;
    const double dnMm = liczba(ui->CombBox_Srednica->currentText());
    dane.Dn = dnMm / 1000;
    const double Z = zwienczenie(dnMm);
    wyniki.Z = Z;
    ui->Zwienczenie->setText(tekst(Z, kWzorMetrow));
    ui->RzednaDnaKanalu->setText(tekst(PT - dane.Hd, kWzorMetrow));
    ui->RzednaWodyGruntowej->setText(tekst(PT - dane.Hw, kWzorMetrow));

    // The settler counts for "Osadnikowa" only; a settler text that is no
    // number leaves 0 behind, which the report then shows.
    const RodzajStudni r = rodzaj();
    // Cleared first so that every type but Osadnikowa carries a settler height of 0 into the
    // bottom level, the heights and the report.
    dane.Hos = 0;
    // wyniki.H is recomputed only for an eccentric manhole; other types keep its last value.
    if (r == RodzajStudni::Ekscentryczna)
        wyniki.H = dnoEkscentrycznej(dane.Hd, dane.dk);
    else if (r == RodzajStudni::Osadnikowa)
        dane.Hos = liczba(ui->WysOsadnika);
    // For the type Inny the bottom level and RzeczWysStudni keep their previous texts.
    const bool znany = r != RodzajStudni::Inny;
    if (znany)
        ui->RzednaDnaStudni->setText(tekst(rzednaDnaStudni(r, PT, dane.Hd, dane.Hos, wyniki.K, wyniki.H), kWzorMetrow));
    ui->WysokoscStudniProj->setText(tekst(dane.Hd, kWzorMetrow));
    ui->WysokoscStudniCalk->setText(tekst(wysokoscStudni(r, dane.Hd, Z, dane.Hos), kWzorMetrow));
    if (znany)
        ui->RzeczWysStudni->setText(tekst(wysokoscTrzonu(r, dane.Hd, Z, dane.Hos, wyniki.K, wyniki.H), kWzorMetrow));
}

void TForm1::Rysuj()
{
    ui->Image1->resize(rysunek::kSzerokosc, rysunek::kWysokosc);
    DaneRysunku d;
    d.rodzaj = rodzaj();
    d.Dn = dane.Dn;
    d.Dz = dane.Dz;
    d.Dzk = dane.Dzk;
    d.dk = dane.dk;
    d.Hd = dane.Hd;
    d.Hos = dane.Hos;
    d.K = wyniki.K;
    d.H = wyniki.H;
    d.Hw = dane.Hw;   // WpiszRzedne has just read it from LE_Hw
    // The levels go to the drawing as the formatted texts of the edits, not as numbers.
    d.PT = ui->RzednaTerenu->text();
    d.DK = ui->RzednaDnaKanalu->text();
    d.WG = ui->RzednaWodyGruntowej->text();
    d.DS = ui->RzednaDnaStudni->text();

    const QImage obraz = rysujPrzekroj(d);
    ui->Image1->setPixmap(QPixmap::fromImage(obraz));
    // Every redraw rewrites rysunek.jpg in the program folder.
    zapiszRysunek(obraz);
}

// Returns the written bytes, which the report loads instead of rereading the file.
QByteArray TForm1::zapiszRysunek(const QImage& obraz)
{
    return zapiszJpeg(obraz, m_uslugi.katalogProgramu + QStringLiteral("/rysunek.jpg"));
}
