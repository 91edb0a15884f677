// The one start of a screen test on the headless backend: a working directory in which the
// whole program can run, one reset of screen, pointer and program state, one way to click,
// one text probe, and cell files written from text and loaded as the program loads them.
#pragma once

#include "platform/canvas.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/temp_workdir.h"
#include "ui/mouse.h"
#include "ui/region_slots.h"
#include "ui/toolkit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lambro::testing {

// ---- Cell files ---------------------------------------------------------------------------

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
// configuration file (so that the first start writes it): the sub-directories, the shipped
// tables and help file, and the background picture the build drew.
void PrepareProgramWorkdir(const TempWorkdir& dir);

// Writes CELL\<name> with the text and loads it as the file chooser does; "" when it was
// loaded, else the message of the error box.
std::string LoadCellFromText(const TempWorkdir& dir, const std::string& name,
                             const std::string& cellText);

// ---- The start of a screen test -----------------------------------------------------------

// A fresh headless screen, palette, script and clock (a screen that waits for more input
// than the script holds fails after idleLimitMs of virtual time), the pointer driver
// started (hidden, full-screen limits), the region slots empty, every record of the
// program state at its start-up value (file list and PostScript page included) and the
// random numbers at seed 0. With viewportTop > 0 the viewport is (0, top)-(639, 479), the
// work area under a title bar (22 under the main menu's).
void StartScreenTest(int viewportTop = 0, int idleLimitMs = 5000);

// The screen part of StartScreenTest alone, for a test that starts a screen again after a
// run it left in the middle: the program state is kept.
void FreshScreen(int viewportTop = 0, int idleLimitMs = 5000);

// A click as WaitClick takes it (buttons: 1 left, 2 right): the pointer moves there, the
// button goes down and up, and the pointer rests there until WaitClick has read it.
void Tap(int x, int y, int buttons = 1);

// ---- Looking at the screen ----------------------------------------------------------------

// True when the screen shows text in the 8 x 8 font with its top-left corner at the
// absolute position (x, y): every pixel of the glyphs has the colour, and no other pixel
// of the text's box (up to its last non-blank character) has it.
bool ShowsText(int x, int y, int colour, const std::string& text);

// Absolute x at which CentredShadowText / CentredText between x1 and x2 (viewport x plus
// originX) puts the text itself (not its shadow).
int CentredShadowTextX(int x1, int x2, const std::string& text, int originX = 0);
int CentredTextX(int x1, int x2, const std::string& text, int originX = 0);

// Absolute y of the caption of a RaisedBox at viewport y with height h (originY added).
int RaisedBoxCaptionY(int y, int h, int originY = 0);

// Number of pixels of the colour in the absolute rectangle (corners included).
int CountColour(int x1, int y1, int x2, int y2, int colour);

// The screen's pixels inside an absolute rectangle, for before/after comparisons.
std::vector<std::uint8_t> ScreenArea(int x1, int y1, int x2, int y2);

// The stored spots (Simulation.SpotList) on the visible film of a photograph whose centre
// on the screen does not show the colour.
int SpotsNotDrawn(int colour);

} // namespace lambro::testing
