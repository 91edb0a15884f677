// The isotropic temperature factors B of a cell file's atoms as the exact intensity model
// takes them: exp(-B s^2) with s = sin theta / lambda, B from 0 to 100 Angstrom^2.
#pragma once

#include <string>

#include "base/outcome.h"
#include "crystal/structure_record.h"

namespace lambro {

// The range of B the exact model accepts, Angstrom^2.
inline constexpr float SmallestB = 0.0f;
inline constexpr float LargestB = 100.0f;

// CheckTemperatureFactors: fails for the first atom of the cell file (in file order) whose
// B lies outside 0..100 Angstrom^2, naming the file and the atom's line: "NACL.CEL line 3:
// B 120 not in 0-100 A^2". The atoms' index is their place among the atom lines, which
// start on line 3. cellFileName is the DOS name ("CELL\NACL.CEL"); the message shows the
// part after the directory.
Outcome CheckTemperatureFactors(const AtomList& asymmetricAtoms, const std::string& cellFileName);

// The factor exp(-B s2) of an atom, s2 = (sin theta / lambda)^2 in 1/Angstrom^2.
double TemperatureFactor(float b, double s2);

} // namespace lambro
