/*
 * Answers manhole catalogue look-ups from constant tables keyed by DN text and class. A class has
 * its text in kKlasy and its number in kNumery at the same position. numerKlasy maps text to
 * number, and indeksKlasy maps a number to the cell index in a row's klasy. A cell with srednica 0
 * stands for no entry, and both the diameter and the weight look-ups answer nullopt for it.
 */
#include "statyka/model/katalogstudni.h"

#include <array>

namespace {

struct Komorka
{
    int srednica = 0;  // 0: no entry
    double waga = 0;
};

struct WierszKataloguStudni
{
    const char16_t* dn;
    // Index i holds the class named by kKlasy[i] and numbered by kNumery[i].
    std::array<Komorka, 7> klasy;  // SN2, SN4, SN6, SN8, SN10, SN12, SN16
};

constexpr std::array<const char16_t*, 7> kKlasy = {u"SN2", u"SN4", u"SN6", u"SN8", u"SN10", u"SN12", u"SN16"};
constexpr std::array<int, 7> kNumery = {2, 4, 6, 8, 10, 12, 16};

const std::array<WierszKataloguStudni, 15> kKatalog = {{
    {u"300", {{{350, 7}, {350, 8}, {350, 9}, {350, 10}, {350, 11}, {356, 12}, {356, 13}}}},
    {u"400", {{{440, 8}, {440, 11}, {440, 14}, {446, 15}, {446, 18}, {462, 22.5}, {462, 25}}}},
    {u"500", {{{540, 12}, {540, 15.5}, {546, 16}, {566, 22}, {566, 26}, {566, 28}, {578, 30}}}},
    {u"600", {{{646, 19.5}, {666, 24}, {666, 26}, {678, 29}, {678, 33}, {688, 40}, {700, 44}}}},
    {u"700", {{{746, 25}, {766, 30}, {778, 33}, {788, 37}, {788, 43}, {800, 47}, {824, 50}}}},
    {u"800", {{{866, 33}, {878, 35.5}, {878, 41}, {900, 44}, {900, 55}, {924, 65}, {924, 70}}}},
    {u"900", {{{966, 40}, {978, 44}, {1000, 50}, {1000, 60}, {1000, 65}, {1024, 83}, {1024, 90}}}},
    {u"1000", {{{1078, 42}, {1100, 54}, {1100, 62}, {1124, 64}, {1124, 76}, {1150, 90}, {1170, 115}}}},
    {u"1050", {{{1128, 50}, {1138, 58}, {1150, 67}, {1174, 72}, {1174, 80}, {1200, 94}, {1220, 120}}}},
    {u"1200", {{{1300, 60}, {1330, 79}, {1350, 93}, {1350, 105}, {1350, 120}, {1370, 143}, {1390, 180}}}},
    {u"1400", {{{1500, 100}, {1550, 102}, {1570, 124}, {1570, 148}, {1590, 155}, {1610, 200}, {1630, 210}}}},
    {u"1500", {{{1650, 110}, {1650, 120}, {1670, 132}, {1690, 150}, {1710, 165}, {1730, 210}, {1760, 230}}}},
    {u"1600", {{{1750, 130}, {1750, 136}, {1770, 155}, {1790, 170}, {1810, 180}, {1830, 215}, {1860, 245}}}},
    {u"1800", {{{1970, 150}, {1990, 170}, {1990, 185}, {2010, 240}, {2010, 270}, {2060, 316}, {2060, 336}}}},
    {u"2000", {{{2170, 155}, {2230, 190}, {2230, 240}, {2260, 280}, {2260, 310}, {2260, 330}, {0, 0}}}},
}};

const WierszKataloguStudni* wiersz(const QString& dn)
{
    for (const auto& w : kKatalog)
        if (dn == QStringView(w.dn))
            return &w;
    return nullptr;
}

// Returns the position of a class number, so srednicaZewnetrzna(dn, 8) reads the fourth cell. A
// number not in kNumery, such as 3, gives nullopt.
std::optional<std::size_t> indeksKlasy(int numer)
{
    for (std::size_t i = 0; i < kNumery.size(); ++i)
        if (kNumery[i] == numer)
            return i;
    return std::nullopt;
}

QStringList zTablicy(std::initializer_list<const char16_t*> items)
{
    QStringList out;
    for (const char16_t* s : items)
        out << QString::fromUtf16(s);
    return out;
}

}  // namespace

namespace KatalogStudni {

// Each call builds a new list in display order. Inny breaks out of the switch to the empty list.
QStringList listaDN(RodzajStudni r)
{
    switch (r) {
    case RodzajStudni::Ekscentryczna:
        return zTablicy({u"800", u"900", u"1000", u"1050", u"1200", u"1400", u"1500", u"1600", u"1800", u"2000"});
    case RodzajStudni::Kinetowa:
    case RodzajStudni::Osadnikowa:
        return zTablicy({u"300", u"400", u"500", u"600", u"700", u"800", u"900", u"1000", u"1200", u"1400",
                         u"1500", u"1600", u"1800", u"2000"});
    case RodzajStudni::Inny:
        break;
    }
    return {};
}

QStringList listaKlas(double dnMm)
{
    QStringList out;
    // Compares the numeric DN, so 2000 loses the last class, SN16, and gets six items. Every other
    // value, even one not in the catalogue, gets all seven.
    const std::size_t ile = dnMm == 2000 ? 6 : 7;
    for (std::size_t i = 0; i < ile; ++i)
        out << QString::fromUtf16(kKlasy[i]);
    return out;
}

std::optional<int> numerKlasy(const QString& klasa)
{
    for (std::size_t i = 0; i < kKlasy.size(); ++i)
        if (klasa == QStringView(kKlasy[i]))
            return kNumery[i];
    return std::nullopt;
}

std::optional<int> srednicaZewnetrzna(const QString& dn, int klasa)
{
    const WierszKataloguStudni* w = wiersz(dn);
    const auto i = indeksKlasy(klasa);
    if (!w || !i || w->klasy[*i].srednica == 0)
        return std::nullopt;
    return w->klasy[*i].srednica;
}

std::optional<double> wagaTrzonu(const QString& dn, const QString& klasa)
{
    const WierszKataloguStudni* w = wiersz(dn);
    const auto numer = numerKlasy(klasa);
    if (!w || !numer)
        return std::nullopt;
    // numerKlasy returns only values taken from kNumery, so indeksKlasy finds the number and the
    // optional is not empty here.
    const Komorka& k = w->klasy[*indeksKlasy(*numer)];
    // The check is on the diameter, not the weight: the empty cell {0, 0} of DN 2000 SN16 gives
    // nullopt.
    if (k.srednica == 0)
        return std::nullopt;
    return k.waga;
}

QString tekstSrednicy(int mm, QChar decimal)
{
    // Appends one zero decimal after the given separator: 1124 with ',' gives "1124,0".
    return QString::number(mm) + decimal + QLatin1Char('0');
}

}  // namespace KatalogStudni
