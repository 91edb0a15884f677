// The main menu: the background picture with a row of five buttons under the title bar,
// the program's outermost loop, and the small pattern menu of "Diffraction" / "Patterns".
#pragma once

namespace lambro {

// Draws the background picture, the bar and the five buttons (viewport under the title bar).
void DrawMainMenu();

// The outermost loop: waits for clicks and hands over to the screens until EXIT, which
// ends in ExitProgram; returns only after that.
void MainMenu();

// The pattern menu over the main menu: returns the command chosen (7 Options, 8 Laue,
// 9 powder, 10 Weissenberg, 12 Precession, 13 Cancel) and sets the powder view mode for
// the two powder rows.
int PatternMenu();

} // namespace lambro
