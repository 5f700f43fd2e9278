/*
 * Derives the soil cover over the sewer crown and, when it is short, the invert depth that gives
 * exactly the minimum cover.
 */
#include "statyka/model/pokrycie.h"

double pokrycieRury(double Hd, double dk, double Dzk)
{
    return (Hd - dk) - (Dzk - dk) / 2;
}

Pokrycie minimalnePokrycie(double Hd, double dk, double Dzk, const NumberFormat& nf)
{
    Pokrycie p{Hd, nf.parse(nf.format(pokrycieRury(Hd, dk, Dzk), u"0.00")), false};
    if (p.Pk < Stale::minPokrycie) {
        // Solving pokrycieRury = 0.5 for Hd gives exactly this depth.
        p.Hd = 0.5 * (Dzk - dk) + (dk + Stale::minPokrycie);
        p.podniesione = true;
    }
    return p;
}
