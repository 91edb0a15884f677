/*
 * Pure arithmetic on a ReportView for the report viewer. A view's first shown line is the page
 * start plus the offset, clamped at 0. The arrow, page and goto calls adjust page and offset and
 * report whether anything moved. The two mapping calls convert between a click's y and a line
 * number.
 */
#include "ui/report_paging.h"

namespace lambro {

int ReportLinesSkipped(const ReportView& view) {
    // For example, page 2 with offset -3 skips 31 lines; page 1 with offset -5 skips none.
    int skipped = (view.page - 1) * ReportLinesPerPage + view.offset;
    return skipped > 0 ? skipped : 0;
}

bool ReportLineUp(ReportView& view) {
    // The guard tests the offset and page before the move, so on page 1 the offset can reach -1 at
    // the most.
    if (!(view.offset > 0 || view.page > 1)) return false;
    --view.offset;
    if (view.offset < -ReportLinesPerPage) {
        view.offset = 0;
        --view.page;
    }
    return true;
}

bool ReportLineDown(ReportView& view) {
    // The down arrow is refused on the last page, so lines can only be scrolled there by paging.
    if (!(view.page < view.page_count)) return false;
    ++view.offset;
    if (view.offset > ReportLinesPerPage) {
        view.offset = 0;
        ++view.page;
    }
    return true;
}

bool ReportPageBack(ReportView& view) {
    if (view.page > 1) {
        --view.page;
        return true;
    }
    view.offset = 0;
    return false;
}

bool ReportPageForward(ReportView& view) {
    if (view.page < view.page_count) {
        ++view.page;
        return true;
    }
    view.offset = 0;
    return false;
}

void ReportGotoPage(ReportView& view, int page) {
    // The upper bound is applied first, so a page count below 1 still leaves page 1.
    if (page > view.page_count) page = view.page_count;
    if (page < 1) page = 1;
    view.page = page;
}

int ReportLineAtY(const ReportView& view, int y) {
    return (view.page - 1) * ReportLinesPerPage + (y - 55) / 10 + 1 + view.offset;
}

int ReportRowOfLine(const ReportView& view, int n) {
    int row = (n - view.offset) % ReportLinesPerPage;
    if (row <= 0) row += ReportLinesPerPage;
    return row;
}

} // namespace lambro
