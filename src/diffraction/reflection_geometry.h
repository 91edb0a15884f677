// Spacing and Bragg angle of a reflection from the cell of the current structure.
#pragma once

#include "crystal/structure_record.h"

namespace lambro {

// The cell's reciprocal metric: 1/d^2 = hh h^2 + kk k^2 + ll l^2 + hk hk + hl hl + kl kl.
// Prepared once when many spacings of one cell are needed.
struct SpacingMetric {
    double hh = 0, kk = 0, ll = 0, hk = 0, hl = 0, kl = 0;
};
SpacingMetric PrepareSpacingMetric(const CrystalStructure& structure);
// d of (h, k, l) from a prepared metric; equal to DSpacing of the structure.
float DSpacing(const SpacingMetric& metric, float h, float k, float l);

// Interplanar spacing d in Angstrom of the planes (h, k, l) of the structure's cell;
// 0 when the cell gives no spacing (all indices 0, or lattice constants that form no cell).
float DSpacing(const CrystalStructure& structure, float h, float k, float l);

// Bragg angle in radians of a spacing d at the wavelength lambda (Angstrom), or
// NotDiffracting (999) when lambda / 2d exceeds 1 or the spacing is not positive.
float BraggAngle(float d, float lambda);

} // namespace lambro
