// The help file "system\lambro.hlp": its page count, and the rows of one page as the help
// viewer draws them (title, colour lines, blank rows), read by the file's own rules.
#pragma once

#include <string>
#include <vector>

namespace lambro {

// One text of a help page: drawn at (HelpTextX, y) in colour, in the help panel.
struct HelpRow {
    int row = 0;      // 1 for the title; 3, 4, ... for the lines after it
    int y = 0;        // viewport y of the text: 10 * row + 40
    int colour = 7;   // palette index
    std::string text; // what is drawn; a blank row draws a single blank
};

// A page of the help file; found is false when the file holds no marker for it.
struct HelpPage {
    bool found = false;
    std::vector<HelpRow> rows;
};

// Left edge of the help texts in the viewer's panel.
constexpr int HelpTextX = 30;

// The page count P of the help file: the integer at the start of its first line (leading
// blanks skipped, anything after the number ignored); 0 when the file is empty or the
// line does not start with a number.
int HelpPageCount(const std::vector<std::string>& lines);

// What makes a help file unreadable, as the message "<fileName> line <n>: <reason>": a line
// longer than 255 characters, or a page count beyond 32767. "" when the file can be shown.
std::string HelpFileProblem(const std::vector<std::string>& lines, const std::string& fileName);

// The marker that opens a page: "page " + n + " ".
std::string HelpPageMarker(int page);

// The rows of page n: after the first line that holds the marker (a blank appended to
// the line before the search), every line up to one that holds "------" (or the end of
// the file) becomes one row. The first row is the title in colour 13, an empty row
// follows it; other rows are colour 7; a line starting with "*" is an empty row; a line
// with "#" shows the text before the first "#" in the colour whose number follows it.
HelpPage ReadHelpPage(const std::vector<std::string>& lines, int page);

// Colour of a colour line: the number in the (at most five) characters after the first
// "#", leading blanks skipped, nothing else allowed; 0 when that is no number or no
// palette index (0 to 15).
int HelpLineColour(const std::string& line);

} // namespace lambro
