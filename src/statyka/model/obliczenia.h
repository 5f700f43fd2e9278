// The uplift check's arithmetic over the check state: submerged unit weight,
// shaft friction, the "Kinetowa"/"Osadnikowa" check, the eccentric check and
// the chamber display rule. Reads no widget and formats nothing; the window
// reads the inputs, calls these in its order and writes the results.
//
// Formulas keep the constants and the order of operations they were designed
// with, so results agree to the last digit. Comparisons are written so that a
// NaN takes the else-branch; floating-point traps are never enabled.
#pragma once

#include "statyka/model/stan.h"

namespace Stale {
constexpr double ciezarWody = 9.80665;      // kN/m3: in gammaSub and the pipe buoyancy
constexpr double ciezarWodyWypor = 10.0;    // kN/m3: in the shaft buoyancy
constexpr double stopienNaRadian = 0.0175;  // deliberately not pi/180
constexpr double kgNaKn = 0.00980665;
constexpr double wspWyporu = 1.1;
constexpr double wspOporu = 0.9;
constexpr double ciezarBetonu = 15.3;  // kN/m3 of the ballast chamber
constexpr double minKomora = 0.3;      // least chamber height shown, m
constexpr double dnoEkscentrycznej = 0.7;    // shaft bottom above the invert, times dk
constexpr double glebokoscOdniesienia = 0.8927;  // H0 = Hd - 0.8927 Dzk
constexpr double klinGruntu = 0.2146;        // soil wedge beside the crown, times r
constexpr double zapas = 0.5;                // pipe length beyond the shaft on each side, m
}  // namespace Stale

// (n/100 - 1)*9.80665 + gamma
double gammaPodwodna(double n, double gamma);

// Degrees to radians with the factor 0.0175.
double naRadiany(double stopnie);

struct SzczegolyTarcia
{
    double t = 0, z1 = 0, z2 = 0, z = 0, Ea = 0;
    // 1: shaft above the water (hsub = 0); 2: water at ground level (Hw = 0);
    // 3: water between (Hw > z1); 4: water between, no pressure down to the table (Hw <= z1).
    int przypadek = 0;
};

// Shaft friction T in kN from d.phi (rad), d.c, d.gamma, d.Hw, d.Dz, w.gammaSub,
// w.H, w.hsub; kT is 1, or 0.5 for "Ekscentryczna". Stores nothing.
double tarciePlaszcza(const DaneWyjsciowe& d, const WynikiObliczen& w, double kT, SzczegolyTarcia* s = nullptr);

// Check of "Kinetowa" (osadnikowa = false) or "Osadnikowa": H, the groundwater
// depth limited to H (written to d.Hw), hsub, G, U, T, Ttot, R, K.
void obliczKinetowaOsadnikowa(DaneWyjsciowe& d, WynikiObliczen& w, bool osadnikowa);

struct SzczegolyEkscentrycznej
{
    double Lp = 0, H0 = 0, hsubP = 0, Up = 0, sp = 0, B = 0, Tp = 0, r = 0, T = 0;
    // 1: Hw = 0; 2: Hw <= Pk; 3: Hw < zc; 4: otherwise.
    int przypadekW = 0;
};

// Check of "Ekscentryczna" after the sewer refresh: H, hsub, G, U, T, Ttot,
// zc, Pk, W, R. K is left as it is (the refresh has reset it).
void obliczEkscentryczna(DaneWyjsciowe& d, WynikiObliczen& w, SzczegolyEkscentrycznej* s = nullptr);

// A chamber lower than 0.3 m is built 0.3 m high: 0 < K < 0.3 becomes 0.3.
void podniesKomore(WynikiObliczen& w);
