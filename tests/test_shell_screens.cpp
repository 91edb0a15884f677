// The main menu, the pattern menu, the file chooser and the help viewer driven through the
// headless backend: what each click does, what is drawn where, and screenshots to look at.
// A run is stopped by closing the window while the screen waits, so that the canvas still
// shows what the user saw at that moment.
#include "patterns/profile_buffer.h"
#include "platform/dos_files.h"
#include "shell/main_menu.h"
#include "shell/menu_hits.h"
#include "shell/startup.h"
#include "shell/title_bar.h"
#include "state/current_structure.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "ui/file_chooser.h"
#include "ui/file_list.h"
#include "ui/help_file.h"
#include "ui/help_viewer.h"
#include "ui/snapshots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

namespace lambro {
namespace {

// Top of the work area under the title bar: the screens draw relative to it.
constexpr int MenuTop = 22;

using testing::ScreenArea;
using testing::ShowsText;
using testing::Tap;
using testing::TempWorkdir;

// Screen points inside the main-menu buttons and the viewer's buttons.
constexpr int ButtonY = 445;
int ButtonX(int k) { return MainMenuButtonX(k) + 50; }
constexpr int HelpButtonsY = 420;

class Shell : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::PrepareProgramWorkdir(dir);
        testing::StartScreenTest();
        ResetProgramState();
        Screens.CommandLineCellName.clear();
        MouseInit();
        InitGraphics();
        DrawTitleBar();
        DrawMainMenu();
        menu = ScreenArea(0, 0, 639, 479);
    }

    // Runs the main menu on the queued script; the script ends with the window closed.
    void RunMainMenu() {
        QueueWindowClose();
        EXPECT_THROW(MainMenu(), WindowClosed);
        EXPECT_EQ(PendingInputs(), 0);
    }

    void WriteCells(const std::vector<std::string>& names) {
        for (const auto& n : names) dir.WriteFile("CELL/" + n, testing::NaClCell);
    }

    // Screen point on the text of list name index of a list with rows, under the main menu.
    static void ListPoint(int index, int rows, int& x, int& y) {
        ListPlace p = FileListNamePlace(index, rows);
        x = p.x + 8;
        y = p.y + 22 + 5; // the selection band lies 3 pixels below the text here
    }

    TempWorkdir dir;
    std::vector<std::uint8_t> menu; // the main menu as first drawn
};

// ---------------------------------------------------------------------------------------
// Main menu
// ---------------------------------------------------------------------------------------

TEST_F(Shell, MainMenuShowsThePictureAndFiveButtons) {
    SaveScreenshot("main_menu.png");
    for (int k = 0; k < MainMenuButtonCount; ++k) {
        for (int line = 0; line < 2; ++line) {
            const std::string caption = line == 0 ? MainMenuCaption1(k) : MainMenuCaption2(k);
            const int off = static_cast<int>(std::nearbyint((100 - 8.0 * caption.size()) / 2));
            EXPECT_TRUE(
                ShowsText(MainMenuButtonX(k) + off + 1, MenuTop + 417 + 10 * line, 9, caption))
                << caption;
        }
        EXPECT_EQ(PixelAt(Screen(), ButtonX(k), 22 + 412), 1) << "button " << k << " is blue";
    }
    // the picture fills the screen above the bar: many colours, none taking over
    std::set<int> colours;
    int black = 0, total = 0;
    for (int y = 22; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            const int c = PixelAt(Screen(), x, y);
            colours.insert(c);
            black += c == 0;
            ++total;
        }
    EXPECT_GE(colours.size(), 7u);
    EXPECT_LT(black, total * 9 / 10);
}

TEST_F(Shell, AClickOnAButtonBorderDoesNothing) {
    Tap(145, ButtonY);    // right border of "Read Helpfile"
    Tap(45, ButtonY);     // its left border
    Tap(ButtonX(1), 430); // top border of "Choose Inputfile"
    RunMainMenu();
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), menu);
    EXPECT_FALSE(FileExists("tmp_1")) << "the chooser never started";
}

TEST_F(Shell, PatternMenuOverTheMainMenu) {
    Tap(ButtonX(3), ButtonY);
    RunMainMenu();
    SaveScreenshot("pattern_menu.png");
    for (int r = 0; r < PatternMenuRowCount; ++r) {
        const std::string caption = PatternMenuCaption(r);
        const int off = static_cast<int>(std::nearbyint((110 - 8.0 * caption.size()) / 2));
        EXPECT_TRUE(ShowsText(373 + off, MenuTop + 263 + 20 * r, 9, caption)) << caption;
    }
}

TEST_F(Shell, RightClickOnCancelCancels) {
    Tap(ButtonX(3), ButtonY);
    Tap(420, 405, 2); // right click on "Cancel"
    RunMainMenu();
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), menu) << "the menu's region is put back";
    EXPECT_FALSE(FileExists("tmp_1"));
}

TEST_F(Shell, RightClickJustAboveOptionsStartsLaueWhichNeedsAFileFirst) {
    WriteCells({"nacl.cel", "si.cel"});
    Tap(ButtonX(3), ButtonY);
    Tap(420, 265, 2); // the strip above "Options": Laue
    RunMainMenu();    // no structure: the file chooser opens instead
    EXPECT_TRUE(FileExists("tmp_1")) << "the main menu was saved for the chooser";
    EXPECT_TRUE(ShowsText(50, MenuTop + 52, 14, "2 files"));
}

TEST_F(Shell, LaueRowRunsTheSimulationScreenAndQuitDrawsTheMenuAgain) {
    WriteCells({"nacl.cel"});
    ASSERT_EQ(TryLoadCellFile("CELL\\nacl.cel").failure, "");
    Tap(ButtonX(3), ButtonY);
    Tap(420, 300); // "Laue"
    Tap(587, 50);  // "quit" in the simulation screen's menu bar
    Tap(590, 8);   // "EXIT"
    MainMenu();
    EXPECT_EQ(PendingInputs(), 0);
    EXPECT_EQ(Simulation.Method, LaueMethod);
    EXPECT_FALSE(Simulation.SpotList.spots.empty()) << "the photograph was drawn";
    EXPECT_TRUE(FileExists("PS\\diff_sim.ps"));
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), menu) << "the main menu is back, title bar and all";
    EXPECT_TRUE(FileExists("SYSTEM\\lambro.cfg")) << "EXIT saved the configuration";
}

TEST_F(Shell, PowderRowsChooseTheViewAndTheChooserClearsThePowderLines) {
    WriteCells({"nacl.cel"});
    ASSERT_EQ(TryLoadCellFile("CELL\\nacl.cel").failure, "");
    struct Case {
        int y, mode, shown;
    } cases[] = {{320, PowderViewDiffractogram, 1}, {340, PowderViewFilm, 0}};
    for (const auto& c : cases) {
        testing::StartScreenTest();
        MouseInit();
        InitGraphics();
        DrawTitleBar();
        DrawMainMenu();
        ProfileBuffer.view.view_mode = 0;
        ProfileBuffer.view.diffractogram_shown = 7;
        Tap(ButtonX(3), ButtonY);
        Tap(420, c.y);
        RunMainMenu(); // closed while the simulation screen waits for a click
        EXPECT_EQ(ProfileBuffer.view.view_mode, c.mode);
        EXPECT_EQ(ProfileBuffer.view.diffractogram_shown, c.shown);
    }
    testing::StartScreenTest();
    ASSERT_EQ(TryLoadCellFile("CELL\\nacl.cel").failure, "");
    MouseInit();
    InitGraphics();
    DrawTitleBar();
    DrawMainMenu();
    const std::uint64_t before = Crystal.Serial;
    Tap(ButtonX(1), ButtonY);
    Tap(300, 300); // beside the names: the current file is read again
    RunMainMenu();
    EXPECT_NE(Crystal.Serial, before) << "a structure of its own: its patterns are made anew";
    EXPECT_EQ(Crystal.CellFileName, "CELL\\nacl.cel");
}

TEST_F(Shell, OptionsOpenTheSettingsDialogAndTheMenuIsDrawnAgain) {
    Tap(ButtonX(3), ButtonY);
    Tap(420, 285); // "Options"
    Tap(570, 75);  // "Okay" of the settings dialog
    RunMainMenu();
    EXPECT_FALSE(FileExists("lb.tmp")) << "the dialog, left, leaves no lb.tmp behind";
    EXPECT_EQ(PendingInputs(), 0) << "the dialog took its click";
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), menu);
}

TEST_F(Shell, EditInputfileNeedsAFileAndPassesTheWholeName) {
    WriteCells({"corundum_rhombohedral.cel"});
    Tap(ButtonX(2), ButtonY); // no structure: the chooser opens instead
    RunMainMenu();
    EXPECT_TRUE(ShowsText(50, MenuTop + 52, 14, "1 files"));

    testing::StartScreenTest();
    MouseInit();
    InitGraphics();
    DrawTitleBar();
    DrawMainMenu();
    ASSERT_EQ(TryLoadCellFile("CELL\\corundum_rhombohedral.cel").failure, "");
    Tap(ButtonX(2), ButtonY);
    Tap(570, 90); // "okay": the editor's file becomes the current one
    RunMainMenu();
    EXPECT_EQ(Crystal.CellFileName, "CELL\\corundum_rhombohedral.cel")
        << "the editor got the whole name, not a cut one";
    // the menu is drawn again (the title bar too, with the next stars of the generator)
    EXPECT_EQ(ScreenArea(0, 22, 639, 479),
              std::vector<std::uint8_t>(menu.begin() + 22 * 640, menu.end()));
}

TEST_F(Shell, DatafileViewerOpensTheReportViewer) {
    dir.WriteFile("REPORT/nacl.out", "report\r\n");
    Tap(ButtonX(4), ButtonY);
    RunMainMenu(); // closed while the viewer's file list waits
    EXPECT_TRUE(FileExists("vf_1")) << "the viewer saved the screen it covers";
}

// ---------------------------------------------------------------------------------------
// File chooser
// ---------------------------------------------------------------------------------------

std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    char buffer[16];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(buffer, sizeof buffer, "f%02d.cel", i);
        names.push_back(buffer);
    }
    return names;
}

TEST_F(Shell, ChooserPicksTheFileUnderThePointerAndPaintsTheMenuBack) {
    WriteCells(Names(12));
    int x = 0, y = 0;
    ListPoint(7, 4, x, y);
    Tap(ButtonX(1), ButtonY);
    QueueMove(x, y);
    Tap(x, y);
    Tap(300, 200); // empty space: the menu is not redrawn and nothing happens
    RunMainMenu();
    EXPECT_EQ(Crystal.CellFileName, "CELL\\f07.cel");
    ASSERT_TRUE(Crystal.Structure.has_value());
    EXPECT_EQ(Crystal.Structure->space_group, 225);
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), menu) << "the snapshot is painted back";
    EXPECT_FALSE(FileExists("tmp_1"));
    EXPECT_FALSE(FileExists("tmp_3"));
    EXPECT_EQ(Screens.ChooserCounter, 1);
}

TEST_F(Shell, ChooserScreenshotAndColumnMajorRows) {
    struct Case {
        int count, rows;
    } cases[] = {{12, 4}, {10, 3}, {14, 5}};
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir.path() / "CELL");
        WriteCells(Names(c.count));
        testing::StartScreenTest();
        MouseInit();
        InitGraphics();
        DrawTitleBar();
        DrawMainMenu();
        SaveScreen("tmp");
        QueueWindowClose();
        EXPECT_THROW(ChooseCellFile(), WindowClosed);
        if (c.count == 12) SaveScreenshot("file_chooser.png");
        const auto names = Names(c.count);
        EXPECT_TRUE(ShowsText(50, MenuTop + 52, 14, std::to_string(c.count) + " files"));
        // the first column holds exactly rows names, the next name heads the second column
        EXPECT_TRUE(ShowsText(50, MenuTop + 60 + 10 * c.rows, 7, names[c.rows - 1])) << c.count;
        EXPECT_TRUE(ShowsText(200, MenuTop + 70, 7, names[c.rows])) << c.count;
        EXPECT_FALSE(ShowsText(50, MenuTop + 70 + 10 * c.rows, 7, names[c.rows])) << c.count;
        EXPECT_EQ(FileListRows(Screens.CellFileCount), c.rows);
    }
}

TEST_F(Shell, OnlyTheTwoNamesInvolvedAreRecoloured) {
    WriteCells(Names(12));
    auto listWith = [&](std::vector<int> moves) {
        testing::StartScreenTest();
        MouseInit();
        InitGraphics();
        DrawTitleBar();
        DrawMainMenu();
        SaveScreen("tmp");
        for (int i : moves) {
            int x = 0, y = 0;
            ListPoint(i, 4, x, y);
            QueueMove(x, y);
        }
        QueueWindowClose();
        EXPECT_THROW(ChooseCellFile(), WindowClosed);
        return ScreenArea(0, 0, 639, 479);
    };
    const auto plain = listWith({});
    const auto on3 = listWith({3});
    const auto on7 = listWith({3, 7});
    auto changedBox = [&](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int x1 = 640, y1 = 480, x2 = -1, y2 = -1;
        for (int i = 0; i < 640 * 480; ++i)
            if (a[i] != b[i]) {
                x1 = std::min(x1, i % 640), x2 = std::max(x2, i % 640);
                y1 = std::min(y1, i / 640), y2 = std::max(y2, i / 640);
            }
        return std::vector<int>{x1, y1, x2, y2};
    };
    const ListPlace p3 = FileListNamePlace(3, 4), p7 = FileListNamePlace(7, 4);
    const std::vector<int> box3 = changedBox(plain, on3);
    ASSERT_GE(box3[2], 0) << "name 3 lit up";
    EXPECT_GE(box3[0], p3.x);
    EXPECT_LE(box3[2], p3.x + 8 * 7);
    EXPECT_GE(box3[1], p3.y + 22);
    EXPECT_LE(box3[3], p3.y + 22 + 7);
    // after moving on to name 7 only name 7 differs from the plain list: name 3 is grey again
    const std::vector<int> box7 = changedBox(plain, on7);
    ASSERT_GE(box7[2], 0);
    EXPECT_GE(box7[0], p7.x);
    EXPECT_LE(box7[2], p7.x + 8 * 7);
    EXPECT_GE(box7[1], p7.y + 22);
    EXPECT_LE(box7[3], p7.y + 22 + 7);
    EXPECT_TRUE(ShowsText(p7.x, MenuTop + p7.y, 10, "f07.cel"));
    EXPECT_TRUE(ShowsText(p3.x, MenuTop + p3.y, 7, "f03.cel"));
}

TEST_F(Shell, ABrokenFilePickedInTheChooserKeepsThePreviousStructure) {
    WriteCells({"nacl.cel"});
    dir.WriteFile("CELL/broken.cel", testing::BrokenCell);
    ASSERT_EQ(TryLoadCellFile("CELL\\nacl.cel").failure, "");
    const auto atoms = Crystal.CellAtoms.size();
    int x = 0, y = 0;
    ListPoint(1, 1, x, y); // broken.cel sorts first
    Tap(ButtonX(1), ButtonY);
    QueueMove(x, y);
    Tap(x, y);
    RunMainMenu(); // closed while the error box waits
    const std::string m = "input file error: 'SGNR' not found!";
    const int off = static_cast<int>(std::nearbyint((400 - 8.0 * m.size()) / 2));
    EXPECT_TRUE(ShowsText(120 + off + 1, MenuTop + 315, 11, m));
    SaveScreenshot("chooser_broken_file.png");
    EXPECT_EQ(Crystal.CellFileName, "CELL\\nacl.cel");
    ASSERT_TRUE(Crystal.Structure.has_value());
    EXPECT_EQ(Crystal.Structure->space_group, 225);
    EXPECT_EQ(Crystal.CellAtoms.size(), atoms);
}

TEST_F(Shell, AfterTheErrorTheProgramGoesOn) {
    dir.WriteFile("CELL/broken.cel", testing::BrokenCell);
    int x = 0, y = 0;
    ListPoint(1, 1, x, y);
    Tap(ButtonX(1), ButtonY);
    QueueMove(x, y);
    Tap(x, y);
    Tap(300, 300); // closes the error box
    Tap(300, 200); // a click on the picture: nothing
    RunMainMenu();
    EXPECT_TRUE(Crystal.CellFileName.empty()) << "none was loaded before, none is loaded now";
    EXPECT_FALSE(Crystal.Structure.has_value());
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), menu);
}

TEST_F(Shell, FirstChooserUseAfterACommandLineFileReadsItAgainWithoutTheList) {
    WriteCells({"nacl.cel", "si.cel"});
    Screens.CommandLineCellName = "nacl";
    SaveScreen("tmp");
    ChooseCellFile(); // no input: the list is not shown
    EXPECT_EQ(Crystal.CellFileName, "CELL\\NACL.CEL");
    EXPECT_TRUE(Crystal.Structure.has_value());
    EXPECT_EQ(Screens.ChooserCounter, 1);
    EXPECT_FALSE(FileExists("tmp_1"));
    SaveScreen("tmp");
    QueueWindowClose();
    EXPECT_THROW(ChooseCellFile(), WindowClosed); // the second use shows the list
    EXPECT_TRUE(ShowsText(50, MenuTop + 52, 14, "2 files"));
}

TEST_F(Shell, MoreThan150FilesOfferTheFirst150) {
    char buffer[16];
    for (int i = 0; i < 160; ++i) {
        std::snprintf(buffer, sizeof buffer, "n%03d.cel", 159 - i);
        dir.WriteFile(std::string("CELL/") + buffer, testing::NaClCell);
    }
    SaveScreen("tmp");
    QueueWindowClose();
    EXPECT_THROW(ChooseCellFile(), WindowClosed);
    EXPECT_EQ(Screens.CellFileCount, 150);
    EXPECT_EQ(Screens.CellFileList.front(), "n000.cel");
    EXPECT_EQ(Screens.CellFileList.back(), "n149.cel");
    EXPECT_TRUE(ShowsText(50, MenuTop + 52, 14, "150 files"));
}

TEST_F(Shell, LongNamesAreCutOnlyWhereTheyAreDrawn) {
    WriteCells({"corundum_rhombohedral.cel", "nacl.cel"});
    int x = 0, y = 0;
    ListPoint(1, 1, x, y);
    Tap(ButtonX(1), ButtonY);
    QueueMove(x + 100, y); // along the long name
    Tap(x + 100, y);
    RunMainMenu();
    EXPECT_EQ(Crystal.CellFileName, "CELL\\corundum_rhombohedral.cel");
    EXPECT_TRUE(Crystal.Structure.has_value());
}

// ---------------------------------------------------------------------------------------
// Help viewer
// ---------------------------------------------------------------------------------------

class Help : public Shell {
  protected:
    void Click(HelpButton b) {
        const int x[] = {0, 95, 255, 415, 545};
        Tap(x[static_cast<int>(b)], HelpButtonsY);
    }
    void GotoPage(const std::string& typed) {
        Click(HelpButton::GotoPage);
        QueueText(typed);
        QueueKey(13);
    }
    // Runs the viewer on the script and stops it by closing the window; returns the page
    // whose marker is shown (0 when none).
    int ShownPage() {
        QueueWindowClose();
        EXPECT_THROW(HelpViewer("lambro.hlp"), WindowClosed);
        for (int n = 99; n >= 1; --n) // "page 1 " is drawn like the start of "page 18 "
            if (ShowsText(550, MenuTop + 30, 3, HelpPageMarker(n))) return n;
        return 0;
    }
    int Pages() {
        std::vector<std::string> lines;
        EXPECT_TRUE(ReadTextLines("system\\lambro.hlp", lines));
        return HelpPageCount(lines);
    }
};

TEST_F(Help, FirstPageWithItsTitle) {
    EXPECT_EQ(ShownPage(), 1);
    SaveScreenshot("help_page_1.png");
    std::vector<std::string> lines;
    ReadTextLines("system\\lambro.hlp", lines);
    const HelpPage page = ReadHelpPage(lines, 1);
    for (const HelpRow& row : page.rows)
        EXPECT_TRUE(ShowsText(HelpTextX, MenuTop + row.y, row.colour, row.text)) << row.text;
}

TEST_F(Help, ForwardAndBackward) {
    Click(HelpButton::Forward);
    Click(HelpButton::Forward);
    Click(HelpButton::Backward);
    EXPECT_EQ(ShownPage(), 2);
    EXPECT_EQ(BeepCount(), 0);
}

TEST_F(Help, BackwardOnTheFirstPageBeeps) {
    Click(HelpButton::Backward);
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_EQ(BeepCount(), 1);
}

TEST_F(Help, GotoPageClampsToTheFileAndForwardOnTheLastBeeps) {
    const int pages = Pages();
    struct Case {
        const char* typed;
        int page;
    } cases[] = {{"6", 6}, {"0", 1}, {"-3", 1}, {"99", pages}, {"", 1}};
    for (const auto& c : cases) {
        testing::StartScreenTest();
        MouseInit();
        InitGraphics();
        DrawTitleBar();
        GotoPage(c.typed);
        EXPECT_EQ(ShownPage(), c.page) << "typed " << c.typed;
        if (c.page == 6) SaveScreenshot("help_page_6.png");
    }
    testing::StartScreenTest();
    MouseInit();
    InitGraphics();
    DrawTitleBar();
    GotoPage("99");
    Click(HelpButton::Forward);
    EXPECT_EQ(ShownPage(), pages);
    EXPECT_EQ(BeepCount(), 1);
}

TEST_F(Help, QuitReturnsToTheMainMenu) {
    Tap(ButtonX(0), ButtonY); // Read Helpfile
    Click(HelpButton::Forward);
    Click(HelpButton::Quit);
    RunMainMenu();
    EXPECT_EQ(ScreenArea(0, 0, 639, 479), menu) << "the main menu is drawn again";
}

TEST_F(Help, MissingHelpFileOrPageShowsTheErrorBox) {
    struct Case {
        const char* content; // nullptr: no file
        const char* message;
    } cases[] = {
        {nullptr, "system\\lambro.hlp does not exist"},
        {"3\r\npage 1\r\nOne\r\n------\r\n", "page 2 not found in system\\lambro.hlp"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir.path() / "SYSTEM" / "lambro.hlp");
        if (c.content) dir.WriteFile("SYSTEM/lambro.hlp", c.content);
        testing::StartScreenTest();
        MouseInit();
        InitGraphics();
        DrawTitleBar();
        if (c.content) Click(HelpButton::Forward);
        QueueWindowClose();
        EXPECT_THROW(HelpViewer("lambro.hlp"), WindowClosed);
        const std::string m = c.message;
        const int off = static_cast<int>(std::nearbyint((400 - 8.0 * m.size()) / 2));
        EXPECT_TRUE(ShowsText(120 + off + 1, MenuTop + 315, 11, m)) << m;
        // a click closes the box and the viewer returns
        testing::StartScreenTest();
        MouseInit();
        InitGraphics();
        DrawTitleBar();
        if (c.content) Click(HelpButton::Forward);
        lambro::testing::Tap(300, 300);
        HelpViewer("lambro.hlp");
        EXPECT_EQ(PendingInputs(), 0);
    }
}

} // namespace
} // namespace lambro
