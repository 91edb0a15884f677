// The Debye-Scherrer film view: rings and their styles on the strip, the stick diagram with
// labels and ruler, the page body line by line (and a whole page read by Ghostscript), and
// the film's pattern ASCII file.
#include "output/postscript_page.h"
#include "patterns/debye_film.h"
#include "patterns/pattern_ascii_file.h"
#include "platform/canvas_png.h"
#include "platform/system_clock.h"
#include "support/crlf_lines.h"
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

using lambro::testing::CrLfLines;

namespace {

PowderLines Film(bool symmetric, std::vector<Spot> spots) {
    PowderLines powder;
    powder.holes = PowderFilmHoles(symmetric);
    powder.lines.spots = std::move(spots);
    return powder;
}

// The film drawn on a fresh screen-sized canvas; the page body's lines.
struct DrawnFilm {
    Canvas canvas = MakeCanvas(640, 480);
    std::vector<std::string> body;
};

DrawnFilm Draw(const PowderLines& powder, const ExperimentSettings& settings = {},
               float labelMinimum = 10.0f) {
    DrawnFilm drawn;
    std::ostringstream out;
    PostScriptWriter ps;
    PsOpenStream(ps, out, "", "");
    out.str("");
    ProfileOptions profile;
    profile.label_minimum = labelMinimum;
    DrawDebyeFilm(powder, settings, PatternOptions{}, profile, drawn.canvas, ps);
    drawn.body = CrLfLines(out.str());
    return drawn;
}

const std::vector<std::string> StickSetUp = {
    "grestore",
    "240.000 700.000 150.000 100.000  0.000  1.500 rectangle",
    "/Debye_Ruler",
    "{gsave 0.2 setlinewidth 0 setgray",
    "180{250 100 moveto -2 0 rlineto stroke 0 3.3333 translate } repeat 0 -600 translate",
    "36 {250 100 moveto -3.5 0 rlineto stroke 0 16.666 translate } repeat 0 -600 translate",
    "19 {250 100 moveto -5 0 rlineto stroke 0 33.333 translate } repeat grestore } def",
    "0 Debye_Ruler",
    "/Times-Roman findfont 6.00 scalefont setfont",
    "260 100 430 700 cliparea clip",
    "90.000 rotate",
    "100.000 -848.000 translate",
};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Three lines of the Symmetric film: a strong front line, a medium back line (with its second
// image) and a weak front line below the label minimum.
PowderLines ThreeLines() {
    return Film(true,
                {Line(50, FrontSide, 1, 1, 1, 100, 0.26f), Line(71, BackSide, 2, -2, 0, 40, 1.2f),
                 Line(20, FrontSide, 0, 0, 1, 5, 0.1f)});
}

// Absolute canvas position of a point of the strip, and of the stick diagram.
int StripX(int x) { return FilmStripX1 + x; }
int StripY(int y) { return FilmStripY1 + y; }
int StickX(int x) { return StickAreaX1 + x; }
int StickY(int y) { return StickAreaY1 + y; }

} // namespace

TEST(DebyeFilm, PageBodyLineByLine) {
    DrawnFilm drawn = Draw(ThreeLines());
    std::vector<std::string> rings = {
        " 0.000 300.000 38.000 50.000  2.000 circle", // 76-100 %: black, width 2
        " 0.400  0.000 38.000 71.000  0.750 circle",  // 26-50 %, around the entry hole
        " 0.400 600.000 38.000 71.000  0.750 circle", // and around its second image
        " 0.700 300.000 38.000 20.000  0.500 circle", // 0-25 %
    };
    std::vector<std::string> sticks = {
        " 350  420  350  520 0.5 0.000  doline",
        " 250  420  250  520 0.5 0.000  doline",
        "gsave 351.000 523.000 translate -90 rotate (111) stringwidth pop neg 0 moveto (111) show "
        "grestore",
        "gsave 251.000 523.000 translate -90 rotate (111) stringwidth pop neg 0 moveto (111) show "
        "grestore",
        "  71  420   71  460 0.5 0.000  doline",
        " -71  420  -71  460 0.5 0.000  doline",
        " 529  420  529  460 0.5 0.000  doline",
        "gsave 530.000 463.000 translate -90 rotate (2-20) stringwidth pop neg 0 moveto (2-20) "
        "show "
        "grestore",
        "gsave 72.000 463.000 translate -90 rotate (2-20) stringwidth pop neg 0 moveto (2-20) show "
        "grestore",
        "gsave -70.000 463.000 translate -90 rotate (2-20) stringwidth pop neg 0 moveto (2-20) "
        "show "
        "grestore",
        " 320  420  320  425 0.5 0.000  doline", // 5 % is below the label minimum
        " 280  420  280  425 0.5 0.000  doline",
    };
    EXPECT_EQ(drawn.body, Join(Join(rings, StickSetUp), sticks));
}

TEST(DebyeFilm, RingStylesWithoutIntensityAndNoRingOnTheHole) {
    ExperimentSettings settings;
    settings.with_intensity = false;
    DrawnFilm drawn = Draw(
        Film(false, {Line(50, FrontSide, 1, 1, 1, 100, 0.26f),
                     Line(0, BackSide, 1, 0, 0, 30, 1.57f), Line(30, BackSide, 2, 0, 0, 10, 1.4f)}),
        settings, 50.0f);
    // Straumanis: the holes at 150 and 450; every ring black, width 1; p = 0 gives no ring.
    std::vector<std::string> rings = {" 0.000 150.000 38.000 50.000  1.000 circle",
                                      " 0.000 450.000 38.000 30.000  1.000 circle"};
    std::vector<std::string> sticks = {
        " 200  420  200  520 0.5 0.000  doline",
        " 100  420  100  520 0.5 0.000  doline",
        "gsave 201.000 523.000 translate -90 rotate (111) stringwidth pop neg 0 moveto (111) show "
        "grestore",
        "gsave 101.000 523.000 translate -90 rotate (111) stringwidth pop neg 0 moveto (111) show "
        "grestore",
        " 450  420  450  450 0.5 0.000  doline", // zero distance: both sticks on the hole
        " 450  420  450  450 0.5 0.000  doline",
        " 480  420  480  430 0.5 0.000  doline", // no second image in this mounting
        " 420  420  420  430 0.5 0.000  doline",
    };
    EXPECT_EQ(drawn.body, Join(Join(rings, StickSetUp), sticks));
    // On the screen every ring has the pattern colour and a thin line.
    EXPECT_EQ(PixelAt(drawn.canvas, StripX(200), StripY(38)), 15);
    EXPECT_EQ(PixelAt(drawn.canvas, StripX(201), StripY(38)), 0);
    EXPECT_EQ(PixelAt(drawn.canvas, StripX(480), StripY(38)), 15);
}

TEST(DebyeFilm, RingsAndSticksOnTheScreen) {
    DrawnFilm drawn = Draw(ThreeLines());
    const Canvas& c = drawn.canvas;
    // Strong ring: pattern colour, three pixels thick, crossing the strip at 300 +- 50.
    for (int x : {249, 250, 251, 349, 350, 351}) EXPECT_EQ(PixelAt(c, StripX(x), StripY(38)), 15);
    EXPECT_EQ(PixelAt(c, StripX(253), StripY(38)), 0);
    // The ring leaves the strip at its edges and is clipped there.
    EXPECT_EQ(PixelAt(c, StripX(300), StripY(38) - 50), 0);
    EXPECT_EQ(PixelAt(c, StripX(330), StripY(38) - 40), 0);
    int onLastRow = 0;
    for (int x = 320; x <= 345; ++x) onLastRow += PixelAt(c, StripX(x), FilmStripY2) == 15;
    EXPECT_GT(onLastRow, 0);
    // Back line: arcs at both film ends in light grey; weak line in dark grey.
    EXPECT_EQ(PixelAt(c, StripX(71), StripY(38)), 7);
    EXPECT_EQ(PixelAt(c, StripX(529), StripY(38)), 7);
    EXPECT_EQ(PixelAt(c, StripX(320), StripY(38)), 8);
    EXPECT_EQ(PixelAt(c, StripX(280), StripY(38)), 8);
    // Sticks stand on the base line, as high as the intensity, coloured by it.
    EXPECT_EQ(PixelAt(c, StickX(350), StickY(60)), 15);
    EXPECT_EQ(PixelAt(c, StickX(350), StickY(60) - 1), 0); // 100 pixels high, no more
    EXPECT_EQ(PixelAt(c, StickX(250), StickY(61)), 15);
    EXPECT_EQ(PixelAt(c, StickX(71), StickY(120)), 7);
    EXPECT_EQ(PixelAt(c, StickX(529), StickY(120)), 7);
    EXPECT_EQ(PixelAt(c, StickX(529), StickY(119)), 0);
    EXPECT_EQ(PixelAt(c, StickX(320), StickY(155)), 8);
    // Labels: vertical cyan text right of the stick, its bottom just above the stick.
    auto colourIn = [&](int x1, int y1, int x2, int y2, int colour) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (PixelAt(c, x, y) == colour) return true;
        return false;
    };
    EXPECT_TRUE(colourIn(StickX(354), StickY(57) - 24, StickX(361), StickY(57) - 1, 3));
    EXPECT_TRUE(colourIn(StickX(533), StickY(117) - 32, StickX(540), StickY(117) - 1, 3));
    EXPECT_FALSE(colourIn(StickX(324), StickY(0), StickX(340), StickY(150), 3));
    // The stick box: light-grey border round the black diagram.
    EXPECT_EQ(PixelAt(c, 20, 160), 7);
    EXPECT_EQ(PixelAt(c, 620, 330), 7);
}

TEST(DebyeFilm, MillimetreRulerAlongTheBaseLine) {
    DrawnFilm drawn = Draw(Film(true, {}));
    const Canvas& c = drawn.canvas;
    // x_i = Round(i * 3.3333333) + 1: i = 1 a dot, i = 5 a tick of 4, i = 10 a tick of 6;
    // the last one, i = 180 at 601, lies beyond the diagram's viewport.
    struct Tick {
        int x, length;
    } ticks[] = {{1, 6}, {4, 2}, {18, 4}, {34, 6}, {101, 6}, {568, 6}, {584, 4}};
    for (const Tick& t : ticks) {
        for (int y = 0; y < t.length; ++y)
            EXPECT_EQ(PixelAt(c, StickX(t.x), StickY(160 + y)), 3) << t.x << " " << y;
        EXPECT_EQ(PixelAt(c, StickX(t.x), StickY(160 + t.length)), 0) << t.x;
    }
    EXPECT_EQ(PixelAt(c, StickX(3), StickY(161)), 0);   // no dot between millimetres
    EXPECT_EQ(PixelAt(c, StickX(600), StickY(160)), 3); // the base line ends at 600
}

TEST(DebyeFilm, WeakLineKeepsItsRingAndHasZeroHeightSticks) {
    DrawnFilm drawn = Draw(Film(true, {Line(60, FrontSide, 1, 1, 1, 100, 0.3f),
                                       Line(40, FrontSide, 3, 1, 1, 0, 0.2f)}),
                           ExperimentSettings{}, 0.0f);
    const std::vector<std::string>& b = drawn.body;
    // The lowest ring style, sticks from 420 to 420, and (label minimum 0) its labels.
    EXPECT_EQ(b[1], " 0.700 300.000 38.000 40.000  0.500 circle");
    std::vector<std::string> tail(b.end() - 4, b.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        " 340  420  340  420 0.5 0.000  doline",
                        " 260  420  260  420 0.5 0.000  doline",
                        "gsave 341.000 423.000 translate -90 rotate (311) stringwidth pop neg 0 "
                        "moveto (311) show "
                        "grestore",
                        "gsave 261.000 423.000 translate -90 rotate (311) stringwidth pop neg 0 "
                        "moveto (311) show "
                        "grestore",
                    }));
    EXPECT_EQ(PixelAt(drawn.canvas, StripX(340), StripY(38)), 8);
}

TEST(DebyeFilm, BackLineOfTheSymmetricMountingIsAtBothEndsButOneAsciiRow) {
    PowderLines powder = Film(true, {Line(71, BackSide, 2, -2, 0, 100, 1.2f)});
    DrawnFilm drawn = Draw(powder);
    EXPECT_EQ(PixelAt(drawn.canvas, StripX(71), StripY(38)), 15);
    EXPECT_EQ(PixelAt(drawn.canvas, StripX(529), StripY(38)), 15);
    EXPECT_EQ(PixelAt(drawn.canvas, StickX(71), StickY(100)), 15);
    EXPECT_EQ(PixelAt(drawn.canvas, StickX(529), StickY(100)), 15);
    EXPECT_EQ(DebyeAsciiLines(powder, "CELL\\nacl.cel"),
              (std::vector<std::string>{"DEBYE-SHERRER for CELL\\nacl.cel (x,radius,intensity)",
                                        "         0        71       100"}));
}

TEST(DebyeFilm, AsciiFileOfBothMountings) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    PowderLines powder = ThreeLines();
    powder.holes = PowderFilmHoles(false);
    ASSERT_TRUE(WritePatternAsciiFile(DebyeAsciiLines(powder, "CELL\\quartz.cel")).ok());
    EXPECT_EQ(dir.ReadFile("ASCII/diff_sim.asc"),
              "DEBYE-SHERRER for CELL\\quartz.cel (x,radius,intensity)\r\n"
              "       150        50       100\r\n"
              "       450        71        40\r\n"
              "       150        20         5\r\n");
    std::filesystem::remove_all(dir.path() / "ASCII");
    Outcome failed = WritePatternAsciiFile(DebyeAsciiLines(powder, "CELL\\quartz.cel"));
    EXPECT_EQ(failed.failure, "ASCII\\diff_sim.asc cannot be written");
}

TEST(DebyeFilm, WholePageOfASampleStructureReadByGhostscript) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    ExperimentSettings settings;
    ReflectionList list = lambro::testing::PowderReflectionsOf(dir, "quartz.cel", settings);
    for (bool symmetric : {true, false}) {
        PowderLines powder = ComputePowderLines(list, settings, symmetric);
        ASSERT_GT(powder.lines.spots.size(), 20u);
        PsPageContext page;
        page.method = 2;
        page.display_mode = PowderViewFilm;
        page.cell_file_name = "CELL\\quartz.cel";
        page.ps_file_name = symmetric ? "sym.ps" : "straum.ps";
        PostScriptWriter ps;
        ASSERT_TRUE(PsBeginPage(ps, page, 2, "Powder method (Debye-Sherrer)").ok());
        Canvas canvas = MakeCanvas(640, 480);
        DrawDebyeFilm(powder, settings, PatternOptions{}, ProfileOptions{}, canvas, ps);
        ASSERT_TRUE(PsEndPage(ps, page).ok());
        // Where the film can be looked at: the screen of the view as a picture.
        WriteCanvasPng(canvas,
                       (std::filesystem::temp_directory_path() /
                        (std::string("lambro-film-") + (symmetric ? "sym" : "straum") + ".png"))
                           .string());
        if (std::system("gs --version > /dev/null 2>&1") != 0) {
            GTEST_LOG_(INFO) << "Ghostscript (gs) is not installed: the page is not read";
            continue;
        }
        std::string output;
        EXPECT_EQ(RunGhostscript((dir.path() / "PS" / page.ps_file_name).string(), output), 0)
            << output;
        EXPECT_EQ(output.find("Error"), std::string::npos) << output;
    }
}
