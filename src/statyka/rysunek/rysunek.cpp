#include "rysunek.h"

#include "platform/canvas/canvas.h"
#include "platform/file/replacefile.h"
#include "statyka/model/pokrycie.h"
#include "statyka/model/poziomy.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

using namespace rysunek;

namespace {

const QColor kCiemnoszary(90, 90, 90);
const QColor kZielony(0, 130, 0);
const QColor kSzary(150, 150, 150);
const QColor kJasnoniebieski(140, 140, 250);
const QColor kJasnoszary(200, 200, 200);
const QColor kCzarny(0, 0, 0);
const QColor kBialy(255, 255, 255);

// The type as drawn: one the drawing does not know is drawn as "Kinetowa".
RodzajStudni rysowanyRodzaj(RodzajStudni r)
{
    return r == RodzajStudni::Inny ? RodzajStudni::Kinetowa : r;
}

void linia(Canvas& c, int x1, int y1, int x2, int y2)
{
    c.moveTo(x1, y1);
    c.lineTo(x2, y2);
}

// The outline pen: solid black, 1 px.
void piorOBrysu(Canvas& c)
{
    c.setPenStyle(Canvas::PenStyle::Solid);
    c.setPenColor(kCzarny);
    c.setPenWidth(1);
}

// The dimension line "Z" left of the slab, from the ground line down to the
// shaft top, with its extension line and two arrowheads.
void rysujWymiar(Canvas& c, int xL, int y0, int yz)
{
    const int xm = xL - 20;
    linia(c, xm, y0, xm, yz);
    linia(c, xL - 23, yz, xL - 1, yz);
    linia(c, xL - 22, yz - 6, xm, yz);
    linia(c, xm, yz, xL - 18, yz - 7);
    linia(c, xL - 22, y0 + 6, xm, y0);
    linia(c, xm, y0, xL - 18, y0 + 7);
}

// The top, the same for every type: cover, slab, side blocks and, where the
// scale leaves room for it, the dimension mark with its "Z".
void rysujGore(Canvas& c, const DaneRysunku& d, const GeometriaRysunku& g)
{
    const auto P = [&g](double v) { return pikseli(g.S, v); };
    const int y0 = g.y0;

    // Cover: as wide as a small DN, 0.62 m over larger ones.
    const double nw = malaSrednica(d.Dn * 1000.0) ? d.Dn : 0.62;
    const int rn = P(nw / 2.0);
    c.setBrushColor(kCzarny);
    c.setBrushStyle(Canvas::BrushStyle::Solid);
    c.fillRect(kXc + rn, y0, kXc - rn, y0 + P(0.08));

    piorOBrysu(c);
    c.setBrushColor(kJasnoszary);
    c.rectangle(g.xL, y0 + P(0.08), g.xR, y0 + P(0.2));
    c.rectangle(g.xL, y0 + P(0.2) - 1, kXc - g.rs - P(0.01), y0 + P(0.38) - 1);

    const int wymiar = P(0.25);
    if (wymiar >= 15)
        rysujWymiar(c, g.xL, y0, y0 + wymiar);
    c.rectangle(kXc + g.rs + P(0.01), y0 + P(0.2) - 1, g.xR, y0 + P(0.38) - 1);

    c.setBrushColor(kBialy);
    if (wymiar >= 15)
        c.text(g.xL - 30, y0 + P(0.125) - (wymiar == 15 ? 6 : 7), QStringLiteral("Z"));
}

// The dashed axes' pen, and the shaft axis from above the ground line to
// below the bottom.
void rysujOsTrzonu(Canvas& c, const GeometriaRysunku& g)
{
    c.setPenColor(kCiemnoszary);
    c.setBrushStyle(Canvas::BrushStyle::Clear);
    c.setPenWidth(1);
    c.setPenStyle(Canvas::PenStyle::Dash);
    linia(c, kXc, g.y0 - 10, kXc, g.yb + 10);
}

// "Kinetowa" and "Osadnikowa": the sewer band seen from the side, the shaft
// over it, the ballast chamber at its bottom and the axes.
void rysujPrzelotowa(Canvas& c, const DaneRysunku& d, const GeometriaRysunku& g, RodzajStudni typ)
{
    const auto P = [&g](double v) { return pikseli(g.S, v); };
    piorOBrysu(c);
    c.setBrushColor(kSzary);
    c.rectangle(g.xL, g.yH - P(d.Dzk), g.xR, g.yH);
    c.setPenWidth(2);
    c.rectangle(kXc - g.rs, g.y0 + P(0.25), kXc + g.rs, g.yb);
    if (d.K > 0) {
        const int gora = typ == RodzajStudni::Osadnikowa ? g.y0 + P(d.Hos + d.Hd) : g.y0 + P(d.Hd + 0.02);
        c.setBrushColor(kJasnoszary);
        c.fillRect(kXc - g.rs + 1, gora, kXc + g.rs - 2, g.yb - 2);
    }
    rysujOsTrzonu(c, g);
    const int yOsi = g.yH - P(d.Dzk / 2.0);
    linia(c, g.xL - 8, yOsi, g.xR + 8, yOsi);
}

// "Ekscentryczna": the shaft stands over the pipe, drawn in cross-section
// with its outer edge on the shaft axis, and the axes.
void rysujEkscentryczna(Canvas& c, const DaneRysunku& d, const GeometriaRysunku& g)
{
    const auto P = [&g](double v) { return pikseli(g.S, v); };
    const int dp = P(d.Dzk);
    const int rw = P((d.Dzk - d.dk) / 2.0);
    const int ex = kXc - dp;
    const int ey = g.y0 + P(pokrycieRury(d.Hd, d.dk, d.Dzk));
    piorOBrysu(c);
    c.setPenWidth(2);
    c.setBrushColor(kSzary);
    c.rectangle(kXc - g.rs, g.y0 + P(0.25), kXc + g.rs, g.yb);
    c.setPenWidth(1);
    c.ellipse(ex, ey, ex + dp, ey + dp);
    c.setBrushColor(kBialy);
    c.ellipse(ex + rw, ey + rw, ex + dp - rw, ey + dp - rw);
    rysujOsTrzonu(c, g);
    const int yOsi = g.yH - P(d.dk / 2.0);
    linia(c, kXc - dp - 8, yOsi, kXc + 8, yOsi);
    const int xOsi = kXc - P(d.Dzk / 2.0);
    linia(c, xOsi, g.yH - P(d.dk) - rw - 8, xOsi, g.yH + rw + 8);
}

// The level lines under the figure, each with its label.
void rysujPoziomy(Canvas& c, const DaneRysunku& d, const GeometriaRysunku& g)
{
    c.setPenColor(kZielony);
    c.setPenWidth(2);
    linia(c, 0, g.y0, kSzerokosc, g.y0);
    c.text(kKolumnaLewa, g.etykietaPT, QStringLiteral("PT=") + d.PT);

    c.setPenStyle(Canvas::PenStyle::Dash);
    c.setPenColor(kSzary);
    c.setPenWidth(1);
    linia(c, 0, g.wierszDK, g.koniecDK, g.wierszDK);
    c.text(kKolumnaLewa, g.etykietaDK, QStringLiteral("DK=") + d.DK);

    c.setPenColor(kJasnoniebieski);
    linia(c, kXc, g.yw - 1, kSzerokosc, g.yw - 1);

    // The bottom line stops one column short of the groundwater line.
    c.setPenColor(kSzary);
    linia(c, kXc, g.yb - 1, kSzerokosc - 1, g.yb - 1);
    c.text(kKolumnaWG, g.etykietaWG, QStringLiteral("WG=") + d.WG);
    c.text(kKolumnaDS, g.etykietaDS, QStringLiteral("DS=") + d.DS);
}

} // namespace

int pikseli(double S, double v)
{
    const double r = S * v;
    if (std::isnan(r) || r >= kNasycenie)
        return kNasycenie;
    if (r <= -kNasycenie)
        return -kNasycenie;
    return static_cast<int>(std::nearbyint(r));
}

GeometriaRysunku geometriaRysunku(const DaneRysunku& d)
{
    const RodzajStudni typ = rysowanyRodzaj(d.rodzaj);
    GeometriaRysunku g;
    g.Htot = typ == RodzajStudni::Osadnikowa ? d.Hos + d.Hd + d.K : d.K + d.Hd;
    if (typ == RodzajStudni::Ekscentryczna && d.Dzk > d.Dz * 0.5) {
        // The pipe is wider than half the shaft: it sets the width extent.
        g.Bc = 2.0 * d.Dzk;
        g.Bm = 0.17 * g.Bc;
    } else {
        g.Bc = d.Dz;
        g.Bm = 0.5 * d.Dz;
    }

    const double A = 2.0 * g.Bm + g.Bc;
    const double B = g.Htot + 1.6;
    double S = A / B <= double(kSzerokosc) / double(kWysokosc) ? kWysokosc / B : kSzerokosc / A;

    // Room for the labels left of the slab. Every pass lowers S by one; the
    // bound only matters for inputs that no catalogue gives (NaN, infinities,
    // S beyond any step), where the condition may never change.
    int rs = pikseli(S, d.Dz / 2.0);
    int rp = pikseli(S, 0.21);
    while (kXc - rs - rp < 84 && g.przebiegi < kMaxPrzebiegow) {
        S -= 1.0;
        ++g.przebiegi;
        rs = pikseli(S, d.Dz / 2.0);
        rp = pikseli(S, 0.21);
    }
    g.S = S;
    g.rs = rs;
    g.rp = rp;
    g.xL = kXc - rs - rp;
    g.xR = kXc + rs + rp;

    g.y0 = std::min(pikseli(S, 0.8), 50);
    g.yH = g.y0 + pikseli(S, d.Hd);
    g.yw = g.y0 + pikseli(S, d.Hw);
    g.Hds = glebokoscDna(typ, d.Hd, d.Hos, d.K, d.H);
    g.yb = g.y0 + pikseli(S, g.Hds);

    g.etykietaPT = g.y0 - 17;
    if (typ == RodzajStudni::Ekscentryczna) {
        g.wierszDK = g.yH + 1;
        g.koniecDK = kXc - pikseli(S, d.Dzk / 2.0);
        g.etykietaDK = g.yH - 15;
    } else {
        g.wierszDK = g.yH - 1;
        g.koniecDK = kXc;
        g.etykietaDK = g.yH - 17;
    }

    // Labels of lines closer than 17 px: the upper one above, the lower below.
    const double odstep = std::abs((d.Hw - g.Hds) * S);
    if (odstep >= 17) {
        g.etykietaWG = g.yw - 17;
        g.etykietaDS = g.yb - 17;
    } else if (d.Hw <= g.Hds) {
        g.etykietaWG = g.yw - 17;
        g.etykietaDS = g.yb + 1;
    } else {
        g.etykietaWG = g.yw + 1;
        g.etykietaDS = g.yb - 17;
    }
    return g;
}

void rysujPrzekroj(Canvas& c, const DaneRysunku& d)
{
    const RodzajStudni typ = rysowanyRodzaj(d.rodzaj);
    const GeometriaRysunku g = geometriaRysunku(d);

    // The frame. Its white inside is the fresh surface itself: filling the
    // whole picture again would change no pixel.
    c.setPenStyle(Canvas::PenStyle::Solid);
    c.setPenWidth(1);
    c.setPenColor(kCiemnoszary);
    c.setBrushStyle(Canvas::BrushStyle::Clear);
    c.rectangle(0, 0, kSzerokosc, kWysokosc);
    c.setBrushStyle(Canvas::BrushStyle::Solid);
    c.setBrushColor(kBialy);

    rysujPoziomy(c, d, g);
    rysujGore(c, d, g);
    if (typ == RodzajStudni::Ekscentryczna)
        rysujEkscentryczna(c, d, g);
    else
        rysujPrzelotowa(c, d, g, typ);
}

QImage rysujPrzekroj(const DaneRysunku& d)
{
    Canvas canvas(kSzerokosc, kWysokosc);
    rysujPrzekroj(canvas, d);
    return canvas.takeImage();
}

QByteArray zapiszJpeg(const QImage& img, const QString& path)
{
    // Encoded first, so that a picture that cannot be encoded never touches
    // the file. No sync to disk (it cost as much as the drawing): the picture
    // is written anew at every redraw.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format.isEmpty() || !writer.write(img))
        throw BladPliku(path);
    buffer.close();
    if (!replaceFile(path, data, SyncToDisk::No).isEmpty())
        throw BladPliku(path);
    return data;
}
