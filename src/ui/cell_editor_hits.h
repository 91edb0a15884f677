// Where a click lands on the cell editor: pure lookups from an absolute screen position to
// the field or table cell under it.
#pragma once

namespace lambro {

enum class EditorField {
    None,
    A,
    B,
    C,
    Sgnr,
    Cancel,
    Alpha,
    Beta,
    Gamma,
    Natom,
    Okay,
    PageBack,
    PageForward,
    OtherFile,
    SaveAs,
    Save,
    New,
};

// The element of the cell editor's field mode at (x, y) (borders excluded).
EditorField CellEditorFieldAt(int x, int y);

// Row 1..28 and column 1..7 of the table cell under the pointer in the table mode.
struct TableCell {
    int row = 0;
    int column = 0;
};
TableCell CellEditorTableCellAt(int x, int y);

} // namespace lambro
