// The space-group table system\lb.sgr: finding the entry of a group and setting, its
// header data, reflection-condition codes, lattice centring and operator lines.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lambro {

// The space-group table as the program names it.
inline constexpr const char* SpaceGroupTableFile = "system\\lb.sgr";

// The 14 index classes of the reflection-condition codes, in the table's field order.
enum IndexClass : int {
    Class00l = 1,
    Class0k0,
    Class0kl,
    Classh00,
    Classh0l,
    Classhk0,
    Classhkl,
    Class0kk,
    Classhh0,
    Classhhl,
    Classh0h,
    Classhkk,
    Classhkh,
    Classhhh,
};

// Lattice codes of the hkl field (field 7).
enum LatticeCode : int {
    LatticeP = 0,
    LatticeA = 4,
    LatticeB = 5,
    LatticeC = 6,
    LatticeF = 7,
    LatticeI = 13,
    LatticeRObverse = 14,
    LatticeRReverse = 15,
    LatticeOrdered = 21,
};

struct FractionalShift {
    float x = 0, y = 0, z = 0;
};

struct SpaceGroupInfo {
    int setting = 1;                  // requested setting (1 when the cell file names none)
    int centrosymmetric = 0;          // 1: inversion centre at the origin, images added; 2: centre
                                      // elsewhere, all operators listed; other: none
    int operator_count = 0;           // operator lines of the entry
    std::string symbol;               // rest of the data line after the four integers
    std::array<int, 14> conditions{}; // ReflectionConditions, one code per IndexClass
    int centring_count = 0;           // 0 to 3
    std::array<FractionalShift, 3> centring{}; // CentringTranslations
};

// One entry of the table: its header data and its operator lines as written there.
struct SpaceGroupEntry {
    SpaceGroupInfo info;
    std::vector<std::string> operators;
};

// The reflection-condition code of an index class (1 to 14).
inline int ConditionCode(const SpaceGroupInfo& info, int indexClass) {
    return info.conditions[static_cast<std::size_t>(indexClass - 1)];
}

// Sets centring_count and centring from the lattice code in field 7 (no translations for
// P and for every code that is not a lattice).
void SetCentring(SpaceGroupInfo& info);

// True when line is a header line of group g: it holds "#" + g not followed by a digit.
bool IsHeaderOf(const std::string& line, int spaceGroup);

// Finds the entry of group g with the given setting in the lines of a table and fills
// the entry (the setting, the data-line fields, the 14 codes, the centring, the operator
// lines). Throws StructureError with a message when the entry is missing or broken, or a
// line of the table is longer than 255 characters.
SpaceGroupEntry FindSpaceGroupEntry(const std::vector<std::string>& tableLines, int spaceGroup,
                                    int setting);

// Reads system\lb.sgr and finds the entry of group g, setting s (SetUpSpaceGroup's
// table search). Throws StructureError when the table is missing or lacks the entry.
SpaceGroupEntry SetUpSpaceGroup(int spaceGroup, int setting);

} // namespace lambro
