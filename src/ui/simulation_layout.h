// The simulation screen's frame: the working viewport, the menu bar with its indexing tag,
// the status line, the pattern panel with its scale ticks and the pattern viewport of each
// method, and the hotspot lookup of the diffractogram controls and the settings dialog.
#pragma once

#include <string>

namespace lambro {

// Film centres in pattern-viewport coordinates.
inline constexpr int FilmCentreX = 300; // Laue, precession, Weissenberg
inline constexpr int FilmCentreY = 200;
inline constexpr int PowderHoleLineY = 38; // the powder film's row of holes

// Viewport := screen (0, 25)-(639, 479), clipping on: the working area.
void SetWorkViewport();
// Clears the working area to dark grey (working (0, 1)-(639, 451)).
void ClearWorkArea();

// The menu-bar item "indexing" on (red, caption light red) or off (cyan, light cyan).
void DrawIndexingTag(bool on);

// The status line: method (with " [T]" or " [B]" for Laue), cell file, reflection count,
// orientation (or the powder view), and the captions of the d, theta and intensity fields.
void DrawStatusLine();

// The pattern panel of the method (and powder view mode): a box black, or white when the
// colours are reversed (PatternColour follows), its scale ticks, then the status line.
void DrawPatternPanel(int method);
// The viewport in which the method's pattern is drawn (for powder the film strip's).
void SetPatternViewport(int method);

// ClearWorkArea, the menu bar, the status line and, for methods other than powder, the
// pattern panel.
void DrawSimulationScreen();

// Screens of HotspotCode.
inline constexpr int DiffractogramScreen = 4;
inline constexpr int SettingsScreen = 7;
// The code of the hotspot under the screen point (x, y): 222 on screen rows 1 to 24 of every
// screen; on screen 4 the diffractogram controls (only while the diffractogram is shown;
// the FWHM fields of the FWHM mode in force); on screen 7 the settings dialog's. 0 for none.
int HotspotCode(int screen, int x, int y);

} // namespace lambro
