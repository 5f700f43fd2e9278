// The section redraw, without and with its JPEG file, and that file's write
// alone, against a bare QImage::save of a picture of the same size (the floor
// of any redraw that writes its file); and the canvas at coordinates far
// outside the picture against the same shapes inside it.
#include "podloga.h"

#include "platform/canvas/canvas.h"

#include <climits>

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

// The write alone, as the redraw does it: encode, temporary file, rename.
void BM_JpegWrite(benchmark::State& state)
{
    const vvbench::ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("rysunek.jpg"));
    const QImage img = rysujPrzekroj(vvbench::domyslnyRysunek());
    for (auto _ : state)
        zapiszJpeg(img, path);
}
BENCHMARK(BM_JpegWrite)->UseRealTime();

// Every shape, pen and text of the canvas, in every pen width and style,
// between the coordinates given; each coordinate's mirror closes rectangles.
void ksztalty(benchmark::State& state, const int (&wsp)[8], const int (&lustro)[8])
{
    for (auto _ : state) {
        Canvas c(rysunek::kSzerokosc, rysunek::kWysokosc);
        c.setBrushColor(QColor(150, 150, 150));
        for (const int width : {1, 2}) {
            for (const auto style : {Canvas::PenStyle::Solid, Canvas::PenStyle::Dash}) {
                c.setPenWidth(width);
                c.setPenStyle(style);
                for (const int a : wsp) {
                    for (int j = 0; j < 8; ++j) {
                        const int b = wsp[j];
                        c.moveTo(a, b);
                        c.lineTo(b, a);
                        c.lineTo(a, 300);
                        c.rectangle(a, b, lustro[j], a);
                        c.ellipse(a, b, b, a);
                        c.ellipse(a, 100, b, 200);
                        c.fillRect(a, b, 0, 0);
                        c.text(a, b, QStringLiteral("DS=-2,58"));
                    }
                }
            }
        }
        benchmark::DoNotOptimize(c.takeImage());
    }
}

// Clipped before they reach the painter; unclipped, a single one of them
// costs seconds.
void BM_CanvasFarOutside(benchmark::State& state)
{
    constexpr int daleko[8] = {INT_MIN, -1000000, -1000, 0, 180, 1000, 1000000, INT_MAX};
    constexpr int lustro[8] = {INT_MAX, 1000000, 1000, 0, -180, -1000, -1000000, -INT_MAX};
    ksztalty(state, daleko, lustro);
}
BENCHMARK(BM_CanvasFarOutside)->UseRealTime();

void BM_CanvasInside(benchmark::State& state)
{
    constexpr int blisko[8] = {0, 20, 60, 120, 180, 240, 300, 358};
    constexpr int lustro[8] = {358, 338, 298, 238, 178, 118, 58, 0};
    ksztalty(state, blisko, lustro);
}
BENCHMARK(BM_CanvasInside)->UseRealTime();

const vvbench::Ratio r1("redraw, no file / bare JPEG save", "BM_Redraw", "BM_BareJpegSave");
const vvbench::Ratio r2("JPEG write of the redraw / bare JPEG save", "BM_JpegWrite", "BM_BareJpegSave");
const vvbench::Ratio r3("redraw + JPEG write / bare JPEG save", "BM_RedrawAndWrite", "BM_BareJpegSave", 1.5);
const vvbench::Ratio r4("canvas, shapes far outside / same inside", "BM_CanvasFarOutside", "BM_CanvasInside", 2.0);

} // namespace
