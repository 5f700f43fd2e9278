// The main window: the controls of Form1.ui and the event handlers that read
// their texts, call the calculator's plain functions and write texts back.
//
// Road of a check ("Oblicz", and once at start-up from FormCreate):
//   But_ObliczWykopOtwClick -> PobieranieWagi -> reads of the inputs
//     -> "Kinetowa"/"Osadnikowa": obliczKinetowaOsadnikowa
//     -> "Ekscentryczna": CB_SrednicaKanaluChange (cover rule, ZerujObliczenia,
//        WpiszRzedne, Rysuj), then obliczEkscentryczna
//   -> result fields and conclusion -> WpiszRzedne -> Rysuj.
// Selections: CB_RodzajRurChange -> CombBox_SrednicaChange -> CB_SrednicaKanaluChange,
//   then CB_SrednicaKanaluChange once more; CombBox_KlasaChange -> CB_SrednicaKanaluChange.
// Leaving an edit runs its exit handler (table in tform1_wejscie.cpp); leaving LE_Hd
//   ends in CB_SrednicaKanaluChange.
// A conversion error ends the handler that raised it and all its callers; what
// was written before stays written. Handlers never catch it: uruchom, the one
// entry from Qt's events, reports it before it could cross Qt's frames.
#pragma once

#include "platform/number/numberformat.h"
#include "platform/report/report.h"
#include "statyka/model/grunty.h"
#include "statyka/model/rodzaj.h"
#include "statyka/model/stan.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Dialogs;
class QComboBox;
class QImage;
class QKeyEvent;
class QLineEdit;
class QTranslator;
namespace Ui { class TForm1; }

// What the window needs from outside; tests replace each part.
struct UslugiOkna
{
    Dialogs* dialogs = nullptr;              // message box and input box
    QString katalogProgramu;                 // the executable's folder, no trailing separator
    NumberFormat format = NumberFormat::polish();
    bool formatZSystemu = false;             // follow the system's regional settings
    std::function<void(const QString& path)> otworzDokument;   // open with the associated application
};

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(const UslugiOkna& uslugi, QWidget* parent = nullptr);
    ~TForm1() override;

    // The caption of the program's message boxes; main also makes it the
    // application's name, which the report engine writes into its PDFs.
    static QString nazwaProgramu() { return QStringLiteral("Vovivuz Korvelan"); }

    // Read-only view of the check state, for tests and benchmarks; only the
    // handlers write it (stan.h says which handler writes which field).
    struct Stan
    {
        const DaneWyjsciowe& dane;
        const WynikiObliczen& wyniki;
        const GruntUzytkownika& gruntUzytkownika;
        const QString& OpisInwestycji;
        const int& PanelGruntuOtwarty;
    };
    Stan stan() const { return {dane, wyniki, gruntUzytkownika, OpisInwestycji, PanelGruntuOtwarty}; }

    const NumberFormat& format() const { return m_nf; }
    Report& raport() { return frReport1; }

    // The report's 26 variables, names and texts in the order the report sets
    // them, as the window shows them now.
    std::vector<std::pair<QString, QString>> zmienneRaportu() const;

    // Life cycle
    void FormCreate();
    void Menu_Zakoncz();
    void Menu_Pomoc_Obsluga();
    void ApplicationProperties1Deactivate();

    // Check, levels, drawing
    void But_ObliczWykopOtwClick();
    void PobieranieWagi();
    void ZerujObliczenia();
    void WpiszRzedne();
    void Rysuj();

    // Selection
    void CB_RodzajRurChange();
    void CombBox_SrednicaChange();
    void CombBox_KlasaChange();
    void CB_SrednicaKanaluChange();

    // Committing edited values
    void WprowadzanieHd();
    void LE_HwExit();
    void WysOsadnikaExit();
    void RzednaTerenuExit();
    void LE_PorowatoscZasypkiExit();
    void LE_KohezjaZasypkiExit();
    void LE_KatTarciaZasypkiExit();
    void LE_GestoscZasypkiExit();

    // Soils
    void CB_RodzajGruntuH2Change();
    void WprGruntuWprowadzClick();
    void WprGruntuAnulujClick();

    // Report
    void R_OpisInwestClick();
    void R_GenerujRaportClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The check state, one instance for the whole run.
    DaneWyjsciowe dane;
    WynikiObliczen wyniki;
    GruntUzytkownika gruntUzytkownika;
    QString OpisInwestycji;
    int PanelGruntuOtwarty = 0;

    // Construction steps
    void przesunGrupy();
    void wczytajKatalogi();
    void ustawCzcionkiIKolory();
    void zamienTekstyStale();
    void podlaczZdarzenia();
    void zainstalujFiltry();

    // Display patterns of the window's numbers.
    static constexpr QStringView kWzorMetrow = u"0.00";       // depths, levels, heights, forces
    static constexpr QStringView kWzorGruntu = u"0.0";        // cohesion, friction angle, unit weight
    static constexpr QStringView kWzorPorowatosci = u"0";     // porosity

    // The result fields' text after a reset; the report is refused while the
    // own weight reads it.
    QString zeroWyniku() const { return staly(u"0,00"); }

    // Input helpers
    double liczba(const QLineEdit* edit) const;
    double liczba(const QString& text) const { return m_nf.parse(text); }
    QString tekst(double value, QStringView pattern) const { return m_nf.format(value, pattern); }
    QString staly(QStringView withComma) const { return m_nf.fixed(withComma); }
    RodzajStudni rodzaj() const;
    static void wybierz(QComboBox* combo, int index);
    static void wybierzTekst(QComboBox* combo, const QString& text);
    static void wypelnij(QComboBox* combo, const QStringList& items);

    // Runs one handler for an event and reports the error that ends it.
    void uruchom(void (TForm1::*handler)(), const QEvent* event = nullptr);

    // Writes the drawing into "rysunek.jpg" and returns the JPEG written;
    // throws the file error.
    QByteArray zapiszRysunek(const QImage& obraz);

    struct Zatwierdzanie;
    void zatwierdz(const Zatwierdzanie& z);
    bool filtrKlawiszy(QLineEdit* edit, QKeyEvent* event);
    void ustawGrunt(const GruntZasypki& g);
    void ustawGruntUzytkownika();

    std::unique_ptr<Ui::TForm1> ui;
    UslugiOkna m_uslugi;
    NumberFormat m_nf;
    Report frReport1;
    struct Filtr { QLineEdit* edit; QWidget* next; bool numeric; };
    std::vector<Filtr> m_filtry;
    std::vector<std::pair<QLineEdit*, void (TForm1::*)()>> m_wyjscia;
    std::vector<std::unique_ptr<QTranslator>> m_tlumaczenia;
    bool m_pokazane = false;
};
