/*
 * Ties the powder views to the program state. ComputeCurrentPowderLines computes the lines from
 * Experiment.Reflections, stores them in Simulation.SpotList and marks them valid.
 * RedrawDiffractogram recomputes them first when a full redraw finds them invalid. It then draws
 * through hooks that point back at this file's status and value-box routines, and writes the
 * pattern ASCII file from the same spot list and ProfileBuffer.
 */
#include "ui/powder_view_state.h"

#include "base/text_format.h"
#include "patterns/diffractogram.h"
#include "patterns/pattern_ascii_file.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/message_boxes.h"
#include "ui/simulation_layout.h"
#include "ui/toolkit.h"

namespace lambro {

namespace {

// The value of a window limit as its button shows it: 2 decimals, one trailing blank.
std::string WindowValueText(float degrees) { return RealToTextSp(degrees, 5, 2); }

} // namespace

PowderLines ComputeCurrentPowderLines() {
    ShowStatus("Calculating Powder Intensities!");
    PowderLines powder = ComputePowderLines(Experiment.Reflections, Experiment.Settings,
                                            Simulation.Options.DebyeSymmetric);
    // A non-empty full_message means the line store filled up; the lines computed so far are still
    // stored and marked valid.
    if (!powder.lines.full_message.empty()) ShowError(powder.lines.full_message);
    Simulation.SpotList = powder.lines;
    Simulation.PowderLinesValid = true;
    HideStatus();
    return powder;
}

void DrawWindowValueBoxes() {
    // The caller's viewport is saved so this routine can be called as a hook from inside the
    // diffractogram drawing without disturbing it.
    const Viewport before = GetViewport();
    SetWorkViewport();
    {
        CursorHidden hidden;
        FillBar(105, 311, 165, 320, 3);
        // Each box is refilled before its value is written, so a shorter value leaves no digits of
        // the previous one.
        ShadowText(115, 312, 11, WindowValueText(ProfileBuffer.window_start));
        FillBar(205, 311, 265, 320, 3);
        ShadowText(215, 312, 11, WindowValueText(ProfileBuffer.window_end));
    }
    SetViewport(before.x1, before.y1, before.x2, before.y2, before.clip);
}

void RedrawDiffractogram(bool full) {
    // A partial redraw never recomputes the lines; it uses whatever Simulation.SpotList holds.
    if (full && !Simulation.PowderLinesValid) ComputeCurrentPowderLines();
    DiffractogramHooks hooks;
    hooks.refresh_window_boxes = DrawWindowValueBoxes;
    hooks.show_status = ShowStatus;
    hooks.hide_status = HideStatus;
    hooks.pause = PauseSecond;
    {
        // The pointer stays hidden for the drawing and the ScreenChanged notice, and is shown
        // again when this scope ends.
        CursorHidden hidden;
        DrawDiffractogram(full, Simulation.SpotList, ProfileBuffer, Screen(), hooks);
        ScreenChanged();
    }
    SetWorkViewport();
    // The ASCII file is written on every redraw, full or not.
    const Outcome written = WritePatternAsciiFile(
        DiffractogramAsciiLines(Simulation.SpotList, ProfileBuffer, Crystal.CellFileName));
    if (!written.ok()) ShowError(written.failure);
}

} // namespace lambro
