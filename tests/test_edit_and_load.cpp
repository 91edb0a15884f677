// A structure edited in the cell editor, saved and chosen again in the file chooser is used
// with the edited values: the structure in memory and its crystal report, shown in the
// report viewer.
#include "base/text_format.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "support/temp_workdir.h"
#include "ui/cell_editor.h"
#include "ui/file_chooser.h"
#include "ui/mouse.h"
#include "ui/region_slots.h"
#include "ui/report_viewer.h"
#include "ui/snapshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lambro;
using lambro::testing::ShowsText;
using lambro::testing::TempWorkdir;

namespace {

// A fresh screen over the main menu's work area; the program state is kept.
void FreshScreen() { lambro::testing::FreshScreen(22); }

} // namespace

TEST(EditAndLoad, EditedStructureChosenAgainLoadsWithTheEditedValues) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    dir.CopyShipped("CELL", "nacl.cel");
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
    ResetProgramState();

    // Choose nacl.cel in the file chooser: the only name of the list.
    FreshScreen();
    SaveScreen("tmp");
    lambro::testing::Tap(60, 100);
    ChooseCellFile();
    ASSERT_TRUE(Crystal.Structure.has_value());
    EXPECT_EQ(Crystal.CellFileName, "CELL\\nacl.cel");
    EXPECT_FLOAT_EQ(Crystal.Structure->a, 5.6402f);

    // Edit a in the cell editor, save, okay.
    FreshScreen();
    lambro::testing::Tap(75, 65);
    QueueText("5.7");
    QueueKey(13);
    lambro::testing::Tap(470, 445); // save
    lambro::testing::Tap(570, 90);  // okay
    CellEditor("nacl.cel", false);
    EXPECT_EQ(PendingInputs(), 0);
    EXPECT_EQ(dir.ReadFile("CELL/nacl.cel").substr(0, 38),
              "CELL   5.7  5.6402  5.6402  90 90 90\r\n");
    EXPECT_FLOAT_EQ(Crystal.Structure->a, 5.6402f); // the structure in memory waits for the chooser

    // Choose it again: the structure and its crystal report hold the edited constant.
    FreshScreen();
    SaveScreen("tmp");
    lambro::testing::Tap(60, 100);
    ChooseCellFile();
    EXPECT_EQ(PendingInputs(), 0);
    ASSERT_TRUE(Crystal.Structure.has_value());
    EXPECT_FLOAT_EQ(Crystal.Structure->a, 5.7f);
    EXPECT_FLOAT_EQ(Crystal.Structure->b, 5.6402f);

    std::vector<std::string> report;
    ASSERT_TRUE(ReadTextLines(Crystal.ReportPath, report));
    int row = 0;
    for (std::size_t i = 0; i < report.size() && row == 0; ++i)
        if (report[i].rfind("Lattice Constants", 0) == 0) row = static_cast<int>(i) + 1;
    ASSERT_GT(row, 0);
    const std::string shown = ReplaceAll(report[static_cast<std::size_t>(row - 1)], "\t", "   ");
    EXPECT_NE(shown.find("5.700"), std::string::npos) << shown;

    // The report viewer shows that line of the report.
    FreshScreen();
    lambro::testing::Tap(60, 100); // the only report
    EXPECT_THROW(ReportViewer(""), InputExhausted);
    EXPECT_TRUE(ShowsText(30, 10 * row + 20 + 22, 11, shown.substr(0, 72)));
}
