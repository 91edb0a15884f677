// The title bar across the top of the screen: date field, starry name field, "EXIT" field.
#pragma once

namespace lambro {

// Draws the title bar in screen coordinates and leaves the viewport at (0, 22)-(639, 479)
// with clipping. At start-up (cleared screen) its flood fill paints the whole screen dark grey.
void DrawTitleBar();

} // namespace lambro
