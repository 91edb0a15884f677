#include "state/current_pattern.h"

#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "output/pdf_page.h"
#include "output/powder_exports.h"
#include "output/reflection_report.h"
#include "output/three_d_file.h"
#include "patterns/debye_film.h"
#include "patterns/diffractogram.h"
#include "patterns/diffractogram_panel.h"
#include "patterns/exact_line_profiles.h"
#include "patterns/exact_powder_lines.h"
#include "patterns/laue_pattern.h"
#include "patterns/layer_patterns.h"
#include "patterns/line_profiles.h"
#include "patterns/pattern_ascii_file.h"
#include "patterns/powder_canvas.h"
#include "platform/canvas_png.h"
#include "platform/dos_files.h"
#include "state/current_measurement.h"
#include "state/current_photograph.h"
#include "state/current_reflections.h"
#include "state/current_turn.h"
#include "state/program_state.h"

#include <utility>

namespace lambro {

namespace {

// A page title with the intensity model named when it is not the classic one
// ("Weissenberg method, exact intensities").
std::string WithIntensityModel(const std::string& title) {
    if (Experiment.Model == IntensityModel::Classic) return title;
    return title + ", " + IntensityModelName(Experiment.Model) + " intensities";
}

// The name of a method in the status line: "Laue", "Powder", "Weissenberg", "Rotation",
// "Precession"; "" for other codes.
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

// What the page frame reads of the program state.
PsPageContext CurrentPageContext() {
    PsPageContext page;
    page.ps_file_name = Simulation.PostScriptFileName;
    page.method = Simulation.Method;
    page.display_mode = ProfileBuffer.view.view_mode;
    page.tt_start = ProfileBuffer.options.window_start;
    page.tt_end = ProfileBuffer.options.window_end;
    page.cell_file_name = Crystal.CellFileName;
    return page;
}

// The page title of the method: "Laue method (transmission)" or "Laue method
// (backreflection)", "Powder method (Debye-Sherrer)", "Weissenberg method", "Precession
// method" (WithIntensityModel); "" for other methods.
std::string PatternPageTitle(int method) {
    switch (method) {
    case LaueMethod:
        return WithIntensityModel(Simulation.Options.LaueTransmission
                                      ? "Laue method (transmission)"
                                      : "Laue method (backreflection)");
    case PowderMethod: return WithIntensityModel("Powder method (Debye-Sherrer)");
    case WeissenbergMethod: return WithIntensityModel("Weissenberg method");
    case PrecessionMethod: return WithIntensityModel("Precession method");
    default: return "";
    }
}

// The structure the patterns are computed for (an empty lattice while none is loaded).
const CrystalStructure& CurrentStructure() {
    static const CrystalStructure none;
    return Crystal.Structure ? *Crystal.Structure : none;
}

void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

// The pointer is hidden while the canvas is drawn on.
struct PointerHidden {
    explicit PointerHidden(const PatternHooks& hooks) : hooks_(hooks) { Call(hooks_.hide_pointer); }
    ~PointerHidden() { Call(hooks_.show_pointer); }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;

  private:
    const PatternHooks& hooks_;
};

void Note(PatternReport& report, const PatternHooks& hooks, const std::string& message) {
    if (message.empty()) return;
    report.notes.push_back(message);
    if (hooks.tell) hooks.tell(message);
}

void Failure(PatternReport& report, const PatternHooks& hooks, const std::string& message) {
    report.failures.push_back(message);
    if (hooks.tell) hooks.tell(message);
}

// A write that names its file in the report when it succeeded, and its failure otherwise.
void Written(PatternReport& report, const PatternHooks& hooks, const Outcome& outcome,
             const std::string& file) {
    if (outcome.ok())
        report.written.push_back(file);
    else
        Failure(report, hooks, outcome.failure);
}

void ShowStatus(const PatternHooks& hooks, const std::string& status) {
    if (hooks.show_status) hooks.show_status(status);
}

// The part of the cell file name after its first "\" and before its first ".".
std::string StatusCellName(const std::string& cellFileName) {
    std::size_t slash = cellFileName.find('\\');
    std::string name = slash == std::string::npos ? cellFileName : cellFileName.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

// The orientation field: the method's orientation text (for a turned crystal the direction
// now along its axis), or the powder view.
std::string StatusOrientation(int method) {
    const ExperimentSettings& s = Experiment.Settings;
    if (std::string turned = TurnedAxisText(method); !turned.empty()) return turned;
    switch (method) {
    case LaueMethod: return s.laue_orient_s;
    case PowderMethod:
        return ProfileBuffer.view.view_mode == PowderViewDiffractogram ? "diffractog."
                                                                       : "DebyeSherrer";
    case WeissenbergMethod: return s.weiss_orient_s;
    case PrecessionMethod: return s.prec_orient_s;
    default: return "";
    }
}

void DrawCurrentStatusLine(Canvas& c, const PatternHooks& hooks) {
    PointerHidden hidden(hooks);
    DrawStatusLine(c, CurrentStatusLineTexts());
}

Outcome BeginPage(int method, const std::string& title) {
    return PsBeginPage(Simulation.PostScript, CurrentPageContext(), method, title);
}

// Opens the page of the method under the current page name; the failure is reported.
void BeginPatternPage(PatternReport& report, const PatternHooks& hooks, int method) {
    const Outcome opened = BeginPage(method, PatternPageTitle(method));
    if (!opened.ok()) Failure(report, hooks, opened.failure);
}

// Closes the page; the page is named in the report when it was written.
void EndPatternPage(PatternReport& report, const PatternHooks& hooks) {
    const bool open = Simulation.PostScript.out != nullptr;
    const Outcome closed = PsEndPage(Simulation.PostScript, CurrentPageContext());
    if (open) Written(report, hooks, closed, "PS\\" + Simulation.PostScriptFileName);
}

// ---- The views ------------------------------------------------------------------------------

// A photograph computed for the current reflections, drawn on the canvas and the page with
// the pointer hidden, over the measured photograph of the method when one is shown; a full store is
// noted; the spots are kept in Simulation.SpotList.
template <typename Pattern>
void ShowPhotograph(Canvas& c, PatternReport& report, const PatternHooks& hooks, Pattern pattern,
                    void (*draw)(const Pattern&, const PatternOptions&, const ExperimentSettings&,
                                 Canvas&, PostScriptWriter&)) {
    Note(report, hooks, pattern.spots.full_message);
    {
        PointerHidden hidden(hooks);
        // A measured photograph lies under the spots, on the film and the page.
        DrawCurrentPhotograph(c, Simulation.Method);
        draw(pattern, Simulation.Options, Experiment.Settings, c, Simulation.PostScript);
        SetWorkingViewport(c);
    }
    Simulation.SpotList = std::move(pattern.spots);
    Simulation.PowderLinesFrom.reset(); // SpotList holds spots now
}

void RunLaue(Canvas& c, PatternReport& report, const PatternHooks& hooks) {
    DrawCurrentPatternPanel(c, LaueMethod, hooks);
    ShowPhotograph(c, report, hooks,
                   ComputeLauePattern(CurrentStructure(), Experiment.Reflections,
                                      Experiment.Settings, Simulation.Options),
                   DrawLauePattern);
    Written(report, hooks, WriteLaueAsciiFile(Crystal.CellFileName, Simulation.SpotList),
            PatternAsciiFile);
}

void RunPrecession(Canvas& c, PatternReport& report, const PatternHooks& hooks) {
    DrawCurrentPatternPanel(c, PrecessionMethod, hooks);
    ShowPhotograph(c, report, hooks,
                   ComputePrecessionPattern(CurrentStructure(), Experiment.Reflections,
                                            Experiment.Settings, Simulation.Options),
                   DrawPrecessionPattern);
}

void RunWeissenberg(Canvas& c, PatternReport& report, const PatternHooks& hooks) {
    DrawCurrentPatternPanel(c, WeissenbergMethod, hooks);
    ShowPhotograph(c, report, hooks,
                   ComputeWeissenbergPattern(CurrentStructure(), Experiment.Reflections,
                                             Experiment.Settings, Simulation.Options),
                   DrawWeissenbergPattern);
}

PowderLinesKey CurrentPowderLinesKey() {
    return {Experiment.ReflectionsSerial, Experiment.Settings, Experiment.Model,
            Simulation.Options.DebyeSymmetric};
}

// The powder lines of the current reflections with the holes of the mounting in force.
PowderLines CurrentPowderLines(PatternReport& report, const PatternHooks& hooks) {
    ShowStatus(hooks, "Calculating Powder Intensities!");
    PowderLines powder =
        ComputeModelPowderLines(Experiment.Reflections, Experiment.Settings,
                                Simulation.Options.DebyeSymmetric, Experiment.Model);
    Note(report, hooks, powder.lines.full_message);
    Simulation.SpotList = powder.lines;
    Simulation.PowderLinesFrom = CurrentPowderLinesKey();
    Simulation.PowderLinesSerial = NextSerial();
    Call(hooks.hide_status);
    return powder;
}

// The powder lines brought up to date: computed when SpotList holds others or none.
void UpdatePowderLines(PatternReport& report, const PatternHooks& hooks) {
    if (Simulation.PowderLinesFrom != CurrentPowderLinesKey()) CurrentPowderLines(report, hooks);
}

LineProfileKey CurrentLineProfileKey() {
    ProfileOptions shape = ProfileBuffer.options;
    const ProfileOptions drawing;
    shape.window_start = drawing.window_start;
    shape.window_end = drawing.window_end;
    shape.height_scale = drawing.height_scale;
    shape.label_mode = drawing.label_mode;
    shape.profile_display = drawing.profile_display;
    shape.label_minimum = drawing.label_minimum;
    return {Simulation.PowderLinesSerial, shape, Experiment.Model};
}

// The line profile of the powder lines (which must be current) brought up to date.
void UpdateLineProfile() {
    const LineProfileKey key = CurrentLineProfileKey();
    if (Simulation.ProfileFrom == key) return;
    ProfileBuffer.profile =
        ComputeModelLineProfiles(Simulation.SpotList, ProfileBuffer.options, Experiment.Model);
    Simulation.ProfileFrom = key;
    Simulation.ProfileSerial = NextSerial();
}

// The Debye-Scherrer film: the panel, the lines recomputed (the film always recomputes
// them), the rings, sticks and ruler on the canvas and into the page, the pattern file.
void RunDebyeFilm(Canvas& c, PatternReport& report, const PatternHooks& hooks) {
    ProfileBuffer.view.diffractogram_shown = 0;
    DrawCurrentPatternPanel(c, PowderMethod, hooks);
    const PowderLines powder = CurrentPowderLines(report, hooks);
    {
        PointerHidden hidden(hooks);
        DrawDebyeFilm(powder, Experiment.Settings, Simulation.Options, ProfileBuffer.options, c,
                      Simulation.PostScript);
    }
    SetWorkingViewport(c);
    Written(report, hooks, WritePatternAsciiFile(DebyeAsciiLines(powder, Crystal.CellFileName)),
            PatternAsciiFile);
}

void RunPhotograph(Canvas& c, PatternReport& report, const PatternHooks& hooks,
                   void (*view)(Canvas&, PatternReport&, const PatternHooks&)) {
    BeginPatternPage(report, hooks, Simulation.Method);
    view(c, report, hooks);
    EndPatternPage(report, hooks);
}

// The profile the PPF and 2TP files write: while the display shows Lines, the lines (when out
// of date) and the profile are computed and the display turns to Profile, as the user then
// sees it.
void ProfileForExport(PatternReport& report, const PatternHooks& hooks) {
    if (ProfileBuffer.options.profile_display) return;
    UpdatePowderLines(report, hooks);
    UpdateLineProfile();
    ProfileBuffer.options.profile_display = 1;
}

// The fit of a loaded measurement for the PPF file's comment; "" without one.
std::string CurrentFitNote() {
    if (!Measurement.Pattern || !CurrentFit().ok) return "";
    return Measurement.Pattern->name + " " + FitSummaryLine(CurrentFit());
}

} // namespace

void AddReport(PatternReport& into, PatternReport from) {
    for (std::string& s : from.written) into.written.push_back(std::move(s));
    for (std::string& s : from.notes) into.notes.push_back(std::move(s));
    for (std::string& s : from.failures) into.failures.push_back(std::move(s));
}

StatusLineTexts CurrentStatusLineTexts() {
    const int method = Simulation.Method;
    StatusLineTexts texts;
    texts.method = StatusMethodName(method);
    if (method == LaueMethod) texts.method += Simulation.Options.LaueTransmission ? " [T]" : " [B]";
    texts.cell = StatusCellName(Crystal.CellFileName);
    texts.reflections = static_cast<int>(Experiment.Reflections.size());
    texts.orientation = TrimBlanks(StatusOrientation(method));
    StatusMarks marks;
    marks.mirror = Simulation.Options.MirrorPattern;
    marks.zoom = Simulation.Options.PatternZoom;
    marks.reversed = Simulation.Options.ReverseColours;
    marks.label_minimum = ProfileBuffer.options.label_minimum;
    if (const std::optional<MeasuredPhotograph>* photo = PhotographSlotOf(method))
        marks.photograph = *photo && (*photo)->shown;
    texts.marks = StatusMarksText(marks);
    return texts;
}

void DrawCurrentPatternPanel(Canvas& c, int method, const PatternHooks& hooks) {
    const bool reversed = Simulation.Options.ReverseColours;
    Simulation.Options.PatternColour = reversed ? 0 : 15;
    {
        PointerHidden hidden(hooks);
        DrawPatternPanel(c, method, ProfileBuffer.view.view_mode, reversed,
                         Experiment.Settings.centimeter);
    }
    DrawCurrentStatusLine(c, hooks);
}

void DrawPatternScreen(Canvas& c, const PatternHooks& hooks) {
    SetWorkingViewport(c);
    {
        PointerHidden hidden(hooks);
        ClearWorkArea(c);
        DrawMenuBar(c);
    }
    DrawCurrentStatusLine(c, hooks);
    if (Simulation.Method != PowderMethod) DrawCurrentPatternPanel(c, Simulation.Method, hooks);
}

PatternReport RunCurrentPattern(Canvas& c, const PatternHooks& hooks) {
    PatternReport report;
    ReflectionProgress progress;
    progress.show_status = hooks.show_status;
    progress.hide_status = hooks.hide_status;
    progress.draw_reflection_graph = [&] { DrawCurrentStatusLine(c, hooks); };
    if (const Outcome updated = UpdateCurrentReflections(progress); !updated.ok()) {
        Failure(report, hooks, updated.failure);
        return report;
    }
    switch (Simulation.Method) {
    case PowderMethod: {
        const bool film = ProfileBuffer.view.view_mode == PowderViewFilm;
        if (film) BeginPatternPage(report, hooks, PowderMethod);
        AddReport(report, DrawCurrentPowderView(c, hooks));
        if (film) EndPatternPage(report, hooks);
        break;
    }
    case LaueMethod: RunPhotograph(c, report, hooks, RunLaue); break;
    case PrecessionMethod: RunPhotograph(c, report, hooks, RunPrecession); break;
    case WeissenbergMethod: RunPhotograph(c, report, hooks, RunWeissenberg); break;
    default: break;
    }
    return report;
}

PatternReport DrawCurrentPowderView(Canvas& c, const PatternHooks& hooks) {
    PatternReport report;
    SetWorkingViewport(c);
    if (ProfileBuffer.view.view_mode == PowderViewFilm) {
        RunDebyeFilm(c, report, hooks);
    } else if (ProfileBuffer.view.view_mode == PowderViewDiffractogram) {
        ProfileBuffer.view.diffractogram_shown = 1;
        {
            PointerHidden hidden(hooks);
            DrawDiffractogramControls(c, ProfileBuffer.options);
        }
        AddReport(report, RedrawCurrentDiffractogram(c, true, hooks));
    }
    SetWorkingViewport(c);
    return report;
}

void ForgetCurrentPowderLines() { Simulation.PowderLinesFrom.reset(); }

PatternReport RedrawCurrentDiffractogram(Canvas& c, bool full, const PatternHooks& hooks) {
    PatternReport report;
    if (full) UpdatePowderLines(report, hooks);
    DiffractogramHooks drawing;
    drawing.refresh_window_boxes = [&] {
        const Viewport before = c.viewport;
        SetWorkingViewport(c);
        {
            PointerHidden hidden(hooks);
            DrawWindowValueBoxes(c, ProfileBuffer.options);
        }
        SetViewport(c, before.x1, before.y1, before.x2, before.y2, before.clip);
    };
    drawing.pause = hooks.pause;
    {
        PointerHidden hidden(hooks);
        DrawDiffractogramAxis(full, ProfileBuffer.options, c, drawing);
        if (full) {
            // A full redraw brings the profile up to date; the plot alone draws the one kept.
            SetWorkingViewport(c);
            ShowStatus(hooks, "Calculating Line Profiles !");
            UpdateLineProfile();
            Call(hooks.hide_status);
        }
        DrawDiffractogramPlot(Simulation.SpotList, ProfileBuffer.options, ProfileBuffer.profile,
                              CurrentOverlay(), c, drawing);
        DrawMeasurementPanel(c, CurrentMeasurementPanel());
    }
    SetWorkingViewport(c);
    Written(report, hooks,
            WritePatternAsciiFile(DiffractogramAsciiLines(
                Simulation.SpotList, ProfileBuffer.options, Crystal.CellFileName)),
            PatternAsciiFile);
    return report;
}

PatternReport WritePatternExport(PatternExport what, const PatternHooks& hooks) {
    PatternReport report;
    const std::string& cell = Crystal.CellFileName;
    // Runs a write under its status box; its failure is told once the box is gone.
    auto underStatus = [&](const std::string& status, const std::string& file, auto write) {
        ShowStatus(hooks, status);
        const Outcome outcome = write();
        Call(hooks.hide_status);
        Written(report, hooks, outcome, file);
    };
    switch (what) {
    case PatternExport::DiffractogramPage: {
        const Outcome opened =
            BeginPage(PowderMethod, WithIntensityModel("Powder method (Diffractogram)"));
        if (!opened.ok()) Failure(report, hooks, opened.failure);
        const ProfileOptions& options = ProfileBuffer.options;
        // The measurement's difference needs the profile whatever the display shows.
        const MeasuredOverlay overlay = CurrentOverlay();
        const LineProfile profile =
            options.profile_display || overlay.present()
                ? ComputeModelLineProfiles(Simulation.SpotList, options, Experiment.Model)
                : LineProfile{};
        DiffractogramToPostScript(Simulation.SpotList, options, profile, Simulation.PostScript,
                                  overlay);
        EndPatternPage(report, hooks);
        break;
    }
    case PatternExport::ReflectionReport:
        underStatus("Writing Report !", Crystal.ReportPath, [&] {
            return AppendReflectionReport(Crystal.ReportPath, Experiment.Reflections,
                                          Simulation.Method, CurrentReflectionWavelength(),
                                          CurrentIntensitySettings());
        });
        break;
    case PatternExport::ThreeDFile: {
        const std::string path = ThreeDFilePath(cell);
        underStatus("Creating 3D-File: " + path, path,
                    [&] { return Write3dFile(cell, CurrentStructure(), Experiment.Reflections); });
        break;
    }
    case PatternExport::Ppf:
        ProfileForExport(report, hooks);
        underStatus("writing *.PPF file ... ", PpfFilePath(cell), [&] {
            return WritePpfFile(Simulation.SpotList, ProfileBuffer.options, ProfileBuffer.profile,
                                cell, CurrentFitNote());
        });
        break;
    case PatternExport::TwoThetaLines:
        underStatus("writing  ASCII\\*.2TL  ... ", TwoThetaLinePath(cell),
                    [&] { return Write2tlFile(Simulation.SpotList, cell); });
        break;
    case PatternExport::TwoThetaProfile:
        ProfileForExport(report, hooks);
        underStatus("writing  ASCII\\*.2TP  ... ", TwoThetaProfilePath(cell),
                    [&] { return Write2tpFile(ProfileBuffer.profile, cell); });
        break;
    }
    return report;
}

PatternReport WriteCurrentPagePdf(const std::string& pdfDosName, const PatternHooks& hooks) {
    PatternReport report;
    if (Simulation.Method == PowderMethod && ProfileBuffer.view.diffractogram_shown)
        AddReport(report, WritePatternExport(PatternExport::DiffractogramPage, hooks));
    if (!report.ok()) return report;
    const std::string page = "PS\\" + Simulation.PostScriptFileName;
    ShowStatus(hooks, "Writing PDF file !");
    const Outcome outcome = WritePageAsPdf(page, pdfDosName);
    Call(hooks.hide_status);
    Written(report, hooks, outcome, pdfDosName);
    return report;
}

PatternReport WriteCanvasPicture(const Canvas& c, const std::string& fileName,
                                 const std::string& shownName) {
    PatternReport report;
    if (WriteCanvasPng(c, fileName))
        report.written.push_back(shownName);
    else
        report.failures.push_back("Cannot create file " + shownName + " !");
    return report;
}

} // namespace lambro
