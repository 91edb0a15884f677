// Cell files: the reader's rules line by line, its messages, the writer and the template.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/number_reading.h"
#include "crystal/cell_file.h"
#include "crystal/structure_error.h"
#include "support/temp_workdir.h"

namespace lambro {
namespace {

// Builds the smallest whole file the parser takes: a 5 x 6 x 7 right-angled cell, NATOM 1, then
// the one atom line and the space-group line in the order the parser reads them. A test varies
// only these two lines, so any value or error it sees comes from them.
std::vector<std::string> File(const std::string& atomLine, const std::string& groupLine) {
    return {"CELL  5.0 6.0 7.0 90 90 90", "NATOM  1", atomLine, groupLine};
}

// Returns the message of the StructureError the parser throws, or an empty string when the lines
// parse. Any other exception is not caught here and fails the test. The name passed in is the one
// that every line-numbered message starts with.
std::string ErrorOf(const std::vector<std::string>& lines) {
    try {
        ParseCellFile(lines, "test.cel");
    } catch (const StructureError& e) {
        return e.what();
    }
    return "";
}

// The cases pin down the atom-line rules. The label is the first four characters as they stand,
// padded with blanks and keeping leading ones, even when a digit follows at once ("Oxyg8" gives
// Oxyg and Z 8). Blanks or tabs separate the numbers. B is read from the rest of the line after z
// only when that rest, trimmed, is one number; otherwise B is 0.
TEST(CellFile, AtomLines) {
    struct Case {
        const char* line;
        const char* label;
        int z;
        float x, y, zc, b;
    } cases[] = {
        {"Si    14 0 0 0", "Si  ", 14, 0, 0, 0, 0},
        {"O1      8  0.4135  0.2669  0.1191  0.5", "O1  ", 8, 0.4135f, 0.2669f, 0.1191f, 0.5f},
        {"Na  11 0.5 0.25 0.125   ", "Na  ", 11, 0.5f, 0.25f, 0.125f, 0}, // trailing blanks: B 0
        {"Cl  17 0 0 0  1.5e-1  ", "Cl  ", 17, 0, 0, 0, 0.15f},           // B trimmed of blanks
        {"Cl  17 0 0 0 0.5 extra", "Cl  ", 17, 0, 0, 0, 0},               // B text not a number
        {"Cl  17 0 0 0 abc", "Cl  ", 17, 0, 0, 0, 0},
        {"Oxygen   8  0.1 0.2 0.3 0.7", "Oxyg", 8, 0.1f, 0.2f, 0.3f,
         0.7f}, // long label cut to four
        {"atom   1   0   0   0", "atom", 1, 0, 0, 0, 0},
        {"Si  14 0 0 0", "Si  ", 14, 0, 0, 0, 0}, // number right after the label
        {"Oxyg8 0 0 0", "Oxyg", 8, 0, 0, 0, 0},
        {"Fe  \t26\t.5\t-0.25\t1.", "Fe  ", 26, 0.5f, -0.25f, 1.0f, 0}, // tabs separate too
        {"   C  6 +0.1 0.2 0.3", "   C", 6, 0.1f, 0.2f, 0.3f, 0},
    };
    for (const auto& c : cases) {
        // With NATOM 1 the parser must return exactly one atom, so the size is asserted before
        // element 0 is read.
        CellFileContents contents = ParseCellFile(File(c.line, "RGNR 1"), "test.cel");
        ASSERT_EQ(contents.atoms.size(), 1u) << c.line;
        const AtomSite& atom = contents.atoms[0];
        EXPECT_EQ(atom.label, c.label) << c.line;
        EXPECT_EQ(atom.atomic_number, c.z) << c.line;
        EXPECT_FLOAT_EQ(atom.x, c.x) << c.line;
        EXPECT_FLOAT_EQ(atom.y, c.y) << c.line;
        EXPECT_FLOAT_EQ(atom.z, c.zc) << c.line;
        EXPECT_FLOAT_EQ(atom.b_factor, c.b) << c.line;
        // index is the atom's place among the atom lines, counted from 1; with one atom it is
        // always 1.
        EXPECT_EQ(atom.index, 1);
    }
}

// The keyword is found by GNR in the first four characters, in any case, so RGNR, SGNR, rgnr and a
// bare GNR all work. The group is a whole number whose sign is dropped, must lie in 1-230 and may
// have nothing after it. The setting is 1 without a slash; otherwise the first two characters
// after the slash are read as a whole number, giving 0 when they are not one ("14/123" gives 12).
// The crystal system follows from the group.
TEST(CellFile, SpaceGroupLines) {
    struct Case {
        const char* line;
        int group;
        int setting;
        int system;
        const char* error;
    } cases[] = {
        {"RGNR   14/2", 14, 2, 2, ""},
        {"RGNR   14", 14, 1, 2, ""},
        {"SGNR 14", 14, 1, 2, ""},
        {"rgnr 225", 225, 1, 6, ""},
        {"GNR 1", 1, 1, 1, ""},
        {"RGNR   -14", 14, 1, 2, ""},
        {"RGNR   +167/2", 167, 2, 5, ""},
        {"RGNR   14/x", 14, 0, 2, ""}, // setting not a number: 0
        {"RGNR   14/12", 14, 12, 2, ""},
        {"RGNR   14/123", 14, 12, 2, ""}, // at most two characters
        {"RGNR   14/2 ", 14, 0, 2, ""},   // "2 " is not a whole number
        {"RGNR   14/", 14, 0, 2, ""},
        {"RGNR230", 230, 1, 6, ""},
        {"RGNR   231", 0, 0, 0, "spacegroup number out of range!"},
        {"RGNR   0", 0, 0, 0, "spacegroup number out of range!"},
        {"RGNR   14 ", 0, 0, 0, "spacegroup number out of range!"}, // a blank after the number
        {"RGNR   ", 0, 0, 0, "spacegroup number out of range!"},
        {"RGNR   x/1", 0, 0, 0, "spacegroup number out of range!"},
        {"RGNR   99999999999", 0, 0, 0, "spacegroup number out of range!"},
        {"Rgnr 14", 14, 1, 2, ""},
        {"RGN 14", 0, 0, 0, "input file error: 'SGNR' not found!"},
        {"R GNR 14", 0, 0, 0, "input file error: 'SGNR' not found!"}, // GNR not in the first four
        {"", 0, 0, 0, "input file error: 'SGNR' not found!"},
    };
    for (const auto& c : cases) {
        auto lines = File("Si  14 0 0 0", c.line);
        // An empty expected message means the line must parse. A non-empty one must equal what
        // ErrorOf returns, and then the values are not checked.
        if (*c.error) {
            EXPECT_EQ(ErrorOf(lines), c.error) << c.line;
            continue;
        }
        CellFileContents contents = ParseCellFile(lines, "test.cel");
        EXPECT_EQ(contents.structure.space_group, c.group) << c.line;
        EXPECT_EQ(contents.setting, c.setting) << c.line;
        EXPECT_EQ(contents.structure.crystal_system, c.system) << c.line;
    }
}

// Each pair is the first or last group of a range, so both sides of every boundary are checked:
// 1-2 give 1, 3-15 give 2, 16-74 give 3, 75-142 give 4, 143-194 give 5, and 195-230 give 6.
TEST(CellFile, CrystalSystemsByGroupNumber) {
    const std::pair<int, int> cases[] = {{1, 1},  {2, 1},   {3, 2},   {15, 2},  {16, 3},  {74, 3},
                                         {75, 4}, {142, 4}, {143, 5}, {194, 5}, {195, 6}, {230, 6}};
    for (auto [group, system] : cases) EXPECT_EQ(CrystalSystemOf(group), system) << group;
}

TEST(CellFile, CellLineAndVolume) {
    CellFileContents right = ParseCellFile(File("Si  14 0 0 0", "RGNR 1"), "t");
    EXPECT_FLOAT_EQ(right.structure.a, 5.0f);
    EXPECT_FLOAT_EQ(right.structure.gamma, 90.0f);
    EXPECT_FLOAT_EQ(right.structure.volume, 210.0f); // right angles: a b c

    // A triclinic cell against gemmi's UnitCell(5.1, 6.2, 7.3, 81.2, 95.4, 103.7).volume.
    std::vector<std::string> triclinic = {"CELL 5.1 6.2 7.3 81.2 95.4 103.7 rest ignored",
                                          "NATOM 0", "RGNR 1"};
    // Text after the six numbers is ignored. NATOM 0 with no atom lines is a valid file, so only
    // the cell line matters here.
    EXPECT_NEAR(ParseCellFile(triclinic, "t").structure.volume, 221.2159, 2e-3);
}

// The parser returns the atoms in reverse file order: atoms[0] holds the last atom line and
// atoms[2] the first. index still keeps each atom's place in the file, so file order comes from
// index, not from the position in the vector.
TEST(CellFile, ListRunsFromTheLastAtomToTheFirst) {
    std::vector<std::string> lines = {"CELL 1 1 1 90 90 90", "NATOM 3",     "A   1 0 0 0",
                                      "B   2 0 0 0",         "C   3 0 0 0", "RGNR 1"};
    CellFileContents contents = ParseCellFile(lines, "t");
    ASSERT_EQ(contents.atoms.size(), 3u);
    EXPECT_EQ(contents.structure.atom_count, 3);
    EXPECT_EQ(contents.atoms[0].label, "C   ");
    EXPECT_EQ(contents.atoms[0].index, 3);
    EXPECT_EQ(contents.atoms[2].label, "A   ");
    EXPECT_EQ(contents.atoms[2].index, 1);
}

// Each message names the file and the line of the fault. Lengths must be above 0, and angles must
// lie strictly between 0 and 180 and together be able to form a cell. For 10, 10 and 150 no cell
// exists, since 150 exceeds 10 + 10; for 150 three times, the sum 450 exceeds 360. The volume must
// reach 1 A^3 (1e-30 x 4 x 4 is 1.6e-29) and stay in range (1e30 cubed is 1e90). Values beyond the
// float range, such as 1e39, count as out of range rather than being read as infinity.
TEST(CellFile, BrokenFilesStopWithAMessageNamingTheProblem) {
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    } cases[] = {
        {{"CELL 5 5 x 90 90 90", "NATOM 0", "RGNR 1"},
         "test.cel line 1: cell line needs a, b, c and 3 angles"},
        {{"CELL 5 5 5 90 90", "NATOM 0", "RGNR 1"},
         "test.cel line 1: cell line needs a, b, c and 3 angles"},
        // Numbers beyond a Single, and cells that make no sense.
        {{"CELL 5 1e39 5 90 90 90", "NATOM 0", "RGNR 1"}, "test.cel line 1: b out of range"},
        {{"CELL 5 5 5 90 90 1e999", "NATOM 0", "RGNR 1"}, "test.cel line 1: gamma out of range"},
        {{"CELL 0 5 5 90 90 90", "NATOM 0", "RGNR 1"}, "test.cel line 1: a must be above 0"},
        {{"CELL -4 -4 4 90 90 90", "NATOM 0", "RGNR 1"}, "test.cel line 1: a must be above 0"},
        {{"CELL 4 4 -4 90 90 90", "NATOM 0", "RGNR 1"}, "test.cel line 1: c must be above 0"},
        {{"CELL 4 4 4 90 0 90", "NATOM 0", "RGNR 1"},
         "test.cel line 1: beta not between 0 and 180"},
        {{"CELL 4 4 4 180 90 90", "NATOM 0", "RGNR 1"},
         "test.cel line 1: alpha not between 0 and 180"},
        {{"CELL 4 4 4 90 90 -60", "NATOM 0", "RGNR 1"},
         "test.cel line 1: gamma not between 0 and 180"},
        {{"CELL 5 5 5 10 10 150", "NATOM 0", "RGNR 1"}, "test.cel line 1: the angles give no cell"},
        {{"CELL 5 5 5 150 150 150", "NATOM 0", "RGNR 1"},
         "test.cel line 1: the angles give no cell"},
        {{"CELL 1e-30 4 4 90 90 90", "NATOM 0", "RGNR 1"},
         "test.cel line 1: cell volume below 1 A^3"},
        {{"CELL 1e-3 1e-3 0.99 90 90 90", "NATOM 0", "RGNR 1"},
         "test.cel line 1: cell volume below 1 A^3"},
        {{"CELL 1e30 1e30 1e30 90 90 90", "NATOM 0", "RGNR 1"},
         "test.cel line 1: cell volume out of range"},
        {{"CELL 5 5 5 90 90 90", "NATOM x", "RGNR 1"},
         "test.cel line 2: NATOM line has no atom count"},
        {{"CELL 5 5 5 90 90 90", "NATOM -1", "RGNR 1"},
         "test.cel line 2: atom count -1 not in 0-1500"},
        {{"CELL 5 5 5 90 90 90", "NATOM 1501", "RGNR 1"},
         "test.cel line 2: atom count 1501 not in 0-1500"},
        {{"CELL 5 5 5 90 90 90", "NATOM 3", "Si  14 0 0 0", "RGNR 1"},
         "test.cel line 2: NATOM 3 but 1 atom lines"},
        {{"CELL 5 5 5 90 90 90", "NATOM 2", "Si  14 0 0 0"},
         "test.cel line 2: NATOM 2 but 1 atom lines"},
        {{"CELL 5 5 5 90 90 90", "NATOM 1", "Si  0 0 0 0", "RGNR 1"},
         "test.cel line 3: atomic number 0 not in 1-106"},
        {{"CELL 5 5 5 90 90 90", "NATOM 1", "Si  107 0 0 0", "RGNR 1"},
         "test.cel line 3: atomic number 107 not in 1-106"},
        {{"CELL 5 5 5 90 90 90", "NATOM 1", "Si  14.0 0 0 0", "RGNR 1"},
         "test.cel line 3: no atomic number"},
        {{"CELL 5 5 5 90 90 90", "NATOM 1", "Si", "RGNR 1"}, "test.cel line 3: no atomic number"},
        {{"CELL 5 5 5 90 90 90", "NATOM 1", "Si  14 0 0", "RGNR 1"},
         "test.cel line 3: z is not a number"},
        {{"CELL 5 5 5 90 90 90", "NATOM 1", "Si  14 0 1/2 0", "RGNR 1"},
         "test.cel line 3: y is not a number"},
        {{"CELL 5 5 5 90 90 90", "NATOM 2", "O   8 0 0 0", "Si  14 0.5 1E39 0", "RGNR 1"},
         "test.cel line 4: y out of range"},
        {{"CELL 5 5 5 90 90 90", "NATOM 1", "Si  14 0 0 0 1e39", "RGNR 1"},
         "test.cel line 3: B out of range"},
        {{"CELL 5 5 5 90 90 90", "NATOM 1", "Si  14 0 0 0 -4E40", "RGNR 1"},
         "test.cel line 3: B out of range"},
        // A line longer than a text holds is refused, not cut: cut after 255 characters the
        // coordinate below would read as 0.1.
        {{"CELL 5 5 5 90 90 90", "NATOM 1", "Si  14 0 0 " + std::string(241, ' ') + "0.15",
          "RGNR 1"},
         "test.cel line 3: longer than 255 characters"},
        {{"CELL 5 5 5 90 90 90", "NATOM 0", "RGNR   1" + std::string(300, ' ')},
         "test.cel line 3: longer than 255 characters"},
        {{}, "test.cel line 1: cell line needs a, b, c and 3 angles"},
        {{"CELL 5 5 5 90 90 90", "NATOM 0"}, "input file error: 'SGNR' not found!"},
    };
    // A case that parsed without an error would return an empty string here and fail the
    // comparison.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.lines), c.message);
}

// The temporary working directory starts empty, so the CELL path cannot exist there. The message
// carries no file name.
TEST(CellFile, AMissingFileDoesNotExist) {
    testing::TempWorkdir dir;
    try {
        ReadCellFile("CELL\\none.cel");
        FAIL() << "no error";
    } catch (const StructureError& e) {
        EXPECT_STREQ(e.what(), "file does not exist!");
    }
}

// WriteNewCellFile writes CELL/NEW.CEL with CR LF between the lines and none after the last one.
// Read back, it gives a 1 x 1 x 1 right-angled cell in group 1, setting 1, with one atom of atomic
// number 1 at the origin. Exact float comparisons hold because every number in the template is
// whole.
TEST(CellFile, TemplateIsWrittenAndReadsBack) {
    testing::TempWorkdir dir;
    dir.MakeProgramDirectories();
    ASSERT_TRUE(WriteNewCellFile());
    EXPECT_EQ(dir.ReadFile("CELL/NEW.CEL"),
              "CELL    1  1  1  90  90  90\r\nNATOM    1\r\natom   1   0   0   0\r\nRGNR   1");
    CellFileContents contents = ReadCellFile("CELL\\new.cel");
    const CrystalStructure& s = contents.structure;
    EXPECT_EQ(s.a, 1.0f);
    EXPECT_EQ(s.b, 1.0f);
    EXPECT_EQ(s.c, 1.0f);
    EXPECT_EQ(s.alpha, 90.0f);
    EXPECT_EQ(s.beta, 90.0f);
    EXPECT_EQ(s.gamma, 90.0f);
    EXPECT_EQ(s.space_group, 1);
    EXPECT_EQ(contents.setting, 1);
    ASSERT_EQ(contents.atoms.size(), 1u);
    EXPECT_EQ(contents.atoms[0].label, "atom");
    EXPECT_EQ(contents.atoms[0].atomic_number, 1);
    EXPECT_EQ(contents.atoms[0].x, 0.0f);
    EXPECT_EQ(contents.atoms[0].b_factor, 0.0f);
}

// An atom row whose fields are all empty writes no line, so three rows give two atom lines. The
// label comes first, padded to four characters, and two blanks go before each following field. An
// empty B still leaves its two blanks at the end. The NATOM text is kept as given, trailing blank
// included.
TEST(CellFile, WriterLinesAndReadingBack) {
    CellFileTexts texts;
    texts.a = "4.916";
    texts.b = "4.916";
    texts.c = "5.4054";
    texts.alpha = "90";
    texts.beta = "90";
    texts.gamma = "120";
    texts.natom = "3 ";
    texts.sgnr = "154/1";
    texts.atoms = {{"Si", "14", "0.4697", "0", "0.666667", ""},
                   {"", "", "", "", "", ""},
                   {"", "8", "0.4135", "0.2669", "0.785767", "0.5"}};
    const std::vector<std::string> expected = {
        "CELL   4.916  4.916  5.4054  90 90 120",
        "NATOM  3 ",
        "Si    14  0.4697  0  0.666667  ",
        "8  0.4135  0.2669  0.785767  0.5", // no label: the line loses its leading blanks
        "RGNR   154/1",
    };
    EXPECT_EQ(CellFileLines(texts), expected);

    testing::TempWorkdir dir;
    dir.MakeProgramDirectories();
    ASSERT_TRUE(WriteCellFile("quartz_test.cel", texts).ok());
    EXPECT_EQ(dir.ReadFile("CELL/quartz_test.cel").substr(0, 40),
              "CELL   4.916  4.916  5.4054  90 90 120\r\n");
    ASSERT_TRUE(WriteCellFile("CELL\\other.cel", texts).ok()); // "CELL\" is not put in front twice
    EXPECT_FALSE(dir.ReadFile("CELL/other.cel").empty());
    EXPECT_EQ(CellFilePathFor("x.cel"), "CELL\\x.cel");
    EXPECT_EQ(CellFilePathFor("CELL\\x.cel"), "CELL\\x.cel");
}

// Random cuts and insertions applied to a valid file must either parse into contents that keep the
// reader's ranges or throw StructureError. Any other exception fails the test.
TEST(CellFile, RandomAndCutFilesNeverCrash) {
    const std::vector<std::string> good = {"CELL   4.9160  4.9160  5.4054  90 90 120", "NATOM  2",
                                           "Si      14  0.4697  0  0.666667",
                                           "O       8  0.4135  0.2669  0.785767", "RGNR   154/1"};
    // The fixed seed makes every run build the same 20000 files, so a failure can be reproduced.
    std::mt19937 random(3);
    const std::string alphabet = "CELNATOMRGS0123456789 ./-+eE\tx#";
    int read = 0;
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::string> lines = good;
        // Keeps 0 to 5 of the good lines, so files that end early, and empty files, are tried too.
        lines.resize(random() % (good.size() + 1));
        // Zero to three edits per file, each either cutting a line at a random place or inserting
        // one character from an alphabet of characters the format itself uses.
        int edits = static_cast<int>(random() % 4);
        for (int k = 0; k < edits && !lines.empty(); ++k) {
            std::string& line = lines[random() % lines.size()];
            // An empty line has size 0, and taking a remainder by 0 is undefined, so the position
            // there is 0.
            std::size_t at = line.empty() ? 0 : random() % line.size();
            if (random() % 2)
                line.resize(at);
            else
                line.insert(at, 1, alphabet[random() % alphabet.size()]);
        }
        try {
            CellFileContents contents = ParseCellFile(lines, "fuzz.cel");
            // On success the atom list must match the atom count, and every group, volume, atomic
            // number and label length must stay within the limits the reader enforces.
            EXPECT_EQ(static_cast<int>(contents.atoms.size()), contents.structure.atom_count);
            EXPECT_GE(contents.structure.space_group, 1);
            EXPECT_LE(contents.structure.space_group, 230);
            EXPECT_GT(contents.structure.volume, 0.0f);
            for (const AtomSite& atom : contents.atoms) {
                EXPECT_GE(atom.atomic_number, 1);
                EXPECT_LE(atom.atomic_number, 106);
                EXPECT_LE(atom.label.size(), 4u);
            }
            ++read;
        } catch (const StructureError&) {
        }
    }
    EXPECT_GT(read, 1000); // the fuzzing reaches files that still read
}

// WholeNumberOf takes leading blanks and a sign, but nothing after the digits, and only values
// that fit in 32 bits: 2147483648 fails while -2147483648 reads.
TEST(NumberReading, StrictConversions) {
    EXPECT_EQ(WholeNumberOf("  14"), 14);
    EXPECT_EQ(WholeNumberOf("-14"), -14);
    EXPECT_EQ(WholeNumberOf("+7"), 7);
    EXPECT_FALSE(WholeNumberOf("14 "));
    EXPECT_FALSE(WholeNumberOf(""));
    EXPECT_FALSE(WholeNumberOf("-"));
    EXPECT_FALSE(WholeNumberOf("1.0"));
    EXPECT_FALSE(WholeNumberOf("2147483648"));
    EXPECT_EQ(WholeNumberOf("-2147483648"), -2147483648L);
    // RealNumberOf takes forms such as .5, 2. and signed exponents. An underflow like 1e-400 reads
    // as 0, while an overflow like 1e999 fails, as do inf, nan, hex, a comma or a trailing blank.
    EXPECT_DOUBLE_EQ(*RealNumberOf(" 57.3"), 57.3);
    EXPECT_DOUBLE_EQ(*RealNumberOf(".5"), 0.5);
    EXPECT_DOUBLE_EQ(*RealNumberOf("2."), 2.0);
    EXPECT_DOUBLE_EQ(*RealNumberOf("+1.5E-0001"), 0.15);
    EXPECT_DOUBLE_EQ(*RealNumberOf("1e-400"), 0.0);
    for (const char* bad :
         {"", ".", "1e", "1e+", "inf", "nan", "0x10", "1,5", "1.5 ", "--1", "1e999"})
        EXPECT_FALSE(RealNumberOf(bad)) << bad;
    std::size_t pos = 0;
    double v = 0;
    // ScanRealNumber reads from pos and moves pos past the number. Numbers written with no blank
    // between them therefore split where the sign of the next one starts: 1.5E+0000, then
    // -1.6E+0000.
    const std::string touching = " 1.50000000000000E+0000-1.6E+0000 x";
    ASSERT_TRUE(ScanRealNumber(touching, pos, v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    ASSERT_TRUE(ScanRealNumber(touching, pos, v));
    EXPECT_DOUBLE_EQ(v, -1.6);
    // Only " x" is left, so no number follows and the scan fails.
    EXPECT_FALSE(ScanRealNumber(touching, pos, v));
}

} // namespace
} // namespace lambro
