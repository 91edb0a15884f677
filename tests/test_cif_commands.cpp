// A CIF file on the command line: lambro-batch --import-cif run as a program (what it
// prints, writes and refuses), and lambro started with a CIF file, which imports it and
// loads the result or ends with the import's message.
#include "crystal/cif_import_file.h"
#include "diffraction/configuration.h"
#include "shell/startup.h"
#include "state/program_state.h"
#include "support/batch_runner.h"
#include "support/screen_fixture.h"
#include "ui/file_chooser.h"
#include "ui/snapshots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lambro {
namespace {

using testing::BatchResult;
using testing::RunBatch;
using testing::SourcePath;
using testing::TempWorkdir;
namespace fs = std::filesystem;

// Path of a CIF test file in the source tree, so the runs read it from outside the temporary
// working directory.
std::string Fixture(const std::string& name) { return SourcePath("tests/data/cif/" + name); }

// Gives the temporary directory the program folders and copies the shipped lb.sgr and lb.fft into
// SYSTEM for the runs below.
void PrepareWorkdir(const TempWorkdir& dir) {
    dir.MakeProgramDirectories();
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
}

// Warnings come first on standard output. Then follows one summary line with the data block, the
// cell file, the group/setting with its symbol, and the atom counts in the file and after
// expansion. In the cell file written, every line ends with CR LF, the last one included.
TEST(BatchImportCif, PrintsTheWarningsAndOneLineAndWritesTheCellFile) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    BatchResult r = RunBatch("--import-cif '" + Fixture("mixed_occupancy.cif") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "warning: Co1, Fe1 share one position: Fe1 (occupancy 0.6) kept, Co1 (0.4) left out\n"
              "warning: occupancy below 1, taken as 1 (the cell file has none): Fe1 0.6, Al1 0.95\n"
              "mixed_occupancy.cif (data_feco_al) -> CELL\\mixed_occupancy.cel: space group 221/1 "
              "P 4/m -3 2/m, 2 atoms in the file, 2 in the unit cell\n");
    EXPECT_EQ(dir.ReadFile("CELL/mixed_occupancy.cel"), "CELL   2.88  2.88  2.88  90 90 90\r\n"
                                                        "NATOM  2\r\n"
                                                        "Fe1     26  0  0  0  0.5\r\n"
                                                        "Al1     13  0.5  0.5  0.5  0.7\r\n"
                                                        "RGNR   221/1\r\n");

    // the imported structure is a cell file like any other: its reflections can be listed
    BatchResult laue = RunBatch("mixed_occupancy laue");
    // The name alone, without .cel, selects the imported file for the laue command, which writes
    // its reflection list under DIFF.
    EXPECT_EQ(laue.status, 0) << laue.err;
    EXPECT_FALSE(dir.ReadFile("DIFF/mixed_occupancy.hkl").empty());
}

// The optional name replaces the one taken from the CIF file. A repeat run that would write the
// same bytes succeeds and says so. A different existing file stops the run with status 1 and stays
// untouched until --force is given, which works in either position.
TEST(BatchImportCif, ANameIsKeptAndAnotherCellFileIsReplacedOnlyWithForce) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    const std::string cif = "'" + Fixture("p21n_uiso.cif") + "'";
    const std::string line = "p21n_uiso.cif (data_fragment) -> CELL\\fragment.cel: space group "
                             "14/2 P 1 21/n 1, 3 atoms in the file, 12 in the unit cell";
    BatchResult r = RunBatch("--import-cif " + cif + " fragment");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, line + "\n");
    const std::string written = dir.ReadFile("CELL/fragment.cel");
    ASSERT_FALSE(written.empty());

    // the same lines again: nothing is replaced, the run succeeds
    r = RunBatch("--import-cif " + cif + " fragment");
    // The run still exits with 0, and the note is appended to the same summary line.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, line + " (the cell file held this already)\n");

    // A hand-written file with other content now stands under the target name.
    dir.WriteFile("CELL/fragment.cel", "mine\r\n");
    r = RunBatch("--import-cif " + cif + " fragment");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "lambro-batch: CELL\\fragment.cel exists: not overwritten (--force "
                     "replaces it)\n");
    EXPECT_EQ(dir.ReadFile("CELL/fragment.cel"), "mine\r\n");
    // --force may stand before or after the names
    r = RunBatch("--import-cif --force " + cif + " fragment");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.ReadFile("CELL/fragment.cel"), written);
    dir.WriteFile("CELL/fragment.cel", "mine\r\n");
    r = RunBatch("--import-cif " + cif + " fragment --force");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.ReadFile("CELL/fragment.cel"), written);
}

// Every failure exits with 1, prints nothing on standard output and writes one line on standard
// error, prefixed with the program name. CIF syntax errors carry file:line:column. The CELL
// directory is still empty afterwards, so no case wrote a partial file.
TEST(BatchImportCif, ErrorsGoToStandardErrorAndWriteNothing) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    struct Case {
        std::string args, err;
    } cases[] = {
        {"--import-cif '" + Fixture("unknown_setting.cif") + "'",
         "unknown_setting.cif: setting of P 2 2 2 not in LB.SGR"},
        {"--import-cif '" + Fixture("truncated_loop.cif") + "'",
         "truncated_loop.cif:10:1: Wrong number of values in the loop"},
        {"--import-cif", "--import-cif expects a CIF file and an optional name (see --help)"},
        {"--import-cif a.cif b c", "--import-cif expects a CIF file and an optional name (see "
                                   "--help)"},
        {"--import-cif a.cif --forced", "unknown option \"--forced\" (see --help)"},
    };
    for (const auto& c : cases) {
        BatchResult r = RunBatch(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_EQ(r.err, "lambro-batch: " + c.err + "\n") << c.args;
    }
    EXPECT_TRUE(fs::is_empty(dir.path() / "CELL"));
    // The help text must show the usage with the optional name and --force.
    BatchResult help = RunBatch("--help");
    EXPECT_NE(help.out.find("lambro-batch --import-cif FILE.cif [NAME] [--force]"),
              std::string::npos);
}

// ---- lambro started with a CIF file ------------------------------------------------------

// Screen point inside the "EXIT" field of the title bar.
constexpr int ExitX = 590, ExitY = 8;

// Calls the program's entry point as a shell would with one argument, with the program name as
// argv[0].
int RunProgram(const std::string& argument) {
    const char* args[] = {"lambro", argument.c_str()};
    return RunLambro(2, args);
}

// Ends every line, the last one too, with CR LF, the form the configuration file is compared in
// below.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

class StartWithCif : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::PrepareProgramWorkdir(dir);
        testing::StartScreenTest();
    }
    TempWorkdir dir;
};

// With a configuration present, starting with a CIF path imports the file, loads the written cell
// file and writes its report. The queued click on EXIT then ends the program with status 0. The 30
// atoms are the unit cell after expansion, as the import tests count it.
TEST_F(StartWithCif, TheCifIsImportedAndItsCellFileLoaded) {
    dir.WriteFile("SYSTEM/lambro.cfg", CrLf(DefaultConfigurationLines()));
    QueueClick(ExitX, ExitY);
    EXPECT_EQ(RunProgram(Fixture("corundum_hex.cif")), 0);
    EXPECT_EQ(Crystal.CellFileName, "CELL\\corundum_hex.cel");
    ASSERT_TRUE(Crystal.Structure.has_value());
    EXPECT_EQ(Crystal.Structure->space_group, 167);
    EXPECT_EQ(Crystal.SpaceGroup.setting, 1);
    EXPECT_EQ(Crystal.CellAtoms.size(), 30u);
    EXPECT_EQ(Screens.CommandLineCellName, "corundum_hex.cel");
    EXPECT_FALSE(dir.ReadFile("CELL/corundum_hex.cel").empty());

    const std::string report = dir.ReadFile("REPORT/corundum_hex.out");
    EXPECT_NE(report.find("REPORT ON CELL CONTENTS FOR : corundum_hex "), std::string::npos);
    EXPECT_NE(report.find("Atoms per Unit Cell     :   30"), std::string::npos);

    // the file chooser's first use reads the imported cell file again, without its list
    testing::FreshScreen();
    SaveScreen("tmp");
    // The chooser stores the name in upper case, and the 30 atoms show that the file was read
    // again.
    ChooseCellFile();
    EXPECT_EQ(Crystal.CellFileName, "CELL\\CORUNDUM_HEX.CEL");
    EXPECT_EQ(Crystal.CellAtoms.size(), 30u);
}

// Removing the configuration before each case makes each run a first start, and the queued window
// close ends the wait on the message. The exit status is 0 even when the import fails. No cell
// file is loaded and no configuration is saved.
TEST_F(StartWithCif, ACifThatCannotBeImportedEndsTheProgramWithItsMessage) {
    struct Case {
        std::string cif;
        std::string message;
    } cases[] = {
        {Fixture("no_cell.cif"), "no_cell.cif: no cell constants"},
        {Fixture("unknown_setting.cif"), "unknown_setting.cif: setting of P 2 2 2 not in LB.SGR"},
        {Fixture("nacl_fm3m.cif"), "CELL\\nacl_fm3m.cel exists: not overwritten"},
    };
    // This file differs from what the nacl import would write, so that import stops. Unlike the
    // batch message, the startup message carries no --force hint.
    dir.WriteFile("CELL/nacl_fm3m.cel", testing::NaClCell); // the user's own cell file
    for (const auto& c : cases) {
        fs::remove(dir.path() / "SYSTEM" / "lambro.cfg");
        testing::StartScreenTest();
        QueueWindowClose(); // closed while the message waits
        EXPECT_EQ(RunProgram(c.cif), 0) << c.cif;
        // The message is centred in a 400-pixel field starting at x 120, at 8 pixels per
        // character. "no_cell.cif: no cell constants" has 30 characters, so off is (400 - 240) / 2
        // = 80 and the text is looked for at x 201.
        const int off = static_cast<int>(std::nearbyint((400 - 8.0 * c.message.size()) / 2));
        EXPECT_TRUE(testing::ShowsText(120 + off + 1, 315, 11, c.message)) << c.cif;
        EXPECT_TRUE(Crystal.CellFileName.empty()) << c.cif;
        // nothing saved: the configuration is still the default file of the first start
        EXPECT_EQ(dir.ReadFile("SYSTEM/lambro.cfg"), CrLf(DefaultConfigurationLines())) << c.cif;
    }
    SaveScreenshot("startup_cif_fatal_stop.png");
    // The user's file is unchanged, and the two failed imports left no cell files behind.
    EXPECT_EQ(dir.ReadFile("CELL/nacl_fm3m.cel"), testing::NaClCell);
    EXPECT_FALSE(fs::exists(dir.path() / "CELL" / "no_cell.cel"));
    EXPECT_FALSE(fs::exists(dir.path() / "CELL" / "unknown_setting.cel"));
}

} // namespace
} // namespace lambro
