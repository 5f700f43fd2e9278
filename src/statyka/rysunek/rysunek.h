// Section drawing of the manhole in the ground: scale, level lines with their
// labels, and the figure (slab, shaft, pipe, ballast chamber), computed from
// plain values and drawn on a Canvas; writing the picture as JPEG. Reads no
// widget and keeps no state: the window passes the numbers and level texts
// and shows or stores the picture.
#pragma once

#include "statyka/model/rodzaj.h"

#include <QImage>
#include <QString>

class Canvas;

struct DaneRysunku
{
    // Inny is drawn as "Kinetowa".
    RodzajStudni rodzaj = RodzajStudni::Inny;
    // Metres; Hw is the number in LE_Hw, H the eccentric bottom depth.
    double Dn = 0, Dz = 0, Dzk = 0, dk = 0, Hd = 0, Hos = 0, K = 0, H = 0, Hw = 0;
    // Level texts printed after "PT=", "DK=", "WG=", "DS=".
    QString PT, DK, WG, DS;
};

struct GeometriaRysunku
{
    double S = 0;      // pixels per metre, after the label-room loop
    double Htot = 0;   // depth extent
    double Hds = 0;    // depth of the drawn bottom
    double Bc = 0;     // core width
    double Bm = 0;     // margin beside it
    int przebiegi = 0; // passes of the label-room loop
    int y0 = 0, rs = 0, rp = 0, xL = 0, xR = 0, yH = 0, yw = 0, yb = 0;
    int wierszDK = 0;  // row of the invert line
    int koniecDK = 0;  // its last column
    int etykietaPT = 0, etykietaDK = 0, etykietaWG = 0, etykietaDS = 0; // label rows
};

namespace rysunek {
// Size of the picture in pixels; the window's image control takes it too.
constexpr int kSzerokosc = 359;
constexpr int kWysokosc = 591;
constexpr int kXc = 180;             // column of the manhole axis
constexpr int kKolumnaWG = kSzerokosc - 62;   // column where "WG=" starts
constexpr int kKolumnaDS = kSzerokosc - 59;   // column where "DS=" starts
constexpr int kKolumnaLewa = 5;      // labels on the left
constexpr int kMaxPrzebiegow = 4096; // bound of the label-room loop
constexpr int kNasycenie = 1'000'000; // |P| never exceeds this
} // namespace rysunek

// P(v): S * v rounded once, halves to even. Total: NaN and values beyond
// +-1e6 give +-1e6 (NaN gives +1e6), far outside the picture.
int pikseli(double S, double v);

GeometriaRysunku geometriaRysunku(const DaneRysunku& dane);

// Draws the whole section (frame, level lines and labels, figure) on a fresh
// white surface of kSzerokosc x kWysokosc.
void rysujPrzekroj(Canvas& canvas, const DaneRysunku& dane);
QImage rysujPrzekroj(const DaneRysunku& dane);

// Writes the picture in the format named by the extension (".jpg": JPEG at the
// library's default quality), replacing the file at path only once the new
// contents are complete, and returns those contents. Throws BladPliku
// (platform/file/replacefile.h) and leaves an earlier file as it was.
QByteArray zapiszJpeg(const QImage& img, const QString& path);
