// A measured powder pattern as the program holds it: 2 theta in degrees, the counts and, where
// the file gives them, their standard uncertainties; and the checks that make it usable.
#pragma once

#include "base/outcome.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lambro {

struct MeasuredPattern {
    std::string name;              // the file as the user named it (every message names it)
    std::vector<double> two_theta; // degrees, strictly increasing
    std::vector<double> counts;    // never negative
    std::vector<double> sigma;     // one per point, each above 0; empty when the file has none
    std::size_t size() const { return two_theta.size(); }
    bool has_sigma() const { return !sigma.empty(); }
};

// The most points a measurement may hold (a step of 0.001 degrees over 0..180 degrees is
// fewer); a larger file is refused rather than slowing every redraw.
inline constexpr std::size_t MaxMeasuredPoints = 200000;

// Succeeds when the pattern can be drawn and fitted: at least one point, every value finite,
// 2 theta strictly increasing within -360..360, counts not negative, every uncertainty above
// 0 and as many uncertainties as points (or none), at most MaxMeasuredPoints points. The
// message names the file and, for a bad value, the point (counted from 1).
Outcome CheckMeasuredPattern(const MeasuredPattern& pattern);

} // namespace lambro
