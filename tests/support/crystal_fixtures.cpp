/*
 * Loads a cell text in a throwaway working directory with the shipped tables, and computes
 * reflections with the default configuration and the settings given.
 */
#include "support/crystal_fixtures.h"

#include "support/temp_workdir.h"

namespace lambro::testing {

LoadedStructure LoadCellText(const std::string& cellText, const std::string& name) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
    dir.WriteFile("CELL/" + name, cellText);
    return LoadStructure("CELL\\" + name);
}

ReflectionList ReflectionsOf(const LoadedStructure& loaded, DiffractionMethod method,
                             const ExperimentSettings& settings) {
    Configuration config = DefaultConfiguration();
    config.settings = settings;
    // The wavelengths follow the settings, so they are set after the settings are copied in.
    SetWavelengths(config.wavelength, config.radiation, settings);
    return ComputeReflections(ViewOf(loaded), method, settings, config.wavelength);
}

} // namespace lambro::testing
