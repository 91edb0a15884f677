/*
 * Computes the reflection list of the exact intensity model. It enumerates every (h, k, l) within
 * the settings' index limits and drops the origin, triples outside the selected layer, systematic
 * absences and triples with no spacing. For each remaining triple it evaluates |F| through
 * ExactStructureFactor, with dispersion taken at the reflection's wavelength. Laue reflections get
 * their wavelength from the crystal's orientation, while powder and single-layer methods use one
 * or two fixed wavelengths. PrepareExactModel fills the dispersion table beforehand, and
 * ComputeModelReflections chooses between this path and the classic ComputeReflections.
 */
#include "diffraction/exact_reflections.h"

#include <algorithm>
#include <cmath>

#include "crystal/temperature_factors.h"
#include "diffraction/diffraction_method.h"
#include "diffraction/exact_structure_factor.h"
#include "diffraction/intensities.h"
#include "diffraction/orientation.h"
#include "diffraction/orientation_text.h"
#include "diffraction/reflection_conditions.h"
#include "diffraction/reflection_geometry.h"
#include "diffraction/reflection_selection.h"

namespace lambro {

namespace {

// The Laue photograph's view of a reflection: the Bragg angle of its plane with the beam
// for the crystal oriented along laue_orient_s, as ComputeLauePattern takes it.
struct LaueGeometry {
    CellMatrices matrices;
    Matrix3 orientation;
    float lambda_min = 0;
    float longest_edge = 0;

    // Maps (h, k, l) through the reciprocal matrix and the orientation to a unit plane normal n,
    // then takes 90 degrees minus the angle between n and +z. An n along the beam gives 90
    // degrees, an n across the beam gives 0, and an n with negative z gives a negative theta.
    float Theta(int h, int k, int l) const {
        const Vector3 hkl{static_cast<float>(h), static_cast<float>(k), static_cast<float>(l)};
        const Vector3 n =
            Normalise(MatrixTimesVector(orientation, MatrixTimesVector(matrices.reciprocal, hkl)));
        return HalfPi - ArcCos(n.z);
    }
};

float Amplitude(std::complex<double> f) { return static_cast<float>(std::abs(f)); }

// The reciprocal metric of the cell in double precision with the exact degree (the classic
// spacing keeps the factor 0.01745329 and single precision: 3E-7 of d, which moves lines
// near 2 theta = 180 degrees by 0.004 degrees).
struct ExactMetric {
    // Holds the inverse of the direct metric tensor m built below, so that 1/d^2 = v g v for v =
    // (h, k, l).
    double g[3][3] = {};

    explicit ExactMetric(const CrystalStructure& s) {
        const double rad = 3.14159265358979323846 / 180.0;
        const double a = s.a, b = s.b, c = s.c;
        const double ca = std::cos(s.alpha * rad), cb = std::cos(s.beta * rad),
                     cg = std::cos(s.gamma * rad);
        const double m[3][3] = {{a * a, a * b * cg, a * c * cb},
                                {a * b * cg, b * b, b * c * ca},
                                {a * c * cb, b * c * ca, c * c}};
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
                // The cyclic indices give each cofactor with its sign, and taking rows from j and
                // columns from i transposes them into the inverse. A flat cell (det 0) gives
                // entries that are not finite, which Spacing turns into 0.
                g[i][j] = (m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1]) / det;
            }
    }

    // d of (h, k, l); 0 when the metric gives none.
    float Spacing(int h, int k, int l) const {
        const double v[3] = {static_cast<double>(h), static_cast<double>(k),
                             static_cast<double>(l)};
        double q = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) q += v[i] * g[i][j] * v[j];
        // For example, a cubic cell with a = 4 has g = diag(1/16), so (1, 1, 0) gives q = 0.125
        // and d = 2.828. The test !(q > 0) also catches NaN.
        if (!(q > 0) || !std::isfinite(q)) return 0.0f;
        return static_cast<float>(1.0 / std::sqrt(q));
    }
};

// The Bragg angle in double precision (single precision loses up to 0.004 degrees near
// 2 theta = 180); NotDiffracting as BraggAngle has it.
float ExactBraggAngle(float d, float lambda) {
    // The single-precision test decides which triples diffract, so this rejects the same ones as
    // BraggAngle. The double ratio is clamped at 1 to keep asin defined. For example, d = 1 and
    // lambda = 1.5406 give asin(0.7703) = 0.879 rad, about 50.4 degrees.
    if (BraggAngle(d, lambda) == NotDiffracting) return NotDiffracting;
    const double c = static_cast<double>(lambda) / (2.0 * static_cast<double>(d));
    return static_cast<float>(std::asin(std::min(c, 1.0)));
}

} // namespace

Outcome PrepareExactModel(const std::string& cellFileName, const AtomList& asymmetricAtoms,
                          DispersionTable& dispersion) {
    // Checks B first, then parses into a local table and moves it into dispersion only after every
    // step has succeeded, so dispersion keeps its old contents on failure.
    Outcome checked = CheckTemperatureFactors(asymmetricAtoms, cellFileName);
    if (!checked.ok()) return checked;
    std::vector<std::string> lines;
    Outcome read = ReadDispersionTableFile(lines);
    if (!read.ok()) return read;
    DispersionTable table;
    read = ReadDispersion(lines, asymmetricAtoms, table);
    if (!read.ok()) return read;
    dispersion = std::move(table);
    return Succeeded();
}

std::vector<PowderWavelength> PowderWavelengths(const ExperimentSettings& settings,
                                                const RadiationTable& radiation,
                                                const MethodWavelengths& wavelength, bool kaSplit) {
    const std::vector<PowderWavelength> mean = {
        {wavelength[static_cast<std::size_t>(PowderMethod)], 1.0f, MeanLine}};
    if (!kaSplit) return mean;
    // Falls back to the mean line when the powder anode names no entry from 1 to RadiationEntries,
    // or when its K-alpha-1 is not positive and finite; !(x > 0) also rejects NaN.
    const int entry = RadiationEntryOf(settings.anode[static_cast<std::size_t>(PowderMethod)]);
    if (entry < 1 || entry > RadiationEntries) return mean;
    const RadiationLine& tube = radiation[static_cast<std::size_t>(entry)];
    if (!(tube.ka1 > 0) || !std::isfinite(tube.ka1)) return mean;
    std::vector<PowderWavelength> lines = {{tube.ka1, 1.0f, KAlpha1Line}};
    // Without a usable K-alpha-2 wavelength and ratio, the list holds K-alpha-1 alone at weight 1.
    if (tube.ka2 > 0 && std::isfinite(tube.ka2) && tube.ratio > 0 && std::isfinite(tube.ratio))
        lines.push_back({tube.ka2, tube.ratio, KAlpha2Line});
    return lines;
}

ReflectionList ComputeExactReflections(const CrystalView& crystal, int method,
                                       const ExperimentSettings& settings,
                                       const RadiationTable& radiation,
                                       const MethodWavelengths& wavelength,
                                       const DispersionTable& dispersion, bool kaSplit,
                                       const ReflectionProgress& progress) {
    const bool laue = method == LaueMethod;
    const bool powder = method == PowderMethod;
    const bool oneLayer = method == WeissenbergMethod || method == PrecessionMethod;

    NotifyProgress(progress.show_status, "Calculating Structure Factors");
    ReflectionList list;
    const float methodLambda = ReflectionWavelength(method, settings, wavelength);
    // Any other method, or a wavelength that is 0, negative or not finite, leaves the list empty;
    // the progress calls and ComputeRelativeIntensities still run.
    if ((laue || powder || oneLayer) && methodLambda > 0 && std::isfinite(methodLambda)) {
        // Negative limits become 0 and large ones become MaxIndex. The phase tables are built once
        // for these limits and reused for every triple.
        const int hMax = std::clamp(settings.h_max, 0, MaxIndex);
        const int kMax = std::clamp(settings.k_max, 0, MaxIndex);
        const int lMax = std::clamp(settings.l_max, 0, MaxIndex);
        ExactStructureFactorTables tables =
            PrepareExactStructureFactors(crystal.cell_atoms, hMax, kMax, lMax);
        const ExactMetric metric(crystal.structure);
        const LayerSelection selection = MakeLayerSelection(crystal.structure, method, settings);
        std::vector<PowderWavelength> lines = {{methodLambda, 1.0f, MeanLine}};
        if (powder) lines = PowderWavelengths(settings, radiation, wavelength, kaSplit);
        LaueGeometry geometry;
        if (laue) {
            geometry.matrices = BuildCellMatrices(crystal.structure);
            // laue_turn multiplies from the left, so the screen turn acts after the photograph's
            // orientation.
            geometry.orientation = MatrixTimesMatrix(
                settings.laue_turn,
                PhotographOrientation(geometry.matrices, OrientationOf(settings.laue_orient_s),
                                      AxisUse::Beam));
            // A spot needs a wavelength above this and below longest_edge to be recorded.
            geometry.lambda_min = methodLambda;
            geometry.longest_edge =
                std::max({crystal.structure.a, crystal.structure.b, crystal.structure.c});
        }
        int count = 0;
        auto add = [&](int h, int k, int l, float theta, float d, float lambda, float f,
                       float intensity, int line) {
            Reflection r;
            // Numbers follow enumeration order, so after the reverse the list begins with the
            // highest number.
            r.number = ++count;
            r.h = h;
            r.k = k;
            r.l = l;
            r.theta = theta;
            r.d = d;
            r.f = f;
            r.intensity = intensity;
            r.lambda = lambda;
            r.line = line;
            list.push_back(r);
        };
        // l varies fastest, which lets ExactStructureFactor reuse its cached (h, k) row across
        // each run of l values.
        for (int h = -hMax; h <= hMax; ++h)
            for (int k = -kMax; k <= kMax; ++k)
                for (int l = -lMax; l <= lMax; ++l) {
                    if (h == 0 && k == 0 && l == 0) continue;
                    if (oneLayer && !selection.Selects(h, k, l)) continue;
                    if (!ReflectionAllowed(crystal.group, h, k, l)) continue;
                    const float d = metric.Spacing(h, k, l);
                    // Spacing returns 0 for a degenerate metric, which drops every triple.
                    if (!(d > 0)) continue;
                    // s = sin theta / lambda = 1 / 2d at every wavelength.
                    const double s2 = 0.25 / (static_cast<double>(d) * d);
                    if (laue) {
                        // A triple that BraggAngle finds not diffracting at the method's
                        // wavelength is left out of the list entirely.
                        if (BraggAngle(d, methodLambda) == NotDiffracting) continue;
                        const float theta = geometry.Theta(h, k, l);
                        const float lambda = 2.0f * d * std::sin(theta);
                        // For example, d = 2 and theta = 30 degrees give lambda = 2.0, which is
                        // recorded when it lies between lambda_min and longest_edge. An unrecorded
                        // triple still enters the list, with intensity 0.
                        const bool recorded = theta > 0 && lambda > geometry.lambda_min &&
                                              lambda < geometry.longest_edge;
                        // When lambda comes out 0 or negative, the form factors are taken at the
                        // method's wavelength instead.
                        const float at = lambda > 0 ? lambda : methodLambda;
                        const float f = Amplitude(ExactStructureFactor(
                            tables, h, k, l,
                            ExactGroupFactors(tables, crystal.form_factors, dispersion, s2, at)));
                        const float intensity =
                            recorded ? f * f * LorentzPolarisation(theta, method) : 0.0f;
                        add(h, k, l, theta, d, at, f, intensity, MeanLine);
                        continue;
                    }
                    for (const PowderWavelength& w : lines) {
                        const float theta = ExactBraggAngle(d, w.lambda);
                        if (theta == NotDiffracting) continue;
                        // Each line is tested on its own, so with the split K-alpha-1 can fall
                        // inside the window while K-alpha-2 falls outside it.
                        if (powder && !InPowderWindow(settings, theta, d)) continue;
                        const float f = Amplitude(
                            ExactStructureFactor(tables, h, k, l,
                                                 ExactGroupFactors(tables, crystal.form_factors,
                                                                   dispersion, s2, w.lambda)));
                        // !(f >= f_min) drops NaN amplitudes as well as weak ones.
                        if (powder && !(f >= settings.f_min)) continue;
                        // The line weight scales the intensity, so a K-alpha-2 line with ratio 0.5
                        // carries half of |F|^2 LP at its own theta.
                        add(h, k, l, theta, d, w.lambda, f,
                            f * f * LorentzPolarisation(theta, method) * w.weight, w.line);
                    }
                }
        // Listed in enumeration order; the list runs from the last listed to the first.
        std::reverse(list.begin(), list.end());
    }
    NotifyProgress(progress.hide_status);

    NotifyProgress(progress.show_status, "Calculating Intensities !");
    // Runs after the reverse over the whole list, including the Laue entries with intensity 0.
    ComputeRelativeIntensities(list);
    NotifyProgress(progress.hide_status);
    return list;
}

ReflectionList ComputeModelReflections(const CrystalView& crystal, int method,
                                       const ExperimentSettings& settings,
                                       const MethodWavelengths& wavelength,
                                       const IntensityInputs& intensities,
                                       const ReflectionProgress& progress) {
    if (intensities.settings.model != IntensityModel::Exact)
        return ComputeReflections(crystal, method, settings, wavelength, progress);
    // A single empty table, built once and shared by every call, stands in when the inputs carry
    // no dispersion.
    static const DispersionTable none;
    // Built from the settings' user radiation on every call that reaches here, and used only when
    // the inputs carry no radiation table.
    const RadiationTable standard =
        MakeRadiationTable(settings.user_ka1, settings.user_ka2, settings.user_ratio);
    return ComputeExactReflections(
        crystal, method, settings, intensities.radiation ? *intensities.radiation : standard,
        wavelength, intensities.dispersion ? *intensities.dispersion : none,
        intensities.settings.ka_split, progress);
}

} // namespace lambro
