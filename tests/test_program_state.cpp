// Start-up values of the program state: every record, reset as a whole.
#include <gtest/gtest.h>

#include <sstream>

#include "base/random_below.h"
#include "state/program_state.h"

namespace lambro {
namespace {

// The test puts a non-start-up value into each field a reset must restore, calls ResetProgramState
// once, and then checks every field. A field the reset leaves alone keeps its disturbed value, so
// only its own EXPECT fails and the failure names that field.
TEST(ProgramState, ResetGivesEveryRecordItsStartUpValue) {
    // Disturb everything first, so that the reset has to put each value back.
    Crystal.CellFileName = "CELL\\x.cel";
    // This engages the optional, so the has_value check below can only pass if the reset empties
    // it again.
    Crystal.Structure = CrystalStructure{};
    Crystal.AsymmetricAtoms.resize(2);
    Crystal.CellAtoms.resize(3);
    Crystal.SpaceGroup.setting = 4;
    Crystal.SpaceGroup.centring_count = 2;
    Crystal.SpaceGroupOperators = {"X,Y,Z"};
    // Element 8 of the form-factor table gets a mass, which the reset has to zero again.
    Crystal.FormFactors.element[8].mass = 16;
    Crystal.ReportPath = "REPORT\\x.out";
    Experiment.Reflections.resize(1);
    Experiment.ReflectionsFrom = ReflectionsKey{};
    Simulation.Method = PowderMethod;
    Experiment.Settings.h_max = 9;
    Experiment.Settings.anode[2] = "Mo";
    Experiment.Radiation[UserRadiation].ka1 = 3;
    Experiment.Wavelength[2] = 1;
    Simulation.Options.LaueTransmission = Simulation.Options.DebyeSymmetric =
        Simulation.Options.WeissenbergNormal = false;
    Simulation.PostScriptFileName = "x.ps";
    Simulation.Options.PatternZoom = 2;
    Simulation.Options.MirrorPattern = Simulation.Options.ReverseColours = true;
    Simulation.Options.PatternColour = 4;
    Simulation.Options.PsWithIndices = true;
    Simulation.PowderLinesFrom = PowderLinesKey{};
    Simulation.ProfileFrom = LineProfileKey{};
    Measurement.FitFrom = FitKey{};
    // One spot is added, so the reset has to empty the spot list and also set its maximum back to
    // 1.
    AddSpot(Simulation.SpotList, 1, 2, 1, 0, 0, 50, 1.0f, 0.1f);
    std::ostringstream page;
    // This opens the PostScript stream on a local string stream, so the PsIsOpen check shows
    // whether the reset closes it.
    PsOpenStream(Simulation.PostScript, page, "", "");
    ProfileBuffer.options.window_start = 20;
    ProfileBuffer.profile.points[7] = 3;
    Screens.ChooserCounter = 3;
    Screens.AnodeChoice = 4;
    Screens.CommandLineCellName = "nacl";
    Screens.CellFileList[0] = "nacl.cel";
    Screens.CellFileCount = 1;
    // The random source is drawn once, so the RandomSeed check below tests the reset and not a
    // seed that was never used.
    RandomBelow(10);

    ResetProgramState();

    EXPECT_TRUE(Crystal.CellFileName.empty());
    EXPECT_FALSE(Crystal.Structure.has_value());
    EXPECT_TRUE(Crystal.AsymmetricAtoms.empty());
    EXPECT_TRUE(Crystal.CellAtoms.empty());
    EXPECT_EQ(Crystal.SpaceGroup.setting, 1);
    EXPECT_EQ(Crystal.SpaceGroup.centring_count, 0);
    EXPECT_TRUE(Crystal.SpaceGroupOperators.empty());
    EXPECT_EQ(Crystal.FormFactors.element[8].mass, 0.0f);
    EXPECT_TRUE(Crystal.ReportPath.empty());
    EXPECT_TRUE(Experiment.Reflections.empty());
    EXPECT_FALSE(Experiment.ReflectionsFrom);
    EXPECT_EQ(Simulation.Method, NoMethod);
    EXPECT_EQ(Experiment.Settings.h_max, 5);
    EXPECT_EQ(Experiment.Settings.anode[2], "Cu");
    EXPECT_EQ(Experiment.Radiation[UserRadiation].ka1, 0.0f);
    // Slots 2 to 5 all start at (2 × 1.540562 + 1.54439) / 3 ≈ 1.541838. The report test prints
    // this value as "WAVELENGTH: 1.54184".
    for (int m = 2; m <= 5; ++m)
        EXPECT_FLOAT_EQ(Experiment.Wavelength[static_cast<std::size_t>(m)],
                        (2 * 1.540562f + 1.54439f) / 3);
    EXPECT_TRUE(Simulation.Options.LaueTransmission);
    EXPECT_TRUE(Simulation.Options.DebyeSymmetric);
    EXPECT_TRUE(Simulation.Options.WeissenbergNormal);
    EXPECT_EQ(Simulation.PostScriptFileName, "diff_sim.ps");
    EXPECT_EQ(Simulation.Options.PatternZoom, 1.0f);
    EXPECT_FALSE(Simulation.Options.MirrorPattern);
    EXPECT_FALSE(Simulation.Options.ReverseColours);
    EXPECT_EQ(Simulation.Options.PatternColour, 15);
    EXPECT_FALSE(Simulation.Options.PsWithIndices);
    EXPECT_FALSE(Simulation.PowderLinesFrom);
    EXPECT_FALSE(Simulation.ProfileFrom);
    EXPECT_FALSE(Measurement.FitFrom);
    EXPECT_TRUE(Simulation.SpotList.spots.empty());
    // An empty spot list still reports a maximum of 1, not 0.
    EXPECT_EQ(Simulation.SpotList.maximum, 1);
    EXPECT_FALSE(PsIsOpen(Simulation.PostScript));
    EXPECT_EQ(ProfileBuffer.options.window_start, 0.0f);
    // The reset keeps the profile at its fixed length of ProfilePoints and zeroes its values.
    EXPECT_EQ(ProfileBuffer.profile.points.size(), static_cast<std::size_t>(ProfilePoints));
    EXPECT_EQ(ProfileBuffer.profile.points[7], 0.0f);
    EXPECT_EQ(Screens.ChooserCounter, 0);
    EXPECT_EQ(Screens.AnodeChoice, 0);
    EXPECT_TRUE(Screens.CommandLineCellName.empty());
    EXPECT_TRUE(Screens.CellFileList[0].empty());
    EXPECT_EQ(Screens.CellFileCount, 0);
    EXPECT_EQ(RandomSeed, 0u);
}

// Starting from the reset state, the test edits the default configuration lines, parses them,
// applies the result, and checks that the values reach the experiment records.
TEST(ProgramState, ConfigurationIsTakenOver) {
    ResetProgramState();
    std::vector<std::string> lines = DefaultConfigurationLines();
    lines[0] = "8";
    lines[28] = "User"; // method 5
    // The user radiation's numbers go on their own line right after "User". Here ka1 is 1.5 and
    // ka2 is 1.6.
    lines.insert(lines.begin() + 29, "1.5 1.6 0.5");
    Configuration config;
    ASSERT_TRUE(ParseConfiguration(lines, config).ok());
    ApplyConfiguration(config);
    EXPECT_EQ(Experiment.Settings.h_max, 8);
    EXPECT_EQ(Experiment.Radiation[UserRadiation].ka2, 1.6f);
    // (2 × 1.5 + 1.6) / 3 = 4.6 / 3 ≈ 1.5333: the user slot uses the same two-to-one weighting as
    // the default.
    EXPECT_FLOAT_EQ(Experiment.Wavelength[5], (2 * 1.5f + 1.6f) / 3);
    // Slot 2 is not affected by the user radiation, so it keeps the default mean.
    EXPECT_FLOAT_EQ(Experiment.Wavelength[2], (2 * 1.540562f + 1.54439f) / 3);
}

} // namespace
} // namespace lambro
