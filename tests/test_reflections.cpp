// Reflections and intensities: spacings, Bragg angles, allowed triples, structure factors,
// the selections of the methods, the intensities and the list order.
#include "diffraction/intensities.h"
#include "diffraction/reflection_conditions.h"
#include "diffraction/reflection_geometry.h"
#include "diffraction/reflections.h"
#include "diffraction/structure_factor.h"
#include "support/crystal_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <tuple>

using namespace lambro;

namespace {

using Triple = std::tuple<int, int, int>;

using lambro::testing::Cell;
using lambro::testing::GaussianFactors;

// A cubic cell of edge a, with all angles 90.
CrystalStructure CubicCell(float a) { return Cell(a, a, a, 90, 90, 90); }

// Only the atomic number and the fractional coordinates are set; every other field keeps its
// default.
AtomSite Atom(int z, float x, float y, float zc) {
    AtomSite a;
    a.atomic_number = z;
    a.x = x;
    a.y = y;
    a.z = zc;
    return a;
}

// A form-factor table in which element z scatters with the constant f.
FormFactorTable ConstantFactors(std::map<int, float> f) {
    // Only the fc entry of each listed element is set, so every other element keeps its default
    // entry.
    FormFactorTable t;
    for (auto [z, value] : f) t.element[z].fc = value;
    return t;
}

// The lattice code goes into the Classhkl slot, and each given class code goes to index cls - 1.
// Every other slot is 0, a code that ClassCodes shows always holds.
SpaceGroupInfo Group(int lattice, std::map<int, int> classCodes = {}) {
    SpaceGroupInfo g;
    g.conditions.fill(0);
    g.conditions[Classhkl - 1] = lattice;
    for (auto [cls, code] : classCodes) g.conditions[static_cast<std::size_t>(cls - 1)] = code;
    return g;
}

// Only the index limits are set. The Laue tests rely on the defaults of the other settings, among
// them the tube voltage.
ExperimentSettings Limits(int n) {
    ExperimentSettings s;
    s.h_max = s.k_max = s.l_max = n;
    return s;
}

// Every method slot gets λ, so a test can pick any method without matching slots.
MethodWavelengths Wavelengths(float lambda) {
    MethodWavelengths w{};
    w.fill(lambda);
    return w;
}

// A set merges duplicates and drops list order, so callers compare only which triples are present.
std::set<Triple> Indices(const ReflectionList& list) {
    std::set<Triple> out;
    for (const auto& r : list) out.insert({r.h, r.k, r.l});
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Spacing and Bragg angle
// ---------------------------------------------------------------------------------------

TEST(CellMetric, SpacingsAgreeWithAnIndependentMetric) {
    // Reference spacings from cctbx's unit_cell.d().
    struct Case {
        CrystalStructure cell;
        int h, k, l;
        double d;
    } cases[] = {
        {CubicCell(4), 1, 0, 0, 4.0},
        {CubicCell(4), 1, 1, 1, 2.309401},
        {CubicCell(4), -1, 1, 0, 2.828427},
        {Cell(3, 3, 5, 90, 90, 120), 1, 0, 0, 2.598076},
        {Cell(3, 3, 5, 90, 90, 120), 0, 0, 1, 5.0},
        {Cell(3, 3, 5, 90, 90, 120), 1, 1, 2, 1.286239},
        {Cell(5.1f, 6.2f, 7.3f, 81, 97, 106), 1, 0, 0, 4.885542},
        {Cell(5.1f, 6.2f, 7.3f, 81, 97, 106), 1, 2, 3, 1.703049},
        {Cell(5.1f, 6.2f, 7.3f, 81, 97, 106), -2, 1, -1, 2.265478},
        {Cell(5.1f, 6.2f, 7.3f, 81, 97, 106), 3, -3, 2, 1.276421},
        {Cell(8.5f, 5.2f, 9.9f, 90, 113.5f, 90), 1, 0, 1, 5.008867},
        {Cell(8.5f, 5.2f, 9.9f, 90, 113.5f, 90), -1, 0, 1, 7.598295},
        {Cell(8.5f, 5.2f, 9.9f, 90, 113.5f, 90), 2, 3, -4, 1.410505},
    };
    // The tolerance is relative: 2e-5 × d.
    for (const auto& c : cases)
        EXPECT_NEAR(DSpacing(c.cell, c.h, c.k, c.l), c.d, 2e-5 * c.d)
            << c.h << " " << c.k << " " << c.l;
    // A cell that is no cell gives no spacing.
    EXPECT_EQ(DSpacing(CubicCell(4), 0, 0, 0), 0.0f);
    // A zero edge length gives 0.
    EXPECT_EQ(DSpacing(Cell(0, 4, 4, 90, 90, 90), 1, 0, 0), 0.0f);
    // The angles 60, 60 and 150 cannot close a cell (60 + 60 < 150), and this gives 0 as well.
    EXPECT_EQ(DSpacing(Cell(4, 4, 4, 60, 60, 150), 1, 0, 0), 0.0f);
}

TEST(CellMetric, BraggAngles) {
    const float lambda = 1.540562f;
    struct Case {
        float d;
        float theta; // radians, or NotDiffracting
    } cases[] = {
        {0.7f, NotDiffracting},     // lambda / 2d > 1
        {lambda / 2, 1.570796327f}, // exactly 90 degrees
        {lambda, 0.5235987756f},    // 30 degrees
        {4.0f, std::asin(lambda / 8.0f)}, {0.0f, NotDiffracting}, {-1.0f, NotDiffracting},
    };
    // θ = asin(λ / 2d). For d = λ that is asin(0.5), 30 degrees. λ / 2d above 1, a zero d or a
    // negative d gives NotDiffracting.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(BraggAngle(c.d, lambda), c.theta) << c.d;
    // A NaN wavelength also gives NotDiffracting rather than NaN.
    EXPECT_EQ(BraggAngle(4.0f, std::nanf("")), NotDiffracting);
}

// ---------------------------------------------------------------------------------------
// Allowed reflections
// ---------------------------------------------------------------------------------------

TEST(ReflectionConditions, IndexClasses) {
    struct Case {
        int h, k, l, cls;
    } cases[] = {
        {0, 0, 0, 0},   {0, 0, 3, 1},     {0, -2, 0, 2}, {0, 1, 2, 3},   {0, 1, -1, 3},
        {4, 0, 0, 4},   {1, 0, 2, 5},     {1, 0, -1, 5}, {1, 2, 0, 6},   {1, -1, 0, 6},
        {1, 2, 3, 7},   {1, -2, 3, 7},    {0, 2, 2, 8},  {-3, -3, 0, 9}, {1, 1, 2, 10},
        {1, 1, -1, 10}, {2, 0, 2, 11},    {1, 2, 2, 12}, {-1, 2, 2, 12}, {2, 1, 2, 13},
        {2, 2, 2, 14},  {-1, -1, -1, 14},
    };
    // Signs count: -3 -3 0 is class 9 while 1 -1 0 is class 6, and 0 1 -1 is class 3 rather than
    // 8.
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyIndices(c.h, c.k, c.l), c.cls) << c.h << " " << c.k << " " << c.l;
    // Every triple other than 0 0 0 falls into exactly one class 1..14.
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k)
            for (int l = -3; l <= 3; ++l) {
                // Every triple in the -3..3 box is checked, not only the listed cases.
                int cls = ClassifyIndices(h, k, l);
                if (h || k || l) {
                    EXPECT_TRUE(cls >= 1 && cls <= 14);
                }
            }
}

// Code 0 holds for every triple. Codes past the last one used (29) and negative codes hold for
// none.
TEST(ReflectionConditions, ClassCodes) {
    struct Case {
        int code, h, k, l;
        bool holds;
    } cases[] = {
        {0, 1, 1, 1, true},   {1, 2, 1, 1, true},   {1, -1, 0, 0, false}, {2, 1, -2, 1, true},
        {2, 1, 1, 1, false},  {3, 0, 0, 3, false},  {4, 0, 1, 1, true},   {5, 1, 0, 2, false},
        {6, 1, -1, 0, true},  {7, 1, 2, 3, true},   {8, 0, 1, 3, true},   {8, 0, 1, 1, false},
        {9, 3, 0, -7, true},  {10, 2, 1, 0, false}, {11, 1, 0, 2, true},  {11, 1, 0, 1, false},
        {12, 1, 0, 2, true},  {12, 1, 0, 4, false}, {13, 1, 1, 2, true},  {13, 1, 1, 1, false},
        {14, -1, 1, 1, true}, {14, 1, 1, 1, false}, {15, 1, -1, 1, true}, {15, 1, 1, 1, false},
        {16, -4, 0, 0, true}, {16, 2, 0, 0, false}, {17, 0, 8, 0, true},  {18, 0, 0, -3, true},
        {18, 0, 0, 2, false}, {19, 0, 0, 2, false}, {20, 0, 0, 6, true},  {20, 0, 0, 3, false},
        {21, 3, -2, 1, true}, {21, 1, 2, 0, false}, {22, 1, 2, 0, true},  {23, 1, 2, 0, true},
        {23, 1, 0, 0, false}, {24, 2, 1, 0, true},  {25, 2, 1, 0, true},  {25, 1, 1, 0, false},
        {26, 2, 2, 1, true},  {26, 2, 1, 2, false}, {27, 1, 2, 2, true},  {28, 2, 1, 2, true},
        {28, 2, 2, 1, false}, {29, 0, 0, 2, false}, {-1, 0, 0, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassConditionHolds(c.code, c.h, c.k, c.l), c.holds)
            << "code " << c.code << ": " << c.h << " " << c.k << " " << c.l;
}

// The lattice code sits in the Classhkl slot. The R cases fit -h + k + l = 3n for obverse (-1 + 0
// + 2 = 1 fails? no: 1 + 0 + 2 = 3 holds; -1 + 0 + 0 = -1 fails) and h - k + l = 3n for reverse (1
// - 0 + 2 = 3 holds; -1 + 2 = 1 fails).
TEST(ReflectionConditions, LatticeAndClassCodesTogether) {
    struct Case {
        SpaceGroupInfo group;
        int h, k, l;
        bool allowed;
    } cases[] = {
        // I lattice
        {Group(LatticeI), 1, 0, 0, false},
        {Group(LatticeI), 1, 1, 0, true},
        {Group(LatticeI), 2, 0, 0, true},
        // P lattice with l = 2n on h0l: only class 5 is affected
        {Group(LatticeP, {{Classh0l, 3}}), 1, 0, 3, false},
        {Group(LatticeP, {{Classh0l, 3}}), 1, 0, 2, true},
        {Group(LatticeP, {{Classh0l, 3}}), 1, 2, 3, true},
        {Group(LatticeP, {{Classh0l, 3}}), 1, 0, 1, true},
        // F lattice: all even or all odd
        {Group(LatticeF), 1, 1, 1, true},
        {Group(LatticeF), 2, 0, 0, true},
        {Group(LatticeF), 1, 0, 0, false},
        {Group(LatticeF), 2, 1, 0, false},
        // A, B, C
        {Group(LatticeA), 1, 1, 1, true},
        {Group(LatticeA), 1, 1, 0, false},
        {Group(LatticeB), 1, 0, 1, true},
        {Group(LatticeB), 1, 1, 0, false},
        {Group(LatticeC), 1, 1, 0, true},
        {Group(LatticeC), 1, 0, 1, false},
        // R obverse and reverse: the lattice test alone decides, class codes are ignored
        {Group(LatticeRObverse, {{Class00l, 1}}), 0, 0, 3, true},
        {Group(LatticeRObverse), 1, 0, 0, false},
        {Group(LatticeRObverse), 1, 0, 1, true},
        {Group(LatticeRObverse), -1, 0, 2, true},
        {Group(LatticeRReverse), 1, 0, 2, true},
        {Group(LatticeRReverse), -1, 0, 2, false},
        {Group(LatticeOrdered), 3, 2, 1, true},
        {Group(LatticeOrdered), 1, 2, 3, false},
        // Codes that are not lattices allow nothing
        {Group(1), 1, 0, 0, false},
        {Group(3), 2, 2, 2, false},
        {Group(99), 2, 2, 2, false},
        // 0 0 0 is never a reflection
        {Group(LatticeP), 0, 0, 0, false},
    };
    // conditions[6] is the Classhkl slot (index Classhkl - 1), so the message shows the lattice
    // code.
    for (const auto& c : cases)
        EXPECT_EQ(ReflectionAllowed(c.group, c.h, c.k, c.l), c.allowed)
            << "lattice " << c.group.conditions[6] << ": " << c.h << " " << c.k << " " << c.l;
}

// ---------------------------------------------------------------------------------------
// Structure factors
// ---------------------------------------------------------------------------------------

TEST(StructureFactors, OneAtomAtTheOriginGivesItsScatteringFactor) {
    // For one atom at the origin every phase is 1, so |F| equals that atom's scattering factor at
    // s = sin θ / λ.
    AtomList atoms = {Atom(8, 0, 0, 0)};
    FormFactorTable ff = GaussianFactors();
    CrystalStructure cell = Cell(4.1f, 5.3f, 6.2f, 90, 100, 90);
    SpaceGroupInfo group = Group(LatticeP);
    CrystalView crystal{cell, atoms, group, ff};
    // In Laue mode the λ passed in is not used: λ comes from the default voltage. All 7³ - 1 = 342
    // triples of this large cell diffract.
    auto list = ComputeReflections(crystal, 1, Limits(3), Wavelengths(1.0f));
    ASSERT_EQ(list.size(), 7u * 7 * 7 - 1);
    const float lambda = LaueWavelength(30);
    for (const auto& r : list) {
        float s = std::sin(r.theta) / lambda;
        EXPECT_NEAR(r.f, std::fabs(ScatteringFactor(ff, 8, s * s)), 1e-5f);
        // sin(theta) / lambda is 1 / 2d
        EXPECT_NEAR(s, 1.0f / (2.0f * r.d), 1e-5f);
    }
}

TEST(StructureFactors, BodyCentredPair) {
    // There are two equal atoms at 0 and ½ ½ ½ in a P group. F = f(1 + (-1)^(h+k+l)), which is 2 ×
    // 20 = 40 for an even sum and 0 for an odd one, so the zeros come from the sum and not from
    // the lattice test.
    AtomList atoms = {Atom(26, 0.5f, 0.5f, 0.5f), Atom(26, 0, 0, 0)};
    FormFactorTable ff = ConstantFactors({{26, 20.0f}});
    CrystalStructure cell = CubicCell(2.87f);
    SpaceGroupInfo group = Group(LatticeP);
    CrystalView crystal{cell, atoms, group, ff};
    auto list = ComputeReflections(crystal, 1, Limits(4), Wavelengths(1.0f));
    ASSERT_FALSE(list.empty());
    for (const auto& r : list) {
        if ((r.h + r.k + r.l) % 2 == 0)
            EXPECT_NEAR(r.f, 40.0f, 1e-4f) << r.h << r.k << r.l;
        else
            EXPECT_NEAR(r.f, 0.0f, 1e-4f) << r.h << r.k << r.l;
    }
}

TEST(StructureFactors, TablesAgreeWithTheDirectSum) {
    // A low-symmetry cell of several elements; every triple up to 7 compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    AtomList atoms;
    for (int i = 0; i < 61; ++i)
        atoms.push_back(Atom(i % 3 == 0 ? 6 : 8, unit(random), unit(random), unit(random)));
    FormFactorTable ff = GaussianFactors();
    // The tables reach 7, 6 and 7, exactly the box compared below.
    StructureFactorTables tables = PrepareStructureFactors(atoms, 7, 6, 7);
    // F(0 0 0) is the sum of all f(0). It sets the scale of the tolerance.
    float f000 = StructureFactor(atoms, ff, 0, 0, 0, 0, 1);
    float worst = 0;
    for (int h = -7; h <= 7; ++h)
        for (int k = -6; k <= 6; ++k)
            for (int l = -7; l <= 7; ++l) {
                // θ is an arbitrary angle, not a Bragg angle; both sums are given the same θ, so
                // only the phase handling is compared.
                float theta = 0.05f * static_cast<float>(std::abs(h) + std::abs(k) + std::abs(l));
                float fast = StructureFactorAmplitude(tables, ff, h, k, l, theta, 1.2f);
                float direct = StructureFactor(atoms, ff, h, k, l, theta, 1.2f);
                worst = std::max(worst, std::fabs(fast - direct));
            }
    EXPECT_LT(worst, 2e-6f * f000);
    // Beyond the prepared limits the direct sum answers.
    EXPECT_FLOAT_EQ(StructureFactorAmplitude(tables, ff, 9, -8, 11, 0.3f, 1.2f),
                    StructureFactor(atoms, ff, 9, -8, 11, 0.3f, 1.2f));
}

TEST(StructureFactors, EqualSpacingsKeepTheirOwnStructureFactors) {
    // Cubic 3 0 0 and 2 2 1 share d = a/3; with atoms off the special positions their |F|
    // differ and each listed |F| is the triple's own.
    AtomList atoms = {Atom(8, 0.1f, 0.2f, 0.35f), Atom(6, 0, 0, 0)};
    FormFactorTable ff = GaussianFactors();
    CrystalStructure cell = CubicCell(5);
    SpaceGroupInfo group = Group(LatticeP);
    CrystalView crystal{cell, atoms, group, ff};
    // Powder at λ 1.540562 over the box to 3.
    auto list = ComputeReflections(crystal, 2, Limits(3), Wavelengths(1.540562f));
    std::map<Triple, float> f;
    for (const auto& r : list) {
        f[{r.h, r.k, r.l}] = r.f;
        // Each listed |F| must match the direct sum for its own triple, even when another triple
        // shares its spacing.
        EXPECT_NEAR(r.f, StructureFactor(atoms, ff, r.h, r.k, r.l, r.theta, 1.540562f), 1e-4f);
    }
    ASSERT_TRUE(f.count({3, 0, 0}) && f.count({2, 2, 1}));
    // Friedel mates agree.
    EXPECT_GT(std::fabs(f[{3, 0, 0}] - f[{2, 2, 1}]), 0.5f);
    // Every listed triple has its inverse listed too, with |F| within 1e-5.
    for (const auto& [t, value] : f) {
        auto [h, k, l] = t;
        ASSERT_TRUE(f.count({-h, -k, -l}));
        EXPECT_NEAR(value, (f[{-h, -k, -l}]), 1e-5f);
    }
}

TEST(StructureFactors, NoAtomsGiveZeroForEveryTriple) {
    AtomList atoms;
    FormFactorTable ff;
    CrystalStructure cell = CubicCell(3);
    SpaceGroupInfo group = Group(LatticeP);
    CrystalView crystal{cell, atoms, group, ff};
    // With no atoms, all 5³ - 1 = 124 triples in the box are still listed, each with F 0.
    auto list = ComputeReflections(crystal, 1, Limits(2), Wavelengths(1.0f));
    EXPECT_EQ(list.size(), 124u);
    for (const auto& r : list) EXPECT_EQ(r.f, 0.0f);
}

// ---------------------------------------------------------------------------------------
// Selections of the methods
// ---------------------------------------------------------------------------------------

TEST(ComputeReflections, ListRunsFromTheLastListedToTheFirst) {
    AtomList atoms = {Atom(6, 0, 0, 0)};
    FormFactorTable ff = GaussianFactors();
    CrystalStructure cell = CubicCell(3);
    SpaceGroupInfo group = Group(LatticeI);
    CrystalView crystal{cell, atoms, group, ff};
    auto list = ComputeReflections(crystal, 1, Limits(2), Wavelengths(1.0f));
    ASSERT_EQ(list.size(), 62u); // h + k + l even, 0 0 0 left out
    // Number 1 is -2 -2 -2, the first triple enumerated, and it sits at the back of the list.
    EXPECT_EQ(list.back().number, 1);
    EXPECT_EQ(Triple(list.back().h, list.back().k, list.back().l), Triple(-2, -2, -2));
    EXPECT_EQ(list.front().number, 62);
    EXPECT_EQ(Triple(list.front().h, list.front().k, list.front().l), Triple(2, 2, 2));
    // Numbers descend by one along the list, the enumeration ascending h, then k, then l.
    for (std::size_t i = 1; i < list.size(); ++i) {
        EXPECT_EQ(list[i].number, list[i - 1].number - 1);
        // Tuples compare h first, then k, then l, so each entry must come strictly before the
        // previous one in enumeration order.
        EXPECT_LT(Triple(list[i].h, list[i].k, list[i].l),
                  Triple(list[i - 1].h, list[i - 1].k, list[i - 1].l));
    }
}

TEST(ComputeReflections, LaueTakesTheShortestWavelengthOfTheTube) {
    AtomList atoms = {Atom(6, 0, 0, 0)};
    FormFactorTable ff = GaussianFactors();
    CrystalStructure cell = CubicCell(1.0f);
    SpaceGroupInfo group = Group(LatticeP);
    CrystalView crystal{cell, atoms, group, ff};
    ExperimentSettings s = Limits(3);
    // 30 kV: lambda = 0.41327 A, so d >= 0.2066 A diffracts: every triple to 3 but the
    // eight +-3 +-3 +-3 (d = 1/sqrt(27) = 0.192 A).
    auto list = ComputeReflections(crystal, 1, s, Wavelengths(1.0f));
    EXPECT_EQ(list.size(), 7u * 7 * 7 - 1 - 8);
    EXPECT_EQ(Indices(list).count({3, 3, 3}), 0u);
    EXPECT_EQ(Indices(list).count({3, 3, 2}), 1u);
    s.voltage = 5; // lambda = 2.48 A: only d >= 1.24 A diffracts, none here
    EXPECT_TRUE(ComputeReflections(crystal, 1, s, Wavelengths(1.0f)).empty());
    s.voltage = 0; // no wavelength: nothing is listed
    EXPECT_TRUE(ComputeReflections(crystal, 1, s, Wavelengths(1.0f)).empty());
    // A negative voltage also lists nothing.
    s.voltage = -30;
    EXPECT_TRUE(ComputeReflections(crystal, 1, s, Wavelengths(1.0f)).empty());
}

TEST(ComputeReflections, PowderWindows) {
    const float lambda = 1.540562f;
    struct Case {
        // The cases check both windows on 1 0 0. At a = λ, θ = 30 degrees and 2θ = 60, which the
        // upper limit still admits; 65 and 9.8 fall outside, 10.01 inside. In the d window 1–3, d
        // 3.0 and 1.0 are listed while 0.9 and 3.1 are not.
        float a; // cubic P cell; the first reflection 1 0 0 has d = a
        int theta_or_d;
        float lo, hi; // window
        bool listed;  // is 1 0 0 listed?
    } cases[] = {
        {lambda, 0, 10, 60, true},                                           // 2theta = 60
        {lambda / (2 * std::sin(32.5f * 0.01745329252f)), 0, 10, 60, false}, // 2theta = 65
        {lambda / (2 * std::sin(5.005f * 0.01745329252f)), 0, 10, 60, true}, // 2theta = 10.01
        {lambda / (2 * std::sin(4.9f * 0.01745329252f)), 0, 10, 60, false},  // 2theta = 9.8
        {0.9f, 1, 1, 3, false},
        {3.0f, 1, 1, 3, true},
        {3.1f, 1, 1, 3, false},
        {1.0f, 1, 1, 3, true},
        {2.0f, 2, 0, 180, false}, // any other selector: nothing
    };
    for (const auto& c : cases) {
        AtomList atoms = {Atom(6, 0, 0, 0)};
        FormFactorTable ff = GaussianFactors();
        CrystalStructure cell = CubicCell(c.a);
        SpaceGroupInfo group = Group(LatticeP);
        CrystalView crystal{cell, atoms, group, ff};
        ExperimentSettings s = Limits(1);
        s.f_min = 0;
        s.theta_or_d = c.theta_or_d;
        // Both windows get the same limits, so theta_or_d alone decides which one is applied.
        s.tt_min = s.d_min = c.lo;
        s.tt_max = s.d_max = c.hi;
        auto list =
            ComputeReflections(crystal, 2, s, Wavelengths(c.theta_or_d == 1 ? 0.7f : lambda));
        EXPECT_EQ(Indices(list).count({1, 0, 0}), c.listed ? 1u : 0u)
            << "a " << c.a << " window " << c.lo << "-" << c.hi;
    }
}

TEST(ComputeReflections, PowderSkipsWeakReflectionsAndLaueKeepsThem) {
    // Two equal atoms at 0 and ½ ½ ½ give |F| ≈ 0 for an odd h + k + l. Powder drops these under
    // its default |F| threshold, while Laue keeps 1 0 0.
    AtomList atoms = {Atom(6, 0.5f, 0.5f, 0.5f), Atom(6, 0, 0, 0)};
    FormFactorTable ff = GaussianFactors();
    CrystalStructure cell = CubicCell(4);
    SpaceGroupInfo group = Group(LatticeP);
    CrystalView crystal{cell, atoms, group, ff};
    ExperimentSettings s = Limits(2);
    auto powder = ComputeReflections(crystal, 2, s, Wavelengths(1.540562f));
    for (const auto& r : powder) EXPECT_EQ((r.h + r.k + r.l) % 2, 0); // odd ones are |F| ~ 0
    auto laue = ComputeReflections(crystal, 1, s, Wavelengths(1.540562f));
    EXPECT_EQ(Indices(laue).count({1, 0, 0}), 1u);
}

TEST(ComputeReflections, LayerSelection) {
    AtomList atoms = {Atom(6, 0.1f, 0.2f, 0.3f)};
    FormFactorTable ff = GaussianFactors();
    CrystalStructure cell = CubicCell(4);
    SpaceGroupInfo group = Group(LatticeP);
    CrystalView crystal{cell, atoms, group, ff};
    const MethodWavelengths w = Wavelengths(0.7093f);
    // For bare triples, "3 0 0" with L 2 keeps h = 2 and "0 2 0" with L 0 keeps k = 0. "1 1 0"
    // gives the zero layer for L 0 and for L 3 alike, and any L of ±21 gives nothing. In brackets,
    // [0 0 2] with L 2 keeps 2l = 2, that is l = 1.
    struct Case {
        int method;
        std::string orientation;
        int layer;
        std::function<bool(int, int, int)> in_layer;
    } cases[] = {
        {5, "0 0 1", 1, [](int, int, int l) { return l == 1; }},
        {5, "0 0 1", -2, [](int, int, int l) { return l == -2; }},
        {5, "0 2 0", 0, [](int, int k, int) { return k == 0; }},
        {5, "3 0 0", 2, [](int h, int, int) { return h == 2; }},
        {5, "0 0 1", 21, [](int, int, int) { return false; }},
        {5, "0 0 1", -21, [](int, int, int) { return false; }},
        {5, "1 1 0", 0, [](int h, int k, int) { return h + k == 0; }},
        {5, "1 1 0", 3, [](int h, int k, int) { return h + k == 0; }},
        {5, "1 1 0", 21, [](int, int, int) { return false; }},
        {5, "1 1 1", 0, [](int h, int k, int l) { return h + k + l == 0; }},
        // Weissenberg leaves out the reflections on the rotation axis.
        {3, "0 0 1", 0, [](int h, int k, int l) { return l == 0 && (h || k); }},
        {3, "0 0 1", 2, [](int h, int k, int l) { return l == 2 && (h || k); }},
        {3, "1 0 0", 1, [](int h, int k, int l) { return h == 1 && (k || l); }},
        {3, "1 1 0", 0, [](int h, int k, int) { return h + k == 0; }},
        // A direction [u v w] takes the layer h u + k v + l w = L; a plane normal the zero
        // layer.
        {5, "[1 1 0]", 1, [](int h, int k, int) { return h + k == 1; }},
        {5, "[1 -1 2]", -2, [](int h, int k, int l) { return h - k + 2 * l == -2; }},
        {5, "[0 0 2]", 2, [](int, int, int l) { return l == 1; }},
        {5, "[1 1 0]", 21, [](int, int, int) { return false; }},
        {5, "(1 1 1)", 2, [](int h, int k, int l) { return h + k + l == 0; }},
        {3, "[1 1 0]", 2, [](int h, int k, int l) { return h + k == 2 && !(h == 1 && l == 0); }},
        {3, "(0 0 1)", 0, [](int, int, int l) { return l == 0; }},
    };
    for (const auto& c : cases) {
        ExperimentSettings s = Limits(3);
        // Both methods' fields get the same orientation and layer, so a case only has to choose
        // the method.
        s.prec_orient_s = s.weiss_orient_s = c.orientation;
        s.prec_ord = s.weiss_ord = c.layer;
        std::set<Triple> expected;
        for (int h = -3; h <= 3; ++h)
            for (int k = -3; k <= 3; ++k)
                for (int l = -3; l <= 3; ++l)
                    if ((h || k || l) && c.in_layer(h, k, l)) expected.insert({h, k, l});
        auto list = ComputeReflections(crystal, c.method, s, w);
        EXPECT_EQ(Indices(list), expected)
            << "method " << c.method << " u " << c.orientation << " L " << c.layer;
        if (!list.empty()) {
            // Numbering counts only the selected reflections, so a non-empty selection still ends
            // with number 1.
            EXPECT_EQ(list.back().number, 1);
        }
    }
}

TEST(ComputeReflections, ProgressIsShownInOrder) {
    AtomList atoms = {Atom(6, 0, 0, 0)};
    FormFactorTable ff = GaussianFactors();
    CrystalStructure cell = CubicCell(3);
    SpaceGroupInfo group = Group(LatticeP);
    CrystalView crystal{cell, atoms, group, ff};
    std::vector<std::string> seen;
    ReflectionProgress progress;
    // Messages are recorded in call order. The graph callback is set up, but "graph" is not in the
    // expected sequence, so powder must not call it here.
    progress.show_status = [&](const std::string& s) { seen.push_back("show " + s); };
    progress.hide_status = [&] { seen.push_back("hide"); };
    progress.draw_reflection_graph = [&] { seen.push_back("graph"); };
    ComputeReflections(crystal, 2, Limits(1), Wavelengths(1.5f), progress);
    EXPECT_EQ(seen, (std::vector<std::string>{"show Calculating Structure Factors", "hide",
                                              "show Calculating Intensities !", "hide"}));
    // Without a screen the computation runs all the same.
    EXPECT_FALSE(ComputeReflections(crystal, 2, Limits(1), Wavelengths(1.5f)).empty());
    // The rotation method has no reflections.
    EXPECT_TRUE(ComputeReflections(crystal, 4, Limits(1), Wavelengths(1.5f)).empty());
}

TEST(ComputeReflections, LimitsBeyondTheIndexRangeAreHeldAt127) {
    AtomList atoms = {Atom(6, 0, 0, 0)};
    FormFactorTable ff = GaussianFactors();
    CrystalStructure cell = CubicCell(3);
    SpaceGroupInfo group = Group(LatticeP);
    CrystalView crystal{cell, atoms, group, ff};
    ExperimentSettings s;
    // h_max 30000 is held at 127, and a k_max of 0 and an l_max of -5 both leave only 0. The
    // result is h from -127 to 127 without 0: 254 triples.
    s.h_max = 30000;
    s.k_max = 0;
    s.l_max = -5;
    s.theta_or_d = 1;
    s.d_min = 0;
    s.d_max = 100;
    s.f_min = 0;
    // λ 0.01 keeps even d = 3 / 127 ≈ 0.0236 diffracting (0.01 / 0.047 < 1), and the d window 0 to
    // 100 holds all of them.
    auto list = ComputeReflections(crystal, 2, s, Wavelengths(0.01f));
    EXPECT_EQ(list.size(), 254u);
    EXPECT_EQ(list.front().h, 127);
    EXPECT_EQ(list.back().h, -127);
}

// ---------------------------------------------------------------------------------------
// Intensities
// ---------------------------------------------------------------------------------------

// A whole structure from the text of its cell file: the face-centred lattice of rock salt
// leaves only reflections whose indices are all even or all odd, and 200 is the strongest.
TEST(ComputeReflections, RockSaltFromItsCellFile) {
    // The lines are the cell parameters, the atom count, one line per atom and the space-group
    // number 225.
    const LoadedStructure nacl =
        lambro::testing::LoadCellText("CELL   5.64  5.64  5.64  90  90  90\r\n"
                                      "NATOM  2\r\n"
                                      "Na    11  0    0    0    0.5\r\n"
                                      "Cl    17  0.5  0.5  0.5  0.5\r\n"
                                      "RGNR   225\r\n");
    const ReflectionList list = lambro::testing::ReflectionsOf(nacl, PowderMethod);
    ASSERT_FALSE(list.empty());
    int strongest = 0;
    for (const Reflection& r : list) {
        // & 1 counts a negative odd index as odd too, since -1 & 1 is 1.
        const int odd = (r.h & 1) + (r.k & 1) + (r.l & 1);
        EXPECT_TRUE(odd == 0 || odd == 3) << r.h << " " << r.k << " " << r.l;
        // A 200-type reflection has h² + k² + l² = 4.
        if (r.rel_intensity == 100) strongest = r.h * r.h + r.k * r.k + r.l * r.l;
    }
    EXPECT_EQ(strongest, 4); // a 200-type reflection
}

TEST(Intensities, LorentzPolarisationOfEachMethod) {
    const float theta = 0.3f;
    // θ = 0.3 gives single ≈ (1 + 0.6812) / 0.5646 ≈ 2.977 and powder ≈ 1.6812 / (0.0873 × 0.9553)
    // ≈ 20.15.
    double c2 = std::cos(0.6), s = std::sin(0.3);
    float single = static_cast<float>((1 + c2 * c2) / std::sin(0.6));
    float powder = static_cast<float>((1 + c2 * c2) / (s * s * std::cos(0.3)));
    // Laue, Weissenberg and precession share the single-crystal factor, while powder has its own.
    for (int method : {1, 3, 5}) EXPECT_FLOAT_EQ(LorentzPolarisation(theta, method), single);
    EXPECT_FLOAT_EQ(LorentzPolarisation(theta, 2), powder);
}

TEST(Intensities, RelativeIntensities) {
    // theta = 45 degrees: the single-crystal factor is (1 + 0) / 1 = 1, so intensity = f^2.
    const float t45 = 0.7853981634f;
    struct Case {
        std::vector<float> f;
        std::vector<int> percent;
    } cases[] = {
        {{std::sqrt(0.5f), std::sqrt(0.25f)}, {50, 25}}, // the largest is 0.5: not 100
        {{3.0f, 1.5f, 0.0f}, {100, 25, 0}},
        {{2.0f, std::sqrt(0.5f) * 2.0f}, {100, 50}},
        {{10.0f, 7.912f}, {100, 63}}, // 62.6 per cent is rounded up
        {{10.0f, 6.116f}, {100, 37}}, // 37.4 per cent
        {{}, {}},
    };
    for (const auto& c : cases) {
        ReflectionList list;
        for (float f : c.f) {
            Reflection r;
            r.f = f;
            r.theta = t45;
            list.push_back(r);
        }
        // Method 1 uses the single-crystal factor, which is 1 at 45 degrees.
        ComputeIntensities(list, 1);
        ASSERT_EQ(list.size(), c.percent.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_NEAR(list[i].intensity, c.f[i] * c.f[i], 1e-5f);
            EXPECT_EQ(list[i].rel_intensity, c.percent[i]) << "f " << c.f[i];
        }
    }
}
