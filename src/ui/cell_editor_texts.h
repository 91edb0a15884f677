// The cell editor's record of texts: a cell file taken apart into the texts the user
// edits (lattice constants, space-group text, atom count, atom rows), the rules that keep
// natom and the row count in step with the edits, and the naming rule of "save as".
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lambro {

constexpr int EditorAtomRows = 120;  // rows the record holds
constexpr int EditorShownRows = 112; // rows shown and edited (four pages of 28)
constexpr int EditorRowsPerPage = 28;
constexpr int EditorPages = 4;
constexpr int EditorColumns = 7;              // symbol, atomic number, x, y, z, B, and an empty one
constexpr std::size_t EditorCellLength = 10;  // longest text of one atom column
constexpr std::size_t EditorSymbolLength = 4; // longest typed symbol

struct CellEditorTexts {
    // atoms[row - 1][column - 1], row 1..120, column 1..7 (column 7 always empty).
    std::array<std::array<std::string, EditorColumns>, EditorAtomRows> atoms;
    std::string a, b, c, sgnr, alpha, beta, gamma, natom;
    int atom_count = 0; // highest row that belongs to the file
    int page = 1;       // 1..4
    int rows_per_page = EditorRowsPerPage;
};

// The text of row 1..120, column 1..7; rows or columns outside the table read as empty.
const std::string& AtomText(const CellEditorTexts& texts, int row, int column);
// Stores a text in row 1..120, column 1..6, cut to 10 characters (4 for the symbol,
// column 1); anything outside the table is ignored.
void SetAtomText(CellEditorTexts& texts, int row, int column, const std::string& text);

// Fills the record from the lines of a cell file: line 1 gives a, b, c, alpha, beta, gamma,
// line 2 natom, every further line holding "GNR" or "gnr" the space-group text, every other
// further line k the atom row k. Atom lines past the 120th row are dropped; returns how many
// were dropped (0 for a file that fits).
int ParseCellEditorLines(const std::vector<std::string>& lines, CellEditorTexts& texts);

// The atom line the cell-file writer writes for a row: symbol, four blanks, atomic number,
// two blanks, x, y, z and B each after two blanks, with the leading blanks removed.
std::string AtomRowLine(const CellEditorTexts& texts, int row);
// True when the row's line is empty (nothing of the row would be written).
bool AtomRowEmpty(const CellEditorTexts& texts, int row);
// natom as the editor shows it after an edit: the number of non-empty rows among rows
// 1..112 followed by one blank.
std::string RecountNatom(const CellEditorTexts& texts);
// After row n was edited: raises the atom count to n when the row lies above it and is
// no longer empty (it is never lowered).
void RaiseAtomCount(CellEditorTexts& texts, int row);

// The file name "save as" writes to: the typed name, with ".CEL" appended when it holds
// no ".".
std::string SaveAsFileName(const std::string& typed);

// The atom row that row r (1..28) of page p (1..4) shows.
inline int AtomRowOnPage(int page, int row) { return (page - 1) * EditorRowsPerPage + row; }

} // namespace lambro
