// A working directory in which the whole program can run headless: the sub-directories,
// the shipped tables and help file, the background picture the build drew, and small cell
// files; plus checks of what the screen shows (a text in a colour at a place).
#pragma once

#include "platform/canvas.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "base/random_below.h"
#include "support/temp_workdir.h"
#include "ui/toolkit.h"

#include <filesystem>
#include <string>

#ifndef LAMBRO_BINARY_DIR
#error "shell_world.h needs LAMBRO_BINARY_DIR (the build directory with data/SYSTEM/PIC_*)"
#endif

namespace lambro::testing {

// A click as WaitClick takes it: the press, then a moment in which nothing else arrives, so
// that the position WaitClick reads half a second later is still the click's.
inline void Tap(int x, int y, int buttons = 1) {
    QueueClick(x, y, buttons);
    QueueWait(1);
}

// Rock salt, space group 225 (its cell has 8 atoms).
inline constexpr const char* NaClCell = "CELL   5.64  5.64  5.64  90  90  90\r\n"
                                        "NATOM  2\r\n"
                                        "Na    11  0    0    0    0.5\r\n"
                                        "Cl    17  0.5  0.5  0.5  0.5\r\n"
                                        "RGNR   225\r\n";
// Silicon, space group 227 in its first setting.
inline constexpr const char* SiliconCell = "CELL   5.431  5.431  5.431  90  90  90\r\n"
                                           "NATOM  1\r\n"
                                           "Si    14  0  0  0\r\n"
                                           "RGNR   227\r\n";
// A cell file whose space-group line is missing its keyword.
inline constexpr const char* BrokenCell = "CELL   5  5  5  90  90  90\r\n"
                                          "NATOM  1\r\n"
                                          "Fe    26  0  0  0\r\n"
                                          "XXXX   229\r\n";

// The program's working directory with everything it reads at start-up except the
// configuration file (so that the first start writes it).
inline void PrepareProgramWorkdir(const TempWorkdir& dir) {
    namespace fs = std::filesystem;
    dir.MakeProgramDirectories();
    for (const char* f : {"lb.sgr", "lb.fft", "lambro.hlp"}) dir.CopyShipped("SYSTEM", f);
    for (const char* band : {"PIC_1", "PIC_2", "PIC_3"})
        fs::copy_file(fs::path(LAMBRO_BINARY_DIR) / "data" / "SYSTEM" / band,
                      dir.path() / "SYSTEM" / band, fs::copy_options::overwrite_existing);
}

// A fresh headless platform: canvas, palette, input script, clock, mouse, region slots and
// the random numbers (so that the title bar's stars are the same in every run).
inline void FreshPlatform() {
    HeadlessReset();
    RandomSeed = 0;
    ResetMouse();
    ClearRegionSlots();
}

// True when every pixel that the 8 x 8 font sets for text, drawn at viewport-relative (x, y)
// under the viewport in force, has the given colour on the screen.
inline bool ScreenShowsText(int x, int y, int colour, const std::string& text) {
    Canvas glyphs = MakeCanvas(8 * static_cast<int>(text.size()), 8);
    SetColour(glyphs, 1);
    OutTextXY(glyphs, 0, 0, text);
    const Viewport v = GetViewport();
    int set = 0;
    for (int gy = 0; gy < glyphs.height; ++gy)
        for (int gx = 0; gx < glyphs.width; ++gx) {
            if (PixelAt(glyphs, gx, gy) == 0) continue;
            ++set;
            if (PixelAt(Screen(), v.x1 + x + gx, v.y1 + y + gy) != colour) return false;
        }
    return set > 0 || text.find_first_not_of(' ') == std::string::npos;
}

// The screen's pixels inside an absolute rectangle, for before/after comparisons.
inline std::vector<std::uint8_t> ScreenArea(int x1, int y1, int x2, int y2) {
    std::vector<std::uint8_t> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(static_cast<std::uint8_t>(PixelAt(Screen(), x, y)));
    return out;
}

} // namespace lambro::testing
