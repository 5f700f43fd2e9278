/*
 * Collects the closing table's lines and runs every registered benchmark with a reporter that
 * keeps their times. Ratio and Limit objects, built at static initialisation in each benchmark
 * file, append lines to one shared list. main puts Qt offscreen unless a platform is set, starts
 * Google Benchmark and the program's Application, and turns error dialogs into a count and a last
 * message. RatioReporter stores a time per benchmark as runs arrive. Finalize turns each line
 * whose times exist into a row through ratiotable. ProgramFolder gives each benchmark a fresh
 * temporary copy of the resources the window and the report read.
 */
#include "benchmain.h"
#include "ratiotable.h"

#include "platform/ui/application.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include <unistd.h>

namespace vvbench {
namespace {

// An empty baseName marks a Limit line.
struct Line
{
    std::string label, caseName, baseName;
    double aim;      // ratio aim, or ms when baseName is empty
};

// A function-local static, so Ratio and Limit constructors in other files can append to it
// whatever the order of static initialisation.
std::vector<Line>& lines()
{
    static std::vector<Line> all;
    return all;
}

// "812 ns", "35.2 us", "4.135 ms".
std::string duration(double seconds)
{
    char buf[32];
    if (std::isnan(seconds))
        return "n/a";
    // Below 1 µs the result is whole ns, below 1 ms it is us with one decimal, else ms with three
    // decimals: 3.52e-5 s gives "35.2 us".
    if (seconds < 1e-6)
        std::snprintf(buf, sizeof buf, "%.0f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::snprintf(buf, sizeof buf, "%.1f us", seconds * 1e6);
    else
        std::snprintf(buf, sizeof buf, "%.3f ms", seconds * 1e3);
    return buf;
}

// Written only by the error reporter set in main.
int g_errors = 0;
QString g_lastError;

// The console output as usual, plus the real time per iteration of every
// case for the closing table: the median when the run repeats the cases
// (--benchmark_repetitions), else the fastest run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0)
                continue;
            // Time per iteration is accumulated real time over iterations; errored or empty runs
            // are skipped above.
            const double seconds = r.real_accumulated_time / double(r.iterations);
            // Keyed by the registered name, so the repetitions and aggregates of one benchmark
            // share one entry.
            Times& t = m_times[r.run_name.function_name];
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median")
                    t.median = seconds;
            } else if (!(seconds >= t.fastest)) {
                t.fastest = seconds;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (lines().empty())
            return;
        std::string rows;
        for (const Line& l : lines()) {
            const double c = time(l.caseName);
            if (std::isnan(c) || (!l.baseName.empty() && std::isnan(time(l.baseName))))
                continue;   // left out by --benchmark_filter
            if (l.baseName.empty()) {
                char aim[32];
                std::snprintf(aim, sizeof aim, "%.0f ms", l.aim);
                // A Limit compares milliseconds. At 0.12 s, 120 > 100 and the row is marked; a NaN
                // would also be marked.
                rows += tableRow(l.label, duration(c), "-", "-", aim, !(c * 1e3 <= l.aim));
                continue;
            }
            const double b = time(l.baseName);
            // The ratio is case over base: 3 ms over 2 ms gives 1.50x.
            rows += ratioRow(l.label, duration(c), duration(b), c / b, l.aim);
        }
        printTable(rows);
    }

private:
    struct Times
    {
        double fastest = std::numeric_limits<double>::quiet_NaN();
        double median = std::numeric_limits<double>::quiet_NaN();
    };

    double time(const std::string& name) const
    {
        const auto it = m_times.find(name);
        if (it == m_times.end())
            return std::numeric_limits<double>::quiet_NaN();
        // A median exists only with --benchmark_repetitions; otherwise the fastest run is used.
        return std::isnan(it->second.median) ? it->second.fastest : it->second.median;
    }

    std::map<std::string, Times> m_times;
};

} // namespace

Ratio::Ratio(std::string label, std::string caseName, std::string baseName, double aim)
{
    lines().push_back({std::move(label), std::move(caseName), std::move(baseName), aim});
}

Limit::Limit(std::string label, std::string caseName, double aimMs)
{
    lines().push_back({std::move(label), std::move(caseName), {}, aimMs});
}

ProgramFolder::ProgramFolder()
{
    // QFile::copy does not create folders, so Lang is made first.
    QDir(m_dir.path()).mkpath(QStringLiteral("Lang"));
    for (const char* name : {"Lang/LR_Const.pl.po", "Lang/lclstrconsts.pl.po", "Raport3.lrf"})
        QFile::copy(QStringLiteral(VV_SOURCE_DIR "/resources/") + QLatin1String(name),
                    m_dir.filePath(QLatin1String(name)));
}

int errorCount()
{
    return g_errors;
}

QString lastError()
{
    return g_lastError;
}

} // namespace vvbench

int main(int argc, char** argv)
{
    // Set before Application is built, since Qt picks its platform then; a platform set by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Initialize removes Google Benchmark's flags from argv. Any argument left over ends the run
    // before Application sees it.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Application app(argc, argv);
    // Reset after Application is built, which on Unix takes the environment's locale, so
    // snprintf's "%.2f" keeps a point as the decimal separator.
    std::setlocale(LC_NUMERIC, "C");
    // An error dialog would wait for a click: count the errors instead, and
    // let the window benchmarks refuse to report figures of a broken run.
    app.setErrorReporter([](const QString& message) {
        ++vvbench::g_errors;
        vvbench::g_lastError = message;
    });

    // Colours only on a terminal: the run script's output goes to logs too.
    vvbench::RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                          : benchmark::ConsoleReporter::OO_Tabular);
    // The reporter prints as usual, and its Finalize prints the closing table.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
