// The orientation text in its three forms: what is read and what is refused, the axis each
// form turns onto +z measured against a lattice built independently, the unchanged
// rotation of every text for right-angled cells, and the layer rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "diffraction/orientation_text.h"
#include "support/crystal_fixtures.h"
#include "support/lattice_reference.h"

namespace lambro {
namespace {

using testing::Cell;
using testing::ReferenceLatticeOf;
using testing::Vec;

// Reads orientation texts with ReadOrientationText and OrientationOf, turns them into unit axes
// with OrientationAxis or full rotations with PhotographOrientation, and checks layer membership
// with LayerRuleOf, LayerTakes and LiesOnCameraAxis. Every geometric check runs on matrices from
// BuildCellMatrices and is measured against ReferenceLatticeOf, so two separate constructions must
// agree. The three cells defined here all have an angle off 90 degrees, so their direct and
// reciprocal directions differ. A mix-up between direct, reciprocal and Cartesian frames therefore
// shows up as an angle.
const CrystalStructure Quartz = Cell(4.916f, 4.916f, 5.4054f, 90, 90, 120);
const CrystalStructure Monoclinic = Cell(5.6f, 7.9f, 6.3f, 90, 104.5f, 90);
const CrystalStructure Triclinic = Cell(5.1f, 6.2f, 7.3f, 81.2f, 95.4f, 103.7f);

// Each text is read into a record holding 7s in its three numbers. The table shows that signs,
// exponents, a leading or trailing dot, and blanks around the text and inside brackets are all
// accepted. single_axis is set only for a Cartesian triple with one non-zero number: "0 -2 0" sets
// it, "1 1 0" and "[ 0 0 1 ]" do not.
TEST(OrientationText, TheThreeFormsAreRead) {
    struct Case {
        const char* text;
        OrientationForm form;
        float x, y, z;
        bool single_axis;
    } cases[] = {
        {"1 0 0", OrientationForm::Cartesian, 1, 0, 0, true},
        {"  0 -2 0 ", OrientationForm::Cartesian, 0, -2, 0, true},
        {"1 1 0", OrientationForm::Cartesian, 1, 1, 0, false},
        {"0.866 .5 0", OrientationForm::Cartesian, 0.866f, 0.5f, 0, false},
        {"+1 2E1 -3.", OrientationForm::Cartesian, 1, 20, -3, false},
        {"[1 1 0]", OrientationForm::Direction, 1, 1, 0, false},
        {"[ 0 0 1 ]", OrientationForm::Direction, 0, 0, 1, false},
        {"[1 -1 2.5]", OrientationForm::Direction, 1, -1, 2.5f, false},
        {"(1 1 1)", OrientationForm::PlaneNormal, 1, 1, 1, false},
        {" (0 0 2)", OrientationForm::PlaneNormal, 0, 0, 2, false},
    };
    for (const Case& c : cases) {
        OrientationText read;
        // No case expects 7, so a number the reader leaves unset shows up as a mismatch.
        read.numbers = {7, 7, 7};
        const Outcome outcome = ReadOrientationText(c.text, read);
        // ASSERT ends the test at the first refusal, so the field checks never run on a record the
        // reader did not fill.
        ASSERT_TRUE(outcome.ok()) << c.text << ": " << outcome.failure;
        EXPECT_EQ(read.form, c.form) << c.text;
        // The comparisons are exact, so "2E1" must read as 20 and "-3." as -3.
        EXPECT_EQ(read.numbers.x, c.x) << c.text;
        EXPECT_EQ(read.numbers.y, c.y) << c.text;
        EXPECT_EQ(read.numbers.z, c.z) << c.text;
        EXPECT_EQ(read.single_axis, c.single_axis) << c.text;
    }
}

// Shape errors all share one message: too few or too many numbers, empty brackets, or commas. A
// bad token is quoted exactly as typed, so "[1 (1 0]" quotes "(1". Magnitudes are bounded on both
// sides, and -0 counts as zero. An unmatched bracket is named by the bracket that is present.
TEST(OrientationText, AnythingElseIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "not 3 numbers, [u v w] or (h k l)"},
        {"1 0", "not 3 numbers, [u v w] or (h k l)"},
        {"1 1 10 15", "not 3 numbers, [u v w] or (h k l)"},
        {"[1 0 0 0]", "not 3 numbers, [u v w] or (h k l)"},
        {"[]", "not 3 numbers, [u v w] or (h k l)"},
        {"1,0,0", "not 3 numbers, [u v w] or (h k l)"},
        {"1 x 0", "\"x\" is not a number"},
        {"1 0 inf", "\"inf\" is not a number"},
        {"1 0 nan", "\"nan\" is not a number"},
        {"[1 (1 0]", "\"(1\" is not a number"},
        {"1E39 0 0", "\"1E39\" is too large"},
        {"0 -2E6 1", "\"-2E6\" is too large"},
        {"1E-9 0 0", "\"1E-9\" is too small"},
        {"0 0 0", "all three numbers are zero"},
        {"[0 0 -0]", "all three numbers are zero"},
        {"[1 0 0", "\"[\" without \"]\""},
        {"(1 1 1]", "\"(\" without \")\""},
        {"1 1 1)", "\")\" without \"(\""},
        {"[", "\"[\" without \"]\""},
    };
    for (const Case& c : cases) {
        OrientationText read;
        read.numbers = {7, 7, 7};
        // Only x is checked, and only for still holding 7. This shows that a refusal writes
        // nothing, even for "1 x 0", whose first number could have been read.
        EXPECT_EQ(ReadOrientationText(c.text, read).failure, c.reason) << c.text;
        EXPECT_EQ(read.numbers.x, 7.0f) << c.text << ": the record is left as it was";
    }
}

// A text that was never read through the dialog, the configuration or the batch is taken as
// the plain triple ParseTriple reads from it.
TEST(OrientationText, ARefusedTextIsTakenAsItsPlainTriple) {
    // OrientationOf does not refuse. "0 0 0" still comes back as a Cartesian zero vector, so a
    // caller holding an unchecked text still gets a record.
    const OrientationText zero = OrientationOf("0 0 0");
    EXPECT_EQ(zero.form, OrientationForm::Cartesian);
    EXPECT_EQ(Length(zero.numbers), 0.0f);
    // From "2 x" the leading 2 is kept, and with one non-zero number the record counts as
    // single-axis.
    const OrientationText partial = OrientationOf("2 x");
    EXPECT_EQ(partial.numbers.x, 2.0f);
    EXPECT_TRUE(partial.single_axis);
    EXPECT_EQ(OrientationOf("[1 1 0]").form, OrientationForm::Direction);
}

// Converts the float Vector3 of the code under test to the reference Vec, so both sides go through
// the same testing::AngleBetween. The 90.0 checks below show the angle is in degrees, which makes
// the 1e-4 limits hundredths of a thousandth of a degree.
double AngleToReference(const Vector3& axis, const Vec& expected) {
    return testing::AngleBetween({axis.x, axis.y, axis.z}, expected);
}

// "[u v w]" is the direction u a + v b + w c; "(h k l)" the normal of the plane, which is
// perpendicular to every lattice row lying in it; for the camera a single-axis triple is the
// crystal axis with its sign, for the beam the Cartesian direction as typed.
TEST(OrientationAxis, EachFormAgainstTheReferenceLattice) {
    // The trace labels a failure by gamma and beta, a pair that differs for each of the three
    // cells.
    for (const CrystalStructure* cell : {&Quartz, &Monoclinic, &Triclinic}) {
        SCOPED_TRACE(std::to_string(cell->gamma) + " " + std::to_string(cell->beta));
        const auto lattice = ReferenceLatticeOf(*cell);
        const CellMatrices matrices = BuildCellMatrices(*cell);
        // Expects the text to read and the resulting axis to have length 1 within 1e-6, then
        // returns it for the angle checks.
        auto axis = [&](const char* text, AxisUse use) {
            OrientationText read;
            EXPECT_TRUE(ReadOrientationText(text, read).ok()) << text;
            const Vector3 u = OrientationAxis(matrices, read, use);
            EXPECT_NEAR(Length(u), 1.0, 1e-6) << text;
            return u;
        };
        // Bracketed forms must give the same axis for beam and camera, and [u v w] must lie along
        // lattice.Direction(u, v, w).
        for (AxisUse use : {AxisUse::Beam, AxisUse::Camera}) {
            EXPECT_LT(AngleToReference(axis("[1 1 0]", use), lattice.Direction(1, 1, 0)), 1e-4);
            EXPECT_LT(AngleToReference(axis("[2 -1 3]", use), lattice.Direction(2, -1, 3)), 1e-4);
            EXPECT_LT(AngleToReference(axis("[0 0 1]", use), lattice.c), 1e-4);
            // (1 1 1) is checked without the reciprocal vector. Its normal must be at 90 degrees
            // to the rows [1 -1 0] and [0 1 -1], which lie in the plane since 1 - 1 + 0 = 0 and 0
            // + 1 - 1 = 0. The sign is then fixed by a positive dot product with a.
            const Vector3 n = axis("(1 1 1)", use);
            const Vec normal{n.x, n.y, n.z};
            for (const Vec& row : {lattice.Direction(1, -1, 0), lattice.Direction(0, 1, -1)})
                EXPECT_NEAR(testing::AngleBetween(normal, row), 90.0, 1e-4);
            EXPECT_GT(testing::DotOf(normal, lattice.Direction(1, 0, 0)), 0); // towards +a
            // (1 -2 1) is compared directly with lattice.Reciprocal(1, -2, 1), which covers a
            // plane with a negative index.
            EXPECT_LT(AngleToReference(axis("(1 -2 1)", use), lattice.Reciprocal(1, -2, 1)), 1e-4);
        }
        // Cartesian triples are where the two uses differ. For the camera, a single-axis triple
        // picks the crystal axis with its sign and ignores its length, so "0 -2 0" gives -b and "0
        // 0 0.5" gives c. For the beam the same text is the Cartesian direction, normalised. A
        // triple with two non-zero numbers, such as "1 1 0", stays Cartesian even for the camera.
        EXPECT_LT(AngleToReference(axis("1 0 0", AxisUse::Camera), lattice.a), 1e-4);
        EXPECT_LT(AngleToReference(axis("0 -2 0", AxisUse::Camera), testing::Scale(-1, lattice.b)),
                  1e-4);
        EXPECT_LT(AngleToReference(axis("0 0 0.5", AxisUse::Camera), lattice.c), 1e-4);
        EXPECT_LT(AngleToReference(axis("1 0 0", AxisUse::Beam), Vec{1, 0, 0}), 1e-4);
        EXPECT_LT(AngleToReference(axis("0 -2 0", AxisUse::Beam), Vec{0, -1, 0}), 1e-4);
        EXPECT_LT(AngleToReference(axis("1 1 0", AxisUse::Camera), Vec{1, 1, 0}), 1e-4);
    }
}

// For a right-angled cell every text gives the rotation of its Cartesian triple, to the last
// bit: the crystal axes are the Cartesian axes, whatever CellMatrix rounds in cos(90).
TEST(OrientationAxis, RightAngledCellsKeepTheRotationOfTheTriple) {
    // Pairs each text with the Cartesian triple whose rotation it must reproduce. A scaled or
    // negative single axis maps to its signed unit ("-3 0 0" to "-1 0 0"), while general triples
    // and bracketed forms map to the same numbers up to length.
    const struct {
        const char* text;
        const char* cartesian;
    } cases[] = {
        {"1 0 0", "1 0 0"},     {"0 1 0", "0 1 0"},   {"0 0 1", "0 0 1"},
        {"-3 0 0", "-1 0 0"},   {"0 -1 0", "0 -1 0"}, {"0 0 -2", "0 0 -1"},
        {"[1 0 0]", "1 0 0"},   {"[0 2 0]", "0 1 0"}, {"(0 0 1)", "0 0 1"},
        {"(-1 0 0)", "-1 0 0"}, {"1 2 3", "1 2 3"},   {"0.5 0 0.5", "0.5 0 0.5"},
    };
    // An orthorhombic, a cubic and a tetragonal cell, so that both unequal and equal edges are
    // covered.
    for (const CrystalStructure& cell :
         {Cell(4, 5, 6, 90, 90, 90), Cell(5.64f, 5.64f, 5.64f, 90, 90, 90),
          Cell(4.5933f, 4.5933f, 2.9592f, 90, 90, 90)}) {
        const CellMatrices matrices = BuildCellMatrices(cell);
        for (const auto& c : cases)
            for (AxisUse use : {AxisUse::Beam, AxisUse::Camera}) {
                // OrientationOf is used rather than ReadOrientationText, so the path for unchecked
                // texts is the one compared. The expected rotation is OrientationOfText applied to
                // the plain Cartesian text.
                const Matrix3 r = PhotographOrientation(matrices, OrientationOf(c.text), use);
                const Matrix3 expected = OrientationOfText(c.cartesian);
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        EXPECT_EQ(r.m[i][j], expected.m[i][j])
                            << c.text << " " << cell.a << " " << i << "," << j;
            }
    }
}

// With layer L, each indexed rule must take exactly the triples whose index sum, weighted by the
// text's numbers, equals L. Examples: "[1 -1 2]" takes h - k + 2l = L, and "[0.5 0.5 0]" takes h +
// k = 2L. A Cartesian single axis keeps only which index counts, so "-2 0 0" at L = -1 takes h =
// -1, not h = 1.
TEST(LayerRule, IndexedLayersAndTheZeroLayer) {
    const CellMatrices matrices = BuildCellMatrices(Triclinic);
    struct Case {
        const char* text;
        int layer;
        bool (*takes)(int h, int k, int l, int layer);
    } cases[] = {
        {"1 0 0", 1, [](int h, int, int, int layer) { return h == layer; }},
        {"-2 0 0", -1, [](int h, int, int, int layer) { return h == layer; }},
        {"0 3 0", 0, [](int, int k, int, int layer) { return k == layer; }},
        {"0 0 1", 2, [](int, int, int l, int layer) { return l == layer; }},
        {"[1 1 0]", 1, [](int h, int k, int, int layer) { return h + k == layer; }},
        {"[1 -1 2]", -2, [](int h, int k, int l, int layer) { return h - k + 2 * l == layer; }},
        {"[0.5 0.5 0]", 1, [](int h, int k, int, int layer) { return h + k == 2 * layer; }},
    };
    for (const auto& c : cases) {
        const OrientationText read = OrientationOf(c.text);
        const LayerRule rule = LayerRuleOf(read);
        // Single-axis Cartesian triples and [u v w] texts give an indexed rule, while the plane
        // normal and the general triple below do not.
        EXPECT_TRUE(rule.indexed) << c.text;
        // LayerTakes receives the camera rotation multiplied by matrices.reciprocal; the later
        // checks build the same product.
        const Matrix3 toCamera = MatrixTimesMatrix(
            PhotographOrientation(matrices, read, AxisUse::Camera), matrices.reciprocal);
        // The grid holds 729 triples, including negative and zero indices. ASSERT stops at the
        // first mismatch, so one wrong rule does not print hundreds of failures.
        for (int h = -4; h <= 4; ++h)
            for (int k = -4; k <= 4; ++k)
                for (int l = -4; l <= 4; ++l)
                    ASSERT_EQ(LayerTakes(rule, toCamera, c.layer, h, k, l),
                              c.takes(h, k, l, c.layer))
                        << c.text << " L " << c.layer << ": " << h << " " << k << " " << l;
    }
    // The zero layer across a plane normal or a general triple: the triples of the plane's
    // zone, whatever L is.
    for (const char* text : {"(1 1 1)", "1 1 0"}) {
        const OrientationText read = OrientationOf(text);
        const LayerRule rule = LayerRuleOf(read);
        EXPECT_FALSE(rule.indexed) << text;
        const Matrix3 toCamera = MatrixTimesMatrix(
            PhotographOrientation(matrices, read, AxisUse::Camera), matrices.reciprocal);
        const auto lattice = ReferenceLatticeOf(Triclinic);
        // The expected heights are measured along the reciprocal vector of (1 1 1) for the plane
        // normal, and along the Cartesian (1, 1, 0) for the general triple.
        const Vec axis = text[0] == '(' ? lattice.Reciprocal(1, 1, 1) : Vec{1, 1, 0};
        int taken = 0;
        for (int h = -4; h <= 4; ++h)
            for (int k = -4; k <= 4; ++k)
                for (int l = -4; l <= 4; ++l) {
                    const Vec g = lattice.Reciprocal(h, k, l);
                    // The projection of the reflection onto the unit axis; the rule is expected to
                    // take a reflection when the absolute height is at most 0.01.
                    const double height = testing::DotOf(g, axis) / testing::Norm(axis);
                    // Triples within 1e-4 of that 0.01 edge could fall on either side through
                    // float rounding in the code under test, so they are not judged.
                    if (std::fabs(std::fabs(height) - 0.01) < 1e-4) continue; // on the edge
                    const bool expected = std::fabs(height) <= 0.01;
                    taken += expected;
                    EXPECT_EQ(LayerTakes(rule, toCamera, 3, h, k, l), expected)
                        << text << ": " << h << " " << k << " " << l;
                }
        // Requiring at least ten taken triples guards against a rule that takes nothing, which
        // would pass every check where the expected value is false.
        EXPECT_GE(taken, 10) << text;
    }
}

// The Weissenberg camera leaves out what lies on its rotation axis: by index rows for a
// Cartesian triple, by geometry for the other forms.
TEST(LayerRule, ReflectionsOnTheRotationAxis) {
    // For a right-angled cell the crystal axes are the Cartesian axes, as the test above shows, so
    // the expected answers can be read off the indices.
    const CrystalStructure cubic = Cell(4, 4, 4, 90, 90, 90);
    const CellMatrices matrices = BuildCellMatrices(cubic);
    auto onAxis = [&](const char* text, int h, int k, int l) {
        const OrientationText read = OrientationOf(text);
        const Matrix3 toCamera = MatrixTimesMatrix(
            PhotographOrientation(matrices, read, AxisUse::Camera), matrices.reciprocal);
        return LiesOnCameraAxis(read, toCamera, h, k, l);
    };
    // A Cartesian single axis takes its whole index row whatever the triple's length or the
    // reflection's sign, so "2 0 0" takes -3 0 0. A neighbouring reflection such as 1 0 2 is not
    // taken.
    EXPECT_TRUE(onAxis("0 0 1", 0, 0, 2));
    EXPECT_FALSE(onAxis("0 0 1", 1, 0, 2));
    EXPECT_TRUE(onAxis("2 0 0", -3, 0, 0));
    EXPECT_TRUE(onAxis("0 1 0", 0, 1, 0));
    // "1 1 0" is a general Cartesian triple with no single index row, so nothing lies on its axis,
    // not even 1 1 0, which in this cubic cell points along it.
    EXPECT_FALSE(onAxis("1 1 0", 1, 1, 0));
    // Bracketed forms go by geometry. [1 1 0] takes 1 1 0 and -2 -2 0, parallel in either sense,
    // but not 2 1 0 or 1 1 1. Likewise (0 0 1) takes 0 0 3 but not 0 1 3.
    EXPECT_TRUE(onAxis("[1 1 0]", 1, 1, 0));
    EXPECT_TRUE(onAxis("[1 1 0]", -2, -2, 0));
    EXPECT_FALSE(onAxis("[1 1 0]", 2, 1, 0));
    EXPECT_FALSE(onAxis("[1 1 0]", 1, 1, 1));
    EXPECT_TRUE(onAxis("(0 0 1)", 0, 0, 3));
    EXPECT_FALSE(onAxis("(0 0 1)", 0, 1, 3));
}

} // namespace
} // namespace lambro
