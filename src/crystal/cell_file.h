// Cell files CELL\*.cel: the lattice constants, the atoms of the asymmetric unit and the
// space-group number of a structure. Reading (all-or-nothing, with a message naming the
// problem), writing from the cell editor's texts, and the template CELL\NEW.CEL.
#pragma once

#include "base/outcome.h"

#include <array>
#include <string>
#include <vector>

#include "crystal/structure_record.h"

namespace lambro {

inline constexpr const char* NewCellFileName = "CELL\\NEW.CEL";

// What a cell file holds: the structure (volume computed, counts of the cell not yet
// known), the atoms in list order (last atom of the file first) and the requested setting.
struct CellFileContents {
    CrystalStructure structure;
    AtomList atoms;
    int setting = 1;
};

// ReadCellFile: reads the cell file of the given DOS name ("CELL\quartz.cel").
// Throws StructureError: "file does not exist!", "input file error: 'SGNR' not found!",
// "spacegroup number out of range!", or a message naming the file and the broken line.
CellFileContents ReadCellFile(const std::string& cellFileName);

// The reading of a cell file's lines; displayName names the file in messages.
CellFileContents ParseCellFile(const std::vector<std::string>& lines,
                               const std::string& displayName);

// The texts of a cell file as the cell editor holds them, inserted into the file as typed.
struct CellFileTexts {
    std::string a, b, c, alpha, beta, gamma;
    std::string natom; // atom count
    std::string sgnr;  // space-group text: number, or number/setting
    // Per atom row: label, atomic number, x, y, z, B.
    std::vector<std::array<std::string, 6>> atoms;
};

// The lines WriteCellFile writes: cell line, atom count, one line per non-empty atom
// row, space-group line.
std::vector<std::string> CellFileLines(const CellFileTexts& texts);

// The DOS name a cell file is written under: name with "CELL\" put in front unless it
// holds "CELL\" already.
std::string CellFilePathFor(const std::string& name);

// WriteCellFile: creates or overwrites the cell file; fails with its path + " cannot be
// written".
// (The editor then beeps, scans the cell files again and shows "Done !".)
Outcome WriteCellFile(const std::string& name, const CellFileTexts& texts);

// The bytes of the template CELL\NEW.CEL (its last line has no line end).
std::string NewCellFileBytes();

// WriteNewCellFile: creates or overwrites CELL\NEW.CEL with the template; false on failure.
bool WriteNewCellFile();

} // namespace lambro
