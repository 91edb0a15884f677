// Paging of the report viewer: 34 lines per page, a page count of line count div 34 + 1,
// a line offset of -34..34 moved by the arrows, and the line number under a click.
#pragma once

namespace lambro {

constexpr int ReportLinesPerPage = 34;

struct ReportView {
    int page = 1;       // 1..page_count
    int offset = 0;     // whole lines added to the start of the page, -34..34
    int page_count = 1; // line count div 34 + 1
};

// Pages of a working copy of lineCount lines.
inline int ReportPageCount(int lineCount) { return lineCount / ReportLinesPerPage + 1; }

// Lines skipped before the first row of the view (none when this is 0 or less).
int ReportLinesSkipped(const ReportView& view);

// The up arrow: allowed while the offset is above 0 or the page above 1; the offset goes
// down by one, and below -34 it becomes 0 on the previous page. False when not allowed.
bool ReportLineUp(ReportView& view);
// The down arrow: allowed while the page is below the page count; the offset goes up by
// one, and above 34 it becomes 0 on the next page. False when not allowed.
bool ReportLineDown(ReportView& view);

// Scroll backward / forward by a page; on the first / last page the offset is reset to 0
// (seen at the next showing) and false is returned (the caller beeps).
bool ReportPageBack(ReportView& view);
bool ReportPageForward(ReportView& view);

// Goto Page: the typed page clamped to 1..page count.
void ReportGotoPage(ReportView& view, int page);

// Number (from 1) of the line shown at the absolute screen y of a click in the text area.
int ReportLineAtY(const ReportView& view, int y);
// Row 1..34 in which line n is shown.
int ReportRowOfLine(const ReportView& view, int n);

// Text colour chosen by a click at absolute screen y on the colour bar (1..15).
inline int ReportColourAtY(int y) { return (y - 50) / 22 + 1; }

} // namespace lambro
