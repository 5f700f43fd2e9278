// The closing table of the benchmarks: one row per figure, a case against
// its baseline measured in the same run, with the aim and "ABOVE AIM" where
// the figure misses it. Each benchmark program prints its own rows; with
// VV_BENCH_TABLE naming a file, the rows are also appended there, so that
// `./run bench` can print the rows of all programs as one table at the end.
#pragma once

#include <string>

namespace vvbench {

std::string tableHeader();
std::string tableRow(const std::string& label, const std::string& caseText, const std::string& baseText,
                     const std::string& ratioText, const std::string& aimText, bool aboveAim);
// A ratio row: "1.53x" against an aim of "1.3x" (aim 0: none).
std::string ratioRow(const std::string& label, const std::string& caseText, const std::string& baseText,
                     double ratio, double aim);

// Prints the rows under a header, and appends them to the shared table.
void printTable(const std::string& rows);

} // namespace vvbench
