// Benchmark of whole lambro-batch runs (not a test): powder runs of NaCl and quartz with the
// default settings and of a P1 cell of 1000 atoms over the whole Cu sphere (indices up to
// 2a / lambda), each process started afresh. Best of the runs by wall time and by the
// processor time of the process (user + system, which a loaded machine does not inflate);
// the phases of the best run as lambro-batch --timings gives them, with the share of the
// text outputs and the whole process against the reflection computation alone.
//
// Then the throughput of 200 structures: 200 processes against one run of them with --jobs 1
// and --jobs 2.
//
// Usage: bench_batch [repeats] [lambro-batch]
//        (by default the lambro-batch beside this program; one without --timings, such as an
//        older build, is timed as a whole)
#include "diffraction/configuration.h"
#include "large_p1_cell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace {

const fs::path SourceDir = fs::path(__FILE__).parent_path().parent_path();

struct Run {
    double wall = 0, cpu = 0;
    std::string timings; // standard error of the run
};

Run RunBatch(const fs::path& program, const fs::path& dir, const std::string& cell, bool timings) {
    fs::path err = dir / "timings.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string path = program.string();
    std::vector<std::string> words = {path, cell, "powder"};
    if (timings) words.push_back("--timings");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    fs::path here = fs::current_path();
    fs::current_path(dir);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Run run;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
        if (status != 0) run.wall = run.cpu = -1;
    }
    fs::current_path(here);
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    run.timings = text.str();
    return run;
}

// The configuration: the shipped defaults with other index limits and smallest |F|.
void WriteSettings(const fs::path& dir, int h, int k, int l, const char* fMin) {
    std::ofstream out(dir / "SYSTEM" / "lambro.cfg", std::ios::binary);
    std::vector<std::string> lines = lambro::DefaultConfigurationLines();
    lines[0] = std::to_string(h);
    lines[1] = std::to_string(k);
    lines[2] = std::to_string(l);
    lines[3] = fMin;
    for (const auto& line : lines) out << line << "\r\n";
}

// The 1000-atom P1 cell of the reflection benchmark as a cell file.
void WriteLargeCell(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << lambro::bench::LargeP1CellFile(1000);
}

// Runs each word list as a lambro-batch process in dir, at most `atOnce` at a time; the wall
// seconds of the whole, or -1 when one failed.
double RunProcesses(const fs::path& program, const fs::path& dir,
                    const std::vector<std::vector<std::string>>& runs, int atOnce) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    fs::path here = fs::current_path();
    fs::current_path(dir);
    const std::string path = program.string();
    auto start = std::chrono::steady_clock::now();
    bool ok = true;
    int running = 0;
    auto reap = [&] {
        int status = 0;
        if (::wait(&status) > 0 && status != 0) ok = false;
        --running;
    };
    for (std::vector<std::string> words : runs) {
        if (running == atOnce) reap();
        words.insert(words.begin(), path);
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            ok = false;
        else
            ++running;
    }
    while (running > 0) reap();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fs::current_path(here);
    posix_spawn_file_actions_destroy(&actions);
    return ok ? wall : -1;
}

// Many structures at once: 200 cell files (the samples copied in turn) as 200 processes, one
// and two at a time, and as one run with --jobs 1 and --jobs 2; the best of the repeats.
void ManyStructures(const fs::path& program, const fs::path& dir, int repeats) {
    std::vector<fs::path> samples;
    for (const auto& f : fs::directory_iterator(SourceDir / "data" / "CELL"))
        if (f.path().extension() == ".cel") samples.push_back(f.path());
    std::sort(samples.begin(), samples.end());
    constexpr int Count = 200;
    std::vector<std::string> names;
    for (int i = 0; i < Count; ++i) {
        const fs::path& sample = samples[static_cast<std::size_t>(i) % samples.size()];
        names.push_back("s" + std::to_string(i) + "_" + sample.stem().string());
        fs::copy_file(sample, dir / "CELL" / (names.back() + ".cel"),
                      fs::copy_options::overwrite_existing);
    }
    std::vector<std::vector<std::string>> apart;
    for (const std::string& name : names) apart.push_back({name, "powder"});
    auto together = [&](const char* jobs) {
        std::vector<std::string> words = {"--jobs", jobs};
        words.insert(words.end(), names.begin(), names.end());
        words.push_back("powder");
        return std::vector<std::vector<std::string>>{words};
    };
    struct Way {
        const char* title;
        std::vector<std::vector<std::string>> runs;
        int at_once;
        double best = 1e30;
    } ways[] = {{"200 processes, one at a time", apart, 1},
                {"200 processes, two at a time", apart, 2},
                {"one run, --jobs 1", together("1"), 1},
                {"one run, --jobs 2", together("2"), 1}};
    for (int r = 0; r < std::max(1, repeats / 3); ++r)
        for (Way& way : ways) {
            const double wall = RunProcesses(program, dir, way.runs, way.at_once);
            if (wall < 0) {
                std::printf("%s: lambro-batch failed\n", way.title);
                return;
            }
            way.best = std::min(way.best, wall);
        }
    std::printf("\n%d structures (the %zu samples in turn), powder, default settings; best "
                "wall time of %d:\n",
                Count, samples.size(), std::max(1, repeats / 3));
    for (const Way& way : ways)
        std::printf("  %-30s %8.1f ms  %6.1f structures/s  %.2fx the processes one at a time\n",
                    way.title, way.best * 1e3, Count / way.best, ways[0].best / way.best);
}

double Phase(const std::string& timings, const std::string& prefix) {
    double sum = 0;
    std::istringstream in(timings);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("time " + prefix, 0) == 0) {
            std::size_t colon = line.find(": ");
            sum += std::atof(line.c_str() + colon + 2);
        }
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    fs::path program = argc > 2 ? fs::absolute(argv[2])
                                : fs::canonical("/proc/self/exe").parent_path() / "lambro-batch";
    fs::path dir = fs::temp_directory_path() / "lambro-bench-batch";
    fs::remove_all(dir);
    for (const char* sub : {"CELL", "SYSTEM", "REPORT", "DIFF", "PS", "ASCII"})
        fs::create_directories(dir / sub);
    for (const auto& f : fs::directory_iterator(SourceDir / "data" / "SYSTEM"))
        fs::copy_file(f.path(), dir / "SYSTEM" / f.path().filename());
    for (const char* cel : {"nacl.cel", "quartz.cel"})
        fs::copy_file(SourceDir / "data" / "CELL" / cel, dir / "CELL" / cel);
    WriteLargeCell(dir / "CELL" / "p1000.cel");

    struct Case {
        const char* title;
        const char* cell;
        int h, k, l;
        const char* f_min;
    } cases[] = {{"NaCl, default settings (limits 5)", "nacl", 5, 5, 5, "0.5"},
                 {"quartz, default settings (limits 5)", "quartz", 5, 5, 5, "0.5"},
                 {"P1 1000 atoms, whole Cu sphere", "p1000", 26, 27, 29, "0"}};
    std::printf("Whole lambro-batch powder runs, best of %d (wall; processor time of the "
                "process, user + system)\n",
                repeats);
    for (const Case& c : cases) {
        WriteSettings(dir, c.h, c.k, c.l, c.f_min);
        Run best, bestCpu;
        best.wall = bestCpu.cpu = 1e30;
        bool timings = RunBatch(program, dir, c.cell, true).wall >= 0;
        for (int i = 0; i < repeats; ++i) {
            Run run = RunBatch(program, dir, c.cell, timings);
            if (run.wall < 0) {
                std::printf("%s: lambro-batch failed\n%s", c.title, run.timings.c_str());
                return 1;
            }
            if (run.wall < best.wall) best = run;
            if (run.cpu < bestCpu.cpu) bestCpu = run;
        }
        if (!timings) {
            std::printf("\n%s: %s\n  whole process: wall %.2f ms, processor %.2f ms\n", c.title,
                        program.string().c_str(), best.wall * 1e3, bestCpu.cpu * 1e3);
            continue;
        }
        const std::string& t = best.timings;
        double sf = Phase(t, "reflections"), total = Phase(t, "total");
        double outputs =
            Phase(t, "crystal report") + Phase(t, "reflection report") + Phase(t, "3D-file");
        std::string result = t.substr(t.find("RESULT"));
        result.erase(result.find_last_not_of('\n') + 1);
        std::printf("\n%s: %s\n", c.title, result.c_str());
        std::printf("  whole process: wall %.2f ms, processor %.2f ms\n", best.wall * 1e3,
                    bestCpu.cpu * 1e3);
        std::printf("  phases of the best run: start-up %.2f, structure %.2f, reflections %.2f, "
                    "crystal report %.2f, reflection report %.2f, 3D-file %.2f, film and its "
                    "page %.2f, files put in place %.2f ms\n",
                    Phase(t, "start-up") * 1e3, Phase(t, "structure") * 1e3, sf * 1e3,
                    Phase(t, "crystal report") * 1e3, Phase(t, "reflection report") * 1e3,
                    Phase(t, "3D-file") * 1e3, Phase(t, "pattern") * 1e3,
                    Phase(t, "files put in place") * 1e3);
        std::printf("  text outputs %.0f%% of the run; whole process / reflections %.2f\n",
                    100 * outputs / total, best.wall / sf);
    }
    WriteSettings(dir, 5, 5, 5, "0.5");
    ManyStructures(program, dir, repeats);
    fs::remove_all(dir);
    return 0;
}
