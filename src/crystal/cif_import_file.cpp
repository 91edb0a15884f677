/*
 * Imports a CIF file as a cell file. ImportCifFile first settles the cell name, taken from the
 * CIF's base name when none is given. It then reads the CIF's bytes from the host path, loads the
 * space-group table (required) and the form-factor table (read with its result ignored), and
 * passes them to ImportCif. Only after a successful import does it compare the existing cell file
 * with the new lines joined by CR LF. An exact match is reported as unchanged; anything else goes
 * through WriteImportedCellFile, which refuses to overwrite unless force is set.
 */
#include "crystal/cif_import_file.h"

#include "crystal/form_factors.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "crystal/space_group_table.h"
#include "platform/dos_files.h"

namespace lambro {

namespace {

// Only the characters of text are lowered, and only A to Z, so end must be given in lower case:
// ".cif" matches "Q.CIF", but an end of ".CIF" would never match anything.
bool EndsWithNoCase(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        char c = text[text.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i]) return false;
    }
    return true;
}

// Backslash and slash both count as separators, so "data\q.cif" and "data/q.cif" both give
// "q.cif"; a path with neither is returned whole.
std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The error_code overload makes a missing path or a directory give false rather than throw. The
// stream is copied in binary so CR LF pairs survive, which the byte comparison in ImportCifFile
// depends on.
bool ReadBytes(const std::string& hostPath, std::string& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(hostPath, ec)) return false;
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return !in.bad();
}

// Every line gets CR LF, the last included, so an empty list gives an empty string.
std::string CrLfText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

} // namespace

bool IsCifFileName(const std::string& name) { return EndsWithNoCase(name, ".cif"); }

std::string CellNameOfCifFile(const std::string& cifPath) {
    std::string name = BaseName(cifPath);
    std::size_t dot = name.find_last_of('.');
    // A dot at position 0 keeps a name like ".cif" whole instead of giving an empty name;
    // "a.b.cif" gives "a.b".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string ImportedCellFileName(const std::string& name) {
    return "CELL\\" + name + (EndsWithNoCase(name, ".cel") ? "" : ".cel");
}

Outcome WriteImportedCellFile(const std::string& cellFileName,
                              const std::vector<std::string>& lines, bool force) {
    // Without force, an existing file is reported as a failure and left untouched.
    if (!force && FileExists(cellFileName))
        return Failed(cellFileName + " exists: not overwritten");
    if (!WriteTextLines(cellFileName, lines)) return Failed(cellFileName + " cannot be written");
    return Succeeded();
}

CifFileImport ImportCifFile(const std::string& cifPath, const std::string& name, bool force) {
    CifFileImport result;
    const std::string fileName = BaseName(cifPath);
    const std::string cellName = name.empty() ? CellNameOfCifFile(cifPath) : name;
    // A name holding a separator would name a file in another directory than CELL, so it is
    // refused along with an empty one.
    if (cellName.empty() || cellName.find_first_of("\\/") != std::string::npos) {
        result.outcome = Failed("\"" + cellName + "\" is no name for a cell file");
        return result;
    }
    // This is set before anything is read, so a failed result still names the target cell file.
    result.cell_file_name = ImportedCellFileName(cellName);

    std::string text;
    if (!ReadBytes(cifPath, text)) {
        result.outcome = Failed(cifPath + " cannot be read");
        return result;
    }
    std::vector<std::string> table;
    if (!ReadTextLines(SpaceGroupTableFile, table)) {
        result.outcome = Failed("file: LB.SGR  does not exist!");
        return result;
    }
    std::vector<std::string> formFactors;
    ReadWholeTextLines(FormFactorTableFile, formFactors); // without it, elements go unchecked
    result.import = ImportCif(text, fileName, table, formFactors);
    if (!result.import.ok()) {
        result.outcome = Failed(result.import.failure);
        return result;
    }

    std::string existing;
    // The comparison is of raw bytes, so a file with LF-only endings, or without a final CR LF,
    // counts as different.
    if (FileExists(result.cell_file_name) && ReadBytes(HostPath(result.cell_file_name), existing) &&
        existing == CrLfText(result.import.cell_file_lines)) {
        result.unchanged = true;
        return result;
    }
    // This is taken before writing, so it is true exactly when the file exists and force is off;
    // the write then fails and outcome carries the "exists" message.
    result.kept_existing = !force && FileExists(result.cell_file_name);
    result.outcome =
        WriteImportedCellFile(result.cell_file_name, result.import.cell_file_lines, force);
    return result;
}

} // namespace lambro
