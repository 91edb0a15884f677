// Start-up values of the program-wide state.
#include <gtest/gtest.h>

#include "state/program_state.h"

namespace lambro {
namespace {

TEST(ProgramState, ResetGivesEveryGlobalItsStartUpValue) {
    // Disturb everything first, so that the reset has to put each value back.
    CellFileName = "CELL\\x.cel";
    Structure = CrystalStructure{};
    AsymmetricAtoms.resize(2);
    CellAtoms.resize(3);
    SpaceGroup.setting = 4;
    SpaceGroup.centring_count = 2;
    SpaceGroupOperators = {"X,Y,Z"};
    FormFactors.element[8].mass = 16;
    ReportPath = "REPORT\\x.out";
    Reflections.resize(1);
    ReflectionsValid = true;
    Method = PowderMethod;
    LastMethod = LaueMethod;
    Settings.h_max = 9;
    Settings.anode[2] = "Mo";
    Radiation[UserRadiation].ka1 = 3;
    Wavelength[2] = 1;
    LaueTransmission = DebyeSymmetric = WeissenbergNormal = false;
    PostScriptFileName = "x.ps";
    PatternZoom = 2;
    MirrorPattern = ReverseColours = true;
    PatternColour = 4;
    ChooserCounter = 3;

    ResetProgramState();

    EXPECT_TRUE(CellFileName.empty());
    EXPECT_FALSE(Structure.has_value());
    EXPECT_TRUE(AsymmetricAtoms.empty());
    EXPECT_TRUE(CellAtoms.empty());
    EXPECT_EQ(SpaceGroup.setting, 1);
    EXPECT_EQ(SpaceGroup.centring_count, 0);
    EXPECT_TRUE(SpaceGroupOperators.empty());
    EXPECT_EQ(FormFactors.element[8].mass, 0.0f);
    EXPECT_TRUE(ReportPath.empty());
    EXPECT_TRUE(Reflections.empty());
    EXPECT_FALSE(ReflectionsValid);
    EXPECT_EQ(Method, NoMethod);
    EXPECT_EQ(LastMethod, NoMethod);
    EXPECT_EQ(Settings.h_max, 5);
    EXPECT_EQ(Settings.anode[2], "Cu");
    EXPECT_EQ(Radiation[UserRadiation].ka1, 0.0f);
    for (int m = 2; m <= 5; ++m) EXPECT_FLOAT_EQ(Wavelength[static_cast<std::size_t>(m)], (2 * 1.540562f + 1.54439f) / 3);
    EXPECT_TRUE(LaueTransmission);
    EXPECT_TRUE(DebyeSymmetric);
    EXPECT_TRUE(WeissenbergNormal);
    EXPECT_EQ(PostScriptFileName, "diff_sim.ps");
    EXPECT_EQ(PatternZoom, 1.0f);
    EXPECT_FALSE(MirrorPattern);
    EXPECT_FALSE(ReverseColours);
    EXPECT_EQ(PatternColour, 15);
    EXPECT_EQ(ChooserCounter, 0);
}

TEST(ProgramState, ConfigurationIsTakenOver) {
    ResetProgramState();
    std::vector<std::string> lines = DefaultConfigurationLines();
    lines[0] = "8";
    lines[28] = "User";  // method 5
    lines.insert(lines.begin() + 29, "1.5 1.6 0.5");
    ApplyConfiguration(ParseConfiguration(lines));
    EXPECT_EQ(Settings.h_max, 8);
    EXPECT_EQ(Radiation[UserRadiation].ka2, 1.6f);
    EXPECT_FLOAT_EQ(Wavelength[5], (2 * 1.5f + 1.6f) / 3);
    EXPECT_FLOAT_EQ(Wavelength[2], (2 * 1.540562f + 1.54439f) / 3);
}

} // namespace
} // namespace lambro
