// The anodes of the X-ray tube with their K-alpha wavelengths, and the wavelength of each
// method that follows from its chosen anode.
#pragma once

#include <array>
#include <string>

#include "diffraction/experiment_settings.h"

namespace lambro {

struct RadiationLine {
    std::string name;
    float ka1 = 0;   // K-alpha-1, Angstrom
    float ka2 = 0;   // K-alpha-2, Angstrom
    float ratio = 0; // intensity ratio I1/I2
    bool operator==(const RadiationLine&) const = default;
};

constexpr int RadiationEntries = 11;
constexpr int UserRadiation = 11;

// Entries 1 to 11 (entry 0 unused); entry 11 is "User" with the user's values.
using RadiationTable = std::array<RadiationLine, RadiationEntries + 1>;

// The table with entry 11 holding the given user values.
RadiationTable MakeRadiationTable(float userKa1, float userKa2, float userRatio);

// The wavelength of each method in Angstrom, indexed by the method code 2 to 5 (powder,
// Weissenberg, rotation, precession); entries 0 and 1 are unused (Laue uses the voltage).
using MethodWavelengths = std::array<float, 6>;

// The wavelength of a radiation, (2 Ka1 + Ka2) / 3 in Angstrom; infinite when the sum is
// beyond a Single.
inline float KAlphaWavelength(float ka1, float ka2) { return (2 * ka1 + ka2) / 3; }

// SetMethodWavelength: wavelength[m] := (2 Ka1 + Ka2) / 3 of table entry i (1 to 11).
// Methods outside 2-5, entries outside 1-11 and a wavelength not above 0 (or beyond a
// Single) change nothing.
void SetMethodWavelength(MethodWavelengths& wavelength, const RadiationTable& table, int method,
                         int entry);

// The first table entry (1 to 11) whose name occurs in an anode text; 0 when none does.
int RadiationEntryOf(const std::string& anode);

// SetWavelengths: the wavelength of every method 2-5 from its anode; a method whose anode
// text holds no table name keeps its wavelength.
void SetWavelengths(MethodWavelengths& wavelength, const RadiationTable& table,
                    const ExperimentSettings& settings);

// The Laue method's shortest wavelength 12.398 / voltage, Angstrom.
float LaueWavelength(int voltage);

} // namespace lambro
