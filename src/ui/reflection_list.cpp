/*
 * Shows the reflection list as a paged window over the simulation screen. ShowReflectionList saves
 * the covered area into region slot 1, draws the frame and the column headings, and confines the
 * pointer. It then redraws one page of twenty rows per left click until a right click. On a right
 * click it puts the saved area back. The paging helpers only compute titles and page counts and
 * are independent of the drawing.
 */
#include "ui/reflection_list.h"

#include "base/text_format.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/toolkit.h"

#include <cmath>

namespace lambro {

namespace {

constexpr int RowsPerPage = 20;
// Region slot 1, which holds the screen area under the window while it is open.
constexpr int WindowSlot = 1;
// The factor that turns a Bragg angle into degrees.
constexpr double RadiansPerDegree = 0.01745329252;

void Text(int x, int y, const std::string& s) { OutTextXY(x, y, s); }

// The rows of page p (from 1): reflection numbers 20 (p - 1) + 1 onward, in list order.
void DrawPage(int page) {
    CursorHidden hidden;
    // The whole row area is cleared first, so a short last page leaves no rows of the page shown
    // before it.
    FillGreyBar(126, 135, 511, 365);
    SetColour(7);
    const int count = static_cast<int>(Experiment.Reflections.size());
    for (int r = 1; r <= RowsPerPage; ++r) {
        // For example, page 2 shows reflections 21 to 40; the loop stops early at the last
        // reflection.
        const int number = RowsPerPage * (page - 1) + r;
        if (number > count) break;
        const Reflection& ref = Experiment.Reflections[static_cast<std::size_t>(number - 1)];
        // Rows are 11 pixels apart, starting 11 below the top of the area at 135.
        const int y = 135 + 11 * r;
        Text(130, y, IntToTextSp(number));
        Text(163, y, IntToTextSp(ref.h));
        Text(195, y, IntToTextSp(ref.k));
        Text(227, y, IntToTextSp(ref.l));
        // The sign of theta and of F is dropped; only magnitudes are listed.
        Text(260, y, RealToTextSp(std::fabs(ref.theta) / RadiansPerDegree, 5, 2));
        Text(323, y, RealToTextSp(ref.d, 5, 3));
        Text(399, y, RealToTextSp(std::fabs(ref.f), 7, 2));
        Text(469, y, IntToTextSp(ref.rel_intensity));
    }
}

void DrawWindow() {
    InputBox(122, 92, 394, 294, 14);
    ShadowPanel(465, 367, 20, 10, 1, 11, 3);
    ShadowPanel(485, 367, 20, 10, 1, 11, 3);
    CentredText(465, 485, 368, 14, "-");
    CentredText(485, 505, 368, 14, "+");
    CentredText(122, 465, 369, 7, "right click: close");
    CentredText(122, 516, 100, 13,
                "LIST OF REFLECTION DATA FOR " + ReflectionListCellName(Crystal.CellFileName));
    CentredText(122, 516, 117, 10, "No  H   K   L   Theta   d-Value   F(HKL)  Int %");
    CentredText(122, 516, 127, 10, std::string(47, '-'));
}

} // namespace

std::string ReflectionListCellName(const std::string& cellFileName) {
    const std::size_t slash = cellFileName.find('\\');
    // For example "CELLS\QUARTZ.CEL" gives "QUARTZ.CEL" and then "QUARTZ". A name whose first 10
    // characters hold no "." gives "".
    const std::string name = cellFileName.substr(slash == std::string::npos ? 0 : slash + 1, 10);
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? "" : name.substr(0, dot);
}

int ReflectionListPages(int reflectionCount) {
    // The count is rounded up: 41 reflections give 3 pages. An empty list still gives page 1.
    const int pages = (reflectionCount + RowsPerPage - 1) / RowsPerPage;
    return pages < 1 ? 1 : pages;
}

void ShowReflectionList() {
    MouseHide();
    Beep();
    SaveRegion(120, 90, 520, 390, WindowSlot);
    DrawWindow();
    // The pointer stays in the rectangle x 465..505, y 392..402 until the window closes.
    MouseLimit(465, 505, 392, 402);
    MouseShow();
    const int pages = ReflectionListPages(static_cast<int>(Experiment.Reflections.size()));
    int page = 1;
    DrawPage(page);
    for (;;) {
        int x = 0, y = 0, buttons = 0;
        WaitClick(x, y, buttons);
        // Any press that includes the right button closes the window, even together with the left
        // one.
        if (buttons & 2) break;
        if (buttons != 1) continue;
        // The "-" panel covers x 465..485, so a left click left of 485 pages back and any other
        // click pages forward.
        if (x < 485) {
            // Paging back from page 1 wraps to the last page, and paging forward from the last
            // page wraps to page 1; each wrap beeps.
            if (--page < 1) {
                page = pages;
                Beep();
            }
        } else if (++page > pages) {
            page = 1;
            Beep();
        }
        DrawPage(page);
    }
    RestoreRegion(120, 90, WindowSlot);
    MouseFullRange();
}

} // namespace lambro
