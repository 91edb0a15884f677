// Fuzzing the help-file reader: any bytes as system\lambro.hlp. The file is either refused
// with a message naming the line, or every page of it is read into rows that the viewer
// can draw (palette colours, texts no longer than a line).
#include "fuzz/fuzz_input.h"
#include "ui/help_file.h"

#include <algorithm>

using namespace lambro;
using lambro::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = lambro::fuzz::LinesOf(data, size);
    if (!HelpFileProblem(lines, "LAMBRO.HLP").empty()) return 0;
    const int pages = HelpPageCount(lines);
    Require(pages <= 32767, "a page count the viewer can count to");
    for (int page = 0; page <= std::min(pages, 40) + 1; ++page) {
        const HelpPage shown = ReadHelpPage(lines, page);
        for (const HelpRow& row : shown.rows) {
            Require(row.colour >= 0 && row.colour <= 15, "palette colours");
            Require(row.text.size() <= 255, "texts of a line");
            Require(row.y == 10 * row.row + 40, "rows where the viewer puts them");
        }
    }
    for (const std::string& line : lines) {
        const int colour = HelpLineColour(line);
        Require(colour >= 0 && colour <= 15, "palette colours");
    }
    return 0;
}
