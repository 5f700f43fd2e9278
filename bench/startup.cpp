// Start-up as whole processes: the program up to its first painted frame
// against an empty Qt Widgets program that also stops at its first paint.
// The two run in turn (A B A B ...) after a warm-up of each; the rows give
// the medians of wall time, processor time (user + system) and maximum
// resident size, each as a ratio to the empty program's.
//
//   startup PLATFORM [RUNS]   PLATFORM names the display the runs use (the
//                             environment's QT_QPA_PLATFORM / DISPLAY)
#include "ratiotable.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

struct Sample
{
    double wall = 0;   // s
    double cpu = 0;    // s
    double rssMiB = 0;
};

double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
}

double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One run of the executable, its output thrown away. A run that does not end
// by itself (no first paint, an error dialog) is killed after 30 s.
bool runOnce(const char* path, Sample& s)
{
    const double start = now();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        alarm(30);
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return false;
    }
    s.wall = now() - start;
    s.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    s.rssMiB = double(usage.ru_maxrss) / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: ended with status %d\n", path, status);
        return false;
    }
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string ms(double s)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f ms", s * 1e3);
    return buf;
}

std::string mib(double m)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MiB", m);
    return buf;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PLATFORM [RUNS]\n", argv[0]);
        return 2;
    }
    const std::string platform = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    const char* program = VV_START_PROGRAM;
    const char* empty = VV_START_EMPTY;

    std::vector<Sample> a, b;
    for (int i = -1; i < runs; ++i) {   // run -1: the warm-up
        Sample sa, sb;
        if (!runOnce(program, sa) || !runOnce(empty, sb))
            return 1;
        if (i >= 0) {
            a.push_back(sa);
            b.push_back(sb);
        }
    }
    const auto med = [](const std::vector<Sample>& v, double Sample::*field) {
        std::vector<double> x;
        for (const Sample& s : v)
            x.push_back(s.*field);
        return median(x);
    };
    const double aim = 1.3;
    const std::string start = "start-up, whole process / empty Qt program";
    const std::string memory = "peak memory at start / empty Qt program";
    const std::string where = ", " + platform;
    std::string rows;
    const double aw = med(a, &Sample::wall), bw = med(b, &Sample::wall);
    const double ac = med(a, &Sample::cpu), bc = med(b, &Sample::cpu);
    const double am = med(a, &Sample::rssMiB), bm = med(b, &Sample::rssMiB);
    rows += vvbench::ratioRow(start + " (wall" + where + ")", ms(aw), ms(bw), aw / bw, aim);
    rows += vvbench::ratioRow(start + " (cpu" + where + ")", ms(ac), ms(bc), ac / bc, aim);
    rows += vvbench::ratioRow(memory + " (" + platform + ")", mib(am), mib(bm), am / bm, aim);
    std::printf("%d runs of each, medians\n", runs);
    vvbench::printTable(rows);
    return 0;
}
