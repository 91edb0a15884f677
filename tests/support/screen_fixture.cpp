/*
 * Sets up and inspects headless screen tests. It stocks a working directory with the shipped
 * tables, the help file and the background pictures the build produced, and it loads cell files
 * from text. The probes read Screen() through PixelAt and compare it with text drawn on a scratch
 * canvas or with the current simulation's spot list.
 */
#include "support/screen_fixture.h"

#include "platform/canvas.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "state/current_structure.h"
#include "state/program_state.h"
#include "ui/mouse.h"
#include "ui/region_slots.h"

#include <cmath>
#include <filesystem>

#ifndef LAMBRO_BINARY_DIR
#error "screen_fixture.cpp needs LAMBRO_BINARY_DIR (the build directory with data/SYSTEM/PIC_*)"
#endif

namespace lambro::testing {

void PrepareProgramWorkdir(const TempWorkdir& dir) {
    namespace fs = std::filesystem;
    dir.MakeProgramDirectories();
    for (const char* f : {"lb.sgr", "lb.fft", "lambro.hlp"}) dir.CopyShipped("SYSTEM", f);
    // The PIC_ bands come from the build directory rather than the shipped data, and they replace
    // any copy already there.
    for (const char* band : {"PIC_1", "PIC_2", "PIC_3"})
        fs::copy_file(fs::path(LAMBRO_BINARY_DIR) / "data" / "SYSTEM" / band,
                      dir.path() / "SYSTEM" / band, fs::copy_options::overwrite_existing);
}

std::string LoadCellFromText(const TempWorkdir& dir, const std::string& name,
                             const std::string& cellText) {
    dir.WriteFile("CELL/" + name, cellText);
    return TryLoadCellFile("CELL\\" + name).failure;
}

void FreshScreen(int viewportTop, int idleLimitMs) {
    HeadlessReset();
    SetIdleLimit(idleLimitMs);
    ResetMouse();
    MouseInit();
    ClearRegionSlots();
    // Only a positive top sets a viewport; 0 keeps the one the reset left.
    if (viewportTop > 0) SetViewport(0, viewportTop, 639, 479, true);
}

void StartScreenTest(int viewportTop, int idleLimitMs) {
    ResetProgramState(); // the random numbers' seed included
    FreshScreen(viewportTop, idleLimitMs);
}

void Tap(int x, int y, int buttons) { QueueClick(x, y, buttons); }

bool ShowsText(int x, int y, int colour, const std::string& text) {
    // The text is drawn in colour 15 on a fresh canvas, so a pixel of 15 there marks a glyph
    // whatever colour the screen uses.
    Canvas expected = MakeCanvas(ScreenWidth, ScreenHeight);
    SetColour(expected, 15);
    OutTextXY(expected, x, y, text);
    const Canvas& screen = Screen();
    // Trailing blanks draw nothing; whatever lies under them is not looked at.
    std::size_t drawn = text.find_last_not_of(' ');
    // For "OK  " the last non-blank character is at index 1, so 16 columns are checked; an
    // all-blank text checks nothing and counts as shown.
    int width = drawn == std::string::npos ? 0 : 8 * static_cast<int>(drawn + 1);
    for (int py = y; py < y + 8; ++py) {
        for (int px = x; px < x + width; ++px) {
            bool lit = PixelAt(expected, px, py) == 15;
            bool shown = PixelAt(screen, px, py) == colour;
            if (lit != shown) return false;
        }
    }
    return true;
}

int CentredTextX(int x1, int x2, const std::string& text, int originX) {
    // With x2 - x1 = 101 and 5 characters, (101 - 40) / 2 = 30.5, which nearbyint in the default
    // rounding mode rounds to 30.
    double off = std::nearbyint((x2 - x1 - 8.0 * static_cast<double>(text.size())) / 2.0);
    return originX + x1 + static_cast<int>(off);
}

int CentredShadowTextX(int x1, int x2, const std::string& text, int originX) {
    return CentredTextX(x1, x2, text, originX) + 1;
}

int RaisedBoxCaptionY(int y, int h, int originY) {
    // With y 10 and h 15, 17.5 rounds to 18, and minus 3 gives 15.
    return originY + static_cast<int>(std::nearbyint(y + h / 2.0)) - 3;
}

int CountColour(int x1, int y1, int x2, int y2, int colour) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (PixelAt(Screen(), x, y) == colour) ++count;
    return count;
}

std::vector<std::uint8_t> ScreenArea(int x1, int y1, int x2, int y2) {
    std::vector<std::uint8_t> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            out.push_back(static_cast<std::uint8_t>(PixelAt(Screen(), x, y)));
    return out;
}

int SpotsNotDrawn(int colour) {
    int missing = 0;
    // Only spots on the 596 x 396 film are checked, at their position offset by (22, 72); other
    // spots count as neither drawn nor missing.
    for (const Spot& s : Simulation.SpotList.spots)
        if (s.x >= 0 && s.x < 596 && s.y >= 0 && s.y < 396)
            missing += PixelAt(Screen(), 22 + s.x, 72 + s.y) != colour;
    return missing;
}

} // namespace lambro::testing
