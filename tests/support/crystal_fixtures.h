// Small structures built in code for tests of the cell metric and the reflections.
#pragma once

#include "crystal/structure_record.h"

namespace lambro::testing {

// A structure record holding only the lattice constants (Å and degrees).
inline CrystalStructure Cell(float a, float b, float c, float alpha, float beta, float gamma) {
    CrystalStructure s;
    s.a = a;
    s.b = b;
    s.c = c;
    s.alpha = alpha;
    s.beta = beta;
    s.gamma = gamma;
    return s;
}

} // namespace lambro::testing
