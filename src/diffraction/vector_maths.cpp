/*
 * Float helpers for the diffraction geometry: sign, tangent and arc cosine with fixed answers at
 * their poles and bounds, and vector and 3x3 matrix operations built on one another. Normalise,
 * AngleToUnitVector and Invert lean on Length, ArcCos and Determinant, so a zero vector or a zero
 * determinant yields zeros rather than a division by zero.
 */
#include "diffraction/vector_maths.h"

#include <cmath>

namespace lambro {

int Sign(float x) {
    if (x < 0) return -1;
    if (x > 0) return 1;
    return 0;
}

float Tangent(float x) {
    float c = std::cos(x);
    if (c == 0) return static_cast<float>(1.5707963267948966);
    return std::sin(x) / c;
}

float ArcCos(float x) {
    // Written as a negated less-than so that NaN, which fails every comparison, also lands here
    // and never reaches the square root.
    if (!(x < 1)) return 0; // also for NaN
    if (x <= -1) return Pi;
    // The arc tangent form stays finite for x strictly inside (-1, 1); x = 0 gives HalfPi -
    // atan(0) = HalfPi.
    return HalfPi - std::atan(x / std::sqrt(1 - x * x));
}

Vector3 ScaleVector(float s, const Vector3& v) { return {s * v.x, s * v.y, s * v.z}; }

float Dot(const Vector3& u, const Vector3& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }

float Length(const Vector3& v) { return std::sqrt(Dot(v, v)); }

Vector3 Normalise(const Vector3& v) {
    float length = Length(v);
    if (length == 0) return {0, 0, 0};
    return {v.x / length, v.y / length, v.z / length};
}

float AngleToUnitVector(const Vector3& u, const Vector3& w) { return ArcCos(Dot(Normalise(u), w)); }

float Determinant(const Matrix3& a) {
    const auto& m = a.m;
    return m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
           m[0][1] * (m[1][0] * m[2][2] - m[2][0] * m[1][2]) +
           m[0][2] * (m[1][0] * m[2][1] - m[2][0] * m[1][1]);
}

Matrix3 Invert(const Matrix3& a) {
    Matrix3 inverse;
    float det = Determinant(a);
    if (det == 0) return inverse;
    const auto& m = a.m;
    // Element (i, j) is the cofactor of element (j, i) over the determinant.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cyclic indices produce the signed cofactor directly, with no separate sign term.
            // For i = 0 and j = 1, rows 2 and 0 and columns 1 and 2 give m[2][1]m[0][2] -
            // m[2][2]m[0][1], which is the cofactor of element (1, 0).
            int r0 = (j + 1) % 3, r1 = (j + 2) % 3;
            int c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            float cofactor = m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0];
            inverse.m[i][j] = cofactor / det;
        }
    return inverse;
}

Vector3 MatrixTimesVector(const Matrix3& a, const Vector3& v) {
    const auto& m = a.m;
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix3 MatrixTimesMatrix(const Matrix3& a, const Matrix3& b) {
    Matrix3 product;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += a.m[i][k] * b.m[k][j];
            product.m[i][j] = sum;
        }
    return product;
}

Matrix3 IdentityMatrix() {
    Matrix3 identity;
    for (int i = 0; i < 3; ++i) identity.m[i][i] = 1;
    return identity;
}

} // namespace lambro
