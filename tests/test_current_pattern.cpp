// The photographs drawn from the program state: the spots of the computation on the screen,
// in Simulation.SpotList, on the page and in the pattern ASCII file; reversed colours; what
// is reported when a file cannot be written or the store is full; pictures to look at.
#include "diffraction/diffraction_method.h"
#include "output/postscript_page.h"
#include "patterns/laue_pattern.h"
#include "patterns/layer_patterns.h"
#include "patterns/line_profiles.h"
#include "patterns/powder_lines.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "state/current_pattern.h"
#include "state/current_reflections.h"
#include "state/current_structure.h"
#include "state/program_state.h"
#include "support/page_text.h"
#include "support/screen_fixture.h"
#include "ui/screen_pattern.h"
#include "ui/simulation_layout.h"
#include "ui/simulation_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace lambro {
namespace {

using testing::CentredShadowTextX;
using testing::ShowsText;
using testing::SpotsNotDrawn;

// Row where the working area begins. It is passed to StartScreenTest and offsets the status line
// (Top + 4), the error box (Top + 315) and the first row of the pixel comparison.
constexpr int Top = 25;

// Each test works on the shared program state (Crystal, Experiment, Simulation, ProfileBuffer), so
// a test calls Start, StartShipped or StartWith before Draw. Draw then uses the reflections and
// screen they leave behind. The notices gathered by the hooks pile up until a test clears them.
class CurrentPattern : public ::testing::Test {
  protected:
    // Every test starts from a freshly prepared work directory and a newly started screen.
    void SetUp() override {
        testing::PrepareProgramWorkdir(dir);
        testing::StartScreenTest(Top);
    }

    // Loads a cell, computes the method's reflections and draws the empty screen.
    void Start(const std::string& cellText, int method) {
        // An empty failure string means the cell loaded. A fatal failure here returns only from
        // Start, not from the calling test.
        ASSERT_EQ(testing::LoadCellFromText(dir, "test.cel", cellText), "");
        StartWith(method);
    }
    // The shipped cell is copied into the work directory's CELL folder and loaded by its DOS-style
    // relative name.
    void StartShipped(const std::string& name, int method) {
        dir.CopyShipped("CELL", name);
        ASSERT_EQ(TryLoadCellFile("CELL\\" + name).failure, "");
        StartWith(method);
    }
    // The method is set before the reflections are computed, and the viewport is set before the
    // empty screen is drawn into it.
    void StartWith(int method) {
        Simulation.Method = static_cast<DiffractionMethod>(method);
        ComputeCurrentReflections();
        SetWorkViewport();
        DrawSimulationScreen();
    }

    // What the room tells at once is collected.
    PatternHooks Collecting() {
        // Only the tell hook is set, and its messages are appended to notices in order. The other
        // hooks keep their defaults.
        PatternHooks hooks;
        hooks.tell = [this](const std::string& m) { notices.push_back(m); };
        return hooks;
    }

    // Draws the photograph with its page through the room on the screen.
    void Draw(int method) {
        Simulation.Method = static_cast<DiffractionMethod>(method);
        // The report is kept for tests that inspect it. Notices from earlier draws stay in the
        // vector.
        report = RunCurrentPattern(Screen(), Collecting());
    }

    // The page is read again on every call, so each check sees the latest draw. A missing file
    // records a failure and yields no lines.
    std::vector<std::string> PageLines() {
        std::vector<std::string> lines;
        EXPECT_TRUE(ReadTextLines("PS\\diff_sim.ps", lines));
        return lines;
    }
    // This is a substring match on any line. Titles are passed with PostScript escapes such as \\(
    // because the page holds them as PS strings.
    bool PageHas(const std::string& text) {
        for (const std::string& line : PageLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The comparison is order-sensitive and exact, including the float intensity. Only position,
    // hkl and intensity are compared.
    static bool SameSpots(const SpotListRecord& a, const SpotListRecord& b) {
        if (a.spots.size() != b.spots.size()) return false;
        for (std::size_t i = 0; i < a.spots.size(); ++i) {
            const Spot& p = a.spots[i];
            const Spot& q = b.spots[i];
            if (p.x != q.x || p.y != q.y || p.h != q.h || p.k != q.k || p.l != q.l ||
                p.intensity != q.intensity)
                return false;
        }
        return true;
    }

    testing::TempWorkdir dir;
    std::vector<std::string> notices;
    PatternReport report;
};

// The expected pattern is computed from the same inputs the room will use, so the drawn spot list
// must match it spot by spot.
TEST_F(CurrentPattern, LaueSpotsGoToScreenStorePageAndAsciiFile) {
    Start(testing::NaClCell, LaueMethod);
    Experiment.Settings.laue_orient_s = "1 2 3";
    // This copy is taken before drawing, so the theta check below proves drawing leaves the
    // reflections' Bragg angles unchanged.
    ReflectionList reflections = Experiment.Reflections;
    const LauePattern expected = ComputeLauePattern(*Crystal.Structure, reflections,
                                                    Experiment.Settings, Simulation.Options);
    Draw(LaueMethod);
    EXPECT_TRUE(notices.empty());
    ASSERT_GT(Simulation.SpotList.spots.size(), 10u);
    EXPECT_TRUE(SameSpots(Simulation.SpotList, expected.spots));
    // The default pattern colour is 15 on a black film; every spot must show it.
    EXPECT_EQ(SpotsNotDrawn(15), 0);
    EXPECT_EQ(PixelAt(Screen(), 30, 80), 0) << "black film";
    // The reflections keep the Bragg angles of the drawing.
    ASSERT_EQ(reflections.size(), Experiment.Reflections.size());
    for (std::size_t i = 0; i < reflections.size(); ++i)
        EXPECT_EQ(Experiment.Reflections[i].theta, reflections[i].theta);
    EXPECT_TRUE(PageHas("(Laue method \\(transmission\\))"));
    EXPECT_EQ(PageLines().back(), "showpage");
    std::vector<std::string> ascii;
    ASSERT_TRUE(ReadTextLines("ASCII\\diff_sim.asc", ascii));
    EXPECT_EQ(ascii.front(), "LAUE for CELL\\test.cel  (x,y,intensity)");
    // The file has one header line plus one row per spot.
    EXPECT_EQ(ascii.size(), Simulation.SpotList.spots.size() + 1);
    // The status line counts the reflections.
    const std::string count = "ref: " + std::to_string(Experiment.Reflections.size()) + " ";
    EXPECT_TRUE(ShowsText(200, Top + 4, 7, count));

    // This redraws without Start, so the same spots are reused and only the title is checked to
    // change.
    Simulation.Options.LaueTransmission = false;
    Draw(LaueMethod);
    EXPECT_TRUE(PageHas("(Laue method \\(backreflection\\))"));
}

TEST_F(CurrentPattern, LayerPhotographsKeepTheirSpotsAndWriteNoAsciiFile) {
    struct Case {
        int method;
        const char* title;
    } cases[] = {{PrecessionMethod, "(Precession method)"},
                 {WeissenbergMethod, "(Weissenberg method)"}};
    // Each case reloads the cell and redraws the screen, so no state carries over from the
    // previous method.
    for (const Case& c : cases) {
        Start(testing::NaClCell, c.method);
        SpotListRecord expected;
        if (c.method == PrecessionMethod)
            expected = ComputePrecessionPattern(*Crystal.Structure, Experiment.Reflections,
                                                Experiment.Settings, Simulation.Options)
                           .spots;
        else
            expected = ComputeWeissenbergPattern(*Crystal.Structure, Experiment.Reflections,
                                                 Experiment.Settings, Simulation.Options)
                           .spots;
        Draw(c.method);
        EXPECT_TRUE(notices.empty());
        ASSERT_FALSE(Simulation.SpotList.spots.empty());
        EXPECT_TRUE(SameSpots(Simulation.SpotList, expected)) << c.title;
        EXPECT_EQ(SpotsNotDrawn(15), 0) << c.title;
        EXPECT_TRUE(PageHas(c.title));
        // Layer photographs write no pattern ASCII file, and none is left from the previous case
        // either.
        EXPECT_FALSE(FileExists("ASCII\\diff_sim.asc"));
    }
}

TEST_F(CurrentPattern, ReversedColoursDrawBlackSpotsOnWhite) {
    Start(testing::NaClCell, PrecessionMethod);
    Simulation.Options.ReverseColours = true;
    Draw(PrecessionMethod);
    // Reversing makes the pattern colour 0, and the film background becomes 15.
    EXPECT_EQ(Simulation.Options.PatternColour, 0);
    EXPECT_EQ(PixelAt(Screen(), 30, 80), 15) << "white film";
    EXPECT_EQ(SpotsNotDrawn(0), 0);
}

TEST_F(CurrentPattern, FilesThatCannotBeWrittenAreNamedAndThePatternIsStillDrawn) {
    Start(testing::NaClCell, LaueMethod);
    // Without the ASCII folder only the pattern file fails. The page and the screen drawing still
    // succeed, and exactly one notice is told.
    std::filesystem::remove_all(dir.path() / "ASCII");
    Draw(LaueMethod);
    EXPECT_EQ(notices, std::vector<std::string>{"ASCII\\diff_sim.asc cannot be written"});
    EXPECT_GT(Simulation.SpotList.spots.size(), 0u);
    EXPECT_EQ(SpotsNotDrawn(15), 0);
    EXPECT_TRUE(FileExists("PS\\diff_sim.ps"));

    notices.clear();
    std::filesystem::remove_all(dir.path() / "PS");
    // Precession writes no ASCII file, so only the missing PS folder is reported this time.
    Draw(PrecessionMethod);
    EXPECT_EQ(notices, std::vector<std::string>{PsCannotCreateMessage("PS\\diff_sim.ps")});
    EXPECT_EQ(SpotsNotDrawn(15), 0);

    // On the screen the error box names the file, over the drawn pattern.
    std::filesystem::create_directory(dir.path() / "PS");
    Start(testing::NaClCell, LaueMethod);
    // The screen hooks show the notice in a box and wait for input. The test supplies none, so
    // InputExhausted is expected, and the box remains on the canvas.
    EXPECT_THROW((void)RunCurrentPattern(Screen(), ScreenPatternHooks()), InputExhausted);
    const std::string m = "ASCII\\diff_sim.asc cannot be written";
    // The text is centred between x 120 and 520 in colour 11.
    EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, m), Top + 315, 11, m));
}

TEST_F(CurrentPattern, AFullStoreIsReportedOnce) {
    // A wide layer of a large cell: far more than 1500 reflections in the zero layer.
    Start("CELL   40  40  40  90  90  90\r\nNATOM  1\r\nFe    26  0  0  0\r\nRGNR   1\r\n",
          PrecessionMethod);
    // Changing the limits after Start needs a second ComputeCurrentReflections, or the old,
    // smaller list would be drawn.
    Experiment.Settings.h_max = 30;
    Experiment.Settings.k_max = 30;
    Experiment.Settings.l_max = 30;
    Experiment.Settings.prec_orient_s = "0 0 1";
    ComputeCurrentReflections();
    ASSERT_GT(Experiment.Reflections.size(), 1500u);
    Draw(PrecessionMethod);
    EXPECT_EQ(notices, std::vector<std::string>{"More than 1500 reflections! Too much for me!"});
    // The store is filled up to MaxSpots, and the overflow produces a single notice, not one per
    // extra reflection.
    EXPECT_EQ(Simulation.SpotList.spots.size(), static_cast<std::size_t>(MaxSpots));
}

TEST_F(CurrentPattern, DiffractogramPageFromTheLinesAndProfile) {
    Start(testing::NaClCell, PowderMethod);
    // The powder lines are computed with the symmetric mounting and placed directly in the store,
    // bypassing the room.
    Simulation.SpotList =
        ComputePowderLines(Experiment.Reflections, Experiment.Settings, true).lines;
    ProfileBuffer.view.view_mode = PowderViewDiffractogram;
    report = WritePatternExport(PatternExport::DiffractogramPage, Collecting());
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(PageHas("(Powder method \\(Diffractogram\\))"));
    EXPECT_EQ(PageLines().back(), "showpage");
}

// The PPF and 2TP files need the profile: shown as Lines, the lines out of date and the
// profile are computed first and the display turns to Profile, as the user then sees it.
TEST_F(CurrentPattern, ProfileExportsComputeTheProfileTheyWrite) {
    Start(testing::NaClCell, PowderMethod);
    // The preconditions are lines not yet computed and the display showing Lines (0). The export
    // must change both.
    ASSERT_FALSE(Simulation.PowderLinesFrom);
    ASSERT_EQ(ProfileBuffer.options.profile_display, 0);
    report = WritePatternExport(PatternExport::TwoThetaProfile, Collecting());
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.written, std::vector<std::string>{"ASCII\\test.2tp"});
    EXPECT_TRUE(Simulation.PowderLinesFrom);
    EXPECT_EQ(ProfileBuffer.options.profile_display, 1);
    // The profile is recomputed independently from the lines now in the store and must equal the
    // one kept in ProfileBuffer.
    const LineProfile expected = ComputeLineProfiles(Simulation.SpotList, ProfileBuffer.options);
    EXPECT_EQ(ProfileBuffer.profile.points, expected.points);
    // A peak above 50 shows the profile is not trivially all zero.
    EXPECT_GT(*std::max_element(expected.points.begin(), expected.points.end()), 50.0f);
    // Shown as Profile, the kept profile is written as it is.
    ProfileBuffer.profile.points.assign(ProfilePoints, 0.0f);
    report = WritePatternExport(PatternExport::Ppf, Collecting());
    EXPECT_TRUE(report.ok());
    std::vector<std::string> ppf;
    ASSERT_TRUE(ReadTextLines("PPF\\test.ppf", ppf));
    // The row at index 15 + 1199 reads zero intensity, so the zeroed profile was the one written.
    EXPECT_EQ(ppf[15 + 1199], "      30.000   0         0.00  0");
}

// Every view through the room on a fresh canvas of its own, as lambro-batch draws it, against
// the simulation screen's run of the same view: the spots kept, the page, the pattern file,
// the pixels of the working area and the files the report names.
TEST_F(CurrentPattern, EveryViewOnItsOwnCanvasEqualsTheScreen) {
    struct View {
        const char* name;
        int method;
        int powderView;
        bool transmission;
        bool asciiFile;
    } views[] = {
        {"Laue transmission", LaueMethod, PowderViewFilm, true, true},
        {"Laue back reflection", LaueMethod, PowderViewFilm, false, true},
        {"precession", PrecessionMethod, PowderViewFilm, true, false},
        {"Weissenberg", WeissenbergMethod, PowderViewFilm, true, false},
        {"Debye-Scherrer film", PowderMethod, PowderViewFilm, true, true},
        {"diffractogram", PowderMethod, PowderViewDiffractogram, true, true},
    };
    dir.CopyShipped("CELL", "quartz.cel");
    // The same inputs are set for both runs of a view. An ASSERT inside the lambda ends only the
    // lambda.
    auto prepare = [](const View& v) {
        ASSERT_TRUE(TryLoadCellFile("CELL\\quartz.cel").ok());
        Experiment.Settings.laue_orient_s = "1 2 3";
        Experiment.Settings.prec_orient_s = "0 0 1";
        Simulation.Options.LaueTransmission = v.transmission;
        ProfileBuffer.view.view_mode = v.powderView;
        ProfileBuffer.options.profile_display = 1;
        ProfileBuffer.options.window_start = 20;
        ProfileBuffer.options.window_end = 70;
    };
    for (const View& v : views) {
        // The screen is restarted for each view, so every screen run draws on a fresh screen.
        testing::StartScreenTest(Top);
        prepare(v);
        RunSimulation(v.method, false);
        if (v.powderView == PowderViewDiffractogram)
            WriteScreenExport(PatternExport::DiffractogramPage);
        const SpotListRecord screenSpots = Simulation.SpotList;
        // Time stamps differ between the two runs, so they are stripped before the pages are
        // compared.
        const std::string screenPage = testing::WithoutTimeStamps(dir.ReadFile("PS/diff_sim.ps"));
        std::vector<std::string> screenAscii;
        if (v.asciiFile) {
            EXPECT_TRUE(ReadTextLines("ASCII\\diff_sim.asc", screenAscii));
        }
        const Canvas screen = Screen();
        // The files are removed so the canvas run must write them itself. A leftover copy would
        // otherwise pass the comparison.
        std::filesystem::remove(dir.path() / "PS" / "diff_sim.ps");
        std::filesystem::remove(dir.path() / "ASCII" / "diff_sim.asc");

        // The state is cleared so the canvas run cannot inherit the screen run's spots or profile.
        ResetProgramState();
        prepare(v);
        Simulation.Method = static_cast<DiffractionMethod>(v.method);
        Canvas own = MakeCanvas(ScreenWidth, ScreenHeight);
        DrawPatternScreen(own);
        PatternReport room = RunCurrentPattern(own);
        if (v.powderView == PowderViewDiffractogram) {
            // The separately written diffractogram page is merged into the same report, so its
            // file and notes are checked together.
            AddReport(room, WritePatternExport(PatternExport::DiffractogramPage));
        }
        EXPECT_TRUE(room.ok()) << v.name;
        EXPECT_TRUE(room.notes.empty()) << v.name;
        std::vector<std::string> files;
        if (v.asciiFile) files.push_back("ASCII\\diff_sim.asc");
        files.push_back("PS\\diff_sim.ps");
        // The ASCII file, when there is one, is expected before the page in the report.
        EXPECT_EQ(room.written, files) << v.name;
        ASSERT_FALSE(Simulation.SpotList.spots.empty()) << v.name;
        EXPECT_TRUE(SameSpots(Simulation.SpotList, screenSpots)) << v.name;
        EXPECT_EQ(testing::WithoutTimeStamps(dir.ReadFile("PS/diff_sim.ps")), screenPage) << v.name;
        std::vector<std::string> ascii;
        if (v.asciiFile) {
            EXPECT_TRUE(ReadTextLines("ASCII\\diff_sim.asc", ascii));
        }
        // For views without a pattern file, both vectors stay empty and compare equal.
        EXPECT_EQ(ascii, screenAscii) << v.name;
        int differing = 0;
        // Rows above Top are left out of the comparison; only the working area must match pixel
        // for pixel.
        for (int y = Top; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                differing += PixelAt(own, x, y) != PixelAt(screen, x, y);
        EXPECT_EQ(differing, 0) << v.name;
    }
}

// Pictures to look at: a low-symmetry structure in both Laue geometries, a precession and
// a Weissenberg photograph.
TEST_F(CurrentPattern, PicturesOfQuartz) {
    StartShipped("quartz.cel", LaueMethod);
    Experiment.Settings.laue_orient_s = "1 2 3";
    Draw(LaueMethod);
    SaveScreenshot("view_laue_transmission.png");
    EXPECT_GT(Simulation.SpotList.spots.size(), 20u);
    // Back reflection is set before StartWith, so the redrawn screen and reflections already use
    // it.
    Simulation.Options.LaueTransmission = false;
    StartWith(LaueMethod);
    Draw(LaueMethod);
    SaveScreenshot("view_laue_back.png");
    EXPECT_GT(Simulation.SpotList.spots.size(), 20u);
    // The orientation is set before StartWith, so the reflections are computed for the precession
    // view.
    Experiment.Settings.prec_orient_s = "0 0 1";
    StartWith(PrecessionMethod);
    Draw(PrecessionMethod);
    SaveScreenshot("view_precession.png");
    Experiment.Settings.weiss_orient_s = "0 0 1";
    StartWith(WeissenbergMethod);
    Draw(WeissenbergMethod);
    SaveScreenshot("view_weissenberg.png");
    // Notices pile up over all four draws, so an empty vector means none of them reported
    // anything.
    EXPECT_TRUE(notices.empty());
}

} // namespace
} // namespace lambro
