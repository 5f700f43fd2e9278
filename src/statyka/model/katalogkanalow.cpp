/*
 * Answers sewer pipe look-ups by DN text from constant tables. wiersz scans kKatalog for an exact
 * text match, and the public functions read the diameter or weight from the row found. The offered
 * lists are built as new QStringLists on each call. listaKanalow takes a prefix of kSekwencja
 * whose length kDlugosci gives per manhole DN.
 */
#include "statyka/model/katalogkanalow.h"

#include <array>

namespace {

struct WierszKataloguKanalow
{
    const char16_t* dn;
    int srednica;
    double waga;  // 0: no weight
};

// The DN text and the outer diameter need not agree: "300" gives 315, and "600" and "630" both
// give 666.
const std::array<WierszKataloguKanalow, 30> kKatalog = {{
    {u"110", 110, 0},    {u"125", 125, 0},    {u"140", 140, 0},      {u"160", 160, 0},
    {u"180", 180, 0},    {u"200", 200, 0},    {u"225", 225, 0},      {u"250", 250, 0},
    {u"280", 280, 0},    {u"300", 315, 0},    {u"315", 315, 0},      {u"350", 355, 0},
    {u"355", 355, 0},    {u"400", 400, 0},    {u"450", 450, 0},      {u"500", 500, 0},
    {u"560", 560, 0},    {u"600", 666, 19.5}, {u"630", 666, 0},      {u"700", 788, 25},
    {u"800", 900, 33},   {u"900", 1000, 40},  {u"1000", 1124, 42},   {u"1050", 1174, 50},
    {u"1200", 1350, 60}, {u"1400", 1570, 100}, {u"1500", 1690, 110}, {u"1600", 1790, 130},
    {u"1800", 2010, 150}, {u"2000", 2260, 155},
}};

constexpr std::array<const char16_t*, 28> kSekwencja = {
    u"110", u"125", u"140", u"160", u"180", u"200", u"225", u"250", u"280", u"300",
    u"315", u"350", u"355", u"400", u"450", u"500", u"560", u"600", u"630", u"700",
    u"800", u"900", u"1000", u"1050", u"1200", u"1400", u"1500", u"1600",
};

struct DlugoscListy
{
    const char16_t* dnStudni;
    int n;
};

constexpr std::array<DlugoscListy, 14> kDlugosci = {{
    {u"300", 8},   {u"400", 11},  {u"500", 14},  {u"600", 16},  {u"700", 17},  {u"800", 19},  {u"900", 20},
    {u"1000", 21}, {u"1200", 22}, {u"1400", 23}, {u"1500", 25}, {u"1600", 26}, {u"1800", 27}, {u"2000", 28},
}};

// Returns a pointer into the static table, valid for the whole run, or nullptr when no row's text
// matches exactly.
const WierszKataloguKanalow* wiersz(const QString& dn)
{
    for (const auto& w : kKatalog)
        if (dn == QStringView(w.dn))
            return &w;
    return nullptr;
}

}  // namespace

namespace KatalogKanalow {

std::optional<int> srednicaZewnetrzna(const QString& dn)
{
    if (const auto* w = wiersz(dn))
        return w->srednica;
    return std::nullopt;
}

std::optional<double> wagaRury(const QString& dn)
{
    const auto* w = wiersz(dn);
    // A zero weight means no entry, so "630" yields nullopt while "600" yields 19.5.
    if (!w || w->waga == 0)
        return std::nullopt;
    return w->waga;
}

QStringList listaStala()
{
    QStringList out;
    for (const char16_t* s : {u"600", u"700", u"800", u"900", u"1000", u"1050", u"1200", u"1400", u"1500",
                              u"1600", u"1800", u"2000"})
        out << QString::fromUtf16(s);
    return out;
}

QStringList listaPrzejsciowa()
{
    return {QStringLiteral("110"), QStringLiteral("160"), QStringLiteral("200"), QStringLiteral("250")};
}

std::optional<QStringList> listaKanalow(const QString& dnStudni)
{
    // Each n is at most 28, the length of kSekwencja, so the index stays in range. A manhole "300"
    // gets the eight items "110" to "280"; an unlisted DN gets nullopt.
    for (const auto& d : kDlugosci) {
        if (dnStudni != QStringView(d.dnStudni))
            continue;
        QStringList out;
        for (int i = 0; i < d.n; ++i)
            out << QString::fromUtf16(kSekwencja[static_cast<std::size_t>(i)]);
        return out;
    }
    return std::nullopt;
}

}  // namespace KatalogKanalow
