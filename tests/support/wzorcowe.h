// The worked checks and the six built-in soils that the model tests and the
// window tests both hold the code to, and the names of the window's result and
// level fields. Inputs and results are the texts the window shows, with the
// decimal comma.
#pragma once

#include <ostream>

namespace wzorcowe {

// The five result fields, in the order of the results below.
inline constexpr const char* kPolaWynikow[] = {"LE_CiezarStudni", "LE_SilaWyporu", "LE_SilaTarciaGruntu",
                                               "LE_WymaganaSilaKotwiaca", "LE_WysKomDoc"};
// The seven level and height fields.
inline constexpr const char* kPolaRzednych[] = {"Zwienczenie",        "RzednaDnaKanalu",    "RzednaWodyGruntowej",
                                                "RzednaDnaStudni",    "WysokoscStudniProj", "WysokoscStudniCalk",
                                                "RzeczWysStudni"};

inline constexpr const char* kBrakPotrzeby = "Studnia nie wymaga zabezpieczenia przed wyporem.";
inline constexpr const char* kPotrzeba = "Studnia wymaga zabezpieczenia przed wyporem!";
inline constexpr const char* kPotrzebaKomory
    = "Studnia wymaga zabezpieczenia przed wyporem komorą dociążającą wypełnioną betonem!";

// The built-in soils in the list's order, with their four texts as the soil
// edits show them.
struct Grunt
{
    const char* nazwa;
    const char* gestosc;      // kN/m3
    const char* kohezja;      // kPa
    const char* porowatosc;   // %
    const char* katTarcia;    // degrees
};

inline constexpr Grunt kGrunty[] = {
    {"żwiry i pospółki", "19,0", "0,0", "15", "37,0"},
    {"piaski grube i średnie", "18,5", "0,0", "15", "32,0"},
    {"piaski drobne i pylaste", "17,5", "0,0", "15", "30,0"},
    {"gliny piaszczyste", "20,0", "16,9", "15", "20,0"},
    {"gliny", "20,0", "27,2", "15", "16,0"},
    {"iły", "18,5", "34,8", "15", "6,0"},
};

struct Wejscie
{
    const char* typ;
    const char* dn;
    const char* klasa;
    const char* kanal;
    const char* hd;
    const char* hw;
    const char* hos;     // null: not typed (the edit is disabled for the type)
    const char* grunt;   // null: the default soil, "żwiry i pospółki"
};

struct Sprawdzenie
{
    const char* nazwa;
    Wejscie we;
    const char* G;
    const char* U;
    const char* tarcie;   // W + Ttot, as LE_SilaTarciaGruntu shows it
    const char* R;
    const char* K;
    const char* wniosek;
};

inline constexpr Sprawdzenie kSprawdzenia[] = {
    {"eccentric_defaults", {"Ekscentryczna", "800", "SN8", "600", "3,00", "1,00", nullptr, nullptr},
     "1,48", "16,54", "73,44", "0,00", "0,00", kBrakPotrzeby},
    {"eccentric_dn2000_fine_sand_water_at_ground",
     {"Ekscentryczna", "2000", "SN8", "600", "3,00", "0,00", nullptr, "piaski drobne i pylaste"},
     "7,71", "114,63", "48,86", "75,18", "0,00", kPotrzeba},
    {"eccentric_sandy_clay_cohesion_on_the_pipe",
     {"Ekscentryczna", "800", "SN8", "600", "3,00", "1,00", nullptr, "gliny piaszczyste"},
     "1,48", "16,54", "255,46", "0,00", "0,00", kBrakPotrzeby},
    {"kinetowa_dn1000", {"Kinetowa", "1000", "SN8", "110", "3,00", "1,00", nullptr, nullptr},
     "1,88", "19,85", "45,49", "0,00", "0,00", kBrakPotrzeby},
    {"kinetowa_dn1000_water_at_ground_least_chamber", {"Kinetowa", "1000", "SN8", "110", "3,00", "0,00", nullptr, nullptr},
     "1,88", "29,77", "31,72", "2,50", "0,30", kPotrzebaKomory},
    {"kinetowa_dn2000_water_at_ground", {"Kinetowa", "2000", "SN8", "110", "3,00", "0,00", nullptr, nullptr},
     "8,24", "120,34", "63,78", "67,57", "1,41", kPotrzebaKomory},
    {"kinetowa_dn1000_water_below_the_bottom", {"Kinetowa", "1000", "SN8", "110", "3,00", "5,00", nullptr, nullptr},
     "1,88", "0,00", "56,51", "0,00", "0,00", kBrakPotrzeby},
    {"osadnikowa_dn1000", {"Osadnikowa", "1000", "SN8", "110", "3,00", "1,00", "0,50", nullptr},
     "2,20", "24,81", "59,70", "0,00", "0,00", kBrakPotrzeby},
    {"osadnikowa_dn2000_fine_sand_water_at_ground",
     {"Osadnikowa", "2000", "SN8", "110", "3,00", "0,00", "0,50", "piaski drobne i pylaste"},
     "9,61", "140,40", "76,70", "76,77", "1,60", kPotrzebaKomory},
};

// The default eccentric manhole (DN 800 SN8, sewer 600, Hd 3,00, default soil)
// over groundwater depths: G 1,48, R and K 0,00, no need of ballast.
struct WodaEkscentrycznej
{
    const char* nazwa;
    const char* hw;
    const char* U;
    const char* tarcie;
    int przypadekW;   // which case of the soil over the pipe applies
};

inline constexpr WodaEkscentrycznej kWodaEkscentrycznej[] = {
    {"Hw0", "0,00", "22,90", "54,46", 1},
    {"Hw1", "1,00", "16,54", "73,44", 2},
    {"Hw2_30", "2,30", "8,27", "94,95", 2},
    {"Hw2_50", "2,50", "7,00", "96,62", 3},
    {"Hw2_58_at_bottom", "2,58", "6,49", "96,75", 3},
    {"Hw2_59_below_bottom", "2,59", "0,00", "96,77", 3},
    {"Hw2_70_at_axis", "2,70", "0,00", "97,03", 4},
    {"Hw3", "3,00", "0,00", "97,03", 4},
    {"Hw5", "5,00", "0,00", "97,03", 4},
};

// Failures name the row instead of printing its bytes.
inline void PrintTo(const Sprawdzenie& s, std::ostream* os)
{
    *os << s.nazwa;
}
inline void PrintTo(const WodaEkscentrycznej& w, std::ostream* os)
{
    *os << w.nazwa;
}

}  // namespace wzorcowe
