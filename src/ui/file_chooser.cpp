#include "ui/file_chooser.h"

#include "base/text_format.h"
#include "platform/platform.h"
#include "state/current_reflections.h"
#include "state/current_structure.h"
#include "state/program_state.h"
#include "ui/file_list.h"
#include "ui/message_boxes.h"
#include "ui/snapshots.h"
#include "ui/toolkit.h"

#include <string>

namespace lambro {

namespace {

// The name the chooser reads the first time after a start with a cell file on the command
// line: the argument in capitals, with ".CEL" when it has no extension.
std::string CommandLineChoice() {
    std::string name = UpperText(Screens.CommandLineCellName);
    if (name.find('.') == std::string::npos) name += ".CEL";
    return "CELL\\" + name;
}

// Shows the list and follows the pointer until a button goes down; returns the path of the
// name under the pointer then, or "" when the pointer is beside the names.
std::string PickFromList(int rows) {
    ShowNameList(rows);
    const int index = FollowPointerInList(rows);
    MouseFullRange();
    return index > 0 ? "CELL\\" + Screens.CellFileList[index - 1] : "";
}

} // namespace

void ScanCellFiles() { ListMatchingFiles("CELL\\*.CEL"); }

void ChooseCellFile() {
    ForgetCurrentReflections();
    ScanCellFiles(); // in ascending byte order already, as the exchange sort would leave it
    const int rows = FileListRows(Screens.CellFileCount);

    std::string chosen = Crystal.CellFileName;
    if (!Screens.CommandLineCellName.empty() && Screens.ChooserCounter == 0) {
        chosen = CommandLineChoice();
        ++Screens.ChooserCounter;
    } else {
        ++Screens.ChooserCounter;
        const std::string picked = PickFromList(rows);
        if (!picked.empty()) chosen = picked;
    }

    // The structure is loaded completely before anything of the current one changes, so a
    // file that cannot be used leaves the previous structure (or none) in place.
    Outcome loaded;
    if (!chosen.empty()) loaded = TryLoadCellFile(chosen, {ShowStatus, HideStatus});
    RestoreScreen("tmp");
    DeleteScreenFiles("tmp");
    if (!loaded.ok()) ShowError(loaded.failure);
}

} // namespace lambro
