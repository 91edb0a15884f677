// Which reflections a space group allows: the index class of a triple and the
// reflection-condition codes of the space-group table (lattice code and class codes).
#pragma once

#include "crystal/space_group_table.h"

namespace lambro {

// The index class (1 to 14, IndexClass) of a triple, from which indices are zero and
// which are equal (compared with their signs); 0 for (0, 0, 0).
int ClassifyIndices(int h, int k, int l);

// True when the triple meets the condition of a class-field code (0 to 28); every other
// code forbids it.
bool ClassConditionHolds(int code, int h, int k, int l);

// True when the triple meets the lattice condition of a field-7 code (P, A, B, C, F, I,
// R obverse, R reverse and 21); every other code forbids it.
bool LatticeConditionHolds(int code, int h, int k, int l);

// True when the space group allows the reflection: for the lattice codes 14, 15 and 21
// the lattice condition alone decides; for 0, 4, 5, 6, 7 and 13 the condition of the
// triple's class must hold as well; any other lattice code allows nothing.
bool ReflectionAllowed(const SpaceGroupInfo& group, int h, int k, int l);

} // namespace lambro
