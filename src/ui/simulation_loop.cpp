#include "ui/simulation_loop.h"

#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "patterns/profile_buffer.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/diffractogram_controls.h"
#include "ui/file_chooser.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/output_commands.h"
#include "ui/postscript_dialog.h"
#include "ui/reflection_list.h"
#include "ui/screen_pattern.h"
#include "ui/settings_dialog.h"
#include "ui/simulation_layout.h"
#include "ui/simulation_menus.h"
#include "ui/snapshots.h"
#include "ui/spot_indexing.h"
#include "ui/toolkit.h"

namespace lambro {

namespace {

bool IsPhotograph(int method) {
    return method == LaueMethod || method == WeissenbergMethod || method == PrecessionMethod;
}

bool IsDiffractogramControl(int code) {
    return (code >= HeightUp && code <= WindowLeft) ||
           (code >= ProfileShape && code <= FwhmModeNext) ||
           (code >= EtaField && code <= ExecuteChanges) ||
           (code >= FwhmConstantField && code <= WField);
}

// "method": another method, or the other powder view, runs; the powder lines
// are out of date whatever is chosen.
void ChangeMethod() {
    const int oldViewMode = ProfileBuffer.view.view_mode;
    Simulation.PowderLinesValid = false;
    const int method = MethodMenu();
    if (method != Simulation.Method || ProfileBuffer.view.view_mode != oldViewMode)
        RunSimulation(method, false);
}

// "*.cel": the file chooser over the screen, then the pattern of the structure
// chosen.
void ChangeCellFile() {
    SaveScreen("tmp");
    ChooseCellFile();
    Simulation.PowderLinesValid = false;
    RunSimulation(Simulation.Method, false);
}

// "indexing": refused while the diffractogram is shown.
void Indexing() {
    if (Simulation.Method == PowderMethod &&
        ProfileBuffer.view.view_mode == PowderViewDiffractogram) {
        FlashStatusFor("Not possible in this mode !", 3000);
        return;
    }
    DrawIndexingTag(true);
    IndexingMode();
    DrawStatusLine();
    PauseSecond();
}

// "label min.": the powder views show the new minimum at once, the photographs
// next time.
void LabelMinimum() {
    float& minimum = ProfileBuffer.options.label_minimum;
    AskReal("Intensity minimum for labeling(" + RealToTextSp(minimum, 4, 1) + "%) :", minimum,
            minimum);
    if (Simulation.Method != PowderMethod) return;
    if (ProfileBuffer.view.view_mode == PowderViewFilm)
        RunSimulation(PowderMethod, false);
    else
        RedrawDiffractogram(false);
}

// "zoom factor": held in 0.2..5; a photograph is drawn again when the zoom
// changed.
void ZoomFactor() {
    float& zoom = Simulation.Options.PatternZoom;
    const float old = zoom;
    AskReal("zoom factor 0.2..5 [" + RealToText(zoom, 4, 2) + "]:", zoom, zoom);
    if (zoom < 0.2f) zoom = 0.2f;
    if (zoom > 5.0f) zoom = 5.0f;
    if (zoom != old && IsPhotograph(Simulation.Method)) RunSimulation(Simulation.Method, false);
}

// "mirror X": the Laue and precession photographs are drawn again mirrored.
void MirrorX() {
    Simulation.Options.MirrorPattern = !Simulation.Options.MirrorPattern;
    if (Simulation.Method == LaueMethod || Simulation.Method == PrecessionMethod)
        RunSimulation(Simulation.Method, false);
}

// "PostScript": the diffractogram's page is written first (the photographs and the film
// wrote theirs when drawn); then the dialog, whose "Save as .." draws a photograph again.
void PageCommand() {
    if (Simulation.Method == PowderMethod && ProfileBuffer.view.diffractogram_shown)
        WriteScreenExport(PatternExport::DiffractogramPage);
    PostScriptDialog([] { RunSimulation(Simulation.Method, false); });
}

} // namespace

void RunSimulation(int method, bool interactive) {
    Simulation.Method = static_cast<DiffractionMethod>(method);
    SetWorkViewport();
    DrawSimulationScreen();
    (void)RunCurrentPattern(Screen(), ScreenPatternHooks());
    if (interactive) SimulationLoop();
}

void OpenSettings() {
    ClearWorkArea();
    SettingsDialog();
}

int MenuBarCode(int x, int y) {
    if (38 < y && y < 58 && 10 < x && x < 635) return (x - 10) / 77 + 1;
    return 0;
}

void SimulationCommand(int code, int buttons) {
    switch (code) {
    case MethodItem: ChangeMethod(); break;
    case CellFileItem: ChangeCellFile(); break;
    case OptionsItem:
        OpenSettings();
        RunSimulation(Simulation.Method, false);
        break;
    case IndexingItem: Indexing(); break;
    case ReflectionListItem: ShowReflectionList(); break;
    case OthersItem: SimulationCommand(OthersMenu(), buttons); break;
    case OutputItem: SimulationCommand(OutputMenu(), buttons); break;
    // The marks under the menu bar follow every change of these.
    case ReverseColoursRow:
        InvertPattern(Simulation.Method);
        DrawStatusLine();
        break;
    case LabelMinimumRow:
        LabelMinimum();
        DrawStatusLine();
        break;
    case ZoomRow:
        ZoomFactor();
        DrawStatusLine();
        break;
    case MirrorRow:
        MirrorX();
        DrawStatusLine();
        break;
    case PostScriptRow: PageCommand(); break;
    case ReportRow:
    case ThreeDFileRow:
    case AsciiRow:
    case PpfRow:
    case TwoThetaLinesRow:
    case TwoThetaProfileRow:
    case OutputCancelRow:
    case BelowOutputRow:
    case PngRow:
    case PdfRow: OutputCommand(code); break;
    default:
        // QuitItem ends the loop; RightOfQuit, 222 (the title bar), the rows below "cancel"
        // and the hit rectangles without a control do nothing.
        if (IsDiffractogramControl(code)) DiffractogramCommand(code, buttons);
        break;
    }
}

void SimulationLoop() {
    int code = 0;
    do {
        MouseFullRange();
        int x = 0, y = 0, buttons = 0;
        do {
            WaitClick(x, y, buttons);
            code = MenuBarCode(x, y);
            if (code == 0) code = HotspotCode(DiffractogramScreen, x, y);
        } while (code == 0);
        SimulationCommand(code, buttons);
    } while (code != QuitItem);
}

} // namespace lambro
