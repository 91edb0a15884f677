// The simulation screen: a method run (screen, reflections when out of date, pattern and its
// PostScript page) and the click loop with every command of the menu bar, its pop-up menus
// and the diffractogram controls, until "quit".
#pragma once

namespace lambro {

// Shows the method's pattern on a fresh simulation screen; the reflections are computed
// first when they are out of date or the method changed. Interactive: then the click loop,
// until "quit". Commands of the loop run a method again with interactive = false.
void RunSimulation(int method, bool interactive);

// Blanks the working area and runs the settings dialog.
void OpenSettings();

// The click loop of the simulation screen; returns on "quit".
void SimulationLoop();

// The command of a click on the menu bar at screen (x, y): 1 to 8 for its items, 9 right of
// "quit"; 0 off the bar.
int MenuBarCode(int x, int y);

// The next command of the loop: a click on the menu bar or a control (the position half a
// second after the press, as WaitClick reads it), or while a photograph is shown a turning
// key (arrows, Page Up / Down, Home, "+" and "-"; other keys are dropped there, so that
// none is left for a later input field). buttons: the click's button state.
int NextCommand(int& buttons);

// Carries out one command code of the loop (buttons: the click's button state).
void SimulationCommand(int code, int buttons);

} // namespace lambro
