// Symmetry operators, the space-group table search and the filling of the unit cell.
#include <gtest/gtest.h>

#include <random>

#include "crystal/space_group_table.h"
#include "crystal/structure_error.h"
#include "crystal/symmetry_operator.h"
#include "crystal/unit_cell.h"
#include "platform/dos_files.h"
#include "support/temp_workdir.h"

namespace lambro {
namespace {

// If the table cannot be read, a non-fatal failure is recorded and whatever lines were read are
// returned.
std::vector<std::string> MiniTable() {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextLines(testing::SourcePath("tests/data/crystal/mini.sgr"), lines));
    return lines;
}

// Returns the StructureError message of the search, or an empty string when the entry is found.
std::string ErrorOf(const std::vector<std::string>& table, int group, int setting) {
    try {
        FindSpaceGroupEntry(table, group, setting);
    } catch (const StructureError& e) {
        return e.what();
    }
    return "";
}

// ---- ApplyOperator ------------------------------------------------------------------

struct OperatorCase {
    // The operator text, an input point, and the expected point after reduction into [0, 1).
    const char* op;
    FractionalPoint in;
    FractionalPoint out;
};

TEST(ApplyOperator, ExamplesOfTheOperatorRules) {
    // Worked examples: Y-1/4 with y = 0.2 gives -0.05, which reduces to 0.95. Lower-case letters
    // add nothing, so "-x" with x = 0.3 yields 0. A shift with denominator 0 is dropped.
    const OperatorCase cases[] = {
        {"X,Y,Z", {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},
        {"-X,-Y,Z+1/2", {0.1f, 0.2f, 0.3f}, {0.9f, 0.8f, 0.8f}},
        {"X-Y,X,Z", {0.2f, 0.5f, 0.0f}, {0.7f, 0.2f, 0.0f}},            // -0.3 reduced to 0.7
        {"-X+Y,-X,-Z+1/3", {0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 5.0f / 6}}, // -1/6 reduced to 5/6
        {"-x,Y,Z+1/2", {0.3f, 0.2f, 0.5f}, {0.0f, 0.2f, 0.0f}}, // lower case: only the shift
        {"X+1/2,Y,Z", {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},  // exactly 1.0 becomes 0
        {"-X,-Y,-Z", {0.0f, 0.25f, 1.0f}, {0.0f, 0.75f, 0.0f}}, // -0 stays 0, -1 becomes 0
        {"Y-1/4,X+3/4,-Z-1/2", {0.1f, 0.2f, 0.3f}, {0.95f, 0.85f, 0.2f}},
        {"1/2+X,Y,Z", {0.1f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.0f}}, // shift in front
        {"Z,X+5/6,Y", {0.1f, 0.2f, 0.3f}, {0.3f, 0.1f + 5.0f / 6, 0.2f}},
        {"X+1/0,Y,Z", {0.1f, 0.0f, 0.0f}, {0.1f, 0.0f, 0.0f}}, // no denominator: no shift
    };
    for (const auto& c : cases) {
        auto e = SplitOperator(c.op);
        ASSERT_TRUE(e) << c.op;
        // Each of the three parts is evaluated against all three input coordinates, which is how
        // "Z,X+5/6,Y" permutes them.
        FractionalPoint p = ApplyOperator((*e)[0], (*e)[1], (*e)[2], c.in.x, c.in.y, c.in.z);
        EXPECT_NEAR(p.x, c.out.x, 1e-6) << c.op;
        EXPECT_NEAR(p.y, c.out.y, 1e-6) << c.op;
        EXPECT_NEAR(p.z, c.out.z, 1e-6) << c.op;
    }
}

// ReduceToUnitCell must return a value in [0, 1) even when 1 minus a tiny negative rounds to 1.0f,
// and also for -0 and whole numbers.
TEST(ApplyOperator, ResultsLieInTheUnitInterval) {
    // Values just below 0 reduce to 1 - tiny, which as a Single is 1.0: they must still end in [0,
    // 1).
    const float values[] = {-1e-9f,      -0.0f,        1.0f,  2.0f,  -3.0f,
                            0.99999999f, -0.99999999f, 7.25f, -7.25f};
    for (float v : values) {
        float r = ReduceToUnitCell(v);
        EXPECT_GE(r, 0.0f) << v;
        EXPECT_LT(r, 1.0f) << v;
    }
    EXPECT_FLOAT_EQ(ReduceToUnitCell(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(ReduceToUnitCell(1.25f), 0.25f);
}

TEST(ApplyOperator, SplitsAtTheFirstTwoCommas) {
    // Only the first two commas split the text; the third part keeps the rest, commas included.
    auto parts = SplitOperator("-X,Y+1/2,-Z,extra");
    ASSERT_TRUE(parts);
    EXPECT_EQ((*parts)[0], "-X");
    EXPECT_EQ((*parts)[1], "Y+1/2");
    EXPECT_EQ((*parts)[2], "-Z,extra");
    // Text with fewer than two commas yields no parts at all.
    EXPECT_FALSE(SplitOperator("X,Y"));
    EXPECT_FALSE(SplitOperator(""));
}

// The fixed seed makes the 20000 random expressions of up to 11 characters reproducible. A NaN
// would fail v >= 0, so neither evaluation nor reduction may produce one for any input.
TEST(ApplyOperator, RandomExpressionsNeverFail) {
    std::mt19937 random(7);
    const std::string alphabet = "XYZxyz+-/0123456789 ,.";
    for (int i = 0; i < 20000; ++i) {
        std::string e;
        int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) e += alphabet[random() % alphabet.size()];
        float v = ReduceToUnitCell(EvaluateExpression(e, 0.3f, 0.6f, 0.9f));
        ASSERT_TRUE(v >= 0.0f && v < 1.0f) << e;
    }
}

// ---- The table search -------------------------------------------------------------------

TEST(SpaceGroupTable, HeaderKeyIsNotFollowedByADigit) {
    // The key "#N" may stand anywhere in the line but must not be followed by another digit. "#141
    // #14" matches through its second key. "# 14" and "#014" do not match.
    struct Case {
        const char* line;
        int group;
        bool header;
    } cases[] = {
        {"#14 setting 1", 14, true}, {"#14", 14, true},   {"#141 setting 1", 14, false},
        {"#141 #14", 14, true},      {"x#14:", 14, true}, {"#1 triclinic", 1, true},
        {"#10", 1, false},           {"# 14", 14, false}, {"#014", 14, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsHeaderOf(c.line, c.group), c.header) << c.line;
}

TEST(SpaceGroupTable, FindsEachSettingOfAGroup) {
    auto table = MiniTable();
    // The data line gives setting, symbol, flag and operator count; the next line holds the
    // reflection conditions; the operator lines follow.
    SpaceGroupEntry first = FindSpaceGroupEntry(table, 14, 1);
    EXPECT_EQ(first.info.setting, 1);
    EXPECT_EQ(first.info.symbol, " P 1 21/c 1");
    EXPECT_EQ(first.info.centrosymmetric, 1);
    EXPECT_EQ(first.info.operator_count, 2);
    EXPECT_EQ(first.operators, (std::vector<std::string>{"X,Y,Z", "-X,Y+1/2,-Z+1/2"}));
    EXPECT_EQ(ConditionCode(first.info, Class0k0), 2);
    EXPECT_EQ(ConditionCode(first.info, Classh0l), 3);

    // The second setting of group 14 differs in its symbol, its h0l condition and its second
    // operator.
    SpaceGroupEntry second = FindSpaceGroupEntry(table, 14, 2);
    EXPECT_EQ(second.info.symbol, " P 1 21/n 1");
    EXPECT_EQ(ConditionCode(second.info, Classh0l), 5);
    EXPECT_EQ(second.operators[1], "-X+1/2,Y+1/2,-Z+1/2");

    // The symbol keeps the blanks of the line; the report trims them.
    EXPECT_EQ(FindSpaceGroupEntry(table, 2, 1).info.symbol, "  P -1  ");
}

TEST(SpaceGroupTable, AMissingSettingIsNotAnsweredByAnotherGroup) {
    // The search must not stop at a "#14" inside the header of group 141, or at a "#1" inside a
    // header of group 14.
    auto table = MiniTable();
    // "#14" also occurs in the header of 141, which has a setting 3; "#1" in those of 14.
    EXPECT_EQ(ErrorOf(table, 14, 3), "space group 14 has no setting 3 in LB.SGR");
    EXPECT_EQ(ErrorOf(table, 1, 2), "space group 1 has no setting 2 in LB.SGR");
    EXPECT_EQ(ErrorOf(table, 14, 0), "space group 14 has no setting 0 in LB.SGR");
    EXPECT_EQ(ErrorOf(table, 230, 1), "space group 230 has no setting 1 in LB.SGR");
    // Setting 3 of group 141 is still found, so the failures above come from the group check and
    // not from the table.
    EXPECT_EQ(FindSpaceGroupEntry(table, 141, 3).info.symbol, " I 41/a m d");
}

TEST(SpaceGroupTable, AConditionFieldThatIsNoNumberCountsAsZero) {
    auto table = MiniTable();
    // Besides the condition field, this entry carries flag 2 for centrosymmetry.
    SpaceGroupInfo info = FindSpaceGroupEntry(table, 141, 3).info;
    EXPECT_EQ(ConditionCode(info, Classhkl), 0); // the field reads "x3"
    EXPECT_EQ(info.centrosymmetric, 2);

    // Conditions are right-aligned two-character fields. " 6131427" splits into " 6", "13", "14"
    // and "27". A field with a sign or misaligned digits, such as "-1", "+2" or "3 ", counts as 0,
    // and a short line is padded with zeros.
    struct Case {
        const char* line;
        std::array<int, 14> codes;
    } cases[] = {
        {" 3 2 4 1 5 6131427 8 91011 0", {3, 2, 4, 1, 5, 6, 13, 14, 27, 8, 9, 10, 11, 0}},
        {"3 2", {0}}, // fields not right-aligned in two characters
        {" 0 0 0 0 0 0 7", {0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}}, // short line
        {"", {0}},
        {" 1-1 2+2 3", {1, 0, 2, 0, 3}},
    };
    for (const auto& c : cases) {
        // A minimal entry: header, data line whose fourth field is the operator count, the
        // conditions under test, and one operator.
        std::vector<std::string> lines = {"#5", "1 1 0 1 C 1 2 1", c.line, "X,Y,Z"};
        EXPECT_EQ(FindSpaceGroupEntry(lines, 5, 1).info.conditions, c.codes) << c.line;
    }
}

// SetCentring derives the shifts from conditions[6]. Codes 4, 5 and 6 add one half-shift, 7 adds
// all three, 13 adds (1/2, 1/2, 1/2), and 14 and 15 add the two one-third shifts. Any other code
// adds none.
TEST(SpaceGroupTable, CentringFollowsTheLatticeCode) {
    struct Case {
        int code;
        int count;
        std::vector<FractionalShift> shifts;
    } cases[] = {
        {0, 0, {}},
        {4, 1, {{0, 0.5f, 0.5f}}},
        {5, 1, {{0.5f, 0, 0.5f}}},
        {6, 1, {{0.5f, 0.5f, 0}}},
        {7, 3, {{0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}}},
        {13, 1, {{0.5f, 0.5f, 0.5f}}},
        {14, 2, {{0.66666666f, 0.33333333f, 0.33333333f}, {0.33333333f, 0.66666666f, 0.66666666f}}},
        {15, 2, {{0.33333333f, 0.66666666f, 0.33333333f}, {0.66666666f, 0.33333333f, 0.66666666f}}},
        {21, 0, {}},
        {1, 0, {}},
    };
    for (const auto& c : cases) {
        SpaceGroupInfo info;
        info.conditions[6] = c.code;
        SetCentring(info);
        ASSERT_EQ(info.centring_count, c.count) << c.code;
        for (std::size_t i = 0; i < c.shifts.size(); ++i) {
            // Exact equality: the shifts must be exactly these float constants, not just close to
            // them.
            EXPECT_EQ(info.centring[i].x, c.shifts[i].x) << c.code;
            EXPECT_EQ(info.centring[i].y, c.shifts[i].y) << c.code;
            EXPECT_EQ(info.centring[i].z, c.shifts[i].z) << c.code;
        }
    }
}

TEST(SpaceGroupTable, BrokenEntriesStopWithAMessage) {
    struct Case {
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {{"#5"}, "LB.SGR ends after the header of group 5"},
        {{"#5", "1 1 x 1 C 2"}, "LB.SGR line 2: no data line for group 5"},
        {{"#5", "1 1 0"}, "LB.SGR line 2: no data line for group 5"},
        {{"#5", "1 1 0 3 C 2", " 0 0 0 0 0 0 6 0 0 0 0 0 0 0", "X,Y,Z"},
         "LB.SGR ends inside the entry of 5/1"},
        {{"#5", "1 1 0 300 C 2"}, "LB.SGR line 2: operator count of 5/1 out of range"},
        {{"#5", "1 1 0 -1 C 2"}, "LB.SGR line 2: operator count of 5/1 out of range"},
        {{"#5", "1 1 0 1 C 2", "", "X Y Z"}, "LB.SGR line 4: not an operator of 5/1"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.lines, 5, 1), c.message);
}

TEST(SpaceGroupTable, AMissingTableFileStops) {
    // A bare working directory holds no tables, so the direct setup fails with the same message
    // the loader gives.
    testing::TempWorkdir dir;
    try {
        SetUpSpaceGroup(1, 1);
        FAIL() << "no error";
    } catch (const StructureError& e) {
        EXPECT_STREQ(e.what(), "file: LB.SGR  does not exist!");
    }
}

// Each round truncates the table, cuts up to three lines short and appends forged "#14" headers.
// The search must then either throw StructureError or return exactly operator_count operators. The
// seed 11 keeps the rounds reproducible.
TEST(SpaceGroupTable, CutAndScrambledTablesNeverReadOutside) {
    auto table = MiniTable();
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> lines = table;
        lines.resize(random() % (table.size() + 1));
        for (int k = 0; k < 3 && !lines.empty(); ++k) {
            std::string& line = lines[random() % lines.size()];
            if (!line.empty()) line.resize(random() % line.size());
            line += "#14 1/" + std::to_string(random() % 4);
        }
        for (int group : {1, 2, 14, 141, 225})
            for (int setting : {1, 2, 3}) {
                try {
                    SpaceGroupEntry entry = FindSpaceGroupEntry(lines, group, setting);
                    EXPECT_EQ(static_cast<int>(entry.operators.size()), entry.info.operator_count);
                } catch (const StructureError&) {
                }
            }
    }
}

TEST(SpaceGroupTable, ShippedTableHoldsEverySettingUnderItsOwnGroup) {
    std::vector<std::string> table;
    ASSERT_TRUE(ReadTextLines(testing::SourcePath("data/SYSTEM/lb.sgr"), table));
    int settings = 0;
    std::vector<std::string> flagTwo;
    // For each group, settings are tried from 1 up until the first one that is missing. That
    // missing setting must fail with the plain "no setting" message.
    for (int group = 1; group <= 230; ++group) {
        int setting = 1;
        for (;; ++setting) {
            SpaceGroupEntry entry;
            try {
                entry = FindSpaceGroupEntry(table, group, setting);
            } catch (const StructureError& e) {
                EXPECT_EQ(std::string(e.what()), "space group " + std::to_string(group) +
                                                     " has no setting " + std::to_string(setting) +
                                                     " in LB.SGR");
                break;
            }
            ++settings;
            const std::string name = std::to_string(group) + "/" + std::to_string(setting);
            if (entry.info.centrosymmetric == 2) flagTwo.push_back(name);
            // The identity must be the first operator of every setting.
            EXPECT_EQ(entry.operators.front(), "X,Y,Z") << name;
            // A general position has as many images as the listed operators, their
            // centring copies and inverted images generate: none may coincide.
            AtomSite atom;
            atom.index = 1;
            atom.atomic_number = 6;
            atom.x = 0.1234f;
            atom.y = 0.2345f;
            atom.z = 0.3456f;
            UnitCellContents cell = FillUnitCell({atom}, 1, entry.info, entry.operators);
            // For example, group 14 setting 1 has 2 operators, no centring and flag 1: 2 x 1 x 2 =
            // 4 images. Flag 2 adds no doubling, because such entries already list every operator.
            const int images = entry.info.operator_count * (1 + entry.info.centring_count) *
                               (entry.info.centrosymmetric == 1 ? 2 : 1);
            EXPECT_EQ(static_cast<int>(cell.cell_atoms.size()), images) << name;
        }
        // A setting above 1 here means setting 1 was found.
        EXPECT_GT(setting, 1) << "group " << group << " has no setting 1";
    }
    EXPECT_EQ(settings, 530);
    // The centrosymmetric settings whose inversion centre lies away from the origin.
    const std::vector<std::string> expected = {
        "48/1",  "50/1",  "50/3",  "50/5",  "59/1",  "59/3",  "59/5",  "68/1",  "68/3",
        "68/5",  "68/7",  "68/9",  "68/11", "70/1",  "85/1",  "86/1",  "88/1",  "125/1",
        "126/1", "129/1", "130/1", "133/1", "134/1", "137/1", "138/1", "141/1", "142/1",
        "201/1", "203/1", "222/1", "224/1", "227/1", "228/1"};
    EXPECT_EQ(flagTwo, expected);
}

// ---- Filling the unit cell --------------------------------------------------------------

AtomSite Atom(int index, const char* label, int z, float x, float y, float zc) {
    // Builds one atom site; the label keeps its padding, and the tests compare it in that form.
    AtomSite atom;
    atom.index = index;
    atom.label = label;
    atom.atomic_number = z;
    atom.x = x;
    atom.y = y;
    atom.z = zc;
    return atom;
}

// A synthetic entry with the lattice code in conditions[6]. SetCentring must run after that code
// is stored, since it derives the shifts from it.
SpaceGroupEntry Entry(int flag, int lattice, std::vector<std::string> operators) {
    SpaceGroupEntry entry;
    entry.info.centrosymmetric = flag;
    entry.info.conditions[6] = lattice;
    entry.info.operator_count = static_cast<int>(operators.size());
    SetCentring(entry.info);
    entry.operators = std::move(operators);
    return entry;
}

// The list's head is the atom last in file order. Coincidence means within 0.001 in every
// coordinate, with no wrap-around, so 0.9995 and 0 stay two sites. Of two atoms on one site only
// one survives.
TEST(FillUnitCell, CountsOfSmallCells) {
    const SpaceGroupEntry p1 = Entry(0, 0, {"X,Y,Z"});
    const SpaceGroupEntry pMinus1 = Entry(1, 0, {"X,Y,Z"});
    const SpaceGroupEntry fm3m = FindSpaceGroupEntry(MiniTable(), 225, 1);
    struct Case {
        const char* what;
        const SpaceGroupEntry& entry;
        AtomList atoms; // list order
        int count;
    } cases[] = {
        {"P1, one atom at the origin", p1, {Atom(1, "H   ", 1, 0, 0, 0)}, 1},
        {"P-1, atom at the origin: inverted image coincides",
         pMinus1,
         {Atom(1, "H   ", 1, 0, 0, 0)},
         1},
        {"P-1, general position", pMinus1, {Atom(1, "H   ", 1, 0.1f, 0.2f, 0.3f)}, 2},
        {"NaCl in Fm-3m",
         fm3m,
         {Atom(2, "Cl  ", 17, 0.5f, 0.5f, 0.5f), Atom(1, "Na  ", 11, 0, 0, 0)},
         8},
        {"two elements on one site: only the first",
         p1,
         {Atom(2, "O   ", 8, 0.25f, 0.25f, 0.25f), Atom(1, "Si  ", 14, 0.25f, 0.25f, 0.25f)},
         1},
        {"0 and 1 - 1/2000 are different positions",
         p1,
         {Atom(2, "O   ", 8, 0.9995f, 0, 0), Atom(1, "Si  ", 14, 0, 0, 0)},
         2},
        {"within 0.001 in every coordinate is the same",
         p1,
         {Atom(2, "O   ", 8, 0.0009f, 0.0009f, 0.0009f), Atom(1, "Si  ", 14, 0, 0, 0)},
         1},
        {"no atoms", fm3m, {}, 0},
    };
    for (const auto& c : cases) {
        UnitCellContents cell = FillUnitCell(c.atoms, static_cast<int>(c.atoms.size()),
                                             c.entry.info, c.entry.operators);
        EXPECT_EQ(static_cast<int>(cell.cell_atoms.size()), c.count) << c.what;
    }
}

TEST(FillUnitCell, GenerationOrderAndListOrder) {
    // Per atom in file order, per operator: image, its centring copies, inverted image, its copies.
    const SpaceGroupEntry entry = Entry(1, LatticeI, {"X,Y,Z", "-X,Y,Z"});
    AtomList atoms = {Atom(2, "O   ", 8, 0.3f, 0, 0), Atom(1, "Si  ", 14, 0.1f, 0.2f, 0.3f)};
    UnitCellContents cell = FillUnitCell(atoms, 2, entry.info, entry.operators);
    struct Expected {
        const char* label;
        float x, y, z;
    } expected[] = {
        {"Si  ", 0.1f, 0.2f, 0.3f}, {"Si  ", 0.6f, 0.7f, 0.8f}, {"Si  ", 0.9f, 0.8f, 0.7f},
        {"Si  ", 0.4f, 0.3f, 0.2f}, {"Si  ", 0.9f, 0.2f, 0.3f}, {"Si  ", 0.4f, 0.7f, 0.8f},
        {"Si  ", 0.1f, 0.8f, 0.7f}, {"Si  ", 0.6f, 0.3f, 0.2f}, {"O   ", 0.3f, 0.0f, 0.0f},
        {"O   ", 0.8f, 0.5f, 0.5f}, {"O   ", 0.7f, 0.0f, 0.0f}, {"O   ", 0.2f, 0.5f, 0.5f},
    };
    ASSERT_EQ(cell.cell_atoms.size(), std::size(expected));
    const std::size_t n = std::size(expected);
    for (std::size_t i = 0; i < n; ++i) {
        // The returned list is reversed, while the indexes run from 1 in generation order.
        const AtomSite& atom = cell.cell_atoms[n - 1 - i]; // the list's head is the last generated
        EXPECT_EQ(atom.index, static_cast<int>(i) + 1);
        EXPECT_EQ(atom.label, expected[i].label) << i;
        EXPECT_NEAR(atom.x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(atom.y, expected[i].y, 1e-6) << i;
        EXPECT_NEAR(atom.z, expected[i].z, 1e-6) << i;
    }
    // With atoms present, the report receives the entry's operators unchanged.
    EXPECT_EQ(cell.report_operators, entry.operators);
}

TEST(FillUnitCell, FlagTwoAddsNoInvertedImages) {
    const SpaceGroupEntry flagTwo = Entry(2, 0, {"X,Y,Z"});
    AtomList atoms = {Atom(1, "C   ", 6, 0.1f, 0.2f, 0.3f)};
    // Flag 2 means the listed operators are complete, so a lone general position stays one atom.
    EXPECT_EQ(FillUnitCell(atoms, 1, flagTwo.info, flagTwo.operators).cell_atoms.size(), 1u);
}

TEST(FillUnitCell, NoAtomsListNoOperatorsForTheReport) {
    const SpaceGroupEntry entry = Entry(1, 0, {"X,Y,Z", "-X,-Y,Z"});
    // With no atoms, the report gets no operators even though the entry has two.
    EXPECT_TRUE(FillUnitCell({}, 0, entry.info, entry.operators).report_operators.empty());
}

TEST(FillUnitCell, MoreThan1500AtomsStop) {
    const SpaceGroupEntry entry = Entry(1, 0, {"X,Y,Z"});
    AtomList atoms;
    // Inserting at the front puts atom 751 at the head, matching file order. The steps of 0.0013
    // stay above the 0.001 tolerance.
    for (int i = 1; i <= 751; ++i)
        atoms.insert(atoms.begin(), Atom(i, "C   ", 6, i * 0.0013f, 0.2f, 0.3f));
    try {
        FillUnitCell(atoms, 751, entry.info, entry.operators);
        FAIL() << "no error";
    } catch (const StructureError& e) {
        // Unlike the loader's message, this one has no file-name prefix.
        EXPECT_STREQ(e.what(), "more than 1500 atoms in the unit cell");
    }
    // Dropping the head leaves 750 atoms and exactly 1500 images, which are accepted: the limit is
    // inclusive.
    atoms.erase(atoms.begin());
    EXPECT_EQ(FillUnitCell(atoms, 750, entry.info, entry.operators).cell_atoms.size(), 1500u);
}

} // namespace
} // namespace lambro
