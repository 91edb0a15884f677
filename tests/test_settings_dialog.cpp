// The settings dialog driven through the headless backend: clicks on its boxes, values
// typed into its input fields, the checks of the rotation axis, the layer order and the
// voltage, the anode walk, and what Okay, Cancel and the title bar leave behind.
#include "diffraction/intensity_model.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "state/current_reflections.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "support/temp_workdir.h"
#include "ui/mouse.h"
#include "ui/region_slots.h"
#include "ui/settings_dialog.h"

#include "diffraction/intensity_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace lambro;
using lambro::testing::CentredShadowTextX;
using lambro::testing::CountColour;
using lambro::testing::ShowsText;
using lambro::testing::TempWorkdir;

namespace {

// The main menu's work area starts 22 pixels below the top of the screen.
constexpr int Top = 22;

struct Point {
    int x, y;
};
// Absolute click positions inside the dialog's hotspots.
constexpr Point ClickH{55, 52};
constexpr Point ClickIntensity{120, 75};
constexpr Point ClickFMin{245, 64};
constexpr Point ClickTwoThetaMin{335, 52};
constexpr Point ClickTwoThetaMax{465, 52};
constexpr Point ClickCancel{570, 52};
constexpr Point ClickOkay{570, 75};
constexpr Point ClickLaueOrientation{75, 127};
constexpr Point ClickLaueGeometry{120, 150};
constexpr Point ClickVoltage{570, 142};
constexpr Point ClickDebyeAnode{570, 217};
constexpr Point ClickWeissAxis{75, 352};
constexpr Point ClickWeissMode{120, 375};
constexpr Point ClickWeissLevel{320, 377};
constexpr Point ClickWeissAnode{570, 367};
constexpr Point ClickPrecOrientation{75, 452};
constexpr Point ClickPrecLayer{197, 452};
constexpr Point ClickPrecAnode{570, 442};
constexpr Point ClickDRadio{400, 76};
constexpr Point ClickTitleBar{300, 10};
constexpr Point ClickIntensityModel{120, 275};
constexpr Point ClickKaSplit{120, 300};
constexpr Point ClickLaueFilmDistance{450, 149};
constexpr Point ClickDebyeCamera{450, 224};
constexpr Point ClickWeissCamera{450, 374};
constexpr Point ClickPrecFilmDistance{450, 449};
constexpr Point Anywhere{300, 200}; // closes an error box

void Click(Point p, int buttons = 1) { lambro::testing::Tap(p.x, p.y, buttons); }
void Type(const std::string& text) {
    QueueText(text);
    QueueKey(13);
}

class SettingsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { lambro::testing::StartScreenTest(Top); }
    // A fresh screen and input after a run that was left in the middle.
    void Restart() { lambro::testing::FreshScreen(Top); }
    // Runs the dialog on the queued script; every queued step must be used.
    void Run() {
        SettingsDialog();
        EXPECT_EQ(PendingInputs(), 0);
    }
    // Runs the dialog until the script is used up while it waits (for example in an error
    // box), so that the screen can be looked at in that state.
    void RunUntilInputRunsOut() { EXPECT_THROW(SettingsDialog(), InputExhausted); }

    // True when a value is shown centred between x1 and x2 at viewport y in colour 11.
    static bool ShowsCentred(int x1, int x2, int y, const std::string& text) {
        return ShowsText(CentredShadowTextX(x1, x2, text), y + Top, 11, text);
    }
    TempWorkdir dir;
};

} // namespace

TEST_F(SettingsDialogTest, FMinBoxIsAHotspotOnlyWhileIntensitiesAreComputed) {
    Experiment.Settings.with_intensity = false;
    Click(ClickFMin); // nothing happens: no input field opens
    Click(ClickCancel);
    Run();
    EXPECT_FLOAT_EQ(Experiment.Settings.f_min, 0.5f);
    EXPECT_TRUE(ShowsText(CentredShadowTextX(25, 215, "Without Intensity"), 47 + Top, 7,
                          "Without Intensity"));
    // The F-min box is covered by a dark-grey bar.
    EXPECT_EQ(CountColour(220, 20 + Top, 272, 62 + Top, 8), 53 * 43);

    Click(ClickIntensity);
    Click(ClickFMin);
    Type("2.5");
    Click(ClickOkay);
    Run();
    EXPECT_TRUE(Experiment.Settings.with_intensity);
    EXPECT_FLOAT_EQ(Experiment.Settings.f_min, 2.5f);
    EXPECT_TRUE(ShowsText(227, 24 + Top, 10, "F-min"));
    // The window boxes name 2-theta with the font's barred theta.
    EXPECT_TRUE(ShowsText(280, 24 + Top, 10, "2\xE9-min"));
    EXPECT_TRUE(ShowsText(410, 24 + Top, 10, "2\xE9-max"));
    EXPECT_TRUE(ShowsText(228, 45 + Top, 11, "2.5 "));
    EXPECT_TRUE(ShowsCentred(25, 215, 47, "Calculate Intensity"));
}

TEST_F(SettingsDialogTest, WeissenbergAxisMustBeAPrincipalAxis) {
    Click(ClickWeissAxis);
    Type("1 1 0");
    RunUntilInputRunsOut(); // the error box waits for a click
    EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, "Not a principal axis !!!"), 315 + Top, 11,
                          "Not a principal axis !!!"));

    Restart();
    Click(ClickWeissAxis);
    Type("1 1 0");
    Click(Anywhere);
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.weiss_orient_s, "0 0 1");
    EXPECT_TRUE(ShowsCentred(25, 125, 324, "0 0 1"));

    Click(ClickWeissAxis);
    Type("0 2 0");
    Click(ClickOkay); // no error box this time
    Run();
    EXPECT_EQ(Experiment.Settings.weiss_orient_s, "0 2 0");
    EXPECT_TRUE(ShowsCentred(25, 125, 324, "0 2 0"));
}

TEST_F(SettingsDialogTest, PrecessionLayerOrderIsResetOffAPrincipalAxis) {
    Experiment.Settings.prec_ord = 1;
    Click(ClickPrecOrientation);
    Type("1 1 1");
    RunUntilInputRunsOut();
    EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, "I set level-order to zero !!"), 315 + Top,
                          11, "I set level-order to zero !!"));

    Restart();
    Experiment.Settings.prec_ord = 1;
    Click(ClickPrecOrientation);
    Type("1 1 1");
    Click(Anywhere);
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.prec_orient_s, "1 1 1");
    EXPECT_EQ(Experiment.Settings.prec_ord, 0);
    EXPECT_TRUE(ShowsCentred(147, 247, 424, "0 "));

    // With layer order 0 the same orientation brings no message.
    Click(ClickPrecOrientation);
    Type("1 1 1");
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.prec_ord, 0);

    // Layer order 2 while the orientation is 1 1 0 is refused the same way.
    Experiment.Settings.prec_orient_s = "1 1 0";
    Click(ClickPrecLayer);
    Type("2");
    Click(Anywhere);
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.prec_ord, 0);

    Experiment.Settings.prec_orient_s = "0 0 1";
    Click(ClickPrecLayer);
    Type("2");
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.prec_ord, 2);
    EXPECT_TRUE(ShowsCentred(147, 247, 424, "2 "));
}

TEST_F(SettingsDialogTest, AnodeClicksWalkTheTableAndStartAgainAtCr) {
    const char* names[] = {"Cr", "Mn", "Fe", "Co", "Ni",   "Cu",
                           "Zr", "Nb", "Mo", "Ag", "User", "Cr"};
    for (const char* name : names) {
        Click(ClickDebyeAnode);
        Click(ClickCancel);
        Run();
        EXPECT_EQ(Experiment.Settings.anode[2], name);
        EXPECT_TRUE(ShowsCentred(535, 605, 190, name)) << name;
    }
    EXPECT_NEAR(Experiment.Wavelength[2], (2 * 2.2897f + 2.293606f) / 3, 1e-6);
    // The choice is shared: the Weissenberg box goes on from "Cr".
    Click(ClickWeissAnode);
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.anode[3], "Mn");
    EXPECT_NEAR(Experiment.Wavelength[3], (2 * 2.10182f + 2.10578f) / 3, 1e-6);
    EXPECT_EQ(Experiment.Settings.anode[2], "Cr");
}

TEST_F(SettingsDialogTest, RightClickBeforeAnyAnodeChoiceLeavesTheWavelength) {
    float before = Experiment.Wavelength[5];
    Click(ClickPrecAnode, 2);
    Click(ClickCancel);
    Run();
    EXPECT_EQ(Experiment.Settings.anode[5], "Cu");
    EXPECT_FLOAT_EQ(Experiment.Wavelength[5], before);
}

TEST_F(SettingsDialogTest, RightClickOnUserAsksForTheUserRadiation) {
    for (int i = 0; i < 11; ++i) Click(ClickPrecAnode); // ... "Ag", "User"
    Click(ClickPrecAnode, 2);
    Type("1.5");
    Type("1.6");
    Type("0.5");
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.anode[5], "User");
    EXPECT_FLOAT_EQ(Experiment.Settings.user_ka1, 1.5f);
    EXPECT_FLOAT_EQ(Experiment.Settings.user_ka2, 1.6f);
    EXPECT_FLOAT_EQ(Experiment.Settings.user_ratio, 0.5f);
    EXPECT_NEAR(Experiment.Wavelength[5], (2 * 1.5f + 1.6f) / 3, 1e-6);

    // A right click while the choice is not "User" changes no name but sets the method's
    // wavelength from the choice.
    Click(ClickDebyeAnode); // "Cr" for the powder method
    Click(ClickWeissAnode, 2);
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.anode[3], "Cu");
    EXPECT_NEAR(Experiment.Wavelength[3], (2 * 2.2897f + 2.293606f) / 3, 1e-6);
}

TEST_F(SettingsDialogTest, UserWavelengthMustBeAboveZero) {
    const std::string message = "wavelength must be above 0 \x8f";
    const float ag = (2 * 0.5594075f + 0.563798f) / 3;
    // Walking onto "User" while its values give no wavelength keeps the wavelength.
    for (int i = 0; i < 11; ++i) Click(ClickPrecAnode); // ... "Ag", "User"
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.anode[5], "User");
    EXPECT_FLOAT_EQ(Experiment.Wavelength[5], ag);

    // Values whose wavelength (2 Ka1 + Ka2) / 3 is not above 0 are refused with the error
    // box, like a voltage of 0.
    Click(ClickPrecAnode, 2);
    Type("0");
    Type("0");
    Type("0.5");
    RunUntilInputRunsOut();
    SaveScreenshot("settings_user_wavelength_refused.png");
    EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, message), 315 + Top, 11, message));
    Restart();
    const std::pair<const char*, const char*> refused[] = {
        {"0", "0"}, {"-1.5", "1"}, {"0.5", "-1"}};
    for (const auto& [ka1, ka2] : refused) {
        Click(ClickPrecAnode, 2);
        Type(ka1);
        Type(ka2);
        Type("0.5");
        Click(Anywhere);
        Click(ClickOkay);
        Run();
        EXPECT_EQ(Experiment.Settings.user_ka1, 0.0f) << ka1; // the old values stay
        EXPECT_EQ(Experiment.Settings.user_ka2, 0.0f) << ka1;
        EXPECT_EQ(Experiment.Settings.user_ratio, 0.0f) << ka1;
        EXPECT_FLOAT_EQ(Experiment.Wavelength[5], ag) << ka1;
    }
    Click(ClickPrecAnode, 2);
    Type("1.5");
    Type("1.6");
    Type("0.5");
    Click(ClickOkay);
    Run();
    EXPECT_NEAR(Experiment.Wavelength[5], (2 * 1.5f + 1.6f) / 3, 1e-6);
}

TEST_F(SettingsDialogTest, CancelKeepsTypedValuesButNotTheReflections) {
    // Reflections computed for the settings as they stand, and powder lines from them.
    Experiment.ReflectionsFrom = CurrentReflectionsKey();
    Simulation.PowderLinesFrom = PowderLinesKey{};
    Click(ClickH);
    Type("7");
    Click(ClickCancel);
    Run();
    EXPECT_EQ(Experiment.Settings.h_max, 7);
    EXPECT_TRUE(ShowsText(55, 24 + Top, 11, "7 "));
    EXPECT_TRUE(Experiment.ReflectionsFrom == CurrentReflectionsKey()) << "used again";
    EXPECT_FALSE(Simulation.PowderLinesFrom);
    EXPECT_FALSE(std::filesystem::exists("lb.tmp")) << "left behind by the dialog";

    Simulation.PowderLinesFrom = PowderLinesKey{};
    Click(ClickOkay);
    Run();
    EXPECT_FALSE(Experiment.ReflectionsFrom);
    EXPECT_FALSE(Simulation.PowderLinesFrom);

    Experiment.ReflectionsFrom = CurrentReflectionsKey();
    Click(ClickTitleBar); // a click in the title bar is Okay
    Run();
    EXPECT_FALSE(Experiment.ReflectionsFrom);

    // Cancel after a change of the intensity model: the reflections of the other model are
    // not used again.
    Experiment.ReflectionsFrom = CurrentReflectionsKey();
    Click(ClickIntensityModel);
    Click(ClickCancel);
    Run();
    EXPECT_FALSE(Experiment.ReflectionsFrom == CurrentReflectionsKey());
}

TEST_F(SettingsDialogTest, EmptyAnswerKeepsAndMinusAloneGivesZero) {
    Click(ClickTwoThetaMax);
    Type("");
    Click(ClickTwoThetaMin);
    Type("-");
    Click(ClickOkay);
    Run();
    EXPECT_FLOAT_EQ(Experiment.Settings.tt_max, 180.0f);
    EXPECT_FLOAT_EQ(Experiment.Settings.tt_min, 0.0f);
    EXPECT_TRUE(ShowsText(470, 24 + Top, 11, "180.00 "));
    EXPECT_TRUE(ShowsText(340, 24 + Top, 11, "0.00 "));
}

TEST_F(SettingsDialogTest, VoltageMustBeAboveZero) {
    Click(ClickVoltage);
    Type("0");
    RunUntilInputRunsOut();
    EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, "voltage must be above 0 kV"), 315 + Top, 11,
                          "voltage must be above 0 kV"));

    Restart();
    for (const char* typed : {"0", "-20"}) {
        Click(ClickVoltage);
        Type(typed);
        Click(Anywhere);
        Click(ClickOkay);
        Run();
        EXPECT_EQ(Experiment.Settings.voltage, 30) << typed;
        EXPECT_TRUE(ShowsCentred(535, 605, 115, "30 "));
    }
    Click(ClickVoltage);
    Type("45");
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.voltage, 45);
    EXPECT_TRUE(ShowsCentred(535, 605, 115, "45 "));
}

// Camera sizes outside 10..500 mm are refused in the error box with their range, and the
// field keeps and shows its old value; the first one in reach is still taken.
TEST_F(SettingsDialogTest, CameraSizesOutsideTheirRangeAreRefused) {
    const std::string message = "the camera diameter [mm] must lie in 10..500";
    Click(ClickDebyeCamera);
    Type("65536");
    RunUntilInputRunsOut();
    EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, message), 315 + Top, 11, message));

    const struct {
        Point click;
        float* value;
        int y;
        const char* typed;
        const char* shown;
    } fields[] = {
        {ClickDebyeCamera, &Experiment.Settings.debye_fsd, 199, "65536", "57.3 "},
        {ClickWeissCamera, &Experiment.Settings.weiss_fsd, 349, "0", "60.0 "},
        {ClickWeissCamera, &Experiment.Settings.weiss_fsd, 349, "5000", "60.0 "},
        {ClickDebyeCamera, &Experiment.Settings.debye_fsd, 199, "-57.3", "57.3 "},
    };
    for (const auto& f : fields) {
        Restart();
        const float old = *f.value;
        Click(f.click);
        Type(f.typed);
        Click(Anywhere);
        Click(ClickOkay);
        Run();
        EXPECT_EQ(*f.value, old) << f.typed;
        EXPECT_TRUE(ShowsCentred(405, 505, f.y, f.shown)) << f.typed;
    }
    const struct {
        Point click;
        int* value;
        int y;
        const char* typed;
    } distances[] = {
        {ClickLaueFilmDistance, &Experiment.Settings.laue_fsd, 124, "9"},
        {ClickPrecFilmDistance, &Experiment.Settings.prec_fsd, 424, "65536"},
    };
    for (const auto& f : distances) {
        Restart();
        const int old = *f.value;
        Click(f.click);
        Type(f.typed);
        RunUntilInputRunsOut();
        const std::string refused = "the film distance [mm] must lie in 10..500";
        EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, refused), 315 + Top, 11, refused));
        Restart();
        Click(f.click);
        Type(f.typed);
        Click(Anywhere);
        Click(ClickOkay);
        Run();
        EXPECT_EQ(*f.value, old) << f.typed;
        EXPECT_TRUE(ShowsCentred(405, 505, f.y, std::to_string(old) + " ")) << f.typed;
    }
    // The ends of the range are values like any other.
    Click(ClickWeissCamera);
    Type("500");
    Click(ClickLaueFilmDistance);
    Type("10");
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.weiss_fsd, 500.0f);
    EXPECT_EQ(Experiment.Settings.laue_fsd, 10);
}

// An orientation the orientation reader refuses brings the error box with the reason, and
// the field keeps and shows its old text; in every orientation field.
TEST_F(SettingsDialogTest, RefusedOrientationShowsTheErrorBoxAndKeepsTheOldText) {
    const std::string message = "Orientation: \"X\" is not a number";
    Click(ClickLaueOrientation);
    Type("1 X 0");
    RunUntilInputRunsOut();
    EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, message), 315 + Top, 11, message));

    const struct {
        Point click;
        std::string ExperimentSettings::*text;
        int y;
        const char* typed;
    } fields[] = {
        {ClickLaueOrientation, &ExperimentSettings::laue_orient_s, 99, "1 X 0"},
        {ClickWeissAxis, &ExperimentSettings::weiss_orient_s, 324, "0 0 0"},
        {ClickPrecOrientation, &ExperimentSettings::prec_orient_s, 424, "[1 0 0"},
    };
    for (const auto& f : fields) {
        Restart();
        Experiment.Settings.*f.text = "0 1 0";
        Click(f.click);
        Type(f.typed);
        Click(Anywhere);
        Click(ClickOkay);
        Run();
        EXPECT_EQ(Experiment.Settings.*f.text, "0 1 0") << f.typed;
        EXPECT_TRUE(ShowsCentred(25, 125, f.y, "0 1 0")) << f.typed;
    }
}

// The bracket forms are taken as typed: a direction is a rotation axis and keeps a layer
// order; a plane normal has only the zero layer.
TEST_F(SettingsDialogTest, DirectionsAndPlaneNormalsAreTakenAsTyped) {
    Experiment.Settings.prec_ord = 2;
    Click(ClickWeissAxis);
    Type("[1 1 0]");
    Click(ClickPrecOrientation);
    Type("[1 -1 0]");
    Click(ClickLaueOrientation);
    Type("(1 1 1)");
    Click(ClickOkay); // no error box on the way
    Run();
    EXPECT_EQ(Experiment.Settings.weiss_orient_s, "[1 1 0]");
    EXPECT_EQ(Experiment.Settings.prec_orient_s, "[1 -1 0]");
    EXPECT_EQ(Experiment.Settings.laue_orient_s, "(1 1 1)");
    EXPECT_EQ(Experiment.Settings.prec_ord, 2);
    EXPECT_TRUE(ShowsCentred(25, 125, 324, "[1 1 0]"));
    EXPECT_TRUE(ShowsCentred(25, 125, 424, "[1 -1 0]"));
    EXPECT_TRUE(ShowsCentred(25, 125, 99, "(1 1 1)"));

    Click(ClickPrecOrientation);
    Type("(0 0 1)");
    Click(Anywhere); // "I set level-order to zero !!"
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Settings.prec_orient_s, "(0 0 1)");
    EXPECT_EQ(Experiment.Settings.prec_ord, 0);
}

TEST_F(SettingsDialogTest, TogglesRadioButtonsAndBoxesWithoutAction) {
    Click(ClickLaueGeometry);
    Click(ClickDRadio);
    Click(ClickWeissMode);  // shown only
    Click(ClickWeissLevel); // shown only
    Click(ClickOkay);
    Run();
    EXPECT_FALSE(Simulation.Options.LaueTransmission);
    EXPECT_TRUE(Simulation.Options.WeissenbergNormal);
    EXPECT_EQ(Experiment.Settings.weiss_ord, 0);
    EXPECT_EQ(Experiment.Settings.theta_or_d, 1);
    EXPECT_TRUE(ShowsCentred(25, 215, 122, "Backreflection"));
    EXPECT_TRUE(ShowsCentred(25, 215, 347, "Normal Mode"));
    // The d button is filled with cyan, the 2-theta button with dark grey.
    EXPECT_EQ(PixelAt(Screen(), 400, 51 + Top), 3);
    EXPECT_EQ(PixelAt(Screen(), 400, 28 + Top), 8);
}

// The free panel holds the intensity model; the K-alpha split shows (and acts) in the exact
// model only. The model is the program's until its end, when it is saved beside lambro.cfg.
TEST_F(SettingsDialogTest, IntensityModelAndKAlphaSplitInTheFreePanel) {
    Click(ClickKaSplit); // no button yet: nothing happens
    Click(ClickIntensityModel);
    Click(ClickKaSplit);
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Model, IntensityModel::Exact);
    EXPECT_TRUE(Experiment.Settings.Ka_split);
    EXPECT_FALSE(Experiment.ReflectionsFrom == CurrentReflectionsKey());
    EXPECT_TRUE(ShowsCentred(25, 215, 247, "Intensities: exact"));
    EXPECT_TRUE(ShowsCentred(25, 215, 272, "K-alpha split: on"));

    Restart();
    Click(ClickIntensityModel);
    Click(ClickOkay);
    Run();
    EXPECT_EQ(Experiment.Model, IntensityModel::Classic);
    EXPECT_TRUE(ShowsCentred(25, 215, 247, "Intensities: LAMBRO 1.1"));
    EXPECT_EQ(CountColour(25, 266 + Top, 220, 286 + Top, 11), 0) << "no split button";
}

TEST_F(SettingsDialogTest, Screenshot) {
    Experiment.Settings.weiss_orient_s = "0 0 1";
    Click(ClickDebyeAnode);
    Click(ClickCancel);
    Run();
    EXPECT_TRUE(ShowsText(25, 10 + Top, 7, "Maximimum Values of HKL:"));
    EXPECT_TRUE(ShowsCentred(25, 125, 99, "1 0 0"));
    SaveScreenshot("settings_dialog.png");
}
