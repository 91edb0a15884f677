/*
 * Keeps Experiment.Reflections tied to the key they were computed from. A key is built from the
 * current records and compared with the stored one, and the reflections are computed again only
 * when the two differ. Forgetting empties the stored key, and keeping replaces it with the current
 * key.
 */
#include "state/current_reflections.h"

#include "diffraction/exact_reflections.h"
#include "state/program_state.h"

namespace lambro {

ReflectionsKey CurrentReflectionsKey() {
    ReflectionsKey key{Crystal.Serial,       Simulation.Method,     Experiment.Settings,
                       Experiment.Radiation, Experiment.Wavelength, Experiment.Model};
    ExperimentSettings& s = key.settings;
    const bool exact = Experiment.Model == IntensityModel::Exact;
    // Turns of the other methods, and the Laue turn in the classic model, become identity, so
    // changing them leaves the key equal and the list is not computed again.
    if (key.method != LaueMethod || !exact) s.laue_turn = IdentityMatrix();
    if (key.method != PrecessionMethod) s.prec_turn = IdentityMatrix();
    if (key.method != WeissenbergMethod) s.weiss_turn = IdentityMatrix();
    return key;
}

void ComputeCurrentReflections(const ReflectionProgress& progress) {
    if (!Crystal.Structure) {
        Experiment.Reflections.clear();
        Experiment.ReflectionsFrom.reset();
        return;
    }
    CrystalView crystal{*Crystal.Structure, Crystal.CellAtoms, Crystal.SpaceGroup,
                        Crystal.FormFactors};
    const IntensityInputs inputs{CurrentIntensitySettings(), &Experiment.Radiation,
                                 &Experiment.Dispersion};
    Experiment.Reflections = ComputeModelReflections(
        crystal, Simulation.Method, Experiment.Settings, Experiment.Wavelength, inputs, progress);
    // The key is built from the same records the computation just read; a new serial marks the
    // list as replaced.
    Experiment.ReflectionsFrom = CurrentReflectionsKey();
    Experiment.ReflectionsSerial = NextSerial();
    if (progress.draw_reflection_graph) progress.draw_reflection_graph();
}

Outcome UpdateCurrentReflections(const ReflectionProgress& progress) {
    // An empty stored key never equals a built one, so after ForgetCurrentReflections, or after a
    // call without a structure, the reflections are computed.
    if (Experiment.ReflectionsFrom == CurrentReflectionsKey()) return Succeeded();
    // The exact model needs the temperature factors checked and f', f'' of the elements.
    if (Outcome prepared = PrepareCurrentIntensityModel(); !prepared.ok()) return prepared;
    ComputeCurrentReflections(progress);
    return Succeeded();
}

void ForgetCurrentReflections() { Experiment.ReflectionsFrom.reset(); }

void KeepCurrentReflections() {
    if (!Experiment.ReflectionsFrom) return;
    const ReflectionsKey now = CurrentReflectionsKey();
    const ReflectionsKey& was = *Experiment.ReflectionsFrom;
    // Only these four parts must match. The stored key then becomes the current one, so other
    // typed-in changes, such as a wavelength, no longer make the old list out of date.
    if (was.structure == now.structure && was.method == now.method && was.model == now.model &&
        was.settings.Ka_split == now.settings.Ka_split)
        Experiment.ReflectionsFrom = now;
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
