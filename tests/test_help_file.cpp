// The help file's rules (page count, markers, page ends, colour and blank lines) and the
// shipped help file read by them: every page is found, fits the panel and ends properly.
#include "platform/dos_files.h"
#include "support/temp_workdir.h"
#include "ui/help_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace lambro {
namespace {

std::vector<std::string> Lines(std::initializer_list<const char*> l) {
    return {l.begin(), l.end()};
}

TEST(HelpFile, PageCountIsTheLeadingNumberOfTheFirstLine) {
    struct Case {
        std::vector<std::string> lines;
        int count;
    } cases[] = {
        {{"12"}, 12}, {{"12 pages of help"}, 12}, {{"  3"}, 3}, {{"pages: 3"}, 0}, {{""}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HelpPageCount(c.lines), c.count);
}

// Only the five characters after the "#" are read: a sixth is never part of the number.
TEST(HelpFile, ColourIsTheNumberAloneAfterTheHash) {
    struct Case {
        const char* line;
        int colour;
    } cases[] = {
        {"Title#14", 14}, {"x# 9", 9},  {"x#+3", 3},    {"x#14 ", 0},    {"x#1a", 0},
        {"x#", 0},        {"x#-1", 0},  {"x#16", 0},    {"x#00012", 12}, {"x#000123", 12},
        {"x#00009", 9},   {"a#3#4", 0}, {"no hash", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HelpLineColour(c.line), c.colour) << c.line;
}

TEST(HelpFile, TitleThenAnEmptyRowThenTheLinesInTheirColours) {
    auto lines = Lines({"2", "page 1", "Title", "plain", "*", "yellow words#14", "------", "page 2",
                        "Second", "------"});
    HelpPage p = ReadHelpPage(lines, 1);
    ASSERT_TRUE(p.found);
    ASSERT_EQ(p.rows.size(), 4u);
    EXPECT_EQ(p.rows[0].y, 50);
    EXPECT_EQ(p.rows[0].colour, 13);
    EXPECT_EQ(p.rows[0].text, "Title");
    EXPECT_EQ(p.rows[1].y, 70);
    EXPECT_EQ(p.rows[1].colour, 7);
    EXPECT_EQ(p.rows[2].y, 80);
    EXPECT_EQ(p.rows[2].text, " ");
    EXPECT_EQ(p.rows[3].y, 90);
    EXPECT_EQ(p.rows[3].colour, 14);
    EXPECT_EQ(p.rows[3].text, "yellow words");
    HelpPage q = ReadHelpPage(lines, 2);
    ASSERT_EQ(q.rows.size(), 1u);
    EXPECT_EQ(q.rows[0].text, "Second");
}

TEST(HelpFile, MarkerRulesOfTheFormat) {
    // "page 1" does not open page 10; a hyphen line may carry the next marker; a marker
    // counts with a blank appended to its line, anywhere in the line.
    auto lines =
        Lines({"10", "page 10", "Ten", "------", "x page 1", "One", "------ page 2", "Two"});
    EXPECT_EQ(ReadHelpPage(lines, 10).rows.at(0).text, "Ten");
    EXPECT_EQ(ReadHelpPage(lines, 1).rows.at(0).text, "One");
    HelpPage two = ReadHelpPage(lines, 2);
    ASSERT_TRUE(two.found);
    ASSERT_EQ(two.rows.size(), 1u) << "a page without an end line stops at the end of the file";
    EXPECT_EQ(two.rows[0].text, "Two");
    EXPECT_FALSE(ReadHelpPage(lines, 3).found);
    // the first line is the page count, never a marker
    EXPECT_FALSE(ReadHelpPage(Lines({"page 1 ", "x"}), 1).found);
}

TEST(HelpFile, AStarLineWithAHashGivesTheBlankAndTheColouredText) {
    HelpPage p = ReadHelpPage(Lines({"1", "page 1", "*stars#12", "------"}), 1);
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].text, " ");
    EXPECT_EQ(p.rows[1].text, "*stars");
    EXPECT_EQ(p.rows[1].colour, 12);
    EXPECT_EQ(p.rows[1].y, 50);
}

// ---------------------------------------------------------------------------------------
// The shipped help file
// ---------------------------------------------------------------------------------------

std::string ShippedBytes() {
    std::ifstream in(testing::SourcePath("data/SYSTEM/lambro.hlp"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ShippedLines() {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextLines(testing::SourcePath("data/SYSTEM/lambro.hlp"), lines));
    return lines;
}

TEST(ShippedHelpFile, IsPlainAsciiInCrLfLines) {
    const std::string bytes = ShippedBytes();
    ASSERT_FALSE(bytes.empty());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        } else if (c == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
        } else {
            ASSERT_TRUE(c >= 32 && c < 127) << "byte " << int(c) << " at " << i;
        }
    }
}

TEST(ShippedHelpFile, EveryPageIsFoundInOrderAndFitsThePanel) {
    const auto lines = ShippedLines();
    const int pages = HelpPageCount(lines);
    ASSERT_GE(pages, 10);
    std::size_t previousMarker = 0;
    for (int n = 1; n <= pages; ++n) {
        // the first line holding the marker is the page's own marker line, and it comes
        // after the end of the previous page
        std::size_t m = 1;
        while (m < lines.size() && (lines[m] + " ").find(HelpPageMarker(n)) == std::string::npos)
            ++m;
        ASSERT_LT(m, lines.size()) << "page " << n << " has no marker";
        EXPECT_EQ(lines[m], "page " + std::to_string(n)) << "marker line of page " << n;
        EXPECT_GT(m, previousMarker);
        previousMarker = m;
        std::size_t end = m + 1;
        while (end < lines.size() && lines[end].find("------") == std::string::npos) ++end;
        ASSERT_LT(end, lines.size()) << "page " << n << " has no end line";
        EXPECT_EQ(lines[end], "------");

        HelpPage p = ReadHelpPage(lines, n);
        ASSERT_TRUE(p.found);
        ASSERT_FALSE(p.rows.empty());
        EXPECT_EQ(p.rows.front().row, 1);
        EXPECT_GT(p.rows.front().text.size(), 3u) << "page " << n << " needs a title";
        // 30 page lines counted with the title: the last row stands at y 350 at most
        EXPECT_LE(end - m - 1, 30u) << "page " << n;
        for (const auto& r : p.rows) {
            EXPECT_LE(r.y, 350) << "page " << n << ": " << r.text;
            EXPECT_LE(r.text.size(), 72u) << "page " << n << " too wide: " << r.text;
            EXPECT_NE(r.colour, 0) << "page " << n << " colour line: " << r.text;
            EXPECT_NE(r.colour, 8) << "page " << n << " invisible on the grey panel: " << r.text;
        }
    }
    // nothing but page ends and markers after the last page
    EXPECT_FALSE(ReadHelpPage(lines, pages + 1).found);
}

TEST(ShippedHelpFile, CoversWhatAStudentNeeds) {
    std::string all;
    for (const auto& l : ShippedLines()) all += l + "\n";
    for (const char* topic : {"make run",
                              "lambro quartz",
                              ".cel",
                              "CELL ",
                              "NATOM",
                              "RGNR",
                              "RGNR   14/2",
                              "setting",
                              "Laue",
                              "Debye-Scherrer",
                              "diffractogram",
                              "Weissenberg",
                              "precession",
                              "Options",
                              "Radiation",
                              "Backspace",
                              "Enter",
                              "right button",
                              "PS\\diff_sim.ps",
                              "REPORT\\",
                              "ASCII\\",
                              "DIFF\\",
                              "PPF",
                              "SYSTEM\\lambro.cfg",
                              "EXIT"})
        EXPECT_NE(all.find(topic), std::string::npos) << "help never mentions " << topic;
}

} // namespace
} // namespace lambro
