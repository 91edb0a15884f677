/*
 * Fills the shared name list from a directory search: every slot is cleared first, so no name from
 * an earlier, longer search remains, and then the first matches are copied in.
 */
#include "ui/cell_file_list.h"

#include "platform/dos_files.h"

#include <algorithm>

namespace lambro {

std::array<std::string, MaxListedFiles> CellFileList;
int CellFileCount = 0;

int ListMatchingFiles(const std::string& dosPattern) {
    std::vector<std::string> names = FindFiles(dosPattern);  // sorted by byte value
    for (auto& entry : CellFileList) entry.clear();
    CellFileCount = static_cast<int>(std::min<std::size_t>(names.size(), MaxListedFiles));
    for (int i = 0; i < CellFileCount; ++i) CellFileList[i] = names[i];
    return CellFileCount;
}

} // namespace lambro
