// Vector and matrix helpers, the cell and reciprocal matrices, and the orientation
// rotation, checked against gemmi's cell metric.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "diffraction/orientation.h"
#include "diffraction/vector_maths.h"
#include "support/crystal_fixtures.h"

namespace lambro {
namespace {

// Checks the vector and matrix helpers and the crystal orientation code. It covers the scalar
// helpers with a clamping arccos, normalising and dot products, determinant and inverse, parsing
// of a direction triple, and the rotation that turns a direction onto +z. It also checks the cell
// matrices, whose rows are the cell axes and whose product with the reciprocal matrix is the
// identity. Spacings d = 1 / |reciprocal · (h, k, l)| are compared with values computed by gemmi
// for triclinic, rhombohedral and monoclinic cells.
void ExpectMatrix(const Matrix3& a, const Matrix3& b, float tolerance) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tolerance) << i << "," << j;
}

Matrix3 Diagonal(float x, float y, float z) {
    Matrix3 m;
    m.m[0][0] = x;
    m.m[1][1] = y;
    m.m[2][2] = z;
    return m;
}

using lambro::testing::Cell;

Vector3 Row(const Matrix3& m, int i) { return {m.m[i][0], m.m[i][1], m.m[i][2]}; }

double AngleDegrees(const Vector3& u, const Vector3& v) {
    // The angle is computed in double so that the 2e-4 degree tolerance tests the cell rather than
    // this helper's rounding.
    return std::acos(double(Dot(u, v)) / (double(Length(u)) * Length(v))) * 180.0 /
           3.14159265358979;
}

TEST(VectorMaths, Scalars) {
    // Sign gives 0 for both zeros and otherwise -1 or 1, even for a value as small as 1e-30.
    EXPECT_EQ(Sign(-0.0f), 0);
    EXPECT_EQ(Sign(0.0f), 0);
    EXPECT_EQ(Sign(-2.5f), -1);
    EXPECT_EQ(Sign(1e-30f), 1);
    EXPECT_FLOAT_EQ(Tangent(0.5f), std::tan(0.5f));
    EXPECT_FLOAT_EQ(ArcCos(1), 0);
    EXPECT_FLOAT_EQ(ArcCos(-1), 3.141592654f);
    EXPECT_FLOAT_EQ(ArcCos(0), 1.570796327f);
    EXPECT_NEAR(ArcCos(0.5f), 1.0471976f, 1e-6);
    // Outside [-1, 1] (rounding in a dot product) the argument is clamped.
    EXPECT_FLOAT_EQ(ArcCos(1.0000001f), 0);
    EXPECT_FLOAT_EQ(ArcCos(-1.0000001f), 3.141592654f);
    // Clamping takes 7 to 1, whose arccos is 0.
    EXPECT_FLOAT_EQ(ArcCos(7), 0);
}

TEST(VectorMaths, Vectors) {
    // A zero vector normalises to zero rather than to the result of a division by zero.
    Vector3 zero = Normalise({0, 0, 0});
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
    Vector3 n = Normalise({3, 0, 4});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.0f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    EXPECT_FLOAT_EQ(Length({3, 0, 4}), 5);
    EXPECT_FLOAT_EQ(Dot({1, 2, 3}, {4, -5, 6}), 12);
    Vector3 s = ScaleVector(2, {1, -2, 3});
    EXPECT_FLOAT_EQ(s.y, -4);
    // The angle between (0, 5, 5) and the z axis is 45 degrees, which is pi/4 = 0.7853982 radians.
    EXPECT_FLOAT_EQ(AngleToUnitVector({0, 5, 5}, {0, 0, 1}), 0.7853982f);
    // A vector equal to the unit vector: the dot product may round above 1.
    EXPECT_FLOAT_EQ(AngleToUnitVector({0.1f, 0.7f, 0.3f}, Normalise({0.1f, 0.7f, 0.3f})), 0);
}

TEST(VectorMaths, Matrices) {
    ExpectMatrix(Invert(IdentityMatrix()), IdentityMatrix(), 0);
    ExpectMatrix(Invert(Diagonal(2, 4, 5)), Diagonal(0.5f, 0.25f, 0.2f), 0);
    Matrix3 a;
    a.m = {{{2, -1, 0.5f}, {1, 3, -2}, {0.25f, 4, 1}}};
    // Expanding along the first row gives 2 × (3·1 − (−2)·4) − (−1) × (1·1 − (−2)·0.25) + 0.5 ×
    // (1·4 − 3·0.25).
    EXPECT_NEAR(Determinant(a), 2 * (3 + 8) + 1 * (1 + 0.5f) + 0.5f * (4 - 0.75f), 1e-5);
    ExpectMatrix(MatrixTimesMatrix(a, Invert(a)), IdentityMatrix(), 1e-6f);
    ExpectMatrix(MatrixTimesMatrix(Invert(a), a), IdentityMatrix(), 1e-6f);
    Matrix3 singular;
    singular.m = {{{1, 2, 3}, {2, 4, 6}, {1, 0, 1}}};
    // The second row is twice the first, so the determinant is 0 and Invert returns an all-zero
    // matrix.
    ExpectMatrix(Invert(singular), Matrix3{}, 0); // no inverse: the zero matrix
    Vector3 v = MatrixTimesVector(a, {1, 2, 3});
    // Each output component is a row of a times (1, 2, 3): row 0 gives 2 − 2 + 1.5 and row 2 gives
    // 0.25 + 8 + 3.
    EXPECT_FLOAT_EQ(v.x, 2 - 2 + 1.5f);
    EXPECT_FLOAT_EQ(v.z, 0.25f + 8 + 3);
}

TEST(Orientation, ParseTriple) {
    struct Case {
        const char* text;
        float x, y, z;
    } cases[] = {
        {"1 0 0", 1, 0, 0},   {"  0   0 1", 0, 0, 1},
        {"1 -1 2", 1, -1, 2}, {"0.5 .25 3", 0.5f, 0.25f, 3},
        {"1 x 2", 1, 0, 2},   {"1", 1, 0, 0},
        {"", 0, 0, 0},        {"1 2 3 4", 1, 2, 3},
        {"1,2 3 4", 0, 3, 4}, {"   ", 0, 0, 0},
    };
    // Up to three whitespace-separated numbers are read. A missing number, or a token that does
    // not read as a whole number, gives 0, and extra numbers are ignored. So "1,2 3 4" reads "1,2"
    // as 0, followed by 3 and 4.
    for (const auto& c : cases) {
        Vector3 v = ParseTriple(c.text);
        EXPECT_EQ(v.x, c.x) << c.text;
        EXPECT_EQ(v.y, c.y) << c.text;
        EXPECT_EQ(v.z, c.z) << c.text;
    }
}

TEST(Orientation, BuildOrientationOfTexts) {
    // OrientationOfText parses the triple and builds the rotation, and a direction already on +z
    // needs none.
    ExpectMatrix(OrientationOfText("0 0 1"), IdentityMatrix(), 1e-7f);
    // 0 0 0 normalises to zero: u_z = 0 and u_x >= 0 give the rotation of 1 0 0.
    ExpectMatrix(OrientationOfText("0 0 0"), OrientationOfText("1 0 0"), 0);
    // The rotation built for 1 0 0 turns the x axis onto the beam axis +z.
    Vector3 beam = MatrixTimesVector(OrientationOfText("1 0 0"), {1, 0, 0});
    EXPECT_NEAR(beam.x, 0, 1e-7);
    EXPECT_NEAR(beam.y, 0, 1e-7);
    EXPECT_NEAR(beam.z, 1, 1e-7);
}

TEST(Orientation, TheDirectionGoesOntoThePlusZAxis) {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> component(-1, 1);
    // Fixed axes, including -z and directions with no z part, are checked before 500 random
    // directions.
    std::vector<Vector3> directions = {{0, 1, 0},   {0, -1, 0}, {-1, 0, 0},  {0, 0, -1}, {1, 1, 0},
                                       {-1, -1, 0}, {-1, 0, 1}, {1, -2, -3}, {0, 2, -1}};
    for (int i = 0; i < 500; ++i)
        directions.push_back({component(random), component(random), component(random)});
    for (const Vector3& d : directions) {
        Vector3 u = Normalise(d);
        Matrix3 r = BuildOrientation(u);
        // The rotation must take the normalised direction to (0, 0, 1) within 2e-6 in each
        // component.
        Vector3 z = MatrixTimesVector(r, u);
        EXPECT_NEAR(z.x, 0, 2e-6) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(z.y, 0, 2e-6) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(z.z, 1, 2e-6) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(Determinant(r), 1, 2e-6); // a rotation, not a reflection
    }
}

TEST(Orientation, RightAngledCell) {
    CellMatrices m = BuildCellMatrices(Cell(4, 5, 6, 90, 90, 90));
    // For right angles the cell matrix is diagonal with the edge lengths, and the reciprocal
    // matrix holds their inverses: 1/4, 1/5 and 1/6.
    ExpectMatrix(m.cell, Diagonal(4, 5, 6), 2e-6f);
    ExpectMatrix(m.reciprocal, Diagonal(0.25f, 0.2f, 1.0f / 6), 2e-7f);
}

TEST(Orientation, CellMatrixGivesBackTheCellAndGemmiSpacings) {
    // d = 1 / |ReciprocalMatrix (h, k, l)| against gemmi.UnitCell(...).calculate_d([h, k, l]).
    struct Reference {
        CrystalStructure cell;
        std::vector<std::pair<std::array<int, 3>, double>> spacings;
    } references[] = {
        {Cell(5.1f, 6.2f, 7.3f, 81.2f, 95.4f, 103.7f), // triclinic
         {{{1, 0, 0}, 4.945890},
          {{0, 1, 0}, 5.968360},
          {{0, 0, 1}, 7.200949},
          {{1, 1, 1}, 3.151992},
          {{2, -1, 3}, 1.635840},
          {{-3, 2, 1}, 1.611951},
          {{1, -2, -2}, 2.441548}}},
        {Cell(5.467f, 5.467f, 5.467f, 53.74f, 53.74f, 53.74f), // V2O3 on rhombohedral axes
         {{{1, 0, 0}, 4.092530},
          {{1, 1, 1}, 4.663430},
          {{2, -1, 3}, 1.124020},
          {{-3, 2, 1}, 0.933915},
          {{1, -2, -2}, 1.364177}}},
        {Cell(8.1f, 5.2f, 9.3f, 90, 107.3f, 90), // monoclinic, unique axis b
         {{{1, 0, 0}, 7.733562},
          {{0, 0, 1}, 8.879275},
          {{1, 1, 1}, 3.650333},
          {{2, -1, 3}, 1.924561},
          {{-3, 2, 1}, 1.872808}}},
    };
    for (const auto& ref : references) {
        const CrystalStructure& s = ref.cell;
        SCOPED_TRACE(std::to_string(s.alpha) + " " + std::to_string(s.beta) + " " +
                     std::to_string(s.gamma));
        CellMatrices m = BuildCellMatrices(s);
        // The rows of the cell matrix are the axes a, b and c, so their lengths and the angles
        // between them must give back the cell.
        Vector3 a = Row(m.cell, 0), b = Row(m.cell, 1), c = Row(m.cell, 2);
        EXPECT_NEAR(Length(a), s.a, 2e-5);
        EXPECT_NEAR(Length(b), s.b, 2e-5);
        EXPECT_NEAR(Length(c), s.c, 2e-5);
        EXPECT_NEAR(AngleDegrees(b, c), s.alpha, 2e-4);
        EXPECT_NEAR(AngleDegrees(a, c), s.beta, 2e-4);
        EXPECT_NEAR(AngleDegrees(a, b), s.gamma, 2e-4);
        // A tolerance of 0 demands exact zeros here.
        EXPECT_NEAR(c.x, 0, 0); // c along z, b in the y-z plane
        EXPECT_NEAR(b.x, 0, 0);
        // The reciprocal matrix is the inverse of the cell matrix.
        ExpectMatrix(MatrixTimesMatrix(m.cell, m.reciprocal), IdentityMatrix(), 2e-6f);
        for (const auto& [hkl, d] : ref.spacings) {
            Vector3 g =
                MatrixTimesVector(m.reciprocal, {float(hkl[0]), float(hkl[1]), float(hkl[2])});
            // The tolerance is relative, 2e-5 of d, so short and long spacings are held to the
            // same precision.
            EXPECT_NEAR(1.0 / Length(g), d, 2e-5 * d) << hkl[0] << " " << hkl[1] << " " << hkl[2];
        }
    }
}

} // namespace
} // namespace lambro
