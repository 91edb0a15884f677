// Turning the crystal after its orientation: the turn of the steps, a turn undone exactly,
// the symmetry of a turned cubic pattern, the layer of a turned layer photograph, the
// direction the status line names, and the turning keys of the simulation screen.
#include "diffraction/crystal_turn.h"
#include "diffraction/diffraction_method.h"
#include "patterns/laue_pattern.h"
#include "patterns/layer_patterns.h"
#include "platform/dos_files.h"
#include "state/current_pattern.h"
#include "state/current_reflections.h"
#include "state/current_structure.h"
#include "state/current_turn.h"
#include "state/program_state.h"
#include "support/crystal_fixtures.h"
#include "support/screen_fixture.h"
#include "ui/simulation_loop.h"
#include "ui/simulation_menus.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace lambro {
namespace {

using Positions = std::set<std::pair<int, int>>;

Positions PositionsOf(const SpotListRecord& spots) {
    Positions p;
    for (const Spot& s : spots.spots) p.insert({s.x, s.y});
    return p;
}

TEST(CrystalTurn, StepsTurnAboutTheScreenAxesAndUndoExactly) {
    // 90 degrees about the beam: x goes to y.
    const Vector3 x = MatrixTimesVector(TurnMatrix({TurnAxis::Beam, 90}), {1, 0, 0});
    EXPECT_NEAR(x.x, 0, 1e-6);
    EXPECT_NEAR(x.y, 1, 1e-6);
    // About the horizontal axis y goes to z, about the vertical z goes to x.
    EXPECT_NEAR(MatrixTimesVector(TurnMatrix({TurnAxis::Horizontal, 90}), {0, 1, 0}).z, 1, 1e-6);
    EXPECT_NEAR(MatrixTimesVector(TurnMatrix({TurnAxis::Vertical, 90}), {0, 0, 1}).x, 1, 1e-6);
    // The batch's angles: X first, then Y, then Z.
    const Matrix3 xyz = TurnOfAngles(10, 20, 30);
    const Matrix3 stepwise =
        MatrixTimesMatrix(TurnMatrix({TurnAxis::Beam, 30}),
                          MatrixTimesMatrix(TurnMatrix({TurnAxis::Vertical, 20}),
                                            TurnMatrix({TurnAxis::Horizontal, 10})));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(xyz.m[i][j], stepwise.m[i][j]);

    std::vector<TurnStep> steps;
    AddTurnStep(steps, {TurnAxis::Vertical, 1});
    AddTurnStep(steps, {TurnAxis::Beam, 5});
    EXPECT_TRUE(IsTurned(TurnOfSteps(steps)));
    AddTurnStep(steps, {TurnAxis::Beam, -5});
    AddTurnStep(steps, {TurnAxis::Vertical, -1});
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(IsTurned(TurnOfSteps(steps)));
}

TEST(CrystalTurn, QuarterTurnAboutTheBeamMapsACubicLauePatternOntoItself) {
    const LoadedStructure nacl = testing::LoadCellText(testing::NaClCell, "nacl.cel");
    ExperimentSettings settings;
    settings.laue_orient_s = "0 0 1";
    ReflectionList reflections = testing::ReflectionsOf(nacl, LaueMethod, settings);
    const Positions plain =
        PositionsOf(ComputeLauePattern(nacl.structure, reflections, settings, {}).spots);
    ASSERT_GT(plain.size(), 8u);
    settings.laue_turn = TurnMatrix({TurnAxis::Beam, 90});
    EXPECT_EQ(PositionsOf(ComputeLauePattern(nacl.structure, reflections, settings, {}).spots),
              plain);
    // A few degrees move the spots.
    settings.laue_turn = TurnMatrix({TurnAxis::Vertical, 3});
    EXPECT_NE(PositionsOf(ComputeLauePattern(nacl.structure, reflections, settings, {}).spots),
              plain);
}

TEST(CrystalTurn, TurnedLayerPhotographTakesTheLayerAcrossTheTurnedAxis) {
    const LoadedStructure nacl = testing::LoadCellText(testing::NaClCell, "nacl.cel");
    ExperimentSettings settings;
    settings.prec_orient_s = "1 0 0"; // the 0kl layer
    const ReflectionList plain = testing::ReflectionsOf(nacl, PrecessionMethod, settings);
    // A quarter turn about the vertical axis takes a off the camera axis and brings b or c
    // onto it: the layer across it is h0l or hk0, the same square net.
    settings.prec_turn = TurnMatrix({TurnAxis::Vertical, 90});
    const ReflectionList turned = testing::ReflectionsOf(nacl, PrecessionMethod, settings);
    bool someH = false, allK0 = true, allL0 = true;
    for (const Reflection& r : turned) {
        someH = someH || r.h != 0;
        allK0 = allK0 && r.k == 0;
        allL0 = allL0 && r.l == 0;
    }
    EXPECT_TRUE(someH);
    EXPECT_TRUE(allK0 || allL0);
    EXPECT_EQ(turned.size(), plain.size());
}

TEST(CrystalTurn, NearestDirectionNamesTheAxisAndItsAngle) {
    const LoadedStructure nacl = testing::LoadCellText(testing::NaClCell, "nacl.cel");
    const CellMatrices cell = BuildCellMatrices(nacl.structure);
    EXPECT_EQ(NearestDirectionText(NearestLatticeDirection(cell, {0, 0, 1})), "[0 0 1] 0.0\xF8");
    EXPECT_EQ(NearestDirectionText(NearestLatticeDirection(cell, {1, 1, 0.02f})),
              "[1 1 0] 0.8\xF8");
    const NearestDirection tilted = NearestLatticeDirection(
        cell, MatrixTimesVector(TurnMatrix({TurnAxis::Horizontal, 5}), {0, 0, 1}));
    // 5 degrees off [0 0 1] lies nearer [0 -1 6], 9.46 degrees off it the other way.
    EXPECT_EQ(NearestDirectionText(tilted), "[0 -1 6] 4.5\xF8");
}

// The simulation screen: the turning keys redraw the photograph at once, a step and its
// opposite give back the picture exactly, Home returns to the orientation text, and the
// status line names the direction along the beam.
class TurningKeys : public ::testing::Test {
  protected:
    static constexpr int Top = 25;
    void SetUp() override {
        testing::PrepareProgramWorkdir(dir);
        testing::StartScreenTest(Top);
        ASSERT_EQ(testing::LoadCellFromText(dir, "nacl.cel", testing::NaClCell), "");
        Experiment.Settings.laue_orient_s = "0 0 1";
        RunSimulation(LaueMethod, false);
    }
    static std::vector<std::uint8_t> Pixels() { return Screen().pixels; }
    testing::TempWorkdir dir;
};

TEST_F(TurningKeys, StepAndItsOppositeGiveBackThePictureAndHomeTheText) {
    const std::vector<std::uint8_t> start = Pixels();
    const SpotListRecord spots = Simulation.SpotList;
    SimulationCommand(TurnRightKey, 0);
    EXPECT_NE(Pixels(), start);
    EXPECT_TRUE(testing::ShowsText(testing::CentredShadowTextX(285, 385, "[0 0 1] 1.0\xF8"),
                                   Top + 4, 13, "[0 0 1] 1.0\xF8"));
    SimulationCommand(TurnLeftKey, 0);
    EXPECT_EQ(Pixels(), start);

    SimulationCommand(CoarserStepKey, 0);
    EXPECT_EQ(Simulation.TurnStepDegrees, 5.0f);
    SimulationCommand(TurnBeamUpKey, 0);
    SimulationCommand(TurnUpKey, 0);
    EXPECT_NE(Pixels(), start);
    SimulationCommand(TurnHomeKey, 0);
    EXPECT_EQ(Pixels(), start);
    EXPECT_FALSE(IsTurned(Experiment.Settings.laue_turn));
    EXPECT_EQ(Simulation.SpotList.spots.size(), spots.spots.size());
}

TEST_F(TurningKeys, KeysAreReadWhileAPhotographIsShown) {
    QueueNavigationKey(NavigationKey::PageDown);
    QueueText("x+");
    int buttons = 0;
    EXPECT_EQ(NextCommand(buttons), TurnBeamDownKey);
    EXPECT_EQ(NextCommand(buttons), CoarserStepKey); // "x" has no command and is dropped
    EXPECT_EQ(PendingInputs(), 0);
}

TEST_F(TurningKeys, BatchTurnDrawsWhatTheKeysDraw) {
    SimulationCommand(CoarserStepKey, 0);
    SimulationCommand(TurnUpKey, 0);
    std::vector<std::string> keys;
    ASSERT_TRUE(ReadTextLines("ASCII\\diff_sim.asc", keys));
    // The turn lambro-batch --turn "5 0 0" gives.
    Experiment.Settings.laue_turn = TurnOfAngles(5, 0, 0);
    RunSimulation(LaueMethod, false);
    std::vector<std::string> batch;
    ASSERT_TRUE(ReadTextLines("ASCII\\diff_sim.asc", batch));
    EXPECT_EQ(batch, keys);
}

} // namespace
} // namespace lambro
