// The report viewer and its file list driven through the headless backend: choosing a
// report, pages of 33 and 34 lines, the line arrows across a page boundary, editing a line
// with and without Save, "to", the colour bar, and the screen put back after Quit.
#include "platform/headless.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "support/temp_workdir.h"
#include "ui/file_list.h"
#include "ui/mouse.h"
#include "ui/region_slots.h"
#include "ui/report_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace lambro;
using lambro::testing::ShowsText;
using lambro::testing::TempWorkdir;

namespace {

// Drives the report viewer and the file list through queued taps, text and keys, then checks the
// screen, the files on disk and the viewer's leftovers. Reports are written into a temporary work
// directory before each run. A test either lets the viewer return, in which case every queued
// input must be used, or stops it mid-session when the queue runs out so the open view can be
// inspected. Some tests call SetUp again to run a second scenario on the reports already written.
constexpr int Top = 22; // the main menu's work area

// Absolute click positions.
constexpr int FirstNameX = 60, FirstNameY = 100; // first name of a file list under Top
void ClickQuit() { lambro::testing::Tap(545, 425); }
void ClickSave() { lambro::testing::Tap(530, 450); }
void ClickSaveTo() { lambro::testing::Tap(568, 450); }
void ClickDown() { lambro::testing::Tap(606, 445); }
void ClickUp() { lambro::testing::Tap(606, 415); }
void ClickForward() { lambro::testing::Tap(250, 427); }
void ClickOpen() { lambro::testing::Tap(400, 450); }
// Taps at y = 50 + 10 * row, so row 3 taps at y 80.
void ClickLine(int row) { lambro::testing::Tap(300, 55 + 10 * row - 5); }

// Lines are numbered from 1 and each ends in CR LF, so line n reads as the prefix followed by n.
std::string NumberedLines(int count, const std::string& prefix = "line ") {
    std::string text;
    for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
    return text;
}

class ReportViewerTest : public ::testing::Test {
  protected:
    // Tests call this again between their parts; the reports written earlier are still listed and
    // chosen afterwards.
    void SetUp() override {
        lambro::testing::StartScreenTest(Top);
        dir.MakeProgramDirectories();
    }
    void Run() {
        ReportViewer("");
        // Every queued tap and key must have been used, so a run that returns early or ignores an
        // input fails.
        EXPECT_EQ(PendingInputs(), 0);
    }
    // The viewer is still open when the queue empties, so the assertions read the screen as the
    // viewer left it.
    void RunUntilInputRunsOut() { EXPECT_THROW(ReportViewer(""), InputExhausted); }
    // True when row r of the text area shows the text in the colour.
    static bool RowShows(int row, const std::string& text, int colour = 11) {
        // Row r's text starts at x 30 and y 10 * r + 20 below Top.
        return ShowsText(30, 10 * row + 20 + Top, colour, text);
    }
    static bool PageLabel(const std::string& text) { return ShowsText(18, 380 + Top, 7, text); }
    TempWorkdir dir;
};

} // namespace

TEST_F(ReportViewerTest, ThirtyThreeLinesAreOnePageAndThirtyFourAreTwo) {
    dir.WriteFile("REPORT/a33.out", NumberedLines(33));
    dir.WriteFile("REPORT/b34.out", NumberedLines(34));
    lambro::testing::Tap(FirstNameX, FirstNameY);
    RunUntilInputRunsOut();
    EXPECT_TRUE(PageLabel("page 1 of 1 "));
    EXPECT_TRUE(RowShows(1, "line 1"));
    EXPECT_TRUE(RowShows(33, "line 33"));
    EXPECT_TRUE(ShowsText(lambro::testing::CentredShadowTextX(18, 333, "File:  REPORT\\a33.out"),
                          423 + Top, 7, "File:  REPORT\\a33.out"));

    SetUp();
    lambro::testing::Tap(FirstNameX + 150, FirstNameY); // the second name (two names make one row)
    // The second name is b34.out, and Forward moves to its page 2.
    ClickForward();
    RunUntilInputRunsOut();
    // The second page of a 34-line report shows 34 empty rows.
    EXPECT_TRUE(PageLabel("page 2 of 2 "));
    for (int row = 1; row <= 34; ++row)
        EXPECT_EQ(
            lambro::testing::CountColour(23, 10 * row + 18 + Top, 607, 10 * row + 29 + Top, 0),
            585 * 12)
            << row;
}

TEST_F(ReportViewerTest, DownArrowWalksLineByLineAcrossThePageBoundary) {
    dir.WriteFile("REPORT/long.out", NumberedLines(100));
    lambro::testing::Tap(FirstNameX, FirstNameY);
    for (int press = 0; press < 34; ++press) ClickDown();
    RunUntilInputRunsOut();
    EXPECT_TRUE(PageLabel("page 1 of 3 "));
    EXPECT_TRUE(RowShows(1, "line 35"));
    EXPECT_TRUE(RowShows(34, "line 68"));

    SetUp();
    lambro::testing::Tap(FirstNameX, FirstNameY);
    for (int press = 0; press < 35; ++press) ClickDown();
    RunUntilInputRunsOut();
    // The 35th press switches to page 2 with offset 0: the same lines.
    EXPECT_TRUE(PageLabel("page 2 of 3 "));
    EXPECT_TRUE(RowShows(1, "line 35"));
    EXPECT_TRUE(RowShows(34, "line 68"));

    SetUp();
    lambro::testing::Tap(FirstNameX, FirstNameY);
    for (int press = 0; press < 36; ++press) ClickDown();
    ClickUp();
    ClickUp();
    RunUntilInputRunsOut();
    EXPECT_TRUE(PageLabel("page 2 of 3 "));
    EXPECT_TRUE(RowShows(1, "line 34"));
}

TEST_F(ReportViewerTest, AnEditedLineIsKeptOnlyAfterSave) {
    const std::string original = NumberedLines(5);
    dir.WriteFile("REPORT/edit.out", original);
    // The empty vf_1 made here must be gone once the viewer returns, just like view.tmp.
    dir.WriteFile("vf_1", ""); // nothing of the viewer's own files may stay behind

    lambro::testing::Tap(FirstNameX, FirstNameY);
    ClickLine(3);
    QueueText("X");
    QueueKey(13);
    ClickQuit();
    Run();
    // Quit without Save leaves the report on disk as it was.
    EXPECT_EQ(dir.ReadFile("REPORT/edit.out"), original);
    EXPECT_FALSE(std::filesystem::exists("view.tmp"));
    EXPECT_FALSE(std::filesystem::exists("vf_1"));

    SetUp();
    lambro::testing::Tap(FirstNameX, FirstNameY);
    ClickLine(3);
    QueueText("X");
    QueueKey(13);
    ClickSave();
    ClickQuit();
    Run();
    EXPECT_EQ(dir.ReadFile("REPORT/edit.out"),
              "line 1\r\nline 2\r\nline 3X\r\nline 4\r\nline 5\r\n");
    // Save rings the bell once.
    EXPECT_EQ(BeepCount(), 1);
}

TEST_F(ReportViewerTest, RightButtonCancelsALineEdit) {
    dir.WriteFile("REPORT/edit.out", NumberedLines(5));
    lambro::testing::Tap(FirstNameX, FirstNameY);
    ClickLine(2);
    QueueText("YZ");
    // A button-2 tap ends the edit without keeping YZ, so the report still matches its original
    // text after Save.
    lambro::testing::Tap(300, 200, 2);
    ClickSave();
    ClickQuit();
    Run();
    EXPECT_EQ(dir.ReadFile("REPORT/edit.out"), NumberedLines(5));
}

TEST_F(ReportViewerTest, SaveToWritesTheWorkingCopyUnderTheTypedName) {
    dir.WriteFile("REPORT/edit.out", NumberedLines(3));
    lambro::testing::Tap(FirstNameX, FirstNameY);
    ClickLine(1);
    QueueText("!");
    QueueKey(13);
    ClickSaveTo();
    QueueText("report\\copy.out");
    QueueKey(13);
    ClickQuit();
    Run();
    // The typed name ends up in upper case, with the backslash taken as the directory separator.
    // The report that was opened keeps its original text.
    EXPECT_EQ(dir.ReadFile("REPORT/COPY.OUT"), "line 1!\r\nline 2\r\nline 3\r\n");
    EXPECT_EQ(dir.ReadFile("REPORT/edit.out"), NumberedLines(3));
}

TEST_F(ReportViewerTest, QuitPutsTheScreenBack) {
    dir.WriteFile("REPORT/a.out", NumberedLines(3));
    // Fills the whole 640 by 480 screen with colours 0 to 15 that change every 7 pixels across and
    // every 5 down. Any pixel put back in the wrong place then shows up as a mismatch.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            Screen().pixels[static_cast<std::size_t>(y * 640 + x)] =
                static_cast<std::uint8_t>((x / 7 + y / 5) % 16);
    std::vector<std::uint8_t> before = Screen().pixels;
    lambro::testing::Tap(FirstNameX, FirstNameY);
    ClickQuit();
    Run();
    // The snapshot covers the work area below the title bar.
    for (int y = Top; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(PixelAt(Screen(), x, y), before[static_cast<std::size_t>(y * 640 + x)])
                << x << "," << y;
}

TEST_F(ReportViewerTest, ColourBarTabsAndLongLines) {
    dir.WriteFile("REPORT/a.out", "a\tb\r\n" + std::string(80, 'x') + "\r\n");
    lambro::testing::Tap(FirstNameX, FirstNameY);
    lambro::testing::Tap(620, 100); // colour (100 - 50) div 22 + 1 = 3
    RunUntilInputRunsOut();
    // The tab comes out as spaces before b, and the text takes colour 3 from the bar click.
    EXPECT_TRUE(RowShows(1, "a   b", 3));
    // The 80-character line shows only its first 72 characters.
    EXPECT_TRUE(RowShows(2, std::string(72, 'x'), 3));
    EXPECT_EQ(lambro::testing::CountColour(30 + 72 * 8, 40 + Top, 605, 49 + Top, 3), 0);
}

TEST_F(ReportViewerTest, NoReportFileGivesAMessageAndReturns) {
    // With no report files the viewer shows the message and waits. In the next part, a tap closes
    // the box and the viewer returns.
    RunUntilInputRunsOut();
    EXPECT_TRUE(ShowsText(lambro::testing::CentredShadowTextX(120, 520, "no report file to show"),
                          315 + Top, 11, "no report file to show"));
    SetUp();
    lambro::testing::Tap(300, 300); // closes the error box
    Run();
    EXPECT_FALSE(std::filesystem::exists("vf_1"));
}

TEST_F(ReportViewerTest, ListClosedWithoutAChoiceBeforeAnyReportReturns) {
    dir.WriteFile("REPORT/a.out", NumberedLines(3));
    // A tap right of the names closes the list without a choice.
    lambro::testing::Tap(590, 300); // beside the names
    lambro::testing::Tap(300, 300); // closes the error box
    Run();
    EXPECT_FALSE(std::filesystem::exists("view.tmp"));
}

TEST_F(ReportViewerTest, OpenAnotherReportWithALongName) {
    dir.WriteFile("REPORT/a.out", NumberedLines(3));
    dir.WriteFile("REPORT/corundum_rhombohedral_axes.out", NumberedLines(3, "corundum "));
    lambro::testing::Tap(FirstNameX, FirstNameY);
    ClickOpen();
    // Open brings the list back. The long name sorts after a.out, so it is the second name, and
    // its lines replace the first report's.
    lambro::testing::Tap(FirstNameX + 150, FirstNameY);
    RunUntilInputRunsOut();
    EXPECT_TRUE(RowShows(1, "corundum 1"));
}

TEST_F(ReportViewerTest, Screenshot) {
    std::string report;
    for (int i = 1; i <= 40; ++i)
        report += "  " + std::to_string(i) + "   h k l   d = " + std::to_string(4.0 / i) + "\r\n";
    dir.WriteFile("REPORT/quartz.out", report);
    lambro::testing::Tap(FirstNameX, FirstNameY);
    ClickLine(4);
    RunUntilInputRunsOut(); // stops while the line is being edited
    SaveScreenshot("report_viewer.png");
}

// ---- File list --------------------------------------------------------------------------

class FileListTest : public ReportViewerTest {};

TEST_F(FileListTest, TwelveNamesInFourRowsColumnMajor) {
    // Twelve empty files, a.cel to l.cel, fill columns of four names each: column 1 holds a to d
    // and column 2 holds e to h.
    for (char c = 'a'; c < 'a' + 12; ++c) dir.WriteFile(std::string("CELL/") + c + ".cel", "");
    std::string name = "unchanged";
    lambro::testing::Tap(200, 100); // column 2, row 1: the fifth name
    FileList("CELL\\*.cel", name, 255);
    EXPECT_EQ(name, "e.cel");
    // The number of matching files is left in Screens.CellFileCount.
    EXPECT_EQ(Screens.CellFileCount, 12);

    lambro::testing::Tap(500, 125); // column 4, row 4: name 16 does not exist, the name stays
    FileList("CELL\\*.cel", name, 255);
    EXPECT_EQ(name, "e.cel");
}

TEST_F(FileListTest, LongNamesAreDrawnCutButTakenWhole) {
    dir.WriteFile("CELL/corundum_rhombohedral.cel", "");
    std::string name;
    // No tap is queued, so the call ends by throwing InputExhausted and the drawn list can be
    // checked.
    SetIdleLimit(1000);
    EXPECT_THROW(FileList("CELL\\*.cel", name, 255), InputExhausted);
    EXPECT_TRUE(ShowsText(50, 70 + Top, 7, "corundum_rhombohed"));
    EXPECT_TRUE(ShowsText(50, 52 + Top, 14, "1 files"));
    // No colour 7 appears from character 18 to 26 at 8 pixels each, so the drawn name stops after
    // 18 characters.
    EXPECT_EQ(lambro::testing::CountColour(50 + 18 * 8, 70 + Top, 50 + 26 * 8, 77 + Top, 7), 0);

    SetUp();
    lambro::testing::Tap(FirstNameX, FirstNameY);
    FileList("CELL\\*.cel", name, 255);
    // The name is drawn cut, but it comes back whole.
    EXPECT_EQ(name, "corundum_rhombohedral.cel");
}

TEST_F(FileListTest, MoreThan150FilesOfferTheFirst150InSortedOrder) {
    for (int i = 0; i < 160; ++i) {
        char n[16];
        // Names are written from r159 down to r000, so the expected order does not follow the
        // writing order.
        std::snprintf(n, sizeof n, "r%03d.out", 159 - i);
        dir.WriteFile(std::string("REPORT/") + n, "");
    }
    std::string name;
    lambro::testing::Tap(FirstNameX, FirstNameY);
    FileList("REPORT\\*.out", name, 255);
    // Only 150 of the 160 files are kept, the first 150 by name, which leaves out r150 to r159.
    EXPECT_EQ(Screens.CellFileCount, 150);
    EXPECT_EQ(Screens.CellFileList[0], "r000.out");
    EXPECT_EQ(Screens.CellFileList[149], "r149.out");
    EXPECT_EQ(name, "r000.out");
}
