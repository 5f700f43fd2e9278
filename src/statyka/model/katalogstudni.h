// The manhole catalogue: DN lists per type, class lists per DN, and per DN and
// class the shaft's outer diameter and weight per metre. Constant data and
// look-ups only; filling the window's lists is the window's job.
#pragma once

#include "statyka/model/rodzaj.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace KatalogStudni {

// DN items offered for a type, in list order; empty for Inny.
QStringList listaDN(RodzajStudni r);

// Classes offered for a DN, chosen by its numeric value: 2000 has no "SN16".
QStringList listaKlas(double dnMm);

// "SN2" .. "SN16" (exact text) to 2 .. 16.
std::optional<int> numerKlasy(const QString& klasa);

// Outer diameter in mm; the DN matches by exact text.
std::optional<int> srednicaZewnetrzna(const QString& dn, int klasa);

// Shaft weight ws in kg/m; DN and class match by exact text.
std::optional<double> wagaTrzonu(const QString& dn, const QString& klasa);

// The outer-diameter text of the field: 900 -> "900" + decimal + "0".
QString tekstSrednicy(int mm, QChar decimal);

}
