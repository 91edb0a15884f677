#include "ui/file_list.h"

#include "platform/platform.h"
#include "ui/cell_file_list.h"
#include "ui/name_list.h"
#include "ui/screen_zones.h"
#include "ui/snapshots.h"
#include "base/text_format.h"
#include "ui/toolkit.h"

namespace lambro {

void FileList(const std::string& pattern, std::string& name, int maxLength) {
    int count = ListMatchingFiles(pattern);
    int rows = FileListRows(count);

    SaveScreen("v");
    ShowNameList(rows);
    const int index = FollowPointerInList(rows);
    if (index > 0 && index <= count)
        name = CellFileList[index - 1].substr(0, static_cast<std::size_t>(maxLength));

    MouseFullRange();
    RestoreScreen("v");
    DeleteScreenFiles("v");
}

} // namespace lambro
