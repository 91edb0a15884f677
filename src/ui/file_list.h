// The file list: a four-column pick list of the file names matching a pattern, drawn over
// the current screen; the name under the pointer is highlighted and taken at a press.
#pragma once

#include <string>

namespace lambro {

// Shows the names matching pattern ("REPORT\*.out", "CELL\*.cel") in CellFileList, lets
// the user point at one and, on a press over a name, stores that name (without directory,
// cut to maxLength) in name; a press beside the names leaves name as it was. The screen
// under the list is put back.
void FileList(const std::string& pattern, std::string& name, int maxLength);

} // namespace lambro
