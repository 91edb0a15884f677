// The four-column file list shared by the file chooser and the report viewer and cell
// editor: the search that fills the program's name list (Screens.CellFileList), where the
// names stand and where the pointer is held, the list box with the name under the pointer
// lit up, and FileList, the pick list drawn over the current screen.
#pragma once

#include <cstddef>
#include <string>

namespace lambro {

// Fills Screens.CellFileList with the names of the files matching a DOS pattern
// ("CELL\*.CEL"), in ascending order of their bytes; of more than 150 matching files the
// first 150 in that order are kept. Names are kept whole. Returns the count.
int ListMatchingFiles(const std::string& dosPattern);

// ---- Layout -------------------------------------------------------------------------------

// Longest part of a name drawn in a column of a file list.
constexpr std::size_t FileListShownLength = 18;

// Rows of a four-column list of count names: count / 4 rounded (halves to even), plus 1.
int FileListRows(int count);
// Number (from 1) of the name under the pointer at (x, y) in a list of the given rows;
// the caller checks it against the count.
int FileListIndexAt(int x, int y, int rows);
// The part of a name drawn in a file-list column (its first 18 characters).
std::string FileListShownName(const std::string& name);

// Viewport position of the text of name index (from 1) in column-major order: column c
// (0 to 3) and row r (1 to rows) at (50 + 150c, 60 + 10r).
struct ListPlace {
    int x = 0;
    int y = 0;
};
ListPlace FileListNamePlace(int index, int rows);

// Pointer limits of a list with the given rows (screen): x 40-600, y 97 to 10*rows + 89.
struct ListLimits {
    int xMin = 40;
    int xMax = 600;
    int yMin = 97;
    int yMax = 0;
};
ListLimits FileListPointerLimits(int rows);

// ---- The list on the screen -----------------------------------------------------------------

// Draws name index (from 1) of the name list at its place in colour.
void DrawListName(int index, int rows, int colour);

// Draws the list box with the count of names and every name in colour 7, holds the pointer
// over the names and pauses a second.
void ShowNameList(int rows);

// Follows the pointer until a button goes down, drawing the name under it in colour 10 and
// the one it left in colour 7 (the highlight starts on name 1 without being drawn). Returns
// the number of the name under the pointer then (1 to CellFileCount), or 0 beside the names.
// The pointer keeps the list's limits.
int FollowPointerInList(int rows);

// Shows the names matching pattern ("REPORT\*.out", "CELL\*.cel"), lets the user point at
// one and, on a press over a name, stores that name (without directory, cut to maxLength)
// in name; a press beside the names leaves name as it was. The screen under the list is
// put back.
void FileList(const std::string& pattern, std::string& name, int maxLength);

} // namespace lambro
