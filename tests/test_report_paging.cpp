// Paging of the report viewer: page counts, the arrows' walk across page boundaries, the
// page buttons at the ends, Goto Page, and the line under a click.
#include "ui/report_paging.h"

#include <gtest/gtest.h>

using namespace lambro;

// Checks the paging helpers on a bare ReportView with no screen. It covers the page count for a
// given number of lines. It covers the line arrows and page buttons, which move page and offset
// and return false when they refuse. It also covers Goto Page clamping and turning a click's y
// into a report line and back. Across the cases, ReportLinesSkipped equals (page - 1) * 34 +
// offset, with offsets from -34 up to 34.
TEST(ReportPaging, PageCountIsLineCountDiv34PlusOne) {
    struct Case {
        int lines, pages;
    } cases[] = {{0, 1}, {1, 1}, {33, 1}, {34, 2}, {67, 2}, {68, 3}, {1000, 30}};
    // Every case fits lines div 34 + 1. For example, 1000 div 34 = 29 gives 30 pages. An exact 34
    // already adds a page, which is why a 34-line report has an empty second page.
    for (const auto& c : cases) EXPECT_EQ(ReportPageCount(c.lines), c.pages) << c.lines;
}

TEST(ReportPaging, DownArrowWalksOneLinePerPressAndCrossesToTheNextPage) {
    ReportView view;
    view.page_count = ReportPageCount(100); // 3 pages
    for (int press = 1; press <= 34; ++press) {
        ASSERT_TRUE(ReportLineDown(view));
        EXPECT_EQ(view.page, 1);
        // The page stays 1 while only the offset grows, so press n leaves offset n.
        EXPECT_EQ(ReportLinesSkipped(view), press); // the view moved by one line
    }
    // After 34 presses lines 35 to 68 are shown; the 35th press switches to page 2 with
    // offset 0, which shows the same lines.
    ASSERT_TRUE(ReportLineDown(view));
    EXPECT_EQ(view.page, 2);
    EXPECT_EQ(view.offset, 0);
    // Page 2 at offset 0 skips (2 - 1) * 34 + 0 = 34 lines, the same as page 1 at offset 34, so
    // the view does not jump at the switch.
    EXPECT_EQ(ReportLinesSkipped(view), 34);
    ASSERT_TRUE(ReportLineDown(view));
    EXPECT_EQ(ReportLinesSkipped(view), 35);
}

TEST(ReportPaging, DownArrowStopsOnTheLastPage) {
    ReportView view;
    view.page_count = ReportPageCount(33);
    // A 33-line report has one page, so offset 0 is already on the last page and the arrow refuses
    // without moving.
    EXPECT_FALSE(ReportLineDown(view));
    EXPECT_EQ(view.offset, 0);
    view.page_count = 2;
    view.page = 2;
    EXPECT_FALSE(ReportLineDown(view));
}

TEST(ReportPaging, UpArrowGoesBackAcrossPagesDownToMinus34) {
    ReportView view;
    view.page_count = 3;
    EXPECT_FALSE(ReportLineUp(view)); // page 1, offset 0: nothing above
    view.page = 2;
    for (int press = 1; press <= 34; ++press) ASSERT_TRUE(ReportLineUp(view));
    EXPECT_EQ(view.offset, -34);
    // Page 2 at offset -34 skips 34 - 34 = 0 lines, which is what page 1 at offset 0 shows; the
    // next press makes that switch.
    EXPECT_EQ(ReportLinesSkipped(view), 0);
    ASSERT_TRUE(ReportLineUp(view)); // the 35th press: page 1, offset 0
    EXPECT_EQ(view.page, 1);
    EXPECT_EQ(view.offset, 0);
    EXPECT_FALSE(ReportLineUp(view));
    // A positive offset on page 1 still steps back one line; only page 1 at offset 0 refuses.
    view.offset = 2;
    EXPECT_TRUE(ReportLineUp(view));
    EXPECT_EQ(view.offset, 1);
}

TEST(ReportPaging, PageButtonsAtTheEndsResetTheOffsetAndRefuse) {
    ReportView view;
    view.page_count = 2;
    view.offset = 5;
    // Even though it refuses, the call still sets the offset to 0.
    EXPECT_FALSE(ReportPageBack(view));
    EXPECT_EQ(view.offset, 0);
    view.offset = 5;
    EXPECT_TRUE(ReportPageForward(view));
    EXPECT_EQ(view.page, 2);
    EXPECT_EQ(view.offset, 5); // a page step keeps the offset
    EXPECT_FALSE(ReportPageForward(view));
    EXPECT_EQ(view.page, 2);
    EXPECT_EQ(view.offset, 0);
    EXPECT_TRUE(ReportPageBack(view));
    EXPECT_EQ(view.page, 1);
}

TEST(ReportPaging, GotoPageIsClamped) {
    struct Case {
        int typed, page;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {3, 3}, {4, 3}, {32767, 3}};
    for (const auto& c : cases) {
        ReportView view;
        view.page_count = 3;
        ReportGotoPage(view, c.typed);
        EXPECT_EQ(view.page, c.page) << c.typed;
    }
}

TEST(ReportPaging, LineUnderAClickAndItsRow) {
    struct Case {
        int page, offset, y, line, row;
    } cases[] = {
        {1, 0, 56, 1, 1},    {1, 0, 64, 1, 1},     {1, 0, 65, 2, 2},
        {1, 0, 389, 34, 34}, {2, 0, 56, 35, 1},    {1, 5, 56, 6, 1},
        {2, -34, 56, 1, 1},  {2, -1, 389, 67, 34}, {3, 34, 389, 136, 34},
    };
    for (const auto& c : cases) {
        ReportView view;
        view.page_count = 5;
        view.page = c.page;
        view.offset = c.offset;
        int line = ReportLineAtY(view, c.y);
        EXPECT_EQ(line, c.line) << c.page << " " << c.offset << " " << c.y;
        // Taking the skipped lines away again gives back the row.
        EXPECT_EQ(ReportRowOfLine(view, line), c.row) << c.page << " " << c.offset << " " << c.y;
    }
}

TEST(ReportPaging, ColourBarGivesColours1To15) {
    // The cases fit (y - 50) div 22 + 1: y 71 gives 21 div 22 + 1 = 1, y 72 gives 2, and y 379
    // gives 329 div 22 + 1 = 15.
    EXPECT_EQ(ReportColourAtY(51), 1);
    EXPECT_EQ(ReportColourAtY(71), 1);
    EXPECT_EQ(ReportColourAtY(72), 2);
    EXPECT_EQ(ReportColourAtY(379), 15);
}
