#include "diffraction/reflections.h"

#include "diffraction/diffraction_method.h"
#include "diffraction/intensities.h"
#include "diffraction/orientation.h"
#include "diffraction/reflection_conditions.h"
#include "diffraction/reflection_geometry.h"

#include <algorithm>
#include <cmath>

namespace lambro {

namespace {

constexpr float DegreeToRadian = 0.01745329252f; // the factor of the powder window
constexpr int LargestLayer = 20;
constexpr float ZeroLayerTolerance = 0.01f;

void Notify(const std::function<void(const std::string&)>& f, const std::string& text) {
    if (f) f(text);
}
void Notify(const std::function<void()>& f) {
    if (f) f();
}

int Limit(int value) { return std::clamp(value, 0, MaxIndex); }

// The powder window of the settings: 2-theta (theta_or_d 0) or d (theta_or_d 1).
bool InPowderWindow(const ExperimentSettings& s, float theta, float d) {
    if (s.theta_or_d == 0) {
        float twoTheta = 2.0f * theta;
        return s.tt_min * DegreeToRadian <= twoTheta && twoTheta <= s.tt_max * DegreeToRadian;
    }
    if (s.theta_or_d == 1) return s.d_min <= d && d <= s.d_max;
    return false;
}

// Which triples of one reciprocal-lattice layer the Weissenberg and precession methods
// take: the layer L across an axis given along a, b or c, otherwise the zero layer
// perpendicular to a general direction.
struct LayerSelection {
    int layer = 0;
    Vector3 u;
    Matrix3 to_camera; // OrientationMatrix . ReciprocalMatrix
    bool weissenberg = false;

    bool Selects(int h, int k, int l) const {
        if (layer < -LargestLayer || layer > LargestLayer) return false;
        bool ux = u.x != 0, uy = u.y != 0, uz = u.z != 0;
        bool selected;
        if (ux && !uy && !uz) {
            selected = h == layer;
        } else if (uy && !ux && !uz) {
            selected = k == layer;
        } else if (uz && !ux && !uy) {
            selected = l == layer;
        } else {
            Vector3 hkl{static_cast<float>(h), static_cast<float>(k), static_cast<float>(l)};
            selected = std::fabs(MatrixTimesVector(to_camera, hkl).z) <= ZeroLayerTolerance;
        }
        if (!selected || !weissenberg) return selected;
        // The Weissenberg camera does not record the reflections on its rotation axis.
        if (!ux && !uy && h == 0 && k == 0) return false;
        if (!ux && !uz && h == 0 && l == 0) return false;
        if (!uy && !uz && k == 0 && l == 0) return false;
        return true;
    }
};

} // namespace

EvaluatedReflection EvaluateReflection(const CrystalView& crystal, const SpacingMetric& metric,
                                       StructureFactorTables& tables, int h, int k, int l,
                                       float lambda) {
    EvaluatedReflection result;
    if (!ReflectionAllowed(crystal.group, h, k, l)) return result;
    result.d =
        DSpacing(metric, static_cast<float>(h), static_cast<float>(k), static_cast<float>(l));
    result.theta = BraggAngle(result.d, lambda);
    if (result.theta == NotDiffracting) return result;
    result.f =
        StructureFactorAmplitude(tables, crystal.form_factors, h, k, l, result.theta, lambda);
    return result;
}

float ReflectionWavelength(int method, const ExperimentSettings& settings,
                           const MethodWavelengths& wavelength) {
    if (method == LaueMethod) return LaueWavelength(settings.voltage);
    if (method >= PowderMethod && method <= PrecessionMethod)
        return wavelength[static_cast<std::size_t>(method)];
    return 0.0f;
}

ReflectionList ComputeReflections(const CrystalView& crystal, int method,
                                  const ExperimentSettings& settings,
                                  const MethodWavelengths& wavelength,
                                  const ReflectionProgress& progress) {
    bool wholeLattice = method == LaueMethod || method == PowderMethod;
    bool oneLayer = method == WeissenbergMethod || method == PrecessionMethod;

    LayerSelection selection;
    if (oneLayer) {
        bool weissenberg = method == WeissenbergMethod;
        const std::string& orientation =
            weissenberg ? settings.weiss_orient_s : settings.prec_orient_s;
        selection.layer = weissenberg ? settings.weiss_ord : settings.prec_ord;
        selection.u = ParseTriple(orientation);
        selection.to_camera = MatrixTimesMatrix(OrientationOfText(orientation),
                                                BuildCellMatrices(crystal.structure).reciprocal);
        selection.weissenberg = weissenberg;
    }

    Notify(progress.show_status, "Calculating Structure Factors");
    ReflectionList list;
    float lambda = ReflectionWavelength(method, settings, wavelength);
    if ((wholeLattice || oneLayer) && lambda > 0 && std::isfinite(lambda)) {
        int hMax = Limit(settings.h_max), kMax = Limit(settings.k_max),
            lMax = Limit(settings.l_max);
        StructureFactorTables tables =
            PrepareStructureFactors(crystal.cell_atoms, hMax, kMax, lMax);
        SpacingMetric metric = PrepareSpacingMetric(crystal.structure);
        int count = 0;
        for (int h = -hMax; h <= hMax; ++h)
            for (int k = -kMax; k <= kMax; ++k)
                for (int l = -lMax; l <= lMax; ++l) {
                    if (h == 0 && k == 0 && l == 0) continue;
                    if (oneLayer && !selection.Selects(h, k, l)) continue;
                    EvaluatedReflection e =
                        EvaluateReflection(crystal, metric, tables, h, k, l, lambda);
                    if (e.f == NoReflection) continue;
                    if (method == PowderMethod &&
                        (!InPowderWindow(settings, e.theta, e.d) || !(e.f >= settings.f_min)))
                        continue;
                    Reflection r;
                    r.number = ++count;
                    r.h = h;
                    r.k = k;
                    r.l = l;
                    r.theta = e.theta;
                    r.d = e.d;
                    r.f = e.f;
                    list.push_back(r);
                }
        // Listed in enumeration order; the list runs from the last listed to the first.
        std::reverse(list.begin(), list.end());
    }
    Notify(progress.hide_status);

    Notify(progress.show_status, "Calculating Intensities !");
    ComputeIntensities(list, method);
    Notify(progress.hide_status);
    return list;
}

} // namespace lambro
