/*
 * Searches the space-group table for one group and setting. An entry is a header line holding "#"
 * and the group number, a data line of four integers and a symbol, a line of fourteen
 * two-character condition fields, then the operator lines. FindSpaceGroupEntry walks the lines and
 * skips entries of other settings. For the match, it checks that the entry fits in the table,
 * fills SpaceGroupInfo, and derives the centring from the hkl code through SetCentring. It also
 * requires every operator line to split into expressions. SetUpSpaceGroup loads the table file and
 * runs this search.
 */
#include "crystal/space_group_table.h"

#include <string_view>

#include "base/number_reading.h"
#include "crystal/structure_error.h"
#include "crystal/symmetry_operator.h"
#include "platform/dos_files.h"

namespace lambro {

namespace {

// The thirds of the rhombohedral centring, as the Singles nearest to them.
constexpr float OneThird = 0.33333333f;
constexpr float TwoThirds = 0.66666666f;

// The four integers of a data line in their order, held as long so the operator count can be
// range-checked before it is narrowed to int.
struct DataLine {
    long setting = 0;
    long second = 0;
    long flag = 0;
    long operatorCount = 0;
    std::string symbol;
};

// Four whole numbers separated by blanks, then the symbol: the rest of the line.
bool ReadDataLine(const std::string& line, DataLine& data) {
    // Each field is the next run of non-blank characters after skipping blanks, and the line fails
    // as soon as WholeNumberOf refuses one. The symbol keeps its leading blank, so "1 0 0 1 P 1"
    // gives " P 1".
    long* fields[4] = {&data.setting, &data.second, &data.flag, &data.operatorCount};
    std::size_t pos = 0;
    for (long* field : fields) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        std::size_t start = pos;
        while (pos < line.size() && !IsBlank(line[pos])) ++pos;
        auto number = WholeNumberOf(std::string_view(line).substr(start, pos - start));
        if (!number) return false;
        *field = *number;
    }
    data.symbol = line.substr(pos);
    return true;
}

// A condition field: two characters holding a right-aligned whole number; anything else 0.
int ConditionField(const std::string& line, std::size_t field) {
    // Field n occupies columns 2n and 2n+1, and a line too short for the field gives 0. " 7" gives
    // 7, while "7 " gives 0 because the trailing blank is not a digit.
    std::size_t start = 2 * field;
    if (start + 2 > line.size()) return 0;
    std::string_view text = std::string_view(line).substr(start, 2);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// EntryName(167, 2) gives "167/2", the form used in messages.
std::string EntryName(int spaceGroup, int setting) {
    return std::to_string(spaceGroup) + "/" + std::to_string(setting);
}

} // namespace

// All three shifts are cleared first, so shifts of an earlier lattice code never linger. In 24ths,
// the obverse shifts come to 16,8,8 and 8,16,16.
void SetCentring(SpaceGroupInfo& info) {
    info.centring = {};
    switch (ConditionCode(info, Classhkl)) {
    case LatticeA:
        info.centring_count = 1;
        info.centring[0] = {0.0f, 0.5f, 0.5f};
        break;
    case LatticeB:
        info.centring_count = 1;
        info.centring[0] = {0.5f, 0.0f, 0.5f};
        break;
    case LatticeC:
        info.centring_count = 1;
        info.centring[0] = {0.5f, 0.5f, 0.0f};
        break;
    case LatticeF:
        info.centring_count = 3;
        info.centring[0] = {0.0f, 0.5f, 0.5f};
        info.centring[1] = {0.5f, 0.0f, 0.5f};
        info.centring[2] = {0.5f, 0.5f, 0.0f};
        break;
    case LatticeI:
        info.centring_count = 1;
        info.centring[0] = {0.5f, 0.5f, 0.5f};
        break;
    case LatticeRObverse:
        info.centring_count = 2;
        info.centring[0] = {TwoThirds, OneThird, OneThird};
        info.centring[1] = {OneThird, TwoThirds, TwoThirds};
        break;
    case LatticeRReverse:
        info.centring_count = 2;
        info.centring[0] = {OneThird, TwoThirds, OneThird};
        info.centring[1] = {TwoThirds, OneThird, TwoThirds};
        break;
    default: info.centring_count = 0; break;
    }
}

namespace {

// True when the line holds the key ("#" and the group's number) not followed by a digit.
bool HoldsHeaderKey(const std::string& line, const std::string& key) {
    // Every occurrence is tried. For group 1, the line "#12 #1" fails at the first occurrence
    // (followed by "2") but succeeds at the second; "#12" alone gives false.
    for (std::size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
        std::size_t after = at + key.size();
        if (after >= line.size() || line[after] < '0' || line[after] > '9') return true;
    }
    return false;
}

} // namespace

bool IsHeaderOf(const std::string& line, int spaceGroup) {
    return HoldsHeaderKey(line, "#" + std::to_string(spaceGroup));
}

SpaceGroupEntry FindSpaceGroupEntry(const std::vector<std::string>& tableLines, int spaceGroup,
                                    int setting) {
    if (std::size_t line = FirstOverlongLine(tableLines))
        throw StructureError(LineMessage("LB.SGR", line, OverlongLineReason));
    const std::string key = "#" + std::to_string(spaceGroup); // made once, not once a line
    std::size_t i = 0;
    while (i < tableLines.size()) {
        if (!HoldsHeaderKey(tableLines[i], key)) {
            ++i;
            continue;
        }
        // i + 2 is the one-based number of the data line.
        const std::string where = "LB.SGR line " + std::to_string(i + 2);
        if (i + 1 >= tableLines.size())
            throw StructureError("LB.SGR ends after the header of group " +
                                 std::to_string(spaceGroup));
        DataLine data;
        if (!ReadDataLine(tableLines[i + 1], data))
            throw StructureError(where + ": no data line for group " + std::to_string(spaceGroup));
        // Only the header and data line are skipped, so condition and operator lines are then
        // scanned for header keys like any other lines.
        if (data.setting != setting) {
            i += 2; // the rest of this entry is searched like any other lines
            continue;
        }
        const std::string name = EntryName(spaceGroup, setting);
        // The 0-255 bound makes the later narrowing to int and the size_t arithmetic safe.
        if (data.operatorCount < 0 || data.operatorCount > 255)
            throw StructureError(where + ": operator count of " + name + " out of range");
        // The last operator sits at index i + 2 + count, which must be inside the table: with i =
        // 10 and 4 operators, the table needs at least 17 lines.
        if (i + 2 + static_cast<std::size_t>(data.operatorCount) >= tableLines.size())
            throw StructureError("LB.SGR ends inside the entry of " + name);
        SpaceGroupEntry entry;
        SpaceGroupInfo& info = entry.info;
        info.setting = setting;
        info.centrosymmetric = static_cast<int>(data.flag);
        info.operator_count = static_cast<int>(data.operatorCount);
        info.symbol = data.symbol;
        // The condition line is the one after the data line; a short or blank line gives codes of
        // 0.
        for (std::size_t field = 0; field < info.conditions.size(); ++field)
            info.conditions[field] = ConditionField(tableLines[i + 2], field);
        SetCentring(info);
        for (long k = 0; k < data.operatorCount; ++k) {
            // Operators start three lines after the header; the message's i + 4 + k is the
            // one-based line number.
            const std::string& line = tableLines[i + 3 + static_cast<std::size_t>(k)];
            if (!SplitOperator(line))
                throw StructureError("LB.SGR line " +
                                     std::to_string(i + 4 + static_cast<std::size_t>(k)) +
                                     ": not an operator of " + name);
            entry.operators.push_back(line);
        }
        return entry;
    }
    // Reached when no header of the group carries the setting, including when the group has no
    // header at all.
    throw StructureError("space group " + std::to_string(spaceGroup) + " has no setting " +
                         std::to_string(setting) + " in LB.SGR");
}

SpaceGroupEntry SetUpSpaceGroup(int spaceGroup, int setting) {
    const auto lines = ReadTableLines(SpaceGroupTableFile);
    // An empty result from ReadTableLines is reported as a missing table.
    if (!lines) throw StructureError("file: LB.SGR  does not exist!");
    return FindSpaceGroupEntry(*lines, spaceGroup, setting);
}

} // namespace lambro
