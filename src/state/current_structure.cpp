#include "state/current_structure.h"

#include "crystal/structure_error.h"
#include "output/crystal_report.h"
#include "platform/system_clock.h"
#include "base/fatal_stop.h"
#include "state/program_state.h"

namespace lambro {

void InstallStructure(LoadedStructure loaded) {
    ReportPath = ReportPathFor(loaded.cell_file_name);
    WriteCrystalReport(ReportPath, loaded, CurrentDateTime());

    CellFileName = loaded.cell_file_name;
    Structure = loaded.structure;
    AsymmetricAtoms = std::move(loaded.asymmetric_atoms);
    CellAtoms = std::move(loaded.cell_atoms);
    SpaceGroup = loaded.space_group;
    SpaceGroupOperators = std::move(loaded.operators);
    FormFactors = loaded.form_factors;
    ReflectionsValid = false;
}

std::string TryLoadCellFile(const std::string& cellFileName, const LoadStatus& status) {
    LoadedStructure loaded;
    try {
        loaded = LoadStructure(cellFileName, status);
    } catch (const StructureError& error) {
        return error.what();
    }
    InstallStructure(std::move(loaded));
    return "";
}

void LoadCellFileOrStop(const std::string& cellFileName, const LoadStatus& status) {
    std::string message = TryLoadCellFile(cellFileName, status);
    if (!message.empty()) throw FatalStop(message);
}

} // namespace lambro
