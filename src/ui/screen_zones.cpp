/*
 * Maps an absolute screen position to the element under it on the report viewer, a four-column
 * file list and the cell editor's field and table modes. Each lookup is a pure function over fixed
 * pixel coordinates. The report viewer and field lookups test rectangles in order and return the
 * first hit. The file-list and table lookups compute a row and a column arithmetically.
 * FileListIndexAt must be given the row count that FileListRows returned for the same list.
 */
#include "ui/screen_zones.h"

#include <cmath>

namespace lambro {

namespace {

// Inclusive ranges: x1 <= x <= x2 and y1 <= y <= y2.
bool Within(int x, int y, int x1, int x2, int y1, int y2) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// Strictly inside the rectangle with corners (x1, y1), (x2, y2): the border is excluded.
bool Inside(int x, int y, int x1, int y1, int x2, int y2) {
    return x1 < x && x < x2 && y1 < y && y < y2;
}

} // namespace

ReportZone ReportViewerZone(int x, int y, int buttons) {
    if (Within(x, y, 21, 169, 419, 436)) return ReportZone::ScrollBackward;
    if (Within(x, y, 181, 329, 419, 436)) return ReportZone::ScrollForward;
    if (Within(x, y, 341, 489, 419, 436)) return ReportZone::GotoPage;
    if (Within(x, y, 341, 489, 444, 457)) return ReportZone::OpenFile;
    if (Inside(x, y, 510, 418, 582, 433)) return ReportZone::Quit;
    if (Inside(x, y, 510, 443, 552, 458)) return ReportZone::Save;
    if (Inside(x, y, 555, 443, 582, 458)) return ReportZone::SaveTo;
    if (Inside(x, y, 617, 50, 624, 380)) return ReportZone::ColourBar;
    // With any buttons value other than 1, a point in the text area matches no later rectangle, so
    // the result is None.
    if (Inside(x, y, 30, 55, 605, 390) && buttons == 1) return ReportZone::TextLine;
    if (Inside(x, y, 590, 404, 623, 432)) return ReportZone::ArrowUp;
    if (Inside(x, y, 590, 434, 623, 461)) return ReportZone::ArrowDown;
    return ReportZone::None;
}

int FileListRows(int count) {
    // std::nearbyint uses the current rounding mode, which by default rounds halves to even. For
    // example, count 10 gives 2.5, which rounds to 2, plus 1 makes 3 rows.
    return static_cast<int>(std::nearbyint(static_cast<double>(count) / 4.0)) + 1;
}

int FileListIndexAt(int x, int y, int rows) {
    // Columns are 150 px wide from x 40, and rows are 10 px high from y 65 less two. std::trunc
    // rounds toward zero, so x 0..39 also gives column 1. Example: (200, 100) with 3 rows gives
    // column 160/150 → 1 + 1 = 2 and row 35/10 → 3 − 2 = 1. The index is then (2−1)·3 + 1 = 4.
    int column = static_cast<int>(std::trunc((x - 40) / 150.0)) + 1;
    int row = static_cast<int>(std::trunc((y - 65) / 10.0)) - 2;
    // Names are numbered down each column first, then across the columns.
    return (column - 1) * rows + row;
}

std::string FileListShownName(const std::string& name) {
    // substr from position 0 does not throw, and a name of 18 characters or fewer comes back
    // whole.
    return name.substr(0, FileListShownLength);
}

EditorField CellEditorFieldAt(int x, int y) {
    struct Zone {
        EditorField field;
        int x1, x2, y1, y2;
    };
    static constexpr Zone zones[] = {
        {EditorField::A, 34, 116, 56, 73},          {EditorField::B, 154, 237, 56, 73},
        {EditorField::C, 274, 356, 56, 73},         {EditorField::Sgnr, 429, 511, 56, 73},
        {EditorField::Cancel, 529, 611, 56, 73},    {EditorField::Alpha, 34, 116, 81, 99},
        {EditorField::Beta, 154, 237, 81, 99},      {EditorField::Gamma, 274, 356, 81, 99},
        {EditorField::Natom, 429, 511, 81, 99},     {EditorField::Okay, 529, 611, 81, 99},
        {EditorField::PageBack, 615, 627, 136, 280}, {EditorField::PageForward, 615, 627, 281, 424},
        {EditorField::OtherFile, 231, 309, 436, 455}, {EditorField::SaveAs, 329, 411, 436, 455},
        {EditorField::Save, 429, 511, 436, 455},    {EditorField::New, 529, 611, 436, 455},
    };
    // Entries are tested in table order with inclusive edges, and the first match wins.
    for (const Zone& z : zones)
        if (Within(x, y, z.x1, z.x2, z.y1, z.y2)) return z.field;
    return EditorField::None;
}

TableCell CellEditorTableCellAt(int x, int y) {
    TableCell cell;
    // Integer division truncates toward zero, so every y from 131 to 149 gives row 1. For example,
    // y 165 gives 25/10 + 1 = 3.
    cell.row = (y - 140) / 10 + 1;
    // x 527..607 gives column 6, and anything beyond 607 is clamped to 7. For example, x 127 gives
    // 100/100 + 1 = 2.
    cell.column = x > 607 ? 7 : (x - 27) / 100 + 1;
    return cell;
}

} // namespace lambro
