// Recognising a space-group setting by its symmetry operations: the operations as matrices
// with translations in 24ths of the cell edges, the whole group they generate, and the entry
// "g/s" of the space-group table that stands for exactly the same operations.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "crystal/space_group_table.h"

namespace lambro {

// Translations of space-group operations are whole multiples of 1/24 of the cell edges.
constexpr int TranslationSteps = 24;

// x' = R x + t: the rotation part row by row, the translation in 24ths reduced to 0-23.
struct SymmetryOperation {
    std::array<int, 9> rotation{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<int, 3> translation{0, 0, 0};
    // Compared element by element (written out, as the CIF reader that uses these is also
    // built as C++17 where a compiler cannot build its library as C++20).
    bool operator==(const SymmetryOperation& o) const {
        return rotation == o.rotation && translation == o.translation;
    }
    bool operator!=(const SymmetryOperation& o) const { return !(*this == o); }
    bool operator<(const SymmetryOperation& o) const {
        return rotation != o.rotation ? rotation < o.rotation : translation < o.translation;
    }
};

// The operation of an operator line as the program applies it (ApplyOperator's reading of
// the three expressions); nothing when the line does not hold three expressions.
std::optional<SymmetryOperation> OperationOfLine(const std::string& line);

// a applied after b, the translation reduced to 0-23.
SymmetryOperation Compose(const SymmetryOperation& a, const SymmetryOperation& b);

// The group the operations generate, sorted: every product of them, with the identity.
// Nothing when it would hold more than 192 operations (no space group does).
std::optional<std::vector<SymmetryOperation>>
GenerateGroup(const std::vector<SymmetryOperation>& generators);

// Every operation the cell filling applies with a table entry, sorted: each operator line,
// its inverted image when the entry's flag is 1, and each of these with every centring
// translation. Nothing when an operator line cannot be read.
std::optional<std::vector<SymmetryOperation>> EntryOperations(const SpaceGroupEntry& entry);

// An entry of the table, its space-group number and the operations it stands for.
struct TableSetting {
    int space_group = 0;
    SpaceGroupEntry entry;
    std::vector<SymmetryOperation> operations; // as EntryOperations gives them
};

// Every entry of the table that the program can read, in the order of the group numbers
// and, within a group, of the settings 1, 2, ... (as SetUpSpaceGroup finds them).
std::vector<TableSetting> ReadTableSettings(const std::vector<std::string>& tableLines);

// The first setting whose operations are exactly the group given (sorted, as GenerateGroup
// returns it); nothing when no setting of the table has these operations.
const TableSetting* FindSettingOfGroup(const std::vector<TableSetting>& settings,
                                       const std::vector<SymmetryOperation>& group);

} // namespace lambro
