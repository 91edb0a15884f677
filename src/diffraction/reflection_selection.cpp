/*
 * Builds the index filters that the reflection list applies besides the space-group rule.
 * InPowderWindow limits powder reflections by 2 theta or by d. MakeLayerSelection gathers the
 * layer order, orientation, layer rule and camera matrix from the Weissenberg or precession
 * settings into a LayerSelection. Its Selects method then tests each triple.
 */
#include "diffraction/reflection_selection.h"

#include <cmath>

#include "diffraction/crystal_turn.h"
#include "diffraction/diffraction_method.h"
#include "diffraction/orientation.h"

namespace lambro {

namespace {
constexpr float DegreeToRadian = 0.01745329252f; // the factor of the powder window
constexpr int LargestLayer = 20;
} // namespace

bool InPowderWindow(const ExperimentSettings& s, float theta, float d) {
    if (s.theta_or_d == 0) {
        float twoTheta = 2.0f * theta;
        // The limits are in degrees and are converted to radians. With tt_min 10 and tt_max 90,
        // theta 0.4 gives 2 theta 0.8 rad, about 45.8 degrees, and is taken.
        return s.tt_min * DegreeToRadian <= twoTheta && twoTheta <= s.tt_max * DegreeToRadian;
    }
    if (s.theta_or_d == 1) return s.d_min <= d && d <= s.d_max;
    return false;
}

bool LayerSelection::Selects(int h, int k, int l) const {
    // A layer order beyond ±20 selects no triple.
    if (layer < -LargestLayer || layer > LargestLayer) return false;
    if (!LayerTakes(rule, to_camera, layer, h, k, l)) return false;
    if (!weissenberg) return true;
    // Only the Weissenberg method drops axis reflections. A turned crystal is tested against the
    // axis of to_camera alone, an unturned one against its orientation as well.
    return turned ? !LiesAlongCameraAxis(to_camera, h, k, l)
                  : !LiesOnCameraAxis(orientation, to_camera, h, k, l);
}

LayerSelection MakeLayerSelection(const CrystalStructure& structure, int method,
                                  const ExperimentSettings& settings) {
    LayerSelection selection;
    // ComputeReflections never consults the default selection returned here, because it passes a
    // selection only for these two methods.
    if (method != WeissenbergMethod && method != PrecessionMethod) return selection;
    const bool weissenberg = method == WeissenbergMethod;
    const std::string& orientation = weissenberg ? settings.weiss_orient_s : settings.prec_orient_s;
    const CellMatrices matrices = BuildCellMatrices(structure);
    selection.layer = weissenberg ? settings.weiss_ord : settings.prec_ord;
    const Matrix3& turn = weissenberg ? settings.weiss_turn : settings.prec_turn;
    selection.orientation = OrientationOf(orientation);
    selection.turned = IsTurned(turn);
    selection.rule = selection.turned ? LayerRule{} : LayerRuleOf(selection.orientation);
    selection.to_camera = MatrixTimesMatrix(
        MatrixTimesMatrix(turn,
                          PhotographOrientation(matrices, selection.orientation, AxisUse::Camera)),
        matrices.reciprocal);
    selection.weissenberg = weissenberg;
    return selection;
}

} // namespace lambro
