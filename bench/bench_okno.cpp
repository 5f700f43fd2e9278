// The window: one "Oblicz" for "Ekscentryczna" (two redraws, two writes) and
// for "Kinetowa" against the bare JPEG save. The start-up is timed as a whole
// process (startup.cpp).
#include "podloga.h"

#include "platform/ui/dialogs.h"
#include "statyka/okno/tform1.h"

#include <QApplication>
#include <QComboBox>

namespace {

class CichaDialogs : public Dialogs
{
public:
    int messageBox(const QString&, const QString&, int) override { return IdOk; }
    QString inputBox(const QString&, const QString&, const QString& defaultText) override { return defaultText; }
};

UslugiOkna uslugi(const vvbench::ProgramFolder& folder, Dialogs& dialogs)
{
    UslugiOkna u;
    u.dialogs = &dialogs;
    u.katalogProgramu = folder.path();
    u.format = NumberFormat::polish();
    u.otworzDokument = [](const QString&) {};
    return u;
}

bool bezBledow(benchmark::State& state)
{
    if (vvbench::errorCount() == 0)
        return true;
    state.SkipWithError(("error dialog: " + vvbench::lastError().toStdString()).c_str());
    return false;
}

// One "Oblicz" as the button's click runs it; the repaint it asks for is
// done outside the timing.
void oblicz(benchmark::State& state, const char* rodzaj)
{
    const vvbench::ProgramFolder folder;
    CichaDialogs dialogs;
    TForm1 okno(uslugi(folder, dialogs));
    okno.show();
    QCoreApplication::processEvents();
    auto* lista = okno.findChild<QComboBox*>(QStringLiteral("CB_RodzajRur"));
    if (lista->currentText() != QLatin1String(rodzaj)) {
        lista->setCurrentIndex(lista->findText(QLatin1String(rodzaj)));
        okno.CB_RodzajRurChange();
    }
    if (!bezBledow(state))
        return;
    for (auto _ : state) {
        okno.But_ObliczWykopOtwClick();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    bezBledow(state);
}

void BM_ObliczEkscentryczna(benchmark::State& state)
{
    oblicz(state, "Ekscentryczna");
}

void BM_ObliczKinetowa(benchmark::State& state)
{
    oblicz(state, "Kinetowa");
}

BENCHMARK(vvbench::BM_BareJpegSave)->Name("BM_BareJpegSave")->UseRealTime();
BENCHMARK(BM_ObliczEkscentryczna)->UseRealTime();
BENCHMARK(BM_ObliczKinetowa)->UseRealTime();

const vvbench::Ratio r1("Oblicz Ekscentryczna / bare JPEG save", "BM_ObliczEkscentryczna", "BM_BareJpegSave", 3.0);
const vvbench::Ratio r2("Oblicz Kinetowa / bare JPEG save", "BM_ObliczKinetowa", "BM_BareJpegSave");

} // namespace
