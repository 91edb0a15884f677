/*
 * Turns operator lines into integer matrices with translations in 24ths, so operations compare
 * exactly and can be kept in a std::set ordered by operator<. EntryOperations expands a table
 * entry the way cell filling applies it, adding inversion images and centring shifts.
 * GenerateGroup closes a set of generators under composition. ReadTableSettings precomputes the
 * operations of every readable entry, and FindSettingOfGroup matches a generated group against
 * them in table order. A match therefore needs the expanded entry to equal the full closed group,
 * both sorted by the same ordering.
 */
#include "crystal/space_group_matching.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "crystal/structure_error.h"
#include "crystal/symmetry_operator.h"

namespace lambro {

namespace {

// Largest number of operations of a space group in a centred cell (F m -3 m: 48 x 4).
constexpr std::size_t MaxGroupOrder = 192;

// The % of a negative long is negative in C++, so adding TranslationSteps afterwards maps -1 to 23
// and -25 to 23.
int ReducedSteps(long steps) {
    long r = steps % TranslationSteps;
    return static_cast<int>(r < 0 ? r + TranslationSteps : r);
}

int StepsOf(float fraction) {
    return ReducedSteps(static_cast<long>(std::nearbyint(fraction * TranslationSteps)));
}

// Gives x' = -(R x + t), the operation followed by inversion through the origin, with the negated
// translation reduced back into 0-23.
SymmetryOperation Inverted(const SymmetryOperation& op) {
    SymmetryOperation inverted;
    for (std::size_t i = 0; i < 9; ++i) inverted.rotation[i] = -op.rotation[i];
    for (std::size_t i = 0; i < 3; ++i) inverted.translation[i] = ReducedSteps(-op.translation[i]);
    return inverted;
}

// The operation is taken by value, so the caller's copy is untouched; a translation of 18 plus a
// shift of 0.5 (12 steps) gives 30, reduced to 6.
SymmetryOperation Shifted(SymmetryOperation op, const FractionalShift& shift) {
    const float parts[3] = {shift.x, shift.y, shift.z};
    for (std::size_t i = 0; i < 3; ++i)
        op.translation[i] = ReducedSteps(op.translation[i] + StepsOf(parts[i]));
    return op;
}

} // namespace

// Each expression is evaluated at the origin to get t, then at the three unit vectors; subtracting
// t and rounding leaves the integer matrix entries. For "-x+1/2", t is 0.5 (12 steps) and at
// (1,0,0) the value is -0.5, so the entry is -1.
std::optional<SymmetryOperation> OperationOfLine(const std::string& line) {
    auto expressions = SplitOperator(line);
    if (!expressions) return std::nullopt;
    SymmetryOperation op;
    for (std::size_t row = 0; row < 3; ++row) {
        const std::string& e = (*expressions)[row];
        const float t = EvaluateExpression(e, 0, 0, 0);
        op.translation[row] = StepsOf(t);
        const float at[3] = {EvaluateExpression(e, 1, 0, 0), EvaluateExpression(e, 0, 1, 0),
                             EvaluateExpression(e, 0, 0, 1)};
        for (std::size_t column = 0; column < 3; ++column)
            op.rotation[3 * row + column] = static_cast<int>(std::nearbyint(at[column] - t));
    }
    return op;
}

// R is Ra times Rb and t is Ra tb + ta, summed in long before reducing so negative sums land in
// 0-23; rotation entries are not reduced.
SymmetryOperation Compose(const SymmetryOperation& a, const SymmetryOperation& b) {
    SymmetryOperation product;
    for (std::size_t row = 0; row < 3; ++row) {
        long translation = a.translation[row];
        for (std::size_t k = 0; k < 3; ++k)
            translation += static_cast<long>(a.rotation[3 * row + k]) * b.translation[k];
        product.translation[row] = ReducedSteps(translation);
        for (std::size_t column = 0; column < 3; ++column) {
            int sum = 0;
            for (std::size_t k = 0; k < 3; ++k)
                sum += a.rotation[3 * row + k] * b.rotation[3 * k + column];
            product.rotation[3 * row + column] = sum;
        }
    }
    return product;
}

std::optional<std::vector<SymmetryOperation>>
GenerateGroup(const std::vector<SymmetryOperation>& generators) {
    // Starting from the identity, each element taken from the worklist is multiplied on the left
    // by every generator, and only products new to the set are queued. Every word in the
    // generators is reached this way, and empty generators give just the identity.
    std::set<SymmetryOperation> group{SymmetryOperation{}};
    std::vector<SymmetryOperation> pending{SymmetryOperation{}};
    while (!pending.empty()) {
        SymmetryOperation op = pending.back();
        pending.pop_back();
        for (const SymmetryOperation& generator : generators) {
            SymmetryOperation product = Compose(generator, op);
            if (!group.insert(product).second) continue;
            // Translations are bounded mod 24, but rotation entries can grow without end when the
            // matrices have no finite order, so this cap also stops such a loop; it is checked
            // after insertion.
            if (group.size() > MaxGroupOrder) return std::nullopt;
            pending.push_back(product);
        }
    }
    return std::vector<SymmetryOperation>(group.begin(), group.end());
}

std::optional<std::vector<SymmetryOperation>> EntryOperations(const SpaceGroupEntry& entry) {
    std::vector<SymmetryOperation> listed;
    for (const std::string& line : entry.operators) {
        auto op = OperationOfLine(line);
        if (!op) return std::nullopt;
        listed.push_back(*op);
        // Only flag 1 adds images; entries with flag 2 list all their operators already.
        if (entry.info.centrosymmetric == 1) listed.push_back(Inverted(*op));
    }
    std::set<SymmetryOperation> all(listed.begin(), listed.end());
    // The clamp keeps the index within the three-element centring array whatever count the entry
    // holds.
    const int centrings = std::clamp(entry.info.centring_count, 0, 3);
    // Shifts are applied to the listed operations only, never stacked on each other; the set drops
    // duplicates.
    for (const SymmetryOperation& op : listed)
        for (int i = 0; i < centrings; ++i)
            all.insert(Shifted(op, entry.info.centring[static_cast<std::size_t>(i)]));
    return std::vector<SymmetryOperation>(all.begin(), all.end());
}

std::vector<TableSetting> ReadTableSettings(const std::vector<std::string>& tableLines) {
    std::vector<TableSetting> settings;
    // Settings 1, 2, ... are tried until FindSpaceGroupEntry throws. Any StructureError ends the
    // group, a broken entry included, so later settings of that group are not reached; an
    // unreadable operator line skips only its own setting.
    for (int spaceGroup = 1; spaceGroup <= 230; ++spaceGroup) {
        for (int setting = 1;; ++setting) {
            TableSetting read;
            read.space_group = spaceGroup;
            try {
                read.entry = FindSpaceGroupEntry(tableLines, spaceGroup, setting);
            } catch (const StructureError&) {
                break; // the group has no further settings
            }
            auto operations = EntryOperations(read.entry);
            if (!operations) continue;
            read.operations = std::move(*operations);
            settings.push_back(std::move(read));
        }
    }
    return settings;
}

// A linear scan where the first match wins, so lower group numbers and settings are preferred. The
// pointer points into settings and stays valid only while that vector is unchanged.
const TableSetting* FindSettingOfGroup(const std::vector<TableSetting>& settings,
                                       const std::vector<SymmetryOperation>& group) {
    for (const TableSetting& setting : settings)
        if (setting.operations == group) return &setting;
    return nullptr;
}

} // namespace lambro
