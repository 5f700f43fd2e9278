/*
 * Maps the type list's text to RodzajStudni by exact match, so a differently cased or padded text
 * becomes Inny.
 */
#include "statyka/model/rodzaj.h"

RodzajStudni rodzajStudni(const QString& text)
{
    if (text == QStringLiteral("Ekscentryczna"))
        return RodzajStudni::Ekscentryczna;
    if (text == QStringLiteral("Kinetowa"))
        return RodzajStudni::Kinetowa;
    if (text == QStringLiteral("Osadnikowa"))
        return RodzajStudni::Osadnikowa;
    return RodzajStudni::Inny;
}
