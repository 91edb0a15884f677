// Line profiles of the exact intensity model: every powder line broadened with its unrounded
// intensity, its tails carried until the shape falls below 0.1 % of its peak (about 19
// FWHM for the Lorentzian), so that no peak ends in a step.
#pragma once

#include "diffraction/intensity_model.h"
#include "patterns/line_profiles.h"

namespace lambro {

// The share of its peak below which a shape's tail is left out.
inline constexpr float TailShare = 0.001f;

// The offset (degrees 2 theta) beyond which the shape of the profile function (1 Gaussian,
// 2 Lorentzian, 3 pseudo-Voigt with eta, 4 Bi-Gaussian) of FWHM h stays below TailShare of
// its peak: h sqrt(ln 1000 / 2.772) for the Gaussian, h sqrt(999 / 2.772) for the
// Lorentzian, found by halving for the others; at most 100 h. 0 when h is not above 0.
float ProfileTailCutOff(int profileFunction, float h, float eta);

// ComputeExactLineProfiles: P[i] = the sum over the lines, in store order, of
// a * s * shape(H, percent, dx) for every line with |dx| < its tail cut-off, where percent
// is the line's unrounded intensity and a the asymmetry factor held at 0 or above (far in
// the tails the asymmetry term would turn a line negative). Each line visits only the grid
// points it reaches. The profile keeps the cut-off of the last line.
LineProfile ComputeExactLineProfiles(const SpotListRecord& lines, const ProfileOptions& options);

// The profile of the model: ComputeLineProfiles for the classic model (byte for byte as
// always), ComputeExactLineProfiles for the exact one.
LineProfile ComputeModelLineProfiles(const SpotListRecord& lines, const ProfileOptions& options,
                                     IntensityModel model);

} // namespace lambro
