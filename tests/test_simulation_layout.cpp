// The simulation screen's frame: status line, pattern panel and ticks, and the hotspots of
// the diffractogram controls.
#include "diffraction/diffraction_method.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "ui/simulation_layout.h"

#include <gtest/gtest.h>

namespace lambro {
namespace {

using lambro::testing::ShowsText;
constexpr int Top = 25; // the working viewport's top on the screen

// Each field is checked at its place on the status row, Top + 4. With LaueTransmission false the
// method reads "Laue [B]". The cell file name loses its folder and extension. Twelve reflections
// print as "ref: 12 " with a trailing space. The orientation string is shown without its outer
// spaces.
TEST(SimulationLayout, StatusLineNamesMethodCellAndCount) {
    lambro::testing::StartScreenTest(Top);
    Simulation.Method = LaueMethod;
    Simulation.Options.LaueTransmission = false;
    Crystal.CellFileName = "CELL\\quartz.cel";
    Experiment.Reflections.resize(12);
    Experiment.Settings.laue_orient_s = " 1 2 3 ";
    DrawStatusLine();
    // Gives the x at which t starts when centred between x1 and x2, the way the status line places
    // its centred fields.
    const auto centred = [](int x1, int x2, const std::string& t) {
        return lambro::testing::CentredShadowTextX(x1, x2, t);
    };
    EXPECT_TRUE(ShowsText(centred(10, 110, "Laue [B]"), Top + 4, 13, "Laue [B]"));
    EXPECT_TRUE(ShowsText(centred(115, 190, "quartz"), Top + 4, 13, "quartz"));
    EXPECT_TRUE(ShowsText(200, Top + 4, 7, "ref: 12 "));
    EXPECT_TRUE(ShowsText(centred(285, 385, "1 2 3"), Top + 4, 13, "1 2 3"));
    EXPECT_TRUE(ShowsText(395, Top + 4, 7, "d-value"));

    // With the powder method in the diffractogram view, the 285-385 field shows the view instead
    // of the orientation.
    Simulation.Method = PowderMethod;
    ProfileBuffer.view.view_mode = PowderViewDiffractogram;
    DrawStatusLine();
    EXPECT_TRUE(ShowsText(centred(10, 110, "Powder"), Top + 4, 13, "Powder"));
    EXPECT_TRUE(ShowsText(centred(285, 385, "diffractog."), Top + 4, 13, "diffractog."));
}

// Each case draws on a fresh screen. The pixel at (320, Top + 245) lies inside the panel and takes
// its background colour, which swaps with the pattern colour when ReverseColours is set.
TEST(SimulationLayout, PanelColoursFollowReversedColoursAndTicksMarkCentimetres) {
    struct Case {
        bool reversed;
        int background, patternColour;
    } cases[] = {{false, 0, 15}, {true, 15, 0}};
    for (const Case& c : cases) {
        lambro::testing::StartScreenTest(Top);
        Simulation.Options.ReverseColours = c.reversed;
        DrawPatternPanel(LaueMethod);
        EXPECT_EQ(Simulation.Options.PatternColour, c.patternColour);
        EXPECT_EQ(PixelAt(Screen(), 320, Top + 245), c.background);
    }
    // 33.333333 pixels per cm: ticks at 20 + round(i * c) + 1 under the panel (y 45 + 400).
    EXPECT_EQ(PixelAt(Screen(), 21, Top + 446), 0);
    EXPECT_EQ(PixelAt(Screen(), 21, Top + 445), 0); // i = 0: a second pixel
    EXPECT_EQ(PixelAt(Screen(), 54, Top + 446), 0); // i = 1: 20 + 33 + 1
    // The tick for i = 1 is one pixel tall, while the ticks for i = 0 and i = 5 also reach row Top
    // + 445.
    EXPECT_NE(PixelAt(Screen(), 54, Top + 445), 0);
    EXPECT_EQ(PixelAt(Screen(), 188, Top + 445), 0); // i = 5: 20 + 167 + 1
}

// Codes come back only once diffractogram_shown is set, except the one at (300, 10). The cases
// probe hotspot edges such as x 629 against 630. The codes in the row near y 440 depend on
// fwhm_mode, so the same point (300, 440) gives 51 in mode 1 and 52 in mode 2.
TEST(SimulationLayout, DiffractogramHotspotsOnlyWhileShownAndByFwhmMode) {
    lambro::testing::StartScreenTest(Top);
    // This point lies where the cases below yield 20, so the 0 comes only from the plot not being
    // shown.
    EXPECT_EQ(HotspotCode(DiffractogramScreen, 5, 80), 0); // not shown
    // This code is returned even before the diffractogram is shown.
    EXPECT_EQ(HotspotCode(DiffractogramScreen, 300, 10), 222);
    ProfileBuffer.view.diffractogram_shown = 1;
    struct Case {
        int fwhm, x, y, code;
    } cases[] = {
        {1, 1, 69, 20},    {1, 14, 116, 20},  {1, 15, 80, 0},    {1, 5, 200, 21},
        {1, 5, 330, 22},   {1, 20, 336, 23},  {1, 167, 349, 24}, {1, 629, 340, 29},
        {1, 630, 340, 0},  {1, 100, 460, 35}, {1, 300, 460, 44}, {1, 300, 440, 51},
        {2, 300, 440, 52}, {2, 310, 440, 0},  {2, 316, 440, 53}, {3, 280, 440, 0},
        {3, 284, 440, 55}, {3, 404, 449, 56}, {1, 250, 440, 51}, {3, 221, 436, 54},
    };
    for (const Case& c : cases) {
        ProfileBuffer.options.fwhm_mode = static_cast<std::uint8_t>(c.fwhm);
        EXPECT_EQ(HotspotCode(DiffractogramScreen, c.x, c.y), c.code)
            << c.x << "," << c.y << " mode " << c.fwhm;
    }
}

} // namespace
} // namespace lambro
