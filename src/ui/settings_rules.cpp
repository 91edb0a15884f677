#include "ui/settings_rules.h"

#include "diffraction/orientation.h"
#include "diffraction/radiation.h"

#include <cmath>

namespace lambro {

int NonZeroIndexCount(const std::string& orientation) {
    // Read as the simulations read the orientation text.
    Vector3 u = ParseTriple(orientation);
    return (u.x != 0.0f ? 1 : 0) + (u.y != 0.0f ? 1 : 0) + (u.z != 0.0f ? 1 : 0);
}

bool IsPrincipalAxis(const std::string& orientation) { return NonZeroIndexCount(orientation) <= 1; }

std::string CheckedRotationAxis(const std::string& orientation) {
    return IsPrincipalAxis(orientation) ? orientation : std::string("0 0 1");
}

bool LevelOrderMustReset(const std::string& orientation, int order) {
    return order != 0 && !IsPrincipalAxis(orientation);
}

bool UserRadiationAccepted(float ka1, float ka2) {
    const float wavelength = KAlphaWavelength(ka1, ka2);
    return wavelength > 0 && std::isfinite(wavelength);
}

} // namespace lambro
