// The program from its command line to its end, headless: the first start writes the
// default configuration, EXIT and closing the window save it, a cell file named on the
// command line is loaded, a broken one ends the program with its message and nothing saved.
#include "diffraction/configuration.h"
#include "shell/startup.h"
#include "state/current_structure.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lambro {
namespace {

using testing::Tap;
using testing::TempWorkdir;

// Screen point inside the "EXIT" field of the title bar.
constexpr int ExitX = 590, ExitY = 8;

std::string CrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

int RunProgram(std::vector<const char*> args) {
    args.insert(args.begin(), "lambro");
    return RunLambro(static_cast<int>(args.size()), args.data());
}

class Startup : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::PrepareProgramWorkdir(dir);
        testing::StartScreenTest();
    }
    TempWorkdir dir;
};

TEST(StartupArgument, CellFileNameFromTheCommandLine) {
    struct Case {
        const char* argument;
        const char* cellFile;
    } cases[] = {
        {"quartz", "CELL\\quartz.cel"},
        {"quartz.cel", "CELL\\quartz.cel"},
        {"QUARTZ.CEL", "CELL\\QUARTZ.CEL"}, // the test for ".cel" ignores case
        {"NEW.CEL", "CELL\\NEW.CEL"},
        {"corundum_rhombohedral", "CELL\\corundum_rhombohedral.cel"}, // kept whole
        {"a.celx", "CELL\\a.celx"},
    };
    for (const auto& c : cases) EXPECT_EQ(CellFileNameFromArgument(c.argument), c.cellFile);
}

TEST_F(Startup, FirstStartWritesTheDefaultFileAndExitSavesIt) {
    lambro::testing::Tap(ExitX, ExitY);
    EXPECT_EQ(RunProgram({}), 0);
    EXPECT_EQ(PendingInputs(), 0);
    EXPECT_TRUE(Crystal.CellFileName.empty()) << "no structure without a command-line file";
    // EXIT writes the file written at start-up again, now in the save format
    EXPECT_EQ(dir.ReadFile("SYSTEM/lambro.cfg"),
              CrLf(SavedConfigurationLines(DefaultExperimentSettings())));
    // the screen faded to black: every colour but 0
    for (int i = 1; i < 16; ++i) {
        PaletteEntry e = GetPaletteEntry(i);
        EXPECT_EQ(e.red + e.green + e.blue, 0) << "colour " << i;
    }
    EXPECT_GE(FramesShown(), 64);
}

TEST_F(Startup, TheDefaultFileIsAnnouncedForFiveSeconds) {
    lambro::testing::Tap(ExitX, ExitY);
    RunProgram({});
    const auto firstStart = VirtualTime();
    // a second start finds the file: no notice
    testing::StartScreenTest();
    lambro::testing::Tap(ExitX, ExitY);
    RunProgram({});
    const auto secondStart = VirtualTime();
    EXPECT_GE(firstStart, secondStart + 5000);
    EXPECT_LT(secondStart + 5000, firstStart + 100);
}

TEST_F(Startup, ExitKeepsTheSettingsReadAtStartUp) {
    ExperimentSettings s = DefaultExperimentSettings();
    s.h_max = 7;
    s.voltage = 45;
    dir.WriteFile("SYSTEM/lambro.cfg", CrLf(SavedConfigurationLines(s)));
    lambro::testing::Tap(ExitX, ExitY);
    EXPECT_EQ(RunProgram({}), 0);
    EXPECT_EQ(Experiment.Settings.h_max, 7);
    EXPECT_EQ(dir.ReadFile("SYSTEM/lambro.cfg"), CrLf(SavedConfigurationLines(s)));
}

TEST_F(Startup, ClosingTheWindowIsExit) {
    dir.WriteFile("SYSTEM/lambro.cfg", CrLf(DefaultConfigurationLines()));
    Tap(300, 200); // on the picture: nothing
    QueueWindowClose();
    EXPECT_EQ(RunProgram({}), 0);
    EXPECT_EQ(dir.ReadFile("SYSTEM/lambro.cfg"),
              CrLf(SavedConfigurationLines(DefaultExperimentSettings())))
        << "the default file was saved again in the save format";
}

TEST_F(Startup, CellFileOnTheCommandLineIsLoaded) {
    dir.WriteFile("CELL/nacl.cel", testing::NaClCell);
    lambro::testing::Tap(ExitX, ExitY);
    EXPECT_EQ(RunProgram({"nacl"}), 0);
    EXPECT_EQ(Crystal.CellFileName, "CELL\\nacl.cel");
    ASSERT_TRUE(Crystal.Structure.has_value());
    EXPECT_EQ(Crystal.Structure->space_group, 225);
    EXPECT_EQ(Crystal.CellAtoms.size(), 8u);
    EXPECT_FALSE(dir.ReadFile("REPORT/nacl.out").empty()) << "the crystal report is written";
}

TEST_F(Startup, LongCellFileNamesAreKeptWhole) {
    dir.WriteFile("CELL/corundum_rhombohedral.cel", testing::NaClCell);
    lambro::testing::Tap(ExitX, ExitY);
    EXPECT_EQ(RunProgram({"corundum_rhombohedral"}), 0);
    EXPECT_EQ(Crystal.CellFileName, "CELL\\corundum_rhombohedral.cel");
    EXPECT_TRUE(Crystal.Structure.has_value());
    EXPECT_FALSE(dir.ReadFile("REPORT/corundum_rhombohedral.out").empty());
}

TEST_F(Startup, BrokenCommandLineFileEndsWithItsMessageAndSavesNothing) {
    struct Case {
        const char* argument;
        const char* message;
    } cases[] = {
        {"missing", "file does not exist!"},
        {"MISSING.CEL", "file does not exist!"}, // the test for ".cel" ignores case
        {"broken", "input file error: 'SGNR' not found!"},
    };
    dir.WriteFile("CELL/broken.cel", testing::BrokenCell);
    dir.WriteFile("CELL/QUARTZ.CEL", testing::NaClCell);
    for (const auto& c : cases) {
        std::filesystem::remove(dir.path() / "SYSTEM" / "lambro.cfg");
        testing::StartScreenTest();
        // the user closes the window while the message waits: the box stays on the canvas
        QueueWindowClose();
        EXPECT_EQ(RunProgram({c.argument}), 0) << c.argument;
        const std::string m = c.message;
        const int off = static_cast<int>(std::nearbyint((400 - 8.0 * m.size()) / 2));
        EXPECT_TRUE(testing::ShowsText(120 + off + 1, 315, 11, m)) << c.argument;
        // nothing saved: the file is still the default file of the first start
        EXPECT_EQ(dir.ReadFile("SYSTEM/lambro.cfg"), CrLf(DefaultConfigurationLines()));
        EXPECT_TRUE(Crystal.CellFileName.empty());
    }
    SaveScreenshot("startup_fatal_stop.png");
    // a click closes the message and the program ends with exit code 0
    testing::StartScreenTest();
    lambro::testing::Tap(300, 300);
    EXPECT_EQ(RunProgram({"missing"}), 0);
    EXPECT_EQ(PendingInputs(), 0);
}

TEST_F(Startup, AConfigurationThatCannotBeWrittenEndsTheProgramWithItsMessage) {
    std::filesystem::remove_all(dir.path() / "SYSTEM");
    QueueWindowClose(); // closed while the message waits
    EXPECT_EQ(RunProgram({}), 0);
    const std::string m = "cannot create SYSTEM\\LAMBRO.CFG!";
    const int off = static_cast<int>(std::nearbyint((400 - 8.0 * m.size()) / 2));
    EXPECT_TRUE(testing::ShowsText(120 + off + 1, 315, 11, m));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "SYSTEM"));
}

} // namespace
} // namespace lambro
