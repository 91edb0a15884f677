// The powder method's entry and the diffractogram controls: the layout of every control,
// the window, scale, display and label commands with their beeps, the option buttons and
// the value fields of each FWHM model, the value inputs with their prompts, "Execute
// Changes", and the film with its page body, ASCII file and store-full message.
#include "base/postscript_writer.h"
#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "patterns/debye_film.h"
#include "patterns/diffractogram.h"
#include "patterns/line_profiles.h"
#include "patterns/profile_option_ranges.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "ui/diffractogram_controls.h"
#include "ui/screen_pattern.h"
#include "ui/simulation_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace lambro {
namespace {

using lambro::testing::CentredShadowTextX;
using lambro::testing::CountColour;
using lambro::testing::ShowsText;
using lambro::testing::TempWorkdir;

constexpr int Top = 25; // the working viewport's top on the screen
const std::string Theta = "\xE9";
const std::string RightArrow = "\x1A";
const std::string LeftArrow = "\x1B";

Reflection Powder(int h, int k, int l, float twoTheta, int percent) {
    Reflection r;
    r.h = h;
    r.k = k;
    r.l = l;
    r.theta = twoTheta / 2.0f * 0.01745329f;
    r.d = 1.5418f / (2.0f * std::sin(r.theta));
    r.rel_intensity = percent;
    return r;
}

// Three lines at 2 theta 30, 50 and 75 degrees (the list's head is listed last).
ReflectionList ThreeReflections() {
    return {Powder(3, 1, 1, 75.0f, 30), Powder(2, 2, 0, 50.0f, 60), Powder(1, 1, 1, 30.0f, 100)};
}

// The powder view of the view mode on the screen, as the simulation screen shows it.
void ShowPowderView() { (void)DrawCurrentPowderView(Screen(), ScreenPatternHooks()); }

// A fresh screen with the simulation screen's frame for the powder method in the view mode.
void StartPowderScreen(int viewMode, int idleLimitMs = 5000) {
    lambro::testing::StartScreenTest(Top, idleLimitMs);
    Simulation.Method = PowderMethod;
    Crystal.CellFileName = "CELL\\three.cel";
    Experiment.Reflections = ThreeReflections();
    ProfileBuffer.view.view_mode = viewMode;
    DrawSimulationScreen();
}

// The diffractogram view entered as the simulation screen enters it.
void EnterDiffractogram() {
    StartPowderScreen(PowderViewDiffractogram);
    ShowPowderView();
}

// A working-viewport text position on the screen.
bool ShowsWorkText(int x, int y, int colour, const std::string& text) {
    return ShowsText(x, y + Top, colour, text);
}
bool ShowsCentred(int x1, int x2, int y, int colour, const std::string& text) {
    return ShowsText(CentredShadowTextX(x1, x2, text), y + Top, colour, text);
}

// True when the screen shows vertical text (reading upward) whose bounding box has its
// top-left corner at the absolute (x, y): the glyph pixels have the colour, the other
// pixels of the box do not.
bool ShowsVertText(int x, int y, int colour, const std::string& text) {
    const int height = 8 * static_cast<int>(text.size());
    Canvas expected = MakeCanvas(8, height);
    SetTextDirection(expected, TextDirection::Vertical);
    SetColour(expected, 1);
    OutTextXY(expected, 0, 0, text);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < 8; ++i)
            if ((PixelAt(expected, i, j) == 1) != (PixelAt(Screen(), x + i, y + j) == colour))
                return false;
    return true;
}

// The caption of a left-strip button centred between working y1 and y2.
bool ShowsStripCaption(int y1, int y2, const std::string& text) {
    const int off = RoundHalfEven((y2 - y1 - 8.0 * static_cast<double>(text.size())) / 2.0);
    return ShowsVertText(5, y1 + off + Top, 11, text);
}

// Runs a command that waits for input the script does not hold; true when it waited.
template <typename F> bool WaitsForInput(F run) {
    try {
        run();
    } catch (const InputExhausted&) {
        return true;
    }
    return false;
}

TEST(DiffractogramControls, EveryControlShowsItsCaptionInPlace) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    EnterDiffractogram();
    EXPECT_EQ(ProfileBuffer.view.diffractogram_shown, 1);
    struct Case {
        int x1, x2, y, colour;
        std::string text;
    } centred[] = {
        {19, 69, 312, 11, LeftArrow},
        {269, 339, 312, 11, RightArrow + " " + LeftArrow},
        {339, 409, 312, 11, LeftArrow + " " + RightArrow},
        {409, 581, 312, 11, "hkl"},
        {581, 631, 312, 11, RightArrow},
        {3, 415, 332, 14, "Profile Options"},
        {13, 213, 354, 7, "Gaussian"},
        {13, 213, 374, 7, "Asymmetry Off"},
        {13, 213, 394, 7, "Fixed Slit"},
        {13, 213, 414, 7, "FWHM=const"},
        {220, 405, 394, 3, "Execute Changes"},
    };
    for (const Case& c : centred)
        EXPECT_TRUE(ShowsCentred(c.x1, c.x2, c.y, c.colour, c.text)) << c.text;
    struct Placed {
        int x, y, colour;
        std::string text;
    } placed[] = {
        {75, 312, 11, "2" + Theta + "1: 0.00 "},
        {175, 312, 11, "2" + Theta + "2: 180.00 "},
        {230, 414, 7, "C = 0.200"},
    };
    for (const Placed& p : placed) EXPECT_TRUE(ShowsWorkText(p.x, p.y, p.colour, p.text)) << p.text;
    EXPECT_TRUE(ShowsStripCaption(43, 93, RightArrow));
    EXPECT_TRUE(ShowsStripCaption(93, 256, "Lines"));
    EXPECT_TRUE(ShowsStripCaption(256, 306, LeftArrow));
    // The L and A fields are empty for a Gaussian without asymmetry: sunken, no text.
    EXPECT_EQ(CountColour(222, Top + 352, 403, Top + 363, 7), 0);
    EXPECT_EQ(CountColour(222, Top + 372, 403, Top + 383, 7), 0);
    EXPECT_EQ(PixelAt(Screen(), 221, Top + 355), 0);
    EXPECT_EQ(PixelAt(Screen(), 404, Top + 355), 7);
    // The options panel's bevel.
    EXPECT_EQ(PixelAt(Screen(), 4, Top + 400), 7);
    EXPECT_EQ(PixelAt(Screen(), 417, Top + 400), 0);
    SaveScreenshot("diffractogram_lines.png");
}

TEST(DiffractogramControls, WindowCommandsMoveWidenAndNarrowWithinTheirLimits) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    struct Case {
        int code;
        float start, end;
        float newStart, newEnd;
        bool beeps, redraws;
    } cases[] = {
        {29, 0, 180, 0, 180, true, false},   // right arrow at 0: only a beep
        {23, 0, 180, 0, 180, true, false},   // left arrow at 180: only a beep
        {23, 10, 100, 11, 101, false, true}, // window + 1
        {29, 10, 100, 9, 99, false, true},   // window - 1
        {27, 40, 50, 40, 50, false, false},  // left-right on exactly 10 degrees: nothing
        {27, 40, 51, 45, 46, false, true},   // narrowed by 5 on each side
        {26, 2, 178, 0, 180, false, true},   // right-left held at 0 and 180
        {26, 10, 170, 5, 175, false, true},  // widened by 5 on each side
        {26, 5.5f, 174, 0.5f, 179, false, true},
    };
    for (const Case& c : cases) {
        EnterDiffractogram();
        ProfileBuffer.options.window_start = c.start;
        ProfileBuffer.options.window_end = c.end;
        const int beeps = BeepCount();
        const std::uint64_t before = VirtualTime();
        DiffractogramCommand(c.code, 1);
        EXPECT_FLOAT_EQ(ProfileBuffer.options.window_start, c.newStart) << c.code << " " << c.start;
        EXPECT_FLOAT_EQ(ProfileBuffer.options.window_end, c.newEnd) << c.code << " " << c.start;
        EXPECT_EQ(BeepCount() - beeps, c.beeps ? 1 : 0) << c.code << " " << c.start;
        // A redraw pauses a second after the curve and shows the new window in the row.
        EXPECT_EQ(VirtualTime() - before >= 1000, c.redraws) << c.code << " " << c.start;
        if (c.redraws) {
            EXPECT_TRUE(ShowsWorkText(115, 312, 11, RealToTextSp(c.newStart, 5, 2)));
            EXPECT_TRUE(ShowsWorkText(215, 312, 11, RealToTextSp(c.newEnd, 5, 2)));
        }
    }
}

TEST(DiffractogramControls, HeightScaleAndDisplayToggle) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    EnterDiffractogram();
    DiffractogramCommand(20, 1);
    EXPECT_FLOAT_EQ(ProfileBuffer.options.height_scale, 3.0f);
    DiffractogramCommand(22, 1);
    EXPECT_FLOAT_EQ(ProfileBuffer.options.height_scale, 2.0f);
    ProfileBuffer.options.height_scale = 0.0f;
    const std::uint64_t before = VirtualTime();
    DiffractogramCommand(22, 1); // a scale of 0 is not divided, nothing is redrawn
    EXPECT_FLOAT_EQ(ProfileBuffer.options.height_scale, 0.0f);
    EXPECT_EQ(VirtualTime(), before);
    ProfileBuffer.options.height_scale = 2.0f;

    const int beeps = BeepCount();
    DiffractogramCommand(21, 1);
    EXPECT_EQ(ProfileBuffer.options.profile_display, 1);
    EXPECT_EQ(BeepCount() - beeps, 1);
    EXPECT_TRUE(ShowsStripCaption(93, 256, "Profile"));
    // The old caption is gone: the only light cyan in the strip is the new one's.
    EXPECT_EQ(CountColour(4, Top + 100, 13, Top + 250, 11),
              CountColour(5, Top + 147, 12, Top + 202, 11));
    // The curve stands in white over the 100 % line at 2 theta 30 (Gaussian, scale 2).
    EXPECT_GT(CountColour(PlotX1 + 95, PlotY1 + 40, PlotX1 + 110, PlotY1 + 239, 15), 0);
    SaveScreenshot("diffractogram_profile.png");
    DiffractogramCommand(21, 2);
    EXPECT_EQ(ProfileBuffer.options.profile_display, 0);
    EXPECT_TRUE(ShowsStripCaption(93, 256, "Lines"));
}

TEST(DiffractogramControls, LabelModeCyclesThroughItsNames) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    EnterDiffractogram();
    const std::string names[] = {"d(hkl)", "2" + Theta, "Intensity %", "no label", "hkl"};
    for (int i = 0; i < 5; ++i) {
        const int beeps = BeepCount();
        DiffractogramCommand(28, 1);
        EXPECT_EQ(ProfileBuffer.options.label_mode, (i + 2) % 5 + 1);
        EXPECT_TRUE(ShowsCentred(409, 581, 312, 11, names[i])) << names[i];
        EXPECT_EQ(BeepCount() - beeps, 1);
    }
}

TEST(DiffractogramControls, OptionButtonsCycleAndShowTheirFields) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    EnterDiffractogram();
    const std::vector<float> profile = ProfileBuffer.profile.points;
    const char* functions[] = {"Lorentzian", "Pseudo-Voigt", "Bi-Gaussian", "Gaussian"};
    for (int i = 0; i < 4; ++i) {
        const int beeps = BeepCount();
        const std::uint64_t before = VirtualTime();
        DiffractogramCommand(31, 1);
        EXPECT_EQ(ProfileBuffer.options.profile_function, (i + 1) % 4 + 1);
        EXPECT_TRUE(ShowsCentred(13, 213, 354, 7, functions[i])) << functions[i];
        EXPECT_EQ(BeepCount() - beeps, 1);
        EXPECT_EQ(VirtualTime() - before, 1010u); // the beep and one pause, no redraw
        const bool voigt = i == 1;
        EXPECT_EQ(ShowsWorkText(230, 354, 7, "L = 0.500"), voigt) << functions[i];
        if (!voigt) {
            EXPECT_EQ(CountColour(222, Top + 352, 403, Top + 363, 7), 0);
        }
    }
    DiffractogramCommand(32, 1);
    EXPECT_TRUE(ShowsCentred(13, 213, 374, 7, "Asymmetry Parameter"));
    EXPECT_TRUE(ShowsWorkText(230, 374, 7, "A = 0.030"));
    DiffractogramCommand(32, 1);
    EXPECT_TRUE(ShowsCentred(13, 213, 374, 7, "Asymmetry Off"));
    EXPECT_EQ(CountColour(222, Top + 372, 403, Top + 383, 7), 0);
    DiffractogramCommand(33, 1);
    EXPECT_EQ(ProfileBuffer.options.fixed_slit, 0);
    EXPECT_TRUE(ShowsCentred(13, 213, 394, 7, "Variable Slit"));
    DiffractogramCommand(33, 1);
    EXPECT_TRUE(ShowsCentred(13, 213, 394, 7, "Fixed Slit"));
    // Option changes leave the profile as it was computed.
    EXPECT_EQ(ProfileBuffer.profile.points, profile);
}

TEST(DiffractogramControls, EachFwhmModeShowsItsFields) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    EnterDiffractogram();
    struct Field {
        int x, w, tx;
        std::string text;
    };
    struct Case {
        int mode;
        std::string name;
        std::vector<Field> fields;
    } cases[] = {
        {2,
         "FWHM=f(" + Theta + ")",
         {{220, 90, 230, "C = 0.200"}, {315, 90, 322, "2" + Theta + " = 90.00"}}},
        {3,
         "FWHM=f(" + Theta + ",U,V,W)",
         {{220, 60, 223, "U=0.050"}, {282, 60, 285, "V=0.050"}, {344, 61, 347, "W=0.050"}}},
        {1, "FWHM=const", {{220, 185, 230, "C = 0.200"}}},
    };
    for (const Case& c : cases) {
        DiffractogramCommand(34, 1);
        EXPECT_EQ(ProfileBuffer.options.fwhm_mode, c.mode);
        EXPECT_TRUE(ShowsCentred(13, 213, 414, 7, c.name)) << c.name;
        int expectedPixels = 0; // the texts and the dark right edges between the fields
        for (const Field& f : c.fields) {
            EXPECT_TRUE(ShowsWorkText(f.tx, 414, 7, f.text)) << f.text;
            EXPECT_EQ(PixelAt(Screen(), f.x + 1, Top + 415), 0) << f.text; // dark left edge
            EXPECT_EQ(PixelAt(Screen(), f.x + f.w - 1, Top + 415), 7) << f.text;
            const int textEnd = f.tx + 8 * static_cast<int>(f.text.size()) - 1;
            expectedPixels += CountColour(f.tx, Top + 414, textEnd, Top + 421, 7);
            if (f.x + f.w - 1 <= 403) expectedPixels += 8;
        }
        // Nothing of the previous mode's fields is left.
        EXPECT_EQ(CountColour(222, Top + 414, 403, Top + 421, 7), expectedPixels) << c.name;
        SaveScreenshot("diffractogram_fwhm_mode_" + std::to_string(c.mode) + ".png");
    }
}

TEST(DiffractogramControls, ValueInputsAskTheirPromptAndKeepTheValueWhenEmpty) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    struct Case {
        int code, fwhmMode, function;
        std::string prompt, typed;
        float ProfileOptions::*field;
        float expected;
        int tx, ty;
        std::string shown;
    } cases[] = {
        {41, 1, 3, "Lorentzian Part [0..1]: ", "0.75", &ProfileOptions::eta, 0.75f, 230, 354,
         "L = 0.750"},
        {41, 1, 3, "Lorentzian Part [0..1]: ", "", &ProfileOptions::eta, 0.5f, 230, 354,
         "L = 0.500"},
        {42, 1, 1, "Asymmetry Parameter: ", "0.1", &ProfileOptions::asymmetry, 0.1f, 230, 374,
         "A = 0.100"},
        {51, 1, 1, "FWHM= ", "0.35", &ProfileOptions::fwhm_constant, 0.35f, 230, 414, "C = 0.350"},
        {51, 1, 1, "FWHM= ", "", &ProfileOptions::fwhm_constant, 0.2f, 230, 414, "C = 0.200"},
        {52, 2, 1, "FWHM= ", "0.4", &ProfileOptions::reference_fwhm, 0.4f, 230, 414, "C = 0.400"},
        {53, 2, 1, "at 2" + Theta + "= ", "60", &ProfileOptions::reference_angle, 60.0f, 322, 414,
         "2" + Theta + " = 60.00"},
        {54, 3, 1, "U = ", "1.5", &ProfileOptions::u, 1.5f, 223, 414, "U=1.500"},
        {55, 3, 1, "V = ", ".125", &ProfileOptions::v, 0.125f, 285, 414, "V=0.125"},
        {56, 3, 1, "W = ", "", &ProfileOptions::w, 0.05f, 347, 414, "W=0.050"},
        {24, 1, 1, "2" + Theta + " Minimum: ", "20", &ProfileOptions::window_start, 20.0f, 115, 312,
         "20.00 "},
        {25, 1, 1, "2" + Theta + " Maximum: ", "", &ProfileOptions::window_end, 180.0f, 215, 312,
         "180.00 "},
    };
    for (const Case& c : cases) {
        auto enter = [&c] {
            EnterDiffractogram();
            ProfileBuffer.options.fwhm_mode = static_cast<std::uint8_t>(c.fwhmMode);
            ProfileBuffer.options.profile_function = static_cast<std::uint8_t>(c.function);
            ProfileBuffer.options.asymmetry_on = 1;
        };
        enter();
        EXPECT_TRUE(WaitsForInput([&c] { DiffractogramCommand(c.code, 1); }));
        EXPECT_TRUE(ShowsText(130, Top + 237, 13, c.prompt)) << c.prompt;

        enter();
        QueueText(c.typed);
        QueueKey(13);
        DiffractogramCommand(c.code, 1);
        EXPECT_EQ(PendingInputs(), 0);
        EXPECT_FLOAT_EQ(ProfileBuffer.options.*c.field, c.expected) << c.prompt << c.typed;
        EXPECT_TRUE(ShowsWorkText(c.tx, c.ty, c.code < 30 ? 11 : 7, c.shown)) << c.shown;
    }
}

// A value outside its range brings the error box that names the value and its range; the
// old value stays and is shown again; a window that would end below its start is refused
// the same way.
TEST(DiffractogramControls, ValuesOutsideTheirRangesAreRefusedAndTheOldOnesKept) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    struct Case {
        int code, fwhmMode, function;
        std::string typed, message;
        float ProfileOptions::*field;
        float old;
        int tx, ty;
        std::string shown;
    } cases[] = {
        {41, 1, 3, "1.5", "the Lorentzian part must lie in 0..1", &ProfileOptions::eta, 0.5f, 230,
         354, "L = 0.500"},
        {41, 1, 3, "-0.1", "the Lorentzian part must lie in 0..1", &ProfileOptions::eta, 0.5f, 230,
         354, "L = 0.500"},
        {42, 1, 1, "-1e38", "the asymmetry parameter must lie in -10..10",
         &ProfileOptions::asymmetry, 0.03f, 230, 374, "A = 0.030"},
        {51, 1, 1, "0", "the FWHM must lie in 0.001..20", &ProfileOptions::fwhm_constant, 0.2f, 230,
         414, "C = 0.200"},
        {52, 2, 1, "3e38", "the FWHM must lie in 0.001..20", &ProfileOptions::reference_fwhm, 0.2f,
         230, 414, "C = 0.200"},
        {53, 2, 1, "180", "the angle must lie in 0.1..179.9", &ProfileOptions::reference_angle,
         90.0f, 322, 414, "2" + Theta + " = 90.00"},
        {54, 3, 1, "65536", "U must lie in -10..10", &ProfileOptions::u, 0.05f, 223, 414,
         "U=0.050"},
        {24, 1, 1, "-5", "2" + Theta + " must lie in 0..180", &ProfileOptions::window_start, 0.0f,
         115, 312, "0.00 "},
        {25, 1, 1, "181", "2" + Theta + " must lie in 0..180", &ProfileOptions::window_end, 180.0f,
         215, 312, "180.00 "},
        {24, 1, 1, "180", "the window must start below its end", &ProfileOptions::window_start,
         0.0f, 115, 312, "0.00 "},
    };
    for (const Case& c : cases) {
        auto enter = [&c] {
            EnterDiffractogram();
            ProfileBuffer.options.fwhm_mode = static_cast<std::uint8_t>(c.fwhmMode);
            ProfileBuffer.options.profile_function = static_cast<std::uint8_t>(c.function);
            ProfileBuffer.options.asymmetry_on = 1;
            QueueText(c.typed);
            QueueKey(13);
        };
        enter();
        EXPECT_TRUE(WaitsForInput([&c] { DiffractogramCommand(c.code, 1); })) << c.typed;
        EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, c.message), Top + 315, 11, c.message))
            << c.message;

        enter();
        QueueClick(300, 300); // closes the error box
        DiffractogramCommand(c.code, 1);
        EXPECT_EQ(PendingInputs(), 0) << c.typed;
        EXPECT_FLOAT_EQ(ProfileBuffer.options.*c.field, c.old) << c.message << " " << c.typed;
        EXPECT_TRUE(ShowsWorkText(c.tx, c.ty, c.code < 30 ? 11 : 7, c.shown)) << c.shown;
        EXPECT_TRUE(CheckProfileOptions(ProfileBuffer.options).ok()) << c.typed;
    }
}

TEST(DiffractogramControls, ExecuteChangesRecomputesTheProfile) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    EnterDiffractogram();
    ProfileOptions expected = ProfileBuffer.options;
    DiffractogramCommand(31, 1); // Lorentzian
    QueueText("0.5");
    QueueKey(13);
    DiffractogramCommand(51, 1);
    EXPECT_FLOAT_EQ(ProfileBuffer.options.fwhm_constant, 0.5f);
    expected.profile_function = 2;
    expected.fwhm_constant = 0.5f;
    const LineProfile computed = ComputeLineProfiles(Simulation.SpotList, expected);
    EXPECT_NE(ProfileBuffer.profile.points, computed.points); // not before "Execute Changes"
    DiffractogramCommand(43, 1);
    EXPECT_EQ(ProfileBuffer.profile.points, computed.points);
    EXPECT_GT(ProfileBuffer.profile.points[1200], 0.0f); // 2 theta 30: the strongest line
}

TEST(DiffractogramControls, ReenteringTheViewShowsTheChosenStates) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    EnterDiffractogram();
    DiffractogramCommand(31, 1);
    DiffractogramCommand(31, 1); // Pseudo-Voigt
    DiffractogramCommand(34, 1); // f(theta)
    DiffractogramCommand(21, 1); // Profile
    lambro::testing::FreshScreen(Top);
    DrawSimulationScreen();
    ShowPowderView();
    EXPECT_TRUE(ShowsCentred(13, 213, 354, 7, "Pseudo-Voigt"));
    EXPECT_TRUE(ShowsWorkText(230, 354, 7, "L = 0.500"));
    EXPECT_TRUE(ShowsCentred(13, 213, 414, 7, "FWHM=f(" + Theta + ")"));
    EXPECT_TRUE(ShowsWorkText(322, 414, 7, "2" + Theta + " = 90.00"));
    EXPECT_TRUE(ShowsStripCaption(93, 256, "Profile"));
    SaveScreenshot("diffractogram_reentered.png");
}

TEST(DiffractogramControls, DiffractogramComputesLinesOnlyForOtherReflections) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    StartPowderScreen(PowderViewDiffractogram);
    ShowPowderView();
    ASSERT_TRUE(Simulation.PowderLinesFrom);
    EXPECT_EQ(Simulation.PowderLinesFrom->reflections, Experiment.ReflectionsSerial);
    ASSERT_EQ(Simulation.SpotList.spots.size(), 3u);
    EXPECT_EQ(dir.ReadFile("ASCII/diff_sim.asc").substr(0, 40),
              "DIFFRACTOGRAM for CELL\\three.cel (x,inte");
    // The lines of the reflections they were made from are kept (the list is changed behind
    // the program's back here); reflections computed anew have a serial of their own, and
    // the lines follow them.
    Experiment.Reflections.pop_back();
    DiffractogramCommand(43, 1);
    EXPECT_EQ(Simulation.SpotList.spots.size(), 3u);
    Experiment.ReflectionsSerial = NextSerial();
    DiffractogramCommand(43, 1);
    EXPECT_EQ(Simulation.SpotList.spots.size(), 2u);
}

TEST(DiffractogramControls, FilmViewDrawsTheFilmAndWritesPageAndAsciiFile) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    StartPowderScreen(PowderViewFilm);
    ProfileBuffer.view.diffractogram_shown = 1;
    std::ostringstream page;
    PsOpenStream(Simulation.PostScript, page, "", "");
    ShowPowderView();
    EXPECT_EQ(ProfileBuffer.view.diffractogram_shown, 0);
    EXPECT_TRUE(Simulation.PowderLinesFrom);
    EXPECT_EQ(Simulation.SpotList.spots.size(), 3u);
    EXPECT_NE(page.str().find("/Debye_Ruler"), std::string::npos);
    EXPECT_NE(page.str().find("260 100 430 700 cliparea clip"), std::string::npos);
    EXPECT_EQ(dir.ReadFile("ASCII/diff_sim.asc").substr(0, 27), "DEBYE-SHERRER for CELL\\thre");
    // The 100 % line at 2 theta 30 is a ring 50 pixels from the front hole (300, 38).
    EXPECT_EQ(PixelAt(Screen(), FilmStripX1 + 350, FilmStripY1 + 38), 15);
    EXPECT_EQ(HotspotCode(DiffractogramScreen, 5, 200), 0);
    SaveScreenshot("powder_film.png");
}

TEST(DiffractogramControls, AnAsciiFileThatCannotBeWrittenIsNamedInTheErrorBox) {
    TempWorkdir dir; // no ASCII directory
    for (int mode : {PowderViewFilm, PowderViewDiffractogram}) {
        StartPowderScreen(mode);
        EXPECT_TRUE(WaitsForInput([] { ShowPowderView(); })) << mode;
        const std::string message = "ASCII\\diff_sim.asc cannot be written";
        EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, message), Top + 315, 11, message));
    }
}

TEST(DiffractogramControls, StoreFullMessageShownOnce) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    // A large camera puts 1600 reflections on 1600 film positions.
    auto enter = [] {
        StartPowderScreen(PowderViewFilm, 20000);
        Experiment.Settings.debye_fsd = 600.0f;
        Experiment.Reflections.clear();
        for (int i = 0; i < 1600; ++i)
            Experiment.Reflections.push_back(
                Powder(1, 0, 0, 1.0f + 0.1f * static_cast<float>(i), 50));
    };
    enter();
    EXPECT_TRUE(WaitsForInput([] { ShowPowderView(); }));
    const std::string message = "> 1500 reflections! Too much for me!";
    EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, message), Top + 315, 11, message));

    enter();
    QueueClick(300, 300); // closes the message box; a second one would wait in vain
    ShowPowderView();
    EXPECT_EQ(PendingInputs(), 0);
    EXPECT_EQ(Simulation.SpotList.spots.size(), 1500u);
}

} // namespace
} // namespace lambro
