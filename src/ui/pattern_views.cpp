/*
 * Turns the program state into photographs on the screen and on the PostScript page. Each view
 * computes its pattern from the current structure, reflections, settings and options, reports a
 * full spot store, draws with the pointer hidden, then moves the spots into Simulation.SpotList;
 * the Laue view also writes its ASCII file from that list. Page framing is separate:
 * DrawPhotographWithPage brackets a view between BeginPatternPage and EndPatternPage, and
 * WriteDiffractogramPage frames the powder profile from what the state already holds. Failures go
 * only to the notice passed in.
 */
#include "ui/pattern_views.h"

#include "diffraction/diffraction_method.h"
#include "patterns/diffractogram.h"
#include "patterns/laue_pattern.h"
#include "patterns/layer_patterns.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/message_boxes.h"
#include "ui/simulation_layout.h"
#include "ui/toolkit.h"

#include <utility>

namespace lambro {

namespace {

// The structure the photographs are computed for (an empty lattice while none is loaded).
const CrystalStructure& CurrentStructure() {
    // Static, so the returned reference outlives the call even while no structure is loaded.
    static const CrystalStructure none;
    return Crystal.Structure ? *Crystal.Structure : none;
}

void Report(const ViewNotice& notice, const Outcome& outcome) {
    // A null notice silences failures, and a success reports nothing.
    if (!outcome.ok() && notice) notice(outcome.failure);
}

// The store-full message of a computation, once.
void ReportFullStore(const ViewNotice& notice, const SpotListRecord& spots) {
    // Called before drawing begins, so the message appears before the photograph is drawn.
    if (!spots.full_message.empty() && notice) notice(spots.full_message);
}

} // namespace

void ShowNoticeInErrorBox(const std::string& message) { ShowError(message); }

PsPageContext CurrentPageContext() {
    PsPageContext page;
    page.ps_file_name = Simulation.PostScriptFileName;
    page.method = Simulation.Method;
    page.display_mode = ProfileBuffer.view_mode;
    page.tt_start = ProfileBuffer.window_start;
    page.tt_end = ProfileBuffer.window_end;
    page.cell_file_name = Crystal.CellFileName;
    return page;
}

std::string PatternPageTitle(int method) {
    switch (method) {
    case LaueMethod:
        return Simulation.Options.LaueTransmission ? "Laue method (transmission)"
                                                   : "Laue method (backreflection)";
    case PowderMethod: return "Powder method (Debye-Sherrer)";
    case WeissenbergMethod: return "Weissenberg method";
    case PrecessionMethod: return "Precession method";
    default: return "";
    }
}

void BeginPatternPage(int method, const ViewNotice& notice) {
    Report(notice, PsBeginPage(Simulation.PostScript, CurrentPageContext(), method,
                               PatternPageTitle(method)));
}

void EndPatternPage(const ViewNotice& notice) {
    Report(notice, PsEndPage(Simulation.PostScript, CurrentPageContext()));
}

void DrawLaueView(const ViewNotice& notice) {
    DrawPatternPanel(LaueMethod);
    LauePattern pattern = ComputeLauePattern(CurrentStructure(), Experiment.Reflections,
                                             Experiment.Settings, Simulation.Options);
    ReportFullStore(notice, pattern.spots);
    {
        CursorHidden hidden;
        DrawLauePattern(pattern, Simulation.Options, Experiment.Settings, Screen(),
                        Simulation.PostScript);
        // Resetting the viewport inside the block restores the work viewport before the pointer
        // shows again.
        SetWorkViewport();
    }
    // The move comes after drawing, which reads pattern.spots; pattern is not used afterwards.
    Simulation.SpotList = std::move(pattern.spots);
    // Writes from the stored list, so the file holds the same spots as the screen.
    Report(notice, WriteLaueAsciiFile(Crystal.CellFileName, Simulation.SpotList));
}

void DrawPrecessionView(const ViewNotice& notice) {
    DrawPatternPanel(PrecessionMethod);
    PrecessionPattern pattern = ComputePrecessionPattern(CurrentStructure(), Experiment.Reflections,
                                                         Experiment.Settings, Simulation.Options);
    ReportFullStore(notice, pattern.spots);
    {
        CursorHidden hidden;
        DrawPrecessionPattern(pattern, Simulation.Options, Experiment.Settings, Screen(),
                              Simulation.PostScript);
        SetWorkViewport();
    }
    Simulation.SpotList = std::move(pattern.spots);
}

void DrawWeissenbergView(const ViewNotice& notice) {
    DrawPatternPanel(WeissenbergMethod);
    WeissenbergPattern pattern = ComputeWeissenbergPattern(
        CurrentStructure(), Experiment.Reflections, Experiment.Settings, Simulation.Options);
    ReportFullStore(notice, pattern.spots);
    {
        CursorHidden hidden;
        DrawWeissenbergPattern(pattern, Simulation.Options, Experiment.Settings, Screen(),
                               Simulation.PostScript);
        SetWorkViewport();
    }
    Simulation.SpotList = std::move(pattern.spots);
}

void DrawPhotographWithPage(int method, const ViewNotice& notice) {
    void (*view)(const ViewNotice&) = nullptr;
    switch (method) {
    case LaueMethod: view = DrawLaueView; break;
    case WeissenbergMethod: view = DrawWeissenbergView; break;
    case PrecessionMethod: view = DrawPrecessionView; break;
    // Methods without a view return before a page is opened, so no empty page is written.
    default: return;
    }
    BeginPatternPage(method, notice);
    view(notice);
    EndPatternPage(notice);
}

void WriteDiffractogramPage(const ViewNotice& notice) {
    // Uses its own title rather than PatternPageTitle(PowderMethod). EndPatternPage runs whatever
    // the outcome of the opening.
    Report(notice, PsBeginPage(Simulation.PostScript, CurrentPageContext(), PowderMethod,
                               "Powder method (Diffractogram)"));
    // Draws whatever Simulation.SpotList and ProfileBuffer hold, so the powder lines must have
    // been computed first.
    DiffractogramToPostScript(Simulation.SpotList, ProfileBuffer, Simulation.PostScript);
    EndPatternPage(notice);
}

} // namespace lambro
