// Filling the unit cell: every atom of the cell generated from the atoms of the cell file
// with the operators of the space group, the inversion centre and the centring
// translations, positions that coincide being kept once.
#pragma once

#include <string>
#include <vector>

#include "crystal/space_group_table.h"
#include "crystal/structure_record.h"
#include "crystal/symmetry_operator.h"

namespace lambro {

// Two positions within this distance in every coordinate are the same position.
constexpr float SamePositionTolerance = 0.001f;

struct UnitCellContents {
    AtomList cell_atoms; // list order: the last generated atom first
    // The operator lines as the crystal report lists them: the group's operators when
    // the cell file has atoms, none when it has none.
    std::vector<std::string> report_operators;
};

// FillUnitCell: generates the atoms of the unit cell from the cell-file atoms (any list
// order; they are taken in file order by index) with the operator lines of the group.
// Throws StructureError when the cell would hold more than 1500 atoms or an operator line
// does not hold three expressions.
UnitCellContents FillUnitCell(const AtomList& asymmetricAtoms, int atomCount,
                              const SpaceGroupInfo& info,
                              const std::vector<std::string>& operators);

} // namespace lambro
