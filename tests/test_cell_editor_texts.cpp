// The cell editor's record of texts: reading a cell file into it, the natom recount and
// the atom count after edits, the 120-row limit, and the "save as" naming rule.
#include "ui/cell_editor_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lambro;

namespace {

std::vector<std::string> SiliconLines(int atoms) {
    std::vector<std::string> lines = {"CELL    5.4309  5.4309  5.4309  90  90  90",
                                      "NATOM    " + std::to_string(atoms)};
    for (int i = 1; i <= atoms; ++i)
        lines.push_back("Si    14  0." + std::to_string(i) + "  0  0  0.5");
    lines.push_back("RGNR   227/2");
    return lines;
}

} // namespace

TEST(CellEditorTexts, ReadsLatticeAtomsAndSpaceGroupAsTexts) {
    CellEditorTexts t;
    EXPECT_EQ(ParseCellEditorLines(SiliconLines(5), t), 0);
    EXPECT_EQ(t.a, "5.4309");
    EXPECT_EQ(t.b, "5.4309");
    EXPECT_EQ(t.c, "5.4309");
    EXPECT_EQ(t.alpha, "90");
    EXPECT_EQ(t.beta, "90");
    EXPECT_EQ(t.gamma, "90");
    EXPECT_EQ(t.natom, "5");
    EXPECT_EQ(t.sgnr, "227/2");
    // Five atom lines followed by the space-group line give atom count 5.
    EXPECT_EQ(t.atom_count, 5);
    EXPECT_EQ(t.page, 1);
    std::vector<std::string> row3 = {"Si", "14", "0.3", "0", "0", "0.5", ""};
    for (int column = 1; column <= 7; ++column)
        EXPECT_EQ(AtomText(t, 3, column), row3[column - 1]) << column;
    EXPECT_TRUE(AtomRowEmpty(t, 6)); // the space-group line's row stays empty
}

TEST(CellEditorTexts, LinePartsAreTakenWordByWord) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> cell; // a b c alpha beta gamma natom sgnr
        std::vector<std::string> row1; // six columns
    } cases[] = {
        // keyword of any length, several blanks, and a rest that is ignored
        {{"CELL 4.913 4.913 5.405 90 90 120 quartz", "NATOM 3 atoms", "Si 14 .47 0 0", "sgnr 154"},
         {"4.913", "4.913", "5.405", "90", "90", "120", "3", "154"},
         {"Si", "14", ".47", "0", "0", ""}},
        // words longer than ten characters keep their first ten
        {{"CELL  1.234567890123 2 3 90 90 90", "NATOM  1", "LONGLABEL 8 0.12345678901 0 0 1",
          "RGNR   14/2"},
         {"1.23456789", "2", "3", "90", "90", "90", "1", "14/2"},
         {"LONGLABEL", "8", "0.12345678", "0", "0", "1"}},
        // missing numbers leave empty texts; a line without any blank has no keyword to
        // drop, so its one word is the first text
        {{"CELL", "NATOM", "O1      8   0.25", "RGNR"},
         {"CELL", "", "", "", "", "", "NATOM", ""},
         {"O1", "8", "0.25", "", "", ""}},
    };
    for (const auto& c : cases) {
        CellEditorTexts t;
        ParseCellEditorLines(c.lines, t);
        std::vector<std::string> cell = {t.a, t.b, t.c, t.alpha, t.beta, t.gamma, t.natom, t.sgnr};
        EXPECT_EQ(cell, c.cell) << c.lines[0];
        for (int column = 1; column <= 6; ++column)
            EXPECT_EQ(AtomText(t, 1, column), c.row1[column - 1]) << c.lines[0] << " " << column;
        EXPECT_EQ(t.atom_count, 1);
    }
}

TEST(CellEditorTexts, EmptyOrShortFilesGiveEmptyTexts) {
    CellEditorTexts t;
    t.a = "old";
    SetAtomText(t, 3, 1, "FE");
    EXPECT_EQ(ParseCellEditorLines({}, t), 0);
    EXPECT_EQ(t.a, "");
    EXPECT_EQ(t.natom, "");
    EXPECT_EQ(t.atom_count, 0);
    EXPECT_TRUE(AtomRowEmpty(t, 3)); // nothing of an earlier file stays
}

TEST(CellEditorTexts, MoreThan120AtomLinesKeepTheFirst120) {
    CellEditorTexts t;
    EXPECT_EQ(ParseCellEditorLines(SiliconLines(125), t), 5);
    EXPECT_EQ(t.atom_count, 120);
    EXPECT_EQ(AtomText(t, 120, 3), "0.120");
    EXPECT_EQ(t.sgnr, "227/2"); // the space-group line after the dropped rows is still read
    EXPECT_EQ(ParseCellEditorLines(SiliconLines(120), t), 0);
    EXPECT_EQ(t.atom_count, 120);
}

TEST(CellEditorTexts, TypingIntoAnEmptyRowRaisesTheAtomCountAndRecountsNatom) {
    CellEditorTexts t;
    ParseCellEditorLines(SiliconLines(5), t);
    // "SI" typed into the empty row 7 of page 1 while the atom count is 5.
    int row = AtomRowOnPage(1, 7);
    SetAtomText(t, row, 1, "SI");
    RaiseAtomCount(t, row);
    EXPECT_EQ(t.atom_count, 7);
    EXPECT_EQ(RecountNatom(t), "6 ");

    // Emptying every column of a row lowers natom but never the atom count.
    for (int column = 1; column <= 6; ++column) SetAtomText(t, 7, column, "");
    RaiseAtomCount(t, 7);
    EXPECT_EQ(RecountNatom(t), "5 ");
    EXPECT_EQ(t.atom_count, 7);
    // Rows of later pages count as well.
    SetAtomText(t, AtomRowOnPage(4, 28), 3, "0.5");
    RaiseAtomCount(t, 112);
    EXPECT_EQ(t.atom_count, 112);
    EXPECT_EQ(RecountNatom(t), "6 ");
}

TEST(CellEditorTexts, RowLineIsWhatTheWriterWrites) {
    CellEditorTexts t;
    ParseCellEditorLines(SiliconLines(2), t);
    EXPECT_EQ(AtomRowLine(t, 1), "Si    14  0.1  0  0  0.5");
    SetAtomText(t, 1, 1, "");
    EXPECT_EQ(AtomRowLine(t, 1), "14  0.1  0  0  0.5");
    SetAtomText(t, 4, 6, "1.2");
    EXPECT_EQ(AtomRowLine(t, 4), "1.2");
    EXPECT_EQ(AtomRowLine(t, 5), "");
}

TEST(CellEditorTexts, TypedTextsAreCutToTheirColumns) {
    CellEditorTexts t;
    SetAtomText(t, 1, 1, "SILICON");
    EXPECT_EQ(AtomText(t, 1, 1), "SILI"); // a symbol keeps its first four characters
    SetAtomText(t, 1, 3, "0.123456789012");
    EXPECT_EQ(AtomText(t, 1, 3), "0.12345678");
    SetAtomText(t, 1, 7, "X"); // column 7 stays empty
    SetAtomText(t, 121, 1, "X");
    SetAtomText(t, 0, 1, "X");
    EXPECT_EQ(AtomText(t, 1, 7), "");
    EXPECT_EQ(AtomText(t, 121, 1), "");
}

TEST(CellEditorTexts, SaveAsAppendsCelOnlyWithoutAPoint) {
    struct Case {
        const char* typed;
        const char* written;
    } cases[] = {
        {"TEST", "TEST.CEL"},
        {"TEST.TXT", "TEST.TXT"},
        {"CORUNDUM_RHOMBOHEDRAL_AXES", "CORUNDUM_RHOMBOHEDRAL_AXES.CEL"},
        {"A.", "A."},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveAsFileName(c.typed), c.written) << c.typed;
}
