// Indexing and reversed colours: the nearest spot or powder line to a click, the status line
// that shows it, the pointer held on the film, the green circles that stay on the powder
// film, and the pattern area inverted in place.
#include "diffraction/diffraction_method.h"
#include "patterns/powder_lines.h"
#include "patterns/profile_buffer.h"
#include "patterns/spot_search.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "support/pattern_fixtures.h"
#include "support/screen_fixture.h"
#include "ui/simulation_layout.h"
#include "ui/spot_indexing.h"

#include <gtest/gtest.h>

#include <string>

namespace lambro {
namespace {

using testing::CentredShadowTextX;
using testing::ScreenArea;
using testing::ShowsText;
using testing::SpotAt;
using testing::Tap;

constexpr int Top = 25;

SpotListRecord Spots(std::initializer_list<Spot> spots) {
    SpotListRecord list;
    list.spots = spots;
    return list;
}

// ---------------------------------------------------------------------------------------
// The searches
// ---------------------------------------------------------------------------------------

TEST(SpotSearch, NearestSpotBelowAThousandPixelsEarliestOnATie) {
    const SpotListRecord spots = Spots({SpotAt(100, 100, 1, 0, 0), SpotAt(110, 100, 2, 0, 0),
                                        SpotAt(90, 100, 3, 0, 0), SpotAt(300, 300, 4, 0, 0)});
    struct Case {
        int x, y, found;
    } cases[] = {
        {100, 100, 0}, {110, 100, 1}, {104, 100, 0}, {105, 100, 0}, // 105: tie of 0 and 1
        {95, 100, 0},  {94, 100, 2},  {250, 250, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestSpot(spots, c.x, c.y), c.found) << c.x;
    EXPECT_EQ(NearestSpot(SpotListRecord{}, 0, 0), -1);
    const SpotListRecord far = Spots({SpotAt(1000, 0, 1, 1, 1), SpotAt(0, 999, 2, 2, 2)});
    EXPECT_EQ(NearestSpot(far, 0, 0), 1);
    EXPECT_EQ(NearestSpot(Spots({SpotAt(1000, 0, 1, 1, 1)}), 0, 0), -1);
}

TEST(SpotSearch, NearestHoleLaterOnATieAndItsLines) {
    // Lines: x is the distance from the hole, y the side.
    const SpotListRecord lines =
        Spots({SpotAt(40, FrontSide, 1, 1, 1), SpotAt(60, FrontSide, 2, 0, 0),
               SpotAt(50, BackSide, 2, 2, 0), SpotAt(50, BackSide, 3, 1, 1),
               SpotAt(20, BackSide, 4, 0, 0)});
    const FilmHoles symmetric = PowderFilmHoles(true);
    const FilmHoles straumanis = PowderFilmHoles(false);
    struct Case {
        const FilmHoles* holes;
        int p, hole, distance, line;
    } cases[] = {
        {&symmetric, 350, 1, 50, 1},  // 40 and 60 are both 10 away: the later line
        {&symmetric, 260, 1, 40, 0},  // left of the exit hole: the same rings
        {&symmetric, 150, 2, 150, 3}, // the exit and entry holes tie: the entry, later
        {&symmetric, 45, 2, 45, 3},   // two lines at 50: the later one
        {&symmetric, 450, 3, 150, 3}, // the second image of the entry finds side 2
        {&symmetric, 580, 3, 20, 4},  {&straumanis, 300, 2, 150, 3}, // holes at 150 and 450
        {&straumanis, 180, 1, 30, 0},
    };
    for (const Case& c : cases) {
        const FilmLineHit hit = NearestFilmLine(lines, *c.holes, c.p);
        EXPECT_EQ(hit.hole, c.hole) << c.p;
        EXPECT_EQ(hit.distance, c.distance) << c.p;
        EXPECT_EQ(hit.line, c.line) << c.p;
    }
    EXPECT_EQ(NearestFilmLine(SpotListRecord{}, symmetric, 10).line, -1);
    // Straumanis has no side 3; a front-only film finds no line at the entry hole.
    EXPECT_EQ(NearestFilmLine(Spots({SpotAt(5, FrontSide, 1, 0, 0)}), straumanis, 460).line, -1);
}

// ---------------------------------------------------------------------------------------
// Indexing on the screen
// ---------------------------------------------------------------------------------------

class IndexingTest : public ::testing::Test {
  protected:
    void StartFilm(int method) {
        testing::StartScreenTest(Top);
        Simulation.Method = static_cast<DiffractionMethod>(method);
        Crystal.CellFileName = "CELL\\nacl.cel";
        DrawSimulationScreen();
        if (method == PowderMethod) DrawPatternPanel(PowderMethod);
        DrawIndexingTag(true);
    }

    static bool StatusShows(const std::string& hkl, const std::string& d, const std::string& th,
                            const std::string& intensity) {
        return ShowsText(CentredShadowTextX(285, 385, hkl), Top + 4, 12, hkl) &&
               ShowsText(395, Top + 4, 7, "d") && ShowsText(410, Top + 4, 12, d) &&
               ShowsText(475, Top + 4, 7, "th") && ShowsText(498, Top + 4, 12, th) &&
               ShowsText(560, Top + 4, 7, "I%") && ShowsText(586, Top + 4, 12, intensity);
    }
};

TEST_F(IndexingTest, AClickOnASpotShowsItAndTheRightButtonEnds) {
    StartFilm(LaueMethod);
    Simulation.SpotList = Spots({SpotAt(100, 150, 1, -1, 0, 40, 2.5f, 0.5f),
                                 SpotAt(120, 150, 2, 0, 0, 100, 1.25f, 0.2617994f),
                                 SpotAt(400, 300, 0, 0, 3, 7, 0.875f, 1.0f)});
    Tap(20 + 110, 70 + 150); // 10 from the first and the second spot: the first
    Tap(20 + 121, 70 + 150); // on the second
    Tap(300, 300, 2);        // ends
    const int beeps = BeepCount();
    IndexingMode();
    SaveScreenshot("indexing_spot.png");
    EXPECT_EQ(PendingInputs(), 0);
    EXPECT_TRUE(StatusShows("2 0 0 ", "1.250 ", "15.000 ", "100 "));
    EXPECT_EQ(BeepCount(), beeps);
    // The tag is off again, the pointer free.
    EXPECT_EQ(PixelAt(Screen(), 250, Top + 20), 3);
    int buttons = 0, x = 0, y = 0;
    MouseState(buttons, x, y);
    EXPECT_EQ(x, 300);
    MouseMoveTo(639, 479);
    MouseState(buttons, x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);

    // The first click alone: the earlier of two spots at equal distance, and the pointer on it.
    StartFilm(LaueMethod);
    Simulation.SpotList = Spots({SpotAt(100, 150, 1, -1, 0, 40, 2.5f, 0.5f),
                                 SpotAt(120, 150, 2, 0, 0, 100, 1.25f, 0.2617994f)});
    Tap(20 + 110, 70 + 150);
    EXPECT_THROW(IndexingMode(), InputExhausted);
    EXPECT_TRUE(StatusShows("1 -1 0 ", "2.500 ", "28.648 ", "40 "));
    MouseState(buttons, x, y);
    EXPECT_EQ(x, 100 + 21);
    EXPECT_EQ(y, 150 + 72);
}

TEST_F(IndexingTest, ThePointerStaysOnTheFilmAndNoSpotOnlyBeeps) {
    StartFilm(PrecessionMethod);
    Simulation.SpotList = Spots({SpotAt(0, 0, 1, 1, 1, 60)});
    Tap(0, 0); // held at (20, 70): the spot at film (0, 0)
    EXPECT_THROW(IndexingMode(), InputExhausted);
    EXPECT_TRUE(StatusShows("1 1 1 ", "1.500 ", "14.324 ", "60 "));

    StartFilm(WeissenbergMethod);
    const auto status = ScreenArea(0, Top, 639, Top + 16);
    const int beeps = BeepCount();
    Tap(300, 300);
    Tap(300, 300, 3); // both buttons: not a plain left click, the end
    IndexingMode();
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(ScreenArea(0, Top, 639, Top + 16), status) << "the fields stay as they were";

    // Nothing nearer than 1000 pixels.
    StartFilm(LaueMethod);
    Simulation.SpotList = Spots({SpotAt(1400, 1400, 1, 0, 0)});
    const auto status2 = ScreenArea(0, Top, 639, Top + 16);
    const int beeps2 = BeepCount();
    Tap(40, 80);
    Tap(40, 80, 2);
    IndexingMode();
    EXPECT_EQ(BeepCount(), beeps2 + 1);
    EXPECT_EQ(ScreenArea(0, Top, 639, Top + 16), status2);
}

TEST_F(IndexingTest, FilmLinesAreFoundFromTheirHoleAndCircledInGreen) {
    StartFilm(PowderMethod);
    ProfileBuffer.view.view_mode = PowderViewFilm;
    Simulation.Options.DebyeSymmetric = true;
    Simulation.SpotList = Spots({SpotAt(40, FrontSide, 1, 1, 1, 100, 3.1f, 0.2f),
                                 SpotAt(70, BackSide, 3, 3, 1, 30, 1.2f, 1.3f)});
    Tap(20 + 345, 400); // 45 right of the exit hole, held on the row of holes
    EXPECT_THROW(IndexingMode(), InputExhausted);
    EXPECT_TRUE(StatusShows("1 1 1 ", "3.100 ", "11.459 ", "100 "));
    // A circle of radius 40 round the exit hole (strip (300, 38) is screen (322, 110)).
    EXPECT_EQ(PixelAt(Screen(), 322 + 40, 110), 10);
    EXPECT_EQ(PixelAt(Screen(), 322 - 40, 110), 10);
    EXPECT_NE(PixelAt(Screen(), 322, 110 - 40), 10) << "clipped to the strip";
    int buttons = 0, x = 0, y = 0;
    MouseState(buttons, x, y);
    EXPECT_EQ(y, 109);

    // Near the second image of the entry: the back line, circled round both entry images;
    // the first circle stays.
    Tap(20 + 540, 109);
    EXPECT_THROW(IndexingMode(), InputExhausted);
    EXPECT_TRUE(StatusShows("3 3 1 ", "1.200 ", "74.485 ", "30 "));
    EXPECT_EQ(PixelAt(Screen(), 22 + 70, 110), 10);       // round the entry hole (0, 38)
    EXPECT_EQ(PixelAt(Screen(), 22 + 600 - 70, 110), 10); // round its image (600, 38)
    EXPECT_EQ(PixelAt(Screen(), 322 + 40, 110), 10);      // still there
    SaveScreenshot("indexing_film.png");
}

// ---------------------------------------------------------------------------------------
// Reversed colours
// ---------------------------------------------------------------------------------------

TEST(ReverseColours, TheAreaOfTheMethodIsInvertedAndTwiceGivesItBack) {
    struct Case {
        int method, viewMode, shown, w, h;
    } cases[] = {
        {LaueMethod, PowderViewFilm, 0, 596, 396},
        {PowderMethod, PowderViewFilm, 0, 596, 76},
        {PowderMethod, PowderViewDiffractogram, 1, 606, 256},
    };
    for (const Case& c : cases) {
        testing::StartScreenTest(Top);
        Simulation.Method = static_cast<DiffractionMethod>(c.method);
        ProfileBuffer.view.view_mode = c.viewMode;
        ProfileBuffer.view.diffractogram_shown = static_cast<std::uint8_t>(c.shown);
        DrawSimulationScreen();
        DrawPatternPanel(c.method);
        for (int i = 0; i < 16; ++i) PutPixel(40 + 30 * i, 60 + 3 * i, i); // some colours
        const auto before = ScreenArea(0, 0, 639, 479);
        InvertPattern(c.method);
        EXPECT_TRUE(Simulation.Options.ReverseColours);
        const auto inverted = ScreenArea(0, 0, 639, 479);
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside =
                    x >= 22 && x <= 22 + c.w && y >= Top + 47 && y <= Top + 47 + c.h;
                const int was = before[static_cast<std::size_t>(y * 640 + x)];
                const int now = inverted[static_cast<std::size_t>(y * 640 + x)];
                wrong += now != (inside ? 15 - was : was);
            }
        EXPECT_EQ(wrong, 0) << "method " << c.method << " view " << c.viewMode;
        if (c.method == LaueMethod) SaveScreenshot("reversed_panel.png");
        InvertPattern(c.method);
        EXPECT_FALSE(Simulation.Options.ReverseColours);
        EXPECT_EQ(ScreenArea(0, 0, 639, 479), before);
    }
}

} // namespace
} // namespace lambro
