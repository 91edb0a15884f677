#include "shell/startup.h"

#include "diffraction/configuration.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "state/current_structure.h"
#include "base/fatal_stop.h"
#include "shell/main_menu.h"
#include "state/program_state.h"
#include "base/random_below.h"
#include "shell/title_bar.h"
#include "ui/message_boxes.h"
#include "ui/toolkit.h"

namespace lambro {

std::string CommandLineCellName;

namespace {

// The visible part of writing the default configuration file: a sprinkle of coloured
// pixels, the notice for five seconds, then a clear screen.
void AnnounceDefaultConfiguration() {
    for (int i = 0; i < 1000; ++i) {
        const int x = RandomBelow(639);
        const int y = RandomBelow(479);
        const int colour = RandomBelow(14) + 1;
        PutPixel(x, y, colour);
    }
    FlashStatusFor("File LAMBRO.CFG newly generated!", 5000);
    ClearScreen();
}

// The end after a fatal stop: the message waits for a click or a key; nothing is saved.
void EndAfterFatalStop(const std::string& message) {
    try {
        ShowError(message);
    } catch (const WindowClosed&) {
        // the window is gone: there is nobody left to read the message
    }
    MouseRunExitActions();
    CloseDisplay();
}

} // namespace

std::string CellFileNameFromArgument(const std::string& argument) {
    std::string name = "CELL\\" + argument;
    if (name.find(".cel") == std::string::npos) name += ".cel";
    return name;
}

void StartUp(const std::string& argument) {
    ResetProgramState();
    ApplyConfiguration(ReadConfiguration(AnnounceDefaultConfiguration));
    if (!argument.empty())
        LoadCellFileOrStop(CellFileNameFromArgument(argument), {ShowStatus, HideStatus});
}

void ExitProgram() {
    ShowStatus("Saving configuration file  LB.CFG ! ");
    const bool saved = SaveConfiguration(Settings);
    HideStatus();
    if (!saved) {
        try {
            ShowError("system\\lambro.cfg could not be written");
        } catch (const WindowClosed&) {
            // closing the window ends the program in any case
        }
    }
    FadeToBlack();
    MouseRunExitActions();
    CloseDisplay();
}

int RunLambro(int argc, const char* const* argv) {
    CommandLineCellName = argc > 1 && argv[1] ? std::string(argv[1]) : std::string();
    if (CommandLineCellName.size() > MaxTextLength) CommandLineCellName.resize(MaxTextLength);
    MouseInit();
    InitGraphics();
    try {
        StartUp(CommandLineCellName);
        DrawTitleBar();
        MainMenu();
    } catch (const FatalStop& stop) {
        EndAfterFatalStop(stop.what());
    } catch (const WindowClosed&) {
        ExitProgram(); // closing the window is EXIT
    }
    return 0;
}

} // namespace lambro
