// The reflections of the current structure for the current method, computed into the
// program-wide list.
#pragma once

#include "diffraction/reflections.h"

namespace lambro {

// ComputeReflections of the current structure (the record Crystal) for Simulation.Method
// with the Experiment settings and wavelengths: replaces Experiment.Reflections, sets
// ReflectionsValid, then has the screen draw its reflection graph. Without a structure the
// list is emptied and stays invalid.
void ComputeCurrentReflections(const ReflectionProgress& progress = {});

// The wavelength of the current method's reflections (Laue: 12.398 / voltage).
float CurrentReflectionWavelength();

} // namespace lambro
