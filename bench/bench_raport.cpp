// The calculation report of the default case: loading the template, filling
// its 26 variables and the picture, preparing the page and writing the PDF
// (aim: 100 ms), against a bare one-page PDF with the same picture and a line
// of text.
#include "benchmain.h"

#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "statyka/okno/tform1.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

class CichaDialogs : public Dialogs
{
public:
    int messageBox(const QString&, const QString&, int) override { return IdOk; }
    QString inputBox(const QString&, const QString&, const QString& defaultText) override { return defaultText; }
};

QString tekst(const TForm1& okno, const char* nazwa)
{
    const QString n = QLatin1String(nazwa);
    if (const auto* e = okno.findChild<QLineEdit*>(n))
        return e->text();
    if (const auto* c = okno.findChild<QComboBox*>(n))
        return c->currentText();
    if (const auto* l = okno.findChild<QLabel*>(n))
        return l->text();
    return {};
}

// The variables as the window fills them after "Oblicz" with the defaults.
std::vector<std::pair<QString, QString>> zmienneDomyslne(const vvbench::ProgramFolder& folder)
{
    CichaDialogs dialogs;
    UslugiOkna u;
    u.dialogs = &dialogs;
    u.katalogProgramu = folder.path();
    u.otworzDokument = [](const QString&) {};
    TForm1 okno(u);
    okno.But_ObliczWykopOtwClick();
    const std::pair<const char*, const char*> pola[] = {
        {"RodzajR", "CB_RodzajRur"}, {"PT", "RzednaTerenu"}, {"DK", "RzednaDnaKanalu"},
        {"WG", "RzednaWodyGruntowej"}, {"Hos", "WysOsadnika"}, {"Dwk", "CB_SrednicaKanalu"},
        {"Dz", "LE_Dzew"}, {"Skr", "CombBox_Klasa"}, {"Dw", "CombBox_Srednica"},
        {"Hd", "WysokoscStudniProj"}, {"Z", "Zwienczenie"}, {"Hs", "RzeczWysStudni"},
        {"Hb", "LE_WysKomDoc"}, {"Hc", "WysokoscStudniCalk"}, {"Sg", "LE_SilaTarciaGruntu"},
        {"CwS", "LE_CiezarStudni"}, {"Sw", "LE_SilaWyporu"}, {"Doc", "LE_WymaganaSilaKotwiaca"},
        {"rgH2", "CB_RodzajGruntuH2"}, {"Por2", "LE_PorowatoscZasypki"}, {"Koh2", "LE_KohezjaZasypki"},
        {"KatT2", "LE_KatTarciaZasypki"}, {"coz", "LE_GestoscZasypki"}, {"LabelWnioski", "LabelWnioski"},
    };
    std::vector<std::pair<QString, QString>> out = {
        {QStringLiteral("wysSt"), QStringLiteral("(PT-DK-Z)")},
        {QStringLiteral("_inwest_"), QStringLiteral("Kanalizacja sanitarna, studnia S1")},
    };
    for (const auto& [zmienna, pole] : pola)
        out.emplace_back(QLatin1String(zmienna), tekst(okno, pole));
    return out;
}

void BM_Raport(benchmark::State& state)
{
    const vvbench::ProgramFolder folder;
    const auto zmienne = zmienneDomyslne(folder);
    const QString pdf = folder.file(QStringLiteral("raport.pdf"));
    QDir::setCurrent(folder.path());
    for (auto _ : state) {
        Report raport;
        raport.loadFromFile(QStringLiteral("Raport3.lrf"));
        for (const auto& [nazwa, wartosc] : zmienne)
            raport.setVariable(nazwa, wartosc);
        raport.picture(QStringLiteral("Picture3")).loadPicture(QStringLiteral("rysunek.jpg"));
        raport.writePdf(pdf);
    }
    if (vvbench::errorCount() > 0)
        state.SkipWithError(vvbench::lastError().toStdString().c_str());
}
BENCHMARK(BM_Raport)->UseRealTime()->Unit(benchmark::kMillisecond);

// One A4 page with the section picture and one line of text, nothing else.
void BM_BarePdfPage(benchmark::State& state)
{
    const vvbench::ProgramFolder folder;
    const QString pdf = folder.file(QStringLiteral("goly.pdf"));
    QImage obraz(359, 591, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&writer);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        p.drawText(QPointF(600, 600), QStringLiteral("Sprawdzenie studni na wypór"));
        p.drawImage(QRectF(5000, 2000, 3590, 5910), obraz);
        p.end();
    }
}
BENCHMARK(BM_BarePdfPage)->UseRealTime()->Unit(benchmark::kMillisecond);

const vvbench::Limit l1("report: template, variables, picture, PDF", "BM_Raport", 100);
const vvbench::Ratio r1("report / bare one-page PDF", "BM_Raport", "BM_BarePdfPage");

} // namespace
