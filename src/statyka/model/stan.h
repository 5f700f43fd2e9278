// The one check state of the calculator: the inputs of a check as numbers and
// its derived values and results. Plain data; who fills which field is the
// business of the window and of the arithmetic in obliczenia.h.
#pragma once

// Lengths in m, forces in kN, unit weights in kN/m3, weights per metre in kg/m.
// phi holds degrees when an edit handler wrote it and radians after a check.
struct DaneWyjsciowe
{
    double Dn = 0, Dz = 0, dk = 0, Dzk = 0, Hd = 0, Hw = 0, Hos = 0, gamma = 0, c = 0, n = 0, phi = 0,
           ws = 0, wp = 0;
};

struct WynikiObliczen
{
    double H = 0, hsub = 0, Z = 0, zc = 0, Pk = 0, gammaSub = 0, G = 0, U = 0, T = 0, Ttot = 0, W = 0,
           R = 0, K = 0;
};
