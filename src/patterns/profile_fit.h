// The simulated line profile held against a measured powder pattern: the profile, read at the
// measured 2 theta less a zero shift, scaled and lifted by a flat background by weighted
// linear least squares; the zero shift found by a one-dimensional search in a range. Pure
// numbers: no screen, no file, no state.
#pragma once

#include "patterns/measured_pattern.h"
#include "patterns/profile_buffer.h"

#include <cstddef>
#include <string>

namespace lambro {

// The zero shift is searched within -ZeroShiftLimit..ZeroShiftLimit degrees; a shift found
// within ZeroAtLimit of either end may lie beyond the range and is flagged.
inline constexpr double ZeroShiftLimit = 0.5;
inline constexpr double ZeroAtLimit = 0.005;

// Why there is no fit.
enum class NoFit { None, NoOverlap, FlatProfile, NoPositiveScale };

struct ProfileFit {
    bool ok = false;
    NoFit why = NoFit::None;
    std::string failure;        // why there is no fit (the file is named), when !ok
    bool zero_at_limit = false; // the shift found lies at an end of its range
    double scale = 0, zero = 0, background = 0;
    double scale_error = 0, zero_error = 0, background_error = 0; // standard uncertainties
    double rwp = 0;                                               // weighted profile R, a fraction
    double rexp = 0;        // the R expected from the weights alone, a fraction
    std::size_t points = 0; // measured points the fit used
};

// The profile at 2 theta (degrees), linear between the points of the 0.025 degree grid; 0
// outside the grid.
double ProfileAt(const LineProfile& profile, double twoTheta);

// The weight of measured point i: 1 / sigma^2 where the file gives sigma, else 1 / y for
// counts (y held at 1 at least).
double MeasuredWeight(const MeasuredPattern& pattern, std::size_t i);

// The fit: measured y_i ~ scale * P(2 theta_i - zero) + background, with P the profile, over
// the measured points whose 2 theta lies within ZeroShiftLimit..180 - ZeroShiftLimit (the same
// points for every shift). For each shift the scale and background are solved exactly; the
// shift is the least weighted sum of squares on a 0.01 degree grid, refined by golden
// section. The uncertainties are those of the three parameters together (the inverse of the
// normal matrix times the reduced chi-square). Fails (ok false) with fewer than 4 points in
// the range or a profile without variation there.
ProfileFit FitProfile(const LineProfile& profile, const MeasuredPattern& pattern);

// The model at measured point i under a fit: scale * P(2 theta_i - zero) + background.
double FittedValue(const LineProfile& profile, const ProfileFit& fit, double twoTheta);

// The one-line summary of lambro-batch: "FIT scale=... zero=... background=... Rwp=..." with
// each value followed by its uncertainty in brackets, Rwp in per cent; a shift at an end of
// its range adds " (zero at the end of its range)".
std::string FitSummaryLine(const ProfileFit& fit);

// A value and its uncertainty as "1.2345(12)": the uncertainty's first two significant digits
// in brackets, the value rounded to the same place (at most 6 decimals).
std::string ValueWithError(double value, double error);

} // namespace lambro
