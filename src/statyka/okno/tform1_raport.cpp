// The investment description and the calculation report.
#include "tform1.h"
#include "ui_Form1.h"

#include "platform/ui/dialogs.h"

#include <QDir>

void TForm1::R_OpisInwestClick()
{
    OpisInwestycji = m_uslugi.dialogs->inputBox(QStringLiteral("Wprowadź do raportu opis inwestycji"),
                                                QStringLiteral("Inwestycja:"), OpisInwestycji);
}

std::vector<std::pair<QString, QString>> TForm1::zmienneRaportu() const
{
    return {
        // The formula of the manhole height Hc, as the height's label shows it.
        {QStringLiteral("wysSt"), rodzaj() == RodzajStudni::Osadnikowa ? QStringLiteral("(PT-DS-Z-K)")
                                                                       : QStringLiteral("(PT-DK-Z)")},
        {QStringLiteral("_inwest_"), OpisInwestycji},
        {QStringLiteral("RodzajR"), ui->CB_RodzajRur->currentText()},
        {QStringLiteral("PT"), ui->RzednaTerenu->text()},
        {QStringLiteral("DK"), ui->RzednaDnaKanalu->text()},
        {QStringLiteral("WG"), ui->RzednaWodyGruntowej->text()},
        // Formatted anew: the levels leave it 0 for the types without a
        // settler, whatever the disabled settler edit shows.
        {QStringLiteral("Hos"), tekst(dane.Hos, kWzorMetrow)},
        {QStringLiteral("Dwk"), ui->CB_SrednicaKanalu->currentText()},
        {QStringLiteral("Dz"), ui->LE_Dzew->text()},
        {QStringLiteral("Skr"), ui->CombBox_Klasa->currentText()},
        {QStringLiteral("Dw"), ui->CombBox_Srednica->currentText()},
        {QStringLiteral("Hd"), ui->WysokoscStudniProj->text()},
        {QStringLiteral("Z"), ui->Zwienczenie->text()},
        {QStringLiteral("Hs"), ui->RzeczWysStudni->text()},
        {QStringLiteral("Hb"), ui->LE_WysKomDoc->text()},
        {QStringLiteral("Hc"), ui->WysokoscStudniCalk->text()},
        {QStringLiteral("Sg"), ui->LE_SilaTarciaGruntu->text()},
        {QStringLiteral("CwS"), ui->LE_CiezarStudni->text()},
        {QStringLiteral("Sw"), ui->LE_SilaWyporu->text()},
        {QStringLiteral("Doc"), ui->LE_WymaganaSilaKotwiaca->text()},
        {QStringLiteral("rgH2"), ui->CB_RodzajGruntuH2->currentText()},
        {QStringLiteral("Por2"), ui->LE_PorowatoscZasypki->text()},
        {QStringLiteral("Koh2"), ui->LE_KohezjaZasypki->text()},
        {QStringLiteral("KatT2"), ui->LE_KatTarciaZasypki->text()},
        {QStringLiteral("coz"), ui->LE_GestoscZasypki->text()},
        {QStringLiteral("LabelWnioski"), ui->LabelWnioski->text()},
    };
}

void TForm1::R_GenerujRaportClick()
{
    if (ui->LE_CiezarStudni->text() == zeroWyniku()) {
        m_uslugi.dialogs->messageBox(QStringLiteral("Przed wygenerowaniem raportu wykonaj obliczenia!"),
                                     nazwaProgramu(), Dialogs::MbOk | Dialogs::MbIconWarning);
        return;
    }
    QDir::setCurrent(m_uslugi.katalogProgramu);
    frReport1.loadFromFile(QStringLiteral("Raport3.lrf"));
    for (const auto& [nazwa, wartosc] : zmienneRaportu())
        frReport1.setVariable(nazwa, wartosc);

    // A missing or non-picture "Picture3" is a clear error of the engine.
    PictureView& rysunek = frReport1.picture(QStringLiteral("Picture3"));
    // The file may hold another drawing by now (a failed write, a second copy
    // of the program in this folder): the window's own is written again, and
    // the report takes the bytes written, which nothing can change meanwhile.
    rysunek.loadPicture(QStringLiteral("rysunek.jpg"), zapiszRysunek(ui->Image1->pixmap().toImage()));
    frReport1.showPreview(this);
}
