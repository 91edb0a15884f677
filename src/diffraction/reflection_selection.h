// Which index triples a method's reflection list takes beyond the space group's rule: the
// powder window of the settings, and the one reciprocal-lattice layer of the Weissenberg
// and precession methods.
#pragma once

#include "crystal/structure_record.h"
#include "diffraction/experiment_settings.h"
#include "diffraction/orientation_text.h"
#include "diffraction/vector_maths.h"

namespace lambro {

// The powder window of the settings: 2 theta between tt_min and tt_max (theta_or_d 0,
// degrees taken with the factor 0.01745329252) or d between d_min and d_max (theta_or_d 1),
// ends included; any other theta_or_d takes nothing.
bool InPowderWindow(const ExperimentSettings& settings, float theta, float d);

// Which triples of one reciprocal-lattice layer the Weissenberg and precession methods
// take: the layer L of the orientation's layer rule, without the reflections on the
// rotation axis for Weissenberg.
struct LayerSelection {
    int layer = 0;
    OrientationText orientation;
    LayerRule rule;
    Matrix3 to_camera; // turn . OrientationMatrix . ReciprocalMatrix
    bool weissenberg = false;
    bool turned = false; // a turned crystal takes the zero layer across its turned axis

    // True when the triple lies in the layer (and, for Weissenberg, off the rotation axis).
    bool Selects(int h, int k, int l) const;
};

// The selection of Weissenberg (3) or precession (5) from their orientation text and layer
// order; for any other method a selection that is not used.
LayerSelection MakeLayerSelection(const CrystalStructure& structure, int method,
                                  const ExperimentSettings& settings);

} // namespace lambro
