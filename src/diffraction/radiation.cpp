/*
 * Holds the K-alpha lines of each anode and sets the wavelength of methods 2 to 5 from their anode
 * texts. SetWavelengths searches each text for every table name and calls SetMethodWavelength,
 * which stores the weighted K-alpha mean. The "User" entry carries the values passed in. Laue
 * takes its wavelength from the tube voltage instead.
 */
#include "diffraction/radiation.h"

#include <cmath>

namespace lambro {

RadiationTable MakeRadiationTable(float userKa1, float userKa2, float userRatio) {
    // Entry 0 has an empty name, which find would match in any text, so every search starts at
    // entry 1.
    return RadiationTable{{
        {"", 0, 0, 0},
        {"Cr", 2.2897f, 2.293606f, 0.515f},    // 1
        {"Mn", 2.10182f, 2.10578f, 0.519f},    // 2
        {"Fe", 1.936042f, 1.93998f, 0.5f},     // 3
        {"Co", 1.788965f, 1.79285f, 0.497f},   // 4
        {"Ni", 1.65791f, 1.661747f, 0.495f},   // 5
        {"Cu", 1.540562f, 1.54439f, 0.497f},   // 6
        {"Zr", 0.78593f, 0.79015f, 0.502f},    // 7
        {"Nb", 0.7462f, 0.75044f, 0.498f},     // 8
        {"Mo", 0.7093f, 0.71359f, 0.499f},     // 9
        {"Ag", 0.5594075f, 0.563798f, 0.499f}, // 10
        {"User", userKa1, userKa2, userRatio}, // 11
    }};
}

void SetMethodWavelength(MethodWavelengths& wavelength, const RadiationTable& table, int method,
                         int entry) {
    // Bounds are checked before either array is indexed.
    if (method < 2 || method > 5 || entry < 1 || entry > RadiationEntries) return;
    const RadiationLine& line = table[static_cast<std::size_t>(entry)];
    // For example, Cu gives (2 x 1.540562 + 1.54439) / 3 = 1.541838 Angstrom.
    const float lambda = KAlphaWavelength(line.ka1, line.ka2);
    // A radiation without a wavelength above 0 (a user radiation not yet entered) gives no
    // reflections: the method keeps the wavelength it has.
    if (lambda > 0 && std::isfinite(lambda)) wavelength[static_cast<std::size_t>(method)] = lambda;
}

int RadiationEntryOf(const std::string& anode) {
    // Only the names are compared, so the user values do not matter here. This returns the first
    // match, while SetWavelengths keeps the last: for "CuCo" this gives Co (4) and SetWavelengths
    // gives Cu.
    const RadiationTable names = MakeRadiationTable(0, 0, 0);
    for (int i = 1; i <= RadiationEntries; ++i)
        if (anode.find(names[static_cast<std::size_t>(i)].name) != std::string::npos) return i;
    return 0;
}

void SetWavelengths(MethodWavelengths& wavelength, const RadiationTable& table,
                    const ExperimentSettings& settings) {
    for (int m = 2; m <= 5; ++m) {
        // Every entry whose name occurs is applied in table order, so the last one counts.
        for (int i = 1; i <= RadiationEntries; ++i)
            if (settings.anode[static_cast<std::size_t>(m)].find(
                    table[static_cast<std::size_t>(i)].name) != std::string::npos)
                SetMethodWavelength(wavelength, table, m, i);
    }
}

// For example, 30 kV gives 12.398 / 30 = 0.4133 Angstrom.
float LaueWavelength(int voltage) { return 12.398f / static_cast<float>(voltage); }

} // namespace lambro
