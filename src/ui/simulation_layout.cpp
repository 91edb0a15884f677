/*
 * Screen helpers for the simulation screens. They set the work and pattern viewports, clear or
 * redraw parts of the shared Screen(), and map a click to a hotspot code for each screen. The
 * helpers that draw directly hold a CursorHidden for their whole scope. Those that repaint the
 * work area or status line call ScreenChanged afterwards.
 */
#include "ui/simulation_layout.h"

#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "patterns/profile_buffer.h"
#include "patterns/simulation_frame.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/diffractogram_controls.h"
#include "ui/mouse.h"
#include "ui/screen_pattern.h"
#include "ui/settings_hotspots.h"
#include "ui/toolkit.h"

namespace lambro {

void SetWorkViewport() { SetViewport(0, 25, 639, 479, true); }

void ClearWorkArea() {
    CursorHidden hidden;
    ClearWorkArea(Screen());
    ScreenChanged();
}

void DrawIndexingTag(bool on) {
    CursorHidden hidden;
    FillBar(242, 19, 314, 31, on ? 4 : 3);
    CentredShadowText(241, 318, 22, on ? 12 : 11, "indexing");
}

void DrawStatusLine() {
    CursorHidden hidden;
    DrawStatusLine(Screen(), CurrentStatusLineTexts());
    ScreenChanged();
}

void DrawPatternPanel(int method) {
    DrawCurrentPatternPanel(Screen(), method, ScreenPatternHooks());
}

void SetPatternViewport(int method) {
    // The powder method's pattern viewport ends at y 148; every other method's runs down to y 468.
    if (method == PowderMethod)
        SetViewport(22, 72, 618, 148, true);
    else
        SetViewport(22, 72, 618, 468, true);
}

void DrawSimulationScreen() { DrawPatternScreen(Screen(), ScreenPatternHooks()); }

int HotspotCode(int screen, int x, int y) {
    int code = 0;
    // The settings screen is delegated whole, including its own title bar rule.
    if (screen == SettingsScreen)
        return SettingsHotspotCode(x, y, Experiment.Settings.with_intensity);
    // Diffractogram hotspots count only while the diffractogram is shown; every other screen
    // yields 0 apart from the title bar.
    if (screen == DiffractogramScreen && ProfileBuffer.view.diffractogram_shown)
        code = DiffractogramHotspotCode(x, y);
    // 222 is HotTitleBar's value, and it overrides any diffractogram code.
    if (y >= 1 && y <= 24) code = 222;
    return code;
}

} // namespace lambro
