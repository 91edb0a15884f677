// Long files made chunk by chunk on two threads: the same bytes, in the same order, as made
// on one, and a failure while making them reported, never a half file put in place.
#include "base/text_block_file.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace lambro;
using lambro::testing::TempWorkdir;

namespace {

// Item i's line: its number and a length that changes from line to line.
void NumberedLines(std::string& text, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
        text += std::to_string(i);
        text.append(i % 13, '.');
        text += "\r\n";
    }
}

// Where two long texts first differ ("" when they are equal): a failure shows a little of
// each text there, not two megabytes.
std::string FirstDifference(const std::string& got, const std::string& expected) {
    if (got == expected) return "";
    std::size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
    return "at byte " + std::to_string(at) + ": \"" + got.substr(at, 40) + "\" instead of \"" +
           expected.substr(at, 40) + "\"";
}

} // namespace

TEST(TextBlockFile, LinesMadeOnTwoThreadsAreTheLinesInTheirOrder) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    // Below the threshold, at it, an even and an odd number of chunks, a chunk and one.
    for (std::size_t count : {0u, 1u, 8191u, 8192u, 10240u, 12289u, 100001u}) {
        SCOPED_TRACE(count);
        std::string expected = "head\r\n";
        NumberedLines(expected, 0, count);
        expected += "tail\r\n";
        TextBlockWriter writer;
        ASSERT_TRUE(OpenTextBlockWriter(writer, "REPORT\\lines.out", false));
        writer.text += "head\r\n";
        AddLineRanges(writer, count, NumberedLines);
        writer.text += "tail\r\n";
        ASSERT_TRUE(CloseTextBlockWriter(writer));
        EXPECT_EQ(FirstDifference(dir.ReadFile("REPORT/lines.out"), expected), "");
    }
}

TEST(TextBlockFile, AFailureOnEitherThreadEndsTheFileUnwritten) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    dir.WriteFile("REPORT/lines.out", "before\r\n");
    // Item 5000 falls in a chunk of this thread, item 7000 in one of the second thread.
    for (std::size_t failing : {5000u, 7000u}) {
        SCOPED_TRACE(failing);
        TextBlockWriter writer;
        ASSERT_TRUE(OpenTextBlockWriter(writer, "REPORT\\lines.out", false));
        auto lines = [failing](std::string& text, std::size_t first, std::size_t last) {
            if (failing >= first && failing < last) throw std::runtime_error("no room");
            NumberedLines(text, first, last);
        };
        EXPECT_THROW(AddLineRanges(writer, 50000, lines), std::runtime_error);
        DiscardPendingFile(writer.file);
        EXPECT_EQ(dir.ReadFile("REPORT/lines.out"), "before\r\n");
    }
}
