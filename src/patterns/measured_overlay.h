// A measured powder pattern drawn over the diffractogram: the measurement in its own colour,
// brought to the simulation's per cent by the fit's scale and background, and the difference
// curve in a band below it; on the screen's plot and on the diffractogram's page. The
// simulated profile, the sticks and the labels then stand on a raised base.
#pragma once

#include "base/postscript_writer.h"
#include "patterns/measured_pattern.h"
#include "patterns/profile_buffer.h"
#include "patterns/profile_fit.h"
#include "platform/canvas.h"

#include <string>
#include <vector>

namespace lambro {

// What is drawn over the diffractogram; nothing when pattern or fit is missing.
struct MeasuredOverlay {
    const MeasuredPattern* pattern = nullptr;
    const ProfileFit* fit = nullptr;
    bool present() const { return pattern != nullptr && fit != nullptr; }
    bool drawn() const { return present() && fit->ok; }
};

// The base of the simulated pattern on the screen's plot (240 without a measurement) and the
// zero line of the difference band between it and the axis.
inline constexpr int OverlayScreenBase = 200;
inline constexpr int DifferenceScreenZero = 221;
// The same on the page (240 without a measurement), in the page body's units.
inline constexpr float OverlayPageBase = 300.0f;
inline constexpr float DifferencePageZero = 270.0f;

// Colours on the screen: the measurement light red, the difference light blue.
inline constexpr int MeasuredColour = 12;
inline constexpr int DifferenceColour = 9;

// A curve of the window as plot columns: x from 0 (window start) to 600 (window end), the
// value in per cent of the simulation. Points of the measurement inside the window; a
// measurement with more than two points per column keeps each column's first, least, largest
// and last value in that order.
struct TracePoint {
    float x;
    float value;
};
std::vector<TracePoint> MeasuredTrace(const ProfileOptions& options, const MeasuredPattern& pattern,
                                      const ProfileFit& fit);
std::vector<TracePoint> DifferenceTrace(const ProfileOptions& options, const LineProfile& profile,
                                        const MeasuredPattern& pattern, const ProfileFit& fit);

// The measurement, the difference band and, when the measurement has no point in the window
// or no fit, a line saying so; in the plot's viewport, which the caller has set.
void DrawMeasuredOverlay(const ProfileOptions& options, const LineProfile& profile,
                         const MeasuredOverlay& overlay, Canvas& c);

// The same into the diffractogram's page body, with the fit's lines at the plot's top left.
void MeasuredOverlayToPostScript(const ProfileOptions& options, const LineProfile& profile,
                                 const MeasuredOverlay& overlay, PostScriptWriter& ps);

// The fit as the screen and the page show it: "scale 200.1(4)", "zero 0.0501(6)" ("zero
// 0.5000(6) at limit" at an end of its range), "background 499.6(8)", "Rwp 4.12 % (exp.
// 4.08 %)"; the failure when there is no fit.
std::vector<std::string> FitTexts(const ProfileFit& fit);

} // namespace lambro
