// Turning the crystal after its orientation: about the screen's horizontal (x) and vertical
// (y) axes and the beam or camera axis (z), as the simulation screen's keys and
// lambro-batch --turn do; and the lattice direction that then lies along the axis, as the
// status line names it.
#pragma once

#include "diffraction/orientation.h"
#include "diffraction/vector_maths.h"

#include <string>
#include <vector>

namespace lambro {

enum class TurnAxis { Horizontal, Vertical, Beam }; // x, y, z of the screen

// One step of a turn: degrees about one axis of the screen (right-handed).
struct TurnStep {
    TurnAxis axis = TurnAxis::Beam;
    float degrees = 0;
};

// The rotation of one step.
Matrix3 TurnMatrix(const TurnStep& step);
// The rotation of the steps, each applied after the ones before it (the identity for none).
Matrix3 TurnOfSteps(const std::vector<TurnStep>& steps);
// Adds a step to a turn; a step that undoes the last one takes it back instead, so that a
// turn and its opposite give back exactly the orientation before.
void AddTurnStep(std::vector<TurnStep>& steps, const TurnStep& step);
// The turn of lambro-batch --turn "X Y Z": X degrees about the horizontal axis, then Y about
// the vertical, then Z about the beam.
Matrix3 TurnOfAngles(float x, float y, float z);

// Whether a turn matrix turns anything (it differs from the identity).
bool IsTurned(const Matrix3& turn);

// The lattice direction [u v w] (components at most `largest` in size, not all 0) closest to
// the Cartesian direction, and the angle between them in degrees.
struct NearestDirection {
    int u = 0, v = 0, w = 1;
    float degrees_off = 0;
};
NearestDirection NearestLatticeDirection(const CellMatrices& cell, const Vector3& direction,
                                         int largest = 6);
// The Cartesian direction that an orientation matrix turns onto +z (its third row).
Vector3 AxisOfOrientation(const Matrix3& orientation);
// "[u v w] a.a" + the degree sign (code 248), the angle with one decimal below 10 degrees and
// whole above.
std::string NearestDirectionText(const NearestDirection& nearest);

} // namespace lambro
