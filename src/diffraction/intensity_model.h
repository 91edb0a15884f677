// The intensity model: the classic one (the program's own: |F| without temperature factor
// and dispersion, intensities rounded per reflection, powder lines merged by film position,
// one mean wavelength) or the exact one, and the file system\lambro.int that keeps the
// choice between runs beside the configuration file.
#pragma once

#include <string>
#include <vector>

#include "base/outcome.h"
#include "diffraction/experiment_settings.h"

namespace lambro {

enum class IntensityModel {
    Classic, // every output as the program has always made it
    Exact,   // B and f' + i f'' in |F|, unrounded sums, lines merged by d, K-alpha doublet
};

// What the computations take of the model: the model, and the K-alpha split of the
// configuration (its line Ka_split), which only the exact model uses.
struct IntensitySettings {
    IntensityModel model = IntensityModel::Classic;
    bool ka_split = false; // exact model: a K-alpha-1 and a K-alpha-2 line per powder line
};

// The settings of a model with the configuration's Ka_split.
IntensitySettings IntensitySettingsOf(IntensityModel model, const ExperimentSettings& settings);

// The model's name on screens and in reports: "LAMBRO 1.1" (classic) or "exact".
const char* IntensityModelName(IntensityModel model);

inline constexpr const char* IntensityModelFile = "system\\lambro.int";

// The lines of the file: one "key value" line per setting, "model classic" or
// "model exact".
std::vector<std::string> IntensityModelLines(IntensityModel model);

// ParseIntensityModel: the model a file's lines give. Empty lines are skipped; every other
// line is "key value" with the key "model" and the value "classic" or "exact" (any case);
// the last "model" line counts, and no line gives Classic. Fails with "LAMBRO.INT line
// <n>: <reason>" for another key, another value, a missing value, more than two words or
// a line longer than 255 characters; model is then left as it was.
Outcome ParseIntensityModel(const std::vector<std::string>& lines, IntensityModel& model);

// ReadIntensityModel: reads system\lambro.int; a missing file gives Classic.
Outcome ReadIntensityModel(IntensityModel& model);

// SaveIntensityModel: writes system\lambro.int. Fails with "system\lambro.int could not be
// written".
Outcome SaveIntensityModel(IntensityModel model);

} // namespace lambro
