/*
 * Draws the main menu and runs its loop: wait for a click on a button, turn it into a command,
 * dispatch it. The pattern submenu returns a command that is dispatched in the same pass and may
 * set the powder view on the way. Commands that need a cell file turn into the file chooser when
 * none is loaded. After each command, Next decides whether the menu is redrawn, only the cursor
 * shown, or neither.
 */
#include "shell/main_menu.h"

#include "patterns/profile_buffer.h"
#include "platform/platform.h"
#include "shell/exit_program.h"
#include "shell/menu_hits.h"
#include "shell/title_bar.h"
#include "state/program_state.h"
#include "ui/cell_editor.h"
#include "ui/file_chooser.h"
#include "ui/help_viewer.h"
#include "ui/report_viewer.h"
#include "ui/settings_dialog.h"
#include "ui/simulation_loop.h"
#include "ui/snapshots.h"
#include "ui/toolkit.h"

namespace lambro {

void DrawMainMenu() {
    RestoreScreen("SYSTEM\\PIC");
    FillBar(40, 408, 597, 450, 0); // shows as the bar's shadow
    UnfoldPanel(38, 405, 555, 40, 1, 0, 9, 11, "");
    // One two-line button per index, placed by MainMenuButtonX along the bar.
    for (int k = 0; k < MainMenuButtonCount; ++k)
        TwoLineBox(MainMenuButtonX(k), 410, 100, 30, 1, 9, 1, 9, MainMenuCaption1(k),
                   MainMenuCaption2(k));
}

int PatternMenu() {
    // The cursor stays hidden while the area is saved and the rows are drawn; it is shown again
    // once confined.
    MouseHide();
    // Slot 2 holds the area under the submenu until RestoreRegion puts it back from the same slot.
    SaveRegion(370, 195, 490, 400, 2);
    for (int r = 0; r < PatternMenuRowCount; ++r) ShadowPanel(373, 257 + 20 * r, 110, 20, 1, 9, 1);
    for (int r = 0; r < PatternMenuRowCount; ++r)
        CentredText(373, 483, 263 + 20 * r, 9, PatternMenuCaption(r));
    PauseSecond();
    // The cursor stays within the rows until MouseFullRange frees it.
    MouseLimit(373, 483, 262, 422);
    MouseShow();
    int x = 0, y = 0, buttons = 0, value = 0;
    // Clicks repeat until PatternMenuChoiceMade accepts the value for the clicked height and the
    // buttons.
    do {
        WaitClick(x, y, buttons);
        value = PatternMenuValue(y);
    } while (!PatternMenuChoiceMade(value, buttons));
    PauseSecond();
    const PatternChoice choice = PatternMenuChoice(value);
    // A powder view mode of 0 leaves the current view as it is.
    if (choice.powderViewMode != 0) {
        ProfileBuffer.view.view_mode = choice.powderViewMode;
        ProfileBuffer.view.diffractogram_shown = choice.powderViewMode == PowderViewDiffractogram;
    }
    MouseFullRange();
    RestoreRegion(370, 195, 2);
    return choice.command;
}

namespace {

// Where the main loop goes on after a command: full redraw, show the cursor and wait (the
// screen is as it was), or wait at once.
enum class Next { Redraw, ShowCursor, Wait };

} // namespace

void MainMenu() {
    Next next = Next::Redraw;
    for (;;) {
        if (next == Next::Redraw) DrawMainMenu();
        // Wait skips both the redraw and showing the cursor.
        if (next != Next::Wait) MouseShow();
        // Wait for a click on a button; a click on nothing waits again.
        int command = CommandNone;
        // A click outside every button gives CommandNone and waits again.
        while (command == CommandNone) {
            int x = 0, y = 0, buttons = 0;
            WaitClick(x, y, buttons);
            PauseSecond();
            command = MainMenuCommandAt(x, y);
            if (command == CommandNone) PauseSecond();
        }
        // Dispatch; a command may turn into another that is dispatched at once.
        for (bool again = true; again;) {
            // again is set only where a command is rewritten, so each rewrite costs one more pass.
            again = false;
            switch (command) {
            case CommandHelp:
                HelpViewer("lambro.hlp");
                next = Next::Redraw;
                break;
            case CommandChooseFile:
                SaveScreen("tmp");
                ChooseCellFile();
                next = Next::ShowCursor; // the chooser has painted the menu back
                break;
            case CommandEditCell:
                // With no cell file loaded, editing becomes choosing a file in the same pass.
                if (Crystal.CellFileName.empty()) {
                    command = CommandChooseFile;
                    again = true;
                    break;
                }
                // The name after the first backslash: "CELL\QUARTZ.cel" gives "QUARTZ.cel"; with
                // no backslash, npos + 1 wraps to 0 and the whole name is kept.
                CellEditor(Crystal.CellFileName.substr(Crystal.CellFileName.find('\\') + 1), false);
                DrawTitleBar();
                next = Next::Redraw;
                break;
            case CommandPatterns:
                command = PatternMenu();
                again = true;
                break;
            case CommandViewer:
                ReportViewer("");
                next = Next::Redraw;
                break;
            // The only way out of the loop: the program is ended and the menu returns.
            case CommandExit: ExitProgram(); return;
            case CommandSettings:
                // The work area is greyed before the dialog and again after it, before the redraw.
                FillGreyBar(0, 1, 639, 451);
                SettingsDialog();
                FillGreyBar(0, 1, 639, 451);
                next = Next::Redraw;
                break;
            case CommandLaue:
            case CommandPowder:
            case CommandWeissenberg:
            case CommandPrecession:
                // The four method commands likewise need a cell file and otherwise become the
                // chooser.
                if (Crystal.CellFileName.empty()) {
                    command = CommandChooseFile;
                    again = true;
                } else {
                    RunSimulation(MethodOfCommand(command), true);
                    SetViewport(0, 22, 639, 479, true); // the work area under the title bar
                    next = Next::Redraw;
                }
                break;
            // Any other command, cancel included, leaves the screen as it is and waits without a
            // redraw.
            default: // Cancel
                PauseSecond();
                next = Next::Wait;
                break;
            }
        }
    }
}

} // namespace lambro
