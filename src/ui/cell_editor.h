// The cell editor: edits a cell file as text (lattice constants, space-group text, atom
// count, and up to 112 atom rows on four pages of 28), saves it, saves it under another
// name, starts a new one from the template, opens another one, and on okay makes its file
// the current cell file.
#pragma once

#include "ui/cell_editor_texts.h"

#include <string>

namespace lambro {

// Edits "CELL\" + name. nested is false when opened from the main menu; an editor opened
// from inside the editor ("*.cel", "new") is nested, draws only what differs and ends its
// opener as well. Returns after okay or cancel with the work area blank.
void CellEditor(const std::string& name, bool nested);

// The same on a given record (the nested editors reuse their opener's record).
void CellEditor(const std::string& name, bool nested, CellEditorTexts& texts);

} // namespace lambro
