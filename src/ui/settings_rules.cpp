/*
 * Implements the settings dialog's checks on orientation texts and on the user radiation. The
 * orientation checks use the orientation reader's form and numbers. IsPrincipalAxis and
 * LevelOrderMustReset share NonZeroIndexCount's count of non-zero numbers, and CheckedRotationAxis
 * builds on IsPrincipalAxis.
 */
#include "ui/settings_rules.h"

#include "diffraction/orientation_text.h"
#include "diffraction/radiation.h"

#include <cmath>

namespace lambro {

int NonZeroIndexCount(const std::string& orientation) {
    // Read as the simulations read the orientation text.
    const Vector3 u = OrientationOf(orientation).numbers;
    // For example, "1 1 0" counts 2 and "0 0 1" counts 1.
    return (u.x != 0.0f ? 1 : 0) + (u.y != 0.0f ? 1 : 0) + (u.z != 0.0f ? 1 : 0);
}

bool IsPrincipalAxis(const std::string& orientation) {
    return OrientationOf(orientation).form == OrientationForm::Direction ||
           NonZeroIndexCount(orientation) <= 1;
}

std::string CheckedRotationAxis(const std::string& orientation) {
    return IsPrincipalAxis(orientation) ? orientation : std::string("0 0 1");
}

bool LevelOrderMustReset(const std::string& orientation, int order) {
    if (order == 0) return false;
    const OrientationForm form = OrientationOf(orientation).form;
    // A direction never forces a reset, and a plane normal always does. Any other form resets only
    // with two or more non-zero numbers: "0 0 1" keeps the order and "1 1 0" resets it.
    if (form == OrientationForm::Direction) return false;
    return form == OrientationForm::PlaneNormal || NonZeroIndexCount(orientation) > 1;
}

CheckedOrientation CheckOrientationEdit(const std::string& typed, const std::string& old) {
    OrientationText read;
    // A refused text returns the old text with the reader's failure text after "Orientation: ". An
    // accepted one returns the typed text with an empty message.
    if (Outcome outcome = ReadOrientationText(typed, read); !outcome.ok())
        return {old, "Orientation: " + outcome.failure};
    return {typed, ""};
}

bool UserRadiationAccepted(float ka1, float ka2) {
    const float wavelength = KAlphaWavelength(ka1, ka2);
    // A NaN wavelength already fails > 0, and std::isfinite also rejects an infinite one.
    return wavelength > 0 && std::isfinite(wavelength);
}

} // namespace lambro
