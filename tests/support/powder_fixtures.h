// Powder tests' fixtures: the powder reflections of a shipped sample structure (Cu
// radiation, the given settings), and powder lines written down line by line.
#pragma once

#include "crystal/structure_loader.h"
#include "diffraction/radiation.h"
#include "diffraction/reflections.h"
#include "patterns/powder_lines.h"
#include "support/pattern_fixtures.h"
#include "support/temp_workdir.h"

#include <cmath>
#include <string>

namespace lambro::testing {

// Loads data/CELL/<file> into the working directory (with the shipped tables) and computes
// its powder reflections.
inline ReflectionList PowderReflectionsOf(const TempWorkdir& dir, const std::string& file,
                                          const ExperimentSettings& settings = {}) {
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
    dir.CopyShipped("CELL", file);
    LoadedStructure s = LoadStructure("CELL\\" + file);
    MethodWavelengths wavelength{};
    SetWavelengths(wavelength, MakeRadiationTable(0, 0, 0), settings);
    CrystalView crystal{s.structure, s.cell_atoms, s.space_group, s.form_factors};
    return ComputeReflections(crystal, 2, settings, wavelength);
}

// A powder line: distance p from the hole of its side, indices, intensity in per cent and
// Bragg angle (the spacing is not drawn; it is set from theta for Cu radiation).
inline Spot Line(int p, int side, int h, int k, int l, int intensity, float theta) {
    return MakeSpot(p, side, h, k, l, intensity, 1.5418f / (2.0f * std::sin(theta)), theta);
}

// The Bragg angle (radians) of a line drawn at 2 theta (degrees) as the program converts.
inline float ThetaAt(float twoTheta) { return twoTheta * 0.01745329f / 2.0f; }

} // namespace lambro::testing
