#include "rysunek.h"

#include "platform/canvas/canvas.h"
#include "statyka/model/pokrycie.h"
#include "statyka/model/poziomy.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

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

void rysujFigure(Canvas& c, const DaneRysunku& d, const GeometriaRysunku& g, RodzajStudni typ)
{
    const double S = g.S;
    const auto P = [S](double v) { return pikseli(S, v); };
    const int xc = kXc;
    const int y0 = g.y0;
    const int rs = g.rs;
    const int xL = g.xL;
    const int xR = g.xR;
    const int yH = g.yH;
    const int yb = g.yb;
    const int yz = y0 + P(0.25);

    // Cover: as wide as a small DN, 0.62 m over larger ones.
    const double nw = malaSrednica(d.Dn * 1000.0) ? d.Dn : 0.62;
    const int rn = P(nw / 2.0);
    c.setBrushColor(kCzarny);
    c.setBrushStyle(Canvas::BrushStyle::Solid);
    c.fillRect(xc + rn, y0, xc - rn, y0 + P(0.08));

    c.setPenStyle(Canvas::PenStyle::Solid);
    c.setPenColor(kCzarny);
    c.setPenWidth(1);
    c.setBrushColor(kJasnoszary);
    c.rectangle(xL, y0 + P(0.08), xR, y0 + P(0.2));
    c.rectangle(xL, y0 + P(0.2) - 1, xc - rs - P(0.01), y0 + P(0.38) - 1);

    const int wymiar = P(0.25);
    if (wymiar >= 15) {
        const int xm = xL - 20;
        linia(c, xm, y0, xm, yz);
        linia(c, xL - 23, yz, xL - 1, yz);
        linia(c, xL - 22, yz - 6, xm, yz);
        linia(c, xm, yz, xL - 18, yz - 7);
        linia(c, xL - 22, y0 + 6, xm, y0);
        linia(c, xm, y0, xL - 18, y0 + 7);
    }
    c.rectangle(xc + rs + P(0.01), y0 + P(0.2) - 1, xR, y0 + P(0.38) - 1);

    c.setBrushColor(kBialy);
    if (wymiar >= 15)
        c.text(xL - 30, y0 + P(0.125) - (wymiar == 15 ? 6 : 7), QStringLiteral("Z"));

    const auto osie = [&] {
        c.setPenColor(kCiemnoszary);
        c.setBrushStyle(Canvas::BrushStyle::Clear);
        c.setPenWidth(1);
        c.setPenStyle(Canvas::PenStyle::Dash);
        linia(c, xc, y0 - 10, xc, yb + 10);
    };

    if (typ != RodzajStudni::Ekscentryczna) {
        c.setPenStyle(Canvas::PenStyle::Solid);
        c.setPenColor(kCzarny);
        c.setPenWidth(1);
        c.setBrushColor(kSzary);
        c.rectangle(xL, yH - P(d.Dzk), xR, yH);
        c.setPenWidth(2);
        c.rectangle(xc - rs, yz, xc + rs, yb);
        if (d.K > 0) {
            const int gora = typ == RodzajStudni::Osadnikowa ? y0 + P(d.Hos + d.Hd) : y0 + P(d.Hd + 0.02);
            c.setBrushColor(kJasnoszary);
            c.fillRect(xc - rs + 1, gora, xc + rs - 2, yb - 2);
        }
        osie();
        const int yOsi = yH - P(d.Dzk / 2.0);
        linia(c, xL - 8, yOsi, xR + 8, yOsi);
        return;
    }

    // Eccentric: the shaft stands over the pipe, drawn in cross-section with
    // its outer edge on the shaft axis.
    const int dp = P(d.Dzk);
    const int rw = P((d.Dzk - d.dk) / 2.0);
    const int ex = xc - dp;
    const int ey = y0 + P(pokrycieRury(d.Hd, d.dk, d.Dzk));
    c.setPenStyle(Canvas::PenStyle::Solid);
    c.setPenColor(kCzarny);
    c.setPenWidth(2);
    c.setBrushColor(kSzary);
    c.rectangle(xc - rs, yz, xc + rs, yb);
    c.setPenWidth(1);
    c.ellipse(ex, ey, ex + dp, ey + dp);
    c.setBrushColor(kBialy);
    c.ellipse(ex + rw, ey + rw, ex + dp - rw, ey + dp - rw);
    osie();
    const int yOsi = yH - P(d.dk / 2.0);
    linia(c, xc - dp - 8, yOsi, xc + 8, yOsi);
    const int xOsi = xc - P(d.Dzk / 2.0);
    linia(c, xOsi, yH - P(d.dk) - rw - 8, xOsi, yH + rw + 8);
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

    c.setPenStyle(Canvas::PenStyle::Solid);
    c.setPenWidth(1);
    c.setPenColor(kCiemnoszary);
    c.setBrushStyle(Canvas::BrushStyle::Solid);
    c.setBrushColor(kBialy);
    c.rectangle(0, 0, kSzerokosc, kWysokosc);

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

    rysujFigure(c, d, g, typ);
}

QImage rysujPrzekroj(const DaneRysunku& d)
{
    Canvas canvas(kSzerokosc, kWysokosc);
    rysujPrzekroj(canvas, d);
    return canvas.takeImage();
}

BladPliku::BladPliku(const QString& path)
    : std::runtime_error(QStringLiteral("Unable to create file \"%1\"").arg(path).toStdString())
    , m_path(path)
{
}

void zapiszJpeg(const QImage& img, const QString& path)
{
    // Encode first, then write a temporary file beside the target and rename
    // it over it in one step: a failure at any point leaves the earlier
    // picture in place. No sync to disk (QSaveFile's fdatasync cost as much
    // as the drawing): the picture is written anew at every redraw.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format.isEmpty() || !writer.write(img))
        throw BladPliku(path);
    buffer.close();

    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(data) != data.size() || !file.flush())
        throw BladPliku(path);
    // As a file created by the program, not the private mode of a temporary one.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    file.close();
    std::error_code blad;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), blad);
    if (blad)
        throw BladPliku(path);
    file.setAutoRemove(false);
}
