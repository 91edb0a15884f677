// The terms of a reflection that depend on its spacing alone: the Bragg angle, the
// scattering factor of each element of the cell and the Lorentz-polarisation factor.
// Symmetry-equivalent reflections share a spacing, so the terms are kept per distinct spacing and
// computed once for each.
#pragma once

#include "crystal/form_factors.h"
#include "diffraction/structure_factor.h"

#include <cstdint>
#include <vector>

namespace lambro {

struct SpacingTermsStore {
    const StructureFactorTables* tables = nullptr;
    const FormFactorTable* form_factors = nullptr;
    float lambda = 0;
    int method = 0;
    std::size_t groups = 0;
    // Open addressing by the bits of d (0 marks a free entry; a spacing is positive).
    std::vector<std::uint32_t> keys;
    std::vector<float> theta, lorentz;
    std::vector<double> factors; // [entry * groups + group]
    std::size_t used = 0;
    // Look-ups and hits while the store decides whether keeping terms pays: in a cell
    // without symmetry every spacing comes once (or twice, with its Friedel mate, which is
    // taken from its mate), and the terms are then computed without being kept.
    std::size_t lookups = 0, hits = 0;
    bool keeping = true;
    // The terms of the last spacing asked for when they are not kept.
    float last_theta = 0, last_lorentz = 0;
    std::vector<double> last_factors;
};

SpacingTermsStore MakeSpacingTermsStore(const StructureFactorTables& tables,
                                        const FormFactorTable& formFactors, float lambda,
                                        int method);

// The terms of spacing d: the Bragg angle (NotDiffracting when d does not diffract) and,
// when it diffracts, the factors of every element group (store.groups values, valid until
// the next call) and LorentzPolarisation of the angle for the store's method.
struct SpacingTerms {
    float theta;
    float lorentz;
    const double* factors;
};
SpacingTerms TermsOfSpacing(SpacingTermsStore& store, float d);

} // namespace lambro
