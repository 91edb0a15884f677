/*
 * Draws the controls around the diffractogram from the profile options: a vertical strip left of
 * the plot, a row of buttons under it, and the "Profile Options" panel with four option buttons
 * and their value fields. DrawDiffractogramControls paints all of them in one pass. Each
 * single-piece function repaints one caption, button or field, so a command that changes one
 * option redraws only what it affects. Captions come from the same name and format helpers in both
 * paths, so a redrawn piece matches the full drawing. Nothing is kept between calls; every piece
 * reads only the options it is given.
 */
#include "patterns/diffractogram_panel.h"

#include "base/text_format.h"
#include "platform/canvas_toolkit.h"

namespace lambro {

namespace {

// Glyphs of the screen font: the arrows 26 and 27, and 233, the Greek theta.
const std::string RightArrow = "\x1A";
const std::string LeftArrow = "\x1B";
const std::string Theta = "\xE9";

std::string AsymmetryName(const ProfileOptions& o) {
    return o.asymmetry_on ? "Asymmetry Parameter" : "Asymmetry Off";
}
std::string SlitName(const ProfileOptions& o) {
    return o.fixed_slit ? "Fixed Slit" : "Variable Slit";
}
std::string DisplayName(const ProfileOptions& o) { return o.profile_display ? "Profile" : "Lines"; }

// The value of a window limit as its button shows it: 2 decimals, one trailing blank.
std::string WindowValueText(float degrees) { return RealToTextSp(degrees, 5, 2); }

// A light-cyan button of the strip or the row.
void CyanButton(Canvas& c, int x, int y, int w, int h) { ShadowPanel(c, x, y, w, h, 1, 11, 3); }

// Vertical caption of a strip button, centred between y1 and y2 inside the 12-pixel button.
void StripCaption(Canvas& c, int y1, int y2, const std::string& caption) {
    CentredVertText(c, -5, y1, y2, 11, caption);
}

// Horizontal caption of a row button, centred between x1 and x2.
void RowCaption(Canvas& c, int x1, int x2, const std::string& caption) {
    CentredShadowText(c, x1, x2, 312, 11, caption);
}

// A grey button of the options panel with its caption.
void OptionButton(Canvas& c, int y, const std::string& name) {
    ShadowPanel(c, 13, y, 200, 15, 1, 7, 8);
    CentredShadowText(c, 13, 213, y + 4, 7, name);
}

// A sunken value field; the caption (with its value) when it is not empty.
void ValueField(Canvas& c, int x, int y, int w, int tx, const std::string& caption) {
    GreyPanel(c, x, y, w, 15, 0, 7);
    if (!caption.empty()) ShadowText(c, tx, y + 4, 7, caption);
}

} // namespace

// Codes 1 to 4 have names; any other code gives the empty string, so the button is drawn without a
// caption.
std::string ProfileFunctionName(int function) {
    switch (function) {
    case 1: return "Gaussian";
    case 2: return "Lorentzian";
    case 3: return "Pseudo-Voigt";
    case 4: return "Bi-Gaussian";
    default: return "";
    }
}

// Mode 4 is built from "2" and the theta glyph rather than spelled out.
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

// The caption area is filled before writing, so "Lines" does not leave letters of the longer
// "Profile" behind. The bounds 93 to 256 are those of the strip button drawn at y 93 with height
// 163.
void DrawDisplayCaption(Canvas& c, const ProfileOptions& options) {
    FillBar(c, 4, 100, 13, 250, 3);
    StripCaption(c, 93, 256, DisplayName(options));
}

// The bounds 409 to 581 are those of the label button drawn at x 409 with width 172 in the row.
void DrawLabelModeCaption(Canvas& c, const ProfileOptions& options) {
    FillBar(c, 415, 311, 570, 320, 3);
    RowCaption(c, 409, 581, LabelModeName(options.label_mode));
}

// The four option buttons stand 20 pixels apart at y 350, 370, 390 and 410, on the same rows as
// the value fields beside them.
void DrawProfileFunctionButton(Canvas& c, const ProfileOptions& options) {
    OptionButton(c, 350, ProfileFunctionName(options.profile_function));
}
void DrawAsymmetryButton(Canvas& c, const ProfileOptions& options) {
    OptionButton(c, 370, AsymmetryName(options));
}
void DrawSlitButton(Canvas& c, const ProfileOptions& options) {
    OptionButton(c, 390, SlitName(options));
}
void DrawFwhmButton(Canvas& c, const ProfileOptions& options) {
    OptionButton(c, 410, FwhmModeName(options.fwhm_mode));
}

// The value appears only for the pseudo-Voigt function (3). For any other function the field is
// drawn empty, which covers a value left from before.
void DrawLorentzField(Canvas& c, const ProfileOptions& options) {
    ValueField(c, 220, 350, 185, 230,
               options.profile_function == 3 ? "L = " + RealToText(options.eta, 4, 3) : "");
}

void DrawAsymmetryField(Canvas& c, const ProfileOptions& options) {
    ValueField(c, 220, 370, 185, 230,
               options.asymmetry_on ? "A = " + RealToText(options.asymmetry, 4, 3) : "");
}

// The whole row is cleared first because each mode splits it differently: mode 1 uses one field
// from 220 to 405, mode 2 uses 220 to 310 and 315 to 405, and mode 3 uses 220, 282 and 344 with
// widths 60, 60 and 61. A switch of mode therefore leaves no field edges behind.
void DrawFwhmFields(Canvas& c, const ProfileOptions& p) {
    FillBar(c, 220, 410, 415, 426, 8);
    switch (p.fwhm_mode) {
    case 1: ValueField(c, 220, 410, 185, 230, "C = " + RealToText(p.fwhm_constant, 4, 3)); break;
    case 2:
        ValueField(c, 220, 410, 90, 230, "C = " + RealToText(p.reference_fwhm, 4, 3));
        ValueField(c, 315, 410, 90, 322, "2" + Theta + " = " + RealToText(p.reference_angle, 3, 2));
        break;
    case 3:
        ValueField(c, 220, 410, 60, 223, "U=" + RealToText(p.u, 1, 3));
        ValueField(c, 282, 410, 60, 285, "V=" + RealToText(p.v, 1, 3));
        ValueField(c, 344, 410, 61, 347, "W=" + RealToText(p.w, 1, 3));
        break;
    default: break;
    }
}

// The boxes 105 to 165 and 205 to 265 lie inside the buttons at 69 and 169, to the right of the
// "2θ1: " and "2θ2: " prefixes. Only the numbers are rewritten, with the same 5.2 format that
// DrawDiffractogramControls uses.
void DrawWindowValueBoxes(Canvas& c, const ProfileOptions& options) {
    FillBar(c, 105, 311, 165, 320, 3);
    ShadowText(c, 115, 312, 11, WindowValueText(options.window_start));
    FillBar(c, 205, 311, 265, 320, 3);
    ShadowText(c, 215, 312, 11, WindowValueText(options.window_end));
}

void DrawDiffractogramControls(Canvas& c, const ProfileOptions& p) {
    FillBar(c, 425, 315, 635, 345, 8);

    // The strip's three buttons join edge to edge (43 to 93, 93 to 256, 256 to 306); the row's
    // buttons likewise run without gaps from 19 to 631.
    CyanButton(c, 3, 43, 12, 50);
    StripCaption(c, 43, 93, RightArrow);
    CyanButton(c, 3, 93, 12, 163);
    StripCaption(c, 93, 256, DisplayName(p));
    CyanButton(c, 3, 256, 12, 50);
    StripCaption(c, 256, 306, LeftArrow);

    CyanButton(c, 19, 310, 50, 12);
    RowCaption(c, 19, 69, LeftArrow);
    CyanButton(c, 69, 310, 100, 12);
    ShadowText(c, 75, 312, 11, "2" + Theta + "1: " + RealToTextSp(p.window_start, 5, 2));
    CyanButton(c, 169, 310, 100, 12);
    ShadowText(c, 175, 312, 11, "2" + Theta + "2: " + RealToTextSp(p.window_end, 5, 2));
    CyanButton(c, 269, 310, 70, 12);
    RowCaption(c, 269, 339, RightArrow + " " + LeftArrow);
    CyanButton(c, 339, 310, 70, 12);
    RowCaption(c, 339, 409, LeftArrow + " " + RightArrow);
    CyanButton(c, 409, 310, 172, 12);
    RowCaption(c, 409, 581, LabelModeName(p.label_mode));
    CyanButton(c, 581, 310, 50, 12);
    RowCaption(c, 581, 631, RightArrow);

    Bevel(c, 3, 335, 415, 100, 7, 0);
    // The grey bar crosses the bevel's top edge at y 335, and the title is written centred on it
    // at y 332.
    FillBar(c, 140, 330, 280, 342, 8);
    CentredShadowText(c, 3, 415, 332, 14, "Profile Options");

    DrawProfileFunctionButton(c, p);
    DrawAsymmetryButton(c, p);
    DrawSlitButton(c, p);
    DrawFwhmButton(c, p);

    // The "Execute Changes" bevel sits on the slit row, where there is no value field.
    Bevel(c, 220, 390, 185, 15, 7, 0);
    CentredShadowText(c, 220, 405, 394, 3, "Execute Changes");

    // The fields are drawn after the buttons and the bevel, each from the options alone, so their
    // order among themselves does not matter.
    DrawLorentzField(c, p);
    DrawAsymmetryField(c, p);
    DrawFwhmFields(c, p);
}

} // namespace lambro
