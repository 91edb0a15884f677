// The file chooser: lists the cell files CELL\*.CEL in four columns over the current
// screen, lights up the name under the pointer, and loads the structure of the name under
// the pointer when a button goes down. The names are kept in the file list's name list
// (ui/file_list.h).
#pragma once

namespace lambro {

// Scans "CELL\*.CEL" into the name list (at most 150 names). Called by the
// chooser and by the cell-file writer after it has written a file.
void ScanCellFiles();

// The chooser. Its caller has saved the screen as the snapshot "tmp"; the chooser paints it
// back and deletes it. A file that cannot be loaded shows its message in the error box and
// the structure loaded before (or none) stays.
void ChooseCellFile();

} // namespace lambro
