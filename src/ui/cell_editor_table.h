// The cell editor's atom table: its two viewports, the field buttons, the pages of 28 rows,
// and the table mode in which the pointer picks a cell and a click edits it.
#pragma once

#include "ui/cell_editor_texts.h"

namespace lambro {

enum class EditorViewport {
    WorkArea, // the screen below the title bar: (0, 25)-(639, 479)
    Table,    // the table: (17, 138)-(607, 422)
};
void SetEditorViewport(EditorViewport viewport);

// Draws the eight field buttons (a, b, c, alpha, beta, gamma, sgnr, natom) with their
// texts in the work-area viewport; the viewport is the work area afterwards.
void DrawFieldButtons(const CellEditorTexts& texts);

// Clears the table and draws the rows of the record's page, then the page label; the
// viewport is the table afterwards.
void ShowEditorPage(const CellEditorTexts& texts);

// One page back or forward (when there is one), then a beep and a pause in every case.
void ChangeEditorPage(CellEditorTexts& texts, bool forward);

// The table mode: the framed cell follows the pointer; a left click edits the cell under
// it (column 7 turns the page), a right click leaves. The pointer is already confined to
// the table by the caller.
void RunTableMode(CellEditorTexts& texts);

} // namespace lambro
