// Loading a crystal structure as one step: the cell file is read and completed (space
// group, unit cell, form factors, mass and density) into a separate result, so that the
// structure in use stays untouched until the new one is complete.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "crystal/form_factors.h"
#include "crystal/space_group_table.h"
#include "crystal/structure_record.h"

namespace lambro {

// A completed structure, ready to become the current one.
struct LoadedStructure {
    std::string cell_file_name; // "CELL\" + name, as it was read
    CrystalStructure structure;
    AtomList asymmetric_atoms; // list order: last atom of the file first
    AtomList cell_atoms;       // list order: last generated atom first
    SpaceGroupInfo space_group;
    std::vector<std::string> operators;        // operator lines of the table entry
    std::vector<std::string> report_operators; // the lines the crystal report lists
    FormFactorTable form_factors;              // entries of the elements present
};

// Status notices shown while loading ("Reading Formfactor Table!"); either may be empty.
struct LoadStatus {
    std::function<void(const std::string&)> show;
    std::function<void()> hide;
};

// Reads the cell file (DOS name "CELL\..."), sets up its space group from system\lb.sgr,
// fills the unit cell, reads the form factors from system\lb.fft and computes mass and
// density. Throws StructureError with the message for the error box.
LoadedStructure LoadStructure(const std::string& cellFileName, const LoadStatus& status = {});

} // namespace lambro
