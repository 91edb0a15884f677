/*
 * Draws the shared list of cell file names in a box and lets the pointer pick one. ShowNameList
 * draws every name in grey and confines the pointer to the list; FollowPointerInList then
 * recolours names as the pointer moves, until a button goes down. Both place names through the
 * chooser layout for the row count they are given, so a caller must pass the same rows to both.
 */
#include "ui/name_list.h"

#include "platform/platform.h"
#include "ui/cell_file_list.h"
#include "ui/file_chooser_layout.h"
#include "ui/mouse.h"
#include "ui/screen_zones.h"
#include "base/text_format.h"
#include "ui/toolkit.h"

namespace lambro {

void DrawListName(int index, int rows, int colour) {
    // Out-of-range indices, including 0 for "no name", draw nothing.
    if (index < 1 || index > CellFileCount) return;
    const ListPlace place = FileListNamePlace(index, rows);
    CursorHidden hidden;
    SetColour(colour);
    OutTextXY(place.x, place.y, FileListShownName(CellFileList[index - 1]));
}

void ShowNameList(int rows) {
    MouseHide();
    InputBox(25, 45, 590, 12 * rows + 25, 14);
    ShadowText(50, 52, 14, IntToTextSp(CellFileCount) + "files");
    for (int index = 1; index <= CellFileCount; ++index) DrawListName(index, rows, 7);
    const ListLimits limits = FileListPointerLimits(rows);
    MouseLimit(limits.xMin, limits.xMax, limits.yMin, limits.yMax);
    MouseShow();
    PauseSecond();
}

int FollowPointerInList(int rows) {
    // Name 1 counts as highlighted though it is drawn in 7, so pointing at it first changes
    // nothing.
    int highlighted = 1;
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
    // The index is the name under the pointer at the poll in which the button was seen.
    return index >= 1 && index <= CellFileCount ? index : 0;
}

} // namespace lambro
