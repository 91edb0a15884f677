// The crystal structure as the program holds it: the lattice, the space-group number and
// the atoms, both those of the cell file (asymmetric unit) and all atoms of the unit cell.
#pragma once

#include <string>
#include <vector>

namespace lambro {

// Largest number of atoms in one unit cell (and so in one cell file).
constexpr int MaxCellAtoms = 1500;
// Atomic numbers the form-factor table can hold.
constexpr int MaxAtomicNumber = 106;

// Crystal-system codes of CrystalStructure::crystal_system.
enum CrystalSystemCode : int {
    Triclinic = 1,
    Monoclinic = 2,
    Orthorhombic = 3,
    Tetragonal = 4,
    TrigonalOrHexagonal = 5,
    Cubic = 6,
};

struct CrystalStructure {
    float a = 0, b = 0, c = 0;            // lattice constants, Angstrom
    float alpha = 0, beta = 0, gamma = 0; // cell angles, degrees
    int atom_count = 0;                   // atoms of the cell file
    int cell_atom_count = 0;              // atoms of the unit cell (set by FillUnitCell)
    int crystal_system = 0;               // CrystalSystemCode
    int space_group = 0;                  // 1 to 230
    float volume = 0;                     // cell volume, Angstrom^3
    float cell_mass = 0;                  // relative mass of the cell content
    float density = 0;                    // g/cm^3
};

struct AtomSite {
    int index = 0;             // cell file: line position from 1; unit cell: generation number
    float x = 0, y = 0, z = 0; // fractional coordinates
    std::string label;         // the first four characters of the atom line, blanks included
    int atomic_number = 0;     // Z, selects scattering factor and mass
    float b_factor = 0;        // isotropic B, Angstrom^2
};

// A list of atoms in list order: element 0 is the head of the list, which is the atom
// added last (the last atom of the cell file, the last generated atom of the cell).
using AtomList = std::vector<AtomSite>;

// Crystal-system code of a space-group number: 1-2 triclinic, 3-15 monoclinic,
// 16-74 orthorhombic, 75-142 tetragonal, 143-194 trigonal/hexagonal, 195-230 cubic.
int CrystalSystemOf(int spaceGroup);

// The smallest cell volume a structure may have, Angstrom^3.
constexpr float MinCellVolume = 1.0f;
// The shortest lattice constant of a cell, Angstrom.
constexpr float MinCellConstant = 0.5f;
// The longest lattice constant of a cell, Angstrom, and the largest volume, Angstrom^3: the
// largest cells known (crystals of viruses and protein assemblies) have edges of about
// 1,000-2,000 Angstrom; ten times that is no crystal a diffraction pattern is taken of.
constexpr float MaxCellConstant = 10000.0f;
constexpr float MaxCellVolume = 1e12f;

// 1 - cos^2 alpha - cos^2 beta - cos^2 gamma + 2 cos alpha cos beta cos gamma (angles in
// degrees): the square of the volume of a cell with edges 1; not above 0 when the angles
// close no cell.
double CellVolumeFactor(float alpha, float beta, float gamma);

// Cell volume in Angstrom^3 from the lattice constants (angles in degrees); NaN when the
// angles cannot form a cell, infinite when the volume is beyond a Single.
float CellVolume(float a, float b, float c, float alpha, float beta, float gamma);

} // namespace lambro
