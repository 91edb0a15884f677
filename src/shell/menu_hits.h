// Where a click lands in the main menu and in the small pattern menu of the button
// "Diffraction" / "Patterns". Positions are absolute screen coordinates.
#pragma once

namespace lambro {

// Main-menu commands (the values of MainMenuCommand).
enum MainMenuCommandValue {
    CommandNone = 0,
    CommandHelp = 1,
    CommandChooseFile = 2,
    CommandEditCell = 3,
    CommandPatterns = 4,
    CommandViewer = 5,
    CommandExit = 6,
    CommandSettings = 7,
    CommandLaue = 8,
    CommandPowder = 9,
    CommandWeissenberg = 10,
    CommandPrecession = 12,
    CommandCancel = 13,
};

// Command of a main-menu click, borders excluded: the five buttons along the bottom
// (1 to 5) and the "EXIT" field of the title bar (6); 0 when the click hits nothing.
int MainMenuCommandAt(int x, int y);

// Caption and left edge (viewport x) of the five main-menu buttons, k = 0 to 4.
constexpr int MainMenuButtonCount = 5;
int MainMenuButtonX(int k);
const char* MainMenuCaption1(int k);
const char* MainMenuCaption2(int k);

// Rows of the pattern menu, r = 0 to 6.
constexpr int PatternMenuRowCount = 7;
const char* PatternMenuCaption(int r);

// The pattern menu's value of a click at screen y: (y - 197) div 20 + 5; the rows
// "Options" to "Cancel" give 9 to 15, the strip below "Cancel" 16, the strip above
// "Options" 8.
int PatternMenuValue(int y);

// True when a click ends the choice: any right-button click, or a value above 8.
bool PatternMenuChoiceMade(int value, int buttons);

// What the pattern menu's value chooses: the main-menu command and, for the two powder
// rows, the powder view mode to set (2 diffractogram, 1 Debye-Scherrer film; 0 keeps it).
struct PatternChoice {
    int command = CommandCancel;
    int powderViewMode = 0;
};
PatternChoice PatternMenuChoice(int value);

// Simulation method of a simulation command (8 to 12): command - 7.
inline int MethodOfCommand(int command) { return command - 7; }

} // namespace lambro
