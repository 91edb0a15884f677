// The current measurement: a measured powder pattern loaded into the program state (the one
// before kept when a file cannot be used), its fit to the diffractogram's profile, and what
// the diffractogram, its page, its panel and lambro-batch show of it.
#pragma once

#include "base/outcome.h"
#include "patterns/measured_overlay.h"
#include "patterns/measurement_panel.h"

#include <string>
#include <vector>

namespace lambro {

// The folder of the measured patterns the screen's file list shows, and its pattern.
inline constexpr const char* MeasuredFolder = "MEASURED";
inline constexpr const char* MeasuredFilePattern = "MEASURED\\*.*";

// Reads the file (a host path; format as xylib names it, "" to guess) into
// Measurement.Pattern, shown, and fits it to ProfileBuffer.profile. On failure the message
// names the file as shownName and the measurement before stays as it was.
Outcome LoadCurrentMeasurement(const std::string& hostPath, const std::string& shownName,
                               const std::string& format = "");

// Fits the measurement (when there is one) to ProfileBuffer.profile when the fit was made
// from another profile or another measurement.
void UpdateCurrentFit();
// The fit of the measurement to the profile as it now stands (a measurement must be loaded).
const ProfileFit& CurrentFit();

// What the diffractogram draws: the measurement and its fit (brought up to date) while one is
// loaded and shown.
MeasuredOverlay CurrentOverlay();

// The measurement panel's state as the screen draws it.
MeasurementPanelTexts CurrentMeasurementPanel();

} // namespace lambro
