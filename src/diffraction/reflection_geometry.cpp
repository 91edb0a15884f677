/*
 * Computes interplanar spacings from the cell constants through the reciprocal metric, which is
 * prepared once per cell, and turns a spacing into a Bragg angle for a wavelength.
 */
#include "diffraction/reflection_geometry.h"

#include "diffraction/reflection.h"

#include <cmath>

namespace lambro {

namespace {
constexpr double DegreeToRadian = 0.01745329; // the factor of the spacing formula
constexpr float RightAngle = 1.570796327f;    // 90 degrees in radians
} // namespace

SpacingMetric PrepareSpacingMetric(const CrystalStructure& s) {
    double a = s.a, b = s.b, c = s.c;
    double ca = std::cos(s.alpha * DegreeToRadian), sa = std::sin(s.alpha * DegreeToRadian);
    double cb = std::cos(s.beta * DegreeToRadian), sb = std::sin(s.beta * DegreeToRadian);
    double cg = std::cos(s.gamma * DegreeToRadian), sg = std::sin(s.gamma * DegreeToRadian);
    // This factor, a²b²c²(1 − cos²α − cos²β − cos²γ + 2 cosα cosβ cosγ), is the squared cell
    // volume. When it is zero or negative, the coefficients become infinite, NaN or of the wrong
    // sign, and DSpacing returns 0. For a cubic cell with a = 4, hh, kk and ll come to about 1/16
    // and the cross terms to nearly 0.
    double scale = (a * a * b * b * c * c) * (1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
    SpacingMetric m;
    m.hh = b * b * c * c * sa * sa / scale;
    m.kk = c * c * a * a * sb * sb / scale;
    m.ll = a * a * b * b * sg * sg / scale;
    m.hk = 2 * a * b * c * c * (ca * cb - cg) / scale;
    m.hl = 2 * a * b * b * c * (ca * cg - cb) / scale;
    m.kl = 2 * a * a * b * c * (cb * cg - ca) / scale;
    return m;
}

float DSpacing(const SpacingMetric& m, float h, float k, float l) {
    double sum =
        m.hh * h * h + m.kk * k * k + m.ll * l * l + m.hk * h * k + m.hl * h * l + m.kl * k * l;
    // The negated test also rejects NaN. For the cubic cell with a = 4, (1, 1, 0) gives a sum of
    // about 2/16 and d of about 2.83.
    if (!(sum > 0) || !std::isfinite(sum)) return 0.0f;
    return static_cast<float>(1.0 / std::sqrt(sum));
}

float DSpacing(const CrystalStructure& s, float h, float k, float l) {
    return DSpacing(PrepareSpacingMetric(s), h, k, l);
}

float BraggAngle(float d, float lambda) {
    if (!(d > 0)) return NotDiffracting;
    double ratio = static_cast<double>(lambda) / (2.0 * d);
    if (!(std::fabs(ratio) <= 1.0)) return NotDiffracting; // also a wavelength that is NaN
    // atan(r / sqrt(1 − r²)) equals arcsin r but divides by zero at |r| = 1, so that case returns
    // ±90 degrees directly. For example, d = 2 at lambda 1.5418 gives r ≈ 0.385 and theta ≈ 0.396
    // rad.
    if (std::fabs(ratio) == 1.0) return ratio > 0 ? RightAngle : -RightAngle;
    return static_cast<float>(std::atan(ratio / std::sqrt(1.0 - ratio * ratio)));
}

} // namespace lambro
