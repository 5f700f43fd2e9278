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

void TForm1::R_GenerujRaportClick()
{
    if (ui->LE_CiezarStudni->text() == zeroWyniku()) {
        m_uslugi.dialogs->messageBox(QStringLiteral("Przed wygenerowaniem raportu wykonaj obliczenia!"),
                                     nazwaProgramu(), Dialogs::MbOk | Dialogs::MbIconWarning);
        return;
    }
    QDir::setCurrent(m_uslugi.katalogProgramu);
    frReport1.loadFromFile(QStringLiteral("Raport3.lrf"));

    const QString wysSt = ui->CB_RodzajRur->currentText() == QLatin1String("Osadnikowa")
        ? QStringLiteral("(PT-DS-Z-K)")
        : QStringLiteral("(PT-DK-Z)");
    const std::pair<const char*, QString> zmienne[] = {
        {"wysSt", wysSt},
        {"_inwest_", OpisInwestycji},
        {"RodzajR", ui->CB_RodzajRur->currentText()},
        {"PT", ui->RzednaTerenu->text()},
        {"DK", ui->RzednaDnaKanalu->text()},
        {"WG", ui->RzednaWodyGruntowej->text()},
        {"Hos", tekst(dane.Hos, kWzorMetrow)},
        {"Dwk", ui->CB_SrednicaKanalu->currentText()},
        {"Dz", ui->LE_Dzew->text()},
        {"Skr", ui->CombBox_Klasa->currentText()},
        {"Dw", ui->CombBox_Srednica->currentText()},
        {"Hd", ui->WysokoscStudniProj->text()},
        {"Z", ui->Zwienczenie->text()},
        {"Hs", ui->RzeczWysStudni->text()},
        {"Hb", ui->LE_WysKomDoc->text()},
        {"Hc", ui->WysokoscStudniCalk->text()},
        {"Sg", ui->LE_SilaTarciaGruntu->text()},
        {"CwS", ui->LE_CiezarStudni->text()},
        {"Sw", ui->LE_SilaWyporu->text()},
        {"Doc", ui->LE_WymaganaSilaKotwiaca->text()},
        {"rgH2", ui->CB_RodzajGruntuH2->currentText()},
        {"Por2", ui->LE_PorowatoscZasypki->text()},
        {"Koh2", ui->LE_KohezjaZasypki->text()},
        {"KatT2", ui->LE_KatTarciaZasypki->text()},
        {"coz", ui->LE_GestoscZasypki->text()},
        {"LabelWnioski", ui->LabelWnioski->text()},
    };
    for (const auto& [nazwa, wartosc] : zmienne)
        frReport1.setVariable(QLatin1String(nazwa), wartosc);

    // A missing or non-picture "Picture3" is a clear error of the engine.
    frReport1.picture(QStringLiteral("Picture3")).loadPicture(QStringLiteral("rysunek.jpg"));
    frReport1.showPreview(this);
}
