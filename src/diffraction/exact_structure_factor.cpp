/*
 * Evaluates exact-model structure factors from precomputed phase tables.
 * PrepareExactStructureFactors sorts the cell's atoms into groups of equal element and B, and
 * stores exp(2 pi i m t) for every atom coordinate and index m. ExactGroupFactors gives one
 * complex scattering factor per group for a given s2 and wavelength, and ExactStructureFactor
 * multiplies each group's phase sum by that factor. The tables hold an x-times-y row cache that
 * ExactStructureFactor rewrites, so they are passed mutable. ExactStructureFactorDirect forms the
 * same sum atom by atom without tables.
 */
#include "diffraction/exact_structure_factor.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "crystal/temperature_factors.h"

namespace lambro {

namespace {

constexpr double TwoPi = 6.283185307179586;

// exp(2 pi i m t) for m = -limit..limit into table[(m + limit) * stride + offset], each
// from its own sine and cosine (no recurrence: the tables hold the direct values).
void FillPhases(std::vector<std::complex<double>>& table, int limit, std::size_t stride,
                std::size_t offset, double t) {
    for (int m = -limit; m <= limit; ++m) {
        // fmod keeps m t inside (-1, 1) before the multiplication by 2 pi. Each index m owns a run
        // of stride entries, one per atom slot; with limit 2 and 3 atoms, m = 1 and slot 1 sit at
        // (1 + 2) * 3 + 1 = 10.
        const double phase = TwoPi * std::fmod(m * t, 1.0);
        table[static_cast<std::size_t>(m + limit) * stride + offset] = {std::cos(phase),
                                                                        std::sin(phase)};
    }
}

std::complex<double> AtomFactor(const FormFactorTable& formFactors,
                                const DispersionTable& dispersion, int z, float b, double s2,
                                float lambda) {
    const double f0 = ScatteringFactor(formFactors, z, static_cast<float>(s2));
    const DispersionTerms d = DispersionAt(dispersion, z, lambda);
    // f0 depends only on s2, f' and f'' on the element and wavelength, and B enters through the
    // temperature factor.
    return std::complex<double>(f0 + d.fp, d.fdp) * TemperatureFactor(b, s2);
}

} // namespace

ExactStructureFactorTables PrepareExactStructureFactors(const AtomList& cellAtoms, int hMax,
                                                        int kMax, int lMax) {
    ExactStructureFactorTables t;
    t.h_max = std::max(hMax, 0);
    t.k_max = std::max(kMax, 0);
    t.l_max = std::max(lMax, 0);
    // The map orders groups by element and then by B, comparing B as an exact float, so 1.0 and
    // 1.0001 form two groups.
    std::map<std::pair<int, float>, std::vector<const AtomSite*>> groups;
    for (const AtomSite& atom : cellAtoms)
        groups[{atom.atomic_number, atom.b_factor}].push_back(&atom);
    const std::size_t n = cellAtoms.size();
    t.atom_count = static_cast<int>(n);
    t.x.assign(static_cast<std::size_t>(2 * t.h_max + 1) * n, {});
    t.y.assign(static_cast<std::size_t>(2 * t.k_max + 1) * n, {});
    t.z.assign(static_cast<std::size_t>(2 * t.l_max + 1) * n, {});
    std::size_t slot = 0;
    for (const auto& [key, members] : groups) {
        t.element.push_back(key.first);
        t.b_factor.push_back(key.second);
        // Atoms take slots in group order rather than list order, so each group's atoms are
        // contiguous. For example, O (B 1), Si (B 0.5), O (B 1), Si (B 0.5) take slots O, O, Si,
        // Si, giving group_start {0, 2, 4}.
        t.group_start.push_back(static_cast<int>(slot));
        for (const AtomSite* atom : members) {
            FillPhases(t.x, t.h_max, n, slot, atom->x);
            FillPhases(t.y, t.k_max, n, slot, atom->y);
            FillPhases(t.z, t.l_max, n, slot, atom->z);
            t.position.insert(t.position.end(), {atom->x, atom->y, atom->z});
            ++slot;
        }
    }
    // This closing entry at n lets group g span from group_start[g] to group_start[g + 1].
    t.group_start.push_back(static_cast<int>(n));
    t.row.assign(n, {});
    return t;
}

std::vector<std::complex<double>> ExactGroupFactors(const ExactStructureFactorTables& t,
                                                    const FormFactorTable& formFactors,
                                                    const DispersionTable& dispersion, double s2,
                                                    float lambda) {
    std::vector<std::complex<double>> factors(t.element.size());
    // The groups of one element follow each other (ordered by element, then B): its
    // f0 + f' + i f'' is taken once.
    int element = -1;
    std::complex<double> scattering = 0;
    for (std::size_t g = 0; g < t.element.size(); ++g) {
        // Groups of one element are adjacent in map order, so each new element calls AtomFactor
        // once with B 0, and each group's own B is applied afterwards.
        if (t.element[g] != element) {
            element = t.element[g];
            scattering = AtomFactor(formFactors, dispersion, element, 0.0f, s2, lambda);
        }
        // A B of exactly 0 skips the temperature-factor call.
        factors[g] =
            t.b_factor[g] == 0.0f ? scattering : scattering * TemperatureFactor(t.b_factor[g], s2);
    }
    return factors;
}

std::complex<double> ExactStructureFactor(ExactStructureFactorTables& t, int h, int k, int l,
                                          const std::vector<std::complex<double>>& factors) {
    const std::size_t n = static_cast<std::size_t>(t.atom_count);
    // Indices beyond the table limits fall back to each atom's phase from its stored position,
    // without the fmod reduction. factors must still hold one entry per group of these tables.
    if (std::abs(h) > t.h_max || std::abs(k) > t.k_max || std::abs(l) > t.l_max) {
        // Beyond the tables: the phase of every atom directly.
        std::complex<double> f = 0;
        for (std::size_t g = 0; g + 1 < t.group_start.size(); ++g) {
            std::complex<double> sum = 0;
            for (int a = t.group_start[g]; a < t.group_start[g + 1]; ++a) {
                const double* p = &t.position[3 * static_cast<std::size_t>(a)];
                const double phase = TwoPi * (h * p[0] + k * p[1] + l * p[2]);
                sum += std::complex<double>(std::cos(phase), std::sin(phase));
            }
            f += factors[g] * sum;
        }
        return f;
    }
    // The x-times-y row depends only on h and k, so it is rebuilt only when they change; with l
    // innermost in the caller, one row serves 2 lMax + 1 calls.
    if (!t.row_valid || t.row_h != h || t.row_k != k) {
        const std::complex<double>* xs = t.x.data() + static_cast<std::size_t>(h + t.h_max) * n;
        const std::complex<double>* ys = t.y.data() + static_cast<std::size_t>(k + t.k_max) * n;
        for (std::size_t a = 0; a < n; ++a) t.row[a] = xs[a] * ys[a];
        t.row_h = h;
        t.row_k = k;
        t.row_valid = true;
    }
    const std::complex<double>* zs = t.z.data() + static_cast<std::size_t>(l + t.l_max) * n;
    std::complex<double> f = 0;
    for (std::size_t g = 0; g + 1 < t.group_start.size(); ++g) {
        double re = 0, im = 0;
        for (int a = t.group_start[g]; a < t.group_start[g + 1]; ++a) {
            const std::complex<double> r = t.row[static_cast<std::size_t>(a)];
            const std::complex<double> q = zs[a];
            // The complex product is written out as separate real and imaginary sums for each
            // group.
            re += r.real() * q.real() - r.imag() * q.imag();
            im += r.real() * q.imag() + r.imag() * q.real();
        }
        f += factors[g] * std::complex<double>(re, im);
    }
    return f;
}

std::complex<double> ExactStructureFactorDirect(const AtomList& cellAtoms,
                                                const FormFactorTable& formFactors,
                                                const DispersionTable& dispersion, int h, int k,
                                                int l, double s2, float lambda) {
    std::complex<double> f = 0;
    // Each atom carries its own element and B here, with no grouping or tables: this is the sum
    // that the table path rearranges.
    for (const AtomSite& atom : cellAtoms) {
        const double phase =
            TwoPi * (h * static_cast<double>(atom.x) + k * static_cast<double>(atom.y) +
                     l * static_cast<double>(atom.z));
        f += AtomFactor(formFactors, dispersion, atom.atomic_number, atom.b_factor, s2, lambda) *
             std::complex<double>(std::cos(phase), std::sin(phase));
    }
    return f;
}

} // namespace lambro
