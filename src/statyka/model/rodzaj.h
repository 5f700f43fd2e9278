// The manhole type as the type list names it. Owns only the mapping of the
// list text to the enum; the lists themselves live in the catalogues.
#pragma once

#include <QString>

enum class RodzajStudni { Ekscentryczna, Kinetowa, Osadnikowa, Inny };

// Exact, case-sensitive comparison; any other text is Inny.
RodzajStudni rodzajStudni(const QString& text);
