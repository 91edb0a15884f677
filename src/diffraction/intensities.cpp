#include "diffraction/intensities.h"

#include <cmath>

namespace lambro {

namespace {
constexpr int PowderMethod = 2;
} // namespace

float LorentzPolarisation(float theta, int method) {
    double t = theta;
    double c2 = std::cos(2.0 * t);
    if (method == PowderMethod) {
        double s = std::sin(t);
        return static_cast<float>((1.0 + c2 * c2) / (s * s * std::cos(t)));
    }
    return static_cast<float>((1.0 + c2 * c2) / std::sin(2.0 * t));
}

void ComputeRelativeIntensities(ReflectionList& reflections) {
    float largest = 1.0f;
    for (const Reflection& r : reflections)
        if (r.intensity > largest) largest = r.intensity;
    for (Reflection& r : reflections) {
        double percent = static_cast<double>(r.intensity) / largest * 100.0;
        // Per cent of a reflection that is not a number, or outside 0..100 (a negative
        // factor at exactly 90 degrees), is held within the field's range.
        if (!(percent >= 0.0)) percent = 0.0;
        if (percent > 100.0) percent = 100.0;
        r.rel_intensity = static_cast<int>(std::nearbyint(percent));
    }
}

void ComputeIntensities(ReflectionList& reflections, int method) {
    for (Reflection& r : reflections)
        r.intensity = r.f * r.f * LorentzPolarisation(r.theta, method);
    ComputeRelativeIntensities(reflections);
}

} // namespace lambro
