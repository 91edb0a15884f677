// Fuzzing the form-factor table reader: the first line of the input lists atomic numbers,
// the rest is the table. Reading either gives each element a mass and coefficients whose
// scattering factor at sin(theta)/lambda = 0 is a number, or refuses the table.
#include "base/number_reading.h"
#include "crystal/form_factors.h"
#include "crystal/structure_error.h"
#include "fuzz/fuzz_input.h"

#include <cmath>

using namespace lambro;
using lambro::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines = lambro::fuzz::LinesOf(data, size);
    if (lines.empty()) return 0;
    AtomList atoms;
    for (std::string_view word : SplitWords(lines.front())) {
        AtomSite atom;
        atom.atomic_number = static_cast<int>(WholeNumberOf(word).value_or(1));
        atoms.push_back(atom);
        if (atoms.size() == 8) break;
    }
    lines.erase(lines.begin());
    FormFactorTable table;
    try {
        ReadFormFactors(lines, atoms, table);
    } catch (const StructureError& error) {
        Require(error.what()[0] != '\0', "a refusal has a message");
        return 0;
    }
    for (const AtomSite& atom : atoms) {
        Require(atom.atomic_number >= 1 && atom.atomic_number <= MaxAtomicNumber, "Z 1-106");
        const FormFactorEntry& e = table.element[static_cast<std::size_t>(atom.atomic_number)];
        Require(std::isfinite(e.mass), "a finite mass");
        Require(std::isfinite(ScatteringFactor(table, atom.atomic_number, 0.0f)), "f(0)");
    }
    // The mass of a cell of these atoms is a number or refused, never printed as inf.
    try {
        CellMass mass = ComputeCellMass(table, atoms, 100.0f);
        Require(std::isfinite(mass.cell_mass) && std::isfinite(mass.density), "finite mass");
    } catch (const StructureError& error) {
        Require(error.what()[0] != '\0', "a refusal has a message");
    }
    return 0;
}
