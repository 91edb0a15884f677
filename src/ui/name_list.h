// The four-column list of file names shared by the file chooser and the file list of the
// report viewer and cell editor: the box with its names, and the pointer that highlights
// the name under it until a button goes down.
#pragma once

namespace lambro {

// Draws name index (from 1) of the shared list CellFileList at its place in colour.
void DrawListName(int index, int rows, int colour);

// Draws the list box with the count of names and every name in colour 7, holds the pointer
// over the names and pauses a second.
void ShowNameList(int rows);

// Follows the pointer until a button goes down, drawing the name under it in colour 10 and
// the one it left in colour 7 (the highlight starts on name 1 without being drawn). Returns
// the number of the name under the pointer then (1 to CellFileCount), or 0 beside the names.
// The pointer keeps the list's limits.
int FollowPointerInList(int rows);

} // namespace lambro
