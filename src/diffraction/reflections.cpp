#include "diffraction/reflections.h"

#include "diffraction/crystal_turn.h"
#include "diffraction/diffraction_method.h"
#include "diffraction/intensities.h"
#include "diffraction/orientation.h"
#include "diffraction/orientation_text.h"
#include "diffraction/reflection_conditions.h"
#include "diffraction/reflection_geometry.h"
#include "diffraction/reflection_selection.h"
#include "diffraction/spacing_terms.h"
#include "platform/memory_pages.h"

#include <algorithm>
#include <cmath>

namespace lambro {

namespace {

int Limit(int value) { return std::clamp(value, 0, MaxIndex); }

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

namespace {

// The spacings of one row (h, k): DSpacing of the metric with the terms that do not depend
// on l added once, in the order DSpacing adds them, so that every d has DSpacing's bits.
struct RowSpacing {
    const SpacingMetric& m;
    double hk_terms, hk_cross, hl, kl;

    RowSpacing(const SpacingMetric& metric, int h, int k)
        : m(metric), hk_terms(m.hh * h * h + m.kk * k * k), hk_cross(m.hk * h * k), hl(m.hl * h),
          kl(m.kl * k) {}

    float At(int l) const {
        double sum = hk_terms + m.ll * l * l + hk_cross + hl * l + kl * l;
        if (!(sum > 0) || !std::isfinite(sum)) return 0.0f;
        return static_cast<float>(1.0 / std::sqrt(sum));
    }

    // The l within -lMax..lMax whose spacing can diffract at lambda (1/d^2 <= 4 / lambda^2),
    // from the roots of the quadratic in l with a margin far beyond rounding: no triple
    // outside gives a Bragg angle. from > to when there is none. False (and the whole row)
    // when the metric gives no quadratic to bound it (a cell that is none).
    bool DiffractingRange(float lambda, int lMax, int& from, int& to) const {
        from = -lMax;
        to = lMax;
        const double limit = 4.0 / (static_cast<double>(lambda) * lambda) * (1.0 + 1e-4);
        double a = m.ll, b = hl + kl, c = hk_terms + hk_cross - limit;
        double disc = b * b - 4 * a * c;
        if (!(a > 0) || !std::isfinite(disc)) return false;
        if (disc < 0) {
            from = 1, to = 0;
            return true;
        }
        double root = std::sqrt(disc);
        double low = std::floor((-b - root) / (2 * a)) - 1;
        double high = std::ceil((-b + root) / (2 * a)) + 1;
        if (low > from) from = low > lMax ? lMax + 1 : static_cast<int>(low);
        if (high < to) to = high < -lMax ? -lMax - 1 : static_cast<int>(high);
        return true;
    }
};

// Upper bound of the number of triples within the limits whose spacing can diffract, rows
// without a bound not counted (the list is only made ready for the rest).
std::size_t DiffractingTriplesBound(const SpacingMetric& m, int hMax, int kMax, int lMax,
                                    float lambda) {
    std::size_t bound = 0;
    for (int h = -hMax; h <= hMax; ++h)
        for (int k = -kMax; k <= kMax; ++k) {
            int from, to;
            bool bounded = RowSpacing(m, h, k).DiffractingRange(lambda, lMax, from, to);
            if (bounded && to >= from) bound += static_cast<std::size_t>(to - from + 1);
        }
    return bound;
}

// One diffracting triple of a row and where its |F| comes from.
struct RowEntry {
    int l;
    float d, theta, lorentz;
    float f;
    int pending; // index into the sums of the row, or -1 when f is its Friedel mate's
};

// The Bragg angle, Lorentz-polarisation factor and |F| of the rows that come first in the
// enumeration, kept for their Friedel mates (-h, -k, -l), which come later: the spacing of the mate
// is the same to the last bit, and so is its |F|, as the phase tables of -m are the exact
// conjugates of those of m.
struct MateStore {
    std::vector<int> l;
    std::vector<float> theta, lorentz, f;
    std::vector<std::size_t> row_first, row_end; // by row number
};

// The reflections of the enumeration, row by row.
struct RowEvaluation {
    const CrystalView& crystal;
    const SpacingMetric& metric;
    StructureFactorTables& tables;
    SpacingTermsStore& terms;
    MateStore& mates;
    const LayerSelection* selection; // null for the whole lattice
    float lambda;
    std::vector<RowEntry> entries;
    std::vector<int> pending_l;
    std::vector<double> pending_factors;
    std::vector<float> pending_f;

    // Evaluates l = lFrom..lTo of row (h, k); with keep the computed |F| are kept as the
    // row's entries in the mate store, with mateRow the |F| are taken from that row of the
    // store where it holds the mate.
    void Evaluate(int h, int k, int lFrom, int lTo, int keepRow, int mateRow) {
        entries.clear();
        pending_l.clear();
        pending_factors.clear();
        const std::size_t groups = tables.element.size();
        std::size_t mate = 0, mateFirst = 0;
        if (mateRow >= 0) {
            mateFirst = mates.row_first[mateRow];
            mate = mates.row_end[mateRow];
        }
        const RowSpacing spacing(metric, h, k);
        int from, to;
        spacing.DiffractingRange(lambda, tables.l_max, from, to);
        for (int l = std::max(lFrom, from); l <= std::min(lTo, to); ++l) {
            if (h == 0 && k == 0 && l == 0) continue;
            if (selection && !selection->Selects(h, k, l)) continue;
            if (!ReflectionAllowed(crystal.group, h, k, l)) continue;
            float d = spacing.At(l);
            // The mate row runs from -l upwards, so its entries are met from its end.
            while (mate > mateFirst && mates.l[mate - 1] > -l) --mate;
            if (mate > mateFirst && mates.l[mate - 1] == -l) {
                entries.push_back(
                    {l, d, mates.theta[mate - 1], mates.lorentz[mate - 1], mates.f[mate - 1], -1});
                continue;
            }
            SpacingTerms t = TermsOfSpacing(terms, d);
            if (t.theta == NotDiffracting) continue;
            entries.push_back({l, d, t.theta, t.lorentz, 0.0f, static_cast<int>(pending_l.size())});
            pending_l.push_back(l);
            pending_factors.insert(pending_factors.end(), t.factors, t.factors + groups);
        }
        pending_f.resize(pending_l.size());
        RowStructureFactors(tables, h, k, pending_l.data(), static_cast<int>(pending_l.size()),
                            pending_factors.data(), pending_f.data());
        for (RowEntry& e : entries)
            if (e.pending >= 0) e.f = pending_f[static_cast<std::size_t>(e.pending)];
        if (keepRow >= 0) {
            mates.row_first[keepRow] = mates.l.size();
            for (const RowEntry& e : entries)
                if (e.pending >= 0) {
                    mates.l.push_back(e.l);
                    mates.theta.push_back(e.theta);
                    mates.lorentz.push_back(e.lorentz);
                    mates.f.push_back(e.f);
                }
            mates.row_end[keepRow] = mates.l.size();
        }
    }
};

} // namespace

ReflectionList ComputeReflections(const CrystalView& crystal, int method,
                                  const ExperimentSettings& settings,
                                  const MethodWavelengths& wavelength,
                                  const ReflectionProgress& progress) {
    bool wholeLattice = method == LaueMethod || method == PowderMethod;
    bool oneLayer = method == WeissenbergMethod || method == PrecessionMethod;

    const LayerSelection selection = MakeLayerSelection(crystal.structure, method, settings);

    NotifyProgress(progress.show_status, "Calculating Structure Factors");
    ReflectionList list;
    float lambda = ReflectionWavelength(method, settings, wavelength);
    if ((wholeLattice || oneLayer) && lambda > 0 && std::isfinite(lambda)) {
        int hMax = Limit(settings.h_max), kMax = Limit(settings.k_max),
            lMax = Limit(settings.l_max);
        StructureFactorTables tables =
            PrepareStructureFactors(crystal.cell_atoms, hMax, kMax, lMax);
        SpacingMetric metric = PrepareSpacingMetric(crystal.structure);
        MateStore mates;
        if (wholeLattice) {
            std::size_t bound = DiffractingTriplesBound(metric, hMax, kMax, lMax, lambda);
            list.reserve(bound);
            PrepareMemoryPages(list.data(), bound * sizeof(Reflection));
            // About half the reflections are kept for their mates.
            for (std::vector<float>* v : {&mates.theta, &mates.lorentz, &mates.f}) {
                v->reserve(bound / 2 + 1);
                PrepareMemoryPages(v->data(), (bound / 2 + 1) * sizeof(float));
            }
            mates.l.reserve(bound / 2 + 1);
            PrepareMemoryPages(mates.l.data(), (bound / 2 + 1) * sizeof(int));
        }
        SpacingTermsStore terms =
            MakeSpacingTermsStore(tables, crystal.form_factors, lambda, method);
        const int rows = (2 * hMax + 1) * (2 * kMax + 1);
        mates.row_first.assign(static_cast<std::size_t>(rows), 0);
        mates.row_end.assign(static_cast<std::size_t>(rows), 0);
        RowEvaluation row{crystal, metric, tables, terms, mates, oneLayer ? &selection : nullptr,
                          lambda,  {},     {},     {},    {}};
        const int middle = rows / 2; // the row h = k = 0
        int count = 0;
        auto emit = [&](int h, int k) {
            for (const RowEntry& e : row.entries) {
                if (method == PowderMethod &&
                    (!InPowderWindow(settings, e.theta, e.d) || !(e.f >= settings.f_min)))
                    continue;
                Reflection r;
                r.number = ++count;
                r.h = h;
                r.k = k;
                r.l = e.l;
                r.theta = e.theta;
                r.d = e.d;
                r.f = e.f;
                r.intensity = e.f * e.f * e.lorentz; // as ComputeIntensities has it
                list.push_back(r);
            }
        };
        int rowNumber = 0;
        for (int h = -hMax; h <= hMax; ++h)
            for (int k = -kMax; k <= kMax; ++k, ++rowNumber) {
                if (rowNumber < middle) {
                    row.Evaluate(h, k, -lMax, lMax, rowNumber, -1);
                    emit(h, k);
                } else if (rowNumber > middle) {
                    row.Evaluate(h, k, -lMax, lMax, -1, rows - 1 - rowNumber);
                    emit(h, k);
                } else { // l < 0 first; l > 0 are their mates
                    row.Evaluate(h, k, -lMax, -1, rowNumber, -1);
                    emit(h, k);
                    row.Evaluate(h, k, 1, lMax, -1, rowNumber);
                    emit(h, k);
                }
            }
        // Listed in enumeration order; the list runs from the last listed to the first.
        std::reverse(list.begin(), list.end());
    }
    NotifyProgress(progress.hide_status);

    NotifyProgress(progress.show_status, "Calculating Intensities !");
    ComputeRelativeIntensities(list);
    NotifyProgress(progress.hide_status);
    return list;
}

} // namespace lambro
