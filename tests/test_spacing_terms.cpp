// The terms kept per spacing are those computed for the spacing itself, whether the store
// keeps them (spacings that come again) or stops keeping them (every spacing new).
#include "diffraction/intensities.h"
#include "diffraction/reflection.h"
#include "diffraction/reflection_geometry.h"
#include "diffraction/spacing_terms.h"
#include "support/crystal_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lambro;
using lambro::testing::GaussianFactors;

namespace {

AtomList TwoElements() {
    AtomSite c, o;
    c.atomic_number = 6;
    o.atomic_number = 8;
    o.x = 0.25f;
    return {c, o, c};
}

// The terms of d as computed directly.
void ExpectTermsOf(const SpacingTerms& t, const StructureFactorTables& tables,
                   const FormFactorTable& ff, float d, float lambda, int method) {
    float theta = BraggAngle(d, lambda);
    ASSERT_EQ(t.theta, theta) << d;
    if (theta == NotDiffracting) return;
    EXPECT_EQ(t.lorentz, LorentzPolarisation(theta, method)) << d;
    std::vector<double> factors(tables.element.size());
    GroupScatteringFactors(tables, ff, theta, lambda, factors.data());
    for (std::size_t g = 0; g < factors.size(); ++g) EXPECT_EQ(t.factors[g], factors[g]) << d;
}

} // namespace

TEST(SpacingTerms, RepeatedSpacingsAreKeptAndGiveTheirOwnTerms) {
    FormFactorTable ff = GaussianFactors();
    StructureFactorTables tables = PrepareStructureFactors(TwoElements(), 2, 2, 2);
    SpacingTermsStore store = MakeSpacingTermsStore(tables, ff, 1.5418f, 2);
    ASSERT_EQ(store.groups, 2u);
    // 3000 distinct spacings, each asked for three times (more than the trial of 4096
    // look-ups): the store keeps them; some do not diffract (d < lambda / 2).
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 3000; ++i) {
            float d = 0.5f + 0.001f * static_cast<float>(i);
            ExpectTermsOf(TermsOfSpacing(store, d), tables, ff, d, 1.5418f, 2);
        }
    EXPECT_TRUE(store.keeping);
    EXPECT_EQ(store.used, 3000u);
    // A spacing of 0 (no cell) does not diffract.
    EXPECT_EQ(TermsOfSpacing(store, 0.0f).theta, NotDiffracting);
}

TEST(SpacingTerms, SpacingsThatNeverComeAgainAreNotKept) {
    FormFactorTable ff = GaussianFactors();
    StructureFactorTables tables = PrepareStructureFactors(TwoElements(), 2, 2, 2);
    SpacingTermsStore store = MakeSpacingTermsStore(tables, ff, 0.7107f, 1);
    for (int i = 0; i < 10000; ++i) {
        float d = 0.3f + 0.0007f * static_cast<float>(i);
        ExpectTermsOf(TermsOfSpacing(store, d), tables, ff, d, 0.7107f, 1);
    }
    EXPECT_FALSE(store.keeping);
    EXPECT_TRUE(store.keys.empty());
}
