#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>

// The best of several timed runs, by the clock on the wall and by the process's CPU time (the
// steadier figure on a shared machine). Header-only, for the benchmarks.
namespace bench {

inline double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

struct Timing {
    double wall = 1e9; // best wall-clock time of the runs
    double cpu = 1e9;  // best process CPU time
};

// Runs work once and keeps its times in best when they beat it.
template <typename Work> void Measure(Timing& best, Work work) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best.wall = std::min(best.wall, took.count());
    best.cpu = std::min(best.cpu, CpuSeconds() - cpuStart);
}

} // namespace bench
