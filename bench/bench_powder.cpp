// Benchmark of the powder views (not a test): the powder lines, the line profile and the
// whole diffractogram view (frame, profile, curve, sticks and labels on a 640 x 480 canvas)
// for the shipped sample structure with the most atoms in its cell, a P1 cell of 1000 atoms
// (also at index limit 10 on a camera of 573 mm), and 1500 lines, the most the store holds.
// The profile is timed for each FWHM model and compared with the sum over the whole grid for
// every line.
//
// Usage: bench_powder [repeats]   (run from anywhere; data is found beside the source)
#include "crystal/structure_loader.h"
#include "diffraction/radiation.h"
#include "diffraction/reflections.h"
#include "large_p1_cell.h"
#include "patterns/diffractogram.h"
#include "patterns/line_profiles.h"
#include "patterns/powder_lines.h"
#include "platform/dos_files.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace lambro;
namespace fs = std::filesystem;

namespace {

const fs::path SourceDir = fs::path(__FILE__).parent_path().parent_path();

struct Case {
    std::string name;
    ReflectionList reflections;
    ExperimentSettings settings;
};

ReflectionList PowderReflections(const LoadedStructure& s, const ExperimentSettings& settings) {
    MethodWavelengths wavelength{};
    SetWavelengths(wavelength, MakeRadiationTable(0, 0, 0), settings);
    CrystalView crystal{s.structure, s.cell_atoms, s.space_group, s.form_factors};
    return ComputeReflections(crystal, 2, settings, wavelength);
}

// The shipped sample with the most atoms in its cell (more reflections break a tie).
Case LargestSample() {
    Case best;
    std::size_t bestAtoms = 0;
    for (const std::string& file : FindFiles("CELL\\*.cel")) {
        if (file == "NEW.CEL") continue;
        LoadedStructure s = LoadStructure("CELL\\" + file);
        ExperimentSettings settings;
        ReflectionList list = PowderReflections(s, settings);
        if (s.cell_atoms.size() > bestAtoms ||
            (s.cell_atoms.size() == bestAtoms && list.size() > best.reflections.size())) {
            bestAtoms = s.cell_atoms.size();
            best = {file + " (" + std::to_string(bestAtoms) + " atoms)", list, settings};
        }
    }
    return best;
}

// A P1 cell of 1000 random atoms of C, N, O and S, as the reflection benchmark builds it.
LoadedStructure LargeP1() {
    LoadedStructure s;
    s.structure = bench::LargeP1Lattice();
    s.cell_atoms = bench::LargeP1Atoms(1000);
    s.space_group.conditions.fill(0);
    std::vector<std::string> lines;
    if (!ReadTextLines("SYSTEM\\lb.fft", lines)) {
        std::fprintf(stderr, "cannot read SYSTEM\\lb.fft\n");
        std::exit(1);
    }
    ReadFormFactors(lines, s.cell_atoms, s.form_factors);
    return s;
}

using Clock = std::chrono::steady_clock;

template <class F> double BestMs(int repeats, F&& f) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        auto start = Clock::now();
        f();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// The profile sum as first written: every line examined at all 7201 points.
void WholeGridProfile(const SpotListRecord& lines, const ProfileOptions& o, LineProfile& out) {
    for (int i = 0; i < ProfilePoints; ++i) {
        const float x = static_cast<float>(i) * 0.025f;
        float sum = 0;
        for (const Spot& s : lines.spots) {
            const float dx = 2.0f * (s.theta / 0.01745329f) - x;
            const float h = LineFwhm(o, s.theta);
            if (std::fabs(dx) < 1.5f * h) sum += GaussProfile(h, s.intensity, dx);
        }
        out.points[static_cast<std::size_t>(i)] = sum;
    }
}

void Row(const std::string& label, double ms) {
    std::printf("  %-42s %9.3f ms\n", label.c_str(), ms);
}

void Report(const Case& c, int repeats) {
    PowderLines powder;
    double lines =
        BestMs(repeats, [&] { powder = ComputePowderLines(c.reflections, c.settings, true); });
    std::printf("\n%s: %zu reflections, %zu powder lines\n", c.name.c_str(), c.reflections.size(),
                powder.lines.spots.size());
    Row("ComputePowderLines", lines);
    const char* models[] = {"", "constant", "f(theta)", "f(theta,U,V,W)"};
    for (int mode = 1; mode <= 3; ++mode) {
        ProfileOptions o;
        o.fwhm_mode = static_cast<std::uint8_t>(mode);
        LineProfile computed;
        double t = BestMs(repeats, [&] { computed = ComputeLineProfiles(powder.lines, o); });
        Row(std::string("ComputeLineProfiles, FWHM ") + models[mode], t);
    }
    LineProfile whole;
    double wholeGrid = BestMs(std::min(repeats, 3),
                              [&] { WholeGridProfile(powder.lines, ProfileOptions{}, whole); });
    Row("(every line at all 7201 points, constant)", wholeGrid);
    for (int display = 0; display <= 1; ++display) {
        ProfileOptions o;
        o.profile_display = static_cast<std::uint8_t>(display);
        Canvas canvas = MakeCanvas(640, 480);
        double view = BestMs(repeats, [&] {
            PowderLines again = ComputePowderLines(c.reflections, c.settings, true);
            DrawDiffractogram(true, again.lines, o, ComputeLineProfiles(again.lines, o), canvas);
        });
        Row(std::string("whole diffractogram view, ") + (display ? "Profile" : "Lines"), view);
    }
}

} // namespace

int main(int argc, char** argv) {
    int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    fs::current_path(SourceDir / "data");
    std::vector<Case> cases;
    cases.push_back(LargestSample());
    LoadedStructure p1 = LargeP1();
    ExperimentSettings settings;
    cases.push_back({"P1, 1000 atoms, camera 57.3 mm", PowderReflections(p1, settings), settings});
    settings.h_max = settings.k_max = settings.l_max = 10;
    settings.debye_fsd = 573.0f;
    cases.push_back(
        {"P1, 1000 atoms, limit 10, camera 573 mm", PowderReflections(p1, settings), settings});
    // The full store: 1600 reflections spread over 0-180 degrees on a camera of 5730 mm,
    // where each has a position of its own; 1500 of them are stored.
    Case full{"1500 lines (the full store), camera 5730 mm", {}, ExperimentSettings{}};
    full.settings.debye_fsd = 5730.0f;
    for (int i = 0; i < 1600; ++i) {
        Reflection r;
        r.h = i % 9, r.k = i % 7, r.l = i % 5;
        r.theta = 1.5707963f * static_cast<float>(i + 1) / 1601.0f;
        r.d = 1.5418f / (2.0f * std::sin(r.theta));
        r.rel_intensity = 1 + (i * 37) % 100;
        full.reflections.push_back(r);
    }
    cases.push_back(full);
    std::printf("Powder views, best of %d runs", repeats);
    for (const Case& c : cases) Report(c, repeats);
    return 0;
}
