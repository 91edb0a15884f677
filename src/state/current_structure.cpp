/*
 * Turns a cell file into the current structure in two stages. The file is loaded into a separate
 * record, with the loader's structure error caught as a failure. Only a complete load is moved
 * into Crystal, with a new serial. The two callers differ only in how a load failure ends: it is
 * returned, or thrown as a fatal stop.
 */
#include "state/current_structure.h"

#include "base/fatal_stop.h"
#include "base/text_format.h"
#include "crystal/structure_error.h"
#include "output/crystal_report.h"
#include "platform/system_clock.h"
#include "state/program_state.h"

namespace lambro {

std::string CellFileNameFromArgument(const std::string& argument) {
    // The program's file names mind no case: "NEW.CEL" names the template as "new.cel" does.
    std::string name = "CELL\\" + argument;
    // The check runs on an upper-case copy, so a name containing .cel in any case, such as
    // new.Cel, gets nothing appended.
    if (UpperText(name).find(".CEL") == std::string::npos) name += ".cel";
    return name;
}

Outcome InstallStructure(LoadedStructure loaded) {
    const std::string reportPath = ReportPathFor(loaded.cell_file_name);
    // The report is written from loaded before its parts are moved into Crystal below.
    Outcome report = WriteCrystalReport(reportPath, loaded, CurrentDateTime());

    Crystal = StructureState{std::move(loaded.cell_file_name),
                             std::move(loaded.structure),
                             std::move(loaded.asymmetric_atoms),
                             std::move(loaded.cell_atoms),
                             std::move(loaded.space_group),
                             std::move(loaded.operators),
                             std::move(loaded.form_factors),
                             reportPath,
                             NextSerial()};
    return report;
}

Outcome LoadCellFile(const std::string& cellFileName, LoadedStructure& loaded,
                     const LoadStatus& status) {
    try {
        // loaded is assigned only when LoadStructure returns; exceptions other than StructureError
        // pass through.
        loaded = LoadStructure(cellFileName, status);
    } catch (const StructureError& error) {
        return Failed(error.what());
    }
    return Succeeded();
}

Outcome TryLoadCellFile(const std::string& cellFileName, const LoadStatus& status) {
    LoadedStructure loaded;
    if (Outcome read = LoadCellFile(cellFileName, loaded, status); !read.ok()) return read;
    // A report that cannot be written is not an error of the loading: the viewer finds none.
    (void)InstallStructure(std::move(loaded));
    return Succeeded();
}

void LoadCellFileOrStop(const std::string& cellFileName, const LoadStatus& status) {
    const Outcome loaded = TryLoadCellFile(cellFileName, status);
    if (!loaded.ok()) throw FatalStop(loaded.failure);
}

} // namespace lambro
