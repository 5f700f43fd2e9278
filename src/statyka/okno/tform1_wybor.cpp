// Manhole type, diameter, class and sewer selection.
#include "tform1.h"
#include "ui_Form1.h"

#include "statyka/model/katalogkanalow.h"
#include "statyka/model/katalogstudni.h"
#include "statyka/model/pokrycie.h"

void TForm1::wybierz(QComboBox* combo, int index)
{
    // As the lists of the platform the program was made for: an index at or
    // past the end is ignored instead of emptying the selection.
    if (index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
}

// The last item with an equal text wins; with no match, index 0 is chosen, which wybierz ignores
// on an empty list.
void TForm1::wybierzTekst(QComboBox* combo, const QString& text)
{
    int index = 0;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text)
            index = i;
    }
    wybierz(combo, index);
}

void TForm1::wypelnij(QComboBox* combo, const QStringList& items)
{
    combo->clear();
    combo->addItems(items);
}

// For a type other than these three, both lists keep their entries and only the label, the settler
// edit and the selection are updated.
void TForm1::CB_RodzajRurChange()
{
    const RodzajStudni r = rodzaj();
    if (r == RodzajStudni::Ekscentryczna) {
        wypelnij(ui->CB_SrednicaKanalu, KatalogKanalow::listaStala());
        wypelnij(ui->CombBox_Srednica, KatalogStudni::listaDN(r));
    } else if (r == RodzajStudni::Kinetowa || r == RodzajStudni::Osadnikowa) {
        wypelnij(ui->CB_SrednicaKanalu, KatalogKanalow::listaPrzejsciowa());
        wypelnij(ui->CombBox_Srednica, KatalogStudni::listaDN(r));
    }
    ui->WysokoscStudniCalk->setLabelText(r == RodzajStudni::Osadnikowa
                                             ? QStringLiteral("Wysokość studni (PT-DS-Z-K) [m]:")
                                             : QStringLiteral("Wysokość studni (PT-DK-Z) [m]:"));
    // Matches WpiszRzedne, which reads the settler height for Osadnikowa only.
    ui->WysOsadnika->setEnabled(r == RodzajStudni::Osadnikowa);
    wybierz(ui->CombBox_Srednica, 0);
    wybierz(ui->CB_SrednicaKanalu, 0);
    CombBox_SrednicaChange();
    CB_SrednicaKanaluChange();
}

// The class and sewer texts are kept before the lists are refilled, so the same choices stay
// selected when the new lists contain them.
void TForm1::CombBox_SrednicaChange()
{
    const QString klasa = ui->CombBox_Klasa->currentText();
    const QString kanal = ui->CB_SrednicaKanalu->currentText();
    const QString dnTekst = ui->CombBox_Srednica->currentText();
    const double dn = liczba(dnTekst);

    wypelnij(ui->CombBox_Klasa, KatalogStudni::listaKlas(dn));
    wybierzTekst(ui->CombBox_Klasa, klasa);
    // When the class number or the catalogue entry is missing, LE_Dzew keeps its old text, and Dz
    // below is read from it.
    if (const auto numer = KatalogStudni::numerKlasy(ui->CombBox_Klasa->currentText())) {
        if (const auto mm = KatalogStudni::srednicaZewnetrzna(dnTekst, *numer))
            ui->LE_Dzew->setText(KatalogStudni::tekstSrednicy(*mm, m_nf.decimal));
    }

    // An eccentric manhole keeps the fixed sewer list set by CB_RodzajRurChange.
    if (rodzaj() != RodzajStudni::Ekscentryczna) {
        if (const auto lista = KatalogKanalow::listaKanalow(dnTekst))
            wypelnij(ui->CB_SrednicaKanalu, *lista);
    }
    wybierzTekst(ui->CB_SrednicaKanalu, kanal);

    dane.Dz = liczba(ui->LE_Dzew) / 1000;
    dane.Dn = liczba(ui->CombBox_Srednica->currentText()) / 1000;
    CB_SrednicaKanaluChange();
}

void TForm1::CombBox_KlasaChange()
{
    if (const auto numer = KatalogStudni::numerKlasy(ui->CombBox_Klasa->currentText())) {
        if (const auto mm = KatalogStudni::srednicaZewnetrzna(ui->CombBox_Srednica->currentText(), *numer))
            ui->LE_Dzew->setText(KatalogStudni::tekstSrednicy(*mm, m_nf.decimal));
    }
    dane.Dz = liczba(ui->LE_Dzew) / 1000;
    dane.Dn = liczba(ui->CombBox_Srednica->currentText()) / 1000;
    CB_SrednicaKanaluChange();
}

// This is the common end of every selection change: it updates the sewer diameters, corrects Hd,
// resets the results and redraws.
void TForm1::CB_SrednicaKanaluChange()
{
    const QString kanal = ui->CB_SrednicaKanalu->currentText();
    // Without a catalogue entry, Dzk keeps its previous value.
    if (const auto mm = KatalogKanalow::srednicaZewnetrzna(kanal))
        dane.Dzk = *mm / 1000.0;
    dane.dk = liczba(kanal) / 1000;
    dane.Hd = liczba(ui->LE_Hd);

    // The depth returned here replaces both dane.Hd and the text in LE_Hd, so a typed depth can be
    // changed by this call.
    const Pokrycie p = minimalnePokrycie(dane.Hd, dane.dk, dane.Dzk, m_nf);
    wyniki.Pk = p.Pk;
    dane.Hd = p.Hd;
    ui->LE_Hd->setText(tekst(dane.Hd, kWzorMetrow));

    ZerujObliczenia();
    WpiszRzedne();
    Rysuj();
}
