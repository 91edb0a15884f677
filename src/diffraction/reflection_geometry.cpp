#include "diffraction/reflection_geometry.h"

#include "diffraction/reflection.h"

#include <cmath>

namespace lambro {

namespace {
constexpr double DegreeToRadian = 0.01745329; // the factor of the spacing formula
constexpr float RightAngle = 1.570796327f; // 90 degrees in radians
} // namespace

float DSpacing(const CrystalStructure& s, float h, float k, float l) {
    double a = s.a, b = s.b, c = s.c;
    double ca = std::cos(s.alpha * DegreeToRadian), sa = std::sin(s.alpha * DegreeToRadian);
    double cb = std::cos(s.beta * DegreeToRadian), sb = std::sin(s.beta * DegreeToRadian);
    double cg = std::cos(s.gamma * DegreeToRadian), sg = std::sin(s.gamma * DegreeToRadian);
    double sum = h * h * b * b * c * c * sa * sa + k * k * c * c * a * a * sb * sb +
                 l * l * a * a * b * b * sg * sg + 2 * a * b * c * c * (ca * cb - cg) * h * k +
                 2 * a * b * b * c * (ca * cg - cb) * h * l +
                 2 * a * a * b * c * (cb * cg - ca) * k * l;
    sum /= a * a * b * b * c * c;
    sum /= 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
    if (!(sum > 0) || !std::isfinite(sum)) return 0.0f;
    return static_cast<float>(1.0 / std::sqrt(sum));
}

float BraggAngle(float d, float lambda) {
    if (!(d > 0)) return NotDiffracting;
    double ratio = static_cast<double>(lambda) / (2.0 * d);
    if (!(std::fabs(ratio) <= 1.0)) return NotDiffracting; // also a wavelength that is NaN
    if (std::fabs(ratio) == 1.0) return ratio > 0 ? RightAngle : -RightAngle;
    return static_cast<float>(std::atan(ratio / std::sqrt(1.0 - ratio * ratio)));
}

} // namespace lambro
