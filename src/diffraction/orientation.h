// The crystal's geometry in a Cartesian frame: the cell matrix (rows are the cell edges,
// c along z, b in the y-z plane), its inverse the reciprocal matrix, and the rotation that
// turns the direction of an orientation text "h k l" onto the +z axis.
#pragma once

#include <string>

#include "crystal/structure_record.h"
#include "diffraction/vector_maths.h"

namespace lambro {

struct CellMatrices {
    Matrix3 cell;       // CellMatrix: rows a, b, c in Angstrom
    Matrix3 reciprocal; // ReciprocalMatrix: g = reciprocal . (h, k, l), 1/Angstrom
};

// ParseTriple: the three blank-separated numbers of a text; a missing number, a text that
// is not a number or a number beyond a Single gives 0.
Vector3 ParseTriple(const std::string& text);

// CellMatrix of a structure's lattice constants (degrees converted with 0.01745329).
Matrix3 CellMatrix(const CrystalStructure& structure);

// BuildCellMatrices: CellMatrix and its inverse.
CellMatrices BuildCellMatrices(const CrystalStructure& structure);

// BuildOrientation: the rotation R with R . u = (0, 0, 1) for a unit vector u.
Matrix3 BuildOrientation(const Vector3& u);

// The rotation of a Cartesian orientation text: its triple normalised as a direction (a zero
// triple stays zero) and passed to BuildOrientation. The photographs take theirs from
// PhotographOrientation (orientation_text.h), which knows the other forms.
Matrix3 OrientationOfText(const std::string& orientation);

} // namespace lambro
