// The pop-up menus of the simulation screen: their rows where the user sees them, the row a
// click picks (either button, the pixel row below the last, the pointer held on the rows),
// what each choice gives, and the area under the menu put back.
#include "diffraction/diffraction_method.h"
#include "patterns/profile_buffer.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "ui/simulation_layout.h"
#include "ui/simulation_menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lambro {
namespace {

using testing::CentredShadowTextX;
using testing::ScreenArea;
using testing::ShowsText;
using testing::Tap;

constexpr int Top = 25; // the working viewport's top on the screen

// A simulation screen with the menu bar, for a method.
void StartScreen(int method) {
    testing::StartScreenTest(Top);
    Simulation.Method = static_cast<DiffractionMethod>(method);
    DrawSimulationScreen();
}

// Screen y in the middle of row r.
int RowY(int r) { return 63 + 15 * r + 7; }

struct MenuCase {
    const char* name;
    int method;
    std::function<int()> run;
    int row_x;
    std::vector<std::string> rows;
};

std::vector<MenuCase> Menus() {
    return {
        {"method",
         LaueMethod,
         MethodMenu,
         10,
         {"Laue", "Diffractogram", "Debye-Sherrer", "Precession", "Weissenberg", "Cancel"}},
        {"others",
         LaueMethod,
         OthersMenu,
         395,
         {"reverse col.", "label min.", "zoom factor", "mirror X", "cancel"}},
        {"output",
         WeissenbergMethod,
         OutputMenu,
         470,
         {"PostScript", "HKL-Report", "3D-file", "ASCII (x,y,I)", "cancel", "PNG picture",
          "PDF page"}},
        {"powder output",
         PowderMethod,
         OutputMenu,
         470,
         {"PostScript", "HKL-Report", "3D-file", "ASCII (pix,I)", "KORVA-file", "2th-I lines",
          "2th-I profile", "cancel", "PNG picture", "PDF page"}},
    };
}

TEST(SimulationMenus, RowsStandUnderTheMenuBarAndTheAreaComesBack) {
    for (const MenuCase& menu : Menus()) {
        StartScreen(menu.method);
        const auto before = ScreenArea(0, 0, 639, 479);
        EXPECT_THROW(menu.run(), InputExhausted) << menu.name; // waits for a click
        SaveScreenshot(std::string("menu_") + menu.name + ".png");
        for (std::size_t r = 0; r < menu.rows.size(); ++r) {
            const std::string& caption = menu.rows[r];
            const int y = Top + 42 + 15 * static_cast<int>(r);
            EXPECT_TRUE(ShowsText(CentredShadowTextX(menu.row_x, menu.row_x + 120, caption), y, 11,
                                  caption))
                << menu.name << ": " << caption;
            EXPECT_EQ(PixelAt(Screen(), menu.row_x + 5, y - 2), 3) << "cyan row " << caption;
        }
        // Nothing below the last row's shadow.
        const int below = Top + 38 + 15 * static_cast<int>(menu.rows.size()) + 4;
        EXPECT_EQ(ScreenArea(menu.row_x, below, menu.row_x + 120, below),
                  std::vector<std::uint8_t>(before.begin() + below * 640 + menu.row_x,
                                            before.begin() + below * 640 + menu.row_x + 121))
            << menu.name;

        StartScreen(menu.method);
        const auto screen = ScreenArea(0, 0, 639, 479);
        Tap(menu.row_x + 60, RowY(0));
        menu.run();
        EXPECT_EQ(ScreenArea(0, 0, 639, 479), screen) << menu.name << " puts the area back";
        EXPECT_EQ(PendingInputs(), 0);
    }
}

TEST(SimulationMenus, OthersAndOutputGiveTheirCodes) {
    struct Case {
        int method;
        std::function<int()> run;
        int x, y, buttons, code;
    } cases[] = {
        {LaueMethod, OthersMenu, 400, RowY(0), 1, 61},
        {LaueMethod, OthersMenu, 514, RowY(3), 2, 64}, // either button selects
        {LaueMethod, OthersMenu, 450, RowY(4), 1, 65},
        {LaueMethod, OthersMenu, 450, 138, 1, 66}, // the pixel row below "cancel"
        {LaueMethod, OthersMenu, 300, 479, 1, 66}, // the pointer is held on the menu
        {LaueMethod, OthersMenu, 450, 63, 1, 61},  // the first pixel row of the first row
        {LaueMethod, OthersMenu, 450, 77, 1, 61},  // its last one
        {LaueMethod, OthersMenu, 450, 78, 1, 62},
        {LaueMethod, OthersMenu, 450, 10, 1, 61}, // above the menu: held on its top row
        {PrecessionMethod, OutputMenu, 500, RowY(2), 1, 73},
        {PrecessionMethod, OutputMenu, 500, RowY(3), 1, 74},
        {PrecessionMethod, OutputMenu, 500, RowY(4), 1, 78}, // "cancel"
        {PrecessionMethod, OutputMenu, 500, 138, 1, 80},     // "PNG picture" under it
        {PrecessionMethod, OutputMenu, 500, RowY(6), 1, 81}, // "PDF page"
        {PrecessionMethod, OutputMenu, 500, 168, 1, 78},     // below the menu: as "cancel"
        {PrecessionMethod, OutputMenu, 500, 479, 1, 78},
        {PowderMethod, OutputMenu, 500, RowY(4), 1, 75},
        {PowderMethod, OutputMenu, 500, RowY(6), 2, 77},
        {PowderMethod, OutputMenu, 500, RowY(7), 1, 78},
        {PowderMethod, OutputMenu, 500, 183, 1, 80},
        {PowderMethod, OutputMenu, 500, RowY(9), 2, 81},
        {PowderMethod, OutputMenu, 500, 213, 1, 79},
        {PowderMethod, OutputMenu, 500, 479, 1, 79},
    };
    for (const Case& c : cases) {
        StartScreen(c.method);
        Tap(c.x, c.y, c.buttons);
        EXPECT_EQ(c.run(), c.code) << "click at " << c.x << ", " << c.y;
    }
}

TEST(SimulationMenus, MethodMenuChoosesMethodAndPowderView) {
    struct Case {
        int y, method, viewMode, shown;
    } cases[] = {
        {RowY(0), LaueMethod, 0, 7},
        {RowY(1), PowderMethod, PowderViewDiffractogram, 1},
        {RowY(2), PowderMethod, PowderViewFilm, 0},
        {RowY(3), PrecessionMethod, 0, 7},
        {RowY(4), WeissenbergMethod, 0, 7},
        {RowY(5), WeissenbergMethod, 0, 7}, // "Cancel": the method shown stays
        {RowY(6), WeissenbergMethod, 0, 7}, // the pixels below "Cancel"
        {479, WeissenbergMethod, 0, 7},     // held at y 168, still below "Cancel"
    };
    for (const Case& c : cases) {
        StartScreen(WeissenbergMethod);
        ProfileBuffer.view.view_mode = 0; // marks that the row left it alone
        ProfileBuffer.view.diffractogram_shown = 7;
        Tap(60, c.y);
        EXPECT_EQ(MethodMenu(), c.method) << "y " << c.y;
        EXPECT_EQ(ProfileBuffer.view.view_mode, c.viewMode) << "y " << c.y;
        EXPECT_EQ(ProfileBuffer.view.diffractogram_shown, c.shown) << "y " << c.y;
    }
    // The pointer was held to x 10-130 and y 63-168.
    int buttons = 0, x = 0, y = 0;
    MouseState(buttons, x, y);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 168);
    StartScreen(LaueMethod);
    Tap(639, 0);
    EXPECT_EQ(MethodMenu(), LaueMethod);
    MouseState(buttons, x, y);
    EXPECT_EQ(x, 130);
    EXPECT_EQ(y, 63);
}

} // namespace
} // namespace lambro
