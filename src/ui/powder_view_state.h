// The powder views on the program state: the powder lines of the current reflections kept
// in Simulation.SpotList, and the diffractogram drawn on the screen with its status boxes,
// the window values of its control row and its pattern ASCII file.
#pragma once

#include "patterns/powder_lines.h"

namespace lambro {

// The powder lines of Experiment.Reflections under the settings and the mounting in force,
// computed under the status box "Calculating Powder Intensities!"; a full store's message
// is shown once in the message box. The lines go to Simulation.SpotList and
// Simulation.PowderLinesValid is set. Returns them with the holes of the mounting.
PowderLines ComputeCurrentPowderLines();

// The window start and end in the value boxes of their two buttons under the plot: each
// box refilled in cyan and its value written in light cyan. Draws in the working
// viewport and leaves the viewport that was in force.
void DrawWindowValueBoxes();

// The diffractogram of Simulation.SpotList under ProfileBuffer on the screen. full: the
// frame, the profile recomputed (the powder lines first when they are not valid, as the
// profile is computed from them) under the status box "Calculating Line Profiles !", and
// the plot; otherwise the plot alone from the stored profile. Then the pattern ASCII file;
// when it cannot be written, the error box names it. Leaves the working viewport in force.
void RedrawDiffractogram(bool full);

} // namespace lambro
