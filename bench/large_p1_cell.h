// The large structure of the benchmarks: a triclinic P1 cell (20.1 21.3 22.7 Å, 88 95.5
// 101.2°) filled with C, N, O and S atoms (12:3:4:1) at random positions, drawn from a fixed
// seed so that every benchmark and every run works on the same cell.
#pragma once

#include "crystal/structure_record.h"

#include <cstdio>
#include <random>
#include <string>

namespace lambro::bench {

inline CrystalStructure LargeP1Lattice() {
    CrystalStructure cell;
    cell.a = 20.1f, cell.b = 21.3f, cell.c = 22.7f;
    cell.alpha = 88.0f, cell.beta = 95.5f, cell.gamma = 101.2f;
    return cell;
}

// The atoms of the cell, in the order of the cell file (positions rounded to 5 decimals as
// the cell file holds them, so that the file and the list give the same structure).
inline AtomList LargeP1Atoms(int atoms) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int elements[20] = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 8, 8, 8, 8, 16};
    const auto rounded = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.5f", v);
        return std::stof(text);
    };
    AtomList list;
    for (int i = 0; i < atoms; ++i) {
        AtomSite a;
        a.index = i + 1;
        a.atomic_number = elements[i % 20];
        a.x = rounded(unit(random));
        a.y = rounded(unit(random));
        a.z = rounded(unit(random));
        list.push_back(a);
    }
    return list;
}

// The cell file of the same cell (CR LF lines, space group 1).
inline std::string LargeP1CellFile(int atoms) {
    std::string text =
        "CELL  20.1 21.3 22.7 88.0 95.5 101.2\r\nNATOM  " + std::to_string(atoms) + "\r\n";
    const char* names[17] = {};
    names[6] = "C", names[7] = "N", names[8] = "O", names[16] = "S";
    char line[96];
    for (const AtomSite& a : LargeP1Atoms(atoms)) {
        std::snprintf(line, sizeof line, "%-4s %d %.5f %.5f %.5f\r\n", names[a.atomic_number],
                      a.atomic_number, a.x, a.y, a.z);
        text += line;
    }
    return text + "RGNR   1\r\n";
}

} // namespace lambro::bench
