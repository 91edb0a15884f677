/*
 * Draws and edits the atom table. Cell (row, column) is the table-viewport rectangle 100 pixels
 * wide and 10 high whose lower right corner is (100·column, 10·row). Its frame colour shows its
 * state: 0 erased, 9 under the pointer, 10 being edited. Helpers that draw in the work area switch
 * back to the table viewport before returning, and RunTableMode relies on this.
 */
#include "ui/cell_editor_table.h"

#include "base/text_format.h"
#include "platform/platform.h"
#include "ui/cell_editor_hits.h"
#include "ui/input_fields.h"
#include "ui/toolkit.h"

#include <string>

namespace lambro {

namespace {

void FrameCell(int row, int column, int colour) {
    MouseHide();
    SetLineThickness(1);
    SetColour(colour);
    Rectangle(100 * column - 100, 10 * row - 10, 100 * column, 10 * row);
    MouseShow();
}

void DrawCellText(int row, int column, const std::string& text) {
    MouseHide();
    SetColour(7);
    OutTextXY(100 * column - 90, 10 * row - 8, text);
    MouseShow();
}

void ShowAtomNumber(int number) {
    SetEditorViewport(EditorViewport::WorkArea);
    FillGreyBar(125, 410, 160, 435);
    ShadowText(130, 420, 7, IntToTextSp(number));
    SetEditorViewport(EditorViewport::Table);
}

void RedrawNatom(const CellEditorTexts& texts) {
    SetEditorViewport(EditorViewport::WorkArea);
    RaisedBox(430, 57, 80, 15, 8, 7, 8, 11, texts.natom);
    SetEditorViewport(EditorViewport::Table);
}

void EditCell(CellEditorTexts& texts, int row, int column) {
    FrameCell(row, column, 10);
    // The row on the page becomes the record's atom row, so page 2 row 3 edits atom 31.
    int n = AtomRowOnPage(texts.page, row);
    const std::string old = AtomText(texts, n, column);
    std::string typed;
    AskText(old + " -> ", old, typed, static_cast<int>(EditorCellLength));
    // natom is then recounted over all shown rows and atom_count can only grow, so clearing a cell
    // never shortens what is written.
    SetAtomText(texts, n, column, typed); // a symbol keeps its first four characters
    texts.natom = RecountNatom(texts);
    RaiseAtomCount(texts, n);
    RedrawNatom(texts);
    MouseHide();
    SetFillColour(0);
    // The cell is blanked before redrawing, since the stored text may be shorter than what was
    // shown or typed.
    Bar(100 * column - 100, 10 * row - 10, 100 * column, 10 * row);
    MouseShow();
    DrawCellText(row, column, AtomText(texts, n, column));
    FrameCell(row, column, 10);
    PauseSecond();
}

} // namespace

void SetEditorViewport(EditorViewport viewport) {
    if (viewport == EditorViewport::WorkArea)
        SetViewport(0, 25, 639, 479, true);
    else
        SetViewport(17, 138, 607, 422, true);
}

void DrawFieldButtons(const CellEditorTexts& t) {
    SetEditorViewport(EditorViewport::WorkArea);
    RaisedBox(35, 32, 80, 15, 8, 7, 8, 11, t.a);
    RaisedBox(155, 32, 80, 15, 8, 7, 8, 11, t.b);
    RaisedBox(275, 32, 80, 15, 8, 7, 8, 11, t.c);
    RaisedBox(35, 57, 80, 15, 8, 7, 8, 11, t.alpha);
    RaisedBox(155, 57, 80, 15, 8, 7, 8, 11, t.beta);
    RaisedBox(275, 57, 80, 15, 8, 7, 8, 11, t.gamma);
    RaisedBox(430, 32, 80, 15, 8, 7, 8, 11, t.sgnr);
    RaisedBox(430, 57, 80, 15, 8, 7, 8, 11, t.natom);
}

void ShowEditorPage(const CellEditorTexts& texts) {
    SetEditorViewport(EditorViewport::Table);
    MouseHide();
    ClearViewport();
    for (int row = 1; row <= EditorRowsPerPage; ++row)
        for (int column = 1; column <= 6; ++column)
            DrawCellText(row, column, AtomText(texts, AtomRowOnPage(texts.page, row), column));
    MouseShow();
    SetEditorViewport(EditorViewport::WorkArea);
    FillGreyBar(570, 95, 628, 105);
    ShadowText(580, 95, 7, "page " + IntToTextSp(texts.page));
    SetEditorViewport(EditorViewport::Table);
}

void ChangeEditorPage(CellEditorTexts& texts, bool forward) {
    // The page stays within 1..EditorPages; at either end nothing is redrawn, but the beep and
    // pause still come.
    if (!forward && texts.page > 1) {
        --texts.page;
        ShowEditorPage(texts);
    } else if (forward && texts.page < EditorPages) {
        ++texts.page;
        ShowEditorPage(texts);
    }
    Beep();
    PauseSecond();
}

void RunTableMode(CellEditorTexts& texts) {
    int row = 0, column = 0;
    int buttons = 0;
    do {
        int x = 0, y = 0;
        // The mouse is polled, not waited on, so the loop spins while the pointer moves.
        MouseState(buttons, x, y);
        if (buttons == 2) PauseSecond();
        TableCell cell = CellEditorTableCellAt(x, y);
        if (cell.row != row || cell.column != column) {
            // row is 0 only before the first pass, when there is no old frame to erase.
            if (row != 0) FrameCell(row, column, 0);
            row = cell.row;
            column = cell.column;
            FrameCell(row, column, 9);
            ShowAtomNumber(AtomRowOnPage(texts.page, row));
        }
        if (buttons == 1 && column == 7) {
            // In the page strip, rows 1..14 turn back and rows 15..28 turn forward.
            ChangeEditorPage(texts, row > 14);
        } else if (buttons == 1 && column >= 1 && column <= 6) {
            EditCell(texts, row, column);
        }
    } while (buttons != 2);
    // The pass that saw the right press has already framed its cell, so that frame is erased here.
    FrameCell(row, column, 0);
    PauseSecond();
}

} // namespace lambro
