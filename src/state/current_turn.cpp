/*
 * Each photograph method keeps its own list of turn steps, and every new step recomputes that
 * method's turn matrix in the settings from the whole list. Clearing empties the list and sets the
 * matrix to identity. The status text composes the turn with the orientation from the method's
 * orientation text and names the nearest lattice direction to its beam or camera axis.
 */
#include "state/current_turn.h"

#include "diffraction/diffraction_method.h"
#include "diffraction/orientation_text.h"
#include "state/program_state.h"

#include <algorithm>

namespace lambro {

namespace {

std::vector<TurnStep>* StepsOf(int method) {
    switch (method) {
    case LaueMethod: return &Simulation.LaueTurnSteps;
    case PrecessionMethod: return &Simulation.PrecessionTurnSteps;
    case WeissenbergMethod: return &Simulation.WeissenbergTurnSteps;
    default: return nullptr;
    }
}

// The new turn of the method is in place (the reflections follow it where they depend on it).
void TurnChanged(int method) { *TurnOfMethod(method) = TurnOfSteps(*StepsOf(method)); }

} // namespace

Matrix3* TurnOfMethod(int method) {
    ExperimentSettings& s = Experiment.Settings;
    switch (method) {
    case LaueMethod: return &s.laue_turn;
    case PrecessionMethod: return &s.prec_turn;
    case WeissenbergMethod: return &s.weiss_turn;
    default: return nullptr;
    }
}

void TurnCurrentCrystal(TurnAxis axis, int sign) {
    const int method = Simulation.Method;
    std::vector<TurnStep>* steps = StepsOf(method);
    if (!steps) return;
    // The step carries the size in force at this key press, so a later change of size leaves
    // earlier steps as they were.
    AddTurnStep(*steps, {axis, static_cast<float>(sign) * Simulation.TurnStepDegrees});
    TurnChanged(method);
}

void ChangeTurnStep(int direction) {
    const float* sizes = TurnStepSizes;
    const int count = 3;
    int at = static_cast<int>(std::find(sizes, sizes + count, Simulation.TurnStepDegrees) - sizes);
    // A size not in the table counts as the start-up 1.0. The clamp then holds the ends: from 5.0,
    // +1 stays at 5.0; from 1.0, -1 gives 0.1.
    if (at == count) at = 1;
    at = std::clamp(at + direction, 0, count - 1);
    Simulation.TurnStepDegrees = sizes[at];
}

void ClearTurn(int method) {
    std::vector<TurnStep>* steps = StepsOf(method);
    if (!steps) return;
    steps->clear();
    *TurnOfMethod(method) = IdentityMatrix();
}

std::string TurnedAxisText(int method) {
    const Matrix3* turn = TurnOfMethod(method);
    if (!turn || !IsTurned(*turn) || !Crystal.Structure) return "";
    const ExperimentSettings& s = Experiment.Settings;
    const std::string& text = method == LaueMethod         ? s.laue_orient_s
                              : method == PrecessionMethod ? s.prec_orient_s
                                                           : s.weiss_orient_s;
    const CellMatrices cell = BuildCellMatrices(*Crystal.Structure);
    // Laue takes the direction along the beam; precession and Weissenberg take it along the camera
    // axis.
    const AxisUse use = method == LaueMethod ? AxisUse::Beam : AxisUse::Camera;
    const Matrix3 orientation =
        MatrixTimesMatrix(*turn, PhotographOrientation(cell, OrientationOf(text), use));
    return NearestDirectionText(NearestLatticeDirection(cell, AxisOfOrientation(orientation)));
}

} // namespace lambro
