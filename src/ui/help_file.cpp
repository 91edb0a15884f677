/*
 * Parses the help file's text lines without drawing anything. It gives the page count from the
 * first line, a check that the file can be shown, and the rows of one page with their y positions
 * and colours. The viewer calls HelpFileProblem before it uses the count or a page.
 */
#include "ui/help_file.h"

#include "base/number_reading.h"
#include "base/text_format.h"

namespace lambro {

namespace {

constexpr const char* PageEnd = "------";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading blanks, an optional sign and at least one digit; with whole set the digits must
// end the text. Values beyond 16 bits are not needed here and saturate.
bool ParseInteger(const std::string& s, bool whole, int& value) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::size_t first = i;
    long v = 0;
    while (i < s.size() && IsDigit(s[i])) {
        // Digits past 100000 are consumed but not added, so "9999999" reads as 999999, which
        // HelpFileProblem then refuses as a page count above 32767.
        if (v < 100000) v = v * 10 + (s[i] - '0');
        ++i;
    }
    if (i == first) return false;
    if (whole && i != s.size()) return false;
    value = static_cast<int>(negative ? -v : v);
    return true;
}

} // namespace

int HelpPageCount(const std::vector<std::string>& lines) {
    int count = 0;
    if (lines.empty() || !ParseInteger(lines.front(), false, count)) return 0;
    return count;
}

std::string HelpFileProblem(const std::vector<std::string>& lines, const std::string& fileName) {
    if (std::size_t line = FirstOverlongLine(lines))
        return LineMessage(fileName, line, OverlongLineReason);
    if (HelpPageCount(lines) > 32767) return LineMessage(fileName, 1, "page count out of range");
    return "";
}

std::string HelpPageMarker(int page) { return "page " + IntToText(page) + " "; }

int HelpLineColour(const std::string& line) {
    std::size_t hash = line.find('#');
    if (hash == std::string::npos) return 0;
    int colour = 0;
    // Only the five characters after the "#" are read, and all of them must belong to the number:
    // "#12" gives 12, but "#12 Title" gives 0.
    if (!ParseInteger(line.substr(hash + 1, 5), true, colour)) return 0;
    return colour >= 0 && colour <= 15 ? colour : 0;
}

HelpPage ReadHelpPage(const std::vector<std::string>& lines, int page) {
    HelpPage result;
    const std::string marker = HelpPageMarker(page);
    std::size_t i = 1; // the first line holds the page count
    while (i < lines.size() && (lines[i] + " ").find(marker) == std::string::npos) ++i;
    if (i >= lines.size()) return result;
    result.found = true;
    int row = 0;
    for (++i; i < lines.size() && lines[i].find(PageEnd) == std::string::npos; ++i) {
        const std::string& line = lines[i];
        ++row;
        const int colour = row == 1 ? 13 : 7;
        const int y = 10 * row + 40;
        const bool blank = !line.empty() && line[0] == '*';
        const std::size_t hash = line.find('#');
        if (!blank && hash == std::string::npos) result.rows.push_back({row, y, colour, line});
        if (blank) result.rows.push_back({row, y, colour, " "});
        if (hash != std::string::npos)
            result.rows.push_back({row, y, HelpLineColour(line), line.substr(0, hash)});
        // After the title the row count jumps to 3, which leaves row 2 (y 60) empty; the title
        // itself is drawn at y 50.
        if (row == 1) row = 2;
    }
    return result;
}

} // namespace lambro
