// The screen's frame around a pattern, drawn on a canvas: the title bar, the working area,
// the menu bar, the status line from its texts, and the pattern panel of each method with its
// centimetre ticks. The screen draws them on itself; lambro-batch on its own canvas.
#pragma once

#include "platform/canvas.h"

#include <string>

namespace lambro {

// Captions of the menu bar, codes 1 to 8 in this order.
inline constexpr const char* MenuBarCaptions[8] = {"method",   "*.cel",  "options", "indexing",
                                                   "hkl-list", "others", "output",  "quit"};

// The title bar across the top: date field, starry name field, "EXIT" field; leaves the
// viewport at (0, 22)-(639, 479) with clipping. On a cleared canvas its flood fill paints the
// whole canvas dark grey.
void DrawTitleBar(Canvas& c);

// Clears the working area to dark grey (working (0, 1)-(639, 454), the screen's last row).
void ClearWorkArea(Canvas& c);
// The eight menu-bar items with their captions.
void DrawMenuBar(Canvas& c);

// What the status line shows: the method (with " [T]" or " [B]" for Laue), the structure,
// the reflection count and the orientation (or the powder view).
struct StatusLineTexts {
    std::string method;
    std::string cell;
    int reflections = 0;
    std::string orientation;
    std::string marks; // what is switched on (StatusMarksText), under the menu bar
};

// What is switched on that changes the picture: the marks under the menu bar.
struct StatusMarks {
    bool mirror = false;
    float zoom = 1.0f;
    bool reversed = false;
    float label_minimum = 10.0f;
    bool photograph = false; // a measured photograph lies under the spots
};
// "mirror X", "zoom 1.50", "rev. col.", "lab.min 5.0%", "photo", each only when it differs
// from the start value, two blanks apart; "" when all are at their start values.
std::string StatusMarksText(const StatusMarks& marks);

// The status line with the captions of the d, theta and intensity fields, and the marks in
// yellow at the right end of the strip between the menu bar and the pattern panel (working
// y 36 to 43, cleared first).
void DrawStatusLine(Canvas& c, const StatusLineTexts& texts);

// The pattern panel of the method (and powder view mode) in the working viewport: a box
// black, or white when the colours are reversed, and its ticks, one per centimetre (a
// second pixel every 5) of centimeter pixels.
void DrawPatternPanel(Canvas& c, int method, int powderViewMode, bool reversed, float centimeter);

} // namespace lambro
