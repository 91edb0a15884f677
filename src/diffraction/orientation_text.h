// The orientation text of a photograph in its three forms ("u v w" Cartesian, "[u v w]" a
// direction of the crystal, "(h k l)" the normal of a plane), read into a record, and what
// the record means for a structure: the axis turned onto +z and the layer a layer
// photograph takes.
#pragma once

#include <string>

#include "base/outcome.h"
#include "diffraction/orientation.h"
#include "diffraction/vector_maths.h"

namespace lambro {

enum class OrientationForm {
    Cartesian,   // "u v w": the components in the frame of CellMatrix
    Direction,   // "[u v w]": the direction u a + v b + w c
    PlaneNormal, // "(h k l)": the normal of the plane (h k l), along h a* + k b* + l c*
};

struct OrientationText {
    OrientationForm form = OrientationForm::Cartesian;
    Vector3 numbers{1, 0, 0}; // the three numbers as typed
    // A Cartesian triple with exactly one non-zero number ("1 0 0", "0 -2 0", "0 0 3"):
    // for precession and Weissenberg it names the crystal axis a, b or c.
    bool single_axis = false;
};

// Longest orientation text the settings hold.
inline constexpr int MaxOrientationTextLength = 10;

// Largest magnitude an orientation number may have.
inline constexpr double LargestOrientationNumber = 1e6;
// Smallest magnitude of a number that is not 0; a smaller one gives no direction a Single
// can hold.
inline constexpr double SmallestOrientationNumber = 1e-6;

// Reads an orientation text (blanks around it and around its numbers are allowed): three
// numbers, integers or reals, alone or within "[ ]" or "( )". Fails with a short reason
// for anything else: not three numbers, a word that is not a number, a number beyond
// LargestOrientationNumber or non-zero below SmallestOrientationNumber, three zeros.
Outcome ReadOrientationText(const std::string& text, OrientationText& result);

// The record the computations take for a text: the one ReadOrientationText gives, or for a
// text it refuses (the dialog, the configuration reader and the batch let none through) the
// Cartesian triple ParseTriple reads from it.
OrientationText OrientationOf(const std::string& text);

// What the axis of a photograph is: the beam of the Laue camera, the camera axis of the
// precession and Weissenberg cameras.
enum class AxisUse { Beam, Camera };

// The unit vector, in the frame of CellMatrix, that the photograph turns onto +z: the
// triple itself for the Cartesian form (a zero triple stays zero), u a + v b + w c for a
// direction, ReciprocalMatrix (h, k, l) for a plane normal; for the camera a single-axis
// triple gives the crystal axis a, b or c (its row of CellMatrix, with the number's sign).
Vector3 OrientationAxis(const CellMatrices& cell, const OrientationText& text, AxisUse use);

// OrientationMatrix of a photograph: BuildOrientation of OrientationAxis.
Matrix3 PhotographOrientation(const CellMatrices& cell, const OrientationText& text, AxisUse use);

// Which triples of the reciprocal lattice a layer photograph takes for its layer order L.
struct LayerRule {
    // True: the triples with h w.x + k w.y + l w.z = L (a single-axis triple: h, k or l
    // = L; a direction [u v w]: h u + k v + l w = L). False: the zero layer across the
    // camera axis, whatever L is.
    bool indexed = false;
    Vector3 weights;
};

LayerRule LayerRuleOf(const OrientationText& text);

// Whether a layer rule takes (h, k, l) for the layer order L; toCamera is the orientation
// matrix times ReciprocalMatrix, of which the zero layer needs the z row.
bool LayerTakes(const LayerRule& rule, const Matrix3& toCamera, int layer, int h, int k, int l);

// Whether (h, k, l) lies on the rotation axis of the Weissenberg camera, which does not
// record it: for a Cartesian triple the index rows along the axes its zeros leave (00l for
// "0 0 w", 0k0 for "0 v 0", h00 for "u 0 0"); otherwise the reflections whose turned
// reciprocal vector (toCamera (h, k, l)) runs along the axis.
bool LiesOnCameraAxis(const OrientationText& text, const Matrix3& toCamera, int h, int k, int l);
// Whether the turned reciprocal vector toCamera (h, k, l) runs along the camera axis (the
// test of the bracket forms, and of any turned crystal).
bool LiesAlongCameraAxis(const Matrix3& toCamera, int h, int k, int l);

} // namespace lambro
