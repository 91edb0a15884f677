// DOS names on host files: case-insensitive mapping, pattern search, CR LF text lines.
#include "platform/dos_files.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace lambro;
using lambro::testing::TempWorkdir;

TEST(DosFiles, NamesMatchExistingFilesWithoutRegardToCase) {
    TempWorkdir dir;
    // The files get lower-case names under an upper-case directory, so the mapping has to find
    // each name on disk instead of copying the DOS spelling.
    dir.WriteFile("CELL/quartz.cel", "x\r\n");
    dir.WriteFile("ASCII/diff_sim.asc", "");
    // Each case pairs a DOS name, with backslashes and any letter case, with the host path that
    // HostPath must return. A directory or file that does not match anything keeps the spelling it
    // was given.
    struct Case {
        const char* dos;
        const char* host;
    } cases[] = {
        {"CELL\\QUARTZ.CEL", "CELL/quartz.cel"},
        {"cell\\quartz.cel", "CELL/quartz.cel"},
        {"ASCII\\DIFF_SIM.ASC", "ASCII/diff_sim.asc"},
        {"CELL\\NEWFILE.CEL", "CELL/NEWFILE.CEL"}, // a new file keeps the name as written
        {"report\\x.out", "report/x.out"},         // a missing directory is kept as written
    };
    // Streaming the DOS name labels a failing expectation with the case that caused it.
    for (const auto& c : cases) EXPECT_EQ(HostPath(c.dos), c.host) << c.dos;
    EXPECT_TRUE(FileExists("Cell\\Quartz.Cel"));
    // "CELL" exists here only as a directory, so FileExists has to reject directories rather than
    // just test that the path exists.
    EXPECT_FALSE(FileExists("CELL")); // a directory is not a file
}

TEST(DosFiles, PatternSearchIsCaseInsensitiveAndSorted) {
    TempWorkdir dir;
    // notes.txt and a.celx must be left out: the extension has to match the whole pattern part,
    // not just its start.
    for (const char* n : {"zinc.cel", "NACL.CEL", "Quartz.Cel", "notes.txt", "a.celx"})
        dir.WriteFile(std::string("CELL/") + n, "");
    std::vector<std::string> expected = {"NACL.CEL", "Quartz.Cel", "zinc.cel"};
    // The returned names carry no directory and keep their on-disk spelling, whatever case the
    // pattern uses.
    EXPECT_EQ(FindFiles("CELL\\*.CEL"), expected);
    EXPECT_EQ(FindFiles("cell\\*.cel"), expected);
    // '?' stands for exactly one character, and '.*' for any extension.
    EXPECT_EQ(FindFiles("CELL\\?ACL.*"), std::vector<std::string>{"NACL.CEL"});
    // A directory that does not exist gives an empty list, not an error.
    EXPECT_TRUE(FindFiles("MISSING\\*.CEL").empty());
}

TEST(DosFiles, TextLinesAcceptLfAndCrLfAndAreWrittenWithCrLf) {
    TempWorkdir dir;
    // The lines end in CR LF, in bare LF and in nothing at all, and the reader must accept all
    // three.
    dir.WriteFile("mixed.txt", "one\r\ntwo\nthree");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines("MIXED.TXT", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));

    ASSERT_TRUE(WriteTextLines("out.txt", lines));
    // Every written line ends in CR LF, the last one included.
    EXPECT_EQ(dir.ReadFile("out.txt"), "one\r\ntwo\r\nthree\r\n");
    // OUT.TXT maps onto the existing out.txt, so the append extends that file instead of creating
    // a second one.
    ASSERT_TRUE(AppendTextLines("OUT.TXT", {"four"}));
    EXPECT_EQ(dir.ReadFile("out.txt"), "one\r\ntwo\r\nthree\r\nfour\r\n");

    // A second write replaces the whole content rather than appending.
    ASSERT_TRUE(WriteTextLines("out.txt", {"again"}));
    EXPECT_EQ(dir.ReadFile("out.txt"), "again\r\n");
    // The temporary files the writes went through are gone.
    EXPECT_EQ(FindFiles("*"), (std::vector<std::string>{"mixed.txt", "out.txt"}));

    // The read fails, and the vector, which held three lines before, is left empty.
    EXPECT_FALSE(ReadTextLines("absent.txt", lines));
    EXPECT_TRUE(lines.empty());
}

TEST(DosFiles, LongLinesKeepTheir255FirstCharacters) {
    TempWorkdir dir;
    // The first line has 300 characters, more than the 255 that ReadTextLines keeps.
    dir.WriteFile("long.txt", std::string(300, 'a') + "\r\nb\r\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines("long.txt", lines));
    ASSERT_EQ(lines.size(), 2u);
    // The excess is dropped, not carried over into a new line: the next line is still "b".
    EXPECT_EQ(lines[0], std::string(255, 'a'));
    EXPECT_EQ(lines[1], "b");
    // The readers that refuse such a line read it whole.
    ASSERT_TRUE(ReadWholeTextLines("long.txt", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(300, 'a'), "b"}));
}

TEST(DosFiles, HeldWritesTakeTheirPlacesTogetherOrNotAtAll) {
    TempWorkdir dir;
    dir.WriteFile("REPORT/a.out", "old a\r\n");
    // Lists REPORT straight from the file system, sorted, so that temporaries are counted
    // alongside the real files.
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / "REPORT"))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    // The same writes run twice, each pass with a fresh group. The discarded pass must leave the
    // original a.out in place for the committed pass.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "discarded");
        FileGroup group;
        // From here until HoldWrites(nullptr), writes go into the group instead of onto their
        // targets.
        HoldWrites(&group);
        ASSERT_TRUE(WriteTextLines("REPORT\\a.out", {"first"}));
        // A held file reads and appends as written, a second write replaces the first.
        ASSERT_TRUE(AppendTextLines("REPORT\\a.out", {"appended"}));
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadTextLines("report\\A.OUT", lines));
        EXPECT_EQ(lines, (std::vector<std::string>{"first", "appended"}));
        ASSERT_TRUE(WriteTextLines("REPORT\\b.out", {"new b"}));
        EXPECT_TRUE(FileExists("REPORT\\b.out"));
        // Once holding stops, the held files are no longer visible: b.out no longer exists.
        HoldWrites(nullptr);
        // Nothing has taken its place yet; one temporary per held file.
        EXPECT_EQ(dir.ReadFile("REPORT/a.out"), "old a\r\n");
        EXPECT_FALSE(FileExists("REPORT\\b.out"));
        // The three entries are a.out itself plus one temporary each for a.out and b.out.
        EXPECT_EQ(names().size(), 3u);
        if (commit) {
            std::string failed;
            ASSERT_TRUE(CommitFileGroup(group, failed));
            EXPECT_EQ(dir.ReadFile("REPORT/a.out"), "first\r\nappended\r\n");
            EXPECT_EQ(dir.ReadFile("REPORT/b.out"), "new b\r\n");
            EXPECT_EQ(names(), (std::vector<std::string>{"a.out", "b.out"}));
        } else {
            DiscardFileGroup(group);
            EXPECT_EQ(dir.ReadFile("REPORT/a.out"), "old a\r\n");
            EXPECT_EQ(names(), std::vector<std::string>{"a.out"});
        }
    }
}
