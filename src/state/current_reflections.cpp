#include "state/current_reflections.h"

#include "state/program_state.h"

namespace lambro {

void ComputeCurrentReflections(const ReflectionProgress& progress) {
    if (!Crystal.Structure) {
        Experiment.Reflections.clear();
        Experiment.ReflectionsValid = false;
        return;
    }
    CrystalView crystal{*Crystal.Structure, Crystal.CellAtoms, Crystal.SpaceGroup,
                        Crystal.FormFactors};
    Experiment.Reflections = ComputeReflections(crystal, Simulation.Method, Experiment.Settings,
                                                Experiment.Wavelength, progress);
    Experiment.ReflectionsValid = true;
    if (progress.draw_reflection_graph) progress.draw_reflection_graph();
}

float CurrentReflectionWavelength() {
    return ReflectionWavelength(Simulation.Method, Experiment.Settings, Experiment.Wavelength);
}

} // namespace lambro
