// The reflections of the current structure for the current method, computed into the
// program-wide list when what they are computed from has changed.
#pragma once

#include "base/outcome.h"
#include "diffraction/intensity_model.h"
#include "diffraction/reflections.h"
#include "state/derived_keys.h"

namespace lambro {

// What the reflections of the current structure for Simulation.Method would be computed from
// now. The turn of a photograph counts only for that photograph's own reflections, and for
// the Laue photograph only in the exact model (the classic Laue reflections do not depend on
// how the crystal is turned; the exact ones take each spot's wavelength from it).
ReflectionsKey CurrentReflectionsKey();

// ComputeReflections of the current structure (the record Crystal) for Simulation.Method
// with the Experiment settings and wavelengths: replaces Experiment.Reflections and notes
// their key, then has the screen draw its reflection graph. Without a structure the list is
// emptied and has no key.
void ComputeCurrentReflections(const ReflectionProgress& progress = {});

// The reflections brought up to date: nothing when their key is the current one; otherwise
// the intensity model prepared (PrepareCurrentIntensityModel, whose failure is returned and
// leaves the reflections as they were) and the reflections computed.
Outcome UpdateCurrentReflections(const ReflectionProgress& progress = {});

// The settings dialog's Okay and the file chooser: the next pattern computes its reflections
// again, whatever changed.
void ForgetCurrentReflections();
// The settings dialog's Cancel: the values typed stay in force, but reflections already
// computed for the current structure, method and intensity model are used again until
// something else makes them out of date.
void KeepCurrentReflections();

// The intensity model's settings as they now stand (model and the configuration's Ka_split).
IntensitySettings CurrentIntensitySettings();
// For the exact model: checks the temperature factors of the current structure and reads f'
// and f'' of its elements into Experiment.Dispersion; fails with the message naming the file
// and line. Nothing to do for the classic model.
Outcome PrepareCurrentIntensityModel();

// The wavelength of the current method's reflections (Laue: 12.398 / voltage).
float CurrentReflectionWavelength();

} // namespace lambro
