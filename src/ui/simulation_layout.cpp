#include "ui/simulation_layout.h"

#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "patterns/profile_buffer.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/hit_areas.h"
#include "ui/mouse.h"
#include "ui/settings_hotspots.h"
#include "ui/toolkit.h"

#include <cmath>

namespace lambro {

namespace {

// One hotspot of the diffractogram controls: inclusive screen ranges, and the FWHM mode in
// which it exists (0: in every mode).
struct ControlHotspot {
    int code;
    int x1, x2, y1, y2;
    int fwhm_mode;
};

constexpr ControlHotspot DiffractogramHotspots[] = {
    {20, 1, 14, 69, 116, 0},     {21, 1, 14, 119, 279, 0},    {22, 1, 14, 282, 330, 0},
    {23, 20, 67, 336, 349, 0},   {24, 70, 167, 336, 349, 0},  {25, 170, 267, 336, 349, 0},
    {26, 270, 337, 336, 349, 0}, {27, 340, 407, 336, 349, 0}, {28, 410, 579, 336, 349, 0},
    {29, 582, 629, 336, 349, 0}, {31, 14, 212, 376, 389, 0},  {32, 14, 212, 396, 409, 0},
    {33, 14, 212, 416, 429, 0},  {34, 14, 212, 436, 449, 0},  {35, 14, 212, 456, 469, 0},
    {41, 221, 404, 376, 389, 0}, {42, 221, 404, 396, 409, 0}, {43, 221, 404, 416, 429, 0},
    {44, 221, 404, 456, 469, 0}, {51, 221, 404, 436, 449, 1}, {52, 221, 307, 436, 449, 2},
    {53, 316, 404, 436, 449, 2}, {54, 221, 278, 436, 449, 3}, {55, 284, 339, 436, 449, 3},
    {56, 346, 404, 436, 449, 3},
};

// The part of the cell file name after its first "\" and before its first ".".
std::string StatusCellName(const std::string& cellFileName) {
    std::size_t slash = cellFileName.find('\\');
    std::string name = slash == std::string::npos ? cellFileName : cellFileName.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

// The orientation field: the method's orientation text, or the powder view.
std::string StatusOrientation(int method) {
    const ExperimentSettings& s = Experiment.Settings;
    switch (method) {
    case LaueMethod: return s.laue_orient_s;
    case PowderMethod:
        return ProfileBuffer.view_mode == PowderViewDiffractogram ? "diffractog." : "DebyeSherrer";
    case WeissenbergMethod: return s.weiss_orient_s;
    case PrecessionMethod: return s.prec_orient_s;
    default: return "";
    }
}

// Black ticks under a panel at (x, y) of w x h, one per centimetre, a second pixel every 5.
void DrawScaleTicks(int x, int y, int w, int h) {
    const float c = Experiment.Settings.centimeter;
    const int n = c > 0 ? static_cast<int>(std::trunc(w / c)) : 0;
    for (int i = 0; i <= n; ++i) {
        const int tx = x + RoundHalfEven(i * c) + 1;
        PutPixel(tx, y + h + 1, 0);
        if (i % 5 == 0) PutPixel(tx, y + h, 0);
    }
}

} // namespace

void SetWorkViewport() { SetViewport(0, 25, 639, 479, true); }

void ClearWorkArea() { FillGreyBar(0, 1, 639, 451); }

void DrawMenuBar() {
    CursorHidden hidden;
    for (int i = 0; i < 8; ++i) {
        ShadowPanel(10 + 77 * i, 18, 75, 15, 1, 11, 3);
        CentredShadowText(10 + 77 * i, 87 + 77 * i, 22, 11, MenuBarCaptions[i]);
    }
}

void DrawIndexingTag(bool on) {
    CursorHidden hidden;
    FillBar(242, 19, 314, 31, on ? 4 : 3);
    CentredShadowText(241, 318, 22, on ? 12 : 11, "indexing");
}

std::string StatusMethodName(int method) {
    switch (method) {
    case LaueMethod: return "Laue";
    case PowderMethod: return "Powder";
    case WeissenbergMethod: return "Weissenberg";
    case RotationMethod: return "Rotation";
    case PrecessionMethod: return "Precession";
    default: return "";
    }
}

void DrawStatusLine() {
    CursorHidden hidden;
    const int method = Simulation.Method;
    std::string name = StatusMethodName(method);
    if (method == LaueMethod) name += Simulation.Options.LaueTransmission ? " [T]" : " [B]";
    GreyPanel(10, 0, 100, 14, 0, 7);
    CentredShadowText(10, 110, 4, 13, name);
    GreyPanel(115, 0, 75, 14, 0, 7);
    CentredShadowText(115, 190, 4, 13, StatusCellName(Crystal.CellFileName));
    GreyPanel(195, 0, 85, 14, 0, 7);
    ShadowText(200, 4, 7, "ref: " + IntToTextSp(static_cast<int>(Experiment.Reflections.size())));
    GreyPanel(285, 0, 100, 14, 0, 7);
    CentredShadowText(285, 385, 4, 13, TrimBlanks(StatusOrientation(method)));
    GreyPanel(390, 0, 75, 14, 0, 7);
    ShadowText(395, 4, 7, "d-value");
    GreyPanel(470, 0, 80, 14, 0, 7);
    ShadowText(475, 4, 7, "theta");
    GreyPanel(555, 0, 70, 14, 0, 7);
    ShadowText(560, 4, 7, "Int [%]");
}

void DrawPatternPanel(int method) {
    const bool reversed = Simulation.Options.ReverseColours;
    const int background = reversed ? 15 : 0;
    Simulation.Options.PatternColour = reversed ? 0 : 15;
    SetWorkViewport();
    {
        CursorHidden hidden;
        if (method != PowderMethod) {
            RaisedBox(20, 45, 600, 400, background, 0, 7, 0, "");
            DrawScaleTicks(20, 45, 600, 400);
        } else if (ProfileBuffer.view_mode == PowderViewFilm) {
            RaisedBox(20, 45, 600, 80, background, 0, 7, 0, "");
            DrawScaleTicks(20, 45, 600, 80);
        } else {
            RaisedBox(20, 45, 610, 260, 0, 0, 7, 0, "");
        }
    }
    DrawStatusLine();
}

void SetPatternViewport(int method) {
    if (method == PowderMethod)
        SetViewport(22, 72, 618, 148, true);
    else
        SetViewport(22, 72, 618, 468, true);
}

void DrawSimulationScreen() {
    ClearWorkArea();
    DrawMenuBar();
    DrawStatusLine();
    if (Simulation.Method != PowderMethod) DrawPatternPanel(Simulation.Method);
}

int HotspotCode(int screen, int x, int y) {
    int code = 0;
    if (screen == SettingsScreen)
        return SettingsHotspotCode(x, y, Experiment.Settings.with_intensity);
    if (screen == DiffractogramScreen && ProfileBuffer.diffractogram_shown) {
        for (const ControlHotspot& h : DiffractogramHotspots) {
            if (h.fwhm_mode != 0 && h.fwhm_mode != ProfileBuffer.fwhm_mode) continue;
            if (Within(x, y, h.x1, h.x2, h.y1, h.y2)) code = h.code;
        }
    }
    if (y >= 1 && y <= 24) code = 222;
    return code;
}

} // namespace lambro
