// One reflection of the current simulation and the list of them: Miller indices, spacing,
// Bragg angle, structure-factor amplitude and intensities.
#pragma once

#include <vector>

namespace lambro {

struct Reflection {
    int number = 0;          // 1 for the first reflection listed in its computation, ...
    int h = 0, k = 0, l = 0; // Miller indices (-127 to 127)
    float theta = 0;         // Bragg angle, radians (the Laue drawing stores its own angle)
    float d = 0;             // interplanar spacing, Angstrom
    float f = 0;             // structure-factor amplitude |F|
    float intensity = 0;     // |F|^2 times the Lorentz-polarisation factor
    int rel_intensity = 0;   // intensity in per cent of the strongest, 0 to 100
    // Exact intensity model: the wavelength theta, |F| and the intensity belong to (the
    // spot's own for Laue), and which line of the tube it is: 0 the method's wavelength,
    // 1 K-alpha-1, 2 K-alpha-2 (powder with the K-alpha split). The classic model leaves
    // lambda 0 (the method's wavelength) and line 0.
    float lambda = 0;
    int line = 0;
};

// The lines of the tube a reflection may belong to.
inline constexpr int MeanLine = 0;
inline constexpr int KAlpha1Line = 1;
inline constexpr int KAlpha2Line = 2;

// Reflections in list order: element 0 is the head of the list, the reflection listed
// last; the first one listed (number 1) is at the back.
using ReflectionList = std::vector<Reflection>;

// Marker of EvaluateReflection for a triple that gives no reflection.
constexpr float NoReflection = 9999.0f;
// Marker of BraggAngle for a spacing that does not diffract at the wavelength.
constexpr float NotDiffracting = 999.0f;

} // namespace lambro
