// Importing a crystal structure from a CIF file (crystallographic databases, supporting
// information of papers, other programs' exports) as the program's own cell file: the cell,
// the atoms of the asymmetric unit and the setting "g/s" of the space-group table whose
// symmetry operations are the file's.
#pragma once

#include <string>
#include <vector>

namespace lambro {

// What importing a CIF text gives: the cell file, or the reason why there is none.
struct CifImport {
    std::string failure; // "" on success; else one message naming the file and the reason
    std::vector<std::string> cell_file_lines; // the cell file, as WriteCellFile writes lines
    std::vector<std::string> warnings;        // what the cell file cannot hold, and so on
    std::string block_name;                   // the data block imported (without "data_")
    int space_group = 0;                      // the setting found in the space-group table
    int setting = 0;
    std::string symbol;      // the symbol of that entry ("P 1 21/n 1")
    int file_atom_count = 0; // atoms of the cell file
    int cell_atom_count = 0; // atoms of the unit cell, filled as the program fills it
    bool ok() const { return failure.empty(); }
};

// Imports the CIF text; fileName names the file in messages. tableLines are the lines of
// the space-group table system\lb.sgr. The first data block with a cell and atom sites is
// taken (a warning says which when the file holds several). Sites sharing one position keep
// the species of the highest occupancy; every site with an occupancy below 1 is named in a
// warning. B is taken from B_iso or as 8 pi^2 U_iso, 0 when the file gives neither. The
// symmetry comes from the file's operators or, when it lists none, from its Hall or
// Hermann-Mauguin symbol. Operators whose numbers are longer than four digits or whose
// rotation is not a crystal's are refused, so are coordinates beyond -10..10 and more than
// 6000 sites; dummy sites (calc_flag "dum") are left out with a warning; labels are made
// safe for the cell file. With the lines of the form-factor table, an element the table
// lacks is refused.
CifImport ImportCif(const std::string& cifText, const std::string& fileName,
                    const std::vector<std::string>& tableLines,
                    const std::vector<std::string>& formFactorLines = {});

} // namespace lambro
