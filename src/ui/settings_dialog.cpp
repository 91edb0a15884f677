#include "ui/settings_dialog.h"

#include "base/text_format.h"
#include "diffraction/intensity_model.h"
#include "diffraction/orientation_text.h"
#include "diffraction/setting_ranges.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "state/current_pattern.h"
#include "state/current_reflections.h"
#include "state/program_state.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/settings_hotspots.h"
#include "ui/settings_rules.h"
#include "ui/toolkit.h"

#include <string>

namespace lambro {

namespace {

// ===========================================================================================
// Drawing
// ===========================================================================================

void DrawIntensityGroup() {
    const ExperimentSettings& s = Experiment.Settings;
    if (s.with_intensity) {
        ShadowPanel(25, 43, 190, 15, 1, 11, 3);
        CentredShadowText(25, 215, 47, 11, "Calculate Intensity");
        ShadowPanel(223, 20, 45, 38, 1, 3, 8);
        ShadowText(227, 24, 10, "F-min");
        ShadowText(228, 45, 11, RealToTextSp(s.f_min, 4, 1));
    } else {
        ShadowPanel(25, 43, 190, 15, 1, 7, 8);
        CentredShadowText(25, 215, 47, 7, "Without Intensity");
        FillGreyBar(220, 20, 272, 62);
    }
}

void DrawLaueGeometry() {
    ShadowPanel(25, 118, 190, 15, 1, 11, 3);
    CentredShadowText(25, 215, 122, 11,
                      Simulation.Options.LaueTransmission ? "Transmission" : "Backreflection");
}

void DrawDebyeFilm() {
    ShadowPanel(25, 193, 190, 15, 1, 11, 3);
    CentredShadowText(25, 215, 197, 11,
                      Simulation.Options.DebyeSymmetric ? "Symmetric" : "Straumanis");
}

void DrawWeissenbergMode() {
    ShadowPanel(25, 343, 190, 15, 1, 11, 3);
    CentredShadowText(25, 215, 347, 11,
                      Simulation.Options.WeissenbergNormal ? "Normal Mode" : "Equi-Inclination");
}

// The free panel: the intensity model, and in the exact model the K-alpha split.
void DrawIntensityModel() {
    const bool exact = Experiment.Model == IntensityModel::Exact;
    ShadowPanel(25, 243, 190, 15, 1, 11, 3);
    CentredShadowText(25, 215, 247, 11,
                      std::string("Intensities: ") + IntensityModelName(Experiment.Model));
    FillGreyBar(25, 266, 220, 286);
    if (!exact) return;
    ShadowPanel(25, 268, 190, 15, 1, 11, 3);
    CentredShadowText(25, 215, 272, 11,
                      Experiment.Settings.Ka_split ? "K-alpha split: on" : "K-alpha split: off");
}

void DrawRadioButtons() {
    MouseHide();
    SetColour(0);
    SetFillColour(0);
    FillEllipse(402, 30, 2, 2);
    FillEllipse(402, 53, 2, 2);
    SetColour(7);
    SetFillColour(8);
    FillEllipse(400, 28, 2, 2);
    FillEllipse(400, 51, 2, 2);
    SetColour(11);
    SetFillColour(3);
    FillEllipse(400, Experiment.Settings.theta_or_d == 0 ? 28 : 51, 2, 2);
    MouseShow();
}

// The value texts of every field (step 12 of the drawing; also each field's redraw).
void DrawH() { ShadowText(55, 24, 11, IntToTextSp(Experiment.Settings.h_max)); }
void DrawK() { ShadowText(120, 24, 11, IntToTextSp(Experiment.Settings.k_max)); }
void DrawL() { ShadowText(185, 24, 11, IntToTextSp(Experiment.Settings.l_max)); }
void DrawFMin() { ShadowText(228, 45, 11, RealToTextSp(Experiment.Settings.f_min, 4, 1)); }
void DrawTwoThetaMin() { ShadowText(340, 24, 11, RealToTextSp(Experiment.Settings.tt_min, 4, 2)); }
void DrawTwoThetaMax() { ShadowText(470, 24, 11, RealToTextSp(Experiment.Settings.tt_max, 4, 2)); }
void DrawDMax() { ShadowText(340, 47, 11, RealToTextSp(Experiment.Settings.d_max, 5, 3)); }
void DrawDMin() { ShadowText(470, 47, 11, RealToTextSp(Experiment.Settings.d_min, 5, 3)); }
void DrawLaueOrientation() {
    CentredShadowText(25, 125, 99, 11, Experiment.Settings.laue_orient_s);
}
void DrawLaueFilmDistance() {
    CentredShadowText(405, 505, 124, 11, IntToTextSp(Experiment.Settings.laue_fsd));
}
void DrawVoltage() {
    CentredShadowText(535, 605, 115, 11, IntToTextSp(Experiment.Settings.voltage));
}
void DrawDebyeCamera() {
    CentredShadowText(405, 505, 199, 11, RealToTextSp(Experiment.Settings.debye_fsd, 3, 1));
}
void DrawWeissAxis() { CentredShadowText(25, 125, 324, 11, Experiment.Settings.weiss_orient_s); }
void DrawWeissCamera() {
    CentredShadowText(405, 505, 349, 11, RealToTextSp(Experiment.Settings.weiss_fsd, 3, 1));
}
void DrawWeissLevel() {
    CentredShadowText(270, 370, 349, 11, IntToTextSp(Experiment.Settings.weiss_ord));
}
void DrawPrecOrientation() {
    CentredShadowText(25, 125, 424, 11, Experiment.Settings.prec_orient_s);
}
void DrawPrecFilmDistance() {
    CentredShadowText(405, 505, 424, 11, IntToTextSp(Experiment.Settings.prec_fsd));
}
void DrawPrecLayer() {
    CentredShadowText(147, 247, 424, 11, IntToTextSp(Experiment.Settings.prec_ord));
}

// Top of the anode box of a method (powder 2, Weissenberg 3, precession 5).
int AnodeBoxY(int method) { return method == 2 ? 175 : method == 3 ? 325 : 400; }

void DrawAnodeName(int method) {
    int y = AnodeBoxY(method);
    CentredShadowText(535, 605, y + 15, 11, Experiment.Settings.anode[method]);
}

void DrawForm() {
    MouseHide();
    // Global panel
    RaisedBox(15, 5, 610, 65, 8, 3, 8, 0, "");
    FillGreyBar(245, 1, 380, 8);
    CentredShadowText(15, 610, 1, 11, " Global Settings ");

    // Method panels; the one at 230 stays empty and untitled.
    for (int y : {80, 155, 230, 305, 380}) ShadowPanel(15, y, 610, 65, 8, 3, 8);
    FillGreyBar(260, 77, 365, 85);
    CentredShadowText(15, 610, 77, 3, "Laue method");
    FillGreyBar(220, 154, 405, 156);
    CentredShadowText(15, 610, 152, 3, "Debye-Scherrer method");
    FillGreyBar(233, 304, 392, 306);
    CentredShadowText(15, 610, 302, 3, "Weissenberg method");
    FillGreyBar(236, 379, 388, 381);
    CentredShadowText(15, 610, 377, 3, "Precession method");

    // Anode boxes (the Laue panel shows the tube voltage instead)
    for (int y : {80, 155, 305, 380}) {
        ShadowPanel(535, y + 20, 70, 35, 1, 11, 3);
        CentredShadowText(535, 605, y + 8, 7, y == 80 ? "Voltage [kV]" : "Radiation");
    }

    // Index limits
    ShadowText(25, 10, 7, "Maximimum Values of HKL:");
    const char* labels[] = {"H", "K", "L"};
    int xs[] = {25, 90, 155};
    for (int i = 0; i < 3; ++i) {
        ShadowPanel(xs[i], 20, 60, 15, 1, 3, 8);
        ShadowText(xs[i] + 5, 24, 10, labels[i]);
    }

    DrawIntensityGroup();
    DrawIntensityModel();

    // Window boxes, labelled with the screen font's barred theta (code 233).
    ShadowPanel(275, 20, 120, 15, 1, 3, 8);
    ShadowPanel(405, 20, 120, 15, 1, 3, 8);
    ShadowText(280, 24, 10, "2\xE9-min");
    ShadowText(410, 24, 10, "2\xE9-max");
    ShadowPanel(275, 43, 120, 15, 1, 3, 8);
    ShadowPanel(405, 43, 120, 15, 1, 3, 8);
    ShadowText(280, 47, 10, " d-max");
    ShadowText(410, 47, 10, " d-min");

    // Buttons
    ShadowPanel(535, 20, 70, 15, 1, 3, 8);
    CentredShadowText(535, 605, 24, 3, "Cancel");
    ShadowPanel(535, 43, 70, 15, 1, 3, 8);
    CentredShadowText(535, 605, 47, 13, "Okay");

    // Laue panel
    ShadowText(25, 85, 7, " Orientation");
    ShadowPanel(25, 95, 100, 15, 1, 7, 8);
    ShadowText(405, 110, 7, "Film Distance");
    ShadowPanel(405, 120, 100, 15, 1, 7, 8);
    DrawLaueGeometry();

    // Debye-Scherrer panel
    ShadowText(405, 185, 7, "Camera Diameter");
    ShadowPanel(405, 195, 100, 15, 1, 7, 8);
    DrawDebyeFilm();
    CentredShadowText(25, 215, 183, 7, "Film Geometry");

    // Weissenberg panel
    DrawWeissenbergMode();
    ShadowText(25, 310, 7, "Rotation Axis");
    ShadowPanel(25, 320, 100, 15, 1, 7, 8);
    ShadowText(405, 335, 7, "Camera Diameter");
    ShadowPanel(405, 345, 100, 15, 1, 7, 8);
    CentredShadowText(0, 639, 335, 7, "Level Order");
    ShadowPanel(270, 345, 100, 15, 1, 7, 8);

    // Precession panel
    ShadowText(25, 410, 7, " Orientation");
    ShadowPanel(25, 420, 100, 15, 1, 7, 8);
    ShadowText(405, 410, 7, "Film Distance");
    ShadowPanel(405, 420, 100, 15, 1, 7, 8);
    CentredShadowText(147, 247, 410, 7, "Layer Order");
    ShadowPanel(147, 420, 100, 15, 1, 7, 8);

    // Values
    DrawH();
    DrawK();
    DrawL();
    DrawTwoThetaMin();
    DrawTwoThetaMax();
    DrawDMax();
    DrawDMin();
    DrawLaueOrientation();
    DrawLaueFilmDistance();
    DrawVoltage();
    DrawDebyeCamera();
    DrawWeissAxis();
    DrawWeissCamera();
    DrawPrecOrientation();
    DrawPrecFilmDistance();
    DrawWeissLevel();
    DrawPrecLayer();
    DrawAnodeName(2);
    DrawAnodeName(3);
    DrawAnodeName(5);

    DrawRadioButtons();
    MouseShow();
}

// ===========================================================================================
// Actions
// ===========================================================================================

// The precession layer order needs a principal axis; otherwise it is set back to 0.
void CheckLevelOrder() {
    if (!LevelOrderMustReset(Experiment.Settings.prec_orient_s, Experiment.Settings.prec_ord))
        return;
    Experiment.Settings.prec_ord = 0;
    ShowError("I set level-order to zero !!");
    FillGreyBar(148, 421, 245, 433);
    DrawPrecLayer();
}

// A click on the anode box of method 2, 3 or 5 with the given buttons.
void AnodeClick(int method, int buttons) {
    bool refused = false; // the user radiation just entered has no wavelength above 0
    if (buttons == 1) {
        Screens.AnodeChoice = NextAnodeChoice(Screens.AnodeChoice);
        int y = AnodeBoxY(method);
        ShadowPanel(535, y, 70, 35, 1, 11, 3);
        Experiment.Settings.anode[method] = Experiment.Radiation[Screens.AnodeChoice].name;
        DrawAnodeName(method);
    } else if (buttons == 2 && Screens.AnodeChoice == UserRadiation) {
        ExperimentSettings& s = Experiment.Settings;
        const float ka1 = s.user_ka1, ka2 = s.user_ka2, ratio = s.user_ratio;
        AskReal("Ka1 [\x8f] : ", s.user_ka1, s.user_ka1);
        Delay(1000);
        AskReal("Ka2 [\x8f] : ", s.user_ka2, s.user_ka2);
        Delay(1000);
        AskReal("I1/I2  : ", s.user_ratio, s.user_ratio);
        Delay(1000);
        // A radiation whose wavelength is not above 0 is refused; the old values stay.
        if (!UserRadiationAccepted(s.user_ka1, s.user_ka2)) {
            refused = true;
            s.user_ka1 = ka1;
            s.user_ka2 = ka2;
            s.user_ratio = ratio;
        }
        Experiment.Radiation = MakeRadiationTable(s.user_ka1, s.user_ka2, s.user_ratio);
    }
    if (refused) ShowError("wavelength must be above 0 \x8f");
    // Before any anode was chosen (choice 0) the wavelength stays as it is; so does it while
    // the user radiation has no wavelength above 0.
    SetMethodWavelength(Experiment.Wavelength, Experiment.Radiation, method, Screens.AnodeChoice);
    Delay(1000);
}

// A number field of the form: its prompt, the setting it changes, the grey bar that clears
// the old value and the drawing of the new one.
struct GreyBarArea {
    int x1, y1, x2, y2;
};
// A field with a range refuses a value outside it in the error box and keeps the old one.
struct IntegerField {
    int code;
    const char* prompt;
    int ExperimentSettings::*value;
    GreyBarArea bar;
    void (*draw)();
    const ValueRange* range = nullptr;
};
struct RealField {
    int code;
    const char* prompt;
    float ExperimentSettings::*value;
    GreyBarArea bar;
    void (*draw)();
    const ValueRange* range = nullptr;
};

constexpr IntegerField IntegerFields[] = {
    {HotH, "new H : ", &ExperimentSettings::h_max, {39, 22, 83, 33}, DrawH},
    {HotK, "new K : ", &ExperimentSettings::k_max, {104, 22, 148, 33}, DrawK},
    {HotL, "new L : ", &ExperimentSettings::l_max, {169, 22, 213, 33}, DrawL},
    {HotLaueFilmDistance,
     "Film Distance [mm]: ",
     &ExperimentSettings::laue_fsd,
     {406, 121, 503, 133},
     DrawLaueFilmDistance,
     &CameraSizeRange},
    {HotPrecFilmDistance,
     "Film Distance [mm]: ",
     &ExperimentSettings::prec_fsd,
     {406, 421, 503, 433},
     DrawPrecFilmDistance,
     &CameraSizeRange},
};

constexpr RealField RealFields[] = {
    {HotFMin, "new F-min: ", &ExperimentSettings::f_min, {226, 34, 266, 55}, DrawFMin},
    {HotTwoThetaMin,
     "new 2Theta-min: ",
     &ExperimentSettings::tt_min,
     {330, 22, 392, 32},
     DrawTwoThetaMin},
    {HotTwoThetaMax,
     "new 2Theta-max: ",
     &ExperimentSettings::tt_max,
     {460, 22, 522, 32},
     DrawTwoThetaMax},
    {HotDMax, "new d_max: ", &ExperimentSettings::d_max, {330, 45, 392, 55}, DrawDMax},
    {HotDMin, "new d_min: ", &ExperimentSettings::d_min, {460, 45, 522, 55}, DrawDMin},
    {HotDebyeCamera,
     "Camera Diameter [mm]: ",
     &ExperimentSettings::debye_fsd,
     {406, 196, 503, 208},
     DrawDebyeCamera,
     &CameraSizeRange},
    {HotWeissCamera,
     "Camera Diameter [mm]: ",
     &ExperimentSettings::weiss_fsd,
     {406, 346, 503, 358},
     DrawWeissCamera,
     &CameraSizeRange},
};

// Asks for the value of a number field, clears its old value and draws the new one; false
// when the code is not a number field's.
bool AskNumberField(int code) {
    ExperimentSettings& s = Experiment.Settings;
    for (const IntegerField& f : IntegerFields) {
        if (f.code != code) continue;
        int typed = s.*f.value;
        AskInteger(f.prompt, s.*f.value, typed);
        if (!f.range || InRange(static_cast<float>(typed), *f.range))
            s.*f.value = typed;
        else
            ShowError(OutOfRangeMessage("the film distance [mm]", *f.range));
        FillGreyBar(f.bar.x1, f.bar.y1, f.bar.x2, f.bar.y2);
        f.draw();
        return true;
    }
    for (const RealField& f : RealFields) {
        if (f.code != code) continue;
        float typed = s.*f.value;
        AskReal(f.prompt, s.*f.value, typed);
        if (!f.range || InRange(typed, *f.range))
            s.*f.value = typed;
        else
            ShowError(OutOfRangeMessage("the camera diameter [mm]", *f.range));
        FillGreyBar(f.bar.x1, f.bar.y1, f.bar.x2, f.bar.y2);
        f.draw();
        return true;
    }
    return false;
}

// Asks for a new orientation text and blanks the old one's place; a text the orientation
// reader refuses is shown in the error box and the old text stays. True when the typed
// text was taken (an empty answer keeps the old text and counts as taken).
bool AskOrientation(std::string& text, const GreyBarArea& bar) {
    std::string typed = text;
    AskText("Orientation: uvw, [uvw], (hkl): ", text, typed, MaxOrientationTextLength);
    FillGreyBar(bar.x1, bar.y1, bar.x2, bar.y2);
    if (typed == text) return true;
    const CheckedOrientation checked = CheckOrientationEdit(typed, text);
    text = checked.text;
    if (checked.message.empty()) return true;
    ShowError(checked.message);
    return false;
}

void ActOn(int code, int buttons) {
    if (AskNumberField(code)) return;
    ExperimentSettings& s = Experiment.Settings;
    switch (code) {
    case HotIntensity:
        s.with_intensity = !s.with_intensity;
        DrawIntensityGroup();
        Delay(1000);
        break;
    case HotOkay: ForgetCurrentReflections(); break;
    case HotIntensityModel:
        Experiment.Model = Experiment.Model == IntensityModel::Exact ? IntensityModel::Classic
                                                                     : IntensityModel::Exact;
        DrawIntensityModel();
        Delay(1000);
        break;
    case HotKaSplit:
        if (Experiment.Model != IntensityModel::Exact) break;
        s.Ka_split = !s.Ka_split;
        DrawIntensityModel();
        Delay(1000);
        break;
    case HotLaueOrientation:
        AskOrientation(s.laue_orient_s, {26, 96, 123, 108});
        DrawLaueOrientation();
        break;
    case HotLaueGeometry:
        Simulation.Options.LaueTransmission = !Simulation.Options.LaueTransmission;
        DrawLaueGeometry();
        Delay(1000);
        break;
    case HotVoltage: {
        int kilovolts = s.voltage;
        AskInteger("Voltage in kV : ", s.voltage, kilovolts);
        // The Laue wavelength is 12.398 / voltage: 0 kV or less is refused.
        if (VoltageAccepted(kilovolts))
            s.voltage = kilovolts;
        else
            ShowError("voltage must be above 0 kV");
        FillBar(536, 101, 603, 133, 3);
        DrawVoltage();
        break;
    }
    case HotDebyeFilm:
        Simulation.Options.DebyeSymmetric = !Simulation.Options.DebyeSymmetric;
        DrawDebyeFilm();
        Delay(1000);
        break;
    case HotDebyeAnode: AnodeClick(2, buttons); break;
    case HotWeissAxis:
        if (AskOrientation(s.weiss_orient_s, {26, 321, 123, 333}) &&
            !IsPrincipalAxis(s.weiss_orient_s)) {
            ShowError("Not a principal axis !!!");
            s.weiss_orient_s = CheckedRotationAxis(s.weiss_orient_s);
        }
        DrawWeissAxis();
        break;
    case HotWeissAnode: AnodeClick(3, buttons); break;
    case HotPrecOrientation:
        AskOrientation(s.prec_orient_s, {26, 424, 123, 433});
        DrawPrecOrientation();
        CheckLevelOrder();
        break;
    case HotPrecLayer:
        // The level order is checked against the orientation before it is drawn.
        AskInteger("Level Order: ", s.prec_ord, s.prec_ord);
        CheckLevelOrder();
        FillGreyBar(148, 421, 245, 433);
        DrawPrecLayer();
        break;
    case HotPrecAnode: AnodeClick(5, buttons); break;
    case HotThetaRadio:
    case HotDRadio:
        s.theta_or_d = code == HotThetaRadio ? 0 : 1;
        DrawRadioButtons();
        Delay(1000);
        break;
    default: // no hotspot, or one without an action (the Weissenberg mode and level order)
        break;
    }
}

} // namespace

void SettingsDialog() {
    DrawForm();
    int code = 0;
    do {
        int x = 0, y = 0, buttons = 0;
        WaitClick(x, y, buttons);
        code = SettingsHotspotCode(x, y, Experiment.Settings.with_intensity);
        if (code == HotTitleBar) code = HotOkay;
        ActOn(code, buttons);
    } while (code != HotCancel && code != HotOkay);
    if (code == HotCancel) KeepCurrentReflections();
    ForgetCurrentPowderLines();
    Delay(1000);
    // "lb.tmp" marks that the settings were visited while the dialog closes; it is empty and
    // removed again, so that nothing is left in the working directory.
    if (!WriteTextLines("lb.tmp", {})) ShowError("lb.tmp cannot be written");
    (void)RemoveFile("lb.tmp");
}

} // namespace lambro
