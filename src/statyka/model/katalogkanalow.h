// The sewer pipe catalogue: outer diameter and weight per metre by sewer DN,
// and the sewer DN lists the window offers (fixed, interim, ListaKanalow).
// Constant data and look-ups only.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace KatalogKanalow {

// Outer diameter in mm; exact text match.
std::optional<int> srednicaZewnetrzna(const QString& dn);

// Pipe weight wp in kg/m; none for the small pipes and "630".
std::optional<double> wagaRury(const QString& dn);

// Sewer list of "Ekscentryczna": "600" .. "2000", 12 items.
QStringList listaStala();

// Placeholder list put in while the type changes: "110", "160", "200", "250".
QStringList listaPrzejsciowa();

// ListaKanalow: sewer list of "Kinetowa" and "Osadnikowa" for a manhole DN.
std::optional<QStringList> listaKanalow(const QString& dnStudni);

}
