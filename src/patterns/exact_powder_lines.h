// Powder lines of the exact intensity model: the reflections of one tube line whose
// spacings agree to the five decimals d is printed with form one powder line, their
// unrounded intensities summed, labelled by the conventional member of the form; lines are
// never merged by film position.
#pragma once

#include "diffraction/intensity_model.h"
#include "patterns/powder_lines.h"

namespace lambro {

// Largest difference of d (Angstrom) of reflections that form one line: half the last of
// the five decimals d is printed with.
inline constexpr float SameSpacing = 0.000005f;

// True when (h, k, l) is a more conventional label than (h2, k2, l2): fewer negative
// indices, then the larger h, then k, then l. Among the members of a cubic form this is the
// one with non-negative indices, largest first (200, 420, 422); in other groups the member
// with non-negative indices where the form has one.
bool MoreConventional(int h, int k, int l, int h2, int k2, int l2);

// ComputeExactPowderLines: every reflection with an intensity above 0 joins the line of
// its tube line (mean, K-alpha-1, K-alpha-2) whose spacing agrees within SameSpacing (the
// lines in the order their first reflection comes in the list); a line's intensity is the
// sum of its reflections' intensities (lines below a millionth of the strongest, the
// rounding remains of absent reflections, are left out), its label, d and theta those of its most
// conventional member, its film position (distance and side) as ComputePowderLines places
// that theta. Then percent = the sum in per cent of the strongest line, unrounded, and
// intensity = percent rounded (halves to even); maximum 100. At most 1500 lines are
// stored, the 1500th setting full_message as ComputePowderLines does.
PowderLines ComputeExactPowderLines(const ReflectionList& reflections,
                                    const ExperimentSettings& settings, bool debyeSymmetric);

// The powder lines of the model: ComputePowderLines for the classic one, byte for byte as
// always; ComputeExactPowderLines for the exact one.
PowderLines ComputeModelPowderLines(const ReflectionList& reflections,
                                    const ExperimentSettings& settings, bool debyeSymmetric,
                                    IntensityModel model);

} // namespace lambro
