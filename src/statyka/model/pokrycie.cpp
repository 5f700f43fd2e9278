#include "statyka/model/pokrycie.h"

Pokrycie minimalnePokrycie(double Hd, double dk, double Dzk, const NumberFormat& nf)
{
    const double pokrycie = (Hd - dk) - 0.5 * (Dzk - dk);
    Pokrycie p{Hd, nf.parse(nf.format(pokrycie, u"0.00")), false};
    if (p.Pk < Stale::minPokrycie) {
        p.Hd = 0.5 * (Dzk - dk) + (dk + Stale::minPokrycie);
        p.podniesione = true;
    }
    return p;
}
