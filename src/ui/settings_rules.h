// The rules the settings dialog applies to what the user enters: an orientation must be one
// the orientation reader takes, the Weissenberg rotation axis must be a principal axis or a
// direction, a precession layer order needs a layer rule other than the zero layer, anode
// clicks walk through the radiation table, the tube voltage must be above 0 kV and the user
// radiation's wavelength above 0 Angstrom.
#pragma once

#include <string>

namespace lambro {

// Number of anodes the anode boxes cycle through ("Cr" .. "Ag" and "User").
constexpr int AnodeChoiceCount = 11;

// How many of the three numbers of an orientation text are non-zero (a text the
// orientation reader refuses is read as ParseTriple reads it: a missing or malformed number
// counts as 0).
int NonZeroIndexCount(const std::string& orientation);

// True when the text is a direction "[u v w]" of the crystal, or three numbers of which at
// most one is non-zero (in either of the other forms).
bool IsPrincipalAxis(const std::string& orientation);

// The Weissenberg rotation axis after an edit: the text itself when it is a principal
// axis, else "0 0 1" (the dialog then shows "Not a principal axis !!!").
std::string CheckedRotationAxis(const std::string& orientation);

// True when a precession layer order must be reset to 0: the order is not 0 and the
// orientation has no layers but the zero layer (a plane normal "(h k l)", or a Cartesian
// triple with more than one non-zero number).
bool LevelOrderMustReset(const std::string& orientation, int order);

// The orientation text after an edit in the dialog: the typed text when the orientation
// reader takes it, else the old text and the message for the error box.
struct CheckedOrientation {
    std::string text;
    std::string message; // "" when the typed text was taken
};
CheckedOrientation CheckOrientationEdit(const std::string& typed, const std::string& old);

// The anode choice after a left click: the next table entry, "Cr" (1) after "User" (11)
// and at the first click (0).
inline int NextAnodeChoice(int choice) { return choice >= AnodeChoiceCount ? 1 : choice + 1; }

// A tube voltage is taken only above 0 kV (the Laue wavelength is 12.398 / voltage).
inline bool VoltageAccepted(int kilovolts) { return kilovolts > 0; }

// A user radiation is taken only when its wavelength (2 Ka1 + Ka2) / 3 is above 0 Angstrom
// and within the range of a Single.
bool UserRadiationAccepted(float ka1, float ka2);

} // namespace lambro
