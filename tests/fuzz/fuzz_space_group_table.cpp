// Fuzzing the space-group table reader: the first line of the input names a group and a
// setting ("154 1"), the rest is the table. The search either finds an entry whose
// operators fill a unit cell, or refuses the table with a message.
#include "base/number_reading.h"
#include "crystal/space_group_table.h"
#include "crystal/structure_error.h"
#include "crystal/symmetry_operator.h"
#include "crystal/unit_cell.h"
#include "fuzz/fuzz_input.h"

#include <cmath>

using namespace lambro;
using lambro::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines = lambro::fuzz::LinesOf(data, size);
    if (lines.empty()) return 0;
    const std::vector<std::string_view> words = SplitWords(lines.front());
    const int group = words.size() > 0 ? static_cast<int>(WholeNumberOf(words[0]).value_or(1)) : 1;
    const int setting =
        words.size() > 1 ? static_cast<int>(WholeNumberOf(words[1]).value_or(1)) : 1;
    lines.erase(lines.begin());
    SpaceGroupEntry entry;
    try {
        entry = FindSpaceGroupEntry(lines, group, setting);
    } catch (const StructureError& error) {
        Require(error.what()[0] != '\0', "a refusal has a message");
        return 0;
    }
    const SpaceGroupInfo& info = entry.info;
    Require(info.operator_count == static_cast<int>(entry.operators.size()), "every operator");
    Require(info.centring_count >= 0 && info.centring_count <= 3, "0-3 centring translations");
    for (const std::string& line : entry.operators) {
        auto parts = SplitOperator(line);
        Require(parts.has_value(), "operators of three expressions");
        FractionalPoint p = ApplyOperator((*parts)[0], (*parts)[1], (*parts)[2], 0.1f, 0.2f, 0.3f);
        for (float v : {p.x, p.y, p.z}) Require(v >= 0 && v < 1, "images inside the cell");
    }
    // Two atoms of the asymmetric unit fill the cell; it never holds more than 1500 atoms.
    AtomList atoms(2);
    atoms[0] = {2, 0.5f, 0.25f, 0.125f, "O   ", 8, 0};
    atoms[1] = {1, 0.1f, 0.2f, 0.3f, "Si  ", 14, 0};
    try {
        UnitCellContents cell = FillUnitCell(atoms, 2, info, entry.operators);
        Require(cell.cell_atoms.size() <= 1500, "at most 1500 atoms");
        for (const AtomSite& atom : cell.cell_atoms)
            for (float v : {atom.x, atom.y, atom.z}) Require(v >= 0 && v < 1, "inside the cell");
    } catch (const StructureError& error) {
        Require(error.what()[0] != '\0', "a refusal has a message");
    }
    return 0;
}
