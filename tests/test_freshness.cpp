// The values a pattern is made of follow what they are made from: after one pattern run and a
// change of the program records (what the screen's commands change), the next run's
// reflections, spots or powder lines, line profile and measurement fit are those a fresh
// program state with the same records computes.
#include "diffraction/crystal_turn.h"
#include "diffraction/diffraction_method.h"
#include "platform/platform.h"
#include "state/current_measurement.h"
#include "state/current_pattern.h"
#include "state/current_reflections.h"
#include "state/current_structure.h"
#include "state/current_turn.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace lambro {
namespace {

// What a run made, in a form that compares whole.
struct Made {
    // Each reflection as h, k, l, f, intensity and lambda, kept in the order the run stored them,
    // so a fresh run must also match that order.
    std::vector<std::tuple<int, int, int, float, float, float>> reflections;
    // The spot's float percent is compared exactly, so a fresh run must reproduce it bit for bit.
    std::vector<std::tuple<int, int, int, int, int, int, float, int>> spots;
    std::vector<float> profile;
    // Left empty when no fit was taken, so a fit on only one side makes two Made values unequal.
    std::optional<std::tuple<bool, double, double, double, double>> fit;
    // The defaulted equality compares every member in turn, which lets a whole run be checked with
    // a single ==.
    bool operator==(const Made&) const = default;
};

// Reads the global Experiment, Simulation, ProfileBuffer and Measurement records, so it has to be
// called right after Run and before the next change touches them.
Made WhatWasMade() {
    Made m;
    for (const Reflection& r : Experiment.Reflections)
        m.reflections.emplace_back(r.h, r.k, r.l, r.f, r.intensity, r.lambda);
    for (const Spot& s : Simulation.SpotList.spots)
        m.spots.emplace_back(s.x, s.y, s.h, s.k, s.l, s.intensity, s.percent, s.line);
    // The profile and the measurement's fit are the diffractogram's.
    if (Simulation.Method != PowderMethod ||
        ProfileBuffer.view.view_mode != PowderViewDiffractogram)
        return m;
    // Only a powder run in diffractogram view gets here; any other run leaves profile and fit
    // empty on both sides of the comparison.
    m.profile = ProfileBuffer.profile.points;
    if (Measurement.Pattern) {
        // The fit is read only when a measured pattern is loaded; without one, fit stays empty.
        const ProfileFit& f = CurrentFit();
        m.fit = std::tuple{f.ok, f.scale, f.zero, f.background, f.rwp};
    }
    return m;
}

// The records the user's commands set, apart from the structure (loaded again by name).
struct Records {
    // Only the cell file name is kept: FreshRun loads the structure again through TryLoadCellFile.
    std::string cell;
    ExperimentSettings settings;
    IntensityModel model{};
    DiffractionMethod method{};
    PatternOptions options;
    // The turn steps of the three film methods, so that a fresh state carries the same crystal
    // turns as the changed one.
    std::vector<TurnStep> laue, precession, weissenberg;
    ProfileOptions profile;
    // Holds ProfileBuffer.view.view_mode.
    int view = 0;
    std::optional<MeasuredPattern> measurement;
};

// The brace list follows the member order of Records; the three turn-step vectors share one type,
// so swapping two of them would still compile and silently mis-assign.
Records RecordsNow() {
    return {Crystal.CellFileName,
            Experiment.Settings,
            Experiment.Model,
            Simulation.Method,
            Simulation.Options,
            Simulation.LaueTurnSteps,
            Simulation.PrecessionTurnSteps,
            Simulation.WeissenbergTurnSteps,
            ProfileBuffer.options,
            ProfileBuffer.view.view_mode,
            Measurement.Pattern};
}

class Freshness : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::PrepareProgramWorkdir(dir);
        // Copies lb.ano and both cell files that the cases load.
        dir.CopyShipped("SYSTEM", "lb.ano");
        for (const char* cell : {"nacl.cel", "quartz.cel"}) dir.CopyShipped("CELL", cell);
        // A measured pattern: two peaks on a sloping background, 2 theta 20 to 80 degrees.
        std::ostringstream xy;
        // 3001 points from 20 to 80 degrees in steps of 0.02: i = 3000 gives 20 + 60 = 80.
        for (int i = 0; i <= 3000; ++i) {
            const double tt = 20.0 + 0.02 * i;
            const double y = 200.0 - tt + 900.0 * std::exp(-std::pow((tt - 31.7) / 0.12, 2)) +
                             500.0 * std::exp(-std::pow((tt - 45.5) / 0.15, 2));
            // Counts are written as whole numbers.
            xy << tt << " " << std::lround(y) << "\n";
        }
        dir.WriteFile("MEASURED/made.xy", xy.str());
        testing::StartScreenTest(25);
    }

    // The program state of a run: the structure loaded, the method and view set.
    void Begin(const std::string& cell, DiffractionMethod method, int view = PowderViewFilm) {
        // The reset comes first so that nothing from the previous case carries into this one.
        ResetProgramState();
        // A failing ASSERT leaves only Begin; the loop of the test goes on with the next steps.
        ASSERT_EQ(TryLoadCellFile("CELL\\" + cell).failure, "");
        Simulation.Method = method;
        ProfileBuffer.view.view_mode = view;
    }

    void Run() {
        const PatternReport report = RunCurrentPattern(Screen());
        ASSERT_TRUE(report.ok()) << report.failures.front();
    }

    void LoadMeasurement() {
        // Takes the real path for reading plus the backslash name that the program records.
        ASSERT_TRUE(LoadCurrentMeasurement((dir.path() / "MEASURED" / "made.xy").string(),
                                           "MEASURED\\made.xy")
                        .ok());
    }

    // A fresh program state with the records given, and its run.
    Made FreshRun(const Records& r) {
        // FreshRun starts from a reset state and rebuilds everything from the Records alone, so
        // any value cached from earlier runs is gone.
        ResetProgramState();
        EXPECT_EQ(TryLoadCellFile(r.cell).failure, "");
        Experiment.Settings = r.settings;
        Experiment.Model = r.model;
        Simulation.Method = r.method;
        Simulation.Options = r.options;
        Simulation.LaueTurnSteps = r.laue;
        Simulation.PrecessionTurnSteps = r.precession;
        Simulation.WeissenbergTurnSteps = r.weissenberg;
        ProfileBuffer.options = r.profile;
        ProfileBuffer.view.view_mode = r.view;
        Measurement.Pattern = r.measurement;
        // A copied measurement gets a new serial from NextSerial instead of the one it had in the
        // earlier state.
        if (r.measurement) Measurement.Serial = NextSerial();
        // Run asserts a successful report; a failure ends Run only, and WhatWasMade still reads
        // whatever is there.
        Run();
        return WhatWasMade();
    }

    testing::TempWorkdir dir;
};

// The start of one case: cell, method, view, intensity model and whether a measurement is loaded,
// then the change made between the two runs.
struct Change {
    const char* what;
    std::string cell;
    DiffractionMethod method;
    int view;
    IntensityModel model;
    bool measured;
    std::function<void()> change;
};

// Two single steps about the axis, which change the turn steps that RecordsNow copies.
void TurnTwice(TurnAxis axis) {
    TurnCurrentCrystal(axis, 1);
    TurnCurrentCrystal(axis, 1);
}

TEST_F(Freshness, TheNextRunEqualsAFreshOneAfterEachChange) {
    const auto classic = IntensityModel::Classic, exact = IntensityModel::Exact;
    const int film = PowderViewFilm, diffractogram = PowderViewDiffractogram;
    const Change changes[] = {
        {"intensity model", "nacl.cel", PowderMethod, diffractogram, classic, true,
         [] { Experiment.Model = IntensityModel::Exact; }},
        {"K-alpha split", "quartz.cel", PowderMethod, diffractogram, exact, true,
         [] { Experiment.Settings.Ka_split = true; }},
        {"Laue orientation", "quartz.cel", LaueMethod, film, classic, false,
         [] { Experiment.Settings.laue_orient_s = "1 1 0"; }},
        {"precession orientation", "quartz.cel", PrecessionMethod, film, classic, false,
         [] { Experiment.Settings.prec_orient_s = "0 0 1"; }},
        {"Laue turn, classic", "quartz.cel", LaueMethod, film, classic, false,
         [] { TurnTwice(TurnAxis::Vertical); }},
        {"Laue turn, exact", "quartz.cel", LaueMethod, film, exact, false,
         [] { TurnTwice(TurnAxis::Vertical); }},
        {"precession turn, classic", "quartz.cel", PrecessionMethod, film, classic, false,
         [] { TurnTwice(TurnAxis::Horizontal); }},
        {"Weissenberg turn, exact", "quartz.cel", WeissenbergMethod, film, exact, false,
         [] { TurnTwice(TurnAxis::Beam); }},
        {"another structure", "nacl.cel", PowderMethod, diffractogram, classic, true,
         [] { ASSERT_EQ(TryLoadCellFile("CELL\\quartz.cel").failure, ""); }},
        {"film to diffractogram", "quartz.cel", PowderMethod, film, classic, false,
         [] { ProfileBuffer.view.view_mode = PowderViewDiffractogram; }},
        {"diffractogram to film", "quartz.cel", PowderMethod, diffractogram, classic, true,
         [] { ProfileBuffer.view.view_mode = PowderViewFilm; }},
        {"Laue to diffractogram", "quartz.cel", LaueMethod, film, classic, false,
         [] {
             // Method and view both switch, since WhatWasMade takes a profile only for a powder
             // run in diffractogram view.
             Simulation.Method = PowderMethod;
             ProfileBuffer.view.view_mode = PowderViewDiffractogram;
         }},
        {"a profile option", "quartz.cel", PowderMethod, diffractogram, classic, true,
         [] { ProfileBuffer.options.fwhm_constant = 0.5f; }},
        {"a measurement loaded", "quartz.cel", PowderMethod, diffractogram, classic, false,
         [this] { LoadMeasurement(); }},
        {"a smaller index limit", "quartz.cel", PowderMethod, diffractogram, exact, true,
         [] { Experiment.Settings.h_max = 3; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Begin(c.cell, c.method, c.view);
        Experiment.Model = c.model;
        if (c.measured) LoadMeasurement();
        Run();
        const Made first = WhatWasMade();
        // The change acts on the state the first run left behind, so stale values from that run
        // would show up in next.
        c.change();
        Run();
        const Made next = WhatWasMade();
        // Taken after the second run, so the fresh state gets exactly the records the change left.
        const Records records = RecordsNow();
        // FreshRun resets the global state, so it has to come after next and records have been
        // taken.
        EXPECT_TRUE(next == FreshRun(records)) << "not the fresh state's values";
        // The change changed something (otherwise the case shows nothing).
        EXPECT_FALSE(next == first) << "the change made no difference";
    }
}

} // namespace
} // namespace lambro
