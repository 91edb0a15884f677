#include "shell/startup.h"

#include "base/fatal_stop.h"
#include "base/random_below.h"
#include "diffraction/configuration.h"
#include "diffraction/intensity_model.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "platform/temporary_files.h"
#include "shell/cif_command.h"
#include "shell/exit_program.h"
#include "shell/main_menu.h"
#include "shell/title_bar.h"
#include "state/current_structure.h"
#include "state/program_state.h"
#include "ui/message_boxes.h"
#include "ui/toolkit.h"

namespace lambro {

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

void StartUp(const std::string& argument) {
    // Temporaries that runs ended by kill -9 or a power loss left here go first.
    RemoveStaleWorkdirTemporaries();
    ResetProgramState();
    Screens.CommandLineCellName = argument;
    Configuration config;
    if (Outcome read = ReadConfiguration(config, AnnounceDefaultConfiguration); !read.ok())
        throw FatalStop(read.failure);
    ApplyConfiguration(config);
    if (Outcome read = ReadIntensityModel(Experiment.Model); !read.ok())
        throw FatalStop(read.failure);
    if (IsCifFileName(argument)) {
        // A CIF file becomes a cell file first; the file chooser then reads that one again.
        const std::string cellFileName = ImportCifAtStartUp(argument);
        Screens.CommandLineCellName = cellFileName.substr(cellFileName.find('\\') + 1);
        LoadCellFileOrStop(cellFileName, {ShowStatus, HideStatus});
    } else if (!argument.empty())
        LoadCellFileOrStop(CellFileNameFromArgument(argument), {ShowStatus, HideStatus});
}

int RunLambro(int argc, const char* const* argv) {
    std::string argument = argc > 1 && argv[1] ? std::string(argv[1]) : std::string();
    if (argument.size() > MaxTextLength) argument.resize(MaxTextLength);
    MouseInit();
    InitGraphics();
    RemoveTemporariesOnSignals();
    try {
        StartUp(argument);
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
