#include "ui/diffractogram_controls.h"

#include "patterns/diffractogram_panel.h"
#include "patterns/measurement_panel.h"
#include "patterns/powder_canvas.h"
#include "patterns/profile_option_ranges.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "state/current_measurement.h"
#include "state/program_state.h"
#include "ui/file_list.h"
#include "ui/hit_areas.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/screen_pattern.h"
#include "ui/toolkit.h"

#include <string>

namespace lambro {

namespace {

const std::string TwoTheta = "2\xE9"; // 233, the Greek theta of the screen font

// One hit rectangle of the controls: inclusive screen ranges, and the FWHM mode in which it
// exists (0: in every mode).
struct ControlHotspot {
    int code;
    int x1, x2, y1, y2;
    int fwhm_mode;
};

constexpr ControlHotspot Hotspots[] = {
    {HeightUp, 1, 14, 69, 116, 0},
    {DisplayToggle, 1, 14, 119, 279, 0},
    {HeightDown, 1, 14, 282, 330, 0},
    {WindowRight, 20, 67, 336, 349, 0},
    {WindowStart, 70, 167, 336, 349, 0},
    {WindowEnd, 170, 267, 336, 349, 0},
    {WindowWiden, 270, 337, 336, 349, 0},
    {WindowNarrow, 340, 407, 336, 349, 0},
    {LabelModeNext, 410, 579, 336, 349, 0},
    {WindowLeft, 582, 629, 336, 349, 0},
    {ProfileShape, 14, 212, 376, 389, 0},
    {AsymmetrySwitch, 14, 212, 396, 409, 0},
    {SlitSwitch, 14, 212, 416, 429, 0},
    {FwhmModeNext, 14, 212, 436, 449, 0},
    {NoControl35, 14, 212, 456, 469, 0},
    {EtaField, 221, 404, 376, 389, 0},
    {AsymmetryField, 221, 404, 396, 409, 0},
    {ExecuteChanges, 221, 404, 416, 429, 0},
    {NoControl44, 221, 404, 456, 469, 0},
    {FwhmConstantField, 221, 404, 436, 449, 1},
    {ReferenceFwhmField, 221, 307, 436, 449, 2},
    {ReferenceAngleField, 316, 404, 436, 449, 2},
    {UField, 221, 278, 436, 449, 3},
    {VField, 284, 339, 436, 449, 3},
    {WField, 346, 404, 436, 449, 3},
    {MeasuredLoad, MeasuredLoadX + 1, MeasuredLoadX + MeasuredButtonWidth - 1, MeasuredButtonY + 26,
     MeasuredButtonY + 25 + MeasuredButtonHeight - 1, 0},
    {MeasuredShow, MeasuredShowX + 1, MeasuredShowX + MeasuredButtonWidth - 1, MeasuredButtonY + 26,
     MeasuredButtonY + 25 + MeasuredButtonHeight - 1, 0},
};

using PanelPiece = void (*)(Canvas&, const ProfileOptions&);

// A piece of the panel drawn anew on the screen for the current options.
void Redraw(PanelPiece piece) {
    CursorHidden hidden;
    piece(Screen(), ProfileBuffer.options);
    ScreenChanged();
}

// The value fields: the prompt of the input box, the option it sets, the range it must lie
// in (a value outside it is refused in the error box and the old value kept) and the field
// that shows it. A value is kept when nothing is typed.
struct ValueFieldRow {
    int code;
    std::string prompt;
    float ProfileOptions::*value;
    const char* what;
    ValueRange range;
    PanelPiece field;
};

const ValueFieldRow ValueFields[] = {
    {EtaField, "Lorentzian Part [0..1]: ", &ProfileOptions::eta, "the Lorentzian part", EtaRange,
     DrawLorentzField},
    {AsymmetryField, "Asymmetry Parameter: ", &ProfileOptions::asymmetry, "the asymmetry parameter",
     AsymmetryRange, DrawAsymmetryField},
    {FwhmConstantField, "FWHM= ", &ProfileOptions::fwhm_constant, "the FWHM", FwhmRange,
     DrawFwhmFields},
    {ReferenceFwhmField, "FWHM= ", &ProfileOptions::reference_fwhm, "the FWHM", FwhmRange,
     DrawFwhmFields},
    {ReferenceAngleField, "at " + TwoTheta + "= ", &ProfileOptions::reference_angle, "the angle",
     ReferenceAngleRange, DrawFwhmFields},
    {UField, "U = ", &ProfileOptions::u, "U", UvwRange, DrawFwhmFields},
    {VField, "V = ", &ProfileOptions::v, "V", UvwRange, DrawFwhmFields},
    {WField, "W = ", &ProfileOptions::w, "W", UvwRange, DrawFwhmFields},
};

// Next value of a cycling state 1..count.
std::uint8_t NextOf(std::uint8_t value, int count) {
    return static_cast<std::uint8_t>(value % count + 1);
}

// The real-number input box over the value; the value is kept when nothing is typed, and
// when the typed value lies outside its range (the error box says so).
void AskValue(const std::string& prompt, float& value, const char* what, ValueRange range) {
    float typed = value;
    AskReal(prompt, value, typed);
    if (InRange(typed, range))
        value = typed;
    else
        ShowError(OutOfRangeMessage(what, range));
}

void ToggleDisplay() {
    ProfileOptions& p = ProfileBuffer.options;
    p.profile_display = p.profile_display ? 0 : 1;
    Redraw(DrawDisplayCaption);
    Beep();
    RedrawDiffractogram(false);
}

// Shifts the window by delta degrees when allowed, else only beeps.
void ShiftWindow(bool allowed, float delta) {
    if (!allowed) {
        Beep();
        return;
    }
    ProfileBuffer.options.window_start += delta;
    ProfileBuffer.options.window_end += delta;
    RedrawDiffractogram(false);
}

void WidenWindow() {
    ProfileOptions& p = ProfileBuffer.options;
    p.window_start = p.window_start <= 5.0f ? 0.0f : p.window_start - 5.0f;
    p.window_end = p.window_end >= 175.0f ? 180.0f : p.window_end + 5.0f;
    RedrawDiffractogram(false);
}

void NarrowWindow() {
    ProfileOptions& p = ProfileBuffer.options;
    if (!(p.window_end - p.window_start > 10.0f)) return;
    p.window_start += 5.0f;
    p.window_end -= 5.0f;
    RedrawDiffractogram(false);
}

// Asks for one end of the window; the window must stay inside 0..180 and start below its
// end, else the old limit is kept.
void AskWindowLimit(const std::string& prompt, float& limit) {
    const float old = limit;
    AskValue(prompt, limit, "2\xE9", WindowRange);
    const ProfileOptions& p = ProfileBuffer.options;
    if (!(p.window_start < p.window_end)) {
        limit = old;
        ShowError("the window must start below its end");
    }
    const Viewport before = GetViewport();
    SetWorkingViewport(Screen());
    Redraw(DrawWindowValueBoxes);
    SetViewport(before.x1, before.y1, before.x2, before.y2, before.clip);
    RedrawDiffractogram(false);
}

void NextLabelMode() {
    ProfileOptions& p = ProfileBuffer.options;
    p.label_mode = NextOf(p.label_mode, 5);
    Redraw(DrawLabelModeCaption);
    Beep();
    RedrawDiffractogram(false);
}

// An option button changed: the button and its field shown anew, a beep and a pause.
void OptionChanged(PanelPiece button, PanelPiece field) {
    Redraw(button);
    if (field) Redraw(field);
    Beep();
    PauseSecond();
}

// "Load...": a file of MEASURED\ chosen in the file list; its measurement replaces the one
// before and the plot is drawn again, or the error box names what is wrong and nothing changes.
void LoadMeasurement() {
    std::string name;
    FileList(MeasuredFilePattern, name, 255);
    if (name.empty()) return;
    const std::string dosName = std::string(MeasuredFolder) + "\\" + name;
    if (const Outcome loaded = LoadCurrentMeasurement(HostPath(dosName), dosName); !loaded.ok()) {
        ShowError(loaded.failure);
        return;
    }
    RedrawDiffractogram(false);
}

// "Hide" / "Show": the measurement leaves the plot or comes back.
void ShowOrHideMeasurement() {
    if (!Measurement.Pattern) return;
    Measurement.Shown = !Measurement.Shown;
    Beep();
    RedrawDiffractogram(false);
}

} // namespace

int DiffractogramHotspotCode(int x, int y) {
    int code = 0;
    for (const ControlHotspot& h : Hotspots) {
        if (h.fwhm_mode != 0 && h.fwhm_mode != ProfileBuffer.options.fwhm_mode) continue;
        if (h.code == MeasuredShow && !Measurement.Pattern) continue;
        if (Within(x, y, h.x1, h.x2, h.y1, h.y2)) code = h.code;
    }
    return code;
}

void DrawDiffractogramControls() {
    SetWorkingViewport(Screen());
    Redraw(DrawDiffractogramControls);
}

void DiffractogramCommand(int code, [[maybe_unused]] int buttons) {
    SetWorkingViewport(Screen());
    ProfileOptions& p = ProfileBuffer.options;
    for (const ValueFieldRow& row : ValueFields) {
        if (row.code != code) continue;
        AskValue(row.prompt, p.*row.value, row.what, row.range);
        Redraw(row.field);
        return;
    }
    switch (code) {
    case HeightUp:
        // The scale grows by half while it stays in its range.
        if (InRange(p.height_scale * 1.5f, HeightScaleRange)) p.height_scale *= 1.5f;
        RedrawDiffractogram(false);
        break;
    case DisplayToggle: ToggleDisplay(); break;
    case HeightDown:
        if (InRange(p.height_scale / 1.5f, HeightScaleRange)) {
            p.height_scale /= 1.5f;
            RedrawDiffractogram(false);
        }
        break;
    case WindowRight: ShiftWindow(p.window_end < 180.0f, 1.0f); break;
    case WindowStart: AskWindowLimit(TwoTheta + " Minimum: ", p.window_start); break;
    case WindowEnd: AskWindowLimit(TwoTheta + " Maximum: ", p.window_end); break;
    case WindowWiden: WidenWindow(); break;
    case WindowNarrow: NarrowWindow(); break;
    case LabelModeNext: NextLabelMode(); break;
    case WindowLeft: ShiftWindow(p.window_start > 0.0f, -1.0f); break;
    case ProfileShape:
        p.profile_function = NextOf(p.profile_function, 4);
        OptionChanged(DrawProfileFunctionButton, DrawLorentzField);
        break;
    case AsymmetrySwitch:
        p.asymmetry_on = p.asymmetry_on ? 0 : 1;
        OptionChanged(DrawAsymmetryButton, DrawAsymmetryField);
        break;
    case SlitSwitch:
        p.fixed_slit = p.fixed_slit ? 0 : 1;
        OptionChanged(DrawSlitButton, nullptr);
        break;
    case FwhmModeNext:
        p.fwhm_mode = NextOf(p.fwhm_mode, 3);
        OptionChanged(DrawFwhmButton, DrawFwhmFields);
        break;
    case ExecuteChanges: RedrawDiffractogram(true); break;
    case MeasuredLoad: LoadMeasurement(); break;
    case MeasuredShow: ShowOrHideMeasurement(); break;
    default: break; // 35, 44: hit rectangles without a control
    }
}

} // namespace lambro
