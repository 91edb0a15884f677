// The reflection list window: its pages of twenty rows, the buttons that page back and forth
// with a wrap round and a beep, the columns of a row, the title's cell name, and the screen
// given back when the right button closes it.
#include "diffraction/diffraction_method.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "ui/reflection_list.h"
#include "ui/simulation_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace lambro {
namespace {

using testing::CentredTextX;
using testing::ScreenArea;
using testing::ShowsText;
using testing::Tap;

constexpr int Top = 25;
constexpr int Minus = 470, Plus = 495, ButtonY = 397; // screen points on "-" and "+"

// Reflections numbered 1..n with h = number, so a row shows which one it is.
void MakeReflections(int n) {
    Experiment.Reflections.clear();
    for (int i = 1; i <= n; ++i) {
        Reflection r;
        r.number = i;
        r.h = i;
        r.k = -i % 7;
        r.l = 0;
        r.theta = -0.5f; // a Laue angle below the film plane: shown as its absolute value
        r.d = 2.0f / static_cast<float>(i);
        r.f = 12.25f;
        r.rel_intensity = 100 - i;
        Experiment.Reflections.push_back(r);
    }
}

void StartList(int n) {
    testing::StartScreenTest(Top);
    Simulation.Method = LaueMethod;
    Crystal.CellFileName = "CELL\\quartz.cel";
    MakeReflections(n);
    DrawSimulationScreen();
}

int RowY(int r) { return Top + 135 + 11 * r; }

// True when row r shows the reflection with running number n as the first column.
bool RowShows(int r, int n) { return ShowsText(130, RowY(r), 7, std::to_string(n) + " "); }

TEST(ReflectionList, PagesOfTwentyAtLeastOne) {
    struct Case {
        int count, pages;
    } cases[] = {{0, 1}, {1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}};
    for (const Case& c : cases) EXPECT_EQ(ReflectionListPages(c.count), c.pages) << c.count;
}

TEST(ReflectionList, TitleTakesTenCharactersOfTheNameBeforeTheirFirstDot) {
    struct Case {
        const char* file;
        const char* name;
    } cases[] = {{"CELL\\quartz.cel", "quartz"},
                 {"CELL\\abcdefghi.cel", "abcdefghi"},
                 {"CELL\\abcdefghij.cel", ""}, // the "." is the eleventh character
                 {"CELL\\a.b.cel", "a"}};
    for (const Case& c : cases) EXPECT_EQ(ReflectionListCellName(c.file), c.name) << c.file;
}

TEST(ReflectionList, FirstPageShowsTitleHeadingAndColumns) {
    StartList(41);
    const auto before = ScreenArea(0, 0, 639, 479);
    EXPECT_THROW(ShowReflectionList(), InputExhausted);
    SaveScreenshot("reflection_list.png");
    const std::string title = "LIST OF REFLECTION DATA FOR quartz";
    EXPECT_TRUE(ShowsText(CentredTextX(122, 516, title), Top + 100, 13, title));
    const std::string heading = "No  H   K   L   Theta   d-Value   F(HKL)  Int %";
    EXPECT_TRUE(ShowsText(CentredTextX(122, 516, heading), Top + 117, 10, heading));
    EXPECT_TRUE(ShowsText(CentredTextX(465, 485, "-"), Top + 368, 14, "-"));
    EXPECT_TRUE(ShowsText(CentredTextX(485, 505, "+"), Top + 368, 14, "+"));
    // Row 3: reflection 3, h 3, k -3, l 0, |theta| 28.65 degrees, d 0.667, |F|, 97 %.
    EXPECT_TRUE(ShowsText(130, RowY(3), 7, "3 "));
    EXPECT_TRUE(ShowsText(163, RowY(3), 7, "3 "));
    EXPECT_TRUE(ShowsText(195, RowY(3), 7, "-3 "));
    EXPECT_TRUE(ShowsText(227, RowY(3), 7, "0 "));
    EXPECT_TRUE(ShowsText(260, RowY(3), 7, "28.65 "));
    EXPECT_TRUE(ShowsText(323, RowY(3), 7, "0.667 "));
    EXPECT_TRUE(ShowsText(399, RowY(3), 7, "12.25 "));
    EXPECT_TRUE(ShowsText(469, RowY(3), 7, "97 "));
    EXPECT_TRUE(RowShows(20, 20));
    // Everything outside the saved region is as it was.
    EXPECT_EQ(ScreenArea(0, 0, 639, Top + 89),
              std::vector<std::uint8_t>(before.begin(), before.begin() + 640 * 115));
}

TEST(ReflectionList, ButtonsPageRoundWithABeepAndTheRightButtonCloses) {
    struct Case {
        int count;
        std::vector<int> clicks; // screen x of the clicks, on "-" or "+"
        int firstRowShown, lastRowShown, beeps;
    } cases[] = {
        {41, {Plus}, 21, 20, 0},
        {41, {Plus, Plus}, 41, 1, 0},       // the last page holds one row
        {41, {Plus, Plus, Plus}, 1, 20, 1}, // past the last page: the first, with a beep
        {41, {Minus}, 41, 1, 1},            // before the first: the last, with a beep
        {40, {Plus, Plus}, 1, 20, 1},       // 40 reflections: two pages
        {40, {Minus}, 21, 20, 1},
    };
    for (const Case& c : cases) {
        StartList(c.count);
        for (int x : c.clicks) Tap(x, ButtonY);
        const int startBeeps = BeepCount();
        EXPECT_THROW(ShowReflectionList(), InputExhausted);
        EXPECT_EQ(BeepCount() - startBeeps, 1 + c.beeps) << "the window beeps when it opens";
        EXPECT_TRUE(RowShows(1, c.firstRowShown)) << c.count << " after " << c.clicks.size();
        EXPECT_TRUE(RowShows(c.lastRowShown, c.firstRowShown + c.lastRowShown - 1));
        if (c.lastRowShown < 20) {
            EXPECT_EQ(testing::CountColour(126, RowY(c.lastRowShown) + 9, 511, Top + 365, 7), 0)
                << "the rows below the last are cleared";
        }
    }

    StartList(41);
    const auto before = ScreenArea(0, 0, 639, 479);
    Tap(Plus, ButtonY);
    Tap(Plus, ButtonY, 2);
    ShowReflectionList();
    EXPECT_EQ(PendingInputs(), 0);
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), before);
    // The pointer was held to x 465-505, y 392-402; now it is free again.
    Tap(0, 0);
    int x = 0, y = 0, buttons = 0;
    WaitClick(x, y, buttons);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

} // namespace
} // namespace lambro
