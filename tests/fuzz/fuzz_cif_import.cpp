// Fuzzing the CIF import: any bytes as a CIF file, with the shipped space-group and
// form-factor tables. An import either refuses the file with a message or gives a cell
// file that the cell-file reader loads again with the atoms it counted; it never crashes
// and never does anything undefined.
#include "crystal/cell_file.h"
#include "crystal/cif_import.h"
#include "crystal/structure_error.h"
#include "fuzz/fuzz_input.h"
#include "platform/dos_files.h"

using namespace lambro;
using lambro::fuzz::Require;

namespace {

std::vector<std::string> Table(const char* name) {
    std::vector<std::string> lines;
    ReadWholeTextLines(std::string(LAMBRO_SOURCE_DIR) + "/data/SYSTEM/" + name, lines);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> groups = Table("lb.sgr");
    static const std::vector<std::string> factors = Table("lb.fft");
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CifImport imported = ImportCif(text, "fuzz.cif", groups, factors);
    if (!imported.ok()) {
        Require(imported.cell_file_lines.empty(), "a refusal writes no cell file");
        return 0;
    }
    // The cell file written is one the program loads, with the atoms the import counted.
    CellFileContents contents;
    try {
        contents = ParseCellFile(imported.cell_file_lines, "fuzz.cel");
    } catch (const StructureError& error) {
        Require(false, "the imported cell file loads");
    }
    Require(contents.structure.atom_count == imported.file_atom_count, "every site written");
    for (const std::string& line : imported.cell_file_lines)
        Require(line.find_first_of("\r\n") == std::string::npos, "one line per record");
    return 0;
}
