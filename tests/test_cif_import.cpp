// Importing CIF files: for each fixture of tests/data/cif the cell file written, the
// setting found, the warnings and the unit cell after loading; the message of each broken
// file; and the writing of CELL\NAME.cel, which never replaces another cell file unasked.
#include "crystal/cell_file.h"
#include "crystal/cif_import.h"
#include "crystal/cif_import_file.h"
#include "crystal/structure_error.h"
#include "crystal/structure_loader.h"
#include "platform/dos_files.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lambro {
namespace {

using testing::SourcePath;
using testing::TempWorkdir;
namespace fs = std::filesystem;

// Path of a fixture in the source tree's CIF test data.
std::string Fixture(const std::string& name) { return SourcePath("tests/data/cif/" + name); }

// Reads the whole file in binary mode, so the importer gets the line ends exactly as they are on
// disk.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the shipped space-group table from the source tree, not from a working directory.
// EXPECT_TRUE is used rather than ASSERT_TRUE because this function returns a value.
std::vector<std::string> ShippedTable() {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextLines(SourcePath("data/SYSTEM/lb.sgr"), lines));
    return lines;
}

// Puts "\n" after every line, the last one included, which matches the cellFile strings of
// GoodCases.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The table is read once, on the first call, and then reused. ImportCif works on text only, takes
// the fixture name for its messages and warnings, and writes no file.
CifImport ImportFixture(const std::string& name) {
    static const std::vector<std::string> table = ShippedTable();
    return ImportCif(ReadAll(Fixture(name)), name, table);
}

// A working directory with the shipped tables and an empty CELL directory.
void PrepareWorkdir(const TempWorkdir& dir) {
    dir.MakeProgramDirectories();
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
}

// One fixture that imports: the expected cell file, the data block name without its data_ prefix,
// the group and setting, and the warnings in their order.
struct GoodCase {
    const char* file;
    const char* cellFile; // the lines written, joined with "\n"
    const char* block;
    int group, setting;
    int fileAtoms, cellAtoms; // the unit cell as gemmi's expansion counts it
    std::vector<std::string> warnings;
};

// Built once and shared by the two tests below: one checks ImportCif, the other the file written
// and loaded again. The unit-cell counts follow from the site multiplicities. In the hexagonal
// corundum cell, 12 Al and 18 O give 30, and the rhombohedral cell holds a third of that, 10. In
// NaCl the two sites on F-centred positions give 4 + 4 = 8.
const std::vector<GoodCase>& GoodCases() {
    static const std::vector<GoodCase> cases = {
        {"nacl_fm3m.cif", // F m -3 m from its symbol: the centring comes with the setting
         "CELL   5.6402  5.6402  5.6402  90 90 90\n"
         "NATOM  2\n"
         "Na1     11  0  0  0  1.2\n"
         "Cl1     17  0.5  0.5  0.5  1.05\n"
         "RGNR   225/1\n",
         "nacl",
         225,
         1,
         2,
         8,
         {}},
        {"p21n_uiso.cif", // B = 8 pi^2 U; the hydrogen atom is kept
         "CELL   5.432  7.891  9.876  90 101.23 90\n"
         "NATOM  3\n"
         "C1      6  0.1234  0.2345  0.3456  0.9712\n"
         "O1      8  0.2876  0.1543  0.4021  1.4844\n"
         "H1      1  0.0567  0.3321  0.2784  1.9739\n"
         "RGNR   14/2\n",
         "fragment",
         14,
         2,
         3,
         12,
         {}},
        {"corundum_hex.cif", // all 36 operators of R -3 c:H listed
         "CELL   4.7602  4.7602  12.9933  90 90 120\n"
         "NATOM  2\n"
         "Al1     13  0  0  0.35216  0\n"
         "O1      8  0.30624  0  0.25  0\n"
         "RGNR   167/1\n",
         "corundum_hex",
         167,
         1,
         2,
         30,
         {}},
        {"corundum_rho.cif", // "R -3 c" alone: rhombohedral axes from the angles
         "CELL   5.12948  5.12948  5.12948  55.2915 55.2915 55.2915\n"
         "NATOM  2\n"
         "Al1     13  0.35216  0.35216  0.35216  0\n"
         "O1      8  0.94376  0.55624  0.25  0\n"
         "RGNR   167/2\n",
         "corundum_rho",
         167,
         2,
         2,
         10,
         {}},
        {"pmmn_origin2.cif", // the second origin choice of P m m n
         "CELL   3.79  3.38  8.03  90 90 90\n"
         "NATOM  4\n"
         "Ti1     22  0.25  0.25  0.1  0.45\n"
         "O1      8  0.25  0.75  0.6  0.6\n"
         "O2      8  0.25  0.52  0.78  0.7\n"
         "Cl1     17  0  0  0  1.1\n"
         "RGNR   59/2\n",
         "oxychloride",
         59,
         2,
         4,
         12,
         {}},
        {"mixed_occupancy.cif", // the species of the highest occupancy keeps the site
         "CELL   2.88  2.88  2.88  90 90 90\n"
         "NATOM  2\n"
         "Fe1     26  0  0  0  0.5\n"
         "Al1     13  0.5  0.5  0.5  0.7\n"
         "RGNR   221/1\n",
         "feco_al",
         221,
         1,
         2,
         2,
         {"Co1, Fe1 share one position: Fe1 (occupancy 0.6) kept, Co1 (0.4) left out",
          "occupancy below 1, taken as 1 (the cell file has none): Fe1 0.6, Al1 0.95"}},
        {"hall_only.cif", // the Hall symbol alone; elements from the labels
         "CELL   8.512  5.934  7.251  90 97.45 90\n"
         "NATOM  2\n"
         "S1      16  0.1125  0.215  0.331  0\n"
         "Cu1     29  0.376  0.082  0.145  0\n"
         "RGNR   14/3\n",
         "hall_only",
         14,
         3,
         2,
         8,
         {}},
        {"two_blocks.cif", // the first block with a cell and atoms is the second
         "CELL   4.916  4.916  5.4054  90 90 120\n"
         "NATOM  2\n"
         "Si1     14  0.5303  0.5303  0  0\n"
         "O1      8  0.8534  0.5865  0.1191  0\n"
         "RGNR   154/1\n",
         "quartz",
         154,
         1,
         2,
         9,
         {"two_blocks.cif holds 2 data blocks: imported data_quartz, the first with a cell and "
          "atoms"}},
    };
    return cases;
}

TEST(CifImport, EachFixtureGivesItsCellFileSettingAndWarnings) {
    for (const GoodCase& c : GoodCases()) {
        SCOPED_TRACE(c.file);
        CifImport imported = ImportFixture(c.file);
        ASSERT_TRUE(imported.ok()) << imported.failure;
        EXPECT_EQ(Joined(imported.cell_file_lines), c.cellFile);
        EXPECT_EQ(imported.block_name, c.block);
        EXPECT_EQ(imported.space_group, c.group);
        EXPECT_EQ(imported.setting, c.setting);
        EXPECT_EQ(imported.file_atom_count, c.fileAtoms);
        EXPECT_EQ(imported.cell_atom_count, c.cellAtoms);
        EXPECT_EQ(imported.warnings, c.warnings);
    }
}

// Runs each fixture through the file-level import with no name, so the cell file is named after
// the CIF file, and then loads it. Atom counts, group, setting and symbol must agree with the
// import. The files pile up in CELL across fixtures, each under its own name.
TEST(CifImport, TheWrittenCellFileLoadsWithTheSameUnitCell) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    for (const GoodCase& c : GoodCases()) {
        SCOPED_TRACE(c.file);
        CifFileImport imported = ImportCifFile(Fixture(c.file), "", false);
        ASSERT_TRUE(imported.outcome.ok()) << imported.outcome.failure;
        const std::string name = CellNameOfCifFile(c.file);
        EXPECT_EQ(imported.cell_file_name, "CELL\\" + name + ".cel");
        LoadedStructure loaded = LoadStructure(imported.cell_file_name);
        EXPECT_EQ(loaded.structure.space_group, c.group);
        EXPECT_EQ(loaded.space_group.setting, c.setting);
        EXPECT_EQ(loaded.structure.atom_count, c.fileAtoms);
        EXPECT_EQ(loaded.structure.cell_atom_count, c.cellAtoms);
        EXPECT_EQ(imported.import.symbol, loaded.space_group.symbol);
    }
}

// Messages take the form file: reason, and CIF syntax errors file:line:column: reason. A failed
// import returns no cell-file lines.
TEST(CifImport, BrokenFilesGiveOneMessageNamingTheFileAndTheReason) {
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"no_cell.cif", "no_cell.cif: no cell constants"},
        {"no_atoms.cif", "no_atoms.cif: no atom sites with fract_x, _y, _z"},
        {"unknown_setting.cif", "unknown_setting.cif: setting of P 2 2 2 not in LB.SGR"},
        {"truncated_loop.cif", "truncated_loop.cif:10:1: Wrong number of values in the loop"},
    };
    for (const auto& c : cases) {
        CifImport imported = ImportFixture(c.file);
        EXPECT_EQ(imported.failure, c.message);
        EXPECT_TRUE(imported.cell_file_lines.empty()) << c.file;
    }
}

// A CIF text of a cubic cell whose other parts are given.
std::string CubicCif(const std::string& symmetry, const std::string& atoms) {
    // The symmetry text goes between the cell and a five-column atom loop of label, type symbol,
    // x, y and z. An empty symmetry string leaves only a blank line there.
    return "data_test\n_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n"
           "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n" +
           symmetry +
           "\nloop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
           "_atom_site_fract_y\n_atom_site_fract_z\n" +
           atoms + "\n";
}

// The import stops with one message for each thing the cell file cannot take. 'x+0.5' is refused,
// as are an unreadably large numerator and '2x'. 'x,x,z' reads but maps space onto a plane.
// 'x+y,y,z' is a shear, so repeating it never closes into a finite group. -x+1/2,-y,z together
// with x,y,z forms a group whose setting LB.SGR lacks. Atomic numbers stop at 106, and coordinates
// must stay within -10..10.
TEST(CifImport, WhatTheCellFileCannotTakeStopsTheImport) {
    const std::string pm3m = "_symmetry_space_group_name_H-M 'P m -3 m'";
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {CubicCif("", "Cs1 Cs 0 0 0"), "t.cif: no symmetry operators, Hall or H-M symbol"},
        {CubicCif("_symmetry_space_group_name_H-M 'Q 7 7 7'", "Cs1 Cs 0 0 0"),
         "t.cif: unknown space group 'Q 7 7 7'"},
        {CubicCif("_space_group_name_Hall '-Q 9'", "Cs1 Cs 0 0 0"),
         "t.cif: Hall symbol '-Q 9' cannot be read"},
        {CubicCif("loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n'x+0.5,y,z'", "Cs1 Cs 0 0 0"),
         "t.cif: symmetry operator 'x+0.5,y,z' cannot be read"},
        {CubicCif("loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n'x+y,y,z'", "Cs1 Cs 0 0 0"),
         "t.cif: the symmetry operators form no space group"},
        {CubicCif("loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x+1/2,-y,z", "Cs1 Cs 0 0 0"),
         "t.cif: setting of its space group not in LB.SGR"},
        {CubicCif(pm3m, "Q1 Qq 0 0 0"), "t.cif: site Q1 has no known element"},
        {CubicCif(pm3m, "Og1 Og 0 0 0"), "t.cif: site Og1: atomic number 118 not in 1-106"},
        {CubicCif(pm3m, "Cs1 Cs 0 ? 0"), "t.cif: site Cs1 has no x, y, z"},
        {CubicCif("loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n'x+99999999999999999999/2,y,z'",
                  "Cs1 Cs 0 0 0"),
         "t.cif: symmetry operator 'x+99999999999999999999/2,y,z' cannot be read"},
        {CubicCif("loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n2x,y,z", "Cs1 Cs 0 0 0"),
         "t.cif: symmetry operator '2x,y,z' cannot be read"},
        {CubicCif("loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n'x,x,z'", "Cs1 Cs 0 0 0"),
         "t.cif: symmetry operator 'x,x,z' is no crystallographic operation"},
        {CubicCif(pm3m, "Cs1 Cs 1e30 0 0"), "t.cif: site Cs1: a coordinate beyond -10..10"},
        {CubicCif(pm3m, "Cs1 Cs 0 -10.5 0"), "t.cif: site Cs1: a coordinate beyond -10..10"},
        {"data_a\n_journal_year 2001\ndata_b\n_cell_length_a 4\n", "t.cif: no cell constants"},
        {"", "t.cif: no cell constants"},
    };
    const std::vector<std::string> table = ShippedTable();
    // The last two cases show that a second data block holding only one length counts as having no
    // cell, and that empty text fails the same way.
    for (const auto& c : cases) {
        CifImport imported = ImportCif(c.text, "t.cif", table);
        EXPECT_EQ(imported.failure, c.message) << c.text;
    }
    // the same cell with a known element imports
    EXPECT_TRUE(ImportCif(CubicCif(pm3m, "Cs1 Cs 0 0 0"), "t.cif", table).ok());
}

// Labels longer than four characters are cut. The element comes from the type symbol with its
// charge dropped (O2- gives 8, Ca2+ gives 20). Coordinates outside 0-1 are written as given. The
// label is padded to eight columns, and B is 0 when the CIF gives none. In P 1 the three sites
// stay three atoms in the cell.
TEST(CifImport, LabelsAreCutToFourCharactersAndElementsComeFromTypeSymbols) {
    const std::string text =
        CubicCif("_symmetry_space_group_name_H-M 'P 1'",
                 "Oxygen12 O2- 0.1 0.2 0.3\nCa Ca2+ 0.5 0.5 0.5\nFe3a Fe3+ -0.25 1.25 0");
    CifImport imported = ImportCif(text, "t.cif", ShippedTable());
    ASSERT_TRUE(imported.ok()) << imported.failure;
    ASSERT_EQ(imported.cell_file_lines.size(), 6u);
    EXPECT_EQ(imported.cell_file_lines[2], "Oxyg    8  0.1  0.2  0.3  0");
    EXPECT_EQ(imported.cell_file_lines[3], "Ca      20  0.5  0.5  0.5  0");
    EXPECT_EQ(imported.cell_file_lines[4], "Fe3a    26  -0.25  1.25  0  0");
    EXPECT_EQ(imported.cell_file_lines[5], "RGNR   1/1");
    EXPECT_EQ(imported.cell_atom_count, 3);
}

TEST(CifImport, LabelsAreMadeSafeForTheCellFileAndDummySitesLeftOut) {
    // A blank label, one with a line break (a text field), one with a blank inside; a dummy
    // site of the file's own program at -1 -1 -1.
    std::string text = CubicCif("_symmetry_space_group_name_H-M 'P 1'",
                                "' ' Na 0.1 0.2 0.3\n;\nC\nl\n;\nCl 0.5 0.5 0.5\n"
                                "'K 1' K 0 0.5 0\nQ1 N -1 -1 -1");
    // Adds a calc_flag column to the atom loop: 19 is the length of "_atom_site_fract_z\n", which
    // is put back followed by the new tag.
    text.replace(text.find("_atom_site_fract_z\n"), 19,
                 "_atom_site_fract_z\n_atom_site_calc_flag\n");
    // Each replace appends one flag to one row. The rows flagged d and . are kept, and the one
    // flagged dum is left out.
    text.replace(text.find("0.1 0.2 0.3"), 11, "0.1 0.2 0.3 d");
    text.replace(text.find("0.5 0.5 0.5"), 11, "0.5 0.5 0.5 .");
    text.replace(text.find("0 0.5 0"), 7, "0 0.5 0 d");
    text.replace(text.find("-1 -1 -1"), 8, "-1 -1 -1 dum");
    CifImport imported = ImportCif(text, "t.cif", ShippedTable());
    ASSERT_TRUE(imported.ok()) << imported.failure;
    ASSERT_EQ(imported.cell_file_lines.size(), 6u);
    // The blank label became Na1, the line breaks of the text field became underscores ("_C_l"),
    // and the inner blank of K 1 became one too. None of these labels holds a blank or a line
    // break any more.
    EXPECT_EQ(imported.cell_file_lines[2], "Na1     11  0.1  0.2  0.3  0");
    EXPECT_EQ(imported.cell_file_lines[3], "_C_l    17  0.5  0.5  0.5  0");
    EXPECT_EQ(imported.cell_file_lines[4], "K_1     19  0  0.5  0  0");
    EXPECT_EQ(imported.warnings,
              std::vector<std::string>{"dummy sites (calc_flag dum) left out: Q1"});
    // The cell file written loads with the same atoms.
    const CellFileContents contents = ParseCellFile(imported.cell_file_lines, "t.cel");
    // Read back, labels are padded to four characters again, so sodium is looked up as "Na1 "
    // instead of relying on the atom order.
    ASSERT_EQ(contents.atoms.size(), 3u);
    const auto sodium = std::find_if(contents.atoms.begin(), contents.atoms.end(),
                                     [](const AtomSite& a) { return a.label == "Na1 "; });
    ASSERT_NE(sodium, contents.atoms.end());
    EXPECT_EQ(sodium->atomic_number, 11);
    EXPECT_FLOAT_EQ(sodium->x, 0.1f);
}

TEST(CifImport, ElementsTheFormFactorTableLacksAndTooManySitesAreRefused) {
    const std::string pm3m = "_symmetry_space_group_name_H-M 'P m -3 m'";
    const std::vector<std::string> table = ShippedTable();
    std::vector<std::string> factors;
    ASSERT_TRUE(ReadWholeTextLines(SourcePath("data/SYSTEM/lb.fft"), factors));
    // With the form-factor lines passed, an element missing from LB.FFT stops the import with the
    // site and the element named, while Cf, which is present there, imports.
    EXPECT_EQ(ImportCif(CubicCif(pm3m, "Es1 Es 0 0 0"), "t.cif", table, factors).failure,
              "t.cif: site Es1: element Es not in LB.FFT");
    EXPECT_TRUE(ImportCif(CubicCif(pm3m, "Cf1 Cf 0 0 0"), "t.cif", table, factors).ok());
    // 6001 sites are refused before they are compared pair by pair.
    std::string sites;
    // Each site gets its own position from i % 97 and i / 97, so no two coincide. The count alone
    // refuses them: comparing every pair of 6001 sites would take about 18 million comparisons.
    for (int i = 0; i < 6001; ++i)
        sites += "C" + std::to_string(i) + " C " + std::to_string(i % 97 / 97.0) + " " +
                 std::to_string(i / 97 / 97.0) + " 0\n";
    EXPECT_EQ(
        ImportCif(CubicCif("_symmetry_space_group_name_H-M 'P 1'", sites), "t.cif", table).failure,
        "t.cif: 6001 atom sites, a cell file holds at most 1500");
}

// Cu1 at 1 0 -1 differs from Ni1 at 0 0 0 by whole cell edges, so the two share one site, and with
// equal occupancies the earlier Ni1 stays. Zn1's occupancy is ".", and Zn1 appears in no warning,
// so only Ni1's 0.5 is reported as below 1.
TEST(CifImport, SitesAtOnePositionModuloTheCellKeepTheHighestOccupancy) {
    const std::string pm3m = "_symmetry_space_group_name_H-M 'P m -3 m'";
    // the second site sits at the first's position one cell edge away; equal occupancies
    // keep the first
    std::string text = CubicCif(pm3m, "Ni1 Ni 0 0 0\nCu1 Cu 1 0 -1\nZn1 Zn 0.5 0.5 0.5");
    // As above, the 19 characters of "_atom_site_fract_z\n" are replaced by themselves followed by
    // a new occupancy tag.
    text.replace(text.find("_atom_site_fract_z\n"), 19,
                 "_atom_site_fract_z\n_atom_site_occupancy\n");
    text.replace(text.find("Ni1 Ni 0 0 0"), 12, "Ni1 Ni 0 0 0 0.5");
    text.replace(text.find("Cu1 Cu 1 0 -1"), 13, "Cu1 Cu 1 0 -1 0.5");
    text.replace(text.find("Zn1 Zn 0.5 0.5 0.5"), 18, "Zn1 Zn 0.5 0.5 0.5 .");
    CifImport imported = ImportCif(text, "t.cif", ShippedTable());
    ASSERT_TRUE(imported.ok()) << imported.failure;
    // Two of the three sites remain, and the kept Ni1 comes before Zn1 in the written lines.
    EXPECT_EQ(imported.file_atom_count, 2);
    EXPECT_EQ(imported.cell_file_lines[2].substr(0, 4), "Ni1 ");
    EXPECT_EQ(imported.cell_file_lines[3].substr(0, 4), "Zn1 ");
    EXPECT_EQ(imported.warnings,
              (std::vector<std::string>{
                  "Ni1, Cu1 share one position: Ni1 (occupancy 0.5) kept, Cu1 (0.5) left out",
                  "occupancy below 1, taken as 1 (the cell file has none): Ni1 0.5"}));
}

// The file-level import writes the lines with CR LF. It compares them with any file of the same
// name and writes only when they differ and force is set, or when no such file exists. A different
// file left in place is reported through kept_existing.
TEST(CifImportFile, WritesTheCellFileAndNeverReplacesAnotherUnasked) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    const std::string cif = Fixture("nacl_fm3m.cif");
    CifFileImport first = ImportCifFile(cif, "", false);
    ASSERT_TRUE(first.outcome.ok()) << first.outcome.failure;
    EXPECT_FALSE(first.unchanged);
    const std::string written = dir.ReadFile("CELL/nacl_fm3m.cel");
    std::string expected;
    for (const auto& line : first.import.cell_file_lines) expected += line + "\r\n";
    EXPECT_EQ(written, expected);

    // the same import again finds the same lines: nothing to write
    CifFileImport again = ImportCifFile(cif, "", false);
    EXPECT_TRUE(again.outcome.ok());
    // unchanged tells that the file already held exactly these lines, so nothing was written.
    EXPECT_TRUE(again.unchanged);

    // a cell file of that name with other lines is kept unless forced
    dir.WriteFile("CELL/nacl_fm3m.cel", "edited by hand\r\n");
    CifFileImport blocked = ImportCifFile(cif, "", false);
    EXPECT_EQ(blocked.outcome.failure, "CELL\\nacl_fm3m.cel exists: not overwritten");
    EXPECT_TRUE(blocked.kept_existing);
    EXPECT_EQ(dir.ReadFile("CELL/nacl_fm3m.cel"), "edited by hand\r\n");
    CifFileImport forced = ImportCifFile(cif, "", true);
    EXPECT_TRUE(forced.outcome.ok()) << forced.outcome.failure;
    EXPECT_FALSE(forced.kept_existing);
    EXPECT_EQ(dir.ReadFile("CELL/nacl_fm3m.cel"), expected);

    // a name given is kept whole; ".cel" is not doubled
    EXPECT_TRUE(ImportCifFile(cif, "rock salt from the database", false).outcome.ok());
    EXPECT_EQ(dir.ReadFile("CELL/rock salt from the database.cel"), expected);
    EXPECT_TRUE(ImportCifFile(cif, "halite.cel", false).outcome.ok());
    EXPECT_EQ(dir.ReadFile("CELL/halite.cel"), expected);

    // nothing but the cell files is left in CELL (no temporary file)
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path() / "CELL"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"halite.cel", "nacl_fm3m.cel",
                                               "rock salt from the database.cel"}));
}

// Each failure gives one message, and nothing reaches CELL. A missing CIF is reported by its path,
// and a name with a directory part is refused. The fixture directory itself yields an empty
// cell-file name.
TEST(CifImportFile, FailuresWriteNothing) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    struct Case {
        std::string cif, name, message;
    } cases[] = {
        {Fixture("no_atoms.cif"), "", "no_atoms.cif: no atom sites with fract_x, _y, _z"},
        {Fixture("missing.cif"), "", Fixture("missing.cif") + " cannot be read"},
        {Fixture("nacl_fm3m.cif"), "../nacl", "\"../nacl\" is no name for a cell file"},
        {Fixture(""), "", "\"\" is no name for a cell file"},
    };
    for (const auto& c : cases) {
        CifFileImport imported = ImportCifFile(c.cif, c.name, false);
        EXPECT_EQ(imported.outcome.failure, c.message) << c.cif;
    }
    EXPECT_TRUE(fs::is_empty(dir.path() / "CELL"));
    EXPECT_FALSE(fs::exists(dir.path() / "nacl.cel"));

    // without the space-group table, or without the CELL directory
    fs::remove(dir.path() / "SYSTEM" / "lb.sgr");
    // Without lb.sgr in the working directory, the table read fails with its own message, two
    // blanks included.
    EXPECT_EQ(ImportCifFile(Fixture("nacl_fm3m.cif"), "", false).outcome.failure,
              "file: LB.SGR  does not exist!");
    dir.CopyShipped("SYSTEM", "lb.sgr");
    fs::remove_all(dir.path() / "CELL");
    // With CELL removed, writing fails, and the directory is not created for it.
    EXPECT_EQ(ImportCifFile(Fixture("nacl_fm3m.cif"), "", false).outcome.failure,
              "CELL\\nacl_fm3m.cel cannot be written");
    EXPECT_FALSE(fs::exists(dir.path() / "CELL"));
}

TEST(CifImportFile, NamesOfCifFilesAndTheirCellFiles) {
    EXPECT_TRUE(IsCifFileName("quartz.cif"));
    EXPECT_TRUE(IsCifFileName("/data/Quartz.CIF"));
    EXPECT_FALSE(IsCifFileName("quartz"));
    EXPECT_FALSE(IsCifFileName("quartz.cif.cel"));
    EXPECT_EQ(CellNameOfCifFile("/data/Quartz low.cif"), "Quartz low");
    EXPECT_EQ(CellNameOfCifFile("dir\\a.b.cif"), "a.b");
    EXPECT_EQ(ImportedCellFileName("Quartz low"), "CELL\\Quartz low.cel");
    EXPECT_EQ(ImportedCellFileName("quartz.CEL"), "CELL\\quartz.CEL");
}

} // namespace
} // namespace lambro
