// The photographs drawn from the program state: the spots of the computation on the screen,
// in Simulation.SpotList, on the page and in the pattern ASCII file; reversed colours; what
// is reported when a file cannot be written or the store is full; pictures to look at.
#include "diffraction/diffraction_method.h"
#include "output/postscript_page.h"
#include "patterns/laue_pattern.h"
#include "patterns/layer_patterns.h"
#include "patterns/powder_lines.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "state/current_reflections.h"
#include "state/current_structure.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "ui/pattern_views.h"
#include "ui/simulation_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lambro {
namespace {

using testing::CentredShadowTextX;
using testing::ShowsText;
using testing::SpotsNotDrawn;

constexpr int Top = 25;

// gtest builds a new fixture for every test, so each test starts with its own prepared work
// directory and an empty notice list. The relative DOS-style paths below resolve inside that
// directory.
class PatternViews : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::PrepareProgramWorkdir(dir);
        testing::StartScreenTest(Top);
    }

    // Loads a cell, computes the method's reflections and draws the empty screen.
    void Start(const std::string& cellText, int method) {
        // An empty string from the loader means the cell was accepted. ASSERT in a void helper
        // returns only from the helper, so the calling test records the failure and goes on.
        ASSERT_EQ(testing::LoadCellFromText(dir, "test.cel", cellText), "");
        StartWith(method);
    }
    // Copies the named shipped cell into CELL of the work directory and loads it by its DOS-style
    // path.
    void StartShipped(const std::string& name, int method) {
        dir.CopyShipped("CELL", name);
        ASSERT_EQ(TryLoadCellFile("CELL\\" + name), "");
        StartWith(method);
    }
    // The method is set before ComputeCurrentReflections, which computes for the current method,
    // and the viewport is set before the screen is drawn.
    void StartWith(int method) {
        Simulation.Method = static_cast<DiffractionMethod>(method);
        ComputeCurrentReflections();
        SetWorkViewport();
        DrawSimulationScreen();
    }

    // Draws the photograph with its page; the notices are collected.
    void Draw(int method) {
        // Passing a collector keeps messages off the screen. The end of the unwritable-file test
        // calls DrawPhotographWithPage without one to see the error box.
        DrawPhotographWithPage(method, [this](const std::string& m) { notices.push_back(m); });
    }

    std::vector<std::string> PageLines() {
        std::vector<std::string> lines;
        // A failed read is recorded as a test failure without stopping the test.
        EXPECT_TRUE(ReadTextLines("PS\\diff_sim.ps", lines));
        return lines;
    }
    bool PageHas(const std::string& text) {
        for (const std::string& line : PageLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Compares element by element in order, with no tolerance on positions or intensity. The drawn
    // list must therefore be the computed list itself, not merely the same set of spots.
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
};

TEST_F(PatternViews, LaueSpotsGoToScreenStorePageAndAsciiFile) {
    Start(testing::NaClCell, LaueMethod);
    // Set after Start and before the direct computation, so both ComputeLauePattern and Draw see
    // "1 2 3".
    Experiment.Settings.laue_orient_s = "1 2 3";
    // The direct computation works on a copy, leaving Experiment.Reflections for Draw; the copy's
    // theta values are then compared with the drawing's.
    ReflectionList reflections = Experiment.Reflections;
    const LauePattern expected = ComputeLauePattern(*Crystal.Structure, reflections,
                                                    Experiment.Settings, Simulation.Options);
    Draw(LaueMethod);
    EXPECT_TRUE(notices.empty());
    ASSERT_GT(Simulation.SpotList.spots.size(), 10u);
    EXPECT_TRUE(SameSpots(Simulation.SpotList, expected.spots));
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
    // The header names the method, the cell file as loaded and the column order. One line per spot
    // follows, hence the size plus one.
    EXPECT_EQ(ascii.front(), "LAUE for CELL\\test.cel  (x,y,intensity)");
    EXPECT_EQ(ascii.size(), Simulation.SpotList.spots.size() + 1);
    // The status line counts the reflections.
    const std::string count = "ref: " + std::to_string(Experiment.Reflections.size()) + " ";
    // The trailing blank keeps "ref: 12" from matching the start of "ref: 123".
    EXPECT_TRUE(ShowsText(200, Top + 4, 7, count));

    // The page title follows LaueTransmission as it stands when Draw runs, without a new Start.
    Simulation.Options.LaueTransmission = false;
    Draw(LaueMethod);
    EXPECT_TRUE(PageHas("(Laue method \\(backreflection\\))"));
}

TEST_F(PatternViews, LayerPhotographsKeepTheirSpotsAndWriteNoAsciiFile) {
    struct Case {
        int method;
        const char* title;
    } cases[] = {{PrecessionMethod, "(Precession method)"},
                 {WeissenbergMethod, "(Weissenberg method)"}};
    // Start runs for each method, giving it freshly computed reflections and a redrawn screen. The
    // work directory is shared across the loop, so the ASCII check shows neither layer method
    // wrote a spot file.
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
        EXPECT_FALSE(FileExists("ASCII\\diff_sim.asc"));
    }
}

TEST_F(PatternViews, ReversedColoursDrawBlackSpotsOnWhite) {
    Start(testing::NaClCell, PrecessionMethod);
    // Set after Start, so the option takes effect at drawing time alone. The spots are then
    // checked in colour 0 instead of 15.
    Simulation.Options.ReverseColours = true;
    Draw(PrecessionMethod);
    EXPECT_EQ(Simulation.Options.PatternColour, 0);
    EXPECT_EQ(PixelAt(Screen(), 30, 80), 15) << "white film";
    EXPECT_EQ(SpotsNotDrawn(0), 0);
}

TEST_F(PatternViews, FilesThatCannotBeWrittenAreNamedAndThePatternIsStillDrawn) {
    Start(testing::NaClCell, LaueMethod);
    // Removing a directory makes its output unwritable. The notice names only the failing file,
    // while the spots and the other output are still produced.
    std::filesystem::remove_all(dir.path() / "ASCII");
    Draw(LaueMethod);
    EXPECT_EQ(notices, std::vector<std::string>{"ASCII\\diff_sim.asc cannot be written"});
    EXPECT_GT(Simulation.SpotList.spots.size(), 0u);
    EXPECT_EQ(SpotsNotDrawn(15), 0);
    EXPECT_TRUE(FileExists("PS\\diff_sim.ps"));

    notices.clear();
    std::filesystem::remove_all(dir.path() / "PS");
    Draw(PrecessionMethod);
    // Compared with PsCannotCreateMessage rather than a literal, so the test and the program's
    // wording cannot drift apart.
    EXPECT_EQ(notices, std::vector<std::string>{PsCannotCreateMessage("PS\\diff_sim.ps")});
    EXPECT_EQ(SpotsNotDrawn(15), 0);

    // On the screen the error box names the file, over the drawn pattern.
    std::filesystem::create_directory(dir.path() / "PS");
    Start(testing::NaClCell, LaueMethod);
    // Without a collector the message goes to the error box, which waits for a key. With no input
    // queued the run throws, leaving the box on screen for the check below.
    EXPECT_THROW(DrawPhotographWithPage(LaueMethod), InputExhausted);
    const std::string m = "ASCII\\diff_sim.asc cannot be written";
    EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, m), Top + 315, 11, m));
}

TEST_F(PatternViews, AFullStoreIsReportedOnce) {
    // A wide layer of a large cell: far more than 1500 reflections in the zero layer.
    Start("CELL   40  40  40  90  90  90\r\nNATOM  1\r\nFe    26  0  0  0\r\nRGNR   1\r\n",
          PrecessionMethod);
    Experiment.Settings.h_max = 30;
    Experiment.Settings.k_max = 30;
    Experiment.Settings.l_max = 30;
    Experiment.Settings.prec_orient_s = "0 0 1";
    // Recomputed because Start computed the reflections with the earlier index limits.
    ComputeCurrentReflections();
    ASSERT_GT(Experiment.Reflections.size(), 1500u);
    Draw(PrecessionMethod);
    EXPECT_EQ(notices, std::vector<std::string>{"More than 1500 reflections! Too much for me!"});
    // The spot list is cut at MaxSpots, and the notice is given once rather than once per extra
    // reflection.
    EXPECT_EQ(Simulation.SpotList.spots.size(), static_cast<std::size_t>(MaxSpots));
}

TEST_F(PatternViews, DiffractogramPageFromTheLinesAndProfile) {
    Start(testing::NaClCell, PowderMethod);
    // The lines are set as the spot list by hand because WriteDiffractogramPage, unlike Draw,
    // computes nothing; it writes from the state left here.
    Simulation.SpotList =
        ComputePowderLines(Experiment.Reflections, Experiment.Settings, true).lines;
    ProfileBuffer.view_mode = PowderViewDiffractogram;
    WriteDiffractogramPage([this](const std::string& m) { notices.push_back(m); });
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(PageHas("(Powder method \\(Diffractogram\\))"));
    EXPECT_EQ(PageLines().back(), "showpage");
}

// Pictures to look at: a low-symmetry structure in both Laue geometries, a precession and
// a Weissenberg photograph.
TEST_F(PatternViews, PicturesOfQuartz) {
    // The cell is loaded once. Each StartWith then recomputes and redraws while keeping the
    // settings and options changed in between, such as LaueTransmission turned off before the
    // second Laue drawing.
    StartShipped("quartz.cel", LaueMethod);
    Experiment.Settings.laue_orient_s = "1 2 3";
    Draw(LaueMethod);
    SaveScreenshot("view_laue_transmission.png");
    EXPECT_GT(Simulation.SpotList.spots.size(), 20u);
    Simulation.Options.LaueTransmission = false;
    StartWith(LaueMethod);
    Draw(LaueMethod);
    SaveScreenshot("view_laue_back.png");
    EXPECT_GT(Simulation.SpotList.spots.size(), 20u);
    Experiment.Settings.prec_orient_s = "0 0 1";
    StartWith(PrecessionMethod);
    Draw(PrecessionMethod);
    SaveScreenshot("view_precession.png");
    Experiment.Settings.weiss_orient_s = "0 0 1";
    StartWith(WeissenbergMethod);
    Draw(WeissenbergMethod);
    SaveScreenshot("view_weissenberg.png");
    EXPECT_TRUE(notices.empty());
}

} // namespace
} // namespace lambro
