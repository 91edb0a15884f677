// Line profiles of the powder diffractogram: the four profile shapes, the three FWHM models,
// the asymmetry and slit factors, and the 7201-point profile (2 theta = i * 0.025 degrees)
// that the diffractogram draws and the PPF and 2TP files export.
#pragma once

#include "patterns/profile_buffer.h"
#include "patterns/spot_list.h"

namespace lambro {

// Shapes of FWHM h (degrees), intensity i and offset dx = line 2 theta - grid 2 theta
// (degrees), with k = 2.772 / h^2 (the same k for the Lorentzian).
float GaussProfile(float h, float i, float dx);
float LorentzProfile(float h, float i, float dx);
float PseudoVoigtProfile(float h, float i, float dx, float eta);
float BiGaussProfile(float h, float i, float dx);

// sin x / cos x, and 1.5707963267948966 when cos x is 0.
float ProfileTangent(float x);

// The FWHM (degrees 2 theta) of a line of Bragg angle theta (radians) under the record's
// FWHM model: C; tan theta / tan(reference angle / 2) * reference FWHM; or
// sqrt(U tan^2 + V tan + W), 0 when the radicand is negative (the line then adds nothing).
float LineFwhm(const ProfileOptions& options, float theta);

// ComputeLineProfiles: P[i] = the sum over the lines, in store order, of
// a * s * shape(H, I, dx) for every line with |dx| < 1.5 H (a the asymmetry factor, s the
// slit factor). Each line visits only the grid points inside its cut-off; the sums and their
// order are those of the full grid. The profile keeps the cut-off of the last line. The
// status box "Calculating Line Profiles !" is the caller's to show.
LineProfile ComputeLineProfiles(const SpotListRecord& lines, const ProfileOptions& options);

} // namespace lambro
