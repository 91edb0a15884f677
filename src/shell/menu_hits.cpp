/*
 * Turns click positions into command numbers for the main menu and the pattern menu, and supplies
 * their button captions by index. The main-menu test returns 1 to 5 for the buttons along the
 * bottom, or the EXIT command for the title bar field. A pattern-menu click is first turned into a
 * value, then checked for whether it ends the choice, then mapped to a command with an optional
 * powder view mode.
 */
#include "shell/menu_hits.h"

namespace lambro {

namespace {

constexpr const char* Captions1[MainMenuButtonCount] = {"Read", "Choose", "Edit", "Diffraction",
                                                        "Datafile"};
constexpr const char* Captions2[MainMenuButtonCount] = {"Helpfile", "Inputfile", "Inputfile",
                                                        "Patterns", "Viewer"};
constexpr const char* PatternCaptions[PatternMenuRowCount] = {
    "Options", "Laue", "Diffractogram", "Debye-Sherrer", "Precession", "Weissenberg", "Cancel"};

// Integer division as the menu computes it: truncated toward zero.
int Div(int a, int b) { return a / b; }

} // namespace

// Left edges are 45, 155, 265, 375 and 485. Each button is 100 pixels wide, leaving a 10-pixel gap
// to the next.
int MainMenuButtonX(int k) { return 45 + 110 * k; }
const char* MainMenuCaption1(int k) { return Captions1[k]; }
const char* MainMenuCaption2(int k) { return Captions2[k]; }
const char* PatternMenuCaption(int r) { return PatternCaptions[r]; }

int MainMenuCommandAt(int x, int y) {
    if (y > 430 && y < 460) {
        for (int k = 0; k < MainMenuButtonCount; ++k) {
            // The bounds are strict, so edges and gaps hit nothing. For example, x = 200 falls in
            // k = 1 (155 to 255) and returns 2.
            if (x > 45 + 110 * k && x < 145 + 110 * k) return k + 1;
        }
    }
    if (y > 0 && y < 17 && x > 540 && x < 639) return CommandExit;
    return CommandNone;
}

// Truncation toward zero maps every y from 178 to 216 to 5. For example, y = 277 gives 80 / 20 + 5
// = 9.
int PatternMenuValue(int y) { return Div(y - 197, 20) + 5; }

// A right click ends the choice at any value; a left click needs a value above 8.
bool PatternMenuChoiceMade(int value, int buttons) { return buttons == 2 || value > 8; }

PatternChoice PatternMenuChoice(int value) {
    switch (value) {
    // Both 8 and 10 give Laue. Values 11 and 12 set powder view modes 2 and 1. Every other value
    // cancels, including 15, 16 and anything below 8.
    case 8: return {CommandLaue, 0}; // right click in the strip above "Options"
    case 9: return {CommandSettings, 0};
    case 10: return {CommandLaue, 0};
    case 11: return {CommandPowder, 2};
    case 12: return {CommandPowder, 1};
    case 13: return {CommandPrecession, 0};
    case 14: return {CommandWeissenberg, 0};
    default: return {CommandCancel, 0}; // "Cancel", the strip below it
    }
}

} // namespace lambro
