// Arithmetic of the levels and heights shown in the result group. Parsing the
// edits and writing the seven fields belong to the window (WpiszRzedne).
#pragma once

#include "statyka/model/rodzaj.h"

namespace Stale {
constexpr double zwienczenieMale = 0.25;  // m, DN up to 600 mm
constexpr double zwienczenieDuze = 0.35;  // m, larger DNs
constexpr double progMalejSrednicy = 600; // mm, the largest small DN
constexpr double zapasKinetowej = 0.1;    // m below the invert without a chamber
}  // namespace Stale

// A manhole of DN up to 600 mm is small: Z 0.25 and a cover as wide as its
// DN. The DN is rounded to whole millimetres first, so DN 600 stays small
// whichever way its metres were computed.
bool malaSrednica(double dnMm);

// Z: 0.25 for a small DN, else 0.35.
double zwienczenie(double dnMm);

// H of "Ekscentryczna": the shaft bottom lies 0.7 dk above the invert.
double dnoEkscentrycznej(double Hd, double dk);

// Depth of the shaft bottom below ground (PT - DS): the chamber height, or
// 0.1 m for "Kinetowa" without one, below the invert. Inny: NaN.
double glebokoscDna(RodzajStudni r, double Hd, double Hos, double K, double H);

// DS itself, subtracting from PT in the order the level is defined in
// (PT - Hd - Hos - K), so it agrees with PT - DK to the last digit.
double rzednaDnaStudni(RodzajStudni r, double PT, double Hd, double Hos, double K, double H);

// WysokoscStudniCalk: Hd - Z, plus Hos for "Osadnikowa".
double wysokoscStudni(RodzajStudni r, double Hd, double Z, double Hos);

// RzeczWysStudni: the shaft height PT - DS - Z. Inny: NaN.
double wysokoscTrzonu(RodzajStudni r, double Hd, double Z, double Hos, double K, double H);
