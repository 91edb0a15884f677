// Writes that fail: every file the program writes, with a directory standing in its way and
// with a file-size limit standing in for a full disk. Each write must report its failure and
// leave the previous file exactly as it was, with no temporary file beside it.
#include "base/postscript_writer.h"
#include "crystal/cell_file.h"
#include "diffraction/configuration.h"
#include "output/crystal_report.h"
#include "output/postscript_page.h"
#include "output/powder_exports.h"
#include "output/reflection_report.h"
#include "output/three_d_file.h"
#include "patterns/pattern_ascii_file.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/crystal_fixtures.h"
#include "support/screen_fixture.h"
#include "support/temp_workdir.h"
#include "ui/snapshots.h"
#include "ui/text_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/resource.h>

using namespace lambro;
using lambro::testing::TempWorkdir;
namespace fs = std::filesystem;

namespace {

// Runs write while no file may grow beyond limit bytes, as on a disk that is full: a write
// beyond it fails (the signal that would end the process is ignored, as the programs do).
bool WithFileSizeLimit(rlim_t limit, const std::function<bool()>& write) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = limit;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = write();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    return written;
}

// The names in a directory.
std::set<std::string> NamesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

// The temporary files a write may have left in a directory.
std::set<std::string> TemporariesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const std::string& name : NamesIn(dir))
        if (name.ends_with(".tmp") || name.ends_with(".old")) names.insert(name);
    return names;
}

// One writer: the file it writes (relative host path) and the write itself, true when it
// succeeded.
struct Writer {
    const char* name;
    const char* file;
    std::function<bool()> write;
};

class FailingWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        lambro::testing::StartScreenTest();
        dir.MakeProgramDirectories();
        dir.CopyShipped("SYSTEM", "lb.sgr");
        dir.CopyShipped("SYSTEM", "lb.fft");
        loaded = lambro::testing::LoadCellText(lambro::testing::NaClCell, "nacl.cel");
        reflections = lambro::testing::ReflectionsOf(loaded, PowderMethod);
        for (int i = 1; i <= 5; ++i)
            AddPowderLine(spots, 10 * i, 1, i, 0, 0, 100 / i, 5.64f / static_cast<float>(i),
                          0.1f * static_cast<float>(i));
        texts = {"5.64", "5.64", "5.64",
                 "90",   "90",   "90",
                 "1",    "225",  {{"Na", "11", "0", "0", "0", "0.5"}}};
    }

    std::vector<Writer> Writers() {
        const std::string cell = "CELL\\nacl.cel";
        const DateTime when{1998, 7, 3, 14, 5, 0};
        return {
            {"crystal report", "REPORT/nacl.out",
             [=, this] { return WriteCrystalReport("REPORT\\nacl.out", loaded, when).ok(); }},
            {"reflection report", "REPORT/nacl.out",
             [=, this] {
                 return AppendReflectionReport("REPORT\\nacl.out", reflections, PowderMethod, 1.54f)
                     .ok();
             }},
            {"3D-file", "DIFF/nacl.hkl",
             [=, this] { return Write3dFile(cell, loaded.structure, reflections).ok(); }},
            {"pattern ASCII file", "ASCII/diff_sim.asc",
             [] {
                 return WritePatternAsciiFile({"LAUE for CELL\\nacl.cel", "1 2 3"}).ok();
             }},
            {"2TL file", "ASCII/nacl.2tl", [=, this] { return Write2tlFile(spots, cell).ok(); }},
            {"2TP file", "ASCII/nacl.2tp", [=, this] { return Write2tpFile(profile, cell).ok(); }},
            {"PPF file", "PPF/nacl.ppf",
             [=, this] { return WritePpfFile(spots, options, profile, cell).ok(); }},
            {"configuration", "SYSTEM/lambro.cfg",
             [] { return SaveConfiguration(DefaultExperimentSettings()).ok(); }},
            {"cell file", "CELL/x.cel", [this] { return WriteCellFile("x.cel", texts).ok(); }},
            {"template NEW.CEL", "CELL/NEW.CEL", [] { return WriteNewCellFile(); }},
            {"PostScript page", "PS/diff_sim.ps",
             [] {
                 PsPageContext page;
                 page.cell_file_name = "CELL\\nacl.cel";
                 PostScriptWriter ps;
                 Outcome begun = PsBeginPage(ps, page, 1, "LAUE");
                 PsDisc(ps, 100, 100, 3, 0);
                 Outcome ended = PsEndPage(ps, page);
                 return begun.ok() && ended.ok();
             }},
            {"snapshot band", "tmp_1",
             [] {
                 QueueClick(5, 5); // closes the error box, when one is shown
                 SaveScreen("tmp");
                 const bool reported = PendingInputs() == 0;
                 lambro::testing::FreshScreen(); // drops the click when no box took it
                 return !reported;
             }},
            {"copied text file", "REPORT/copy.out",
             [] {
                 QueueClick(5, 5);
                 CopyTextFile("CELL\\NEW.CEL", "REPORT\\copy.out");
                 const bool reported = PendingInputs() == 0;
                 lambro::testing::FreshScreen(); // drops the click when no box took it
                 return !reported;
             }},
        };
    }

    TempWorkdir dir;
    LoadedStructure loaded;
    ReflectionList reflections;
    SpotListRecord spots;
    ProfileOptions options;
    LineProfile profile;
    CellFileTexts texts;
};

const std::string OldContent = "the previous file\r\n";

TEST_F(FailingWrites, AFullDiskLeavesThePreviousFile) {
    ASSERT_TRUE(WriteNewCellFile()); // the source of the copy
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const fs::path folder = (dir.path() / w.file).parent_path();
        dir.WriteFile(w.file, OldContent);
        const std::set<std::string> before = NamesIn(folder);
        // Room for a little more than the old content, not for the new one.
        EXPECT_FALSE(WithFileSizeLimit(OldContent.size() + 4, w.write));
        EXPECT_EQ(dir.ReadFile(w.file), OldContent);
        EXPECT_EQ(NamesIn(folder), before); // nothing new, no temporary left behind
        // With room the same write replaces the file: the case above failed for the limit.
        EXPECT_TRUE(w.write());
        EXPECT_NE(dir.ReadFile(w.file), OldContent);
        EXPECT_EQ(TemporariesIn(folder), std::set<std::string>{});
    }
}

TEST_F(FailingWrites, ADirectoryInTheWayIsReportedAndLeftAsItWas) {
    ASSERT_TRUE(WriteNewCellFile());
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const fs::path file = dir.path() / w.file;
        std::error_code ec;
        fs::remove(file, ec);
        dir.WriteFile(std::string(w.file) + "/kept", OldContent);
        const std::set<std::string> before = NamesIn(file.parent_path());
        EXPECT_FALSE(w.write());
        EXPECT_TRUE(fs::is_directory(file));
        EXPECT_EQ(dir.ReadFile(std::string(w.file) + "/kept"), OldContent);
        EXPECT_EQ(NamesIn(file), std::set<std::string>{"kept"});
        EXPECT_EQ(NamesIn(file.parent_path()), before);
        fs::remove_all(file);
    }
}

TEST_F(FailingWrites, AWriteProtectedFileStaysProtected) {
    // Writing replaces the file by renaming, which a directory allows even over a file that
    // may not be written: such a file must still refuse the write.
    dir.WriteFile("DIFF/nacl.hkl", OldContent);
    fs::permissions(dir.path() / "DIFF/nacl.hkl", fs::perms::owner_read);
    const bool asRoot = geteuid() == 0; // root may write any file
    const bool written = Write3dFile("CELL\\nacl.cel", loaded.structure, reflections).ok();
    if (!asRoot) {
        EXPECT_FALSE(written);
        EXPECT_EQ(dir.ReadFile("DIFF/nacl.hkl"), OldContent);
    }
    EXPECT_EQ(NamesIn(dir.path() / "DIFF"), std::set<std::string>{"nacl.hkl"});
    // A file that may be written keeps its permissions when it is replaced.
    fs::permissions(dir.path() / "DIFF/nacl.hkl", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Write3dFile("CELL\\nacl.cel", loaded.structure, reflections).ok());
    EXPECT_EQ(fs::status(dir.path() / "DIFF/nacl.hkl").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FailingWrites, ALinkedFileIsReplacedAndTheLinkKept) {
    dir.WriteFile("elsewhere/nacl.hkl", OldContent);
    fs::create_symlink(dir.path() / "elsewhere/nacl.hkl", dir.path() / "DIFF/nacl.hkl");
    ASSERT_TRUE(Write3dFile("CELL\\nacl.cel", loaded.structure, reflections).ok());
    EXPECT_TRUE(fs::is_symlink(dir.path() / "DIFF/nacl.hkl"));
    EXPECT_EQ(dir.ReadFile("elsewhere/nacl.hkl").rfind("[DIMENSION]\r\n", 0), 0u);
}

TEST_F(FailingWrites, FilesOfAGroupTakeTheirPlaceTogetherOrNotAtAll) {
    dir.WriteFile("REPORT/a.out", OldContent);
    FileGroup group;
    const auto stage = [&group](const std::string& name, const std::string& line) {
        HoldWrites(&group);
        const bool written = WriteTextLines(name, {line});
        HoldWrites(nullptr);
        return written;
    };
    ASSERT_TRUE(stage("REPORT\\a.out", "new a"));
    ASSERT_TRUE(stage("REPORT\\b.out", "new b"));
    // b cannot take its place: a is put back as it was, b is not created.
    fs::create_directories(dir.path() / "REPORT/b.out");
    std::string failed;
    EXPECT_FALSE(CommitFileGroup(group, failed));
    EXPECT_EQ(failed, "REPORT\\b.out");
    EXPECT_EQ(dir.ReadFile("REPORT/a.out"), OldContent);
    EXPECT_EQ(NamesIn(dir.path() / "REPORT"), (std::set<std::string>{"a.out", "b.out"}));
    EXPECT_TRUE(fs::is_empty(dir.path() / "REPORT/b.out"));

    fs::remove(dir.path() / "REPORT/b.out");
    ASSERT_TRUE(stage("REPORT\\a.out", "new a"));
    ASSERT_TRUE(stage("REPORT\\b.out", "new b"));
    EXPECT_EQ(dir.ReadFile("REPORT/a.out"), OldContent); // staged, not yet in place
    ASSERT_TRUE(CommitFileGroup(group, failed));
    EXPECT_EQ(dir.ReadFile("REPORT/a.out"), "new a\r\n");
    EXPECT_EQ(dir.ReadFile("REPORT/b.out"), "new b\r\n");
    EXPECT_EQ(NamesIn(dir.path() / "REPORT"), (std::set<std::string>{"a.out", "b.out"}));

    // A group given up leaves no temporary.
    ASSERT_TRUE(stage("REPORT\\c.out", "c"));
    DiscardFileGroup(group);
    EXPECT_EQ(NamesIn(dir.path() / "REPORT"), (std::set<std::string>{"a.out", "b.out"}));
}

} // namespace
