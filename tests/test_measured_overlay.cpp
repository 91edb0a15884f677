// A measured powder pattern over the diffractogram: lambro-batch --observed draws it, prints
// the fit and writes it into the PPF comment; bad files end the run with their message and
// nothing written; through the current-pattern room the measurement, the difference band, the
// panel's fit and the axis ticks land where they belong, and without a measurement the plot
// shows none of it.
#include "patterns/diffractogram.h"
#include "patterns/measured_overlay.h"
#include "patterns/measurement_panel.h"
#include "patterns/profile_fit.h"
#include "platform/platform.h"
#include "state/current_measurement.h"
#include "state/current_pattern.h"
#include "state/current_reflections.h"
#include "state/program_state.h"
#include "support/batch_runner.h"
#include "support/screen_fixture.h"
#include "support/temp_workdir.h"
#include "ui/diffractogram_controls.h"
#include "ui/simulation_layout.h"
#include "ui/simulation_loop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <regex>
#include <sstream>

namespace lambro {
namespace {

using testing::BatchResult;
using testing::CentredShadowTextX;
using testing::CountColour;
using testing::FileTree;
using testing::RunBatch;
using testing::TempWorkdir;
namespace fs = std::filesystem;

void PrepareWorkdir(const TempWorkdir& dir) {
    dir.MakeProgramDirectories();
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
    dir.CopyShipped("CELL", "nacl.cel");
}

// NaCl's own profile (the 2TP export of a first run) made into a measurement: scale 200, zero
// shift 0.05 degrees, background 500, Poisson noise from a fixed seed, 10..120 degrees.
std::string MadeMeasurement(const TempWorkdir& dir) {
    EXPECT_EQ(RunBatch("nacl diffractogram --2tp").status, 0);
    std::istringstream in(dir.ReadFile("ASCII/nacl.2tp"));
    LineProfile profile;
    double tt = 0, p = 0;
    for (int i = 1; in >> tt >> p; ++i) profile.points[std::size_t(i)] = static_cast<float>(p);
    std::mt19937 random(21);
    std::string text;
    char line[64];
    for (int i = 0; i <= 5500; ++i) {
        const double x = 10.0 + 0.02 * i;
        const int y =
            std::poisson_distribution<int>(200.0 * ProfileAt(profile, x - 0.05) + 500)(random);
        std::snprintf(line, sizeof line, "%.3f %d\n", x, y);
        text += line;
    }
    return text;
}

// The value and uncertainty of "name=value(digits)" in a FIT line.
std::pair<double, double> Parameter(const std::string& fitLine, const std::string& name) {
    const std::regex pattern(name + "=(-?[0-9]+)(?:\\.([0-9]+))?\\(([0-9]+)\\)");
    std::smatch m;
    if (!std::regex_search(fitLine, m, pattern)) return {NAN, NAN};
    const std::string decimals = m[2].matched ? m[2].str() : "";
    const double value = std::stod(m[1].str() + "." + (decimals.empty() ? "0" : decimals));
    const double error = std::stod(m[3].str()) * std::pow(10.0, -double(decimals.size()));
    return {value, error};
}

TEST(MeasuredBatch, ObservedFileIsFittedPrintedAndDrawn) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    dir.WriteFile("nacl.xy", MadeMeasurement(dir));
    const BatchResult r = RunBatch("nacl diffractogram --observed nacl.xy --ppf --png shot.png");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t at = r.out.find("\nFIT ");
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string fit = r.out.substr(at + 1);
    EXPECT_EQ(std::count(fit.begin(), fit.end(), '\n'), 1) << "one line";
    for (auto [name, truth] : {std::pair{"scale", 200.0}, {"zero", 0.05}, {"background", 500.0}}) {
        const auto [value, error] = Parameter(fit, name);
        EXPECT_NEAR(value, truth, 3 * error) << name << " in " << fit;
    }
    EXPECT_NE(fit.find("Rwp="), std::string::npos);
    // The PPF comment carries the fit; the screen's plot shows the measurement.
    EXPECT_NE(
        dir.ReadFile("PPF/nacl.ppf").find("Fig. Data imported from LAMBRO. nacl.xy FIT scale="),
        std::string::npos);
    EXPECT_TRUE(fs::exists(dir.path() / "shot.png"));
}

TEST(MeasuredBatch, BadObservedFilesEndTheRunWithNothingWritten) {
    struct Case {
        std::string file, bytes, args, message;
    } cases[] = {
        {"empty.xy", "", "", "empty.xy: the file is empty"},
        {"words.xy", "angle counts\nmany words\n", "", "words.xy: Unexpected format"},
        {"falling.xy", "10 5\n12 3\n11 4\n", "", "falling.xy: point 3: 2-theta not increasing"},
        {"negative.xy", "10 5\n11 -2\n", "", "negative.xy: point 2: negative counts"},
        {"plain.xy", "10 5\n11 2\n", " --format nosuch", "xylib knows no data format \"nosuch\""},
        {"", "", " --observed missing.xy", "missing.xy: cannot be opened"},
        {"", "", " --observed PS/diff_sim.ps", "PS\\diff_sim.ps"},
        {"", "", " --format text", "--format names the format of --observed's file"},
        // A name with the terminal's escape codes is shown escaped, on one line.
        {"", "", " --observed \"$(printf 'x\\033]0;owned\\007.xy')\"",
         "lambro-batch: x\\x1b]0;owned\\x07.xy: cannot be opened"},
    };
    for (const Case& c : cases) {
        TempWorkdir dir;
        PrepareWorkdir(dir);
        if (!c.file.empty()) dir.WriteFile(c.file, c.bytes);
        const auto before = FileTree(dir.path());
        const std::string args = "nacl diffractogram" +
                                 (c.file.empty() ? std::string() : " --observed " + c.file) +
                                 c.args;
        const BatchResult r = RunBatch(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << args << ": " << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        EXPECT_EQ(FileTree(dir.path()), before) << args;
    }
}

// ---- Through the room on the screen -----------------------------------------------------------

constexpr int Top = 25;

// The NaCl profile as a measurement: scaled by 3, lifted by 40, shifted by 0.1 degrees.
std::string ProfileAsMeasurement() {
    std::string text;
    char line[64];
    for (double tt = 20; tt < 100; tt += 0.02) {
        std::snprintf(line, sizeof line, "%.3f %.2f\n", tt,
                      3 * ProfileAt(ProfileBuffer.profile, tt - 0.1) + 40);
        text += line;
    }
    return text;
}

class MeasuredScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::PrepareProgramWorkdir(dir);
        testing::StartScreenTest(Top);
        ASSERT_EQ(testing::LoadCellFromText(dir, "nacl.cel", testing::NaClCell), "");
        Simulation.Method = PowderMethod;
        ProfileBuffer.view.view_mode = PowderViewDiffractogram;
        ProfileBuffer.options.profile_display = 1;
    }
    void Draw() {
        SetWorkViewport();
        DrawSimulationScreen();
        report = RunCurrentPattern(Screen());
    }
    // Pixels of a colour inside the plot (screen rows y1..y2).
    int InPlot(int y1, int y2, int colour) { return CountColour(28, y1, 627, y2, colour); }

    TempWorkdir dir;
    PatternReport report;
};

TEST_F(MeasuredScreen, MeasurementDifferenceAndFitAreDrawnAndHideTakesThemOff) {
    Draw();
    const int plotTop = 72, base = plotTop + 240;
    EXPECT_EQ(InPlot(plotTop, plotTop + 253, MeasuredColour), 0) << "nothing measured yet";
    dir.WriteFile("MEASURED/made.xy", ProfileAsMeasurement());
    ASSERT_TRUE(
        LoadCurrentMeasurement((dir.path() / "MEASURED/made.xy").string(), "MEASURED\\made.xy")
            .ok());
    Draw();
    ASSERT_TRUE(Measurement.Fit.ok);
    EXPECT_NEAR(Measurement.Fit.scale, 3.0, 0.01);
    EXPECT_NEAR(Measurement.Fit.zero, 0.1, 0.002);
    EXPECT_NEAR(Measurement.Fit.background, 40.0, 0.2);
    // The measurement above the raised base, the difference band below it, the sticks on it.
    const int raised = plotTop + OverlayScreenBase;
    EXPECT_GT(InPlot(plotTop, raised, MeasuredColour), 0);
    EXPECT_EQ(InPlot(raised + 2, base + 2, MeasuredColour), 0);
    EXPECT_GT(InPlot(raised + 3, base - 1, DifferenceColour), 0);
    EXPECT_GT(InPlot(raised - 4, raised, 2), 0) << "sticks stand on the raised base";
    // The panel names the file and the fit.
    EXPECT_TRUE(testing::ShowsText(430, 390 + Top, MeasuredColour, "MEASURED\\made.xy"));
    EXPECT_TRUE(testing::ShowsText(430, 401 + Top, 7, "scale 3.0"));
    // Hidden: the plot is as without a measurement.
    Measurement.Shown = false;
    Draw();
    EXPECT_EQ(InPlot(plotTop, plotTop + 253, MeasuredColour), 0);
    EXPECT_EQ(InPlot(raised + 3, base - 1, DifferenceColour), 0);
}

TEST_F(MeasuredScreen, LoadButtonTakesAFileOfMeasuredAndABadOneKeepsTheOneBefore) {
    Draw();
    const int loadX = MeasuredLoadX + 40, showX = MeasuredShowX + 40;
    const int y = MeasuredButtonY + Top + 7;
    EXPECT_EQ(HotspotCode(DiffractogramScreen, loadX, y), MeasuredLoad);
    EXPECT_EQ(HotspotCode(DiffractogramScreen, showX, y), 0) << "no Hide before a measurement";
    EXPECT_TRUE(testing::ShowsText(430, 390 + Top, 7, "none loaded"));
    dir.WriteFile("MEASURED/a_good.xy", ProfileAsMeasurement());
    dir.WriteFile("MEASURED/b_bad.xy", "10 5\n9 4\n");

    testing::Tap(60, 100); // the first name of the list: a_good.xy
    SimulationCommand(MeasuredLoad, 1);
    EXPECT_EQ(PendingInputs(), 0);
    ASSERT_TRUE(Measurement.Pattern.has_value());
    EXPECT_EQ(Measurement.Pattern->name, "MEASURED\\a_good.xy");
    EXPECT_NEAR(Measurement.Fit.scale, 3.0, 0.01);
    EXPECT_GT(InPlot(72, 72 + OverlayScreenBase, MeasuredColour), 0);
    EXPECT_EQ(HotspotCode(DiffractogramScreen, showX, y), MeasuredShow);
    EXPECT_TRUE(testing::ShowsText(CentredShadowTextX(MeasuredShowX, MeasuredShowX + 95, "Hide"),
                                   MeasuredButtonY + 4 + Top, 7, "Hide"));

    // The second name, refused: its message in the error box, the first measurement kept.
    testing::Tap(210, 100);
    EXPECT_THROW(SimulationCommand(MeasuredLoad, 1), InputExhausted); // the box waits
    const std::string message = "MEASURED\\b_bad.xy: point 2: 2-theta not increasing";
    EXPECT_TRUE(testing::ShowsText(CentredShadowTextX(120, 520, message), Top + 315, 11, message));
    EXPECT_EQ(Measurement.Pattern->name, "MEASURED\\a_good.xy");

    // Hide, then Show.
    Draw();
    SimulationCommand(MeasuredShow, 1);
    EXPECT_FALSE(Measurement.Shown);
    EXPECT_EQ(InPlot(72, 72 + 253, MeasuredColour), 0);
    EXPECT_TRUE(testing::ShowsText(CentredShadowTextX(MeasuredShowX, MeasuredShowX + 95, "Show"),
                                   MeasuredButtonY + 4 + Top, 7, "Show"));
    SimulationCommand(MeasuredShow, 1);
    EXPECT_GT(InPlot(72, 72 + OverlayScreenBase, MeasuredColour), 0);
}

TEST_F(MeasuredScreen, MeasurementOutsideTheWindowSaysSo) {
    ProfileBuffer.options.window_start = 130;
    ProfileBuffer.options.window_end = 170;
    Draw(); // the profile, which the measurement below follows
    MeasuredPattern m{"far.xy", {}, {}, {}};
    for (double tt = 20; tt < 60; tt += 0.05) {
        m.two_theta.push_back(tt);
        m.counts.push_back(10 + 5 * ProfileAt(ProfileBuffer.profile, tt));
    }
    Measurement.Pattern = m;
    Draw();
    EXPECT_TRUE(testing::ShowsText(PlotX1 + 10, PlotY1 + 4, MeasuredColour,
                                   "far.xy: no measured point in the window"));
}

TEST_F(MeasuredScreen, AxisTicksEveryFiveOrTenDegrees) {
    struct Case {
        float start, end;
        std::vector<int> ticks;
    } cases[] = {
        {0,
         180,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180}},
        {20, 60, {20, 25, 30, 35, 40, 45, 50, 55, 60}},
        {12.5, 33, {15, 20, 25, 30}},
    };
    for (const Case& c : cases) {
        ProfileOptions o;
        o.window_start = c.start;
        o.window_end = c.end;
        std::vector<int> got;
        for (const AxisTick& t : AxisTicks(o)) {
            got.push_back(static_cast<int>(t.degrees));
            EXPECT_FLOAT_EQ(t.x, (t.degrees - c.start) / (c.end - c.start) * 600.0f);
        }
        EXPECT_EQ(got, c.ticks) << c.start;
    }
    Draw();
    // The tick of 40 degrees under the axis and its value below it.
    const int x = PlotX1 + 5 + static_cast<int>(std::nearbyint(40.0 / 180.0 * 600.0));
    for (int y = 243; y <= 245; ++y) EXPECT_EQ(PixelAt(Screen(), x, PlotY1 + y), 2) << y;
    EXPECT_TRUE(testing::ShowsText(x - 8, PlotY1 + 247, 2, "40"));
}

} // namespace
} // namespace lambro
