// The ranges of the diffractogram's values (window, height scale, Lorentzian part,
// asymmetry, line widths, label minimum) that the controls' input boxes and lambro-batch's
// options hold them to, so that every profile point and page coordinate stays finite.
#pragma once

#include "base/outcome.h"
#include "base/value_range.h"
#include "patterns/profile_buffer.h"

namespace lambro {

constexpr ValueRange WindowRange{0.0f, 180.0f};         // 2 theta, degrees
constexpr ValueRange HeightScaleRange{0.01f, 100.0f};   // pixels per per cent
constexpr ValueRange EtaRange{0.0f, 1.0f};              // Lorentzian part
constexpr ValueRange AsymmetryRange{-10.0f, 10.0f};     // asymmetry parameter A
constexpr ValueRange FwhmRange{0.001f, 20.0f};          // C and the reference FWHM, degrees
constexpr ValueRange ReferenceAngleRange{0.1f, 179.9f}; // 2 theta of the reference FWHM
constexpr ValueRange UvwRange{-10.0f, 10.0f};           // U, V and W
constexpr ValueRange LabelMinimumRange{0.0f, 100.0f};   // per cent

// Succeeds when every value of the options lies in its range and the window starts below
// its end; else the message names the first value that does not.
Outcome CheckProfileOptions(const ProfileOptions& options);

} // namespace lambro
