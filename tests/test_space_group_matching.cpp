// Space-group settings recognised by their operations: operator lines read as the cell
// filling applies them, products and generated groups, and every setting of the shipped
// table found again from the Hall symbol its header names (operations from gemmi).
#include "crystal/space_group_matching.h"
#include "platform/dos_files.h"
#include "support/temp_workdir.h"

#include <gemmi/symmetry.hpp>
#include <gtest/gtest.h>

#include <map>

namespace lambro {
namespace {

SymmetryOperation Op(std::array<int, 9> rotation, std::array<int, 3> translation) {
    return {rotation, translation};
}

SymmetryOperation FromGemmi(const gemmi::Op& op) {
    SymmetryOperation result;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j)
            result.rotation[3 * i + j] = op.rot[i][j] / gemmi::Op::DEN;
        result.translation[i] = ((op.tran[i] % 24) + 24) % 24;
    }
    return result;
}

std::vector<std::string> ShippedTable() {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextLines(testing::SourcePath("data/SYSTEM/lb.sgr"), lines));
    return lines;
}

TEST(SpaceGroupMatching, OperatorLinesAreReadAsTheCellFillingAppliesThem) {
    struct Case {
        const char* line;
        SymmetryOperation expected;
    } cases[] = {
        {"X,Y,Z", Op({1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0})},
        {"-X,Y+1/2,-Z+1/2", Op({-1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 12, 12})},
        {"-X+Y,-X,Z+1/3", Op({-1, 1, 0, -1, 0, 0, 0, 0, 1}, {0, 0, 8})},
        {"X-Y,X,-Z+5/6", Op({1, -1, 0, 1, 0, 0, 0, 0, -1}, {0, 0, 20})},
        {"Y+1/4,X+3/4,-Z-1/4", Op({0, 1, 0, 1, 0, 0, 0, 0, -1}, {6, 18, 18})},
        // lower-case letters count for nothing when the program applies a line
        {"-x,Y,Z", Op({0, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0})},
    };
    for (const auto& c : cases) {
        auto op = OperationOfLine(c.line);
        ASSERT_TRUE(op.has_value()) << c.line;
        EXPECT_EQ(*op, c.expected) << c.line;
    }
    EXPECT_FALSE(OperationOfLine("X,Y").has_value());
}

TEST(SpaceGroupMatching, ProductsReduceTheirTranslations) {
    const SymmetryOperation screw = *OperationOfLine("-X,Y+1/2,-Z");
    EXPECT_EQ(Compose(screw, screw), SymmetryOperation{}) << "a 2-fold screw twice is a lattice "
                                                             "translation, the identity";
    const SymmetryOperation fourFold = *OperationOfLine("-Y,X,Z+1/4");
    EXPECT_EQ(Compose(fourFold, fourFold), *OperationOfLine("-X,-Y,Z+1/2"));
    // the translation of the first is added after the second's is rotated
    EXPECT_EQ(Compose(*OperationOfLine("-X,-Y,Z"), *OperationOfLine("X+1/4,Y,Z")),
              *OperationOfLine("-X-1/4,-Y,Z"));
}

TEST(SpaceGroupMatching, GeneratorsGiveTheWholeGroup) {
    // P 1 21/n 1 from the n-glide and the inversion
    auto p21n =
        GenerateGroup({*OperationOfLine("X+1/2,-Y+1/2,Z+1/2"), *OperationOfLine("-X,-Y,-Z")});
    ASSERT_TRUE(p21n.has_value());
    std::vector<SymmetryOperation> expected;
    for (const char* line : {"X,Y,Z", "-X+1/2,Y+1/2,-Z+1/2", "-X,-Y,-Z", "X+1/2,-Y+1/2,Z+1/2"})
        expected.push_back(*OperationOfLine(line));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(*p21n, expected);
    // F m -3 m: 48 rotations times 4 centring translations
    auto fm3m = gemmi::symops_from_hall("-F 4 2 3");
    std::vector<SymmetryOperation> generators;
    for (const gemmi::Op& op : fm3m) generators.push_back(FromGemmi(op));
    auto full = GenerateGroup(generators);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->size(), 192u);
    // a shear has no finite order: no space group
    EXPECT_FALSE(GenerateGroup({Op({1, 1, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0})}).has_value());
    // no generators: the identity alone
    EXPECT_EQ(GenerateGroup({}), std::vector<SymmetryOperation>{SymmetryOperation{}});
}

// The Hall symbol a header line names ("#14 setting 2: ...  Hall -P 2yn").
std::string HallOfHeader(const std::vector<std::string>& table, const TableSetting& setting) {
    const std::string key = "#" + std::to_string(setting.space_group) + " setting " +
                            std::to_string(setting.entry.info.setting) + ":";
    for (const std::string& line : table)
        if (line.rfind(key, 0) == 0) return line.substr(line.find("Hall ") + 5);
    return "";
}

TEST(SpaceGroupMatching, EverySettingOfTheTableIsFoundFromItsHallSymbol) {
    const std::vector<std::string> table = ShippedTable();
    const std::vector<TableSetting> settings = ReadTableSettings(table);
    ASSERT_EQ(settings.size(), 530u) << "230 groups in 530 settings";
    // The first setting of each set of operations, and its Hall symbol.
    std::map<std::vector<SymmetryOperation>, std::pair<const TableSetting*, std::string>> first;
    for (const TableSetting& setting : settings) {
        const std::string name =
            std::to_string(setting.space_group) + "/" + std::to_string(setting.entry.info.setting);
        const std::string hall = HallOfHeader(table, setting);
        ASSERT_FALSE(hall.empty()) << name;
        // what the cell filling applies is a whole group
        EXPECT_EQ(GenerateGroup(setting.operations), setting.operations) << name;
        auto [at, isNew] = first.emplace(setting.operations, std::make_pair(&setting, hall));
        // two settings share their operations only where the table lists one Hall symbol
        // twice (68 origin choice 1: axes ba-c as abc, -cba as cab, a-cb as bca); the
        // first of them is the one found
        if (!isNew) {
            EXPECT_EQ(hall, at->second.second) << name;
        }

        std::vector<SymmetryOperation> ops;
        for (const gemmi::Op& op : gemmi::symops_from_hall(hall.c_str()))
            ops.push_back(FromGemmi(op));
        auto group = GenerateGroup(ops);
        ASSERT_TRUE(group.has_value()) << name;
        const TableSetting* found = FindSettingOfGroup(settings, *group);
        ASSERT_NE(found, nullptr) << name << " Hall " << hall;
        EXPECT_EQ(found, at->second.first) << name << " Hall " << hall;
    }
    EXPECT_EQ(first.size(), 527u);
}

TEST(SpaceGroupMatching, ASettingTheTableLacksIsNotFound) {
    const std::vector<TableSetting> settings = ReadTableSettings(ShippedTable());
    // P 2 2 2 with its origin moved by a/4
    auto shifted =
        GenerateGroup({*OperationOfLine("-X+1/2,-Y,Z"), *OperationOfLine("-X+1/2,Y,-Z")});
    ASSERT_TRUE(shifted.has_value());
    EXPECT_EQ(shifted->size(), 4u);
    EXPECT_EQ(FindSettingOfGroup(settings, *shifted), nullptr);
    // the same group at its origin is 16/1
    auto p222 = GenerateGroup({*OperationOfLine("-X,-Y,Z"), *OperationOfLine("-X,Y,-Z")});
    const TableSetting* found = FindSettingOfGroup(settings, *p222);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->space_group, 16);
    EXPECT_EQ(found->entry.info.setting, 1);
    // a table without entries has no settings
    EXPECT_TRUE(ReadTableSettings({}).empty());
}

} // namespace
} // namespace lambro
