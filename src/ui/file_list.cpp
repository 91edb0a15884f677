/*
 * Runs a pick list over the current screen. A directory search fills the program's name list, and
 * its count sets the rows. The names are drawn in four columns and the pointer is held over them.
 * FileListIndexAt turns the pointer position back into a name number using the same 150-pixel
 * columns and 10-pixel rows that FileListNamePlace uses, so the two must change together. FileList
 * saves the screen as snapshot "v", and restores and deletes it afterwards.
 */
#include "ui/file_list.h"

#include "base/text_format.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/mouse.h"
#include "ui/snapshots.h"
#include "ui/toolkit.h"

#include <algorithm>
#include <cmath>

namespace lambro {

int ListMatchingFiles(const std::string& dosPattern) {
    std::vector<std::string> names = FindFiles(dosPattern); // sorted by byte value
    for (auto& entry : Screens.CellFileList) entry.clear();
    Screens.CellFileCount = static_cast<int>(std::min<std::size_t>(names.size(), MaxListedFiles));
    for (int i = 0; i < Screens.CellFileCount; ++i) Screens.CellFileList[i] = names[i];
    return Screens.CellFileCount;
}

int FileListRows(int count) {
    // nearbyint rounds halves to even in the default mode: 10 names give 2.5, rounded to 2, so 3
    // rows; 150 names give 37.5, rounded to 38, so 39 rows.
    return static_cast<int>(std::nearbyint(static_cast<double>(count) / 4.0)) + 1;
}

int FileListIndexAt(int x, int y, int rows) {
    int column = static_cast<int>(std::trunc((x - 40) / 150.0)) + 1;
    // Inside the pointer limits the row stays in 1..rows: y 97 gives row 1, and y 10*rows + 89
    // gives row rows; x 40 to 600 gives columns 1 to 4.
    int row = static_cast<int>(std::trunc((y - 65) / 10.0)) - 2;
    return (column - 1) * rows + row;
}

std::string FileListShownName(const std::string& name) {
    return name.substr(0, FileListShownLength);
}

ListPlace FileListNamePlace(int index, int rows) {
    if (rows < 1) rows = 1;
    const int column = (index - 1) / rows;
    const int row = (index - 1) % rows + 1;
    return {50 + 150 * column, 60 + 10 * row};
}

ListLimits FileListPointerLimits(int rows) { return {40, 600, 97, 10 * rows + 89}; }

void DrawListName(int index, int rows, int colour) {
    if (index < 1 || index > Screens.CellFileCount) return;
    const ListPlace place = FileListNamePlace(index, rows);
    CursorHidden hidden;
    SetColour(colour);
    OutTextXY(place.x, place.y, FileListShownName(Screens.CellFileList[index - 1]));
}

void ShowNameList(int rows) {
    MouseHide();
    InputBox(25, 45, 590, 12 * rows + 25, 14);
    ShadowText(50, 52, 14, IntToTextSp(Screens.CellFileCount) + "files");
    for (int index = 1; index <= Screens.CellFileCount; ++index) DrawListName(index, rows, 7);
    const ListLimits limits = FileListPointerLimits(rows);
    MouseLimit(limits.xMin, limits.xMax, limits.yMin, limits.yMax);
    MouseShow();
    PauseSecond();
}

int FollowPointerInList(int rows) {
    // Starting on name 1 means the first move to another name repaints name 1 in the normal
    // colour.
    int highlighted = 1;
    int index = 0, buttons = 0, x = 0, y = 0;
    do {
        MouseState(buttons, x, y);
        index = FileListIndexAt(x, y, rows);
        if (index >= 1 && index <= Screens.CellFileCount && index != highlighted) {
            DrawListName(highlighted, rows, 7);
            DrawListName(index, rows, 10);
            highlighted = index;
        }
    } while (buttons == 0);
    return index >= 1 && index <= Screens.CellFileCount ? index : 0;
}

void FileList(const std::string& pattern, std::string& name, int maxLength) {
    int count = ListMatchingFiles(pattern);
    int rows = FileListRows(count);

    SaveScreen("v");
    ShowNameList(rows);
    const int index = FollowPointerInList(rows);
    if (index > 0 && index <= count)
        name = Screens.CellFileList[index - 1].substr(0, static_cast<std::size_t>(maxLength));

    // The pointer limits are released before the saved screen is painted back.
    MouseFullRange();
    RestoreScreen("v");
    DeleteScreenFiles("v");
}

} // namespace lambro
