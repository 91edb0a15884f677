// Where clicks land: the main menu's buttons and EXIT field, the pattern menu's rows, the
// help viewer's buttons, and the rows, places and pointer mapping of the name lists.
#include "shell/menu_hits.h"
#include "state/program_state.h"
#include "ui/file_list.h"
#include "ui/help_viewer.h"

#include <gtest/gtest.h>

namespace lambro {
namespace {

// Pins the screen coordinates that each hit test maps to a command, button or list row, using
// tables of points on and beside each edge. Main menu buttons and EXIT exclude their border
// pixels, so a button from 45 to 145 accepts x only from 46 to 144, while help buttons accept an
// inclusive inner range. The pattern menu turns a y into a value and then decides, from that value
// and the button mask, whether a choice is made. Name lists place names column by column and map a
// pointer back to a name index.
TEST(MainMenuHits, ButtonsAndExitWithTheirBordersExcluded) {
    struct Case {
        int x, y, command;
        const char* what;
    } cases[] = {
        {145, 445, 0, "right border of the first button"},
        {45, 445, 0, "left border of the first button"},
        {46, 431, 1, "just inside the first button"},
        {144, 459, 1, "inside, bottom right corner"},
        {100, 430, 0, "top border row"},
        {100, 460, 0, "bottom border row"},
        {150, 445, 0, "gap between two buttons"},
        {156, 445, 2, "Choose"},
        {300, 445, 3, "Edit"},
        {420, 445, 4, "Diffraction"},
        {584, 445, 5, "Datafile, right edge"},
        {585, 445, 0, "right border of the last button"},
        {541, 1, 6, "EXIT, top left corner"},
        {638, 16, 6, "EXIT, bottom right corner"},
        {540, 8, 0, "left border of EXIT"},
        {639, 8, 0, "right border of EXIT"},
        {600, 0, 0, "top row of the screen"},
        {600, 17, 0, "below EXIT"},
        {300, 300, 0, "the background picture"},
    };
    // A result of 0 means no command, and each failing case names the spot it probes.
    for (const auto& c : cases) EXPECT_EQ(MainMenuCommandAt(c.x, c.y), c.command) << c.what;
}

TEST(PatternMenuHits, RowsStripsAndButtons) {
    struct Case {
        int y, buttons;
        bool made;
        int command, viewMode;
        const char* what;
    } cases[] = {
        {270, 1, false, 0, 0, "left click above Options is ignored"},
        {262, 2, true, CommandLaue, 0, "right click just above Options starts Laue"},
        {276, 2, true, CommandLaue, 0, "right click on the last row above Options"},
        {277, 1, true, CommandSettings, 0, "Options, first row"},
        {296, 1, true, CommandSettings, 0, "Options, last row"},
        {297, 1, true, CommandLaue, 0, "Laue"},
        {317, 1, true, CommandPowder, 2, "Diffractogram"},
        {337, 1, true, CommandPowder, 1, "Debye-Sherrer"},
        {357, 1, true, CommandPrecession, 0, "Precession"},
        {377, 1, true, CommandWeissenberg, 0, "Weissenberg"},
        {397, 1, true, CommandCancel, 0, "Cancel"},
        {405, 2, true, CommandCancel, 0, "right click on Cancel cancels"},
        {417, 1, true, CommandCancel, 0, "strip below Cancel"},
        {422, 3, true, CommandCancel, 0, "both buttons at the bottom limit"},
    };
    for (const auto& c : cases) {
        // PatternMenuValue looks only at y. The rows run 20 pixels apart, from Options at 277 down
        // to Cancel at 397, and the strip below Cancel down to 422 still cancels.
        const int v = PatternMenuValue(c.y);
        // A choice depends on both the value and the buttons: with the left button alone, a point
        // above Options makes none, while the right button there starts Laue. ASSERT ends the test
        // on a mismatch, so PatternMenuChoice is never read for a case whose made flag was wrong.
        ASSERT_EQ(PatternMenuChoiceMade(v, c.buttons), c.made) << c.what;
        if (!c.made) continue;
        PatternChoice choice = PatternMenuChoice(v);
        EXPECT_EQ(choice.command, c.command) << c.what;
        // Only the powder command carries a view mode: 2 for the Diffractogram row, 1 for the
        // Debye-Sherrer row and 0 for every other row.
        EXPECT_EQ(choice.powderViewMode, c.viewMode) << c.what;
    }
    // The method numbers are pinned as they stand, with precession at 5.
    EXPECT_EQ(MethodOfCommand(CommandLaue), 1);
    EXPECT_EQ(MethodOfCommand(CommandPowder), 2);
    EXPECT_EQ(MethodOfCommand(CommandWeissenberg), 3);
    EXPECT_EQ(MethodOfCommand(CommandPrecession), 5);
}

TEST(HelpViewerHits, ButtonsWithInclusiveBounds) {
    struct Case {
        int x, y;
        HelpButton button;
    } cases[] = {
        {21, 404, HelpButton::Backward},  {169, 436, HelpButton::Backward},
        {20, 420, HelpButton::None},      {170, 420, HelpButton::None},
        {181, 420, HelpButton::Forward},  {329, 420, HelpButton::Forward},
        {341, 420, HelpButton::GotoPage}, {489, 420, HelpButton::GotoPage},
        {511, 420, HelpButton::Quit},     {579, 420, HelpButton::Quit},
        {580, 420, HelpButton::None},     {100, 403, HelpButton::None},
        {100, 437, HelpButton::None},     {300, 200, HelpButton::None},
    };
    // Each button accepts its inner range inclusively. Backward, for example, takes x from 21 to
    // 169 and y from 404 to 436, while x 20 and 170 fall outside it.
    for (const auto& c : cases) EXPECT_EQ(HelpButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
}

TEST(NameListLayout, ColumnMajorPlaces) {
    // 12 files, 4 rows: the fifth file heads the second column
    EXPECT_EQ(FileListNamePlace(1, 4).x, 50);
    EXPECT_EQ(FileListNamePlace(1, 4).y, 70);
    EXPECT_EQ(FileListNamePlace(4, 4).x, 50);
    EXPECT_EQ(FileListNamePlace(4, 4).y, 100);
    EXPECT_EQ(FileListNamePlace(5, 4).x, 200);
    EXPECT_EQ(FileListNamePlace(5, 4).y, 70);
    EXPECT_EQ(FileListNamePlace(12, 4).x, 350);
    EXPECT_EQ(FileListNamePlace(12, 4).y, 100);
}

TEST(NameListLayout, PointerOverADrawnNameSelectsIt) {
    // Under a viewport 25 pixels below the screen top a name's text and its selection
    // band coincide: every drawn name is selected by a pointer on its text.
    for (int count : {1, 10, 12, 14, 37, 150}) {
        // FileListRows picks the row count for the list size. Each name is then probed 4 pixels
        // into its text, shifted down by the 25-pixel viewport.
        const int rows = FileListRows(count);
        const ListLimits lim = FileListPointerLimits(rows);
        for (int i = 1; i <= count; ++i) {
            ListPlace p = FileListNamePlace(i, rows);
            const int x = p.x + 4, y = p.y + 25 + 4;
            // Names outside the pointer limits can never be pointed at, so they are not checked.
            if (y < lim.yMin || y > lim.yMax) continue; // cannot be reached
            EXPECT_EQ(FileListIndexAt(x, y, rows), i) << count << " files, name " << i;
        }
    }
    // under the main menu's viewport (22 pixels) the band lies 3 pixels below the text:
    // the top 3 rows of a text's pixels belong to the row above
    ListPlace p = FileListNamePlace(6, 4);
    // Name 6 sits at (200, 80). At y 80 + 22 the pointer still maps to name 5, and only from 80 +
    // 25 onward does it map to name 6.
    EXPECT_EQ(FileListIndexAt(p.x + 4, p.y + 22, 4), 5);
    EXPECT_EQ(FileListIndexAt(p.x + 4, p.y + 22 + 3, 4), 6);
}

TEST(NameListLayout, PointerLimits) {
    // With 4 rows the names' y runs from 70 to 100. Adding the 25-pixel viewport and 4 pixels into
    // the text gives 99 to 129, which lies inside these limits.
    EXPECT_EQ(FileListPointerLimits(4).yMin, 97);
    EXPECT_EQ(FileListPointerLimits(4).yMax, 129);
    EXPECT_EQ(FileListPointerLimits(4).xMin, 40);
    EXPECT_EQ(FileListPointerLimits(4).xMax, 600);
}

} // namespace
} // namespace lambro
