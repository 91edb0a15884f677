/*
 * Splits cell-file lines into the editor's texts and keeps the atom counts in step with edits.
 * Words are cut off the front of a line one at a time: leading blanks are skipped, and the word is
 * taken up to the next blank and cut to a column's length.
 */
#include "ui/cell_editor_texts.h"

#include "base/text_format.h"
#include "platform/dos_files.h"

namespace lambro {

namespace {

// Out-of-range reads return this by reference, so it must outlive every call.
const std::string EmptyText;

void RemoveLeadingBlanks(std::string& s) {
    std::size_t first = s.find_first_not_of(' ');
    s.erase(0, first == std::string::npos ? s.size() : first);
}

// Removes everything up to and including the first blank (nothing when there is none).
void DeleteThroughFirstBlank(std::string& s) {
    std::size_t blank = s.find(' ');
    if (blank != std::string::npos) s.erase(0, blank + 1);
}

// Takes the text up to the next blank and deletes it together with that blank; the taken
// text is cut to maxLength. With no blank left the whole rest is taken.
std::string TakeWord(std::string& s, std::size_t maxLength) {
    // For "1.5 2.0" the word is 1.5 and "2.0" is left; with no blank, substr to npos takes the
    // whole rest.
    std::size_t blank = s.find(' ');
    std::string word = s.substr(0, blank);
    s.erase(0, blank == std::string::npos ? s.size() : blank + 1);
    return word.substr(0, maxLength);
}

std::string NextWord(std::string& s, std::size_t maxLength) {
    RemoveLeadingBlanks(s);
    return TakeWord(s, maxLength);
}

bool IsSpaceGroupLine(const std::string& line) {
    return line.find("GNR") != std::string::npos || line.find("gnr") != std::string::npos;
}

} // namespace

const std::string& AtomText(const CellEditorTexts& texts, int row, int column) {
    // Column 7 can be read, but SetAtomText and the parser never fill it, so it always reads
    // empty.
    if (row < 1 || row > EditorAtomRows || column < 1 || column > EditorColumns) return EmptyText;
    return texts.atoms[row - 1][column - 1];
}

void SetAtomText(CellEditorTexts& texts, int row, int column, const std::string& text) {
    if (row < 1 || row > EditorAtomRows || column < 1 || column > 6) return;
    std::size_t limit = column == 1 ? EditorSymbolLength : EditorCellLength;
    texts.atoms[row - 1][column - 1] = text.substr(0, limit);
}

int ParseCellEditorLines(const std::vector<std::string>& lines, CellEditorTexts& texts) {
    std::string line = lines.size() > 0 ? lines[0] : std::string();
    // The first word of each header line is its label and is thrown away; the appended blanks make
    // missing values come out empty.
    DeleteThroughFirstBlank(line);
    line += "  ";
    texts.a = NextWord(line, EditorCellLength);
    texts.b = NextWord(line, EditorCellLength);
    texts.c = NextWord(line, EditorCellLength);
    texts.alpha = NextWord(line, EditorCellLength);
    texts.beta = NextWord(line, EditorCellLength);
    texts.gamma = NextWord(line, EditorCellLength);

    line = lines.size() > 1 ? lines[1] : std::string();
    DeleteThroughFirstBlank(line);
    line += "  ";
    texts.natom = NextWord(line, EditorCellLength);

    for (auto& row : texts.atoms)
        for (auto& text : row) text.clear();
    texts.sgnr.clear();

    int dropped = 0;
    int k = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        // Line index i is atom row i-1, so the third line fills row 1; k is updated for every
        // line, the space-group line included.
        k = static_cast<int>(i) - 1;
        line = lines[i] + " ";
        if (IsSpaceGroupLine(line)) {
            DeleteThroughFirstBlank(line);
            // The space-group text is the word after the line's first word, cut to MaxTextLength
            // rather than a column's length.
            texts.sgnr = NextWord(line, MaxTextLength);
            continue;
        }
        // k above 120 means line index 122 or later.
        if (k > EditorAtomRows) {
            // The record holds 120 rows; further atom lines are not kept.
            ++dropped;
            continue;
        }
        for (int column = 1; column <= 6; ++column)
            texts.atoms[k - 1][column - 1] = NextWord(line, EditorCellLength);
    }
    // The space-group line is expected last and is no atom row.
    int count = k - 1;
    // With two header lines, two atom lines and a GNR line last, k ends at 3 and the count is 2;
    // with no lines past the header it is clamped to 0.
    if (count < 0) count = 0;
    if (count > EditorAtomRows) count = EditorAtomRows;
    texts.atom_count = count;
    texts.page = 1;
    texts.rows_per_page = EditorRowsPerPage;
    return dropped;
}

std::string AtomRowLine(const CellEditorTexts& texts, int row) {
    std::string line = AtomText(texts, row, 1) + "    " + AtomText(texts, row, 2) + "  " +
                       AtomText(texts, row, 3) + "  " + AtomText(texts, row, 4) + "  " +
                       AtomText(texts, row, 5) + "  " + AtomText(texts, row, 6);
    // Empty columns still add their separator blanks, so after leading blanks are removed a row
    // with all six columns empty comes out empty, and a row with only B set starts at B.
    RemoveLeadingBlanks(line);
    return line;
}

bool AtomRowEmpty(const CellEditorTexts& texts, int row) { return AtomRowLine(texts, row).empty(); }

std::string RecountNatom(const CellEditorTexts& texts) {
    int count = 0;
    // Only rows 1..112 count, the rows the editor shows.
    for (int row = 1; row <= EditorShownRows; ++row)
        if (!AtomRowEmpty(texts, row)) ++count;
    return IntToTextSp(count);
}

void RaiseAtomCount(CellEditorTexts& texts, int row) {
    if (row > texts.atom_count && row <= EditorAtomRows && !AtomRowEmpty(texts, row))
        texts.atom_count = row;
}

std::string SaveAsFileName(const std::string& typed) {
    if (typed.find('.') == std::string::npos) return typed + ".CEL";
    return typed;
}

} // namespace lambro
