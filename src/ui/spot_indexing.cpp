#include "ui/spot_indexing.h"

#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "patterns/powder_lines.h"
#include "patterns/spot_search.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/simulation_layout.h"
#include "ui/toolkit.h"

namespace lambro {

namespace {

// The factor that turns the stored Bragg angle into degrees for the status line.
constexpr double RadiansPerDegree = 0.01745329252;

SpotInfo InfoOf(const Spot& s) {
    SpotInfo info;
    info.x = s.x;
    info.y = s.y;
    info.h = s.h;
    info.k = s.k;
    info.l = s.l;
    info.intensity = s.intensity;
    info.theta = s.theta;
    info.d = s.d;
    return info;
}

// A click at screen (x, y) on a photograph: the nearest spot, with the pointer moved onto it.
bool IndexSpot(int x, int y, SpotInfo& info) {
    const int found = NearestSpot(Simulation.SpotList, x - 20, y - 70);
    if (found < 0) return false;
    info = InfoOf(Simulation.SpotList.spots[static_cast<std::size_t>(found)]);
    MouseMoveTo(info.x + 21, info.y + 72);
    return true;
}

// A click at screen x on the film strip: the nearest hole, the line of its side nearest to
// the distance from it, and green circles of that line around the hole (and its partner in
// the Symmetric mounting) that stay on the film.
bool IndexFilmLine(int x, SpotInfo& info) {
    const FilmHoles holes = PowderFilmHoles(Simulation.Options.DebyeSymmetric);
    const FilmLineHit hit = NearestFilmLine(Simulation.SpotList, holes, x - 20);
    if (hit.line < 0) return false;
    info = InfoOf(Simulation.SpotList.spots[static_cast<std::size_t>(hit.line)]);
    CursorHidden hidden;
    SetColour(10);
    SetLineThickness(1);
    const auto ring = [&](int side) {
        const FilmHole& hole = holes.side[static_cast<std::size_t>(side)];
        Circle(hole.x, hole.y, info.x);
    };
    ring(hit.hole);
    if (holes.symmetric && hit.hole == BackSide) ring(SecondBackSide);
    if (holes.symmetric && hit.hole == SecondBackSide) ring(BackSide);
    return true;
}

// One click of the indexing mode; false when it ends the mode.
bool IndexingStep() {
    PauseSecond();
    SetPatternViewport(Simulation.Method);
    int x = 0, y = 0, buttons = 0;
    WaitClick(x, y, buttons);
    if (buttons != 1) {
        SetWorkViewport();
        return false;
    }
    SpotInfo info;
    const bool found =
        Simulation.Method == PowderMethod ? IndexFilmLine(x, info) : IndexSpot(x, y, info);
    SetWorkViewport();
    if (found)
        ShowSpotInfo(info);
    else
        Beep();
    return true;
}

} // namespace

void InvertPattern(int method) {
    Simulation.Options.ReverseColours = !Simulation.Options.ReverseColours;
    int w = 596, h = 396;
    if (method == PowderMethod) {
        w = ProfileBuffer.view.diffractogram_shown ? 606 : 596;
        h = ProfileBuffer.view.diffractogram_shown ? 256 : 76;
    }
    // One capture holds at most 64 KB: the area goes in two halves.
    const int half = RoundHalfEven(h / 2.0);
    SaveRegion(22, 47, 22 + w, 47 + half - 1, 1);
    RestoreRegionInverted(22, 47);
    SaveRegion(22, 47 + half, 22 + w, 47 + h, 1);
    RestoreRegionInverted(22, 47 + half);
}

void ShowSpotInfo(const SpotInfo& info) {
    CursorHidden hidden;
    GreyPanel(285, 0, 100, 14, 0, 7);
    CentredShadowText(285, 385, 4, 12,
                      IntToTextSp(info.h) + IntToTextSp(info.k) + IntToTextSp(info.l));
    GreyPanel(390, 0, 75, 14, 0, 7);
    ShadowText(395, 4, 7, "d");
    ShadowText(410, 4, 12, RealToTextSp(info.d, 6, 3));
    GreyPanel(470, 0, 80, 14, 0, 7);
    ShadowText(475, 4, 7, "th");
    ShadowText(498, 4, 12, RealToTextSp(info.theta / RadiansPerDegree, 6, 3));
    GreyPanel(555, 0, 70, 14, 0, 7);
    ShadowText(560, 4, 7, "I%");
    ShadowText(586, 4, 12, IntToTextSp(info.intensity));
}

void IndexingMode() {
    MouseHide();
    if (Simulation.Method == PowderMethod)
        MouseLimit(20, 620, 109, 109); // along the film's row of holes
    else
        MouseLimit(20, 620, 70, 470);
    MouseShow();
    while (IndexingStep()) {
    }
    MouseFullRange();
    DrawIndexingTag(false);
}

} // namespace lambro
