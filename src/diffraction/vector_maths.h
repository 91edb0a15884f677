// Numeric helpers on Singles, 3-vectors and 3x3 matrices for the diffraction geometry.
// Angles are in radians.
#pragma once

#include <array>

namespace lambro {

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

// Three rows of three elements; m[i][j] is row i, column j.
struct Matrix3 {
    std::array<std::array<float, 3>, 3> m{};
    bool operator==(const Matrix3&) const = default;
};

inline constexpr float Pi = 3.141592654f;
inline constexpr float HalfPi = 1.570796327f;

// -1 if x < 0, 0 if x = 0 (also -0.0), 1 if x > 0.
int Sign(float x);
// sin x / cos x; 1.5707963267948966 when cos x is exactly 0.
float Tangent(float x);
// pi/2 - arctan(x / sqrt(1 - x^2)); 0 for x >= 1 and pi for x <= -1 (outside [-1, 1] the
// argument is clamped).
float ArcCos(float x);
Vector3 ScaleVector(float s, const Vector3& v);
float Dot(const Vector3& u, const Vector3& v);
float Length(const Vector3& v);
// v / Length(v); the zero vector when the length is 0.
Vector3 Normalise(const Vector3& v);
// ArcCos(Dot(Normalise(u), w)) for a unit vector w.
float AngleToUnitVector(const Vector3& u, const Vector3& w);
float Determinant(const Matrix3& a);
// The inverse (cofactors of the transposed position over the determinant); the zero
// matrix when the determinant is 0.
Matrix3 Invert(const Matrix3& a);
// a . v
Vector3 MatrixTimesVector(const Matrix3& a, const Vector3& v);
// a . b
Matrix3 MatrixTimesMatrix(const Matrix3& a, const Matrix3& b);
Matrix3 IdentityMatrix();

} // namespace lambro
