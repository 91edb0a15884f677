// The reflections of the current structure for one simulation method: every index triple
// within the limits of the settings that the space group allows and that diffracts at the
// method's wavelength, with its spacing, Bragg angle and |F|, then the intensities.
#pragma once

#include "crystal/form_factors.h"
#include "crystal/space_group_table.h"
#include "crystal/structure_record.h"
#include "diffraction/experiment_settings.h"
#include "diffraction/radiation.h"
#include "diffraction/reflection.h"
#include "diffraction/reflection_geometry.h"
#include "diffraction/structure_factor.h"

#include <functional>
#include <string>

namespace lambro {

// The structure the reflections are computed for.
struct CrystalView {
    const CrystalStructure& structure;
    const AtomList& cell_atoms;
    const SpaceGroupInfo& group;
    const FormFactorTable& form_factors;
};

// What the simulation screen shows while reflections are computed; empty entries do
// nothing, so the computation runs without a screen.
struct ReflectionProgress {
    std::function<void(const std::string&)> show_status; // "Calculating Structure Factors"
    std::function<void()> hide_status;
    std::function<void()> draw_reflection_graph; // once the list is in place
};

// Calls a progress step when it is given.
inline void NotifyProgress(const std::function<void(const std::string&)>& f,
                           const std::string& text) {
    if (f) f(text);
}
inline void NotifyProgress(const std::function<void()>& f) {
    if (f) f();
}

// The work done for one triple: |F| (NoReflection when the triple is forbidden or does
// not diffract at lambda), d and theta.
struct EvaluatedReflection {
    float f = NoReflection;
    float d = 0;
    float theta = 0;
};

// Evaluates one triple at the wavelength lambda. |F| is computed for every triple: equal
// spacings do not make equal structure factors. tables must hold the cell's atoms and
// metric the cell's spacing metric.
EvaluatedReflection EvaluateReflection(const CrystalView& crystal, const SpacingMetric& metric,
                                       StructureFactorTables& tables, int h, int k, int l,
                                       float lambda);

// The wavelength a method's reflections are computed for: 12.398 / voltage for Laue, the
// method's wavelength otherwise.
float ReflectionWavelength(int method, const ExperimentSettings& settings,
                           const MethodWavelengths& wavelength);

// Largest index the reflection list can hold; larger limits are taken as this.
constexpr int MaxIndex = 127;

// ComputeReflections: the list (newest first, numbered 1, 2, ... in the order listed) of
// Laue (1) and powder (2) reflections, or of the reflections of one reciprocal-lattice layer
// for Weissenberg (3) and precession (5), with their intensities. Any other method, or a
// wavelength that is not positive, gives an empty list. Shows the status texts of progress;
// the reflection graph is drawn by the caller once the list is in place.
ReflectionList ComputeReflections(const CrystalView& crystal, int method,
                                  const ExperimentSettings& settings,
                                  const MethodWavelengths& wavelength,
                                  const ReflectionProgress& progress = {});

} // namespace lambro
