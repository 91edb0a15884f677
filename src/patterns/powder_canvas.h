// Canvas pieces of the powder views: the working viewport and the black pattern box with
// its light-grey border (the texts are the canvas toolkit's, platform/canvas_toolkit.h).
#pragma once

#include "platform/canvas_toolkit.h"

#include <string>

namespace lambro {

// The working area of the simulation screen: everything below its menu bar.
inline constexpr int WorkingX1 = 0, WorkingY1 = 25, WorkingX2 = 639, WorkingY2 = 479;

// Sets the working viewport (0, 25)-(639, 479), clipped.
void SetWorkingViewport(Canvas& c);

// The raised box with no caption around a pattern: black inside, thick border colour 7,
// black outer frame, 4-pixel shadow (x, y top-left in the current viewport).
void PatternBox(Canvas& c, int x, int y, int w, int h);

} // namespace lambro
