/*
 * Turns the manhole type and the check's depths into the crown height Z, the shaft bottom's depth
 * and level, and the manhole and shaft heights. Each per-type function switches on RodzajStudni
 * and returns NaN for Inny, which then carries into any sum built from it.
 */
#include "statyka/model/poziomy.h"

#include "statyka/model/obliczenia.h"

#include <cmath>
#include <limits>

namespace {
constexpr double brak = std::numeric_limits<double>::quiet_NaN();
}

bool malaSrednica(double dnMm)
{
    // The DN is rounded first: 599.9999 mm computed from metres counts as 600 and stays small,
    // while 600.5 rounds to 601 and does not.
    return std::round(dnMm) <= Stale::progMalejSrednicy;
}

double zwienczenie(double dnMm)
{
    if (malaSrednica(dnMm))
        return Stale::zwienczenieMale;
    return Stale::zwienczenieDuze;
}

double dnoEkscentrycznej(double Hd, double dk)
{
    return Hd - Stale::dnoEkscentrycznej * dk;
}

double glebokoscDna(RodzajStudni r, double Hd, double Hos, double K, double H)
{
    switch (r) {
    case RodzajStudni::Ekscentryczna:
        return H;
    case RodzajStudni::Kinetowa:
        if (K > 0)
            return K + Hd;
        // Without a chamber, a "Kinetowa" bottom lies 0.1 m below the invert, so Hd 2.0 gives 2.1.
        return Hd + Stale::zapasKinetowej;
    case RodzajStudni::Osadnikowa:
        if (K > 0)
            return Hos + Hd + K;
        return Hos + Hd;
    case RodzajStudni::Inny:
        break;
    }
    return brak;
}

double rzednaDnaStudni(RodzajStudni r, double PT, double Hd, double Hos, double K, double H)
{
    switch (r) {
    case RodzajStudni::Ekscentryczna:
        return PT - H;
    case RodzajStudni::Kinetowa:
        if (K > 0)
            return PT - Hd - K;
        return PT - Hd - Stale::zapasKinetowej;
    case RodzajStudni::Osadnikowa:
        if (K > 0)
            return PT - Hd - Hos - K;
        return PT - Hd - Hos;
    case RodzajStudni::Inny:
        break;
    }
    return brak;
}

double wysokoscStudni(RodzajStudni r, double Hd, double Z, double Hos)
{
    if (r == RodzajStudni::Osadnikowa)
        return Hd - Z + Hos;
    return Hd - Z;
}

double wysokoscTrzonu(RodzajStudni r, double Hd, double Z, double Hos, double K, double H)
{
    switch (r) {
    case RodzajStudni::Ekscentryczna:
        return H - Z;
    case RodzajStudni::Kinetowa:
        if (K > 0)
            return K + Hd - Z;
        return Hd + Stale::zapasKinetowej - Z;
    case RodzajStudni::Osadnikowa:
        // K is added even when it is 0, since adding zero changes nothing.
        return Hos + Hd + K - Z;
    case RodzajStudni::Inny:
        break;
    }
    return brak;
}
