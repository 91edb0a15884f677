/*
 * Runs the PostScript dialog of the output menu as a three-row pop-up. PostScriptDialog waits for
 * rows in a loop. The first row flips Simulation.Options.PsWithIndices and redraws its own
 * caption. The second row hands over to SaveAs. SaveAs asks for a name, calls drawAgain for
 * methods other than the powder method, reports the page name, then puts
 * Simulation.PostScriptFileName back to the default. Every way out ends with the full mouse range
 * and a one-second pause.
 */
#include "ui/postscript_dialog.h"

#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "state/program_state.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/screen_pattern.h"
#include "ui/simulation_menus.h"
#include "ui/toolkit.h"

namespace lambro {

namespace {

// The single source of both captions; SaveAs reads the option back by comparing against the "with
// indices" text, so the two strings must stay in step.
const char* IndicesCaption(bool withIndices) { return withIndices ? "with indices" : "no indices"; }

// Row 0's caption follows the option at the moment the menu is built, so reopening the dialog
// shows the current setting.
PopUpMenu DialogRows() {
    const std::string indices = IndicesCaption(Simulation.Options.PsWithIndices);
    return {465, 600, 470, 108, {indices, "Save as ..", "Cancel"}};
}

// Row 0: the indices toggle and the caption changes in place.
void ToggleIndices() {
    // The old caption is taken before the flip, so it can be overdrawn in colour 3 before the new
    // one is written in colour 11.
    const std::string old = IndicesCaption(Simulation.Options.PsWithIndices);
    Simulation.Options.PsWithIndices = !Simulation.Options.PsWithIndices;
    CentredShadowText2(470, 590, 42, 3, 3, old);
    CentredShadowText(470, 590, 42, 11, IndicesCaption(Simulation.Options.PsWithIndices));
    Beep();
    PauseSecond();
}

// Row 1: the next page under a typed name; the photographs are drawn again into it.
void SaveAs(const PopUpMenu& menu, const std::function<void()>& drawAgain) {
    const bool withIndices =
        IndicesCaption(Simulation.Options.PsWithIndices) == std::string("with indices");
    ClosePopUpMenu(menu);
    // The default name, in upper case, is offered in the field and restored at the end, so a typed
    // name lasts for this one save only.
    const std::string defaultName = UpperText(DefaultPageName);
    AskText("save as (*.ps) :", defaultName, Simulation.PostScriptFileName, 255);
    // For example "DATA" becomes "DATA.PS", while "mine.ps" is kept as typed.
    if (NeedsExtension(Simulation.PostScriptFileName, ".PS"))
        Simulation.PostScriptFileName += ".PS";
    Simulation.Options.PsWithIndices = withIndices;
    const std::string written = "PS\\" + Simulation.PostScriptFileName;
    // For the powder method nothing is redrawn and no page is named; only ShowDone is shown.
    if (Simulation.Method != PowderMethod) {
        MouseFullRange();
        if (drawAgain) drawAgain();
    }
    ShowDone();
    if (Simulation.Method != PowderMethod) {
        PatternReport page;
        page.written.push_back(written);
        ShowWrittenFiles(page);
    }
    Simulation.PostScriptFileName = defaultName;
}

} // namespace

// Both sides are upper-cased and the extension is looked for anywhere in the name, not only at its
// end.
bool NeedsExtension(const std::string& name, const std::string& extension) {
    return UpperText(name).find(UpperText(extension)) == std::string::npos;
}

void PostScriptDialog(const std::function<void()>& drawAgain) {
    const PopUpMenu menu = DialogRows();
    OpenPopUpMenu(menu);
    HoldPointerOnMenu(menu);
    for (;;) {
        int buttons = 0;
        // WaitMenuRow reports the pressed buttons through its argument; only row 0 looks at them.
        const int row = WaitMenuRow(buttons);
        if (row == 0) {
            ToggleIndices();
            if (buttons != 1) { // a right click also ends the dialog
                ClosePopUpMenu(menu);
                break;
            }
            continue;
        }
        // SaveAs closes the menu itself before asking for the name, so this branch must not close
        // it again.
        if (row == 1) {
            SaveAs(menu, drawAgain);
        } else {
            ClosePopUpMenu(menu);
            // Rows past "Cancel" close the dialog silently; only row 2 beeps.
            if (row == 2) Beep();
        }
        break;
    }
    MouseFullRange();
    PauseSecond();
}

} // namespace lambro
