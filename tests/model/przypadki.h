// Fixture of the model tests: builds the check state from list and edit texts
// the way the window reads them before it calls the arithmetic.
#pragma once

#include "platform/number/numberformat.h"
#include "statyka/model/grunty.h"
#include "statyka/model/katalogkanalow.h"
#include "statyka/model/katalogstudni.h"
#include "statyka/model/obliczenia.h"
#include "statyka/model/pokrycie.h"
#include "statyka/model/rodzaj.h"
#include "statyka/model/stan.h"

#include "support/testsupport.h"
#include "support/wzorcowe.h"

#include <QString>

namespace przypadki {

inline const NumberFormat nf = NumberFormat::polish();

inline QString txt(double x)
{
    return nf.format(x, u"0.00");
}

struct Wejscie
{
    RodzajStudni rodzaj;
    QString dn, klasa, kanal;
    double Hd, Hw, Hos;
    int grunt;  // row of the built-in soil table
};

struct Stan
{
    DaneWyjsciowe d;
    WynikiObliczen w;
};

// The sewer selection first (Dzk, and for "Ekscentryczna" the cover rule with
// LE_Hd rewritten), then the weights look-up and the reads of the check.
inline Stan przygotuj(const Wejscie& we)
{
    Stan s;
    DaneWyjsciowe& d = s.d;
    WynikiObliczen& w = s.w;
    const GruntZasypki& g = gruntyWbudowane().at(static_cast<std::size_t>(we.grunt));

    d.Dzk = *KatalogKanalow::srednicaZewnetrzna(we.kanal) / 1000.0;
    double Hd = we.Hd;
    if (we.rodzaj == RodzajStudni::Ekscentryczna) {
        d.dk = nf.parse(we.kanal) / 1000;
        const Pokrycie p = minimalnePokrycie(nf.parse(txt(Hd)), d.dk, d.Dzk, nf);
        w.Pk = p.Pk;
        Hd = nf.parse(txt(p.Hd));
    }

    d.ws = KatalogStudni::wagaTrzonu(we.dn, we.klasa).value_or(d.ws);
    d.wp = KatalogKanalow::wagaRury(we.kanal).value_or(d.wp);
    d.Hw = we.Hw;
    d.Hos = we.Hos;
    const int klasa = *KatalogStudni::numerKlasy(we.klasa);
    d.Dz = nf.parse(KatalogStudni::tekstSrednicy(*KatalogStudni::srednicaZewnetrzna(we.dn, klasa), u',')) / 1000;
    d.Dn = nf.parse(we.dn) / 1000;
    d.dk = nf.parse(we.kanal) / 1000;
    d.gamma = nf.parse(g.gestosc);
    d.n = nf.parse(g.porowatosc);
    w.gammaSub = gammaPodwodna(d.n, d.gamma);
    d.phi = nf.parse(g.katTarcia);
    d.c = nf.parse(g.kohezja);
    d.phi = naRadiany(d.phi);
    d.Hd = Hd;
    return s;
}

// The check as the window runs it, up to the values it displays.
inline Stan sprawdz(const Wejscie& we)
{
    Stan s = przygotuj(we);
    if (we.rodzaj == RodzajStudni::Ekscentryczna) {
        obliczEkscentryczna(s.d, s.w);
    } else {
        obliczKinetowaOsadnikowa(s.d, s.w, we.rodzaj == RodzajStudni::Osadnikowa);
        podniesKomore(s.w);
    }
    return s;
}

// The inputs of a worked row, converted as the window converts its texts.
inline Wejscie zWzorca(const wzorcowe::Wejscie& we)
{
    int grunt = 0;
    if (we.grunt) {
        grunt = -1;   // an unknown name fails at the soil look-up
        const auto& grunty = gruntyWbudowane();
        for (std::size_t i = 0; i < grunty.size(); ++i) {
            if (grunty[i].nazwa == QString::fromUtf8(we.grunt))
                grunt = int(i);
        }
    }
    return {rodzajStudni(QString::fromUtf8(we.typ)),
            QString::fromUtf8(we.dn),
            QString::fromUtf8(we.klasa),
            QString::fromUtf8(we.kanal),
            nf.parse(QString::fromUtf8(we.hd)),
            nf.parse(QString::fromUtf8(we.hw)),
            we.hos ? nf.parse(QString::fromUtf8(we.hos)) : 0.0,
            grunt};
}

enum Grunt { Zwiry = 0, PiaskiGrube = 1, PiaskiDrobne = 2, GlinyPiaszczyste = 3, Gliny = 4, Ily = 5 };

}  // namespace przypadki
