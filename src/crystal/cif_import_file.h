// A CIF file imported into the cell-file directory: the file read, its structure imported
// with the space-group table system\lb.sgr, and CELL\NAME.cel written without ever
// replacing a cell file that holds something else, unless that is asked for.
#pragma once

#include <string>
#include <vector>

#include "base/outcome.h"
#include "crystal/cif_import.h"

namespace lambro {

// True when the name ends with ".cif" in any case.
bool IsCifFileName(const std::string& name);

// The name a CIF file's structure gets when none is given: the file's base name without
// its extension, kept whole however long ("data/Quartz low.cif" gives "Quartz low").
std::string CellNameOfCifFile(const std::string& cifPath);

// The cell file of a name: "CELL\" + name + ".cel" (".cel" not repeated when the name ends
// with it in any case).
std::string ImportedCellFileName(const std::string& name);

// WriteImportedCellFile: writes the lines (CR LF) to a temporary file beside the cell file
// and renames it into place. An existing cell file is replaced only when force is set.
Outcome WriteImportedCellFile(const std::string& cellFileName,
                              const std::vector<std::string>& lines, bool force);

// What importing a CIF file gave.
struct CifFileImport {
    Outcome outcome;            // the message when nothing was imported
    CifImport import;           // the structure imported (when the CIF could be read)
    std::string cell_file_name; // "CELL\NAME.cel"
    bool unchanged = false;     // the cell file held exactly these lines already
    bool kept_existing = false; // not written: a cell file of that name holds other lines
};

// Reads the CIF file (a path on the host), imports it and writes CELL\NAME.cel (name from
// the CIF's base name when empty). A cell file that holds the same lines already is left
// as it is; one that holds others is replaced only when force is set.
CifFileImport ImportCifFile(const std::string& cifPath, const std::string& name, bool force);

} // namespace lambro
