// Importing a CIF file from the command line: lambro-batch --import-cif, and a CIF file
// named on lambro's command line, which is imported at start-up and then loaded.
#pragma once

#include <string>
#include <vector>

#include "crystal/cif_import_file.h"

namespace lambro {

// What an import prints: one line per warning, then one line with the cell file, the
// group and setting, and the atom counts (file and unit cell).
std::vector<std::string> CifImportReportLines(const CifFileImport& imported,
                                              const std::string& cifPath);

// lambro-batch --import-cif FILE.cif [NAME] [--force]: args are the command's arguments,
// "--import-cif" first. Prints the report on standard output, or the message on standard
// error; returns the exit status (0 imported, 1 not).
int RunImportCifCommand(const std::vector<std::string>& args);

// The start-up's import of the CIF file on lambro's command line: prints the report and
// returns the cell file written ("CELL\NAME.cel"); a CIF that cannot be imported (or a
// different cell file of that name) is a FatalStop with the message.
std::string ImportCifAtStartUp(const std::string& cifPath);

} // namespace lambro
