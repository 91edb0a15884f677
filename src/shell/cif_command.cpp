/*
 * Imports a CIF file through ImportCifFile in two ways: the --import-cif command, which reports a
 * failure on standard error and returns an exit status, and the start-up import, which turns a
 * failure into a FatalStop. Both print the same report lines, built by CifImportReportLines from
 * the import's warnings and counts.
 */
#include "shell/cif_command.h"

#include <cstdio>

#include "base/fatal_stop.h"
#include "base/text_format.h"

namespace lambro {

namespace {

std::string BaseName(const std::string& path) {
    // Both backslash and slash count as separators, so "CIF\sub/a.cif" gives "a.cif".
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PrintLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "lambro-batch: %s\n", message.c_str());
    return 1;
}

} // namespace

std::vector<std::string> CifImportReportLines(const CifFileImport& imported,
                                              const std::string& cifPath) {
    const CifImport& cif = imported.import;
    std::vector<std::string> lines;
    // The warnings come first, then the one summary line.
    for (const std::string& warning : cif.warnings) lines.push_back("warning: " + warning);
    lines.push_back(BaseName(cifPath) + " (data_" + cif.block_name + ") -> " +
                    imported.cell_file_name + ": space group " + std::to_string(cif.space_group) +
                    "/" + std::to_string(cif.setting) + " " + TrimBlanks(cif.symbol) + ", " +
                    std::to_string(cif.file_atom_count) + " atoms in the file, " +
                    std::to_string(cif.cell_atom_count) + " in the unit cell" +
                    (imported.unchanged ? " (the cell file held this already)" : ""));
    return lines;
}

int RunImportCifCommand(const std::vector<std::string>& args) {
    bool force = false;
    std::vector<std::string> names;
    // Index 0 is the "--import-cif" word itself. --force may stand anywhere, and any other
    // argument starting with a dash, a lone "-" included, is rejected.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--force")
            force = true;
        else if (!args[i].empty() && args[i][0] == '-')
            return Fail("unknown option \"" + args[i] + "\" (see --help)");
        else
            names.push_back(args[i]);
    }
    // One name imports under the default name (passed as empty); a second name is the cell file's
    // name.
    if (names.empty() || names.size() > 2)
        return Fail("--import-cif expects a CIF file and an optional name (see --help)");
    CifFileImport imported = ImportCifFile(names[0], names.size() == 2 ? names[1] : "", force);
    if (!imported.outcome.ok()) {
        std::string message = imported.outcome.failure;
        // The hint is added only when an existing cell file was kept.
        if (imported.kept_existing) message += " (--force replaces it)";
        return Fail(message);
    }
    PrintLines(CifImportReportLines(imported, names[0]));
    return 0;
}

std::string ImportCifAtStartUp(const std::string& cifPath) {
    // The start-up import never forces and uses the default name, so a different cell file of that
    // name stops it.
    CifFileImport imported = ImportCifFile(cifPath, "", false);
    if (!imported.outcome.ok()) throw FatalStop(imported.outcome.failure);
    PrintLines(CifImportReportLines(imported, cifPath));
    return imported.cell_file_name;
}

} // namespace lambro
