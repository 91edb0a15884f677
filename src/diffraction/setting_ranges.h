// The ranges of the camera settings that the configuration file and the settings dialog
// hold them to: film distances and camera diameters, and the screen scale of the films
// (pixels per centimetre), so that every drawn position stays within the canvas's numbers.
#pragma once

#include "base/value_range.h"

namespace lambro {

// laue_fsd, prec_fsd (whole mm), debye_fsd and weiss_fsd (mm).
constexpr ValueRange CameraSizeRange{10.0f, 500.0f};
// centimeter: pixels per centimetre of film.
constexpr ValueRange CentimeterRange{1.0f, 100.0f};

} // namespace lambro
