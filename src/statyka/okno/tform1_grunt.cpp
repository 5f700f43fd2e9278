// Backfill soils: the built-in soils of the list and the user's own soil panel.
#include "tform1.h"
#include "ui_Form1.h"

#include "platform/ui/dialogs.h"

#include <QApplication>

namespace {

// Where the soil panel shows, in the window's client area (the form keeps it at (317, 30)).
const QPoint kMiejscePanelu(317, 56);

// Hidden with the focus inside, the panel would hand the focus on to the next
// input of the window, whose exit (with its reset) would then run at the
// user's next click anywhere: let the focus go instead.
void schowaj(QWidget* panel)
{
    if (QWidget* f = QApplication::focusWidget(); f && panel->isAncestorOf(f))
        f->clearFocus();
    panel->hide();
}

}

// The user's soil in the soil edits, rounded to their patterns.
void TForm1::ustawGruntUzytkownika()
{
    ui->LE_GestoscZasypki->setText(tekst(gruntUzytkownika.gestosc, kWzorGruntu));
    ui->LE_KohezjaZasypki->setText(tekst(gruntUzytkownika.kohezja, kWzorGruntu));
    ui->LE_PorowatoscZasypki->setText(tekst(gruntUzytkownika.porowatosc, kWzorPorowatosci));
    ui->LE_KatTarciaZasypki->setText(tekst(gruntUzytkownika.katTarcia, kWzorGruntu));
}

void TForm1::ustawGrunt(const GruntZasypki& g)
{
    ui->LE_GestoscZasypki->setText(staly(g.gestosc));
    ui->LE_KohezjaZasypki->setText(staly(g.kohezja));
    ui->LE_PorowatoscZasypki->setText(staly(g.porowatosc));
    ui->LE_KatTarciaZasypki->setText(staly(g.katTarcia));
}

void TForm1::CB_RodzajGruntuH2Change()
{
    const int i = ui->CB_RodzajGruntuH2->currentIndex();
    const auto& grunty = gruntyWbudowane();
    if (i >= 0 && i < int(grunty.size())) {
        ustawGrunt(grunty[std::size_t(i)]);
    } else if (i == int(grunty.size())) {
        if (ui->CB_RodzajGruntuH2->currentText() == dodajInnyGrunt()) {
            ui->PanelWprowadzGrunt->move(kMiejscePanelu);
            ui->PanelWprowadzGrunt->show();
            ui->PanelWprowadzGrunt->raise();
            ui->WprGruntNazwa->setFocus();
            PanelGruntuOtwarty = 1;
        } else {
            ustawGruntUzytkownika();
        }
    }
    ZerujObliczenia();
}

void TForm1::WprGruntuWprowadzClick()
{
    for (const QLineEdit* e : {ui->WprGruntNazwa, ui->WprGruntKohezja,
                               ui->WprGruntPorowatosc,
                               ui->WprGruntKatTarcia,
                               ui->WprGruntGestosc}) {
        if (e->text().isEmpty()) {
            m_uslugi.dialogs->messageBox(QStringLiteral("Wprowadź poprawne dane!"), nazwaProgramu(),
                                         Dialogs::MbOk | Dialogs::MbIconWarning);
            return;
        }
    }
    gruntUzytkownika.nazwa = ui->WprGruntNazwa->text();
    gruntUzytkownika.kohezja = liczba(ui->WprGruntKohezja);
    gruntUzytkownika.porowatosc = liczba(ui->WprGruntPorowatosc);
    gruntUzytkownika.katTarcia = liczba(ui->WprGruntKatTarcia);
    gruntUzytkownika.gestosc = liczba(ui->WprGruntGestosc);

    const int ostatni = int(gruntyWbudowane().size());
    ui->CB_RodzajGruntuH2->removeItem(ostatni);
    ui->CB_RodzajGruntuH2->addItem(gruntUzytkownika.nazwa);
    wybierz(ui->CB_RodzajGruntuH2, ostatni);

    ustawGruntUzytkownika();

    PanelGruntuOtwarty = 0;
    schowaj(ui->PanelWprowadzGrunt);
}

void TForm1::WprGruntuAnulujClick()
{
    schowaj(ui->PanelWprowadzGrunt);
    if (PanelGruntuOtwarty == 1) {
        wybierz(ui->CB_RodzajGruntuH2, 0);
        ustawGrunt(gruntyWbudowane()[0]);
        PanelGruntuOtwarty = 0;
    }
}
