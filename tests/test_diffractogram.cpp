// The diffractogram view: the curve's sampling of the profile, sticks and labels in the
// window, the frame and the recomputation of the profile, the page body line by line (and
// whole pages read by Ghostscript), the pattern ASCII file, and a window whose start is not
// below its end.
#include "output/postscript_page.h"
#include "patterns/diffractogram.h"
#include "patterns/line_profiles.h"
#include "platform/canvas_png.h"
#include "support/crlf_lines.h"
#include "support/crystal_fixtures.h"
#include "support/ghostscript.h"
#include "support/powder_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace lambro;
using lambro::testing::Line;
using lambro::testing::RunGhostscript;
using lambro::testing::TempWorkdir;
using lambro::testing::ThetaAt;

using lambro::testing::CrLfLines;

namespace {

ProfileOptions Window(float start, float end) {
    ProfileOptions o;
    o.window_start = start;
    o.window_end = end;
    return o;
}

LineProfile WithSpike(int at) {
    LineProfile p;
    p.points[static_cast<std::size_t>(at)] = 7.0f;
    return p;
}

// Lines at 2 theta = 25.01 (100 %), 35.02 (5 %, below the label minimum), 45 and 15.
SpotListRecord FourLines() {
    SpotListRecord lines;
    lines.spots = {Line(0, 1, 1, 1, 1, 100, ThetaAt(25.01f)),
                   Line(0, 1, 2, 0, 0, 5, ThetaAt(35.02f)), Line(0, 1, 2, 2, 0, 50, ThetaAt(45.0f)),
                   Line(0, 1, 1, 0, 0, 50, ThetaAt(15.0f))};
    return lines;
}

std::vector<std::string> Body(const SpotListRecord& lines, const ProfileOptions& o,
                              const LineProfile& profile = {}) {
    std::ostringstream out;
    PostScriptWriter ps;
    PsOpenStream(ps, out, "", "");
    out.str("");
    DiffractogramToPostScript(lines, o, profile, ps);
    return CrLfLines(out.str());
}

int PlotX(int x) { return PlotX1 + x; }
int PlotY(int y) { return PlotY1 + y; }

bool ColourIn(const Canvas& c, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (PixelAt(c, x, y) == colour) return true;
    return false;
}

} // namespace

TEST(Diffractogram, CurveSamplingWindows) {
    struct Width {
        float span;
        int w;
    } widths[] = {{180, 4}, {100.5f, 4}, {100, 2}, {70.01f, 2}, {70, 0}, {10, 0}};
    for (const Width& w : widths) EXPECT_EQ(CurveSampleHalfWidth(w.span), w.w) << w.span;
    struct Case {
        float start, end;
        int spike, px;
        bool seen;
    } cases[] = {
        {0, 180, 16, 1, true}, // column 1 reads 12 +- 4
        {0, 180, 17, 1, false},
        {0, 180, 8, 1, true},
        {0, 180, 7, 1, false},
        {0, 70, 5, 1, true}, // 70 degrees or less: Round(4.67) alone
        {0, 70, 6, 1, false},
        {0, 70, 4, 1, false},
        {10, 90, 418, 3, true}, // 80 degrees: Round(400 + 16) +- 2
        {10, 90, 419, 3, false},
        {-10, 50, 0, 1, true},         // a column before the grid reads its first point
        {-0.35f, 179.65f, 2, 1, true}, // -2 +- 4: only 0 to 2 lie in the grid
        {-0.35f, 179.65f, 3, 1, false},
        {0.375f, 180.375f, 7199, 599, true}, // 7203 +- 4: 7199 and 7200
        {170, 190, 7200, 599, true},         // beyond the grid: the last point
        {170, 190, 7199, 599, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurveSample(Window(c.start, c.end), WithSpike(c.spike), c.px),
                  c.seen ? 7.0f : 0.0f)
            << c.start << "-" << c.end << " spike " << c.spike << " column " << c.px;
    }
    EXPECT_EQ(CurveStartValue(Window(-10, 50), WithSpike(0)), 7.0f);
    EXPECT_EQ(CurveStartValue(Window(25, 50), WithSpike(1000)), 7.0f);
    EXPECT_EQ(CurveStartValue(Window(200, 250), WithSpike(7200)), 7.0f);
}

TEST(Diffractogram, LabelsOfTheFiveModes) {
    Spot line = Line(0, 1, 1, -1, 2, 57, ThetaAt(25.01f));
    line.d = 3.55744f;
    const char* labels[] = {"", "1-12", "3.557 ", "25.01 ", "57 "};
    for (int mode = 1; mode <= 5; ++mode) {
        ProfileOptions o;
        o.label_mode = static_cast<std::uint8_t>(mode);
        EXPECT_EQ(DiffractogramLabel(o, line), labels[mode - 1]) << mode;
    }
}

TEST(Diffractogram, SticksAndLabelsInTheWindow) {
    for (int display = 0; display <= 1; ++display) {
        Canvas c = MakeCanvas(640, 480);
        ProfileOptions o = Window(20, 40);
        o.profile_display = static_cast<std::uint8_t>(display);
        SpotListRecord lines = FourLines();
        LineProfile profile;
        DrawDiffractogram(false, lines, o, profile, c);
        // Axis and its captions in green.
        EXPECT_EQ(PixelAt(c, PlotX(5), PlotY(242)), 2);
        EXPECT_EQ(PixelAt(c, PlotX(605), PlotY(242)), 2);
        EXPECT_TRUE(ColourIn(c, PlotX(5), PlotY(247), PlotX(44), PlotY(254), 2));    // 20.00
        EXPECT_TRUE(ColourIn(c, PlotX(557), PlotY(247), PlotX(596), PlotY(254), 2)); // 40.00
        EXPECT_TRUE(ColourIn(c, PlotX(292), PlotY(247), PlotX(347), PlotY(254), 2)); // 2-Theta
        // 25.01: x = 150.3, column Round(155.3); 200 pixels high (Lines) or a tick of 4.
        const int top = display ? 236 : 40;
        EXPECT_EQ(PixelAt(c, PlotX(155), PlotY(240)), 2) << display;
        EXPECT_EQ(PixelAt(c, PlotX(155), PlotY(top)), 2) << display;
        EXPECT_NE(PixelAt(c, PlotX(155), PlotY(top - 1)), 2) << display;
        // Its label stands above the height of its stick in either display.
        EXPECT_TRUE(ColourIn(c, PlotX(159), PlotY(13), PlotX(166), PlotY(36), 2)) << display;
        // 35.02 (5 %) has a stick and no label; 15 and 45 lie outside the window.
        const int low = display ? 236 : 230;
        EXPECT_EQ(PixelAt(c, PlotX(456), PlotY(low)), 2) << display;
        EXPECT_FALSE(ColourIn(c, PlotX(458), PlotY(150), PlotX(470), PlotY(225), 2));
        int sticks = 0;
        for (int x = 6; x <= 605; ++x) sticks += PixelAt(c, PlotX(x), PlotY(238)) == 2;
        EXPECT_EQ(sticks, 2) << display;
        // The curve (the profile is all zeros here) lies on y = 240 in Profile only.
        EXPECT_EQ(PixelAt(c, PlotX(300), PlotY(240)), display ? 15 : 0);
    }
}

TEST(Diffractogram, FullDrawFramesThePlotOnlyDoesNot) {
    Canvas c = MakeCanvas(640, 480);
    ProfileOptions o = Window(20, 40);
    o.profile_display = 1;
    SpotListRecord lines = FourLines();
    const LineProfile profile = ComputeLineProfiles(lines, o);
    std::vector<std::string> calls;
    DiffractogramHooks hooks;
    hooks.refresh_window_boxes = [&] { calls.push_back("boxes"); };
    hooks.pause = [&] { calls.push_back("pause"); };
    DrawDiffractogram(true, lines, o, profile, c, hooks);
    EXPECT_EQ(calls, (std::vector<std::string>{"boxes", "pause"}));
    EXPECT_EQ(PixelAt(c, 20, 70), 7); // the box's border
    EXPECT_NEAR(profile.points[1000], 100 * std::exp(-69.3 * 0.01 * 0.01), 0.01);
    // The curve's peak: column 150 samples point 1000 at Round(240 - 2 * 99.31) = 41.
    EXPECT_EQ(PixelAt(c, PlotX(155), PlotY(41)), 15);
    EXPECT_FALSE(ColourIn(c, PlotX(0), PlotY(0), PlotX(605), PlotY(40), 15));
    // A plot-only redraw draws the profile given whatever the options say now.
    o.fwhm_constant = 1.0f;
    calls.clear();
    Canvas plain = MakeCanvas(640, 480);
    DrawDiffractogram(false, lines, o, profile, plain, hooks);
    EXPECT_EQ(calls, (std::vector<std::string>{"boxes", "pause"}));
    EXPECT_EQ(PixelAt(plain, 20, 70), 0);
    EXPECT_EQ(PixelAt(plain, PlotX(155), PlotY(41)), 15);
}

TEST(Diffractogram, PageBodyLineByLine) {
    SpotListRecord lines = FourLines();
    ProfileOptions o = Window(20, 40);
    EXPECT_EQ(Body(lines, o),
              (std::vector<std::string>{
                  "150.300 240.000 150.300 440.000 0.5 0.000  doline",
                  "gsave 151.300 443.000 translate 90 rotate 0 0 moveto (111) show grestore",
                  "450.600 240.000 450.600 250.000 0.5 0.000  doline",
                  "gsave 451.600 253.000 translate 90 rotate 0 0 moveto (200) show grestore",
              }));
    // Profile: 600 pieces of curve first, then ticks of 4 with the labels at stick height.
    const LineProfile profile = ComputeLineProfiles(lines, o);
    o.profile_display = 1;
    o.label_mode = 5;
    std::vector<std::string> body = Body(lines, o, profile);
    ASSERT_EQ(body.size(), 604u);
    EXPECT_EQ(body[0], "   0  240    1  240 0.5 0.000  doline");
    // Column 150 joins points 999 (dx = 0.035: 91.86) and 1000 (dx = 0.01: 99.31).
    EXPECT_EQ(body[149], "149.000 423.722 150.000 438.619 0.5 0.000  doline");
    EXPECT_EQ(body[599], " 599  240  600  240 0.5 0.000  doline");
    EXPECT_EQ(body[600], "150.300 240.000 150.300 244.000 0.5 0.000  doline");
    EXPECT_EQ(body[601],
              "gsave 151.300 443.000 translate 90 rotate 0 0 moveto (100 ) show grestore");
    EXPECT_EQ(body[603], "gsave 451.600 253.000 translate 90 rotate 0 0 moveto (5 ) show grestore");
}

TEST(Diffractogram, AsciiRowsOfTheLinesInTheWindow) {
    EXPECT_EQ(DiffractogramAsciiLines(FourLines(), Window(20, 40), "CELL\\nacl.cel"),
              (std::vector<std::string>{"DIFFRACTOGRAM for CELL\\nacl.cel (x,intensity)",
                                        "       150       100", "       451         5"}));
    EXPECT_EQ(DiffractogramAsciiLines(FourLines(), Window(0, 180), "CELL\\nacl.cel").size(), 5u);
}

TEST(Diffractogram, StartNotBelowEndDrawsTheFrameOnly) {
    SpotListRecord lines = FourLines();
    const float tt = LineTwoTheta(lines.spots[0]);
    for (auto window : {std::pair{tt, tt}, std::pair{50.0f, 10.0f}}) {
        ProfileOptions o = Window(window.first, window.second);
        o.profile_display = 1;
        Canvas c = MakeCanvas(640, 480);
        DrawDiffractogram(true, lines, o, ComputeLineProfiles(lines, o), c);
        EXPECT_EQ(PixelAt(c, 20, 70), 7);
        EXPECT_EQ(PixelAt(c, PlotX(300), PlotY(242)), 2); // the axis
        EXPECT_FALSE(ColourIn(c, PlotX(0), PlotY(0), PlotX(605), PlotY(241), 15));
        EXPECT_FALSE(ColourIn(c, PlotX(0), PlotY(0), PlotX(605), PlotY(241), 2));
        EXPECT_TRUE(Body(lines, o).empty());
        EXPECT_EQ(DiffractogramAsciiLines(lines, o, "CELL\\a.cel"),
                  std::vector<std::string>{"DIFFRACTOGRAM for CELL\\a.cel (x,intensity)"});
    }
}

// Quartz in both displays and every shape: a page each, read by Ghostscript when it is
// installed, and the screen as a picture under the temporary directory.
TEST(Diffractogram, PagesAndPicturesOfASampleStructure) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    ExperimentSettings settings;
    PowderLines powder = ComputePowderLines(
        lambro::testing::PowderReflectionsOf(dir, "quartz.cel", settings), settings, true);
    const bool haveGs = std::system("gs --version > /dev/null 2>&1") == 0;
    if (!haveGs) GTEST_LOG_(INFO) << "Ghostscript (gs) is not installed: pages are not read";
    for (int view = 0; view <= 4; ++view) {
        ProfileOptions o = Window(15, 75);
        o.profile_display = view > 0;
        o.profile_function = static_cast<std::uint8_t>(view > 0 ? view : 1);
        o.label_mode = static_cast<std::uint8_t>(view + 1);
        o.fwhm_constant = 0.4f;
        const LineProfile profile = ComputeLineProfiles(powder.lines, o);
        Canvas c = MakeCanvas(640, 480);
        DrawDiffractogram(true, powder.lines, o, profile, c);
        std::string name = "lambro-diffr-" + std::to_string(view);
        WriteCanvasPng(c, (std::filesystem::temp_directory_path() / (name + ".png")).string());
        PsPageContext page;
        page.method = 2;
        page.display_mode = PowderViewDiffractogram;
        page.tt_start = o.window_start;
        page.tt_end = o.window_end;
        page.cell_file_name = "CELL\\quartz.cel";
        page.ps_file_name = name + ".ps";
        PostScriptWriter ps;
        ASSERT_TRUE(PsBeginPage(ps, page, 2, "Powder method (Diffractogram)").ok());
        DiffractogramToPostScript(powder.lines, o, profile, ps);
        ASSERT_TRUE(PsEndPage(ps, page).ok());
        if (!haveGs) continue;
        std::string output;
        EXPECT_EQ(RunGhostscript((dir.path() / "PS" / page.ps_file_name).string(), output), 0)
            << output;
        EXPECT_EQ(output.find("Error"), std::string::npos) << output;
    }
}

namespace {

// A triclinic cell with many lines close together: the case where labels piled up.
PowderLines TriclinicLines() {
    const LoadedStructure s =
        lambro::testing::LoadCellText("CELL   7.1200  8.3400  9.5600  78 84 97\n"
                                      "NATOM  3\n"
                                      "Fe     26  0.1100  0.2300  0.3100\n"
                                      "O       8  0.4100  0.1700  0.0700\n"
                                      "C       6  0.7300  0.6100  0.2900\n"
                                      "RGNR   1\n");
    ExperimentSettings settings;
    return ComputePowderLines(lambro::testing::ReflectionsOf(s, PowderMethod, settings), settings,
                              true);
}

// A label's box on the screen: columns x..x+7, rows y-8n..y-1.
struct Box {
    int x1, x2, y1, y2;
};
Box BoxOf(const PlacedLabel& label) {
    const int x = static_cast<int>(label.x), y = static_cast<int>(label.y);
    return {x, x + 7, y - 8 * static_cast<int>(label.text.size()), y - 1};
}
bool Overlap(const Box& a, const Box& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

} // namespace

// Every label of a triclinic structure's diffractogram lies inside the plot and clear of every
// other, in each label mode, at the start scale and raised; the labels left out are only those
// that had no room, and the page's labels keep inside its plot and apart as well.
TEST(DiffractogramLabels, InsideThePlotAndApartForATriclinicCell) {
    const PowderLines powder = TriclinicLines();
    ASSERT_GT(powder.lines.spots.size(), 60u);
    for (float scale : {2.0f, 3.0f, 6.0f})
        for (int mode = 2; mode <= 5; ++mode) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale << " mode " << mode);
            ProfileOptions o = Window(10, 90);
            o.height_scale = scale;
            o.label_mode = static_cast<std::uint8_t>(mode);
            o.label_minimum = 0;
            const std::vector<PlacedLabel> labels = ScreenLabels(powder.lines, o);
            ASSERT_FALSE(labels.empty());
            std::vector<Box> boxes;
            for (const PlacedLabel& label : labels) {
                const Box b = BoxOf(label);
                EXPECT_GE(b.y1, 0) << label.text;
                EXPECT_LE(b.y2, PlotY2 - PlotY1) << label.text;
                EXPECT_GE(b.x1, 0) << label.text;
                EXPECT_LE(b.x2, PlotX2 - PlotX1) << label.text;
                for (const Box& other : boxes) EXPECT_FALSE(Overlap(b, other)) << label.text;
                boxes.push_back(b);
            }
            for (const PlacedLabel& page : PageLabels(powder.lines, o)) {
                EXPECT_LE(page.y + PageLabelLength(page.text), PagePlotTop) << page.text;
                EXPECT_GE(page.y, 240.0f) << page.text;
            }
        }
}

// Where a label goes: above its stick beside it; moved down inside the plot when the stick is
// tall; to the stick's left at the right end; left out when it would overlap the one before.
TEST(DiffractogramLabels, MovedDownOrLeftOut) {
    ProfileOptions o = Window(20, 80);
    o.label_mode = 4; // 2 theta: "31.73 "
    o.label_minimum = 0;
    o.height_scale = 2;
    struct Case {
        std::vector<Spot> lines;
        std::vector<std::array<int, 2>> expected; // VertTextUp's x, y of each label drawn
    } cases[] = {
        // 40 degrees: x 200 + 5; 50 per cent: 100 pixels high, the label above it.
        {{Line(0, 1, 1, 0, 0, 50, ThetaAt(40))}, {{209, 137}}},
        // 100 per cent at scale 2: 200 high, "40.00 " needs 48 rows, so it starts at row 0.
        {{Line(0, 1, 1, 0, 0, 100, ThetaAt(40))}, {{209, 48}}},
        // At the window's right end: left of the stick.
        {{Line(0, 1, 1, 0, 0, 10, ThetaAt(79.9f))}, {{595, 217}}},
        // Two lines one pixel apart at the same height: the second label is left out.
        {{Line(0, 1, 1, 0, 0, 50, ThetaAt(40)), Line(0, 1, 2, 0, 0, 50, ThetaAt(40.1f))},
         {{209, 137}}},
        // Apart by more than a label's width: both.
        {{Line(0, 1, 1, 0, 0, 50, ThetaAt(40)), Line(0, 1, 2, 0, 0, 50, ThetaAt(41))},
         {{209, 137}, {219, 137}}},
    };
    for (const Case& c : cases) {
        SpotListRecord lines;
        lines.spots = c.lines;
        const std::vector<PlacedLabel> labels = ScreenLabels(lines, o);
        ASSERT_EQ(labels.size(), c.expected.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(static_cast<int>(labels[i].x), c.expected[i][0]) << i;
            EXPECT_EQ(static_cast<int>(labels[i].y), c.expected[i][1]) << i;
        }
    }
}

// Where labels would overlap, the stronger line keeps its own (in the line order they are
// drawn in); of a K-alpha doublet only the K-alpha-1 line is labelled. Screen and page alike.
TEST(Diffractogram, TheStrongerLineKeepsItsLabelAndADoubletHasOne) {
    const ProfileOptions o = Window(20, 40);
    // Two lines 0.03 degrees apart (their labels collide), the weaker listed first.
    SpotListRecord close;
    close.spots = {Line(0, 1, 1, 0, 0, 97, ThetaAt(30.0f)),
                   Line(0, 1, 1, 1, 0, 100, ThetaAt(30.03f)),
                   Line(0, 1, 2, 0, 0, 60, ThetaAt(36.0f))};
    // A doublet: the K-alpha-1 and K-alpha-2 lines of (1 1 1), then a line of its own.
    SpotListRecord doublet;
    doublet.spots = {Line(0, 1, 1, 1, 1, 100, ThetaAt(28.40f)),
                     Line(0, 1, 1, 1, 1, 50, ThetaAt(28.47f)),
                     Line(0, 1, 2, 2, 0, 30, ThetaAt(38.0f))};
    doublet.spots[0].line = 1;
    doublet.spots[1].line = 2;
    doublet.spots[2].line = 1;
    auto labelled = [](const std::vector<PlacedLabel>& placed) {
        std::vector<std::size_t> lines;
        for (const PlacedLabel& p : placed) lines.push_back(p.line);
        return lines;
    };
    for (const auto& placed : {ScreenLabels(close, o), PageLabels(close, o)})
        EXPECT_EQ(labelled(placed), (std::vector<std::size_t>{1, 2}));
    for (const auto& placed : {ScreenLabels(doublet, o), PageLabels(doublet, o)})
        EXPECT_EQ(labelled(placed), (std::vector<std::size_t>{0, 2}));
}
