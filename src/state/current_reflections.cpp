#include "state/current_reflections.h"

#include "diffraction/exact_reflections.h"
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
    const IntensityInputs inputs{CurrentIntensitySettings(), &Experiment.Radiation,
                                 &Experiment.Dispersion};
    Experiment.Reflections = ComputeModelReflections(
        crystal, Simulation.Method, Experiment.Settings, Experiment.Wavelength, inputs, progress);
    Experiment.ReflectionsValid = true;
    if (progress.draw_reflection_graph) progress.draw_reflection_graph();
}

IntensitySettings CurrentIntensitySettings() {
    return IntensitySettingsOf(Experiment.Model, Experiment.Settings);
}

Outcome PrepareCurrentIntensityModel() {
    if (Experiment.Model != IntensityModel::Exact || !Crystal.Structure) return Succeeded();
    return PrepareExactModel(Crystal.CellFileName, Crystal.AsymmetricAtoms, Experiment.Dispersion);
}

float CurrentReflectionWavelength() {
    return ReflectionWavelength(Simulation.Method, Experiment.Settings, Experiment.Wavelength);
}

} // namespace lambro
