// The minimum soil cover over the sewer pipe's crown: the arithmetic of the
// sewer selection. Reading and writing LE_Hd, the reset and the redraw that
// follow belong to the window.
#pragma once

#include "platform/number/numberformat.h"

namespace Stale {
constexpr double minPokrycie = 0.5;  // m of soil over the pipe's outer crown
}

// Soil cover over the pipe's outer crown: the invert depth less the inner
// diameter and one wall. Exact, unrounded.
double pokrycieRury(double Hd, double dk, double Dzk);

struct Pokrycie
{
    double Hd;         // invert depth, raised when the cover was short
    double Pk;         // cover before any raise, rounded to two decimals
    bool podniesione;  // Hd was raised
};

// The cover is rounded through its "0.00" text with the user's separator, so
// a cover of 0.497 counts as 0.50 and leaves the invert where it is.
// nf.parse may throw ConversionError only if the formatter writes something
// it cannot read back.
Pokrycie minimalnePokrycie(double Hd, double dk, double Dzk, const NumberFormat& nf);
