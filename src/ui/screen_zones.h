// Where a click lands on the report viewer, the file list and the cell editor: pure
// lookups from an absolute screen position to the element under it.
#pragma once

#include <string>

namespace lambro {

// ---- Report viewer ------------------------------------------------------------------------

enum class ReportZone {
    None, ScrollBackward, ScrollForward, GotoPage, OpenFile, Quit, Save, SaveTo, ColourBar,
    TextLine, ArrowUp, ArrowDown,
};

// The element of the report viewer at (x, y), first matching rule first. A click in the
// text area counts only with the left button alone (buttons == 1).
ReportZone ReportViewerZone(int x, int y, int buttons);

// ---- File list ----------------------------------------------------------------------------

// Longest part of a name drawn in a column of a file list.
constexpr std::size_t FileListShownLength = 18;

// Rows of a four-column list of count names: count / 4 rounded (halves to even), plus 1.
int FileListRows(int count);
// Number (from 1) of the name under the pointer at (x, y) in a list of the given rows;
// the caller checks it against the count.
int FileListIndexAt(int x, int y, int rows);
// The part of a name drawn in a file-list column (its first 18 characters).
std::string FileListShownName(const std::string& name);

// ---- Cell editor --------------------------------------------------------------------------

enum class EditorField {
    None, A, B, C, Sgnr, Cancel, Alpha, Beta, Gamma, Natom, Okay, PageBack, PageForward,
    OtherFile, SaveAs, Save, New,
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
