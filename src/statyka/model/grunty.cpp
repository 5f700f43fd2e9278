/*
 * Supplies the built-in backfill soil table and the label of the soil list's extra item as
 * constant texts. The table is a function-local static, built on the first call and returned by
 * reference, so every caller shares one array.
 */
#include "statyka/model/grunty.h"

const std::array<GruntZasypki, 6>& gruntyWbudowane()
{
    // Values stay as texts with the decimal comma, in the field order nazwa, gestosc, kohezja,
    // porowatosc, katTarcia.
    static const std::array<GruntZasypki, 6> grunty = {{
        {QString::fromUtf8("żwiry i pospółki"), QStringLiteral("19,0"), QStringLiteral("0,0"), QStringLiteral("15"),
         QStringLiteral("37,0")},
        {QString::fromUtf8("piaski grube i średnie"), QStringLiteral("18,5"), QStringLiteral("0,0"),
         QStringLiteral("15"), QStringLiteral("32,0")},
        {QString::fromUtf8("piaski drobne i pylaste"), QStringLiteral("17,5"), QStringLiteral("0,0"),
         QStringLiteral("15"), QStringLiteral("30,0")},
        {QString::fromUtf8("gliny piaszczyste"), QStringLiteral("20,0"), QStringLiteral("16,9"), QStringLiteral("15"),
         QStringLiteral("20,0")},
        {QString::fromUtf8("gliny"), QStringLiteral("20,0"), QStringLiteral("27,2"), QStringLiteral("15"),
         QStringLiteral("16,0")},
        {QString::fromUtf8("iły"), QStringLiteral("18,5"), QStringLiteral("34,8"), QStringLiteral("15"),
         QStringLiteral("6,0")},
    }};
    return grunty;
}

QString dodajInnyGrunt()
{
    return QStringLiteral("dodaj inny grunt");
}
