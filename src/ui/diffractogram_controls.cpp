#include "ui/diffractogram_controls.h"

#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "patterns/debye_film.h"
#include "patterns/pattern_ascii_file.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/powder_view_state.h"
#include "ui/simulation_layout.h"
#include "ui/toolkit.h"

#include <string>

namespace lambro {

namespace {

// Glyphs of the screen font: the arrows 26 and 27, and 233, the Greek theta.
const std::string RightArrow = "\x1A";
const std::string LeftArrow = "\x1B";
const std::string Theta = "\xE9";

// ---- Names of the states -------------------------------------------------------------------

std::string ProfileFunctionName(int function) {
    switch (function) {
    case 1: return "Gaussian";
    case 2: return "Lorentzian";
    case 3: return "Pseudo-Voigt";
    case 4: return "Bi-Gaussian";
    default: return "";
    }
}

std::string LabelModeName(int mode) {
    switch (mode) {
    case 1: return "no label";
    case 2: return "hkl";
    case 3: return "d(hkl)";
    case 4: return "2" + Theta;
    case 5: return "Intensity %";
    default: return "";
    }
}

std::string FwhmModeName(int mode) {
    switch (mode) {
    case 1: return "FWHM=const";
    case 2: return "FWHM=f(" + Theta + ")";
    case 3: return "FWHM=f(" + Theta + ",U,V,W)";
    default: return "";
    }
}

std::string AsymmetryName() {
    return ProfileBuffer.asymmetry_on ? "Asymmetry Parameter" : "Asymmetry Off";
}
std::string SlitName() { return ProfileBuffer.fixed_slit ? "Fixed Slit" : "Variable Slit"; }
std::string DisplayName() { return ProfileBuffer.profile_display ? "Profile" : "Lines"; }

// Next value of a cycling state 1..count.
std::uint8_t NextOf(std::uint8_t value, int count) {
    return static_cast<std::uint8_t>(value % count + 1);
}

// ---- Pieces of the panel (working coordinates) ---------------------------------------------

// A light-cyan button of the strip or the row.
void CyanButton(int x, int y, int w, int h) { ShadowPanel(x, y, w, h, 1, 11, 3); }

// Vertical caption of a strip button, centred between y1 and y2 inside the 12-pixel button.
void StripCaption(int y1, int y2, const std::string& caption) {
    CentredVertText(-5, y1, y2, 11, caption);
}

// Horizontal caption of a row button, centred between x1 and x2.
void RowCaption(int x1, int x2, const std::string& caption) {
    CentredShadowText(x1, x2, 312, 11, caption);
}

// A grey button of the options panel with its caption.
void OptionButton(int y, const std::string& name) {
    ShadowPanel(13, y, 200, 15, 1, 7, 8);
    CentredShadowText(13, 213, y + 4, 7, name);
}

// A sunken value field; the caption (with its value) when it is not empty.
void ValueField(int x, int y, int w, int tx, const std::string& caption) {
    GreyPanel(x, y, w, 15, 0, 7);
    if (!caption.empty()) ShadowText(tx, y + 4, 7, caption);
}

void DrawLorentzField() {
    CursorHidden hidden;
    ValueField(220, 350, 185, 230,
               ProfileBuffer.profile_function == 3 ? "L = " + RealToText(ProfileBuffer.eta, 4, 3)
                                                   : "");
}

void DrawAsymmetryField() {
    CursorHidden hidden;
    ValueField(220, 370, 185, 230,
               ProfileBuffer.asymmetry_on ? "A = " + RealToText(ProfileBuffer.asymmetry, 4, 3)
                                          : "");
}

void DrawFwhmFields() {
    CursorHidden hidden;
    const ProfileBufferRecord& p = ProfileBuffer;
    FillGreyBar(220, 410, 415, 426);
    switch (p.fwhm_mode) {
    case 1: ValueField(220, 410, 185, 230, "C = " + RealToText(p.fwhm_constant, 4, 3)); break;
    case 2:
        ValueField(220, 410, 90, 230, "C = " + RealToText(p.reference_fwhm, 4, 3));
        ValueField(315, 410, 90, 322, "2" + Theta + " = " + RealToText(p.reference_angle, 3, 2));
        break;
    case 3:
        ValueField(220, 410, 60, 223, "U=" + RealToText(p.u, 1, 3));
        ValueField(282, 410, 60, 285, "V=" + RealToText(p.v, 1, 3));
        ValueField(344, 410, 61, 347, "W=" + RealToText(p.w, 1, 3));
        break;
    default: break;
    }
}

void DrawProfileFunctionButton() {
    OptionButton(350, ProfileFunctionName(ProfileBuffer.profile_function));
}

// ---- The film ------------------------------------------------------------------------------

// The Debye-Scherrer film of the current reflections: the panel, the lines recomputed (the
// film always recomputes them), the rings, sticks and ruler on the screen and into the page,
// and the film's pattern ASCII file.
void ShowDebyeFilm() {
    ProfileBuffer.diffractogram_shown = 0;
    DrawPatternPanel(PowderMethod);
    const PowderLines powder = ComputeCurrentPowderLines();
    {
        CursorHidden hidden;
        DrawDebyeFilm(powder, Experiment.Settings, Simulation.Options, ProfileBuffer, Screen(),
                      Simulation.PostScript);
        ScreenChanged();
    }
    SetWorkViewport();
    const Outcome written = WritePatternAsciiFile(DebyeAsciiLines(powder, Crystal.CellFileName));
    if (!written.ok()) ShowError(written.failure);
}

// ---- Commands ------------------------------------------------------------------------------

// The real-number input box over the value; the value is kept when nothing is typed.
void AskValue(const std::string& prompt, float& value) { AskReal(prompt, value, value); }

void ToggleDisplay() {
    ProfileBuffer.profile_display = ProfileBuffer.profile_display ? 0 : 1;
    {
        CursorHidden hidden;
        FillBar(4, 100, 13, 250, 3);
        StripCaption(93, 256, DisplayName());
    }
    Beep();
    RedrawDiffractogram(false);
}

// Shifts the window by delta degrees when allowed, else only beeps.
void ShiftWindow(bool allowed, float delta) {
    if (!allowed) {
        Beep();
        return;
    }
    ProfileBuffer.window_start += delta;
    ProfileBuffer.window_end += delta;
    RedrawDiffractogram(false);
}

void WidenWindow() {
    ProfileBufferRecord& p = ProfileBuffer;
    p.window_start = p.window_start <= 5.0f ? 0.0f : p.window_start - 5.0f;
    p.window_end = p.window_end >= 175.0f ? 180.0f : p.window_end + 5.0f;
    RedrawDiffractogram(false);
}

void NarrowWindow() {
    ProfileBufferRecord& p = ProfileBuffer;
    if (!(p.window_end - p.window_start > 10.0f)) return;
    p.window_start += 5.0f;
    p.window_end -= 5.0f;
    RedrawDiffractogram(false);
}

void AskWindowLimit(const std::string& prompt, float& limit) {
    AskValue(prompt, limit);
    DrawWindowValueBoxes();
    RedrawDiffractogram(false);
}

void NextLabelMode() {
    ProfileBuffer.label_mode = NextOf(ProfileBuffer.label_mode, 5);
    {
        CursorHidden hidden;
        FillBar(415, 311, 570, 320, 3);
        RowCaption(409, 581, LabelModeName(ProfileBuffer.label_mode));
    }
    Beep();
    RedrawDiffractogram(false);
}

// An option button changed: the button and its field shown anew, a beep and a pause.
void OptionChanged(void (*drawButton)(), void (*drawField)()) {
    drawButton();
    if (drawField) drawField();
    Beep();
    PauseSecond();
}

void DrawAsymmetryButton() { OptionButton(370, AsymmetryName()); }
void DrawSlitButton() { OptionButton(390, SlitName()); }
void DrawFwhmButton() { OptionButton(410, FwhmModeName(ProfileBuffer.fwhm_mode)); }

} // namespace

void ShowPowderView() {
    SetWorkViewport();
    if (ProfileBuffer.view_mode == PowderViewFilm) {
        ShowDebyeFilm();
    } else if (ProfileBuffer.view_mode == PowderViewDiffractogram) {
        ProfileBuffer.diffractogram_shown = 1;
        DrawDiffractogramControls();
        RedrawDiffractogram(true);
    }
    SetWorkViewport();
}

void DrawDiffractogramControls() {
    SetWorkViewport();
    CursorHidden hidden;
    const ProfileBufferRecord& p = ProfileBuffer;
    FillBar(425, 315, 635, 345, 8);

    CyanButton(3, 43, 12, 50);
    StripCaption(43, 93, RightArrow);
    CyanButton(3, 93, 12, 163);
    StripCaption(93, 256, DisplayName());
    CyanButton(3, 256, 12, 50);
    StripCaption(256, 306, LeftArrow);

    CyanButton(19, 310, 50, 12);
    RowCaption(19, 69, LeftArrow);
    CyanButton(69, 310, 100, 12);
    ShadowText(75, 312, 11, "2" + Theta + "1: " + RealToTextSp(p.window_start, 5, 2));
    CyanButton(169, 310, 100, 12);
    ShadowText(175, 312, 11, "2" + Theta + "2: " + RealToTextSp(p.window_end, 5, 2));
    CyanButton(269, 310, 70, 12);
    RowCaption(269, 339, RightArrow + " " + LeftArrow);
    CyanButton(339, 310, 70, 12);
    RowCaption(339, 409, LeftArrow + " " + RightArrow);
    CyanButton(409, 310, 172, 12);
    RowCaption(409, 581, LabelModeName(p.label_mode));
    CyanButton(581, 310, 50, 12);
    RowCaption(581, 631, RightArrow);

    Bevel(3, 335, 415, 100, 7, 0);
    FillGreyBar(140, 330, 280, 342);
    CentredShadowText(3, 415, 332, 14, "Profile Options");

    DrawProfileFunctionButton();
    DrawAsymmetryButton();
    DrawSlitButton();
    DrawFwhmButton();

    Bevel(220, 390, 185, 15, 7, 0);
    CentredShadowText(220, 405, 394, 3, "Execute Changes");

    DrawLorentzField();
    DrawAsymmetryField();
    DrawFwhmFields();
}

void DiffractogramCommand(int code, [[maybe_unused]] int buttons) {
    SetWorkViewport();
    ProfileBufferRecord& p = ProfileBuffer;
    const std::string twoTheta = "2" + Theta;
    switch (code) {
    case 20:
        p.height_scale *= 1.5f;
        RedrawDiffractogram(false);
        break;
    case 21: ToggleDisplay(); break;
    case 22:
        if (p.height_scale > 0.0f) {
            p.height_scale /= 1.5f;
            RedrawDiffractogram(false);
        }
        break;
    case 23: ShiftWindow(p.window_end < 180.0f, 1.0f); break;
    case 24: AskWindowLimit(twoTheta + " Minimum: ", p.window_start); break;
    case 25: AskWindowLimit(twoTheta + " Maximum: ", p.window_end); break;
    case 26: WidenWindow(); break;
    case 27: NarrowWindow(); break;
    case 28: NextLabelMode(); break;
    case 29: ShiftWindow(p.window_start > 0.0f, -1.0f); break;
    case 31:
        p.profile_function = NextOf(p.profile_function, 4);
        OptionChanged(DrawProfileFunctionButton, DrawLorentzField);
        break;
    case 32:
        p.asymmetry_on = p.asymmetry_on ? 0 : 1;
        OptionChanged(DrawAsymmetryButton, DrawAsymmetryField);
        break;
    case 33:
        p.fixed_slit = p.fixed_slit ? 0 : 1;
        OptionChanged(DrawSlitButton, nullptr);
        break;
    case 34:
        p.fwhm_mode = NextOf(p.fwhm_mode, 3);
        OptionChanged(DrawFwhmButton, DrawFwhmFields);
        break;
    case 41:
        AskValue("Lorentzian Part [0..1]: ", p.eta);
        DrawLorentzField();
        break;
    case 42:
        AskValue("Asymmetry Parameter: ", p.asymmetry);
        DrawAsymmetryField();
        break;
    case 43: RedrawDiffractogram(true); break;
    case 51:
        AskValue("FWHM= ", p.fwhm_constant);
        DrawFwhmFields();
        break;
    case 52:
        AskValue("FWHM= ", p.reference_fwhm);
        DrawFwhmFields();
        break;
    case 53:
        AskValue("at " + twoTheta + "= ", p.reference_angle);
        DrawFwhmFields();
        break;
    case 54:
        AskValue("U = ", p.u);
        DrawFwhmFields();
        break;
    case 55:
        AskValue("V = ", p.v);
        DrawFwhmFields();
        break;
    case 56:
        AskValue("W = ", p.w);
        DrawFwhmFields();
        break;
    default: break; // 35, 44: hotspots without a control
    }
}

} // namespace lambro
