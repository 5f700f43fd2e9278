// The section drawing over any check state: every number may be NaN, an
// infinity, negative or huge, and the texts anything. The drawing always
// completes (libFuzzer's -timeout turns a hang into a failure) on a picture
// of 359 x 591.
//
// Input: one byte for the type, nine doubles as raw bytes (Dn, Dz, Dzk, dk,
// Hd, Hos, K, H, Hw), then the four level texts in UTF-8, split at '\n'.
#include "statyka/rysunek/rysunek.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kNumbers = 9;
    if (size < 1 + kNumbers * sizeof(double))
        return 0;
    DaneRysunku d;
    constexpr RodzajStudni kRodzaje[] = {RodzajStudni::Ekscentryczna, RodzajStudni::Kinetowa,
                                         RodzajStudni::Osadnikowa, RodzajStudni::Inny};
    d.rodzaj = kRodzaje[data[0] % 4];
    double* pola[kNumbers] = {&d.Dn, &d.Dz, &d.Dzk, &d.dk, &d.Hd, &d.Hos, &d.K, &d.H, &d.Hw};
    for (std::size_t i = 0; i < kNumbers; ++i)
        std::memcpy(pola[i], data + 1 + i * sizeof(double), sizeof(double));
    const std::size_t offset = 1 + kNumbers * sizeof(double);
    const QStringList teksty = QString::fromUtf8(reinterpret_cast<const char*>(data + offset),
                                                 qsizetype(size - offset)).split(u'\n');
    QString* etykiety[] = {&d.PT, &d.DK, &d.WG, &d.DS};
    for (qsizetype i = 0; i < 4 && i < teksty.size(); ++i)
        *etykiety[i] = teksty[i].left(64);

    const GeometriaRysunku g = geometriaRysunku(d);
    if (g.przebiegi > rysunek::kMaxPrzebiegow)
        std::abort();
    const QImage obraz = rysujPrzekroj(d);
    if (obraz.width() != rysunek::kSzerokosc || obraz.height() != rysunek::kWysokosc)
        std::abort();
    return 0;
}
