/*
 * Maps a name number to its column-major text place, and gives the pointer rectangle for a list's
 * rows.
 */
#include "ui/file_chooser_layout.h"

namespace lambro {

ListPlace FileListNamePlace(int index, int rows) {
    if (rows < 1) rows = 1;
    const int column = (index - 1) / rows;
    const int row = (index - 1) % rows + 1;
    return {50 + 150 * column, 60 + 10 * row};
}

ListLimits FileListPointerLimits(int rows) { return {40, 600, 97, 10 * rows + 89}; }

} // namespace lambro
