// The powder method's entry (Debye-Scherrer film or diffractogram) and the controls around
// the diffractogram: the height-scale and display strip, the 2 theta window and label row, and
// the "Profile Options" panel with its value fields; each control's command works on
// ProfileBuffer.
#pragma once

namespace lambro {

// The powder view of ProfileBuffer's view mode, in the working viewport: mode 1 the film
// panel and the Debye-Scherrer film (its page body into Simulation.PostScript, which the
// caller has opened, and its pattern ASCII file); mode 2 the controls and the diffractogram
// with its profile recomputed. Sets or clears the diffractogram-shown flag accordingly.
void ShowPowderView();

// Every control of the diffractogram for the current states of ProfileBuffer.
void DrawDiffractogramControls();

// The command of the control with hotspot code 20-29, 31-35, 41-44 or 51-56 (35 and 44
// have none). Every control acts the same for either button.
void DiffractogramCommand(int code, int buttons);

} // namespace lambro
