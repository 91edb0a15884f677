// Atomic masses and X-ray scattering factors: the form-factor table system\lb.fft, read
// for the elements of a structure, the scattering factor of an element, and the mass and
// density of the cell content.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "crystal/structure_record.h"

namespace lambro {

inline constexpr const char* FormFactorTableFile = "system\\lb.fft";

struct FormFactorEntry {
    float mass = 0;            // relative atomic mass
    std::array<float, 4> fa{}; // a1..a4
    std::array<float, 4> fb{}; // b1..b4, Angstrom^2
    float fc = 0;              // c
};

// Entries by atomic number 1 to 106 (entry 0 unused).
struct FormFactorTable {
    std::array<FormFactorEntry, MaxAtomicNumber + 1> element{};
};

// The entry of element Z of the table's lines: the first line holding "#" + Z + " ", its
// mass (the text from three characters before the line's first "." to its end; 0 when
// that is not a number) and the nine numbers a1 b1 a2 b2 a3 b3 a4 b4 c that follow.
// Throws StructureError when the table has no such entry, the nine numbers are broken, or a
// number or the sum a1 + a2 + a3 + a4 + c is beyond a Single; the message names the line.
FormFactorEntry FindFormFactorEntry(const std::vector<std::string>& tableLines, int atomicNumber);

// ReadFormFactors: the entries of every element among the atoms, from the table's lines,
// into table (other elements keep their entries). A table line longer than 255 characters
// is refused with a StructureError naming it.
void ReadFormFactors(const std::vector<std::string>& tableLines, const AtomList& atoms,
                     FormFactorTable& table);

// Reads system\lb.fft into lines (whole, however long; shared with a run of many structures,
// platform/dos_files ReadTableLines); throws StructureError "File LB.FFT does not exist!".
std::shared_ptr<const std::vector<std::string>> ReadFormFactorTableFile();

// ScatteringFactor: f = sum of ai * exp(-bi * s2) + c for element Z, s2 = (sin theta /
// lambda)^2 in 1/Angstrom^2. 0 for an atomic number outside the table.
float ScatteringFactor(const FormFactorTable& table, int atomicNumber, float s2);

struct CellMass {
    float cell_mass = 0; // sum of the masses of the atoms of the unit cell
    float density = 0;   // g/cm^3
};

// ComputeCellMass: the mass of the cell content and the density for a cell volume. Throws
// StructureError "cell mass out of range" or "density out of range" when the sum or the
// density is beyond a Single.
CellMass ComputeCellMass(const FormFactorTable& table, const AtomList& cellAtoms, float volume);

} // namespace lambro
