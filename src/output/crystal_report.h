// The crystal report REPORT\<name>.out: space group, crystal system, cell, volume, mass
// and density, symmetry operators, the atoms of the cell file and all atoms of the unit
// cell. Written each time a structure has been completed; reflection data are appended
// to it later.
#pragma once

#include "base/outcome.h"

#include <string>
#include <vector>

#include "crystal/structure_loader.h"
#include "platform/system_clock.h"

namespace lambro {

// The report's DOS name for a cell file: "REPORT\" + the file-name part of the name (after
// its last "\" or "/") up to and including its first "." + "out" ("CELL\quartz.cel" gives
// "REPORT\quartz.out", "CELL\..\..\x.cel" gives "REPORT\x.out").
std::string ReportPathFor(const std::string& cellFileName);

// The name of the crystal system as the report prints it: by code, except that space
// groups 143-167 are "TRIGONAL" and 168-194 "HEXAGONAL".
std::string CrystalSystemName(int crystalSystem, int spaceGroup);

// The lines of the crystal report of a completed structure, written at the given time.
std::vector<std::string> CrystalReportLines(const LoadedStructure& loaded, const DateTime& when);

// WriteCrystalReport: creates (overwrites) the report file; fails with
// reportPath + " could not be written" (the report viewer then finds no report).
Outcome WriteCrystalReport(const std::string& reportPath, const LoadedStructure& loaded,
                           const DateTime& when);

} // namespace lambro
