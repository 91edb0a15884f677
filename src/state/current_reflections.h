// The reflections of the current structure for the current method, computed into the
// program-wide list.
#pragma once

#include "base/outcome.h"
#include "diffraction/intensity_model.h"
#include "diffraction/reflections.h"

namespace lambro {

// ComputeReflections of the current structure (the record Crystal) for Simulation.Method
// with the Experiment settings and wavelengths: replaces Experiment.Reflections, sets
// ReflectionsValid, then has the screen draw its reflection graph. Without a structure the
// list is emptied and stays invalid.
void ComputeCurrentReflections(const ReflectionProgress& progress = {});

// The intensity model's settings as they now stand (model and the configuration's Ka_split).
IntensitySettings CurrentIntensitySettings();
// For the exact model: checks the temperature factors of the current structure and reads f'
// and f'' of its elements into Experiment.Dispersion; fails with the message naming the file
// and line. Nothing to do for the classic model.
Outcome PrepareCurrentIntensityModel();

// The wavelength of the current method's reflections (Laue: 12.398 / voltage).
float CurrentReflectionWavelength();

} // namespace lambro
