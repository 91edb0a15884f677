/*
 * Builds rotation matrices for turns about the screen's three axes, composes a list of steps into
 * one matrix, and finds the lattice direction closest to a Cartesian one, preferring small
 * indices. Steps gathered with AddTurnStep become one matrix through TurnOfSteps, and IsTurned
 * compares that matrix with the identity. NearestLatticeDirection picks the direction and
 * NearestDirectionText formats it for display.
 */
#include "diffraction/crystal_turn.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace lambro {

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

} // namespace

Matrix3 TurnMatrix(const TurnStep& step) {
    const double a = static_cast<double>(step.degrees) * DegreesToRadians;
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    Matrix3 r = IdentityMatrix();
    switch (step.axis) {
    case TurnAxis::Horizontal: r.m = {{{1, 0, 0}, {0, c, -s}, {0, s, c}}}; break;
    case TurnAxis::Vertical: r.m = {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}}; break;
    case TurnAxis::Beam: r.m = {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}}; break;
    }
    return r;
}

Matrix3 TurnOfSteps(const std::vector<TurnStep>& steps) {
    Matrix3 turn = IdentityMatrix();
    // Each new step multiplies from the left, so it acts after the earlier ones about the fixed
    // screen axes: a step about x followed by one about y gives Ry times Rx.
    for (const TurnStep& step : steps) turn = MatrixTimesMatrix(TurnMatrix(step), turn);
    return turn;
}

void AddTurnStep(std::vector<TurnStep>& steps, const TurnStep& step) {
    // Only the last step is compared, and with exact float equality: +5 then -5 about the beam
    // cancel each other, while +5 then -5.0001 stay as two steps.
    if (!steps.empty() && steps.back().axis == step.axis && steps.back().degrees == -step.degrees) {
        steps.pop_back();
        return;
    }
    steps.push_back(step);
}

Matrix3 TurnOfAngles(float x, float y, float z) {
    return TurnOfSteps({{TurnAxis::Horizontal, x}, {TurnAxis::Vertical, y}, {TurnAxis::Beam, z}});
}

bool IsTurned(const Matrix3& turn) {
    // There is no tolerance: a matrix built from steps such as 5, 5 and -10 degrees can differ
    // from the identity by rounding and then counts as turned.
    const Matrix3 identity = IdentityMatrix();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (turn.m[i][j] != identity.m[i][j]) return true;
    return false;
}

Vector3 AxisOfOrientation(const Matrix3& orientation) {
    return {orientation.m[2][0], orientation.m[2][1], orientation.m[2][2]};
}

NearestDirection NearestLatticeDirection(const CellMatrices& cell, const Vector3& direction,
                                         int largest) {
    NearestDirection best;
    const Vector3 unit = Normalise(direction);
    double bestCos = -2.0;
    int bestSize = 0;
    for (int u = -largest; u <= largest; ++u)
        for (int v = -largest; v <= largest; ++v)
            for (int w = -largest; w <= largest; ++w) {
                // Skips [0 0 0], whose gcd is 0, and multiples such as [2 0 2], which point the
                // same way as [1 0 1].
                if (std::gcd(std::gcd(std::abs(u), std::abs(v)), std::abs(w)) != 1) continue;
                // u a + v b + w c: the rows of the cell matrix.
                Vector3 t{};
                const int n[3] = {u, v, w};
                for (int row = 0; row < 3; ++row) {
                    t.x += static_cast<float>(n[row]) * cell.cell.m[row][0];
                    t.y += static_cast<float>(n[row]) * cell.cell.m[row][1];
                    t.z += static_cast<float>(n[row]) * cell.cell.m[row][2];
                }
                const double cosine = Dot(Normalise(t), unit);
                const int size = std::abs(u) + std::abs(v) + std::abs(w);
                // A cosine within 1e-6 of the best wins only with a smaller |u|+|v|+|w|; at equal
                // size, the first triple found in ascending u, v, w order stays.
                if (cosine > bestCos + 1e-6 || (cosine > bestCos - 1e-6 && size < bestSize)) {
                    bestCos = cosine;
                    bestSize = size;
                    best.u = u;
                    best.v = v;
                    best.w = w;
                }
            }
    // With largest 0 no triple is tried, so the result stays [0 0 1]; bestCos of -2 clamps to -1,
    // which gives 180 degrees.
    best.degrees_off =
        static_cast<float>(std::acos(std::fmin(1.0, std::fmax(-1.0, bestCos))) / DegreesToRadians);
    return best;
}

std::string NearestDirectionText(const NearestDirection& nearest) {
    char angle[32];
    // From 9.95 on, the angle is shown in whole degrees, so 9.97 shows as 10 rather than 10.0; 2.5
    // shows as 2.5 and 12.4 as 12.
    if (nearest.degrees_off < 9.95f)
        std::snprintf(angle, sizeof angle, "%.1f", static_cast<double>(nearest.degrees_off));
    else
        std::snprintf(angle, sizeof angle, "%.0f", static_cast<double>(nearest.degrees_off));
    return "[" + std::to_string(nearest.u) + " " + std::to_string(nearest.v) + " " +
           std::to_string(nearest.w) + "] " + angle + "\xF8";
}

} // namespace lambro
