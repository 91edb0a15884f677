// Canvas pieces of the powder views: the black pattern box with its light-grey border, and
// the vertical labels above the sticks, drawn on the given canvas with the screen
// toolkit's geometry.
#pragma once

#include "platform/canvas.h"

#include <string>

namespace lambro {

// The working area of the simulation screen: everything below its menu bar.
inline constexpr int WorkingX1 = 0, WorkingY1 = 25, WorkingX2 = 639, WorkingY2 = 479;

// Sets the working viewport (0, 25)-(639, 479), clipped.
void SetWorkingViewport(Canvas& c);

// The raised box with no caption around a pattern: black inside, thick border colour 7,
// black outer frame, 4-pixel shadow (x, y top-left in the current viewport).
void PatternBox(Canvas& c, int x, int y, int w, int h);

// Vertical text reading upward whose first character sits just above y, with a black
// shadow one pixel down and right; afterwards the text direction is horizontal.
void VertShadowTextUp(Canvas& c, int x, int y, int colour, const std::string& s);
// The same without shadow.
void VertTextUp(Canvas& c, int x, int y, int colour, const std::string& s);
// Horizontal text centred between x1 and x2 at y, no shadow.
void CentredText(Canvas& c, int x1, int x2, int y, int colour, const std::string& s);

} // namespace lambro
