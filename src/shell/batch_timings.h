// The times of the phases of a batch run (lambro-batch --timings): each phase from the end
// of the one before, printed on standard error with one RESULT line for comparisons.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace lambro {

struct BatchPhase {
    std::string name;
    double seconds = 0;     // wall time
    double cpu_seconds = 0; // processor time of the process
};

struct BatchTimings {
    bool enabled = false;
    std::chrono::steady_clock::time_point last;
    double last_cpu = 0;
    std::vector<BatchPhase> phases;
};

// Starts the timing at the beginning of main. The first phase, "start-up", begins with the
// processor time the process used before main (loading and starting the program), which
// counts as wall time too.
BatchTimings StartBatchTimings(bool enabled);
// Ends the current phase under its name; returns its wall seconds.
double EndPhase(BatchTimings& timings, const std::string& name);
// One line per phase, "time <name>: <seconds> s (processor <seconds> s)", then
// "RESULT n_refl=<reflections> atoms=<atoms> t_sf=<seconds of the reflection computation>".
void PrintBatchTimings(const BatchTimings& timings, std::FILE* out, std::size_t reflections,
                       std::size_t atoms, double reflectionSeconds);

} // namespace lambro
