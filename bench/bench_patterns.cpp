// Benchmark of the single-crystal photographs (not a test): the computation and drawing of
// the Laue photograph (transmission and back reflection), the precession and the Weissenberg
// photograph, for alpha-quartz from data/CELL and for a P1 cell of 1000 atoms, on a canvas and
// a page written into memory. The reflections are computed once, outside the timing.
//
// Usage: bench_patterns [repeats] [png-directory]
//        (with a directory, the last drawing of each case is also written there as PNG)
#include "crystal/form_factors.h"
#include "crystal/structure_loader.h"
#include "diffraction/reflections.h"
#include "large_p1_cell.h"
#include "patterns/laue_pattern.h"
#include "patterns/layer_patterns.h"
#include "platform/canvas_png.h"
#include "platform/dos_files.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace lambro;
namespace fs = std::filesystem;

namespace {

// The directory above the one holding this source, taken from __FILE__ when it is compiled.
// data/CELL and data/SYSTEM are read beneath it, so the source tree must still stand at that path
// when the benchmark runs.
const fs::path SourceDir = fs::path(__FILE__).parent_path().parent_path();

// One structure held by value, in the four parts a CrystalView is built from. This lets the quartz
// loaded in Quartz() outlive its scratch directory.
struct Sample {
    std::string name;
    CrystalStructure cell;
    AtomList atoms;
    SpaceGroupInfo group;
    FormFactorTable form_factors;
};

// Quartz as the program loads it, from a scratch working directory holding the shipped files.
Sample Quartz() {
    // LoadStructure is given a relative path, so the working directory is switched to the scratch
    // directory. It is put back before the scratch is removed.
    const fs::path previous = fs::current_path();
    const fs::path scratch = fs::temp_directory_path() / "lambro-bench-patterns";
    fs::create_directories(scratch / "CELL");
    fs::create_directories(scratch / "SYSTEM");
    // overwrite_existing keeps copy_file from throwing when an earlier run left the scratch
    // directory behind.
    for (const char* f : {"SYSTEM/lb.sgr", "SYSTEM/lb.fft", "CELL/quartz.cel"})
        fs::copy_file(SourceDir / "data" / f, scratch / f, fs::copy_options::overwrite_existing);
    fs::current_path(scratch);
    LoadedStructure loaded = LoadStructure("CELL\\quartz.cel");
    fs::current_path(previous);
    fs::remove_all(scratch);
    return {"alpha-quartz", loaded.structure, loaded.cell_atoms, loaded.space_group,
            loaded.form_factors};
}

// Builds the cell directly, without loading any cell file. Only the form factors come from the
// shipped table, and the process exits with status 1 if that table cannot be read.
Sample LargeP1(int atoms) {
    Sample s;
    s.name = "P1 " + std::to_string(atoms) + " atoms";
    s.cell = bench::LargeP1Lattice();
    s.atoms = bench::LargeP1Atoms(atoms);
    // No space-group file is read for this cell, so every condition of the group is set to 0.
    s.group.conditions.fill(0);
    std::vector<std::string> lines;
    const std::string table = (SourceDir / "data" / "SYSTEM" / "lb.fft").string();
    if (!ReadTextLines(table, lines)) {
        std::fprintf(stderr, "cannot read %s\n", table.c_str());
        std::exit(1);
    }
    ReadFormFactors(lines, s.atoms, s.form_factors);
    return s;
}

// Every entry of MethodWavelengths gets the same value, whichever method number is asked for. main
// passes 1 for Laue, 5 for precession and 3 for Weissenberg.
ReflectionList Reflections(const Sample& s, int method, const ExperimentSettings& settings) {
    MethodWavelengths w{};
    w.fill(1.5418f); // copper for the layer photographs
    CrystalView view{s.cell, s.atoms, s.group, s.form_factors};
    return ComputeReflections(view, method, settings, w);
}

using Clock = std::chrono::steady_clock;

struct Timing {
    double best = 0, median = 0;
};

// Sorts the times so that best is the first and median is t[size/2]. For example, 20 repeats give
// t[10], the upper of the two middle values. main keeps repeats at 1 or more, so t is never empty.
Timing Time(int repeats, const std::function<void()>& f) {
    std::vector<double> t;
    for (int i = 0; i < repeats; ++i) {
        auto start = Clock::now();
        f();
        t.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return {t.front(), t[t.size() / 2]};
}

// One case: the computation and the drawing onto a fresh film and page, as one step.
struct Case {
    std::string sample, method;
    // spots is set inside the timed work, so it holds the count from the last repeat.
    std::size_t reflections = 0, spots = 0;
    Timing timing;
};

// One table row, with both times converted from seconds to milliseconds.
void Print(const Case& c) {
    std::printf("%-16s %-22s %6zu %6zu %10.3f %10.3f\n", c.sample.c_str(), c.method.c_str(),
                c.reflections, c.spots, c.timing.best * 1e3, c.timing.median * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string pngDir = argc > 2 ? argv[2] : "";
    std::vector<Sample> samples = {Quartz(), LargeP1(1000)};

    std::printf("Photographs: computation + drawing (canvas and page), best and median of %d\n",
                repeats);
    std::printf("%-16s %-22s %6s %6s %10s %10s\n", "structure", "photograph", "refl", "spots",
                "best ms", "median ms");
    for (const Sample& s : samples) {
        // More than 100 atoms raises the index limits from 5 to 10. That holds for the 1000-atom
        // cell and not for quartz.
        const bool large = s.atoms.size() > 100;
        ExperimentSettings settings;
        settings.h_max = settings.k_max = settings.l_max = large ? 10 : 5;
        settings.laue_orient_s = "1 2 3";
        settings.prec_orient_s = "0 0 1";
        settings.weiss_orient_s = "0 0 1";
        settings.f_min = 0;
        const ReflectionList laue = Reflections(s, 1, settings);
        const ReflectionList precession = Reflections(s, 5, settings);
        const ReflectionList weissenberg = Reflections(s, 3, settings);
        Canvas canvas = MakeCanvas(ScreenWidth, ScreenHeight);
        std::ostringstream out;
        PostScriptWriter ps;

        // Each repeat starts on a cleared canvas and an emptied stream with a reopened writer.
        // Without this, drawings and page text would pile up across repeats.
        auto fresh = [&] {
            ClearScreen(canvas);
            out.str("");
            PsOpenStream(ps, out, "", "");
        };
        // Writes the canvas as the last timed repeat left it, with spaces in the name turned into
        // underscores. For example, "alpha-quartz laue_back" becomes alpha-quartz_laue_back.png.
        // Nothing is written when no directory was given.
        auto png = [&](const std::string& what) {
            if (pngDir.empty()) return;
            std::string name = s.name + " " + what;
            std::replace(name.begin(), name.end(), ' ', '_');
            const std::string path = (fs::path(pngDir) / (name + ".png")).string();
            if (!WriteCanvasPng(canvas, path))
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
        };

        // Both geometries use the same Laue reflections and differ only in
        // options.LaueTransmission.
        for (bool transmission : {true, false}) {
            PatternOptions options;
            options.LaueTransmission = transmission;
            Case c{s.name, transmission ? "Laue transmission" : "Laue back reflection", 0, 0, {}};
            c.reflections = laue.size();
            c.timing = Time(repeats, [&] {
                fresh();
                // Each repeat works on a fresh copy of laue, and the copy is counted in the time.
                ReflectionList list = laue;
                LauePattern p = ComputeLauePattern(s.cell, list, settings, options);
                DrawLauePattern(p, options, settings, canvas, ps);
                c.spots = p.spots.spots.size();
            });
            Print(c);
            png(transmission ? "laue_transmission" : "laue_back");
        }
        // Default pattern options, shared by the precession and Weissenberg cases.
        PatternOptions options;
        Case c{s.name, "precession 0 0 1", 0, 0, {}};
        c.reflections = precession.size();
        c.timing = Time(repeats, [&] {
            fresh();
            PrecessionPattern p = ComputePrecessionPattern(s.cell, precession, settings, options);
            DrawPrecessionPattern(p, options, settings, canvas, ps);
            c.spots = p.spots.spots.size();
        });
        Print(c);
        png("precession");
        // A fresh Case, so the precession figures do not carry over into the Weissenberg row.
        c = Case{s.name, "Weissenberg 0 0 1", 0, 0, {}};
        c.reflections = weissenberg.size();
        c.timing = Time(repeats, [&] {
            fresh();
            WeissenbergPattern p =
                ComputeWeissenbergPattern(s.cell, weissenberg, settings, options);
            DrawWeissenbergPattern(p, options, settings, canvas, ps);
            c.spots = p.spots.spots.size();
        });
        Print(c);
        png("weissenberg");
    }
    return 0;
}
