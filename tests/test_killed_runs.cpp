// Runs that do not end by themselves: a lambro-batch run ended by SIGTERM removes the
// temporaries of its held files before it ends, and the temporaries that a run ended by
// kill -9 left behind are removed by the next run in the same working directory.
#include "diffraction/configuration.h"
#include "platform/temporary_files.h"
#include "support/batch_runner.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace lambro;
using lambro::testing::FileTree;
using lambro::testing::RunBatch;
using lambro::testing::TempWorkdir;
namespace fs = std::filesystem;

namespace {

// Quartz in a cell of 60 Angstrom: about two million reflections with the indices up to 80,
// several seconds of work with its crystal report held in a temporary all the while.
const std::string BigQuartz = "CELL   60  60  60  90 90 120\r\n"
                              "NATOM  2\r\n"
                              "Si      14  0.5303  0.5303  0\r\n"
                              "O       8  0.8534  0.5865  0.1191\r\n"
                              "RGNR   154\r\n";

void PrepareWorkdir(const TempWorkdir& dir) {
    dir.MakeProgramDirectories();
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
    dir.WriteFile("CELL/big.cel", BigQuartz);
    dir.WriteFile("REPORT/big.out", "the report of an earlier run\r\n");
    std::string config;
    for (const std::string& line : DefaultConfigurationLines()) config += line + "\r\n";
    for (const char* index : {"5          h", "5          k", "5          l"})
        config.replace(config.find(index), 1, "80");
    dir.WriteFile("SYSTEM/lambro.cfg", config);
}

// The program's temporaries anywhere under root.
std::vector<std::string> Temporaries(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        long process = 0;
        if (IsTemporaryName(e.path().filename().string(), process))
            found.push_back(e.path().string());
    }
    return found;
}

// A process number that no process has: a child that has ended and been waited for.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(KilledRuns, ARunEndedBySigtermLeavesNoTemporary) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    const auto before = FileTree(dir.path());
    const pid_t run = ::fork();
    if (run == 0) {
        ::execl(LAMBRO_BINARY_DIR "/lambro-batch", "lambro-batch", "big", nullptr);
        ::_exit(127);
    }
    // Wait until the run holds a file in a temporary (its crystal report), then end it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Temporaries(dir.path()).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(Temporaries(dir.path()).empty()) << "the run held no file";
    ::kill(run, SIGTERM);
    int status = 0;
    ::waitpid(run, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before the signal";
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
    EXPECT_EQ(FileTree(dir.path()), before);
}

// A run of several structures passes the signal on to its workers, which remove their own
// temporaries, and ends only after them.
TEST(KilledRuns, ARunOfSeveralStructuresEndedBySigtermLeavesNoTemporary) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    dir.WriteFile("CELL/big2.cel", BigQuartz);
    const auto before = FileTree(dir.path());
    const pid_t run = ::fork();
    if (run == 0) {
        ::execl(LAMBRO_BINARY_DIR "/lambro-batch", "lambro-batch", "--jobs", "2", "big", "big2",
                "powder", nullptr);
        ::_exit(127);
    }
    // Wait until both workers hold a file in a temporary, then end the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Temporaries(dir.path()).size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(Temporaries(dir.path()).size(), 2u) << "the workers held no files";
    ::kill(run, SIGTERM);
    int status = 0;
    ::waitpid(run, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before the signal";
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
    EXPECT_EQ(FileTree(dir.path()), before);
}

TEST(KilledRuns, TheNextRunRemovesTheTemporariesOfEndedProcessesOnly) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    fs::remove(dir.path() / "SYSTEM/lambro.cfg");
    dir.WriteFile("CELL/quartz.cel", "CELL 4.916 4.916 5.4054 90 90 120\r\nNATOM 1\r\n"
                                     "Si 14 0.5303 0.5303 0\r\nRGNR 154\r\n");
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getpid());
    const std::string stale[] = {
        "REPORT/big.out." + dead + ".3.lambro.tmp", "PS/diff_sim.ps." + dead + ".12.lambro.tmp",
        "REPORT/big.out." + dead + ".4.0.lambro.old", "SYSTEM/lambro.cfg." + dead + ".1.lambro.tmp",
        "cell/new.cel." + dead + ".2.lambro.tmp"};
    // A user's files: named like temporaries of other programs, or with the mark but in a
    // folder the program never writes (measured patterns, photographs, a folder of the user's).
    const std::string kept[] = {"REPORT/big.out." + alive + ".3.lambro.tmp",
                                "REPORT/notes." + dead + ".tmp",
                                "REPORT/big.out." + dead + ".x.lambro.tmp",
                                "MEASURED/scan.20241215.1.tmp",
                                "MEASURED/scan." + dead + ".1.tmp",
                                "REPORT/run." + dead + ".1.tmp",
                                "PHOTO/plate." + dead + ".3.lambro.tmp",
                                "mine/data." + dead + ".1.lambro.tmp",
                                "lambro.cfg." + dead + ".1.old"};
    for (const std::string& name : stale) dir.WriteFile(name, "part of a file");
    for (const std::string& name : kept) dir.WriteFile(name, "someone else's file");
    const auto r = RunBatch("quartz");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
}

TEST(KilledRuns, TemporaryNamesAreKnownByTheirProcessNumber) {
    struct Case {
        const char* name;
        long process; // 0: not a temporary
    };
    const Case cases[] = {
        {"quartz.out.4711.3.lambro.tmp", 4711},
        {"diff_sim.ps.12.1.2.lambro.old", 12},
        {"x.9.1.lambro.tmp", 9},
        {"quartz.out.4711.3.tmp", 0}, // no mark: another program's, or the user's
        {"diff_sim.ps.12.1.2.old", 0},
        {"scan.20241215.1.tmp", 0},
        {"quartz.out.4711.lambro.tmp", 0},
        {"quartz.out.47x1.3.lambro.tmp", 0},
        {".4711.3.lambro.tmp", 0},
        {"quartz.4711.3.lambro.tmpx", 0},
        {"quartz.out.0.3.lambro.tmp", 0},
        {"4711.3.lambro.tmp", 0},
        {"x.9.1.lambra.tmp", 0},
    };
    for (const Case& c : cases) {
        long process = 0;
        EXPECT_EQ(IsTemporaryName(c.name, process), c.process != 0) << c.name;
        if (c.process != 0) {
            EXPECT_EQ(process, c.process) << c.name;
        }
    }
}

} // namespace

namespace {

// A stand-in for ps2pdf in its own folder: it adds its process number to converter.pids
// beside it and then waits (sleep takes its process), or fails at once.
fs::path FakeConverter(const TempWorkdir& dir, bool waits) {
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    dir.WriteFile("bin/ps2pdf", waits
                                    ? "#!/bin/sh\necho $$ >> \"$(dirname \"$0\")/converter.pids\"\n"
                                      "exec sleep 60\n"
                                    : "#!/bin/sh\nexit 1\n");
    fs::permissions(bin / "ps2pdf", fs::perms::owner_all);
    return bin;
}

// The process numbers of the first n stand-in converters, once n have started (fewer after
// 30 s).
std::vector<pid_t> Converters(const fs::path& bin, std::size_t n) {
    std::vector<pid_t> found;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (found.size() < n && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        found.clear();
        std::ifstream noted(bin / "converter.pids");
        std::string line;
        while (std::getline(noted, line) && found.size() < n)
            if (!line.empty()) found.push_back(std::stoi(line));
    }
    return found;
}

// Runs lambro-batch with the arguments, PATH led by bin and TMPDIR set; the process number.
pid_t StartBatch(const std::vector<std::string>& args, const fs::path& bin, const fs::path& tmp) {
    const pid_t run = ::fork();
    if (run == 0) {
        ::setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        std::vector<char*> argv = {const_cast<char*>("lambro-batch")};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(LAMBRO_BINARY_DIR "/lambro-batch", argv.data());
        ::_exit(127);
    }
    return run;
}

// True when the process has ended (gone, or a zombie nobody has reaped yet).
bool Ended(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || text.substr(close + 2, 1) == "Z";
}

bool EndsWithin(pid_t process, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!Ended(process) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Ended(process);
}

std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    return names;
}

} // namespace

// A run ended while ps2pdf converts its page ends the converter and leaves no scratch folder.
TEST(KilledRuns, ARunEndedDuringThePdfConversionEndsTheConverter) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    dir.CopyShipped("CELL", "quartz.cel");
    const fs::path bin = FakeConverter(dir, true), tmp = dir.path() / "tmp";
    fs::create_directories(tmp);
    const pid_t run = StartBatch({"quartz", "laue", "--pdf", "page.pdf"}, bin, tmp);
    const std::vector<pid_t> started = Converters(bin, 1);
    ASSERT_EQ(started.size(), 1u) << "the converter did not start";
    const pid_t converter = started.front();
    ::kill(run, SIGTERM);
    int status = 0;
    ::waitpid(run, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_TRUE(EndsWithin(converter, std::chrono::seconds(10))) << "ps2pdf still runs";
    EXPECT_EQ(Entries(tmp), std::vector<std::string>{}) << "the scratch folder is left";
    EXPECT_FALSE(fs::exists(dir.path() / "page.pdf"));
}

// The scratch folder of a conversion whose run was ended by kill -9 goes with the next
// conversion; that of a run still going stays.
TEST(KilledRuns, TheNextConversionRemovesTheScratchOfEndedRuns) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    dir.CopyShipped("CELL", "quartz.cel");
    const fs::path bin = FakeConverter(dir, false), tmp = dir.path() / "tmp";
    const std::string dead = "lambro-pdf-" + std::to_string(EndedProcess()) + "-a1b2c3";
    const std::string alive = "lambro-pdf-" + std::to_string(::getpid()) + "-d4e5f6";
    for (const std::string& scratch : {dead, alive}) {
        fs::create_directories(tmp / scratch);
        std::ofstream(tmp / scratch / "page.ps") << "%!PS\n";
    }
    const pid_t run = StartBatch({"quartz", "laue", "--pdf", "page.pdf"}, bin, tmp);
    int status = 0;
    ::waitpid(run, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the converter fails";
    EXPECT_EQ(Entries(tmp), std::vector<std::string>{alive});
}

// The workers of a run of several structures end when the run is ended by kill -9, while
// each waits for its PDF conversion: their converters end with them, and nothing of either is
// left.
TEST(KilledRuns, WorkersEndWithTheirRun) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    dir.CopyShipped("CELL", "quartz.cel");
    dir.CopyShipped("CELL", "nacl.cel");
    const fs::path bin = FakeConverter(dir, true), tmp = dir.path() / "tmp";
    fs::create_directories(tmp);
    const pid_t run =
        StartBatch({"--jobs", "2", "quartz", "nacl", "laue", "--pdf", "page.pdf"}, bin, tmp);
    const std::vector<pid_t> converters = Converters(bin, 2);
    ASSERT_EQ(converters.size(), 2u) << "the workers did not both convert";
    // The workers: the processes whose parent is the run.
    std::vector<pid_t> workers;
    for (const auto& e : fs::directory_iterator("/proc")) {
        std::ifstream stat(e.path() / "stat");
        std::string text;
        if (!std::getline(stat, text) || text.rfind(')') == std::string::npos) continue;
        std::istringstream rest(text.substr(text.rfind(')') + 2));
        std::string state;
        long parent = 0;
        rest >> state >> parent;
        if (parent == run) workers.push_back(std::stoi(e.path().filename()));
    }
    ASSERT_EQ(workers.size(), 2u);
    ::kill(run, SIGKILL);
    int status = 0;
    ::waitpid(run, &status, 0);
    // At once, not when their conversions are done (a minute).
    for (pid_t worker : workers)
        EXPECT_TRUE(EndsWithin(worker, std::chrono::seconds(10))) << "a worker still runs";
    for (pid_t converter : converters)
        EXPECT_TRUE(EndsWithin(converter, std::chrono::seconds(10))) << "ps2pdf still runs";
    EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{}) << "the workers removed theirs";
    EXPECT_EQ(Entries(tmp), std::vector<std::string>{}) << "a scratch folder is left";
}
