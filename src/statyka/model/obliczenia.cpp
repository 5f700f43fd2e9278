/*
 * Computes the uplift balance of a manhole: buoyancy U against own weight G, shaft friction T and,
 * for the eccentric type, the soil W on the pipe, giving the unbalanced force R. Both checks share
 * tarciePlaszcza, which reads H and hsub from the results, so each check sets those first. No
 * function here writes gammaSub, so the caller must have stored it in w beforehand, and phi must
 * already be in radians.
 */
#include "statyka/model/obliczenia.h"

#include "statyka/model/pokrycie.h"
#include "statyka/model/poziomy.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Square root of the active earth-pressure coefficient.
double wspParcia(double phi)
{
    return std::tan(pi / 4 - phi / 2);
}

}  // namespace

double gammaPodwodna(double n, double gamma)
{
    return (n / 100 - 1) * Stale::ciezarWody + gamma;
}

double naRadiany(double stopnie)
{
    return stopnie * Stale::stopienNaRadian;
}

double tarciePlaszcza(const DaneWyjsciowe& d, const WynikiObliczen& w, double kT, SzczegolyTarcia* s)
{
    const double phi = d.phi, c = d.c, gamma = d.gamma, gammaSub = w.gammaSub;
    const double H = w.H, Hw = d.Hw, hsub = w.hsub;

    const double t = wspParcia(phi);
    // z1 and z2 are the depths at which the active pressure t²γz - 2ct reaches zero, in dry and in
    // submerged soil. With c = 0 both are 0.
    const double z1 = 2 * c / (t * gamma);
    const double z2 = 2 * c / (t * gammaSub);
    double z = 0;
    double Ea = 0;
    int przypadek = 0;

    if (hsub == 0) {
        przypadek = 1;
        double sn = t * t * H * gamma - 2 * c * t;
        if (sn < 0)
            sn = 0;
        // This is the pressure triangle from z1 down to H. When H < z1, sn has already been
        // clamped to 0, so Ea is 0 rather than negative.
        Ea = (H - z1) * sn / 2;
    } else if (Hw == 0) {
        przypadek = 2;
        double sn = t * t * hsub * gammaSub - 2 * c * t;
        if (sn < 0)
            sn = 0;
        Ea = (hsub - z2) * sn / 2;
    } else if (Hw > z1) {
        przypadek = 3;
        const double s1 = t * t * Hw * gamma - 2 * c * t;
        const double s2 = t * t * hsub * gammaSub;
        Ea = (Hw - z1) * s1 / 2 + hsub * s1 + hsub * s2 / 2;
    } else {
        przypadek = 4;
        // This is the depth below the water table where t²(γHw + γsub·z) - 2ct reaches zero. The
        // pressure triangle runs from there down to H.
        z = (2 * c / t - gamma * Hw) / gammaSub;
        double s2 = t * t * (H - Hw - z) * gammaSub;
        if (s2 < 0)
            s2 = 0;
        Ea = (H - Hw - z) * s2 / 2;
    }

    // Friction is tan(phi) times the earth force Ea, over the perimeter pi·Dz, scaled by kT.
    const double T = std::tan(phi) * Ea * d.Dz * pi * kT;
    if (s)
        *s = {t, z1, z2, z, Ea, przypadek};
    return T;
}

void obliczKinetowaOsadnikowa(DaneWyjsciowe& d, WynikiObliczen& w, bool osadnikowa)
{
    if (osadnikowa)
        w.H = d.Hd + d.Hos;
    else
        w.H = d.Hd;

    // Hw is limited before hsub is derived, so the water table never lies below the shaft bottom.
    // The caller also sees the limited depth in d.Hw.
    if (d.Hw > w.H)
        d.Hw = w.H;

    if (d.Hw > 0)
        w.hsub = w.H - d.Hw;
    else
        w.hsub = w.H;
    if (w.hsub < 0)
        w.hsub = 0;

    w.G = d.ws * w.H * Stale::kgNaKn;
    w.U = pi * (d.Dz * d.Dz) / 4 * w.hsub * Stale::ciezarWodyWypor;
    w.T = tarciePlaszcza(d, w, 1);
    w.Ttot = w.T;

    w.R = Stale::wspWyporu * w.U - Stale::wspOporu * (w.T + w.G);
    if (w.R < 0)
        w.R = 0;

    // K is the height of a ballast chamber of diameter Dn whose concrete weight, 15.3·pi·Dn²/4 per
    // metre of height, equals R. R = 0 means no chamber.
    if (w.R > 0)
        w.K = 4 * w.R / (pi * (d.Dn * d.Dn) * Stale::ciezarBetonu);
    else
        w.K = 0;
}

void obliczEkscentryczna(DaneWyjsciowe& d, WynikiObliczen& w, SzczegolyEkscentrycznej* s)
{
    const double Hd = d.Hd, Hw = d.Hw, Dz = d.Dz, Dzk = d.Dzk, dk = d.dk;
    const double gamma = d.gamma, gammaSub = w.gammaSub, c = d.c, phi = d.phi;

    // The pipe length counted is Dz plus 0.5 m on each side, so Dz 1.0 gives Lp 2.0.
    const double Lp = 2 * Stale::zapas + Dz;
    const double H0 = Hd - Stale::glebokoscOdniesienia * Dzk;
    w.H = dnoEkscentrycznej(Hd, dk);

    if (Hw > 0)
        w.hsub = w.H - Hw;
    else
        w.hsub = w.H;
    if (w.hsub < 0)
        w.hsub = 0;

    w.G = (d.ws * w.H + d.wp * Lp) * Stale::kgNaKn;

    double Up = 0;
    // The pipe adds buoyancy only while the water table is no deeper than the shaft bottom.
    if (Hw <= w.H)
        Up = pi * (Dzk * Dzk) / 4 * Stale::ciezarWody * Lp;
    w.U = pi * (Dz * Dz) / 4 * w.hsub * Stale::ciezarWodyWypor + Up;

    w.T = tarciePlaszcza(d, w, 0.5);

    // Friction on the sides of the pipe section under the shaft.
    double hsubP = 0;
    if (Hw > 0)
        hsubP = H0 - Hw;
    else
        hsubP = H0;
    if (hsubP < 0)
        hsubP = 0;

    const double t = wspParcia(phi);
    double sp = 0;
    if (hsubP == 0)
        sp = t * t * gamma * H0;
    else if (Hw == 0)
        sp = t * t * gammaSub * H0;
    else
        sp = t * t * gamma * Hw + t * t * gammaSub * hsubP;
    if (sp < 0)
        sp = 0;

    const double B = 2 * Dzk + Dz + 4 * Stale::zapas;
    w.zc = Hd - 0.5 * dk;
    const double Tp = (std::tan(phi) * sp + w.zc * c) * B;
    w.Ttot = w.T + Tp;

    // Soil lying on the pipe, less the part under the shaft.
    const double r = Dzk / 2;
    w.Pk = pokrycieRury(Hd, dk, Dzk);
    const double klin = Stale::klinGruntu * r;
    int przypadekW = 0;
    if (Hw == 0) {
        przypadekW = 1;
        w.W = ((klin + w.Pk) * Dzk * Lp - H0 * pi * (Dz * Dz) / 8) * gammaSub;
    } else if (Hw <= w.Pk) {
        przypadekW = 2;
        const double Wd = (Hw * Dzk * Lp - Hw * pi * (Dz * Dz) / 8) * gamma;
        const double hS = klin + w.Pk - Hw;
        const double Ww = (hS * Dzk * Lp - hS * pi * (Dz * Dz) / 8) * gammaSub;
        w.W = Ww + Wd;
    } else if (Hw < w.zc) {
        przypadekW = 3;
        // The wedge is split between dry and submerged soil by q = ((zc - Hw)/r)². Hw = zc gives q
        // = 0, which makes the whole wedge dry.
        const double x = (w.zc - Hw) / r;
        const double q = x * x;
        const double hD = (1 - q) * Stale::klinGruntu * r + w.Pk;
        const double hS = q * Stale::klinGruntu * r;
        const double Wd = (hD * Dzk * Lp - hD * pi * (Dz * Dz) / 8) * gamma;
        const double Ww = (hS * Dzk * Lp - hS * pi * (Dz * Dz) / 8) * gammaSub;
        w.W = Ww + Wd;
    } else {
        przypadekW = 4;
        w.W = ((klin + w.Pk) * Dzk * Lp - H0 * pi * (Dz * Dz) / 8) * gamma;
    }

    // Factored buoyancy is set against factored resistance, with W and the full Ttot counted in
    // the resistance. A negative balance is clamped to 0.
    w.R = Stale::wspWyporu * w.U - Stale::wspOporu * (w.G + w.W + w.Ttot);
    if (w.R < 0)
        w.R = 0;

    if (s)
        *s = {Lp, H0, hsubP, Up, sp, B, Tp, r, w.T, przypadekW};
}

void podniesKomore(WynikiObliczen& w)
{
    // K = 0.12 becomes 0.3, while 0 and 0.45 stay as they are.
    if (w.K > 0 && w.K < Stale::minKomora)
        w.K = Stale::minKomora;
}
