// The section redraw, without and with its JPEG file, against a bare
// QImage::save of a picture of the same size (the floor of any redraw that
// writes its file).
#include "podloga.h"

namespace {

BENCHMARK(vvbench::BM_BareJpegSave)->Name("BM_BareJpegSave")->UseRealTime();

void BM_Redraw(benchmark::State& state)
{
    const DaneRysunku d = vvbench::domyslnyRysunek();
    for (auto _ : state) {
        QImage img = rysujPrzekroj(d);
        benchmark::DoNotOptimize(img);
    }
}
BENCHMARK(BM_Redraw)->UseRealTime();

void BM_RedrawAndWrite(benchmark::State& state)
{
    const vvbench::ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("rysunek.jpg"));
    const DaneRysunku d = vvbench::domyslnyRysunek();
    for (auto _ : state)
        zapiszJpeg(rysujPrzekroj(d), path);
}
BENCHMARK(BM_RedrawAndWrite)->UseRealTime();

const vvbench::Ratio r1("redraw, no file / bare JPEG save", "BM_Redraw", "BM_BareJpegSave");
const vvbench::Ratio r2("redraw + JPEG write / bare JPEG save", "BM_RedrawAndWrite", "BM_BareJpegSave", 1.5);

} // namespace
