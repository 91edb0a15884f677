/*
 * Holds the one instance of each state record and the serial counter; ApplyConfiguration copies
 * three configuration fields into Experiment, and ResetProgramState restores all six records and
 * the seed.
 */
#include "state/program_state.h"

#include "base/random_below.h"

namespace lambro {

StructureState Crystal;
ExperimentState Experiment;
SimulationState Simulation;
ProfileBufferRecord ProfileBuffer;
MeasurementState Measurement;
ScreenState Screens;

std::uint64_t NextSerial() {
    static std::uint64_t last = 0;
    // Counts up from 0, so the first call gives 1.
    return ++last;
}

void ApplyConfiguration(const Configuration& config) {
    Experiment.Settings = config.settings;
    Experiment.Radiation = config.radiation;
    Experiment.Wavelength = config.wavelength;
}

void ResetProgramState() {
    Crystal = StructureState{};
    Experiment = ExperimentState{};
    Simulation = SimulationState{};
    ProfileBuffer = ProfileBufferRecord{};
    Measurement = MeasurementState{};
    Screens = ScreenState{};
    RandomSeed = 0;
}

} // namespace lambro
