/*
 * Builds a complete structure from one cell file by a fixed chain: the cell file is read, its
 * space-group entry is set up, the unit cell is filled, the form factors are read and the mass and
 * density are computed. Every step writes into one local LoadedStructure that is returned only
 * when all steps have passed. Errors from filling the cell and computing the mass get the file
 * name put in front.
 */
#include "crystal/structure_loader.h"

#include "crystal/cell_file.h"
#include "crystal/structure_error.h"
#include "crystal/unit_cell.h"

namespace lambro {

namespace {

// Shows a status notice for the lifetime of the object and hides it again, also when
// loading stops with an error.
class StatusNotice {
  public:
    StatusNotice(const LoadStatus& status, const std::string& text) : status_(status) {
        if (status_.show) status_.show(text);
    }
    ~StatusNotice() {
        if (status_.hide) status_.hide();
    }
    StatusNotice(const StatusNotice&) = delete;
    StatusNotice& operator=(const StatusNotice&) = delete;

  private:
    // Held by reference, so the LoadStatus must outlive the notice.
    const LoadStatus& status_;
};

// The name of the cell file as messages show it: the part after the directory.
std::string ShortName(const std::string& cellFileName) {
    // Either separator counts, so "CELL\NACL.CEL" gives "NACL.CEL".
    std::size_t slash = cellFileName.find_last_of("\\/");
    return slash == std::string::npos ? cellFileName : cellFileName.substr(slash + 1);
}

} // namespace

LoadedStructure LoadStructure(const std::string& cellFileName, const LoadStatus& status) {
    LoadedStructure loaded;
    loaded.cell_file_name = cellFileName;

    CellFileContents cell = ReadCellFile(cellFileName);
    loaded.structure = cell.structure;
    loaded.asymmetric_atoms = std::move(cell.atoms);

    SpaceGroupEntry entry = SetUpSpaceGroup(loaded.structure.space_group, cell.setting);
    loaded.space_group = entry.info;
    loaded.operators = std::move(entry.operators);

    UnitCellContents unitCell;
    try {
        unitCell = FillUnitCell(loaded.asymmetric_atoms, loaded.structure.atom_count,
                                loaded.space_group, loaded.operators);
    } catch (const StructureError& error) {
        // The message becomes "NACL.CEL: " followed by the message of the step that failed.
        throw StructureError(ShortName(cellFileName) + ": " + error.what());
    }
    loaded.cell_atoms = std::move(unitCell.cell_atoms);
    loaded.report_operators = std::move(unitCell.report_operators);
    // The unit-cell count is taken from the generated list, not from the cell file.
    loaded.structure.cell_atom_count = static_cast<int>(loaded.cell_atoms.size());

    const auto table = ReadFormFactorTableFile();
    {
        // The notice is shown only while the form factors are read. Its destructor hides it again
        // when ReadFormFactors throws.
        StatusNotice notice(status, "Reading Formfactor Table!");
        ReadFormFactors(*table, loaded.asymmetric_atoms, loaded.form_factors);
    }

    CellMass mass;
    try {
        mass = ComputeCellMass(loaded.form_factors, loaded.cell_atoms, loaded.structure.volume);
    } catch (const StructureError& error) {
        throw StructureError(ShortName(cellFileName) + ": " + error.what());
    }
    loaded.structure.cell_mass = mass.cell_mass;
    loaded.structure.density = mass.density;
    return loaded;
}

} // namespace lambro
