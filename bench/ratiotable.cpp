/*
 * Formats the closing table's rows in fixed columns, prints them under a header and, when
 * VV_BENCH_TABLE is set, appends them to that file.
 */
#include "ratiotable.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace vvbench {

std::string tableHeader()
{
    return tableRow("case / baseline", "case", "baseline", "ratio", "aim", false);
}

std::string tableRow(const std::string& label, const std::string& caseText, const std::string& baseText,
                     const std::string& ratioText, const std::string& aimText, bool aboveAim)
{
    char buf[256];
    // The label is padded to 62 columns and the times to 11. Output longer than 255 characters is
    // cut by snprintf.
    std::snprintf(buf, sizeof buf, "%-62s %11s %11s %8s %8s%s\n", label.c_str(), caseText.c_str(),
                  baseText.c_str(), ratioText.c_str(), aimText.c_str(), aboveAim ? "  ABOVE AIM" : "");
    return buf;
}

std::string ratioRow(const std::string& label, const std::string& caseText, const std::string& baseText,
                     double ratio, double aim)
{
    char r[32];
    std::snprintf(r, sizeof r, "%.2fx", ratio);
    char a[32] = "-";
    if (aim > 0)
        std::snprintf(a, sizeof a, "%.1fx", aim);
    // Marked only when an aim is given and the ratio is above it or is NaN.
    return tableRow(label, caseText, baseText, r, a, aim > 0 && !(ratio <= aim));
}

void printTable(const std::string& rows)
{
    std::printf("\n%s%s", tableHeader().c_str(), rows.c_str());
    std::fflush(stdout);
    const char* shared = std::getenv("VV_BENCH_TABLE");
    if (!shared || !*shared)
        return;
    // The header is written only into a missing or empty file, so rows appended by several
    // programs share one header.
    const bool fresh = !std::ifstream(shared).good() || std::ifstream(shared).peek() == EOF;
    std::ofstream out(shared, std::ios::app);
    if (fresh)
        out << tableHeader();
    out << rows;
}

} // namespace vvbench
