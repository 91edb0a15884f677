// Where the four-column name lists (the file chooser and the file list of the viewers) draw
// their names and where they hold the pointer; the rows and the name under the pointer are
// in ui/screen_zones.h.
#pragma once

namespace lambro {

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

} // namespace lambro
