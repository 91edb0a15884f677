// Benchmark of the simulation screen (not a test): the time from RunSimulation to the drawn
// pattern, on the headless screen, for every method of the method menu (Laue transmission and
// back reflection, Debye-Scherrer film, diffractogram, precession, Weissenberg), for
// alpha-quartz from data/CELL and for a P1 cell of 1000 atoms. "whole" computes the
// reflections first, as after a change of method or settings; "redraw" finds them valid, as
// after a zoom or mirror command. Each run also writes the PostScript page and the pattern
// ASCII file, in a scratch working directory. The large cell fills the store of 1500 spots;
// its message box is closed at once.
//
// Usage: bench_simulation_screen [repeats]
#include "crystal/form_factors.h"
#include "diffraction/diffraction_method.h"
#include "large_p1_cell.h"
#include "patterns/profile_buffer.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "state/current_structure.h"
#include "state/current_turn.h"
#include "state/program_state.h"
#include "ui/mouse.h"
#include "ui/region_slots.h"
#include "ui/simulation_loop.h"
#include "ui/simulation_menus.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace lambro;
namespace fs = std::filesystem;

namespace {

const fs::path SourceDir = fs::path(__FILE__).parent_path().parent_path();

// A working directory with the program's sub-directories, the tables and quartz.
fs::path MakeWorkdir() {
    const fs::path scratch = fs::temp_directory_path() / "lambro-bench-screen";
    fs::remove_all(scratch);
    for (const char* d : {"CELL", "SYSTEM", "REPORT", "PS", "ASCII", "PPF", "DIFF"})
        fs::create_directories(scratch / d);
    for (const char* f : {"SYSTEM/lb.sgr", "SYSTEM/lb.fft", "CELL/quartz.cel"})
        fs::copy_file(SourceDir / "data" / f, scratch / f, fs::copy_options::overwrite_existing);
    return scratch;
}

void LoadQuartz() {
    const std::string message = TryLoadCellFile("CELL\\quartz.cel").failure;
    if (!message.empty()) {
        std::fprintf(stderr, "cannot load quartz: %s\n", message.c_str());
        std::exit(1);
    }
}

// A P1 cell of 1000 light atoms put in place of the current structure.
void InstallLargeP1(int atoms) {
    const CrystalStructure cell = bench::LargeP1Lattice();
    const AtomList list = bench::LargeP1Atoms(atoms);
    std::vector<std::string> lines;
    if (!ReadTextLines("SYSTEM\\lb.fft", lines)) {
        std::fprintf(stderr, "cannot read SYSTEM\\lb.fft\n");
        std::exit(1);
    }
    Crystal.Structure = cell;
    Crystal.CellAtoms = list;
    Crystal.AsymmetricAtoms = list;
    Crystal.SpaceGroup.conditions.fill(0);
    ReadFormFactors(lines, Crystal.CellAtoms, Crystal.FormFactors);
    Crystal.CellFileName = "CELL\\p1_1000.cel";
    Experiment.ReflectionsFrom.reset();
}

struct View {
    const char* name;
    int method;
    bool transmission;
    int powderView;
};

const View Views[] = {
    {"Laue transmission", LaueMethod, true, PowderViewFilm},
    {"Laue back reflection", LaueMethod, false, PowderViewFilm},
    {"Debye-Scherrer film", PowderMethod, true, PowderViewFilm},
    {"diffractogram", PowderMethod, true, PowderViewDiffractogram},
    {"precession 0 0 1", PrecessionMethod, true, PowderViewFilm},
    {"Weissenberg 0 0 1", WeissenbergMethod, true, PowderViewFilm},
};

using Clock = std::chrono::steady_clock;

double MedianMs(int repeats, const std::function<void()>& prepare,
                const std::function<void()>& run) {
    std::vector<double> t;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        const auto start = Clock::now();
        run();
        t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void Bench(const char* sample, bool large, int repeats) {
    Experiment.Settings.h_max = Experiment.Settings.k_max = Experiment.Settings.l_max =
        large ? 10 : 5;
    Experiment.Settings.laue_orient_s = "1 2 3";
    Experiment.Settings.prec_orient_s = "0 0 1";
    Experiment.Settings.weiss_orient_s = "0 0 1";
    for (const View& v : Views) {
        Simulation.Options.LaueTransmission = v.transmission;
        ProfileBuffer.view.view_mode = v.powderView;
        ProfileBuffer.view.diffractogram_shown = v.powderView == PowderViewDiffractogram;
        const auto run = [&] { RunSimulation(v.method, false); };
        const double whole = MedianMs(
            repeats, [] { Experiment.ReflectionsFrom.reset(); }, run);
        const double redraw = MedianMs(
            repeats, [] {}, run);
        // A turning key of the photographs: the crystal turned by one step and the pattern
        // drawn again (the layer photographs select their layer anew); goal: one frame, 16 ms.
        double turn = 0;
        if (v.method != PowderMethod) {
            int sign = 1;
            turn = MedianMs(
                repeats, [] {},
                [&] {
                    SimulationCommand(sign > 0 ? TurnRightKey : TurnLeftKey, 0);
                    sign = -sign;
                });
            ClearTurn(v.method);
        }
        std::printf("%-16s %-22s %6zu %6zu %10.2f %10.2f %10.2f\n", sample, v.name,
                    Experiment.Reflections.size(), Simulation.SpotList.spots.size(), whole, redraw,
                    turn);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path workdir = MakeWorkdir();
    const fs::path previous = fs::current_path();
    fs::current_path(workdir);
    HeadlessReset();
    ResetMouse();
    MouseInit();
    ClearRegionSlots();
    ResetProgramState();
    // A key that stays waiting closes every message box at once (the large cell fills the
    // spot store); the boxes' pauses cost no real time on the headless clock.
    QueueKey(13);

    std::printf("RunSimulation to the drawn pattern (headless screen), median of %d, ms\n",
                repeats);
    std::printf("%-16s %-22s %6s %6s %10s %10s %10s\n", "structure", "view", "refl", "spots",
                "whole", "redraw", "turn key");
    LoadQuartz();
    Bench("alpha-quartz", false, repeats);
    InstallLargeP1(1000);
    Bench("P1 1000 atoms", true, repeats);

    fs::current_path(previous);
    fs::remove_all(workdir);
    return 0;
}
