// Start of a screen test on the headless backend: a fresh screen, palette, clock and script,
// the mouse driver started (hidden cursor, full-screen limits), all region slots empty.
#pragma once

namespace lambro::testing {

// HeadlessReset(), ResetMouse(), MouseInit(), ClearRegionSlots(), default idle limit.
void StartHeadlessScreen();

} // namespace lambro::testing
