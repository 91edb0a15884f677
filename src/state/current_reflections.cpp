#include "state/current_reflections.h"

#include "state/program_state.h"

namespace lambro {

void ComputeCurrentReflections(const ReflectionProgress& progress) {
    if (!Structure) {
        Reflections.clear();
        ReflectionsValid = false;
        return;
    }
    CrystalView crystal{*Structure, CellAtoms, SpaceGroup, FormFactors};
    Reflections = ComputeReflections(crystal, Method, Settings, Wavelength, progress);
    ReflectionsValid = true;
    if (progress.draw_reflection_graph) progress.draw_reflection_graph();
}

float CurrentReflectionWavelength() { return ReflectionWavelength(Method, Settings, Wavelength); }

} // namespace lambro
