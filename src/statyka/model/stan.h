// The one check state of the calculator: the inputs of a check as numbers and
// its derived values and results. Plain data, held privately by the window;
// tests and benchmarks see it through TForm1::stan().
//
// Who writes which field. "Oblicz" is But_ObliczWykopOtwClick with the check
// it calls (obliczKinetowaOsadnikowa, obliczEkscentryczna, podniesKomore);
// "levels" is WpiszRzedne; an edit's exit handler writes the value it commits.
//
//   Dn        Oblicz, levels, CombBox_SrednicaChange, CombBox_KlasaChange
//   Dz        Oblicz, CombBox_SrednicaChange, CombBox_KlasaChange
//   dk        Oblicz, levels, CB_SrednicaKanaluChange
//   Dzk       CB_SrednicaKanaluChange (kept when the catalogue has no such sewer)
//   Hd        Oblicz, levels, CB_SrednicaKanaluChange (minimum cover)
//   Hw        Oblicz (which limits it to H for "Kinetowa"/"Osadnikowa"), levels, LE_HwExit
//   Hos       Oblicz, levels (0 unless "Osadnikowa"), WysOsadnikaExit
//   gamma, c, n  Oblicz, the soil edits' exit handlers
//   phi       Oblicz (radians), LE_KatTarciaZasypkiExit (degrees)
//   ws, wp    PobieranieWagi (kept when the catalogue has no entry)
//
//   H         Oblicz, levels ("Ekscentryczna" only)
//   hsub, T   Oblicz
//   Z         levels
//   zc        Oblicz ("Ekscentryczna")
//   Pk        CB_SrednicaKanaluChange, Oblicz ("Ekscentryczna")
//   gammaSub  Oblicz
//   G, U, Ttot, W, R, K   Oblicz (W for "Ekscentryczna" only); ZerujObliczenia sets them to 0
//
// The window's own state beside it: gruntUzytkownika by WprGruntuWprowadzClick,
// OpisInwestycji by R_OpisInwestClick, PanelGruntuOtwarty by CB_RodzajGruntuH2Change (1)
// and by WprGruntuWprowadzClick and WprGruntuAnulujClick (0).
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
