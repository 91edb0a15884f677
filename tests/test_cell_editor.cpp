// The cell editor driven through the headless backend: reading a cell file into its
// fields and table, editing a field and a table cell, natom and the atom count, pages,
// save, save as, new, opening another file, okay and cancel.
#include "platform/headless.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "support/temp_workdir.h"
#include "ui/cell_editor.h"
#include "ui/mouse.h"
#include "ui/region_slots.h"

#include <gtest/gtest.h>

#include <string>

using namespace lambro;
using lambro::testing::CentredShadowTextX;
using lambro::testing::RaisedBoxCaptionY;
using lambro::testing::ShowsText;
using lambro::testing::TempWorkdir;

namespace {

constexpr int Top = 25; // the editor's work area

const char* const FiveAtoms = "CELL    5.4309  5.4309  5.4309  90  90  90\r\n"
                              "NATOM    5\r\n"
                              "Si    14  0  0  0  0.5\r\n"
                              "O1      8  0.25  0.25  0.25\r\n"
                              "Na    11  0.5  0  0\r\n"
                              "Cl    17  0  0.5  0\r\n"
                              "Fe    26  0  0  0.5\r\n"
                              "RGNR   227/2\r\n";

// Absolute click positions of the field mode.
void ClickField(int x, int y) { lambro::testing::Tap(x, y); }
void ClickA() { ClickField(75, 65); }
void ClickCancel() { ClickField(570, 65); }
void ClickOkay() { ClickField(570, 90); }
void ClickOtherFile() { ClickField(270, 445); }
void ClickSaveAs() { ClickField(370, 445); }
void ClickSave() { ClickField(470, 445); }
void ClickNew() { ClickField(570, 445); }
void ClickPageBack() { ClickField(620, 200); }
void ClickPageForward() { ClickField(620, 350); }
void Type(const std::string& text) {
    QueueText(text);
    QueueKey(13);
}
// Absolute position inside table cell (row, column) of the shown page.
int CellX(int column) { return 17 + 100 * column - 50; }
int CellY(int row) { return 138 + 10 * row - 5; }

class CellEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lambro::testing::StartScreenTest(22);
        dir.MakeProgramDirectories();
        dir.WriteFile("CELL/SI5.CEL", FiveAtoms);
    }
    void Restart() { lambro::testing::FreshScreen(22); }
    void Run(const std::string& name) {
        CellEditor(name, false);
        EXPECT_EQ(PendingInputs(), 0);
    }
    void RunUntilInputRunsOut(const std::string& name) {
        EXPECT_THROW(CellEditor(name, false), InputExhausted);
    }
    // Text of table cell (row, column) as drawn on the screen.
    static bool CellShows(int row, int column, const std::string& text) {
        return ShowsText(17 + 100 * column - 90, 138 + 10 * row - 8, 7, text);
    }
    // A field button (80 x 15 at viewport x, y) showing its text.
    static bool FieldShows(int x, int y, const std::string& text) {
        return ShowsText(CentredShadowTextX(x, x + 80, text), RaisedBoxCaptionY(y, 15, Top), 11,
                         text);
    }
    TempWorkdir dir;
};

} // namespace

TEST_F(CellEditorTest, ShowsTheFileInItsFieldsAndTable) {
    RunUntilInputRunsOut("SI5.CEL");
    EXPECT_TRUE(ShowsText(180, 15 + Top, 14, "SI5.CEL"));
    EXPECT_TRUE(FieldShows(35, 32, "5.4309"));
    EXPECT_TRUE(FieldShows(35, 57, "90"));
    EXPECT_TRUE(FieldShows(430, 32, "227/2"));
    EXPECT_TRUE(FieldShows(430, 57, "5"));
    EXPECT_TRUE(CellShows(1, 1, "Si"));
    EXPECT_TRUE(CellShows(2, 3, "0.25"));
    EXPECT_TRUE(CellShows(5, 2, "26"));
    EXPECT_TRUE(CellShows(1, 6, "0.5"));
    EXPECT_TRUE(ShowsText(580, 95 + Top, 7, "page 1 "));
    SaveScreenshot("cell_editor_fields.png");
}

TEST_F(CellEditorTest, TypingSiIntoAnEmptyRowSevenRaisesTheAtomCount) {
    lambro::testing::Tap(300, 300, 2);        // right click: table mode
    lambro::testing::Tap(CellX(1), CellY(7)); // left click on row 7, symbol
    Type("si");
    lambro::testing::Tap(CellX(1), CellY(7), 2); // right click: back to the field mode
    ClickSave();
    ClickCancel();
    Run("SI5.CEL");
    // Row 7 is the sixth non-empty row; the empty row 6 is skipped when writing.
    EXPECT_EQ(dir.ReadFile("CELL/SI5.CEL"),
              std::string("CELL   5.4309  5.4309  5.4309  90 90 90\r\n"
                          "NATOM  6 \r\n"
                          "Si    14  0  0  0  0.5\r\n"
                          "O1    8  0.25  0.25  0.25  \r\n"
                          "Na    11  0.5  0  0  \r\n"
                          "Cl    17  0  0.5  0  \r\n"
                          "Fe    26  0  0  0.5  \r\n") +
                  "SI" + std::string(12, ' ') +
                  "\r\n"
                  "RGNR   227/2\r\n");
    EXPECT_EQ(BeepCount(), 1);
}

TEST_F(CellEditorTest, TableModeFramesTheCellUnderThePointerAndCutsSymbols) {
    lambro::testing::Tap(300, 300, 2);
    lambro::testing::Tap(CellX(1), CellY(2));
    Type("oxygen");
    QueueMove(CellX(3), CellY(4));
    RunUntilInputRunsOut("SI5.CEL");
    EXPECT_TRUE(CellShows(2, 1, "OXYG"));
    EXPECT_TRUE(FieldShows(430, 57, "5 "));
    EXPECT_TRUE(ShowsText(130, 420 + Top, 7, "4 ")); // the atom under the pointer
    // The cell under the pointer is framed in light blue.
    EXPECT_EQ(PixelAt(Screen(), 17 + 200, 138 + 30), 9);
    EXPECT_EQ(PixelAt(Screen(), 17 + 300, 138 + 40), 9);
    SaveScreenshot("cell_editor_table.png");
}

TEST_F(CellEditorTest, EditedFieldIsSavedAsTyped) {
    ClickA();
    Type("5.5");
    ClickSave();
    ClickCancel();
    Run("SI5.CEL");
    EXPECT_EQ(dir.ReadFile("CELL/SI5.CEL").substr(0, 38),
              "CELL   5.5  5.4309  5.4309  90 90 90\r\n");
}

TEST_F(CellEditorTest, CancelWritesNothing) {
    ClickA();
    Type("7");
    ClickCancel();
    Run("SI5.CEL");
    EXPECT_EQ(dir.ReadFile("CELL/SI5.CEL"), FiveAtoms);
}

TEST_F(CellEditorTest, SaveAsAppendsCelOnlyWithoutAPoint) {
    ClickSaveAs();
    Type("test");
    ClickSaveAs();
    Type("test.txt");
    ClickOkay();
    Crystal.CellFileName = "CELL\\SI5.CEL";
    Run("SI5.CEL");
    std::string written = dir.ReadFile("CELL/TEST.CEL");
    EXPECT_EQ(written.substr(0, 7), "CELL   ");
    EXPECT_EQ(dir.ReadFile("CELL/TEST.TXT"), written);
    // The editor keeps its own name: okay leaves SI5.CEL current.
    EXPECT_EQ(Crystal.CellFileName, "CELL\\SI5.CEL");
}

TEST_F(CellEditorTest, PagesBeepAndStopAtTheEnds) {
    ClickPageBack();                                // page 1: stays
    for (int i = 0; i < 4; ++i) ClickPageForward(); // 2, 3, 4, stays at 4
    RunUntilInputRunsOut("SI5.CEL");
    EXPECT_EQ(BeepCount(), 5);
    EXPECT_TRUE(ShowsText(580, 95 + Top, 7, "page 4 "));
}

TEST_F(CellEditorTest, TableColumnSevenTurnsThePages) {
    lambro::testing::Tap(300, 300, 2);      // table mode
    lambro::testing::Tap(620, CellY(20));   // right of the table, lower half: forward
    lambro::testing::Tap(620, CellY(20));   // page 3
    lambro::testing::Tap(620, CellY(3));    // upper half: back to page 2
    lambro::testing::Tap(620, CellY(3), 2); // leave the table mode
    RunUntilInputRunsOut("SI5.CEL");
    EXPECT_EQ(BeepCount(), 3);
    EXPECT_TRUE(ShowsText(580, 95 + Top, 7, "page 2 "));
    EXPECT_FALSE(CellShows(1, 1, "Si")); // rows 29 to 56 are empty
}

TEST_F(CellEditorTest, OkayAfterOpeningAnotherFileMakesItCurrent) {
    dir.WriteFile("CELL/OTHER.CEL",
                  "CELL 3 3 3 90 90 90\r\nNATOM 1\r\nCu 29 0 0 0\r\nRGNR 225\r\n");
    Crystal.CellFileName = "CELL\\SI5.CEL";
    ClickOkay();
    Run("SI5.CEL");
    EXPECT_EQ(Crystal.CellFileName, "CELL\\SI5.CEL");

    Restart();
    ClickOtherFile();
    lambro::testing::Tap(60, 103); // first name of the list: OTHER.CEL
    RunUntilInputRunsOut("SI5.CEL");
    EXPECT_TRUE(FieldShows(35, 32, "3"));
    EXPECT_TRUE(CellShows(1, 1, "Cu"));
    EXPECT_TRUE(ShowsText(180, 15 + Top, 14, "OTHER.CEL"));

    Restart();
    ClickOtherFile();
    lambro::testing::Tap(60, 103);
    ClickOkay(); // the nested editor's okay ends both editors
    Run("SI5.CEL");
    EXPECT_EQ(Crystal.CellFileName, "CELL\\OTHER.CEL");
}

TEST_F(CellEditorTest, NewWritesTheTemplateAndEditsIt) {
    ClickNew();
    ClickCancel();
    Run("SI5.CEL");
    EXPECT_EQ(dir.ReadFile("CELL/NEW.CEL"),
              "CELL    1  1  1  90  90  90\r\nNATOM    1\r\natom   1   0   0   0\r\nRGNR   1");
}

TEST_F(CellEditorTest, OnlyTheFirst120AtomsAreKept) {
    std::string file = "CELL 4 4 4 90 90 90\r\nNATOM 125\r\n";
    for (int i = 1; i <= 125; ++i) file += "C 6 0." + std::to_string(i) + " 0 0\r\n";
    file += "RGNR 1\r\n";
    dir.WriteFile("CELL/BIG.CEL", file);
    RunUntilInputRunsOut("BIG.CEL");
    EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, "only the first 120 atoms are kept"),
                          315 + Top, 11, "only the first 120 atoms are kept"));

    Restart();
    lambro::testing::Tap(300, 300); // closes the error box
    ClickSave();
    ClickCancel();
    Run("BIG.CEL");
    std::string written = dir.ReadFile("CELL/BIG.CEL");
    EXPECT_NE(written.find("C    6  0.120  0  0  \r\nRGNR   1\r\n"), std::string::npos);
    EXPECT_EQ(written.find("0.121"), std::string::npos);
}
