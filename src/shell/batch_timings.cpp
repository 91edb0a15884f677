/*
 * Records wall and process processor seconds per named phase; each EndPhase measures from the
 * previous mark and then moves it. The start-up phase is seeded with the processor time used
 * before the timing began. Calls that repeat the latest name add to that phase.
 */
#include "shell/batch_timings.h"

#include <ctime>

namespace lambro {

namespace {

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Seconds and nanoseconds are joined, so 2 s and 500000000 ns give 2.5.
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

} // namespace

BatchTimings StartBatchTimings(bool enabled) {
    BatchTimings t;
    t.enabled = enabled;
    t.last = std::chrono::steady_clock::now();
    t.last_cpu = ProcessSeconds();
    // The processor seconds so far count as wall time too, and a later EndPhase("start-up") adds
    // to this same phase.
    t.phases.push_back({"start-up", t.last_cpu, t.last_cpu});
    return t;
}

double EndPhase(BatchTimings& t, const std::string& name) {
    auto now = std::chrono::steady_clock::now();
    double cpu = ProcessSeconds();
    double seconds = std::chrono::duration<double>(now - t.last).count();
    double cpuSeconds = cpu - t.last_cpu;
    t.last = now;
    t.last_cpu = cpu;
    // Only the most recent phase is merged; a name that comes back after another phase gets a new
    // entry.
    if (!t.phases.empty() && t.phases.back().name == name) {
        t.phases.back().seconds += seconds;
        t.phases.back().cpu_seconds += cpuSeconds;
    } else {
        t.phases.push_back({name, seconds, cpuSeconds});
    }
    return seconds;
}

void PrintBatchTimings(const BatchTimings& t, std::FILE* out, std::size_t reflections,
                       std::size_t atoms, double reflectionSeconds) {
    // When disabled, phases are still recorded but nothing is printed.
    if (!t.enabled) return;
    double total = 0, totalCpu = 0;
    for (const BatchPhase& p : t.phases) {
        std::fprintf(out, "time %s: %.6f s (processor %.6f s)\n", p.name.c_str(), p.seconds,
                     p.cpu_seconds);
        total += p.seconds;
        totalCpu += p.cpu_seconds;
    }
    std::fprintf(out, "time total: %.6f s (processor %.6f s)\n", total, totalCpu);
    std::fprintf(out, "RESULT n_refl=%zu atoms=%zu t_sf=%.6f\n", reflections, atoms,
                 reflectionSeconds);
}

} // namespace lambro
