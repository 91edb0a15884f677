/*
 * Maps absolute screen positions to cell-editor fields and table cells by fixed rectangles and
 * arithmetic.
 */
#include "ui/cell_editor_hits.h"

#include "ui/hit_areas.h"

namespace lambro {

EditorField CellEditorFieldAt(int x, int y) {
    struct Zone {
        EditorField field;
        int x1, x2, y1, y2;
    };
    // Checked in order, and the first match wins; PageBack and PageForward split the right strip
    // at y 280/281.
    static constexpr Zone zones[] = {
        {EditorField::A, 34, 116, 56, 73},
        {EditorField::B, 154, 237, 56, 73},
        {EditorField::C, 274, 356, 56, 73},
        {EditorField::Sgnr, 429, 511, 56, 73},
        {EditorField::Cancel, 529, 611, 56, 73},
        {EditorField::Alpha, 34, 116, 81, 99},
        {EditorField::Beta, 154, 237, 81, 99},
        {EditorField::Gamma, 274, 356, 81, 99},
        {EditorField::Natom, 429, 511, 81, 99},
        {EditorField::Okay, 529, 611, 81, 99},
        {EditorField::PageBack, 615, 627, 136, 280},
        {EditorField::PageForward, 615, 627, 281, 424},
        {EditorField::OtherFile, 231, 309, 436, 455},
        {EditorField::SaveAs, 329, 411, 436, 455},
        {EditorField::Save, 429, 511, 436, 455},
        {EditorField::New, 529, 611, 436, 455},
    };
    for (const Zone& z : zones)
        if (Within(x, y, z.x1, z.x2, z.y1, z.y2)) return z.field;
    return EditorField::None;
}

TableCell CellEditorTableCellAt(int x, int y) {
    TableCell cell;
    // Ten-pixel rows from y 140: y 155 gives 15/10+1 = 2 and y 413 gives row 28; since division
    // truncates toward zero, y 131..139 still give row 1.
    cell.row = (y - 140) / 10 + 1;
    // Hundred-pixel columns from x 27, so x 130 gives column 2; anything right of 607 is the page
    // strip, column 7.
    cell.column = x > 607 ? 7 : (x - 27) / 100 + 1;
    return cell;
}

} // namespace lambro
