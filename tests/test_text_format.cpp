// The program's number and text forms.
#include "base/text_format.h"
#include "platform/system_clock.h"

#include <gtest/gtest.h>

using namespace lambro;

// IntToText keeps 16 bits: 32768 comes back as -32768, the same bits read as signed; IntToTextSp
// adds one trailing blank.
TEST(TextFormat, IntegerTexts) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {{0, "0"},           {7, "7"},         {-1, "-1"}, {32767, "32767"},
                 {-32768, "-32768"}, {32768, "-32768"}}; // the program's integers are 16 bits wide
    for (const auto& c : cases) EXPECT_EQ(IntToText(c.n), c.text) << c.n;
    EXPECT_EQ(IntToTextSp(-5), "-5 ");
}

TEST(TextFormat, RealTextsHaveNoLeadingBlanks) {
    struct Case {
        double x;
        int width, decimals;
        const char* text;
    } cases[] = {
        {0.5, 8, 2, "0.50"},   {0.5, 0, 2, "0.50"},          {3.14159, 6, 3, "3.142"},
        {-2.0, 10, 1, "-2.0"}, {1234.5678, 4, 2, "1234.57"}, {2.5, 3, 0, "2"},
        {0.0, 5, 4, "0.0000"}, {100.0, 1, 0, "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealToText(c.x, c.width, c.decimals), c.text) << c.x << ":" << c.width;
    EXPECT_EQ(RealToTextSp(1.25f, 5, 1),
              "1.2 "); // 1.25 in single precision is exact: halves to even
    EXPECT_EQ(FixedText(3.5, 7, 2), "   3.50");
    // FixedText pads on the left: the four characters of "3.50" take three blanks to fill a width
    // of seven.
    EXPECT_EQ(FixedText(12345.5, 5, 2), "12345.50"); // wider than the field: kept whole
    EXPECT_EQ(IntFieldText(-42, 5), "  -42");
}

TEST(TextFormat, TriplesTrimUpperReplace) {
    EXPECT_EQ(TripleText(1, -1, 3), "1-13");
    EXPECT_EQ(TripleTextSpaced(1, -1, 3), "1 -1 3");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("\ta "), "\ta"); // only code 32 is a blank
    EXPECT_EQ(UpperText("quartz.cel 1/2 \x8f"), "QUARTZ.CEL 1/2 \x8f");
    EXPECT_EQ(ReplaceAll("a,b,,c", ",", " "), "a b  c");
    // Matches are taken left to right without overlap: in "aaa" the first two letters match,
    // leaving the last "a".
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("a.b", ".", ".."), "a..b"); // would never end if done literally
}

TEST(TextFormat, TwoDigitTextAndTimeStamp) {
    EXPECT_EQ(TwoDigitText(0), "00");
    EXPECT_EQ(TwoDigitText(5), "05");
    EXPECT_EQ(TwoDigitText(12), "12");
    SetFixedDateTime({1998, 9, 4, 7, 3, 0});
    EXPECT_EQ(TimeStamp(255), "(07:03/4.9.1998)");
    // The argument cuts the stamp to that many characters: six keep "(07:03".
    EXPECT_EQ(TimeStamp(6), "(07:03");
    SetFixedDateTime({2026, 12, 14, 23, 59, 59});
    EXPECT_EQ(TimeStamp(255), "(23:59/14.12.2026)");
    ClearFixedDateTime();
    EXPECT_EQ(TimeStamp(255).front(), '(');
}

TEST(TextFormat, SortNamesSortsOnlyTheFirstN) {
    std::vector<std::string> names = {"si.cel", "QUARTZ.CEL", "nacl.cel", "nacl", "zz", "aa"};
    // Byte order puts the upper-case name first and "nacl" before "nacl.cel"; "zz" and "aa", past
    // the first four, keep their places.
    SortNames(names, 4);
    EXPECT_EQ(names,
              (std::vector<std::string>{"QUARTZ.CEL", "nacl", "nacl.cel", "si.cel", "zz", "aa"}));
    SortNames(names, 99); // clamped to the list
    EXPECT_EQ(names.front(), "QUARTZ.CEL");
    EXPECT_EQ(names.back(), "zz");
}

// A line break with the blanks after it becomes one blank and a final one is dropped; escape,
// bell, tab and code 127 become \x and two hex digits.
TEST(TextFormat, TerminalLinesHoldNoControlCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"CELL\\quartz.cel: c below 0.5 A", "CELL\\quartz.cel: c below 0.5 A"},
        {"scan.xy: bad line\n   1.0 x 2.0\n", "scan.xy: bad line 1.0 x 2.0"},
        {"a\r\nb", "a b"},
        {"title \x1b]0;owned\x07 set", "title \\x1b]0;owned\\x07 set"},
        {"tab\there \x7f", "tab\\x09here \\x7f"},
        {"", ""},
    };
    for (const auto& [message, line] : cases) EXPECT_EQ(TerminalLine(message), line) << line;
}
