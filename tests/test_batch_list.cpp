// Many structures in one lambro-batch run: the names before the method and from standard
// input, --jobs, the check that the structures' files keep apart, and whole runs over the
// sample structures against the runs one by one.
#include "shell/batch_list.h"
#include "support/batch_runner.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

using namespace lambro;
using lambro::testing::BatchResult;
using lambro::testing::FileTree;
using lambro::testing::RunBatch;
using lambro::testing::SourcePath;
using lambro::testing::TempWorkdir;
namespace fs = std::filesystem;

namespace {

// Splits on whitespace only, so the arguments in these tests cannot contain quoted words with
// spaces.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(BatchList, NamesStandBeforeTheMethodAndOptionsApplyToEach) {
    // A case with an empty names list is one that must be refused; jobs stays 0 when --jobs is not
    // given.
    struct Case {
        std::string args, input;
        std::vector<std::string> names; // empty: refused
        std::string method_or_failure;  // the method word, or part of the message
        int jobs = 0;
    } cases[] = {
        {"quartz", "", {"quartz"}, "powder"},
        {"quartz laue --back", "", {"quartz"}, "laue"},
        {"quartz nacl.cel ../x laue --back", "", {"quartz", "nacl.cel", "../x"}, "laue"},
        {"--jobs 3 quartz nacl powder", "", {"quartz", "nacl"}, "powder", 3},
        {"quartz nacl precession --jobs 2", "", {"quartz", "nacl"}, "precession", 2},
        {"- weissenberg", " quartz \r\n\r\nnacl\n", {"quartz", "nacl"}, "weissenberg"},
        {"si - laue", "quartz\nnacl", {"si", "quartz", "nacl"}, "laue"},
        {"-", "quartz\n", {"quartz"}, "powder"},
        // A misspelt method is reported as one, not loaded as a cell file.
        {"quartz rotation", "", {}, "unknown method \"rotation\""},
        {"quartz nacl rotation --back", "", {}, "unknown method \"rotation\""},
        {"quartz nacl --back", "", {}, "unknown method \"nacl\""},
        {"quartz powder --back", "", {}, "--back does not belong to powder"},
        {"- laue", "\n \n", {}, "no cell file names on standard input"},
        {"--jobs 0 quartz", "", {}, "--jobs 0: must be a whole number in 1..256"},
        {"--jobs 257 quartz", "", {}, "--jobs 257: must be"},
        {"--jobs two quartz", "", {}, "--jobs two: must be"},
        {"quartz --jobs", "", {}, "--jobs needs a value"},
        {"--jobs 2 quartz --jobs 2", "", {}, "--jobs is given twice"},
        {"--jobs 2", "", {}, "expects a cell file"},
    };
    // A fresh input stream and list for each case, so names read in one case cannot leak into the
    // next.
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        BatchList list;
        const Outcome read = ReadBatchList(Words(c.args), in, list);
        if (c.names.empty()) {
            ASSERT_FALSE(read.ok()) << c.args;
            EXPECT_NE(read.failure.find(c.method_or_failure), std::string::npos)
                << c.args << ": " << read.failure;
            continue;
        }
        ASSERT_TRUE(read.ok()) << c.args << ": " << read.failure;
        EXPECT_EQ(list.names, c.names) << c.args;
        EXPECT_EQ(list.jobs, c.jobs) << c.args;
        ASSERT_EQ(list.runs.size(), c.names.size()) << c.args;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(list.runs[i].cell, c.names[i]) << c.args;
            EXPECT_EQ(list.runs[i].method_word, c.method_or_failure) << c.args;
            // Only --back clears LaueTransmission, and the option applies to every run in the
            // list, not only to the first.
            EXPECT_EQ(list.runs[i].pattern.LaueTransmission,
                      c.args.find("--back") == std::string::npos)
                << c.args;
        }
    }
}

TEST(BatchList, FilesOfOneStructureAreNoOtherStructuresFiles) {
    TempWorkdir dir;
    // Only the cells are copied, because the apart check looks at names and paths and does not
    // load the structures.
    dir.MakeProgramDirectories();
    dir.CopyShipped("CELL", "quartz.cel");
    dir.CopyShipped("CELL", "nacl.cel");
    fs::create_directories(dir.path() / "CELL" / "sub");
    // A second nacl in a subdirectory gives another cell file with the same report name; the
    // symlink gives a second name for the quartz cell.
    dir.WriteFile("CELL/sub/nacl.cel", dir.ReadFile("CELL/nacl.cel"));
    fs::create_symlink("quartz.cel", dir.path() / "CELL" / "linked.cel");
    struct Case {
        std::string args;
        std::string failure; // "": the structures keep apart
    } cases[] = {
        {"quartz nacl si powder --ppf --2tl --2tp --png p.png --pdf p.pdf", ""},
        {"quartz nacl laue", ""},
        {"quartz QUARTZ.CEL laue",
         "quartz and QUARTZ.CEL name the same cell file CELL\\quartz.cel"},
        {"quartz nacl linked laue", "quartz and linked name the same cell file"},
        {"nacl sub/nacl powder", "nacl and sub/nacl both write REPORT\\nacl.out"},
        {"nacl quartz --jobs 2 ../x.cel/../REPORT/nacl.out powder",
         "nacl writes REPORT\\nacl.out, the cell file of ../x.cel/../REPORT/nacl.out"},
    };
    for (const Case& c : cases) {
        // An empty standard input, since all these cases give their names on the command line.
        std::istringstream none;
        BatchList list;
        ASSERT_TRUE(ReadBatchList(Words(c.args), none, list).ok()) << c.args;
        const Outcome apart = CheckStructuresApart(list);
        // The check must pass exactly when no failure is expected, and a failing check must name
        // the conflicting pair.
        EXPECT_EQ(apart.ok(), c.failure.empty()) << c.args << ": " << apart.failure;
        if (!c.failure.empty()) {
            EXPECT_NE(apart.failure.find(c.failure), std::string::npos)
                << c.args << ": " << apart.failure;
        }
    }
}

// The time stamps of the crystal report and the page, which differ between runs a minute
// apart.
std::string WithoutClock(const std::string& text) {
    // Matches a two-digit hour and minute, then either a slash or three spaces, then day, month
    // and four-digit year separated by dots or slashes.
    static const std::regex stamp(R"(\d\d:\d\d(/| {3})\d{1,2}[./]\d{1,2}[./]\d{4})");
    return std::regex_replace(text, stamp, "<time>");
}

std::map<std::string, std::string> Files(const fs::path& root) {
    // FileTree maps each file's path under the root to its content; the clock is removed from
    // every content so that runs made at different times can be compared.
    std::map<std::string, std::string> files = FileTree(root);
    for (auto& [name, content] : files) content = WithoutClock(content);
    return files;
}

// The sample structures and, in the middle of them, one whose cell file is broken.
std::vector<std::string> PrepareSamples(const TempWorkdir& dir) {
    dir.MakeProgramDirectories();
    for (const char* table : {"lb.sgr", "lb.fft"}) dir.CopyShipped("SYSTEM", table);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(SourcePath("data/CELL"))) {
        const std::string file = entry.path().filename().string();
        // Only .cel files are copied; any other file in the sample directory is passed over.
        if (entry.path().extension() != ".cel") continue; // NEW.CEL is the editor's template
        dir.CopyShipped("CELL", file);
        names.push_back(entry.path().stem().string());
    }
    // The names are sorted because directory_iterator gives no fixed order, and the later runs
    // depend on the order.
    std::sort(names.begin(), names.end());
    dir.WriteFile("CELL/broken.cel", "CELL 4 4 4 90 90 90\r\nNATOM 1\r\nNa 11 0 0 0\r\nXX 225\r\n");
    // The broken cell goes at index names.size() / 2 of the sorted samples; with 17 samples that
    // is index 8.
    names.insert(names.begin() + static_cast<long>(names.size() / 2), "broken");
    return names;
}

TEST(BatchList, WorkersWriteTheFilesOfTheRunsOneByOne) {
    // The option string starts with a space so it can be appended directly to a structure name.
    const std::string options = " powder --2tl --png screen.png";
    std::vector<std::string> names;
    std::map<std::string, std::string> alone;
    std::string aloneOut, aloneErr;
    {
        TempWorkdir dir;
        names = PrepareSamples(dir);
        // The reference: each structure run alone in one shared directory, in list order,
        // collecting standard output and standard error in that same order.
        for (const std::string& name : names) {
            const BatchResult r = RunBatch(name + options);
            EXPECT_EQ(r.status, name == "broken" ? 1 : 0) << name << ": " << r.err;
            aloneOut += r.out;
            aloneErr += r.err;
        }
        alone = Files(dir.path());
    }
    // 17 sample cells plus the broken one; the split below depends on this count.
    ASSERT_EQ(names.size(), 18u);
    // Half the names on the command line, the other half on standard input.
    std::string given, input;
    for (std::size_t i = 0; i < names.size(); ++i)
        (i < names.size() / 2 ? given : input) += names[i] + (i < names.size() / 2 ? " " : "\n");
    TempWorkdir dir;
    PrepareSamples(dir);
    // The second argument is put before the command, so printf's output is piped into the
    // program's standard input.
    const BatchResult r = RunBatch("--jobs 2 " + given + "-" + options, "printf '" + input + "' |");
    EXPECT_EQ(r.status, 1);
    // With two workers the standard output must still be in list order, exactly as in the runs one
    // by one.
    EXPECT_EQ(r.out, aloneOut);
    // The broken structure's message in its place, then the count.
    EXPECT_EQ(r.err, aloneErr + "lambro-batch: 1 of 18 structures failed: broken\n");
    EXPECT_NE(aloneErr.find("broken.cel"), std::string::npos);
    const std::map<std::string, std::string> together = Files(dir.path());
    // Every file, shared ones included, must match in name and, once the clocks are removed, in
    // content.
    EXPECT_EQ(together.size(), alone.size());
    for (const auto& [name, content] : alone) {
        const auto found = together.find(name);
        ASSERT_NE(found, together.end()) << name;
        EXPECT_TRUE(found->second == content) << name << " differs";
    }
    // The shared files are the last structure's.
    EXPECT_NE(together.at("ASCII/diff_sim.asc"), "");
    EXPECT_NE(dir.ReadFile("REPORT/wurtzite.out"), "");
    // The broken structure fails before writing, so it has no report.
    EXPECT_EQ(dir.ReadFile("REPORT/broken.out"), "");
}

} // namespace
