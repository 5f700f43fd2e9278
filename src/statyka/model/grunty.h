// The backfill soils: the six built-in rows as fixed texts, the list's last
// item and the shape of the one soil the user enters. Writing the soil edits
// and the user soil panel belong to the window.
#pragma once

#include <QString>

#include <array>

// Parameter texts with the decimal comma, exactly as the table holds them.
struct GruntZasypki
{
    QString nazwa, gestosc, kohezja, porowatosc, katTarcia;
};

const std::array<GruntZasypki, 6>& gruntyWbudowane();

// Seventh item of the soil list while no user soil exists.
QString dodajInnyGrunt();

struct GruntUzytkownika
{
    QString nazwa;
    double kohezja = 0, porowatosc = 0, katTarcia = 0, gestosc = 0;
};
