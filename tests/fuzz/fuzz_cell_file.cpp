// Fuzzing the cell-file reader: any bytes as a cell file. The reader either gives a
// structure that makes sense (a cell with a volume, atoms with their numbers, a space group)
// or refuses the file with a message; it never crashes, never reads outside its data and
// never does anything undefined.
#include "crystal/cell_file.h"
#include "crystal/structure_error.h"
#include "fuzz/fuzz_input.h"

#include <cmath>

using namespace lambro;
using lambro::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = lambro::fuzz::LinesOf(data, size);
    CellFileContents contents;
    try {
        contents = ParseCellFile(lines, "fuzz.cel");
    } catch (const StructureError& error) {
        Require(error.what()[0] != '\0', "a refusal has a message");
        return 0;
    }
    const CrystalStructure& s = contents.structure;
    Require(s.a > 0 && s.b > 0 && s.c > 0, "lattice constants above 0");
    for (float angle : {s.alpha, s.beta, s.gamma})
        Require(angle > 0 && angle < 180, "angles between 0 and 180");
    Require(std::isfinite(s.volume) && s.volume >= MinCellVolume, "a cell volume");
    Require(s.space_group >= 1 && s.space_group <= 230, "space group 1-230");
    Require(s.crystal_system == CrystalSystemOf(s.space_group), "crystal system of the group");
    Require(s.atom_count >= 0 && s.atom_count <= MaxCellAtoms, "atom count 0-1500");
    Require(contents.atoms.size() == static_cast<std::size_t>(s.atom_count), "every atom read");
    for (const AtomSite& atom : contents.atoms) {
        Require(atom.atomic_number >= 1 && atom.atomic_number <= MaxAtomicNumber, "Z 1-106");
        Require(atom.label.size() <= 4, "labels of four characters");
        for (float v : {atom.x, atom.y, atom.z, atom.b_factor})
            Require(std::isfinite(v), "finite coordinates and B");
        Require(atom.index >= 1 && atom.index <= s.atom_count, "index of the atom line");
    }
    return 0;
}
