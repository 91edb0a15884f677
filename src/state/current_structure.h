// Making a structure the current one: loading a cell file completely before anything of
// the current structure changes, then installing it in the program state and writing its
// crystal report.
#pragma once

#include <string>

#include "crystal/structure_loader.h"

namespace lambro {

// The cell file a command-line argument names: "CELL\" + argument, with ".cel" appended
// unless the name contains ".cel" (lower case, compared exactly).
std::string CellFileNameFromArgument(const std::string& argument);

// Makes a completed structure the current one (the record Crystal as a whole); the
// reflections become stale. Writes the crystal report first (a report that cannot be
// written leaves no file and is not an error: the viewer then finds none).
void InstallStructure(LoadedStructure loaded);

// Loads the cell file and installs it. Returns "" on success; otherwise the message for
// the error box, and the current structure is left as it was (file chooser).
std::string TryLoadCellFile(const std::string& cellFileName, const LoadStatus& status = {});

// Loads the cell file and installs it; an error is a FatalStop carrying the message
// (start-up with a cell file on the command line).
void LoadCellFileOrStop(const std::string& cellFileName, const LoadStatus& status = {});

} // namespace lambro
