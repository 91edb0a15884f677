#include "ui/simulation_loop.h"

#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "patterns/profile_buffer.h"
#include "platform/platform.h"
#include "state/current_reflections.h"
#include "state/program_state.h"
#include "ui/diffractogram_controls.h"
#include "ui/file_chooser.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/output_commands.h"
#include "ui/pattern_views.h"
#include "ui/powder_view_state.h"
#include "ui/reflection_list.h"
#include "ui/settings_dialog.h"
#include "ui/simulation_layout.h"
#include "ui/simulation_menus.h"
#include "ui/snapshots.h"
#include "ui/spot_indexing.h"
#include "ui/toolkit.h"

namespace lambro {

namespace {

constexpr int QuitCode = 8;

bool IsPhotograph(int method) {
    return method == LaueMethod || method == WeissenbergMethod || method == PrecessionMethod;
}

bool IsDiffractogramControl(int code) {
    return (code >= 20 && code <= 29) || (code >= 31 && code <= 34) || (code >= 41 && code <= 43) ||
           (code >= 51 && code <= 56);
}

// The powder method: the film with its page, or the diffractogram (its page
// only on request).
void ShowPowderWithPage() {
    const bool film = ProfileBuffer.view_mode == PowderViewFilm;
    if (film) BeginPatternPage(PowderMethod);
    ShowPowderView();
    if (film) EndPatternPage();
}

// "method": another method, or the other powder view, runs; the powder lines
// are out of date whatever is chosen.
void ChangeMethod() {
    const int oldViewMode = ProfileBuffer.view_mode;
    Simulation.PowderLinesValid = false;
    const int method = MethodMenu();
    if (method != Simulation.Method || ProfileBuffer.view_mode != oldViewMode)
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
    if (Simulation.Method == PowderMethod && ProfileBuffer.view_mode == PowderViewDiffractogram) {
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
    float& minimum = ProfileBuffer.label_minimum;
    AskReal("Intensity minimum for labeling(" + RealToTextSp(minimum, 4, 1) + "%) :", minimum,
            minimum);
    if (Simulation.Method != PowderMethod) return;
    if (ProfileBuffer.view_mode == PowderViewFilm)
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

} // namespace

void RunSimulation(int method, bool interactive) {
    Simulation.Method = static_cast<DiffractionMethod>(method);
    SetWorkViewport();
    DrawSimulationScreen();
    if (Simulation.Method != Simulation.LastMethod) Experiment.ReflectionsValid = false;
    Simulation.LastMethod = Simulation.Method;
    if (!Experiment.ReflectionsValid)
        ComputeCurrentReflections({ShowStatus, HideStatus, DrawStatusLine});
    if (Simulation.Method == PowderMethod)
        ShowPowderWithPage();
    else
        DrawPhotographWithPage(Simulation.Method);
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
    case 1: ChangeMethod(); break;
    case 2: ChangeCellFile(); break;
    case 3:
        OpenSettings();
        RunSimulation(Simulation.Method, false);
        break;
    case 4: Indexing(); break;
    case 5: ShowReflectionList(); break;
    case 6: SimulationCommand(OthersMenu(), buttons); break;
    case 7: OutputCommand(OutputMenu()); break;
    case 61: InvertPattern(Simulation.Method); break;
    case 62: LabelMinimum(); break;
    case 63: ZoomFactor(); break;
    case 64: MirrorX(); break;
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
    case 78:
    case 79: OutputCommand(code); break;
    default:
        // 8 "quit" ends the loop; 9 right of it, 35, 44, 222, 65, 66: nothing.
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
    } while (code != QuitCode);
}

} // namespace lambro
