// The simulation screen driven through its click loop: the menu bar, a change of method, the
// display options (zoom, mirror, reversed colours, label minimum), indexing, the reflection
// list, the output menu with the PostScript dialog, the ASCII copy, the report and the data
// files, the settings and the file chooser, and "quit".
#include "diffraction/diffraction_method.h"
#include "patterns/powder_lines.h"
#include "patterns/profile_buffer.h"
#include "patterns/simulation_frame.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "state/current_reflections.h"
#include "state/current_structure.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "ui/simulation_layout.h"
#include "ui/simulation_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lambro {
namespace {

using testing::CentredShadowTextX;
using testing::ScreenArea;
using testing::ShowsText;
using testing::SpotsNotDrawn;
using testing::Tap;

// This is the same working viewport top as in the layout tests: status-line fields sit at Top + 4
// and the menu-bar captions at Top + 22.
constexpr int Top = 25;

// Menu-bar items by code (1 "method" ... 8 "quit") and pop-up rows by index.
void Bar(int code) { Tap(10 + 77 * (code - 1) + 37, 50); }
// Rows are 15 pixels tall from y 63, so RowY(0) is 70 and RowY(4) is 130.
int RowY(int r) { return 63 + 15 * r + 7; }
// Each x falls inside the pop-up opened by its bar item: method, others or output.
void MethodRow(int r) { Tap(60, RowY(r)); }
void OthersRow(int r) { Tap(450, RowY(r)); }
void OutputRow(int r) { Tap(520, RowY(r)); }
// Key 13 is Enter, which ends the typed entry, so Type("") sends Enter alone.
void Type(const std::string& text) {
    QueueText(text);
    QueueKey(13);
}

// Bar codes 2 and 3, "*.cel" and "options", are used as plain numbers in the last test.
constexpr int Method = 1, Indexing = 4, HklList = 5, Others = 6, Output = 7, Quit = 8;
// These are row indices in the others menu.
constexpr int ReverseRow = 0, LabelRow = 1, ZoomRow = 2, MirrorRow = 3;

class SimulationScreen : public ::testing::Test {
  protected:
    // Each test runs in a fresh temporary work directory with NaCl loaded. An empty string from
    // LoadCellFromText means the cell was read without error.
    void SetUp() override {
        testing::PrepareProgramWorkdir(dir);
        testing::StartScreenTest(Top);
        ASSERT_EQ(testing::LoadCellFromText(dir, "nacl.cel", testing::NaClCell), "");
    }

    // Shows the method as a command of the loop would, then runs the loop on the queued
    // clicks, which end with "quit".
    void ShowThenLoop(int method) {
        // With false the method is drawn and the call returns, while true goes on into the click
        // loop, as the InputExhausted in the first test shows. The marker is laid on the fresh
        // picture afterwards.
        RunSimulation(method, false);
        Marker(true);
    }
    void Loop() {
        // The quit click is queued after whatever the test queued, so the loop handles all of it
        // and returns. No input may be left over.
        Bar(Quit);
        SimulationLoop();
        EXPECT_EQ(PendingInputs(), 0);
    }
    // Used where a dialog or message still waits for input when the queue runs dry.
    void LoopUntilInputRunsOut() { EXPECT_THROW(SimulationLoop(), InputExhausted); }

    // A yellow pixel at screen (x, y) on the film or plot that only a new drawing removes.
    static void Marker(bool put, int x = 25, int y = 75) {
        if (!put) return;
        // The pixel is put through a full-screen viewport so that x and y are screen coordinates.
        // The working viewport, with its clip flag, is then put back.
        const Viewport working = GetViewport();
        SetViewport(0, 0, 639, 479, true);
        PutPixel(x, y, 14);
        SetViewport(working.x1, working.y1, working.x2, working.y2, working.clip);
    }
    // Colour 14 is the marker's yellow, so any other colour there means the area was drawn again.
    static bool Redrawn(int x = 25, int y = 75) { return PixelAt(Screen(), x, y) != 14; }

    // Places of the stored spots with 0 < x < 600, where a spot and its mirror image are
    // both kept.
    static std::set<std::pair<int, int>> SpotPlaces() {
        std::set<std::pair<int, int>> places;
        for (const Spot& s : Simulation.SpotList.spots)
            if (s.x > 0 && s.x < 600) places.insert({s.x, s.y});
        return places;
    }

    static int CountLines(const std::string& file, const std::string& text) {
        std::vector<std::string> lines;
        // Gives -1 when the file can't be read; otherwise gives the number of lines equal to text
        // in full.
        if (!ReadTextLines(file, lines)) return -1;
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }

    static bool ShowsCentredMessage(const std::string& m) {
        // Messages are checked centred between x 120 and 520 on row Top + 315.
        return ShowsText(CentredShadowTextX(120, 520, m), Top + 315, 11, m);
    }

    // The directory is also read directly through host paths when file contents are compared.
    testing::TempWorkdir dir;
};

// ---------------------------------------------------------------------------------------
// The screen and its menu bar
// ---------------------------------------------------------------------------------------

TEST_F(SimulationScreen, LaueShowsStatusLineFilmAndSpots) {
    // Run with true, the loop waits for a click and throws once the empty queue runs out, and the
    // screen and state are checked as left then. Showing the Laue picture also writes
    // PS\diff_sim.ps and ASCII\diff_sim.asc.
    Experiment.Settings.laue_orient_s = "1 2 3";
    EXPECT_THROW(RunSimulation(LaueMethod, true), InputExhausted);
    SaveScreenshot("simulation_laue.png");
    EXPECT_TRUE(ShowsText(CentredShadowTextX(10, 110, "Laue [T]"), Top + 4, 13, "Laue [T]"));
    EXPECT_TRUE(ShowsText(CentredShadowTextX(115, 190, "nacl"), Top + 4, 13, "nacl"));
    const std::string count = "ref: " + std::to_string(Experiment.Reflections.size()) + " ";
    EXPECT_TRUE(ShowsText(200, Top + 4, 7, count));
    EXPECT_TRUE(ShowsText(CentredShadowTextX(285, 385, "1 2 3"), Top + 4, 13, "1 2 3"));
    ASSERT_TRUE(Experiment.ReflectionsFrom);
    EXPECT_EQ(Experiment.ReflectionsFrom->method, LaueMethod);
    ASSERT_FALSE(Simulation.SpotList.spots.empty());
    // Every stored spot is drawn in colour 15.
    EXPECT_EQ(SpotsNotDrawn(15), 0);
    // The eight bar captions are centred in 77-pixel cells starting at x 10.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(ShowsText(CentredShadowTextX(10 + 77 * i, 87 + 77 * i, MenuBarCaptions[i]),
                              Top + 22, 11, MenuBarCaptions[i]));
    EXPECT_TRUE(FileExists("PS\\diff_sim.ps"));
    EXPECT_TRUE(FileExists("ASCII\\diff_sim.asc"));
}

TEST_F(SimulationScreen, MenuBarCodesByPixel) {
    // The bar's first pixel x 10 gives 0, x 11-86 give 1, and 87 = 10 + 77 starts code 2. Likewise
    // 549 = 10 + 77 * 7 starts "quit". A ninth code covers x 626-634, and the bar spans rows
    // 39-57.
    struct Case {
        int x, y, code;
    } cases[] = {{11, 50, 1},  {86, 50, 1},  {87, 50, 2},  {548, 50, 7}, {549, 50, 8},
                 {625, 50, 8}, {626, 50, 9}, {634, 50, 9}, {635, 50, 0}, {10, 50, 0},
                 {50, 38, 0},  {50, 39, 1},  {50, 57, 1},  {50, 58, 0}};
    for (const Case& c : cases) EXPECT_EQ(MenuBarCode(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST_F(SimulationScreen, ClicksOffTheCommandsDoNothing) {
    ShowThenLoop(LaueMethod);
    const auto before = ScreenArea(0, 0, 639, 479);
    // This lands on the ninth code, which the loop ignores like the other two clicks.
    Tap(630, 50);  // right of "quit"
    Tap(300, 10);  // the rows above the working area
    Tap(300, 300); // the film
    Loop();
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), before);
}

// ---------------------------------------------------------------------------------------
// Method
// ---------------------------------------------------------------------------------------

TEST_F(SimulationScreen, TheSameMethodIsNotDrawnAgain) {
    // Choosing the method already shown keeps the picture, so the marker survives. Only a
    // different method redraws and computes its reflections.
    ShowThenLoop(LaueMethod);
    EXPECT_FALSE(Simulation.PowderLinesFrom) << "the spot list holds spots, not powder lines";
    Bar(Method);
    MethodRow(0); // "Laue" again
    Loop();
    EXPECT_FALSE(Redrawn());

    Bar(Method);
    MethodRow(5); // "Cancel"
    Loop();
    EXPECT_FALSE(Redrawn());
    EXPECT_EQ(Simulation.Method, LaueMethod);

    Bar(Method);
    MethodRow(3); // "Precession"
    Loop();
    EXPECT_TRUE(Redrawn());
    EXPECT_EQ(Simulation.Method, PrecessionMethod);
    EXPECT_EQ(Experiment.ReflectionsFrom->method, PrecessionMethod);
    EXPECT_TRUE(ShowsText(CentredShadowTextX(10, 110, "Precession"), Top + 4, 13, "Precession"));
}

TEST_F(SimulationScreen, TheOtherPowderViewIsDrawnForTheSameMethod) {
    // The film view names itself "DebyeSherrer" in the status line. Choosing "Diffractogram"
    // redraws even though the method stays the powder method, and it sets diffractogram_shown.
    ProfileBuffer.view.view_mode = PowderViewFilm;
    ShowThenLoop(PowderMethod);
    EXPECT_TRUE(
        ShowsText(CentredShadowTextX(285, 385, "DebyeSherrer"), Top + 4, 13, "DebyeSherrer"));
    Bar(Method);
    MethodRow(1); // "Diffractogram"
    Loop();
    EXPECT_TRUE(Redrawn());
    EXPECT_EQ(ProfileBuffer.view.view_mode, PowderViewDiffractogram);
    EXPECT_EQ(ProfileBuffer.view.diffractogram_shown, 1);
    EXPECT_TRUE(ShowsText(CentredShadowTextX(285, 385, "diffractog."), Top + 4, 13, "diffractog."));
    SaveScreenshot("simulation_diffractogram.png");
}

// ---------------------------------------------------------------------------------------
// Display options
// ---------------------------------------------------------------------------------------

TEST_F(SimulationScreen, ZoomIsHeldBetweenTwoTenthsAndFiveAndOnlyAChangeRedraws) {
    // Typed values are held to 0.2-5, so 7 gives 5 and both 0.1 and "-" give 0.2. An empty entry
    // keeps the old value. A result equal to the old zoom, such as 1 from 1 or 5 from 9 at 5,
    // draws nothing.
    struct Case {
        float before;
        const char* typed;
        float after;
        bool redrawn;
    } cases[] = {
        {1.0f, "7", 5.0f, true},   {1.0f, "0.1", 0.2f, true}, {1.0f, "1", 1.0f, false},
        {2.0f, "", 2.0f, false},   {5.0f, "9", 5.0f, false},  {1.0f, "-", 0.2f, true},
        {1.0f, "2.5", 2.5f, true},
    };
    for (const Case& c : cases) {
        // The zoom is set before ShowThenLoop, so the picture is drawn with it and the marker is
        // laid afterwards.
        Simulation.Options.PatternZoom = c.before;
        ShowThenLoop(LaueMethod);
        Bar(Others);
        OthersRow(ZoomRow);
        Type(c.typed);
        Loop();
        EXPECT_FLOAT_EQ(Simulation.Options.PatternZoom, c.after) << c.typed;
        EXPECT_EQ(Redrawn(), c.redrawn) << c.typed;
    }
    // The powder method keeps its picture; the next photograph takes the zoom.
    Simulation.Options.PatternZoom = 1.0f;
    // For the powder method the zoom is stored, but the picture and its marker stay.
    ShowThenLoop(PowderMethod);
    Bar(Others);
    OthersRow(ZoomRow);
    Type("3");
    Loop();
    EXPECT_FLOAT_EQ(Simulation.Options.PatternZoom, 3.0f);
    EXPECT_FALSE(Redrawn());
}

TEST_F(SimulationScreen, MirrorRedrawsLaueMirroredAndOnlyTogglesForWeissenberg) {
    ShowThenLoop(LaueMethod);
    // These are the expected places after mirroring: x becomes 600 - x and y stays.
    std::set<std::pair<int, int>> mirrored;
    for (const auto& [x, y] : SpotPlaces()) mirrored.insert({600 - x, y});
    Bar(Others);
    OthersRow(MirrorRow);
    Loop();
    EXPECT_TRUE(Simulation.Options.MirrorPattern);
    EXPECT_TRUE(Redrawn());
    EXPECT_EQ(SpotPlaces(), mirrored);

    // The option left on by the Laue run is turned back off here, with no redraw.
    ShowThenLoop(WeissenbergMethod);
    Bar(Others);
    OthersRow(MirrorRow);
    Loop();
    EXPECT_FALSE(Simulation.Options.MirrorPattern);
    EXPECT_FALSE(Redrawn());
}

TEST_F(SimulationScreen, ReversedColoursTwiceGiveThePictureBackAndARedrawIsBlackOnWhite) {
    // No marker is laid here, since the whole screen is compared. Two reversals in one loop leave
    // it pixel for pixel as drawn.
    RunSimulation(LaueMethod, false);
    const auto picture = ScreenArea(0, 0, 639, 479);
    Bar(Others);
    OthersRow(ReverseRow);
    Bar(Others);
    OthersRow(ReverseRow);
    Loop();
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), picture);
    EXPECT_FALSE(Simulation.Options.ReverseColours);

    // A zoom change after one reversal forces a redraw, which then uses pattern colour 0 on a
    // white film.
    Bar(Others);
    OthersRow(ReverseRow);
    Bar(Others);
    OthersRow(ZoomRow);
    Type("2");
    Loop();
    SaveScreenshot("simulation_reversed.png");
    EXPECT_TRUE(Simulation.Options.ReverseColours);
    EXPECT_EQ(Simulation.Options.PatternColour, 0);
    EXPECT_EQ(PixelAt(Screen(), 22 + 3, 72 + 3), 15) << "white film";
    EXPECT_EQ(SpotsNotDrawn(0), 0);
}

TEST_F(SimulationScreen, LabelMinimumRedrawsThePowderViewsOnly) {
    struct Case {
        int method, viewMode;
        bool redrawn;
    } cases[] = {{LaueMethod, PowderViewFilm, false},
                 {PowderMethod, PowderViewFilm, true},
                 {PowderMethod, PowderViewDiffractogram, true}};
    for (const Case& c : cases) {
        // Every case starts at label minimum 10 and types 50, so the value changes each time. Only
        // the powder film and diffractogram views are drawn again.
        ProfileBuffer.view.view_mode = c.viewMode;
        ProfileBuffer.options.label_minimum = 10.0f;
        ShowThenLoop(c.method);
        Marker(true, 26, 75); // on the film, strip or plot
        Bar(Others);
        OthersRow(LabelRow);
        Type("50");
        Loop();
        EXPECT_FLOAT_EQ(ProfileBuffer.options.label_minimum, 50.0f);
        EXPECT_EQ(Redrawn(26, 75), c.redrawn) << "method " << c.method << " view " << c.viewMode;
    }
}

// ---------------------------------------------------------------------------------------
// Indexing and the reflection list
// ---------------------------------------------------------------------------------------

TEST_F(SimulationScreen, IndexingShowsTheSpotAndTheStatusLineComesBack) {
    Experiment.Settings.laue_orient_s = "1 2 3";
    ShowThenLoop(LaueMethod);
    ASSERT_FALSE(Simulation.SpotList.spots.empty());
    const Spot spot = Simulation.SpotList.spots.front();
    Bar(Indexing);
    // The click offsets spot.x by 20 and spot.y by 70 to reach the spot on the screen.
    Tap(20 + spot.x, 70 + spot.y);
    LoopUntilInputRunsOut(); // while indexing waits for the next click
    SaveScreenshot("simulation_indexing.png");
    // While indexing, the status field shows h, k and l, each followed by a space. An "I%" field
    // appears at x 560, and the tag pixel at (250, Top + 20) turns red, colour 4.
    const std::string hkl =
        std::to_string(spot.h) + " " + std::to_string(spot.k) + " " + std::to_string(spot.l) + " ";
    EXPECT_TRUE(ShowsText(CentredShadowTextX(285, 385, hkl), Top + 4, 12, hkl));
    EXPECT_TRUE(ShowsText(560, Top + 4, 7, "I%"));
    EXPECT_EQ(PixelAt(Screen(), 250, Top + 20), 4) << "the red indexing tag";

    ShowThenLoop(LaueMethod);
    Bar(Indexing);
    Tap(20 + spot.x, 70 + spot.y);
    // The right click ends indexing, after which the status line is back with its "d-value" field
    // and the tag pixel returns to colour 3.
    Tap(300, 300, 2); // ends indexing
    Loop();
    EXPECT_TRUE(ShowsText(395, Top + 4, 7, "d-value"));
    EXPECT_EQ(PixelAt(Screen(), 250, Top + 20), 3);
}

TEST_F(SimulationScreen, IndexingIsRefusedOnTheDiffractogramAndWorksOnTheFilm) {
    ProfileBuffer.view.view_mode = PowderViewDiffractogram;
    ShowThenLoop(PowderMethod);
    const auto status = ScreenArea(0, Top, 639, Top + 35);
    // The virtual clock must advance by at least 3000 during the refusal, while the status area
    // stays as it was.
    const auto start = VirtualTime();
    Bar(Indexing);
    Loop();
    EXPECT_GE(VirtualTime() - start, 3000u) << "the message stands for three seconds";
    EXPECT_EQ(ScreenArea(0, Top, 639, Top + 35), status) << "no tag, no fields";

    ProfileBuffer.view.view_mode = PowderViewFilm;
    ShowThenLoop(PowderMethod);
    ASSERT_FALSE(Simulation.SpotList.spots.empty());
    // A front line within 90 degrees: the exit hole is the nearest to it.
    const auto front =
        std::find_if(Simulation.SpotList.spots.begin(), Simulation.SpotList.spots.end(),
                     [](const Spot& s) { return s.y == FrontSide && s.x > 0 && s.x < 150; });
    ASSERT_NE(front, Simulation.SpotList.spots.end());
    const Spot line = *front;
    Bar(Indexing);
    Tap(20 + 300 + line.x, 300); // the pointer is held on the row of holes
    LoopUntilInputRunsOut();
    SaveScreenshot("simulation_film_indexing.png");
    // Both holes of the line get a green circle, mirrored about x 322 on row 110.
    EXPECT_EQ(PixelAt(Screen(), 22 + 300 + line.x, 110), 10) << "the green circle";
    EXPECT_EQ(PixelAt(Screen(), 22 + 300 - line.x, 110), 10);
    const std::string hkl =
        std::to_string(line.h) + " " + std::to_string(line.k) + " " + std::to_string(line.l) + " ";
    EXPECT_TRUE(ShowsText(CentredShadowTextX(285, 385, hkl), Top + 4, 12, hkl));
}

TEST_F(SimulationScreen, TheReflectionListOpensOverThePattern) {
    ShowThenLoop(LaueMethod);
    const auto picture = ScreenArea(0, 0, 639, 479);
    Bar(HklList);
    // The right click at (495, 397) closes the list, and the picture under it comes back
    // unchanged.
    Tap(495, 397, 2); // closes it again
    Loop();
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), picture);
}

// ---------------------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------------------

TEST_F(SimulationScreen, PostScriptDialogTogglesIndicesAndCancelBeeps) {
    ShowThenLoop(LaueMethod);
    Bar(Output);
    OutputRow(0);            // "PostScript"
    OutputRow(0);            // "no indices" becomes "with indices"
    LoopUntilInputRunsOut(); // while the dialog waits
    EXPECT_TRUE(Simulation.Options.PsWithIndices);
    EXPECT_TRUE(
        ShowsText(CentredShadowTextX(470, 590, "with indices"), Top + 42, 11, "with indices"));
    SaveScreenshot("postscript_dialog.png");

    ShowThenLoop(LaueMethod);
    const auto picture = ScreenArea(0, 0, 639, 479);
    const int beeps = BeepCount();
    Bar(Output);
    OutputRow(0);
    OutputRow(0); // back to "no indices"
    OutputRow(2); // "Cancel"
    Loop();
    EXPECT_EQ(BeepCount() - beeps, 2) << "one for the toggle, one for Cancel";
    EXPECT_FALSE(Simulation.Options.PsWithIndices);
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), picture);

    // The pointer is held above y 109: a click far below is the pixel row under "Cancel",
    // which ends the dialog without a beep.
    const int beeps2 = BeepCount();
    Bar(Output);
    OutputRow(0);
    Tap(520, 479);
    Loop();
    EXPECT_EQ(BeepCount(), beeps2);
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), picture);

    // A right click on the first row toggles and ends the dialog, the area put back once.
    Bar(Output);
    OutputRow(0);
    Tap(520, RowY(0), 2);
    Loop();
    // The cancelled run left PsWithIndices false, so this toggle makes it true.
    EXPECT_TRUE(Simulation.Options.PsWithIndices);
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), picture);
}

TEST_F(SimulationScreen, TheDiffractogramPageIsWrittenBeforeTheDialog) {
    ProfileBuffer.view.view_mode = PowderViewDiffractogram;
    ShowThenLoop(PowderMethod);
    EXPECT_FALSE(FileExists("PS\\diff_sim.ps")) << "the diffractogram writes its page on request";
    Bar(Output);
    OutputRow(0); // "PostScript"
    OutputRow(2); // "Cancel"
    // The page is on disk even though the dialog was cancelled.
    Loop();
    std::vector<std::string> page;
    ASSERT_TRUE(ReadTextLines("PS\\diff_sim.ps", page));
    EXPECT_NE(std::find_if(page.begin(), page.end(),
                           [](const std::string& line) {
                               // The parentheses carry backslashes because PostScript strings
                               // escape them that way.
                               return line.find("Powder method \\(Diffractogram\\)") !=
                                      std::string::npos;
                           }),
              page.end());
    EXPECT_EQ(page.back(), "showpage");
}

TEST_F(SimulationScreen, SaveAsWritesTheTypedPageAndTheNextGoesBackToDiffSim) {
    // The typed name is upper-cased and stored in PS, with .PS added only when missing. The name
    // used afterwards returns to DIFF_SIM.PS.
    struct Case {
        const char* typed;
        const char* file;
    } cases[] = {{"MINE", "PS\\MINE.PS"}, {"own.ps", "PS\\OWN.PS"}};
    for (const Case& c : cases) {
        ShowThenLoop(LaueMethod);
        // Removing the default page first lets its absence show that the page went under the typed
        // name.
        RemoveFile("PS\\diff_sim.ps");
        Bar(Output);
        OutputRow(0);
        OutputRow(1); // "Save as .."
        Type(c.typed);
        Loop();
        EXPECT_TRUE(FileExists(c.file)) << c.typed;
        EXPECT_FALSE(FileExists(std::string(c.file) + ".PS"));
        EXPECT_FALSE(FileExists("PS\\diff_sim.ps")) << "the page went to the typed name";
        EXPECT_EQ(Simulation.PostScriptFileName, "DIFF_SIM.PS");
        // Drawing again writes the page under the default name.
        RunSimulation(LaueMethod, false); // the next page
        EXPECT_TRUE(FileExists("PS\\DIFF_SIM.PS"));
    }
    // The powder method writes nothing under the typed name, and says "Done !".
    ProfileBuffer.view.view_mode = PowderViewFilm;
    // In the powder film view nothing appears under the typed name, and the default name is kept.
    ShowThenLoop(PowderMethod);
    Bar(Output);
    OutputRow(0);
    OutputRow(1);
    Type("POWDER");
    Loop();
    EXPECT_FALSE(FileExists("PS\\POWDER.PS"));
    EXPECT_EQ(Simulation.PostScriptFileName, "DIFF_SIM.PS");
}

TEST_F(SimulationScreen, AsciiCopyUnderTheTypedName) {
    struct Case {
        const char* typed;
        const char* copy; // "" when nothing is copied
    } cases[] = {{"", ""}, {"COPY", "ASCII\\COPY.ASC"}, {"CASCADE", "ASCII\\CASCADE"}};
    for (const Case& c : cases) {
        ShowThenLoop(LaueMethod);
        Bar(Output);
        OutputRow(3); // "ASCII (x,y,I)"
        Type(c.typed);
        Loop();
        const auto files = FindFiles("ASCII\\*");
        if (*c.copy == 0) {
            EXPECT_EQ(files.size(), 1u) << "only diff_sim.asc";
            EXPECT_EQ(Simulation.AsciiSaveName, "DIFF_SIM.ASC");
        } else {
            // The copy must have the same contents as the pattern file, both read through host
            // paths.
            EXPECT_EQ(dir.ReadFile(HostPath(c.copy)), dir.ReadFile("ASCII/diff_sim.asc"));
        }
    }
    // Without the pattern file the error box names it, then "Done !".
    ShowThenLoop(LaueMethod);
    // With the source file gone, the loop stops at the error message, which is checked while it
    // waits.
    RemoveFile("ASCII\\diff_sim.asc");
    Bar(Output);
    OutputRow(3);
    Type("LOST");
    LoopUntilInputRunsOut();
    EXPECT_TRUE(ShowsCentredMessage("ASCII\\DIFF_SIM.ASC does not exist"));
    EXPECT_FALSE(FileExists("ASCII\\LOST.ASC"));
}

TEST_F(SimulationScreen, ReportBlockAndThreeDFile) {
    const std::string heading = "INTENSITY DATA FOR THE  <LAUE-METHOD>";
    // Headings already in the report are counted first, so HKL-Report must add exactly one more
    // block.
    const int blocks = CountLines(Crystal.ReportPath, heading);
    ASSERT_GE(blocks, 0);
    ShowThenLoop(LaueMethod);
    Bar(Output);
    OutputRow(1); // "HKL-Report"
    Bar(Output);
    OutputRow(2); // "3D-file"
    Loop();
    EXPECT_EQ(CountLines(Crystal.ReportPath, heading), blocks + 1);
    // The 3D file is named after the cell and lands in DIFF.
    EXPECT_TRUE(FileExists("DIFF\\nacl.hkl"));
}

TEST_F(SimulationScreen, PowderOutputsWriteTheirFiles) {
    ProfileBuffer.view.view_mode = PowderViewFilm;
    // Lines display is set here, so the 2th-I profile export must compute the profile, which
    // leaves profile_display at 1.
    ProfileBuffer.options.profile_display = 0; // Lines
    ShowThenLoop(PowderMethod);
    Bar(Output);
    OutputRow(4); // "KORVA-file"
    Bar(Output);
    OutputRow(5); // "2th-I lines"
    Bar(Output);
    OutputRow(6); // "2th-I profile"
    Bar(Output);
    OutputRow(3); // "ASCII (pix,I)"
    Type("FILM");
    Loop();
    EXPECT_TRUE(FileExists("PPF\\nacl.ppf"));
    EXPECT_TRUE(FileExists("ASCII\\nacl.2tl"));
    EXPECT_TRUE(FileExists("ASCII\\nacl.2tp"));
    EXPECT_EQ(ProfileBuffer.options.profile_display, 1)
        << "the profile was computed for the export";
    std::vector<std::string> copy;
    ASSERT_TRUE(ReadTextLines("ASCII\\FILM.ASC", copy));
    // The copy's first line names the method, the cell file and its columns.
    EXPECT_EQ(copy.front(), "DEBYE-SHERRER for CELL\\nacl.cel (x,radius,intensity)");
}

TEST_F(SimulationScreen, AnExportThatCannotBeWrittenIsNamed) {
    ProfileBuffer.view.view_mode = PowderViewFilm;
    ShowThenLoop(PowderMethod);
    // Deleting the DIFF folder makes the 3D-file write fail, so the message must name the file.
    std::filesystem::remove_all(dir.path() / "DIFF");
    Bar(Output);
    OutputRow(2); // "3D-file"
    LoopUntilInputRunsOut();
    EXPECT_TRUE(ShowsCentredMessage("DIFF\\nacl.hkl could not be written"));
}

// ---------------------------------------------------------------------------------------
// Settings and cell file
// ---------------------------------------------------------------------------------------

TEST_F(SimulationScreen, OptionsAndCellFileRunTheMethodAgain) {
    ShowThenLoop(LaueMethod);
    // Okay marks the reflections out of date. A new serial and a key equal to
    // CurrentReflectionsKey show they were computed again for the current settings. lb.tmp must
    // not remain.
    const std::uint64_t before = Experiment.ReflectionsSerial;
    Bar(3);       // "options"
    Tap(570, 75); // "Okay" of the settings dialog: the reflections are out of date
    Loop();
    EXPECT_TRUE(Redrawn());
    EXPECT_NE(Experiment.ReflectionsSerial, before) << "computed again";
    EXPECT_TRUE(Experiment.ReflectionsFrom == CurrentReflectionsKey());
    EXPECT_FALSE(FileExists("lb.tmp")) << "left behind by the dialog";

    ShowThenLoop(LaueMethod);
    // Clicking beside the names reloads the current cell. The structure serial changes, the
    // reflections are keyed to the new one, the cell file name stays, and no tmp_1 is left.
    const std::uint64_t structure = Crystal.Serial;
    Bar(2);        // "*.cel"
    Tap(300, 300); // beside the names: the current file is read again
    Loop();
    EXPECT_TRUE(Redrawn());
    EXPECT_NE(Crystal.Serial, structure);
    EXPECT_EQ(Experiment.ReflectionsFrom->structure, Crystal.Serial);
    EXPECT_FALSE(FileExists("tmp_1"));
    EXPECT_EQ(Crystal.CellFileName, "CELL\\nacl.cel");
}

} // namespace
} // namespace lambro
