// Spacing and Bragg angle of a reflection from the cell of the current structure.
#pragma once

#include "crystal/structure_record.h"

namespace lambro {

// Interplanar spacing d in Angstrom of the planes (h, k, l) of the structure's cell;
// 0 when the cell gives no spacing (all indices 0, or lattice constants that form no cell).
float DSpacing(const CrystalStructure& structure, float h, float k, float l);

// Bragg angle in radians of a spacing d at the wavelength lambda (Angstrom), or
// NotDiffracting (999) when lambda / 2d exceeds 1 or the spacing is not positive.
float BraggAngle(float d, float lambda);

} // namespace lambro
