#include "ui/simulation_loop.h"

#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "patterns/profile_buffer.h"
#include "platform/platform.h"
#include "state/current_turn.h"
#include "state/program_state.h"
#include "ui/diffractogram_controls.h"
#include "ui/file_chooser.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/output_commands.h"
#include "ui/photograph_commands.h"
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

// The current method's pattern drawn again (after a dialog or a photograph command).
void DrawAgain() { RunSimulation(Simulation.Method, false); }

bool IsPhotograph(int method) {
    return method == LaueMethod || method == WeissenbergMethod || method == PrecessionMethod;
}

bool IsDiffractogramControl(int code) {
    return (code >= HeightUp && code <= WindowLeft) ||
           (code >= ProfileShape && code <= FwhmModeNext) || code == MeasuredLoad ||
           code == MeasuredShow || (code >= EtaField && code <= ExecuteChanges) ||
           (code >= FwhmConstantField && code <= WField);
}

// "method": another method, or the other powder view, runs.
void ChangeMethod() {
    const int oldViewMode = ProfileBuffer.view.view_mode;
    const int method = MethodMenu();
    if (method != Simulation.Method || ProfileBuffer.view.view_mode != oldViewMode)
        RunSimulation(method, false);
}

// "*.cel": the file chooser over the screen, then the pattern of the structure
// chosen.
void ChangeCellFile() {
    SaveScreen("tmp");
    ChooseCellFile();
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
    PostScriptDialog(DrawAgain);
}

// The command of a turning key of the photographs; 0 for a key that has none.
int TurningKeyCode(NavigationKey key) {
    switch (key) {
    case NavigationKey::Up: return TurnUpKey;
    case NavigationKey::Down: return TurnDownKey;
    case NavigationKey::Left: return TurnLeftKey;
    case NavigationKey::Right: return TurnRightKey;
    case NavigationKey::PageUp: return TurnBeamUpKey;
    case NavigationKey::PageDown: return TurnBeamDownKey;
    case NavigationKey::Home: return TurnHomeKey;
    }
    return 0;
}

// A turning key: the crystal of the photograph turned by one step (or back to its
// orientation text) and the photograph drawn again at once.
void TurnCommand(int code) {
    switch (code) {
    case TurnUpKey: TurnCurrentCrystal(TurnAxis::Horizontal, 1); break;
    case TurnDownKey: TurnCurrentCrystal(TurnAxis::Horizontal, -1); break;
    case TurnLeftKey: TurnCurrentCrystal(TurnAxis::Vertical, 1); break;
    case TurnRightKey: TurnCurrentCrystal(TurnAxis::Vertical, -1); break;
    case TurnBeamUpKey: TurnCurrentCrystal(TurnAxis::Beam, 1); break;
    case TurnBeamDownKey: TurnCurrentCrystal(TurnAxis::Beam, -1); break;
    case TurnHomeKey: ClearTurn(Simulation.Method); break;
    default: return;
    }
    RunSimulation(Simulation.Method, false);
}

// "options": the settings dialog; an orientation text it changed replaces the turn of its
// photograph.
void Options() {
    const ExperimentSettings before = Experiment.Settings;
    OpenSettings();
    const ExperimentSettings& s = Experiment.Settings;
    if (s.laue_orient_s != before.laue_orient_s) ClearTurn(LaueMethod);
    if (s.prec_orient_s != before.prec_orient_s) ClearTurn(PrecessionMethod);
    if (s.weiss_orient_s != before.weiss_orient_s) ClearTurn(WeissenbergMethod);
    RunSimulation(Simulation.Method, false);
}

} // namespace

int NextCommand(int& buttons) {
    for (;;) {
        if (IsPhotograph(Simulation.Method)) {
            if (NavigationKeyWaiting()) {
                if (const int code = TurningKeyCode(ReadNavigationKey())) return code;
                continue;
            }
            if (KeyWaiting()) {
                const std::uint8_t key = ReadKey();
                if (key == '+') return CoarserStepKey;
                if (key == '-') return FinerStepKey;
                continue;
            }
        }
        int state = 0, count = 0, px = 0, py = 0;
        MousePressInfo(state, count, px, py);
        if (state == 0) continue;
        Delay(500);
        int now = 0, x = 0, y = 0;
        MouseState(now, x, y);
        buttons = state;
        int code = MenuBarCode(x, y);
        if (code == 0) code = HotspotCode(DiffractogramScreen, x, y);
        if (code != 0) return code;
    }
}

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
    case OptionsItem: Options(); break;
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
    case PhotoLoadRow: LoadPhotographCommand(DrawAgain); break;
    case PhotoShownRow: TogglePhotographCommand(DrawAgain); break;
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
    case TurnUpKey:
    case TurnDownKey:
    case TurnLeftKey:
    case TurnRightKey:
    case TurnBeamUpKey:
    case TurnBeamDownKey:
    case TurnHomeKey: TurnCommand(code); break;
    case FinerStepKey: ChangeTurnStep(-1); break;
    case CoarserStepKey: ChangeTurnStep(1); break;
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
        int buttons = 0;
        code = NextCommand(buttons);
        SimulationCommand(code, buttons);
    } while (code != QuitItem);
}

} // namespace lambro
