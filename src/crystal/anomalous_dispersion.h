// Anomalous dispersion f' and f'' of the elements at a wavelength: the table system\lb.ano,
// read for the elements of a structure, and the values at any wavelength by linear
// interpolation between its points. Used by the exact intensity model only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "crystal/structure_record.h"

namespace lambro {

inline constexpr const char* DispersionTableFile = "system\\lb.ano";

// The points of one element, wavelengths in Angstrom strictly increasing; empty when the
// element was not read.
struct DispersionPoints {
    std::vector<float> wavelength;
    std::vector<float> fp;  // f', electrons
    std::vector<float> fdp; // f'', electrons
};

// Entries by atomic number 1 to 106 (entry 0 unused).
struct DispersionTable {
    std::array<DispersionPoints, MaxAtomicNumber + 1> element{};
};

struct DispersionTerms {
    float fp = 0;
    float fdp = 0;
};

// The entry of element Z of the table's lines: the header "#Z symbol source n" (the first
// line that starts with "#" + Z + " ") and the n lines "lambda f' f''" after it. Fails with
// "LB.ANO line <n>: <reason>" for a broken header or point (not three numbers, a number
// beyond a Single, a wavelength not above 0 or not above the one before, fewer points than
// announced, a line longer than 255 characters), and with "no f' f'' for element <Z> in
// LB.ANO" when the table has no entry for it.
Outcome FindDispersionEntry(const std::vector<std::string>& tableLines, int atomicNumber,
                            DispersionPoints& points);

// ReadDispersion: the entries of every element among the atoms into table (other elements
// keep theirs); the first failure of FindDispersionEntry ends it.
Outcome ReadDispersion(const std::vector<std::string>& tableLines, const AtomList& atoms,
                       DispersionTable& table);

// Reads system\lb.ano into lines (whole, however long); fails with "File LB.ANO does not
// exist!".
Outcome ReadDispersionTableFile(std::vector<std::string>& lines);

// f' and f'' of element Z at the wavelength: linear in the wavelength between the two
// points around it, the nearest point's values outside the points; 0 and 0 for an element
// without points.
DispersionTerms DispersionAt(const DispersionTable& table, int atomicNumber, float wavelength);

} // namespace lambro
