// Loading a structure as one step with the shipped tables: unit-cell contents, settings,
// messages, the all-or-nothing rule and the crystal report.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/fatal_stop.h"
#include "base/text_format.h"
#include "crystal/structure_error.h"
#include "crystal/structure_loader.h"
#include "output/crystal_report.h"
#include "platform/system_clock.h"
#include "state/current_structure.h"
#include "state/program_state.h"
#include "support/temp_workdir.h"

namespace lambro {
namespace {

// A working directory with the shipped tables and the sample structures.
struct Workdir : testing::TempWorkdir {
    // Each test that builds a Workdir gets its own copies of both shipped tables in SYSTEM and of
    // the five sample cells in CELL. The program state is reset only after the files are in place.
    Workdir() {
        MakeProgramDirectories();
        CopyShipped("SYSTEM", "lb.sgr");
        CopyShipped("SYSTEM", "lb.fft");
        for (const char* name :
             {"nacl.cel", "rutile.cel", "si.cel", "quartz.cel", "corundum_rho.cel"})
            CopyShipped("CELL", name);
        ResetProgramState();
    }
    // Clears the clock pinned by SetFixedDateTime, so a test that fixes the time for its report
    // does not fix it for the tests that follow.
    ~Workdir() { ClearFixedDateTime(); }
};

// Returns the StructureError message, or an empty string when the load succeeds. Any other
// exception type is not caught and fails the test.
std::string LoadError(const std::string& name) {
    try {
        LoadStructure(name);
    } catch (const StructureError& e) {
        return e.what();
    }
    return "";
}

// Builds a minimal monoclinic cell file with one carbon atom on a general position and CRLF line
// endings. The group text is inserted verbatim, so a trailing blank such as the one in "14 "
// reaches the parser.
std::string GroupFile(const std::string& groupText) {
    return "CELL   5.1  6.2  7.3  90 97.5 90\r\nNATOM  1\r\nC       6  0.1  0.2  0.3\r\nRGNR   " +
           groupText + "\r\n";
}

TEST(StructureLoading, SodiumChlorideFillsEightAtoms) {
    Workdir dir;
    LoadedStructure nacl = LoadStructure("CELL\\nacl.cel");
    EXPECT_EQ(nacl.structure.cell_atom_count, 8);
    EXPECT_EQ(nacl.cell_atoms.size(), 8u);
    EXPECT_EQ(nacl.structure.space_group, 225);
    EXPECT_EQ(nacl.structure.crystal_system, Cubic);
    // The F lattice adds three centring translations; the same count follows from lattice code 7
    // in the symmetry tests.
    EXPECT_EQ(nacl.space_group.centring_count, 3);
    // By hand: 4 x 22.98977 + 4 x 35.453 = 233.77108; V = 5.6402^3 = 179.42523;
    // density = 233.77108 / (0.6022169 x 179.42523) = 2.163487 g/cm^3.
    EXPECT_NEAR(nacl.structure.cell_mass, 233.77108, 1e-3);
    EXPECT_NEAR(nacl.structure.volume, 179.42523, 1e-3);
    EXPECT_NEAR(nacl.structure.density, 2.163487, 1e-5);
}

// Each case gives the text after RGNR and either the expected setting and trimmed symbol or the
// exact error. No slash and a negative number both select setting 1. A setting that is not a
// number reads as 0. A trailing blank makes the whole group number invalid.
TEST(StructureLoading, SettingsOfTheSpaceGroupLine) {
    Workdir dir;
    struct Case {
        const char* text;
        int setting;
        const char* symbol;
        const char* error;
    } cases[] = {
        {"14/2", 2, "P 1 21/n 1", ""},
        {"14", 1, "P 1 21/c 1", ""},
        {"-14", 1, "P 1 21/c 1", ""},
        {"14/9", 9, "P 21/c 1 1", ""},
        {"14/10", 0, "", "space group 14 has no setting 10 in LB.SGR"},
        {"14/x", 0, "", "space group 14 has no setting 0 in LB.SGR"},
        {"16/2", 0, "", "space group 16 has no setting 2 in LB.SGR"}, // not R3m of group 160
        {"1/2", 0, "", "space group 1 has no setting 2 in LB.SGR"},   // not a setting of group 10
        {"231", 0, "", "spacegroup number out of range!"},
        {"0", 0, "", "spacegroup number out of range!"},
        {"14 ", 0, "", "spacegroup number out of range!"},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same file, so each load must read it afresh.
        dir.WriteFile("CELL/group.cel", GroupFile(c.text));
        // A non-empty error marks a case that must fail with exactly this message.
        if (*c.error) {
            EXPECT_EQ(LoadError("CELL\\group.cel"), c.error) << c.text;
            continue;
        }
        LoadedStructure loaded = LoadStructure("CELL\\group.cel");
        EXPECT_EQ(loaded.space_group.setting, c.setting) << c.text;
        EXPECT_EQ(TrimBlanks(loaded.space_group.symbol), c.symbol) << c.text;
        // Two operators times two for the inversion centre: 2 x 1 x 2 = 4 images, following the
        // count formula used for the shipped table.
        EXPECT_EQ(loaded.structure.cell_atom_count, 4) << c.text; // a general position of 2/m
    }
}

// Flag 2 marks an inversion centre away from the origin. The table then lists all 48 operators,
// and no inverted images are added. The report still prints "centrosymmetric" but never the
// "+inversion center" line.
TEST(StructureLoading, CentreAwayFromTheOriginListsEveryOperator) {
    Workdir dir;
    LoadedStructure si = LoadStructure("CELL\\si.cel"); // Fd-3m, origin choice 1
    EXPECT_EQ(si.space_group.centrosymmetric, 2);
    EXPECT_EQ(si.space_group.operator_count, 48);
    EXPECT_EQ(si.structure.cell_atom_count, 8);
    auto lines = CrystalReportLines(si, DateTime{});
    EXPECT_EQ(lines[6], "Space group             :   227 (F 41/d -3 2/m) centrosymmetric");
    for (const std::string& line : lines) EXPECT_NE(line, "+inversion center");
}

// On rhombohedral axes the report's crystal-system line, index 7, still reads TRIGONAL.
TEST(StructureLoading, RhombohedralAxesAreStillTrigonal) {
    Workdir dir;
    LoadedStructure corundum = LoadStructure("CELL\\corundum_rho.cel");
    EXPECT_EQ(corundum.structure.cell_atom_count, 10);
    EXPECT_EQ(CrystalReportLines(corundum, DateTime{})[7], "Crystal System          :   TRIGONAL");
}

// Both the unknown element 99 and a missing cell file must fail with their own messages.
TEST(StructureLoading, MissingTablesAndElements) {
    {
        Workdir dir;
        dir.WriteFile("CELL/heavy.cel",
                      "CELL 5 5 5 90 90 90\r\nNATOM 1\r\nEs  99 0 0 0\r\nRGNR 1\r\n");
        EXPECT_EQ(LoadError("CELL\\heavy.cel"), "LB.FFT has no entry for atomic number 99");
        EXPECT_EQ(LoadError("CELL\\absent.cel"), "file does not exist!");
    }
    {
        Workdir dir;
        // Only lb.fft is missing at first, so the form-factor message appears. Once lb.sgr is gone
        // too, its message wins, which shows the space-group table is read before the form
        // factors. The double blank in that message is part of the expected text.
        std::filesystem::remove(dir.path() / "SYSTEM" / "lb.fft");
        EXPECT_EQ(LoadError("CELL\\nacl.cel"), "File LB.FFT does not exist!");
        std::filesystem::remove(dir.path() / "SYSTEM" / "lb.sgr");
        EXPECT_EQ(LoadError("CELL\\nacl.cel"), "file: LB.SGR  does not exist!");
    }
}

// 751 atoms on general positions of P-1 give 751 x 2 = 1502 images. The x steps of 0.0011 exceed
// the 0.001 coincidence tolerance, so no image is merged. The message is prefixed with the cell
// file's name.
TEST(StructureLoading, MoreThan1500AtomsInTheCellStop) {
    Workdir dir;
    // 751 atoms on general positions of P-1 give 1502 atoms.
    std::string file = "CELL 30 30 30 90 90 90\r\nNATOM 751\r\n";
    for (int i = 0; i < 751; ++i)
        file += "C    6 " + std::to_string(0.0011 * (i + 1)) + " 0.2 0.3\r\n";
    dir.WriteFile("CELL/big.cel", file + "RGNR 2\r\n");
    EXPECT_EQ(LoadError("CELL\\big.cel"), "big.cel: more than 1500 atoms in the unit cell");
}

// The status callbacks bracket only the form-factor reading. If that reading fails, "hide" must
// still follow "show". A missing cell file fails before that point, so neither callback fires.
TEST(StructureLoading, StatusIsShownAndHiddenWhileReadingFormFactors) {
    Workdir dir;
    dir.WriteFile("CELL/heavy.cel", "CELL 5 5 5 90 90 90\r\nNATOM 1\r\nEs  99 0 0 0\r\nRGNR 1\r\n");
    std::vector<std::string> events;
    LoadStatus status{[&](const std::string& text) { events.push_back("show " + text); },
                      [&] { events.push_back("hide"); }};
    LoadStructure("CELL\\nacl.cel", status);
    EXPECT_EQ(events, (std::vector<std::string>{"show Reading Formfactor Table!", "hide"}));
    events.clear();
    EXPECT_THROW(LoadStructure("CELL\\heavy.cel", status), StructureError);
    EXPECT_EQ(events, (std::vector<std::string>{"show Reading Formfactor Table!", "hide"}));
    events.clear();
    EXPECT_THROW(LoadStructure("CELL\\absent.cel", status), StructureError);
    EXPECT_TRUE(events.empty());
}

TEST(StructureLoading, ABrokenFileLeavesTheCurrentStructure) {
    Workdir dir;
    // The clock is fixed so the report text does not depend on when the test runs.
    SetFixedDateTime(DateTime{1998, 7, 3, 14, 5, 0});
    ASSERT_EQ(TryLoadCellFile("CELL\\nacl.cel").failure, "");
    EXPECT_EQ(Crystal.CellFileName, "CELL\\nacl.cel");
    EXPECT_EQ(Crystal.ReportPath, "REPORT\\nacl.out");
    const std::string report = dir.ReadFile("REPORT/nacl.out");
    EXPECT_FALSE(report.empty());
    // A successful load assigns a non-zero serial, which the later steps compare against.
    const std::uint64_t nacl = Crystal.Serial;
    EXPECT_NE(nacl, 0u);

    dir.WriteFile("CELL/broken.cel",
                  "CELL 5 5 5 90 90 90\r\nNATOM 1\r\nC   6 0.1 0.2\r\nRGNR 14\r\n");
    const std::string message = TryLoadCellFile("CELL\\broken.cel").failure;
    EXPECT_EQ(message, "broken.cel line 3: z is not a number");
    // A failed load must change nothing: not the file name, structure, atoms, centring, form
    // factors, report path, report text or serial. It also writes no report of its own.
    EXPECT_EQ(Crystal.CellFileName, "CELL\\nacl.cel");
    ASSERT_TRUE(Crystal.Structure);
    EXPECT_EQ(Crystal.Structure->space_group, 225);
    EXPECT_EQ(Crystal.CellAtoms.size(), 8u);
    EXPECT_EQ(Crystal.AsymmetricAtoms.size(), 2u);
    EXPECT_EQ(Crystal.SpaceGroup.centring_count, 3);
    EXPECT_FLOAT_EQ(Crystal.FormFactors.element[17].mass, 35.453f);
    EXPECT_EQ(Crystal.ReportPath, "REPORT\\nacl.out");
    EXPECT_EQ(dir.ReadFile("REPORT/nacl.out"), report);
    EXPECT_EQ(Crystal.Serial, nacl);
    EXPECT_FALSE(dir.ReadFile("REPORT/broken.out").size());

    // A new structure has a serial of its own: the reflections of the one before no longer
    // count (the same file loaded again is a new structure too).
    ASSERT_EQ(TryLoadCellFile("CELL\\rutile.cel").failure, "");
    // Loading another structure must assign a new serial.
    EXPECT_NE(Crystal.Serial, nacl);
    EXPECT_EQ(Crystal.Structure->space_group, 136);

    // At start-up the same error ends the program.
    try {
        // At start-up the same failure raises FatalStop with the identical message, and the
        // current structure stays rutile.
        LoadCellFileOrStop("CELL\\broken.cel");
        FAIL() << "no fatal stop";
    } catch (const FatalStop& stop) {
        EXPECT_STREQ(stop.what(), "broken.cel line 3: z is not a number");
    }
    EXPECT_EQ(Crystal.Structure->space_group, 136);
}

TEST(CrystalReport, RutileCharacterForCharacter) {
    Workdir dir;
    SetFixedDateTime(DateTime{1998, 7, 3, 14, 5, 0});
    ASSERT_EQ(TryLoadCellFile("CELL\\rutile.cel").failure, "");
    std::string expected;
    {
        // Read in binary mode so line endings take part in the comparison as well.
        std::ifstream in(testing::SourcePath("tests/data/crystal/rutile_report.out"),
                         std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        expected = text.str();
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(dir.ReadFile("REPORT/rutile.out"), expected);
}

TEST(CrystalReport, NamesAndSystems) {
    struct PathCase {
        const char* cell;
        const char* report;
    } paths[] = {
        {"CELL\\quartz.cel", "REPORT\\quartz.out"},
        {"CELL\\corundum_rhombohedral.cel",
         "REPORT\\corundum_rhombohedral.out"}, // long names kept whole
        {"CELL\\my.file.cel", "REPORT\\my.out"},
        {"CELL\\QUARTZ.CEL.cel", "REPORT\\QUARTZ.out"},
        {"CELL\\noext", "REPORT\\noext.out"},
    };
    // The report name is cut at the first dot, so "my.file.cel" gives "my". A name without a dot
    // gets ".out" appended, and long names stay whole.
    for (const auto& p : paths) EXPECT_EQ(ReportPathFor(p.cell), p.report) << p.cell;

    struct SystemCase {
        int code, group;
        const char* name;
    } systems[] = {{1, 2, "TRICLINIC"},    {2, 14, "MONOCLINIC"}, {3, 62, "ORTHORHOMBIC"},
                   {4, 136, "TETRAGONAL"}, {5, 143, "TRIGONAL"},  {5, 167, "TRIGONAL"},
                   {5, 168, "HEXAGONAL"},  {5, 194, "HEXAGONAL"}, {6, 225, "CUBIC"},
                   {3, 150, "TRIGONAL"}};
    // Code 5 is split by group number: 143 and 167 give TRIGONAL, 168 and 194 give HEXAGONAL.
    // Group 150 gives TRIGONAL even with code 3.
    for (const auto& s : systems) EXPECT_EQ(CrystalSystemName(s.code, s.group), s.name) << s.group;

    LoadedStructure loaded;
    loaded.cell_file_name = "CELL\\corundum_rhombohedral.cel";
    // The header cuts the file's base name to 12 characters, unlike ReportPathFor, and pads it,
    // then prints hh:mm and dd/mm/yyyy.
    EXPECT_EQ(CrystalReportLines(loaded, DateTime{2026, 12, 14, 9, 3, 0})[3],
              "REPORT ON CELL CONTENTS FOR : corundum_rho          09:03   14/12/2026");
    // Flag 0 prints "noncentrosymmetric", and the blanks around the symbol are trimmed in the
    // report.
    loaded.space_group.centrosymmetric = 0;
    loaded.space_group.symbol = " P 31 2 1 ";
    loaded.structure.space_group = 152;
    EXPECT_EQ(CrystalReportLines(loaded, DateTime{})[6],
              "Space group             :   152 (P 31 2 1) noncentrosymmetric");
}

TEST(CrystalReport, AMissingReportDirectoryIsNoError) {
    Workdir dir;
    std::filesystem::remove_all(dir.path() / "REPORT");
    // The missing REPORT directory does not turn the load into a failure.
    EXPECT_EQ(TryLoadCellFile("CELL\\nacl.cel").failure, "");
    EXPECT_EQ(Crystal.CellFileName, "CELL\\nacl.cel");
}

} // namespace
} // namespace lambro
