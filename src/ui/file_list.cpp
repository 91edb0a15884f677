#include "ui/file_list.h"

#include "platform/platform.h"
#include "ui/cell_file_list.h"
#include "ui/file_chooser_layout.h"
#include "ui/screen_zones.h"
#include "ui/snapshots.h"
#include "ui/text_format.h"
#include "ui/toolkit.h"

namespace lambro {

namespace {

void DrawName(int index, int rows, int colour) {
    ListPlace place = FileListNamePlace(index, rows);
    MouseHide();
    SetColour(colour);
    OutTextXY(place.x, place.y, FileListShownName(CellFileList[index - 1]));
    MouseShow();
}

} // namespace

void FileList(const std::string& pattern, std::string& name, int maxLength) {
    int count = ListMatchingFiles(pattern);
    int rows = FileListRows(count);

    SaveScreen("v");
    MouseHide();
    InputBox(25, 45, 590, 12 * rows + 25, 14);
    ShadowText(50, 52, 14, IntToTextSp(count) + "files");
    for (int index = 1; index <= count; ++index) DrawName(index, rows, 7);

    ListLimits limits = FileListPointerLimits(rows);
    MouseLimit(limits.xMin, limits.xMax, limits.yMin, limits.yMax);
    MouseShow();
    PauseSecond();

    // Follow the pointer until a button is pressed; the highlight starts on name 1 without
    // being drawn.
    int highlighted = 1;
    int index = 0;
    int buttons = 0;
    do {
        int x = 0, y = 0;
        MouseState(buttons, x, y);
        index = FileListIndexAt(x, y, rows);
        if (index >= 1 && index <= count && index != highlighted) {
            DrawName(highlighted, rows, 7);
            DrawName(index, rows, 10);
            highlighted = index;
        }
    } while (buttons == 0);

    if (index >= 1 && index <= count)
        name = CellFileList[index - 1].substr(0, static_cast<std::size_t>(maxLength));

    MouseFullRange();
    RestoreScreen("v");
    DeleteScreenFiles("v");
}

} // namespace lambro
