// Section drawing: scale, level lines, labels and figure at the pixels the
// worked cases fix; the JPEG file.
#include "statyka/rysunek/rysunek.h"

#include "platform/canvas/canvas.h"
#include "platform/file/replacefile.h"
#include "support/filesizelimit.h"
#include "support/testsupport.h"
#include "support/users.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using testsupport::near;

namespace {

// Checks the drawing of a manhole section from its inputs. Builder functions make DaneRysunku
// inputs. A parameterised table pairs each input with the GeometriaRysunku values expected from
// geometriaRysunku. It also lists the pixel colours and label placements expected from
// rysujPrzekroj, so each case is checked twice: once as numbers and once as pixels. Further tests
// cover rounding in pikseli, clipping, the pass limit of the label-room loop, and extreme inputs.
// The Jpeg tests check that zapiszJpeg writes a readable 359×591 JPEG. When it cannot write, it
// must throw BladPliku and leave the earlier file and its folder as they were.
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kDark(90, 90, 90);
const QColor kGreen(0, 130, 0);
const QColor kGrey(150, 150, 150);
const QColor kBlue(140, 140, 250);
const QColor kLight(200, 200, 200);
const QColor kHalfGreen(128, 192, 128);  // half of a 2-px green line over white
const QColor kHalfOnGrey(75, 75, 75);    // half of a black outline over grey

// Used as extreme inputs: pikseli must saturate on them, and the drawing must still complete with
// a picture of the fixed size.
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Inputs as the window passes them: diameters from the catalogues in metres,
// H = Hd - 0.7 dk for "Ekscentryczna", level texts as the level fields show them.
DaneRysunku domyslne()
{
    // Worked value: H = 3.0 - 0.7 × 0.6 = 2.58, the depth the DS text "-2,58" shows.
    DaneRysunku d;
    d.rodzaj = RodzajStudni::Ekscentryczna;
    d.Dn = 0.8;
    d.Dz = 0.9;
    d.Dzk = 0.666;
    d.dk = 0.6;
    d.Hd = 3.0;
    d.H = 3.0 - 0.7 * 0.6;
    d.Hw = 1.0;
    d.PT = QStringLiteral("0,00");
    d.DK = QStringLiteral("-3,00");
    d.WG = QStringLiteral("-1,00");
    d.DS = QStringLiteral("-2,58");
    return d;
}

// The DK and DS texts are passed in, so that the labels checked by pixels match each case's depth
// and K. H is not set here.
DaneRysunku kinetowa1000(double Hd, double K, const char* DK, const char* DS)
{
    DaneRysunku d;
    d.rodzaj = RodzajStudni::Kinetowa;
    d.Dn = 1.0;
    d.Dz = 1.124;
    d.Dzk = 0.2;
    d.dk = 0.2;
    d.Hd = Hd;
    d.K = K;
    d.Hw = 1.0;
    d.PT = QStringLiteral("0,00");
    d.DK = QString::fromUtf8(DK);
    d.WG = QStringLiteral("-1,00");
    d.DS = QString::fromUtf8(DS);
    return d;
}

// Hd 2.0 and Hos 0.5 stay fixed, so the cases differ only in diameter, K and the DS text.
DaneRysunku osadnikowa(double Dn, double Dz, double K, const char* DS)
{
    DaneRysunku d;
    d.rodzaj = RodzajStudni::Osadnikowa;
    d.Dn = Dn;
    d.Dz = Dz;
    d.Dzk = 0.16;
    d.dk = 0.16;
    d.Hd = 2.0;
    d.Hos = 0.5;
    d.K = K;
    d.Hw = 1.0;
    d.PT = QStringLiteral("0,00");
    d.DK = QStringLiteral("-2,00");
    d.WG = QStringLiteral("-1,00");
    d.DS = QString::fromUtf8(DS);
    return d;
}

// Keeps Hd 3.0, K 0 and the level texts of the DN 1000 builder and changes only the four
// diameters.
DaneRysunku kinetowa2000()
{
    DaneRysunku d = kinetowa1000(3.0, 0.0, "-3,00", "-3,10");
    d.Dn = 2.0;
    d.Dz = 2.17;
    d.Dzk = 1.79;
    d.dk = 1.6;
    return d;
}

// Keeps domyslne's Hd 3.0 and H 2.58, so the four DN 2000 cases below differ only in groundwater
// depth and its text.
DaneRysunku ekscentryczna2000(double Hw, const char* WG)
{
    DaneRysunku d = domyslne();
    d.Dn = 2.0;
    d.Dz = 2.26;
    d.Hw = Hw;
    d.WG = QString::fromUtf8(WG);
    return d;
}

DaneRysunku zHw(double Hw, const char* WG)
{
    DaneRysunku d = domyslne();
    d.Hw = Hw;
    d.WG = QString::fromUtf8(WG);
    return d;
}

// Expected geometry, in the same order as the brace lists in przypadki, compared field by field
// with GeometriaRysunku. PT, DK, WG and DS are the expected etykieta rows. In every case below, S
// is 591 or 359 divided by a length, less przebiegi; for example, 591/4.6 - 4 goes with 4 passes.
struct Geometria
{
    double S;
    int przebiegi, y0, rs, rp, xL, xR, yH, yw, yb, wierszDK, koniecDK, PT, DK, WG, DS;
};

// One pixel check. tol is passed to near. Corners use 0, so a corner pixel must match exactly, and
// half-tone pixels at the edge of an outline get 30.
struct Sonda
{
    int x, y;
    QColor kolor;
    const char* co;
    int tol = 20;
};

// The text and top-left corner where a label is expected, checked by etykietaZgodna against a
// reference rendering.
struct Etykieta
{
    int x, y;
    QString tekst;
};

// One named case: input, expected geometry, pixel probes and label placements. nazwa also becomes
// the gtest name.
struct Przypadek
{
    const char* nazwa;
    DaneRysunku dane;
    Geometria g;
    std::vector<Sonda> sondy;
    std::vector<Etykieta> etykiety;
};

std::vector<Przypadek> przypadki()
{
    // Converts UTF-8 literals so that label texts compare as QString.
    const auto lbl = [](int x, int y, const char* t) { return Etykieta{x, y, QString::fromUtf8(t)}; };
    // In these expectations, PT, WG and DS labels sit 17 rows above their line and DK sits 16
    // above wierszDK (436 gives 420). Where the WG and DS boxes would overlap, one moves to the
    // row under its line. With WG at 2.45, the DS label goes to 235 under yb 234. With WG at 2.70,
    // the WG label goes to 244 under yw 243.
    return {
        {"defaults_eccentric_DN800",
         domyslne(),
         {591 / 4.6, 0, 50, 58, 27, 95, 265, 435, 178, 381, 436, 137, 33, 420, 161, 364},
         {
             {1, 50, kGreen, "ground line from the left edge"},
             {300, 50, kGreen, "ground line"},
             {300, 49, kHalfGreen, "ground line is 2 px"},
             {300, 47, kWhite, "above the ground line"},
             {0, 300, kDark, "frame left"},
             {358, 300, kDark, "frame right"},
             {180, 0, kDark, "frame top"},
             {100, 590, kDark, "frame bottom"},
             {0, 0, kDark, "frame corner, top left", 0},
             {358, 0, kDark, "frame corner, top right", 0},
             {0, 590, kDark, "frame corner, bottom left", 0},
             {358, 590, kDark, "frame corner, bottom right", 0},
             {5, 436, kGrey, "invert line, first dash"},
             {13, 436, kWhite, "invert line, gap after 12 on"},
             {20, 436, kGrey, "invert line, second dash"},
             {5, 435, kWhite, "invert line is one row"},
             {250, 177, kBlue, "groundwater line"},
             {257, 177, kWhite, "groundwater line gap"},
             {300, 177, kBlue, "groundwater line"},
             {300, 176, kWhite, "groundwater line is one row"},
             {250, 380, kGrey, "bottom line"},
             {257, 380, kWhite, "bottom line gap"},
             {250, 379, kWhite, "bottom line is one row"},
             {140, 55, kBlack, "cover, first column"},
             {219, 55, kBlack, "cover, last column"},
             {139, 55, kWhite, "left of the cover"},
             {220, 55, kWhite, "right of the cover"},
             {150, 50, kBlack, "cover over the ground line"},
             {150, 59, kBlack, "cover, last row"},
             {150, 60, kBlack, "slab top outline"},
             {150, 65, kLight, "slab"},
             {95, 65, kBlack, "slab left outline"},
             {264, 65, kBlack, "slab right outline"},
             {94, 65, kWhite, "left of the slab"},
             {265, 65, kWhite, "right of the slab"},
             {150, 75, kBlack, "slab bottom outline"},
             {95, 60, kBlack, "slab corner, top left", 0},
             {264, 60, kBlack, "slab corner, top right", 0},
             {95, 75, kBlack, "slab corner, bottom left", 0},
             {264, 75, kBlack, "slab corner, bottom right", 0},
             {150, 78, kWhite, "between the blocks"},
             {100, 85, kLight, "left block"},
             {95, 85, kBlack, "left block outer edge"},
             {120, 85, kBlack, "left block inner edge"},
             {100, 97, kBlack, "left block bottom"},
             {100, 98, kWhite, "under the left block"},
             {239, 85, kBlack, "right block inner edge"},
             {250, 85, kLight, "right block"},
             {264, 85, kBlack, "right block outer edge"},
             {265, 85, kWhite, "right of the right block"},
             {250, 98, kWhite, "under the right block"},
             {75, 65, kBlack, "dimension line"},
             {74, 65, kWhite, "dimension line is one column"},
             {72, 82, kBlack, "extension line start"},
             {93, 82, kBlack, "extension line"},
             {94, 82, kWhite, "extension line end point undrawn"},
             {122, 200, kBlack, "shaft left outline"},
             {237, 200, kBlack, "shaft right outline"},
             {150, 200, kGrey, "shaft"},
             {119, 200, kWhite, "left of the shaft"},
             {240, 200, kWhite, "right of the shaft"},
             {150, 82, kBlack, "shaft top"},
             {150, 79, kWhite, "above the shaft"},
             {200, 380, kBlack, "shaft bottom"},
             {200, 383, kWhite, "under the shaft"},
             {96, 400, kGrey, "pipe wall"},
             {110, 400, kWhite, "inside of the pipe"},
             {170, 400, kWhite, "inside of the pipe over the shaft"},
             {92, 400, kWhite, "left of the pipe"},
             {180, 45, kDark, "shaft axis"},
             {180, 200, kDark, "shaft axis over the shaft"},
             {180, 213, kGrey, "shaft axis gap"},
             {86, 396, kDark, "pipe axis start"},
             {85, 396, kWhite, "left of the pipe axis"},
             {188, 396, kDark, "pipe axis end"},
             {189, 396, kWhite, "right of the pipe axis, under the shaft"},
             {137, 350, kDark, "vertical pipe axis"},
             {137, 447, kDark, "vertical pipe axis end"},
             {137, 448, kWhite, "under the vertical pipe axis"},
         },
         {lbl(5, 33, "PT=0,00"), lbl(5, 420, "DK=-3,00"), lbl(297, 161, "WG=-1,00"), lbl(300, 364, "DS=-2,58"),
          lbl(65, 59, "Z")}},
        {"kinetowa_DN1000_sewer200",
         kinetowa1000(3.0, 0.0, "-3,00", "-3,10"),
         {591 / 4.6 - 4, 4, 50, 70, 26, 84, 276, 423, 174, 436, 422, 180, 33, 406, 157, 419},
         {
             {5, 422, kGrey, "invert line"},
             {13, 422, kWhite, "invert line gap"},
             {84, 65, kBlack, "slab left edge at column 84"},
             {83, 65, kWhite, "left of the slab"},
             {300, 435, kGrey, "bottom line 0.1 m below the invert"},
             {150, 435, kBlack, "shaft bottom"},
             {150, 430, kGrey, "no chamber without K"},
         },
         {lbl(5, 406, "DK=-3,00"), lbl(297, 157, "WG=-1,00"), lbl(300, 419, "DS=-3,10")}},
        {"kinetowa_DN1000_sewer200_K045",
         kinetowa1000(3.0, 0.45, "-3,00", "-3,45"),
         {591 / 5.05, 0, 50, 66, 25, 89, 271, 401, 167, 454, 400, 180, 33, 384, 150, 437},
         {
             {144, 55, kBlack, "cover, first column"},
             {215, 55, kBlack, "cover, last column"},
             {143, 55, kWhite, "left of the cover"},
             {216, 55, kWhite, "right of the cover"},
             {150, 58, kBlack, "cover, last row"},
             {150, 65, kLight, "slab"},
             {89, 65, kBlack, "slab left outline"},
             {270, 65, kBlack, "slab right outline"},
             {88, 65, kWhite, "left of the slab"},
             {271, 65, kWhite, "right of the slab"},
             {100, 80, kLight, "left block"},
             {112, 80, kBlack, "left block inner edge"},
             {100, 92, kBlack, "left block bottom"},
             {100, 93, kWhite, "under the left block"},
             {247, 80, kBlack, "right block inner edge"},
             {260, 80, kLight, "right block"},
             {271, 80, kWhite, "right of the right block"},
             {100, 378, kBlack, "band top"},
             {100, 390, kGrey, "band"},
             {100, 400, kBlack, "band bottom at the invert"},
             {100, 401, kWhite, "under the band"},
             {89, 390, kBlack, "band left edge"},
             {270, 390, kBlack, "band right edge"},
             {88, 390, kWhite, "left of the band"},
             {271, 390, kWhite, "right of the band"},
             {150, 378, kGrey, "shaft over the band"},
             {114, 300, kBlack, "shaft left outline"},
             {245, 300, kBlack, "shaft right outline"},
             {200, 300, kGrey, "shaft"},
             {111, 300, kWhite, "left of the shaft"},
             {248, 300, kWhite, "right of the shaft"},
             {150, 79, kBlack, "shaft top"},
             {150, 453, kBlack, "shaft bottom"},
             {150, 456, kWhite, "under the shaft"},
             {115, 420, kLight, "chamber from the column after the outline"},
             {243, 420, kLight, "chamber, last column"},
             {244, 420, kHalfOnGrey, "two columns short of the right outline", 30},
             {150, 403, kLight, "chamber top just under the invert"},
             {150, 402, kGrey, "shaft above the chamber"},
             {150, 451, kLight, "chamber, last row"},
             {150, 452, kHalfOnGrey, "two rows short of the bottom outline", 30},
             {180, 40, kDark, "shaft axis start"},
             {180, 464, kDark, "shaft axis end"},
             {180, 465, kWhite, "under the shaft axis"},
             {81, 389, kDark, "pipe axis start"},
             {80, 389, kWhite, "left of the pipe axis"},
             {279, 389, kDark, "pipe axis end"},
             {280, 389, kWhite, "right of the pipe axis"},
             {300, 453, kGrey, "bottom line"},
             {50, 400, kGrey, "invert line"},
             {60, 400, kWhite, "invert line gap"},
         },
         {lbl(5, 33, "PT=0,00"), lbl(5, 384, "DK=-3,00"), lbl(297, 150, "WG=-1,00"), lbl(300, 437, "DS=-3,45"),
          lbl(59, 58, "Z")}},
        {"osadnikowa_DN600_sewer160_K03",
         osadnikowa(0.6, 0.678, 0.3, "-2,80"),
         {591 / 4.4, 0, 50, 46, 28, 106, 254, 319, 184, 426, 318, 180, 33, 302, 167, 409},
         {
             {140, 55, kBlack, "cover of DN 600, first column"},
             {219, 55, kBlack, "cover of DN 600, last column"},
             {139, 55, kWhite, "left of the cover"},
             {220, 55, kWhite, "right of the cover"},
             {150, 60, kBlack, "cover, last row"},
             {150, 61, kBlack, "slab top outline"},
             {150, 65, kLight, "slab"},
             {110, 302, kGrey, "band"},
             {106, 302, kBlack, "band left edge"},
             {253, 302, kBlack, "band right edge"},
             {105, 302, kWhite, "left of the band"},
             {254, 302, kWhite, "right of the band"},
             {110, 298, kBlack, "band top"},
             {110, 318, kBlack, "band bottom"},
             {98, 308, kDark, "pipe axis start"},
             {97, 308, kWhite, "left of the pipe axis"},
             {262, 308, kDark, "pipe axis end"},
             {263, 308, kWhite, "right of the pipe axis"},
             {110, 308, kGrey, "pipe axis gap"},
             {134, 200, kBlack, "shaft left outline"},
             {225, 200, kBlack, "shaft right outline"},
             {150, 200, kGrey, "shaft"},
             {150, 84, kBlack, "shaft top"},
             {150, 386, kLight, "chamber from the settler's bottom"},
             {150, 385, kGrey, "shaft above the chamber"},
             {150, 423, kLight, "chamber, last row"},
             {135, 400, kLight, "chamber, first column"},
             {223, 400, kLight, "chamber, last column"},
             {150, 425, kBlack, "shaft bottom"},
             {300, 425, kGrey, "bottom line"},
         },
         {lbl(5, 302, "DK=-2,00"), lbl(297, 167, "WG=-1,00"), lbl(300, 409, "DS=-2,80"), lbl(76, 60, "Z")}},
        {"osadnikowa_DN700_without_chamber",
         osadnikowa(0.7, 0.788, 0.0, "-2,50"),
         {591 / 4.1, 0, 50, 57, 30, 93, 267, 338, 194, 410, 337, 180, 33, 321, 177, 393},
         {
             {135, 55, kBlack, "cover of 0.62 m, first column"},
             {224, 55, kBlack, "cover of 0.62 m, last column"},
             {134, 55, kWhite, "left of the cover"},
             {225, 55, kWhite, "right of the cover"},
             {150, 409, kBlack, "shaft bottom at the settler's bottom"},
             {150, 412, kWhite, "under the shaft"},
             {150, 400, kGrey, "no chamber"},
             {300, 409, kGrey, "bottom line"},
         },
         {lbl(300, 393, "DS=-2,50")}},
        {"kinetowa_DN2000_sewer1600_scaled_to_width",
         kinetowa2000(),
         {359 / 4.34 - 9, 9, 50, 80, 15, 85, 275, 271, 124, 279, 270, 180, 33, 254, 107, 262},
         {
             {85, 60, kBlack, "slab left edge at column 85"},
             {84, 60, kWhite, "left of the slab"},
         },
         {lbl(5, 254, "DK=-3,00")}},
        {"eccentric_DN2000_groundwater_2_30",
         ekscentryczna2000(2.30, "-2,30"),
         {359 / 4.52 - 8, 8, 50, 81, 15, 84, 276, 264, 214, 234, 265, 156, 33, 249, 197, 217},
         {
             {300, 213, kBlue, "groundwater line"},
             {300, 233, kGrey, "bottom line"},
         },
         {lbl(297, 197, "WG=-2,30"), lbl(300, 217, "DS=-2,58"), lbl(5, 249, "DK=-3,00")}},
        {"eccentric_DN2000_groundwater_2_45",
         ekscentryczna2000(2.45, "-2,45"),
         {359 / 4.52 - 8, 8, 50, 81, 15, 84, 276, 264, 225, 234, 265, 156, 33, 249, 208, 235},
         {
             {300, 224, kBlue, "groundwater line"},
             {300, 233, kGrey, "bottom line"},
         },
         {lbl(297, 208, "WG=-2,45"), lbl(300, 235, "DS=-2,58")}},
        {"eccentric_DN2000_groundwater_2_70",
         ekscentryczna2000(2.70, "-2,70"),
         {359 / 4.52 - 8, 8, 50, 81, 15, 84, 276, 264, 243, 234, 265, 156, 33, 249, 244, 217},
         {
             {300, 242, kBlue, "groundwater line"},
         },
         {lbl(297, 244, "WG=-2,70"), lbl(300, 217, "DS=-2,58")}},
        {"eccentric_DN2000_groundwater_at_the_bottom",
         ekscentryczna2000(2.58, "-2,58"),
         {359 / 4.52 - 8, 8, 50, 81, 15, 84, 276, 264, 234, 234, 265, 156, 33, 249, 217, 235},
         {
             {300, 233, kGrey, "bottom line over the groundwater line"},
         },
         {lbl(297, 217, "WG=-2,58"), lbl(300, 235, "DS=-2,58")}},
        {"groundwater_at_ground_level",
         zHw(0.0, "0,00"),
         {591 / 4.6, 0, 50, 58, 27, 95, 265, 435, 50, 381, 436, 137, 33, 420, 33, 364},
         {
             {185, 49, kBlue, "groundwater line one row above the ground line"},
             {175, 49, kHalfGreen, "it starts at the axis"},
         },
         {lbl(297, 33, "WG=0,00"), lbl(5, 33, "PT=0,00")}},
        {"groundwater_below_the_picture",
         zHw(5.0, "-5,00"),
         {591 / 4.6, 0, 50, 58, 27, 95, 265, 435, 692, 381, 436, 137, 33, 420, 675, 364},
         {},
         {lbl(300, 364, "DS=-2,58")}},
        {"deep_kinetowa_Hd_8_20",
         kinetowa1000(8.2, 0.0, "-8,20", "-8,30"),
         {591 / 9.8, 0, 48, 34, 13, 133, 227, 543, 108, 549, 542, 180, 31, 526, 91, 532},
         {
             {300, 48, kGreen, "ground line at P(0.8)"},
         },
         {lbl(103, 50, "Z"), lbl(5, 31, "PT=0,00")}},
        {"deep_kinetowa_Hd_15",
         kinetowa1000(15.0, 0.0, "-15,00", "-15,10"),
         {591 / 16.6, 0, 28, 20, 7, 153, 207, 562, 64, 566, 561, 180, 11, 545, 47, 549},
         {
             {175, 29, kBlack, "cover still drawn"},
             {170, 33, kLight, "slab still drawn"},
             {160, 100, kBlack, "shaft still drawn"},
             {180, 300, kDark, "shaft axis"},
         },
         {lbl(5, 11, "PT=0,00")}},
    };
}

// A label is right when its box holds exactly what the surface draws for that
// text at that place.
bool etykietaZgodna(const QImage& img, const Etykieta& e, std::string& blad)
{
    // Renders the same text alone on a blank canvas of picture size, so the reference holds
    // exactly what the surface draws for that text at that place.
    Canvas wzor(rysunek::kSzerokosc, rysunek::kWysokosc);
    wzor.text(e.x, e.y, e.tekst);
    const QImage ref = wzor.image();
    // The box is textWidth wide and a fixed 15 rows tall, starting at the label's corner.
    const int w = wzor.textWidth(e.tekst);
    for (int y = e.y; y < e.y + 15; ++y) {
        for (int x = e.x; x < e.x + w; ++x) {
            // Rows or columns outside the picture are skipped, so a label clipped at an edge still
            // passes on its visible part.
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
                continue;
            // Allows a difference of 2 per comparison. The first mismatching pixel is named in
            // blad and ends the check.
            if (!near(img, x, y, ref.pixelColor(x, y), 2)) {
                blad = "pixel " + std::to_string(x) + "," + std::to_string(y);
                return false;
            }
        }
    }
    return true;
}

// Gives gtest the case name for failure output instead of a byte dump of the struct.
void PrintTo(const Przypadek& p, std::ostream* os)
{
    *os << p.nazwa;
}

// Value-parameterised fixture; each Przypadek from przypadki runs both TEST_P bodies below.
class Przekroj : public testing::TestWithParam<Przypadek>
{
};

} // namespace

// Each row gives a scale, a length and the pixel count expected from pikseli.
TEST(Piksele, rounds_the_product_once_halves_to_even_and_saturates_far_outside)
{
    struct Wiersz
    {
        double S, v;
        int p;
    };
    // Worked: 591/4.6 × 0.8 = 102.78, which gives 103. 2.5 and 1.5 both give 2, and -0.5 gives 0
    // (halves go to even). Infinities, huge products and 2e9 clamp to ±1,000,000, and a NaN scale
    // gives 1,000,000. 999,999.4 is inside the bound and simply rounds to 999,999.
    const Wiersz wiersze[] = {
        {591 / 4.6, 0.8, 103},  {591 / 4.6, 0.333, 43}, {591 / 4.6, 2.367, 304}, {1, 0.5, 0},
        {1, 1.5, 2},            {1, 2.5, 2},            {1, -0.5, 0},            {1, -1.5, -2},
        {1, kInf, 1'000'000},   {1, -kInf, -1'000'000}, {1e300, 1e300, 1'000'000}, {1, -1e300, -1'000'000},
        {kNaN, 1, 1'000'000},   {0, kInf, 1'000'000},   {1, 999'999.4, 999'999}, {1, 2e9, 1'000'000},
    };
    for (const Wiersz& w : wiersze)
        EXPECT_EQ(pikseli(w.S, w.v), w.p) << "S=" << w.S << " v=" << w.v;
}

// Checks every geometry value, including the pass count and the four label rows, before any pixel
// is drawn.
TEST_P(Przekroj, geometry_follows_the_scale_and_the_label_rule)
{
    const Przypadek& p = GetParam();
    const GeometriaRysunku g = geometriaRysunku(p.dane);
    // S is a double from a division, so it is compared within 1e-9; the remaining values are whole
    // pixels and must match exactly.
    EXPECT_NEAR(g.S, p.g.S, 1e-9);
    EXPECT_EQ(g.przebiegi, p.g.przebiegi);
    EXPECT_EQ(g.y0, p.g.y0);
    EXPECT_EQ(g.rs, p.g.rs);
    EXPECT_EQ(g.rp, p.g.rp);
    EXPECT_EQ(g.xL, p.g.xL);
    EXPECT_EQ(g.xR, p.g.xR);
    EXPECT_EQ(g.yH, p.g.yH);
    EXPECT_EQ(g.yw, p.g.yw);
    EXPECT_EQ(g.yb, p.g.yb);
    EXPECT_EQ(g.wierszDK, p.g.wierszDK);
    EXPECT_EQ(g.koniecDK, p.g.koniecDK);
    EXPECT_EQ(g.etykietaPT, p.g.PT);
    EXPECT_EQ(g.etykietaDK, p.g.DK);
    EXPECT_EQ(g.etykietaWG, p.g.WG);
    EXPECT_EQ(g.etykietaDS, p.g.DS);
}

// Draws the picture and checks each probe's colour and each label against a reference rendering.
TEST_P(Przekroj, pixels_show_lines_figure_and_labels_where_the_geometry_puts_them)
{
    const Przypadek& p = GetParam();
    const QImage img = rysujPrzekroj(p.dane);
    // Fatal on a wrong size, so that no probe reads outside the picture.
    ASSERT_EQ(img.size(), QSize(359, 591));
    for (const Sonda& s : p.sondy)
        EXPECT_TRUE(near(img, s.x, s.y, s.kolor, s.tol))
            << s.co << " at (" << s.x << "," << s.y << "): " << qPrintable(img.pixelColor(s.x, s.y).name());
    for (const Etykieta& e : p.etykiety) {
        std::string blad;
        EXPECT_TRUE(etykietaZgodna(img, e, blad))
            << qPrintable(e.tekst) << " at (" << e.x << "," << e.y << "): " << blad;
    }
}

// Names each instantiated test after nazwa. gtest requires these names to be unique and made only
// of letters, digits and underscores, as all table names are.
INSTANTIATE_TEST_SUITE_P(PrzypadkiWzorcowe, Przekroj, testing::ValuesIn(przypadki()),
                         [](const testing::TestParamInfo<Przypadek>& info) { return std::string(info.param.nazwa); });

// Groundwater at 5 m puts yw at 692, beyond the 591 rows, as the table case with the same input
// expects.
TEST(Rysunek, labels_and_lines_beyond_the_picture_are_clipped_away)
{
    // Groundwater at 5 m: line and label lie below the picture.
    const QImage img = rysujPrzekroj(zHw(5.0, "-5,00"));
    // Scans every pixel with a wide tolerance of 40, so no blue line remnant or blue-tinted pixel
    // may appear anywhere.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_FALSE(near(img, x, y, kBlue, 40)) << "groundwater colour at " << x << "," << y;
}

TEST(Rysunek, shallow_scale_draws_neither_dimension_mark_nor_Z)
{
    // Hd 15: P(0.25) = 9; the mark would stand at column 133, the "Z" at 123.
    const QImage img = rysujPrzekroj(kinetowa1000(15.0, 0.0, "-15,00", "-15,10"));
    // The region covers columns 100 to 150 and rows 30 to 45, where both the mark at column 133
    // and the "Z" at 123 would fall.
    for (int y = 30; y < 46; ++y)
        for (int x = 100; x < 151; ++x)
            ASSERT_TRUE(near(img, x, y, kWhite, 10)) << x << "," << y;

    // Hd 8.20: P(0.25) = 15, the mark is drawn.
    const QImage deep = rysujPrzekroj(kinetowa1000(8.2, 0.0, "-8,20", "-8,30"));
    EXPECT_TRUE(near(deep, 113, 55, kBlack, 20)); // dimension line at xL - 20
}

// For both K values, the picture of Inny must equal the kinetowa picture pixel for pixel. K 0
// draws no chamber; K 0.45 does.
TEST(Rysunek, unknown_type_is_drawn_as_kinetowa)
{
    for (const double K : {0.0, 0.45}) {
        DaneRysunku kinetowa = kinetowa1000(3.0, K, "-3,00", "-3,45");
        DaneRysunku inny = kinetowa;
        inny.rodzaj = RodzajStudni::Inny;
        EXPECT_EQ(rysujPrzekroj(inny), rysujPrzekroj(kinetowa)) << "K " << K;
    }
}

// Each of the four types is crossed with seven values, and each combination gives eight inputs, so
// 224 states in all. Seven states change one field, and one changes them all, plus Dn and H.
TEST(Rysunek, redraw_completes_for_every_extreme_input)
{
    const double skrajne[] = {kNaN, kInf, -kInf, 1e300, -1e300, -2.5, 0.0};
    double DaneRysunku::*const pola[] = {&DaneRysunku::Hd, &DaneRysunku::Hw, &DaneRysunku::K,
                                         &DaneRysunku::Hos, &DaneRysunku::Dz, &DaneRysunku::Dzk,
                                         &DaneRysunku::dk};
    std::vector<DaneRysunku> stany;
    for (const RodzajStudni rodzaj : {RodzajStudni::Ekscentryczna, RodzajStudni::Kinetowa,
                                      RodzajStudni::Osadnikowa, RodzajStudni::Inny}) {
        for (const double v : skrajne) {
            DaneRysunku wszystkie = domyslne();
            wszystkie.rodzaj = rodzaj;
            for (auto pole : pola) {
                DaneRysunku d = domyslne();
                d.rodzaj = rodzaj;
                d.*pole = v;
                // Recomputes H from the changed Hd or dk by the same rule as domyslne, so that a
                // single-field state stays consistent with the window's inputs.
                d.H = d.Hd - 0.7 * d.dk;
                stany.push_back(d);
                wszystkie.*pole = v;
            }
            // The all-fields state sets Dn and H straight to the extreme value as well, with no
            // rule linking them.
            wszystkie.Dn = v;
            wszystkie.H = v;
            stany.push_back(wszystkie);
        }
    }

    // How long the far-outside shapes take is the benchmarks' business.
    for (const DaneRysunku& d : stany) {
        const GeometriaRysunku g = geometriaRysunku(d);
        // The label-room loop must stay within its pass limit and the picture must keep its fixed
        // size, whatever the input.
        EXPECT_LE(g.przebiegi, rysunek::kMaxPrzebiegow);
        const QImage img = rysujPrzekroj(d);
        ASSERT_EQ(img.size(), QSize(359, 591));
    }
}

// Two inputs where lowering the scale cannot make room, so the loop must stop at the limit rather
// than run on.
TEST(Rysunek, label_room_loop_stops_when_the_scale_can_no_longer_help)
{
    DaneRysunku d = domyslne();
    d.Dz = kNaN; // the shaft width never shrinks
    // A NaN shaft width keeps every width comparison false, so each pass fails and the count
    // reaches kMaxPrzebiegow.
    EXPECT_EQ(geometriaRysunku(d).przebiegi, rysunek::kMaxPrzebiegow);

    // Depth extent just above -1.6 m and a hair-thin shaft: S near 6e14,
    // where lowering it by one changes nothing.
    d = domyslne();
    d.rodzaj = RodzajStudni::Kinetowa;
    d.Dz = 1e-13;
    d.Hd = -1.6 + 1e-12;
    d.K = 0;
    // At a scale near 6e14, one unit is below the double's resolution, so S - 1 equals S and only
    // the pass limit ends the loop.
    const GeometriaRysunku g = geometriaRysunku(d);
    EXPECT_GT(g.S, 1e14);
    EXPECT_EQ(g.przebiegi, rysunek::kMaxPrzebiegow);
    EXPECT_EQ(rysujPrzekroj(d).size(), QSize(359, 591));
}

// Writes over a file that already holds text, then checks that a JPEG of the right size and
// colours comes back.
TEST(Jpeg, written_picture_reads_back_as_359_by_591_jpeg)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rysunek.jpg"));
    {
        // The earlier content is not a picture, so reading back a JPEG proves that the file was
        // replaced.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("not a picture");
    }
    zapiszJpeg(rysujPrzekroj(domyslne()), path);

    QImageReader reader(path);
    // The reader must recognise JPEG data in the file.
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage back = reader.read();
    ASSERT_EQ(back.size(), QSize(359, 591));
    // JPEG is lossy, so colours are compared with tolerances between 20 and 40 instead of exactly.
    EXPECT_TRUE(near(back, 160, 55, kBlack, 40));
    EXPECT_TRUE(near(back, 150, 200, kGrey, 30));
    EXPECT_TRUE(near(back, 300, 300, kWhite, 20));
    // Exactly one file remains in the folder, so writing leaves no other files behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("rysunek.jpg")});
}

// A directory with the picture's name blocks the write. The error must name the path, and the
// directory and its content must survive.
TEST(Jpeg, directory_in_the_way_raises_file_error_and_stays_untouched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rysunek.jpg"));
    // Creates a directory where the file should go, with keep.txt inside so that any removal or
    // change would show.
    ASSERT_TRUE(QDir().mkpath(path));
    {
        QFile inside(path + QStringLiteral("/keep.txt"));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.write("keep");
    }

    std::optional<BladPliku> blad;
    try {
        zapiszJpeg(rysujPrzekroj(domyslne()), path);
    } catch (const BladPliku& e) {
        blad = e;
    }
    ASSERT_TRUE(blad.has_value()) << "no file error";
    // The path must appear in what() and equal path(), so the caller can tell which file failed.
    EXPECT_NE(std::string(blad->what()).find(path.toStdString()), std::string::npos) << blad->what();
    EXPECT_EQ(blad->path(), path);
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Checks both folders: keep.txt is still the directory's only entry, and the directory is the
    // parent's only entry.
    EXPECT_EQ(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("keep.txt")});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("rysunek.jpg")});
}

// Two failing writes: an unknown extension with a file already in place, and a parent folder that
// does not exist.
TEST(Jpeg, failed_write_leaves_the_earlier_file_as_it_was)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No writer for this extension: encoding fails before the file is touched.
    const QString path = dir.filePath(QStringLiteral("rysunek.nieznany"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // After the throw, the earlier file must still read "earlier".
    EXPECT_THROW(zapiszJpeg(rysujPrzekroj(domyslne()), path), BladPliku);
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));

    // The subfolder "brak" was never created, so the write must fail with BladPliku.
    EXPECT_THROW(zapiszJpeg(rysujPrzekroj(domyslne()), dir.filePath(QStringLiteral("brak/rysunek.jpg"))), BladPliku);
}

namespace {

// The file error's text of writing the picture, empty when it was written.
QString bladZapisu(const QImage& obraz, const QString& path)
{
    // Turns the outcome into text, so a child run can report back "" on success or the error
    // message on failure.
    try {
        zapiszJpeg(obraz, path);
        return QString();
    } catch (const BladPliku& e) {
        return QString::fromUtf8(e.what());
    }
}

}

// Writing under a file-size limit must fail with the file error and keep the earlier bytes.
TEST(Jpeg, full_disk_raises_file_error_and_leaves_the_earlier_file_untouched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage obraz = rysujPrzekroj(domyslne());
    const QString path = dir.filePath(QStringLiteral("rysunek.jpg"));
    // A first real write gives the JPEG's size, which sets the second limit.
    zapiszJpeg(obraz, path);
    const qint64 size = QFileInfo(path).size();
    // "earlier picture" repeated 1000 times gives 15,000 bytes, used as earlier content that a
    // partial write would visibly change.
    const QByteArray earlier = QByteArray("earlier picture").repeated(1000);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(earlier), earlier.size());
    }

    // A limit of 100 bytes stops the write almost at once; size - 100 lets it nearly finish.
    for (const qint64 room : {qint64(100), size - 100}) {
        SCOPED_TRACE(room);
        // The limit is set for the run inside runWithFileSizeLimit. The test checks that the run
        // finished and reads back its message.
        const testsupport::ChildRun run =
            testsupport::runWithFileSizeLimit(static_cast<rlim_t>(room), [&] { return bladZapisu(obraz, path); });
        ASSERT_TRUE(run.finished);
        // The expected message names the path in quotes.
        EXPECT_EQ(run.message, QStringLiteral("Unable to create file \"%1\"").arg(path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), earlier);
        // Hidden entries are listed too, so a leftover hidden file next to the picture would fail
        // the check.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("rysunek.jpg")});
    }
}

// A user who is not root keeps the picture read-only: the user's own, or
// another user's in a folder everyone may write. Neither is replaced.
TEST(Jpeg, read_only_file_of_a_user_who_is_not_root_raises_file_error_and_stays_as_it_is)
{
    // The write runs as an unprivileged user: first on the user's own read-only file, then on
    // another user's file.
    const QImage obraz = rysujPrzekroj(domyslne());
    const testsupport::User user = testsupport::unprivilegedUser();
    for (const bool ownFile : {true, false}) {
        SCOPED_TRACE(ownFile ? "own file" : "another user's file");
        // The own-file pass runs first. When not run as root, GTEST_SKIP ends the test before the
        // second pass, with the first already checked.
        if (!ownFile && !testsupport::runsAsRoot())
            GTEST_SKIP() << "own file checked; a file of another user takes root to make";
        const QByteArray earlier = QByteArray("earlier picture").repeated(1000);
        const testsupport::ReadOnlyFile file(QStringLiteral("rysunek.jpg"), earlier, user, ownFile);
        // An empty error means that the read-only file, with its owner and folder, was set up.
        ASSERT_EQ(file.error(), "");
        const QString& path = file.path();

        // The child first switches to the user, then tries the write and returns the error text.
        const testsupport::ChildRun run = testsupport::runInChild([&] { return testsupport::becomeUser(user); },
                                                                  [&] { return bladZapisu(obraz, path); });
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.message, QStringLiteral("Unable to create file \"%1\"").arg(path));
        // The content must still be the 15,000 earlier bytes, and the folder must hold nothing
        // else.
        EXPECT_EQ(testsupport::readFile(path), earlier);
        EXPECT_EQ(testsupport::entries(file.folder()), QStringList{QStringLiteral("rysunek.jpg")});
    }
}
