/*
 * Caches, for each spacing d, the Bragg angle, the Lorentz-polarisation factor and the per-group
 * scattering factors, because many triples of a lattice share a spacing to the bit. The store is
 * an open-addressing table keyed by the bits of d, with linear probing. TermsOfSpacing looks up or
 * fills a slot, and Grow doubles the table. After a trial period the store may stop caching and
 * compute every request into its last_ fields instead. Returned pointers point into the store's
 * vectors, so they are to be used before the next call.
 */
#include "diffraction/spacing_terms.h"

#include "diffraction/intensities.h"
#include "diffraction/reflection.h"
#include "diffraction/reflection_geometry.h"

#include <bit>

namespace lambro {

namespace {

constexpr std::size_t FirstSize = 1024;
// After this many look-ups the terms stay kept only when at least a quarter were hits.
constexpr std::size_t TrialLookups = 4096;

std::size_t Slot(std::uint32_t key, std::size_t mask) {
    // Multiplies the key by a 64-bit constant, keeps the upper half and masks it to the table
    // size. The mask works only because sizes stay powers of two: 1024, then doubled.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

void ComputeTerms(const SpacingTermsStore& store, float d, float& theta, float& lorentz,
                  double* factors) {
    theta = BraggAngle(d, store.lambda);
    // A spacing that does not diffract leaves lorentz and factors untouched, so callers check
    // theta first.
    if (theta == NotDiffracting) return;
    GroupScatteringFactors(*store.tables, *store.form_factors, theta, store.lambda, factors);
    lorentz = LorentzPolarisation(theta, store.method);
}

void Grow(SpacingTermsStore& s) {
    std::vector<std::uint32_t> keys(s.keys.size() * 2, 0);
    std::vector<float> theta(keys.size()), lorentz(keys.size());
    std::vector<double> factors(keys.size() * s.groups);
    const std::size_t mask = keys.size() - 1;
    for (std::size_t i = 0; i < s.keys.size(); ++i) {
        // Key 0 marks an empty slot. Each occupied slot is re-placed by linear probing under the
        // new mask.
        if (s.keys[i] == 0) continue;
        std::size_t at = Slot(s.keys[i], mask);
        while (keys[at] != 0) at = (at + 1) & mask;
        keys[at] = s.keys[i];
        theta[at] = s.theta[i];
        lorentz[at] = s.lorentz[i];
        for (std::size_t g = 0; g < s.groups; ++g)
            factors[at * s.groups + g] = s.factors[i * s.groups + g];
    }
    s.keys.swap(keys);
    s.theta.swap(theta);
    s.lorentz.swap(lorentz);
    s.factors.swap(factors);
}

} // namespace

SpacingTermsStore MakeSpacingTermsStore(const StructureFactorTables& tables,
                                        const FormFactorTable& formFactors, float lambda,
                                        int method) {
    SpacingTermsStore s;
    s.tables = &tables;
    s.form_factors = &formFactors;
    s.lambda = lambda;
    s.method = method;
    s.groups = tables.element.size();
    s.keys.assign(FirstSize, 0);
    s.theta.assign(FirstSize, 0.0f);
    s.lorentz.assign(FirstSize, 0.0f);
    s.factors.assign(FirstSize * s.groups, 0.0);
    s.last_factors.assign(s.groups, 0.0);
    return s;
}

SpacingTerms TermsOfSpacing(SpacingTermsStore& s, float d) {
    std::uint32_t key = std::bit_cast<std::uint32_t>(d);
    // Key 0 cannot be stored because it marks empty slots, so it is computed directly, like every
    // request after caching stops.
    if (!s.keeping || key == 0) {
        ComputeTerms(s, d, s.last_theta, s.last_lorentz, s.last_factors.data());
        return {s.last_theta, s.last_lorentz, s.last_factors.data()};
    }
    // lookups counts only cached requests. At the 4096th, fewer than 1024 hits end caching for
    // good: 1000 hits give 4000 < 4096.
    if (++s.lookups == TrialLookups && s.hits * 4 < s.lookups) {
        s.keeping = false;
        s.keys = {};
        s.theta = {};
        s.lorentz = {};
        s.factors = {};
        ComputeTerms(s, d, s.last_theta, s.last_lorentz, s.last_factors.data());
        return {s.last_theta, s.last_lorentz, s.last_factors.data()};
    }
    std::size_t mask = s.keys.size() - 1;
    std::size_t at = Slot(key, mask);
    while (s.keys[at] != 0 && s.keys[at] != key) at = (at + 1) & mask;
    if (s.keys[at] == key) {
        ++s.hits;
        return {s.theta[at], s.lorentz[at], s.factors.data() + at * s.groups};
    }
    // Keeps the table at most half full. At size 1024, an insert with used 511 fits (1024 is not >
    // 1024), but with used 512 the table grows to 2048.
    if (2 * (s.used + 1) > s.keys.size()) {
        Grow(s);
        mask = s.keys.size() - 1;
        // The key was just found absent, so the first empty slot in the new table is its place.
        at = Slot(key, mask);
        while (s.keys[at] != 0) at = (at + 1) & mask;
    }
    s.keys[at] = key;
    ++s.used;
    ComputeTerms(s, d, s.theta[at], s.lorentz[at], s.factors.data() + at * s.groups);
    return {s.theta[at], s.lorentz[at], s.factors.data() + at * s.groups};
}

} // namespace lambro
