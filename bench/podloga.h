// The floor shared by the drawing and window benchmarks: a bare QImage::save
// of the default section picture (359 x 591) as JPEG, no drawing, no checks.
#pragma once

#include "benchmain.h"

#include "statyka/model/katalogkanalow.h"
#include "statyka/model/poziomy.h"
#include "statyka/rysunek/rysunek.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace vvbench {

// The drawing input of the default case ("Ekscentryczna" DN 800, sewer 600).
inline DaneRysunku domyslnyRysunek()
{
    DaneRysunku d;
    d.rodzaj = RodzajStudni::Ekscentryczna;
    d.Dn = 0.8;
    d.Dz = 0.9;
    d.dk = 0.6;
    d.Dzk = *KatalogKanalow::srednicaZewnetrzna(QStringLiteral("600")) / 1000.0;
    d.Hd = 3.0;
    d.Hw = 1.0;
    d.H = dnoEkscentrycznej(d.Hd, d.dk);
    d.PT = QStringLiteral("0,00");
    d.DK = QStringLiteral("-3,00");
    d.WG = QStringLiteral("-1,00");
    d.DS = QStringLiteral("-2,58");
    return d;
}

inline void BM_BareJpegSave(benchmark::State& state)
{
    const ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("rysunek.jpg"));
    const QImage img = rysujPrzekroj(domyslnyRysunek());
    for (auto _ : state) {
        if (!img.save(path))
            state.SkipWithError("QImage::save failed");
    }
}

} // namespace vvbench
