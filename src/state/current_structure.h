// Making a structure the current one: loading a cell file completely before anything of
// the current structure changes, then installing it in the program state and writing its
// crystal report.
#pragma once

#include <string>

#include "base/outcome.h"
#include "crystal/structure_loader.h"

namespace lambro {

// The cell file a command-line argument names: "CELL\" + argument, with ".cel" appended
// unless the name contains ".cel" (lower case, compared exactly).
std::string CellFileNameFromArgument(const std::string& argument);

// Makes a completed structure the current one (the record Crystal as a whole, with a serial
// of its own: the reflections of the structure before no longer count). Writes the crystal report
// first; the structure is installed whether or not the report could be written, and the outcome of
// writing it is returned (the screen goes on without one: its viewer then finds none; lambro-batch
// fails).
Outcome InstallStructure(LoadedStructure loaded);

// Loads the cell file completely (nothing of the current structure changes); fails with the
// message for the error box when it cannot be loaded.
Outcome LoadCellFile(const std::string& cellFileName, LoadedStructure& loaded,
                     const LoadStatus& status = {});

// Loads the cell file and installs it. Fails with the message for the error box when the
// file cannot be loaded; the current structure is then left as it was (file chooser). A
// report that cannot be written is no failure here.
Outcome TryLoadCellFile(const std::string& cellFileName, const LoadStatus& status = {});

// Loads the cell file and installs it; an error is a FatalStop carrying the message
// (start-up with a cell file on the command line).
void LoadCellFileOrStop(const std::string& cellFileName, const LoadStatus& status = {});

} // namespace lambro
