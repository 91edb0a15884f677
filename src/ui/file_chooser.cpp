#include "ui/file_chooser.h"

#include "platform/platform.h"
#include "shell/current_structure.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "ui/cell_file_list.h"
#include "ui/file_chooser_layout.h"
#include "ui/message_boxes.h"
#include "ui/snapshots.h"
#include "ui/screen_zones.h"
#include "ui/text_format.h"
#include "ui/toolkit.h"

#include <string>

namespace lambro {

namespace {

// The name the chooser reads the first time after a start with a cell file on the command
// line: the argument in capitals, with ".CEL" when it has no extension.
std::string CommandLineChoice() {
    std::string name = UpperText(CommandLineCellName);
    if (name.find('.') == std::string::npos) name += ".CEL";
    return "CELL\\" + name;
}

// Shows the list and follows the pointer until a button goes down; returns the path of the
// name under the pointer then, or "" when the pointer is beside the names.
std::string PickFromList(int rows) {
    MouseHide();
    InputBox(25, 45, 590, 12 * rows + 25, 14);
    ShadowText(50, 52, 14, IntToTextSp(CellFileCount) + "files");
    for (int i = 1; i <= CellFileCount; ++i) DrawListName(i, rows, 7);
    const ListLimits limits = FileListPointerLimits(rows);
    MouseLimit(limits.xMin, limits.xMax, limits.yMin, limits.yMax);
    MouseShow();
    PauseSecond();

    int highlighted = 1; // not drawn in colour 10 until the pointer moves onto another name
    int index = 0, buttons = 0, x = 0, y = 0;
    do {
        MouseState(buttons, x, y);
        index = FileListIndexAt(x, y, rows);
        if (index >= 1 && index <= CellFileCount && index != highlighted) {
            DrawListName(highlighted, rows, 7);
            DrawListName(index, rows, 10);
            highlighted = index;
        }
    } while (buttons == 0);
    MouseFullRange();
    if (index >= 1 && index <= CellFileCount) return "CELL\\" + CellFileList[index - 1];
    return "";
}

} // namespace

void ScanCellFiles() { ListMatchingFiles("CELL\\*.CEL"); }

void DrawListName(int index, int rows, int colour) {
    if (index < 1 || index > CellFileCount) return;
    const ListPlace place = FileListNamePlace(index, rows);
    MouseHide();
    SetColour(colour);
    OutTextXY(place.x, place.y, FileListShownName(CellFileList[index - 1]));
    MouseShow();
}

void ChooseCellFile() {
    ReflectionsValid = false;
    ScanCellFiles(); // in ascending byte order already, as the exchange sort would leave it
    const int rows = FileListRows(CellFileCount);

    std::string chosen = CellFileName;
    if (!CommandLineCellName.empty() && ChooserCounter == 0) {
        chosen = CommandLineChoice();
        ++ChooserCounter;
    } else {
        ++ChooserCounter;
        const std::string picked = PickFromList(rows);
        if (!picked.empty()) chosen = picked;
    }

    // The structure is loaded completely before anything of the current one changes, so a
    // file that cannot be used leaves the previous structure (or none) in place.
    std::string message;
    if (!chosen.empty()) message = TryLoadCellFile(chosen, {ShowStatus, HideStatus});
    RestoreScreen("tmp");
    DeleteScreenFiles("tmp");
    if (!message.empty()) ShowError(message);
}

} // namespace lambro
