#include "shell/exit_program.h"

#include "diffraction/configuration.h"
#include "diffraction/intensity_model.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/message_boxes.h"
#include "ui/mouse.h"
#include "ui/toolkit.h"

namespace lambro {

void ExitProgram() {
    ShowStatus("Saving configuration file  LB.CFG ! ");
    Outcome saved = SaveConfiguration(Experiment.Settings);
    // The intensity model is kept in a file of its own beside the configuration.
    if (saved.ok()) saved = SaveIntensityModel(Experiment.Model);
    HideStatus();
    if (!saved.ok()) {
        try {
            ShowError(saved.failure);
        } catch (const WindowClosed&) {
            // closing the window ends the program in any case
        }
    }
    FadeToBlack();
    MouseRunExitActions();
    CloseDisplay();
}

} // namespace lambro
