// Intensities of the listed reflections: |F|^2 times the Lorentz-polarisation factor of
// the method, and the intensity in per cent of the strongest reflection.
#pragma once

#include "diffraction/reflection.h"

namespace lambro {

// Lorentz-polarisation factor at the Bragg angle theta (radians): powder (method 2)
// (1 + cos^2 2theta) / (sin^2 theta cos theta), every other method
// (1 + cos^2 2theta) / sin 2theta.
float LorentzPolarisation(float theta, int method);

// Fills rel_intensity of every reflection from the intensities: the per cent of the
// strongest intensity, or of 1 when no intensity exceeds 1, rounded halves to even.
void ComputeRelativeIntensities(ReflectionList& reflections);

// Fills intensity (|F|^2 times the factor) and rel_intensity of every reflection. The per cent are
// taken of the strongest intensity, or of 1 when no intensity exceeds 1, rounded halves to even.
void ComputeIntensities(ReflectionList& reflections, int method);

} // namespace lambro
