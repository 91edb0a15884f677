// The settings dialog: the one full-screen form in which the user sets the experiment (index
// limits, the 2-theta or d window, intensities, and for each camera method its geometry,
// orientation, layer order and anode). Every edit takes effect at once.
#pragma once

namespace lambro {

// Draws the form in the caller's work-area viewport, runs its click loop until Okay, Cancel
// or a click in the title bar, then marks the powder lines (and, for Okay, the reflections)
// as out of date. The caller blanks the work area before and after.
void SettingsDialog();

} // namespace lambro
