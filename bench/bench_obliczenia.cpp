// The check's arithmetic alone, for each manhole type, against one number
// read and written as the window does it (parse + format "0.00").
#include "benchmain.h"

#include "platform/number/numberformat.h"
#include "statyka/model/grunty.h"
#include "statyka/model/katalogkanalow.h"
#include "statyka/model/katalogstudni.h"
#include "statyka/model/obliczenia.h"
#include "statyka/model/pokrycie.h"

#include <benchmark/benchmark.h>

namespace {

// The same format object reads the default inputs in domyslny and is timed in BM_ParseFormat, so
// the baseline and the checks read numbers the same way.
const NumberFormat nf = NumberFormat::polish();

// Inputs and results sit together so that one copy per iteration restores both.
struct Stan
{
    DaneWyjsciowe d;
    WynikiObliczen w;
};

// The default inputs (DN 800 SN8, sewer 600, Hd 3, Hw 1, Hos 0.5, gravels)
// read as the window reads them before it calls the arithmetic.
Stan domyslny(RodzajStudni r)
{
    const QString dn = QStringLiteral("800");
    // For Ekscentryczna the sewer is fixed; for the other types it is the first sewer the
    // catalogue lists for DN 800.
    const QString kanal = r == RodzajStudni::Ekscentryczna ? QStringLiteral("600")
                                                           : KatalogKanalow::listaKanalow(dn)->front();
    const GruntZasypki& g = gruntyWbudowane()[0];
    Stan s;
    // The optional is dereferenced, so the catalogue must know this sewer. Dividing by 1000 turns
    // catalogue sizes into the model's units, as "800" becomes 0.8.
    s.d.Dzk = *KatalogKanalow::srednicaZewnetrzna(kanal) / 1000.0;
    // A weight missing from the catalogue becomes 0 rather than stopping the benchmark.
    s.d.ws = KatalogStudni::wagaTrzonu(dn, QStringLiteral("SN8")).value_or(0);
    s.d.wp = KatalogKanalow::wagaRury(kanal).value_or(0);
    s.d.Hw = 1.0;
    s.d.Hos = 0.5;
    s.d.Dz = *KatalogStudni::srednicaZewnetrzna(dn, 8) / 1000.0;
    s.d.Dn = nf.parse(dn) / 1000;
    s.d.dk = nf.parse(kanal) / 1000;
    s.d.gamma = nf.parse(g.gestosc);
    s.d.n = nf.parse(g.porowatosc);
    // gammaSub is filled in here rather than by the timed calls, and each iteration's copy carries
    // it.
    s.w.gammaSub = gammaPodwodna(s.d.n, s.d.gamma);
    s.d.phi = naRadiany(nf.parse(g.katTarcia));
    s.d.c = nf.parse(g.kohezja);
    s.d.Hd = 3.0;
    if (r == RodzajStudni::Ekscentryczna)
        s.d.Hd = minimalnePokrycie(s.d.Hd, s.d.dk, s.d.Dzk, nf).Hd;
    return s;
}

void BM_ParseFormat(benchmark::State& state)
{
    const QString text = QStringLiteral("3,00");
    for (auto _ : state) {
        const double v = nf.parse(text);
        QString out = nf.format(v, u"0.00");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ParseFormat)->UseRealTime();

// "Kinetowa" and "Osadnikowa" share their arithmetic, the settler aside.
void sprawdzPrzelotowa(benchmark::State& state, RodzajStudni r)
{
    const Stan s0 = domyslny(r);
    for (auto _ : state) {
        // A fresh copy each iteration, so each check starts from the defaults and not from the
        // previous iteration's results.
        Stan s = s0;
        // The flag is true only for Osadnikowa.
        obliczKinetowaOsadnikowa(s.d, s.w, r == RodzajStudni::Osadnikowa);
        podniesKomore(s.w);
        benchmark::DoNotOptimize(s);
    }
}

void BM_CheckKinetowa(benchmark::State& state)
{
    sprawdzPrzelotowa(state, RodzajStudni::Kinetowa);
}
BENCHMARK(BM_CheckKinetowa)->UseRealTime();

void BM_CheckOsadnikowa(benchmark::State& state)
{
    sprawdzPrzelotowa(state, RodzajStudni::Osadnikowa);
}
BENCHMARK(BM_CheckOsadnikowa)->UseRealTime();

void BM_CheckEkscentryczna(benchmark::State& state)
{
    const Stan s0 = domyslny(RodzajStudni::Ekscentryczna);
    for (auto _ : state) {
        Stan s = s0;
        obliczEkscentryczna(s.d, s.w);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_CheckEkscentryczna)->UseRealTime();

// The names must match the registered benchmark names, or Finalize finds no time and leaves the
// row out.
const vvbench::Ratio r1("check Kinetowa / parse+format", "BM_CheckKinetowa", "BM_ParseFormat");
const vvbench::Ratio r2("check Osadnikowa / parse+format", "BM_CheckOsadnikowa", "BM_ParseFormat");
const vvbench::Ratio r3("check Ekscentryczna / parse+format", "BM_CheckEkscentryczna", "BM_ParseFormat");

} // namespace
