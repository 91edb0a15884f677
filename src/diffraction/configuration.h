// The configuration file system\lambro.cfg: the experiment settings between runs. Read at
// start-up (a default file is written first when there is none) and saved at exit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "diffraction/experiment_settings.h"
#include "diffraction/radiation.h"

namespace lambro {

inline constexpr const char* ConfigurationFile = "system\\lambro.cfg";

// What reading the configuration gives: the settings, the radiation table with the user
// radiation, and the wavelength of every method.
struct Configuration {
    ExperimentSettings settings;
    RadiationTable radiation = MakeRadiationTable(0, 0, 0);
    MethodWavelengths wavelength{};
};

// The configuration of the default file: the default settings with their radiation table
// and wavelengths.
Configuration DefaultConfiguration();

// The 30 lines of the default file, labels included.
std::vector<std::string> DefaultConfigurationLines();

// The lines SaveConfiguration writes: the values without labels, integers in their
// shortest form, reals in the 23-character scientific form, a user-radiation line after
// every "User" anode.
std::vector<std::string> SavedConfigurationLines(const ExperimentSettings& settings);

// ParseConfiguration: the configuration a file's lines give, into config. Lines that are
// missing or malformed give the default value; an anode that names no radiation, or
// "User" whose radiation has no wavelength above 0, gives "Cu". Fails with "LAMBRO.CFG line <n>:
// <reason>" for a line longer than 255 characters, a number beyond a Single ("tt_max out of
// range"), an orientation text that ReadOrientationText refuses ("prec_orient_s: all three numbers
// are zero") or a user radiation whose wavelength (2 Ka1 + Ka2) / 3 is beyond a Single; config is
// then left as it was.
Outcome ParseConfiguration(const std::vector<std::string>& lines, Configuration& config);

// WriteDefaultConfiguration: writes the default file.
Outcome WriteDefaultConfiguration();

// ReadConfiguration: reads system\lambro.cfg into config. When it cannot be opened the
// default file is written first and announceDefaultFile (if set) is called to show that.
// Fails with "cannot create SYSTEM\LAMBRO.CFG!" when the file can neither be opened nor
// created, or with the failure of ParseConfiguration (config is then left as it was).
Outcome ReadConfiguration(Configuration& config,
                          const std::function<void()>& announceDefaultFile = {});

// SaveConfiguration: writes the settings in the save format. Fails with
// "system\lambro.cfg could not be written".
Outcome SaveConfiguration(const ExperimentSettings& settings);

} // namespace lambro
