// The measurement panel in the free room right of the diffractogram's "Profile Options": a
// "Load..." button, a "Hide" / "Show" button while a measurement is loaded, and the file's
// name with the fit (scale, zero shift, background, R_wp). Drawn in the working viewport.
#pragma once

#include "platform/canvas.h"

#include <string>
#include <vector>

namespace lambro {

// What the panel shows.
struct MeasurementPanelTexts {
    bool loaded = false;
    bool shown = true;
    std::vector<std::string> lines; // the file's name, then the fit (or why there is none)
};

// The buttons in working coordinates (the screen's hit rectangles lie 25 rows lower).
inline constexpr int MeasuredLoadX = 430, MeasuredShowX = 532, MeasuredButtonY = 368;
inline constexpr int MeasuredButtonWidth = 95, MeasuredButtonHeight = 15;

// The whole panel.
void DrawMeasurementPanel(Canvas& c, const MeasurementPanelTexts& panel);

} // namespace lambro
