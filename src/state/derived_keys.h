// What each derived value of the program state was computed from: the reflections, the powder
// lines, the line profile and the fit of the measurement each keep the key of their inputs and
// are computed again when the key of the inputs as they now stand differs. A number from
// NextSerial names one computation (or one loaded structure, one loaded measurement), so that a
// later value's key can name the value it was made from.
#pragma once

#include "diffraction/diffraction_method.h"
#include "diffraction/experiment_settings.h"
#include "diffraction/intensity_model.h"
#include "diffraction/radiation.h"
#include "patterns/profile_buffer.h"

#include <cstdint>

namespace lambro {

// A number never handed out before in this process (never 0).
std::uint64_t NextSerial();

// The reflections: the structure, the method, the settings (without the turns that do not
// move this method's reflections), the tube lines and wavelengths, the intensity model.
struct ReflectionsKey {
    std::uint64_t structure = 0;
    DiffractionMethod method = NoMethod;
    ExperimentSettings settings;
    RadiationTable radiation;
    MethodWavelengths wavelength{};
    IntensityModel model = IntensityModel::Classic;
    bool operator==(const ReflectionsKey&) const = default;
};

// The powder lines: the reflections, the settings and model they are weighed with, and the
// Debye-Scherrer mounting.
struct PowderLinesKey {
    std::uint64_t reflections = 0;
    ExperimentSettings settings;
    IntensityModel model = IntensityModel::Classic;
    bool debye_symmetric = true;
    bool operator==(const PowderLinesKey&) const = default;
};

// The line profile: the powder lines, the profile options with the fields of its drawing
// (window, height scale, labels, display) cleared, and the intensity model.
struct LineProfileKey {
    std::uint64_t lines = 0;
    ProfileOptions shape;
    IntensityModel model = IntensityModel::Classic;
    bool operator==(const LineProfileKey&) const = default;
};

// The fit of the measurement: the profile and the measurement.
struct FitKey {
    std::uint64_t profile = 0;
    std::uint64_t measurement = 0;
    bool operator==(const FitKey&) const = default;
};

} // namespace lambro
