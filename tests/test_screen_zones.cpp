// Hit tests of the report viewer, the file list and the cell editor.
#include "ui/cell_editor_hits.h"
#include "ui/file_list.h"
#include "ui/report_viewer_hits.h"

#include <gtest/gtest.h>

using namespace lambro;

// Each case pairs a point and a button state with the zone expected there; pairs of points one
// pixel apart, such as x 21 and 20 at y 419 or y 51 and 50 at x 620, fix the edges of a zone.
// Button 2 still reaches the scroll and arrow buttons, while the text line answers button 1 only.
TEST(ScreenZones, ReportViewerButtonsAndAreas) {
    struct Case {
        int x, y, buttons;
        ReportZone zone;
    } cases[] = {
        {21, 419, 1, ReportZone::ScrollBackward}, {169, 436, 1, ReportZone::ScrollBackward},
        {20, 419, 1, ReportZone::None},           {181, 430, 2, ReportZone::ScrollForward},
        {341, 419, 1, ReportZone::GotoPage},      {489, 457, 1, ReportZone::OpenFile},
        {511, 419, 1, ReportZone::Quit},          {510, 425, 1, ReportZone::None},
        {581, 432, 1, ReportZone::Quit},          {520, 450, 1, ReportZone::Save},
        {552, 450, 1, ReportZone::None},          {556, 450, 1, ReportZone::SaveTo},
        {620, 51, 1, ReportZone::ColourBar},      {620, 50, 1, ReportZone::None},
        {300, 56, 1, ReportZone::TextLine},       {300, 56, 2, ReportZone::None},
        {300, 56, 3, ReportZone::None},           {300, 55, 1, ReportZone::None},
        {604, 389, 1, ReportZone::TextLine},      {600, 410, 1, ReportZone::ArrowUp},
        {600, 433, 1, ReportZone::None},          {600, 440, 2, ReportZone::ArrowDown},
        {622, 460, 1, ReportZone::ArrowDown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportViewerZone(c.x, c.y, c.buttons), c.zone) << c.x << "," << c.y;
}

// The cases fix the row count for each name count, including a count of 0, which still gives 1
// row.
TEST(ScreenZones, FileListRowsRoundHalvesToEven) {
    struct Case {
        int count, rows;
    } cases[] = {{0, 1}, {2, 1}, {6, 3}, {10, 3}, {12, 4}, {14, 5}, {150, 39}};
    for (const auto& c : cases) EXPECT_EQ(FileListRows(c.count), c.rows) << c.count;
}

// Names are numbered from 1 down each column, so with 4 rows the fifth name heads the second
// column, and x 189 and 190 straddle that column edge. The index comes from the position and row
// count alone, so a point past the last name still gets a number, here 16 for a list of 12.
TEST(ScreenZones, FileListIndexIsColumnMajor) {
    int rows = FileListRows(12); // 4 rows
    EXPECT_EQ(FileListIndexAt(45, 97, rows), 1);
    EXPECT_EQ(FileListIndexAt(189, 104, rows), 1);
    EXPECT_EQ(FileListIndexAt(45, 105, rows), 2);
    EXPECT_EQ(FileListIndexAt(190, 97, rows), 5); // the fifth name heads the second column
    EXPECT_EQ(FileListIndexAt(500, 134, rows), 16);
}

// A name longer than 18 characters is cut to its first 18; a shorter one is drawn whole.
TEST(ScreenZones, FileListDrawsAtMost18CharactersOfAName) {
    EXPECT_EQ(FileListShownName("corundum_rhombohedral.cel"), "corundum_rhombohed");
    EXPECT_EQ(FileListShownName("NACL.CEL"), "NACL.CEL");
}

// Neighbouring points fix the field edges: x 33 and 34 for A, y 280 and 281 between the two page
// buttons, and y 455 and 456 at the bottom of New. A point inside the atom table, such as 320,300,
// is no field.
TEST(ScreenZones, CellEditorFieldsAndButtons) {
    struct Case {
        int x, y;
        EditorField field;
    } cases[] = {
        {34, 56, EditorField::A},
        {116, 73, EditorField::A},
        {33, 56, EditorField::None},
        {200, 60, EditorField::B},
        {300, 60, EditorField::C},
        {430, 60, EditorField::Sgnr},
        {560, 60, EditorField::Cancel},
        {50, 90, EditorField::Alpha},
        {160, 90, EditorField::Beta},
        {280, 99, EditorField::Gamma},
        {450, 81, EditorField::Natom},
        {611, 99, EditorField::Okay},
        {620, 136, EditorField::PageBack},
        {620, 280, EditorField::PageBack},
        {620, 281, EditorField::PageForward},
        {627, 424, EditorField::PageForward},
        {250, 440, EditorField::OtherFile},
        {350, 440, EditorField::SaveAs},
        {450, 440, EditorField::Save},
        {550, 455, EditorField::New},
        {550, 456, EditorField::None},
        {320, 300, EditorField::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellEditorFieldAt(c.x, c.y), c.field) << c.x << "," << c.y;
}

// Rows and columns count from 1; x 607 and 608 straddle the edge between columns 6 and 7, and the
// point 127,150 moves to row 2 and column 2 at once.
TEST(ScreenZones, CellEditorTableCells) {
    struct Case {
        int x, y, row, column;
    } cases[] = {
        {30, 140, 1, 1},   {126, 149, 1, 1},  {127, 150, 2, 2}, {527, 413, 28, 6},
        {607, 300, 17, 6}, {608, 300, 17, 7}, {628, 140, 1, 7},
    };
    for (const auto& c : cases) {
        TableCell cell = CellEditorTableCellAt(c.x, c.y);
        EXPECT_EQ(cell.row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(cell.column, c.column) << c.x << "," << c.y;
    }
}
