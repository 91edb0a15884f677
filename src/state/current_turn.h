// The turn of the crystal of the current photograph: steps about the screen's axes that last
// until the program ends (one turn per photograph method), the step size, taking a turn back
// to the orientation text, and the lattice direction the status line shows for a turned
// crystal. The turn itself lives in the settings (laue_turn, prec_turn, weiss_turn), where the
// computations read it.
#pragma once

#include "diffraction/crystal_turn.h"

#include <string>

namespace lambro {

// The step sizes of the turning keys, in degrees; the second is the one at start-up.
inline constexpr float TurnStepSizes[3] = {0.1f, 1.0f, 5.0f};

// The turn matrix of a photograph method in the settings; nullptr for other methods.
Matrix3* TurnOfMethod(int method);

// Turns the crystal of Simulation.Method by one step (sign +1 or -1) about the axis.
void TurnCurrentCrystal(TurnAxis axis, int sign);
// The next finer (-1) or coarser (+1) step size, held within TurnStepSizes.
void ChangeTurnStep(int direction);
// Takes the turn of the method back: the orientation text alone holds again.
void ClearTurn(int method);

// The orientation field of the status line for a photograph whose crystal is turned: the
// nearest lattice direction along the beam or camera axis and its angle off it ("[1 1 0]
// 2.5" and the degree sign); "" when the crystal is not turned.
std::string TurnedAxisText(int method);

} // namespace lambro
