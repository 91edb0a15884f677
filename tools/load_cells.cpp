// lambro-load-cells: loads cell files with the program's own reader and the tables in
// the working directory's SYSTEM folder, and prints for each "name<TAB>atoms in the unit
// cell" or "name<TAB>ERROR <message>". Used by tools/check_real_structures.py.
//
// Usage (in a working directory with SYSTEM/lb.sgr, SYSTEM/lb.fft and CELL/):
//     lambro-load-cells name.cel ...
#include <cstdio>
#include <string>

#include "crystal/structure_error.h"
#include "crystal/structure_loader.h"

int main(int argc, char** argv) {
    int errors = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        try {
            lambro::LoadedStructure loaded = lambro::LoadStructure("CELL\\" + name);
            std::printf("%s\t%d\n", name.c_str(), loaded.structure.cell_atom_count);
        } catch (const lambro::StructureError& error) {
            std::printf("%s\tERROR %s\n", name.c_str(), error.what());
            ++errors;
        }
    }
    return errors == 0 ? 0 : 1;
}
