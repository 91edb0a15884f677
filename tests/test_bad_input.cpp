// Bad input and failing writes met by lambro-batch as a user and a full disk would meet
// them: numbers beyond a Single, cells that make no sense, sums that overflow, lines longer
// than a text, outputs that cannot be written. Each run ends with the message on standard
// error and exit status 1, and leaves every file as it was. The same messages reach the
// error box of the program (start-up and file chooser).
#include "base/fatal_stop.h"
#include "diffraction/configuration.h"
#include "shell/batch_progress.h"
#include "shell/startup.h"
#include "state/program_state.h"
#include "support/batch_runner.h"
#include "support/screen_fixture.h"
#include "support/temp_workdir.h"
#include "ui/message_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

using namespace lambro;
using lambro::testing::FileTree;
using lambro::testing::RunBatch;
using lambro::testing::TempWorkdir;
namespace fs = std::filesystem;

namespace {

const std::string Quartz = "CELL   4.9160  4.9160  5.4054  90 90 120\r\n"
                           "NATOM  2\r\n"
                           "Si      14  0.5303  0.5303  0\r\n"
                           "O       8  0.8534  0.5865  0.1191\r\n"
                           "RGNR   154\r\n";

// Quartz with one text replaced.
// The end of the message of an output that is there and no regular file.
const std::string NotRegular =
    " is not a regular file (a device, pipe, socket or folder is never replaced)";

std::string QuartzWith(const std::string& from, const std::string& to) {
    std::string text = Quartz;
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The default configuration file with line n (from 1) replaced by the given lines.
std::string ConfigurationWith(std::size_t n, const std::vector<std::string>& replacement) {
    const std::vector<std::string> lines = DefaultConfigurationLines();
    std::string text;
    for (std::size_t i = 1; i <= lines.size(); ++i) {
        if (i != n) {
            text += lines[i - 1] + "\r\n";
            continue;
        }
        for (const std::string& line : replacement) text += line + "\r\n";
    }
    return text;
}

// A shipped table with one text replaced (or, with from empty, a line added at its end).
std::string TableWith(const std::string& name, const std::string& from, const std::string& to) {
    TempWorkdir scratch;
    scratch.CopyShipped("SYSTEM", name);
    std::string text = scratch.ReadFile("SYSTEM/" + name);
    if (from.empty())
        text += to + "\r\n";
    else
        text.replace(text.find(from), from.size(), to);
    return text;
}

// The number (from 1) of the line of a shipped table that holds text first.
std::size_t LineOf(const std::string& name, const std::string& text) {
    const std::string table = TableWith(name, "", "");
    const std::string before = table.substr(0, table.find(text));
    return static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
}

// The working directory of a run: tables, quartz, and the outputs of an earlier run, which
// a failing run must leave as they are.
void PrepareWorkdir(const TempWorkdir& dir) {
    dir.MakeProgramDirectories();
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
    dir.WriteFile("CELL/quartz.cel", Quartz);
    dir.WriteFile("REPORT/quartz.out", "the report of an earlier run\r\n");
    dir.WriteFile("DIFF/quartz.hkl", "the 3D-file of an earlier run\r\n");
}

struct BadInput {
    const char* what;
    std::string args;
    std::string message; // the message lambro-batch prints, after "lambro-batch: "
    std::function<void(const TempWorkdir&)> prepare;
};

std::vector<BadInput> BadInputs() {
    auto cell = [](std::string text) {
        return [text](const TempWorkdir& d) { d.WriteFile("CELL/quartz.cel", text); };
    };
    auto table = [](std::string name, std::string from, std::string to) {
        const std::string text = TableWith(name, from, to);
        return [name, text](const TempWorkdir& d) { d.WriteFile("SYSTEM/" + name, text); };
    };
    auto configuration = [](std::size_t n, std::vector<std::string> lines) {
        const std::string text = ConfigurationWith(n, lines);
        return [text](const TempWorkdir& d) { d.WriteFile("SYSTEM/lambro.cfg", text); };
    };
    const std::string q = "CELL\\quartz.cel: ";
    return {
        // 1. Numbers beyond a Single, and sums of numbers that fit.
        {"coordinate", "quartz", q + "quartz.cel line 3: x out of range",
         cell(QuartzWith("14  0.5303", "14  1e39"))},
        {"B", "quartz", q + "quartz.cel line 4: B out of range",
         cell(QuartzWith("0.1191", "0.1191  1E39"))},
        {"mass", "quartz", q + "LB.FFT line 15: mass of element 8 out of range",
         table("lb.fft", "#8 O   15.9994", "#8 O   1.0E39")},
        {"coefficient", "quartz", q + "LB.FFT line 16: coefficient out of range",
         table("lb.fft", "3.0485   13.2771", "3.0485   1.3E39")},
        {"cell mass", "quartz", q + "quartz.cel: cell mass out of range",
         table("lb.fft", "#8 O   15.9994", "#8 O   1.0E38")},
        {"real setting", "quartz", "LAMBRO.CFG line 6: tt_max out of range",
         configuration(6, {"1e39"})},
        {"user radiation", "quartz", "LAMBRO.CFG line 27: user_ka1 out of range",
         configuration(26, {"User", "1e39 1.6 0.5"})},
        {"user wavelength", "quartz", "LAMBRO.CFG line 27: User wavelength out of range",
         configuration(26, {"User", "3e38 3e38 0.5"})},
        {"orientation line", "quartz precession",
         "LAMBRO.CFG line 19: prec_orient_s: all three numbers are zero",
         configuration(19, {"0 0 0"})},
        {"orientation option", "quartz laue --orient '[1 1 0'",
         "--orient \"[1 1 0\": \"[\" without \"]\"", [](const TempWorkdir&) {}},
        // 2. Cells that make no sense.
        {"beta 0", "quartz", q + "quartz.cel line 1: beta not between 0 and 180",
         cell(QuartzWith("90 90 120", "90 0 90"))},
        {"tiny a", "quartz", q + "quartz.cel line 1: cell volume below 1 A^3",
         cell(QuartzWith("4.9160  4.9160", "1e-30  4.9160"))},
        {"negative constants", "quartz", q + "quartz.cel line 1: a must be above 0",
         cell(QuartzWith("4.9160  4.9160  5.4054", "-4.000 -4.000 4.000"))},
        {"angles without a cell", "quartz", q + "quartz.cel line 1: the angles give no cell",
         cell(QuartzWith("90 90 120", "150 150 150"))},
        // 3. Outputs that cannot be written: refused before anything is written.
        {"3D-file is a directory", "quartz", "DIFF\\quartz.hkl" + NotRegular,
         [](const TempWorkdir& d) {
             fs::remove(d.path() / "DIFF/quartz.hkl");
             d.WriteFile("DIFF/quartz.hkl/kept", "kept\r\n");
         }},
        {"report is a directory", "quartz", "REPORT\\quartz.out" + NotRegular,
         [](const TempWorkdir& d) {
             fs::remove(d.path() / "REPORT/quartz.out");
             d.WriteFile("REPORT/quartz.out/kept", "kept\r\n");
         }},
        {"page is a directory", "quartz laue", "PS\\diff_sim.ps" + NotRegular,
         [](const TempWorkdir& d) { d.WriteFile("PS/diff_sim.ps/kept", "kept\r\n"); }},
        {"export is a directory", "quartz powder --2tl", "ASCII\\quartz.2tl" + NotRegular,
         [](const TempWorkdir& d) { d.WriteFile("ASCII/quartz.2tl/kept", "kept\r\n"); }},
        // 5. Lines longer than a text are refused, not cut.
        {"long cell line", "quartz", q + "quartz.cel line 3: longer than 255 characters",
         cell(QuartzWith("14  0.5303", "14  " + std::string(250, ' ') + "0.5303"))},
        {"long table line", "quartz",
         q + "LB.SGR line " + std::to_string(LineOf("lb.sgr", "#154 ")) +
             ": longer than 255 characters",
         table("lb.sgr", "#154 ", "#154 " + std::string(300, '-'))},
        {"long configuration line", "quartz", "LAMBRO.CFG line 16: longer than 255 characters",
         configuration(16, {"1 0 0" + std::string(300, ' ') + "laue_orient_s"})},
        // 6. Diffractogram values beyond their ranges, orientation texts that are no
        // orientation, configuration values beyond sense.
        {"eta", "quartz diffractogram --eta 3e38", "--eta 3e38: must lie in 0..1",
         [](const TempWorkdir&) {}},
        {"asymmetry", "quartz diffractogram --asymmetry -1e38",
         "--asymmetry -1e38: must lie in -10..10", [](const TempWorkdir&) {}},
        {"scale", "quartz diffractogram --scale 3e38", "--scale 3e38: must lie in 0.01..100",
         [](const TempWorkdir&) {}},
        {"fwhm", "quartz diffractogram --fwhm 0", "--fwhm 0: must lie in 0.001..20",
         [](const TempWorkdir&) {}},
        {"reference angle", "quartz diffractogram --fwhm-theta 0.2 180",
         "--fwhm-theta 180: must lie in 0.1..179.9", [](const TempWorkdir&) {}},
        {"window order", "quartz diffractogram --window 50 20",
         "--window: the window must start below its end", [](const TempWorkdir&) {}},
        {"orientation of words", "quartz laue --orient 'x y z'",
         "--orient \"x y z\": \"x\" is not a number", [](const TempWorkdir&) {}},
        {"empty orientation", "quartz laue --orient ''",
         "--orient \"\": not 3 numbers, [u v w] or (h k l)", [](const TempWorkdir&) {}},
        {"two numbers", "quartz laue --orient '1 2'",
         "--orient \"1 2\": not 3 numbers, [u v w] or (h k l)", [](const TempWorkdir&) {}},
        {"orientation nan", "quartz laue --orient 'nan 0 0'",
         "--orient \"nan 0 0\": \"nan\" is not a number", [](const TempWorkdir&) {}},
        {"orientation beyond a Single", "quartz laue --orient '3.5e38 0 0'",
         "--orient \"3.5e38 0 0\": \"3.5e38\" is too large", [](const TempWorkdir&) {}},
        {"camera diameter", "quartz", "LAMBRO.CFG line 12: debye_fsd must lie in 10..500",
         configuration(12, {"65536"})},
        {"film distance", "quartz laue", "LAMBRO.CFG line 11: laue_fsd must lie in 10..500",
         configuration(11, {"0"})},
        {"centimeter", "quartz", "LAMBRO.CFG line 30: centimeter must lie in 1..100",
         configuration(30, {"1e38"})},
        {"negative b", "quartz", q + "LB.FFT line 15: b coefficient of element 8 below 0",
         table("lb.fft", "3.0485   13.2771", "3.0485   -13.2771")},
        {"negative mass", "quartz", q + "LB.FFT line 15: mass of element 8 must be above 0",
         table("lb.fft", "#8 O   15.9994", "#8 O   -15.9994")},
        {"tiny b", "quartz", q + "quartz.cel line 1: cell volume below 1 A^3",
         cell(QuartzWith("4.9160  4.9160", "4.9160  1e-7"))},
        {"short c", "quartz", q + "quartz.cel line 1: c below 0.5 A",
         cell(QuartzWith("5.4054", "0.1"))},
        {"huge b", "quartz", q + "quartz.cel line 1: cell volume above 1E12 A^3",
         cell(QuartzWith("4.9160  4.9160", "4.9160  1e30"))},
        {"long c", "quartz", q + "quartz.cel line 1: c above 10000 A",
         cell(QuartzWith("4.9160  4.9160  5.4054", "4.9160  4.9160  20000"))},
        // 7. No output on an input or another output.
        {"picture on the cell file", "quartz powder --png CELL/quartz.cel",
         "CELL/quartz.cel is the input CELL\\quartz.cel of the run", [](const TempWorkdir&) {}},
        {"picture on a table", "quartz powder --png SYSTEM/LB.SGR",
         "SYSTEM/LB.SGR is the input system\\lb.sgr of the run", [](const TempWorkdir&) {}},
        {"picture on the report", "quartz powder --png report/QUARTZ.OUT",
         "report/QUARTZ.OUT is the output REPORT\\quartz.out of the run",
         [](const TempWorkdir&) {}},
        {"picture on the page", "quartz laue --png PS/diff_sim.ps",
         "PS/diff_sim.ps is the output PS\\diff_sim.ps of the run", [](const TempWorkdir&) {}},
        {"PDF on the cell file", "quartz laue --pdf CELL/quartz.cel",
         "CELL/quartz.cel is the input CELL\\quartz.cel of the run", [](const TempWorkdir&) {}},
        {"PDF on the picture", "quartz laue --png x.png --pdf X.PNG",
         "X.PNG is the output x.png of the run", [](const TempWorkdir&) {}},
        {"picture on the intensity model", "quartz powder --png SYSTEM/lambro.int",
         "SYSTEM/lambro.int is the input system\\lambro.int of the run", [](const TempWorkdir&) {}},
        {"picture through a link to the cell file", "quartz powder --png link.png",
         "link.png is the input CELL\\quartz.cel of the run",
         [](const TempWorkdir& d) {
             fs::create_symlink(d.path() / "CELL/quartz.cel", d.path() / "link.png");
         }},
        // 8. Nothing but a regular file is replaced; nothing is written into CELL or SYSTEM.
        {"picture on a pipe", "quartz laue --png pipe.png",
         "pipe.png is not a regular file (a device, pipe, socket or folder is never replaced)",
         [](const TempWorkdir& d) {
             ASSERT_EQ(::mkfifo((d.path() / "pipe.png").c_str(), 0644), 0);
         }},
        {"PDF on a pipe through a link", "quartz laue --pdf link.pdf",
         "link.pdf is not a regular file (a device, pipe, socket or folder is never replaced)",
         [](const TempWorkdir& d) {
             ASSERT_EQ(::mkfifo((d.path() / "pipe").c_str(), 0644), 0);
             fs::create_symlink(d.path() / "pipe", d.path() / "link.pdf");
         }},
        {"picture on a folder", "quartz laue --png PS",
         "PS is not a regular file (a device, pipe, socket or folder is never replaced)",
         [](const TempWorkdir&) {}},
        {"picture into CELL", "quartz laue --png CELL/quartz.png",
         "CELL/quartz.png lies in CELL, which holds the program's inputs",
         [](const TempWorkdir&) {}},
        {"picture on another cell file", "quartz laue --png cell/other.cel",
         "cell/other.cel lies in CELL, which holds the program's inputs",
         [](const TempWorkdir& d) { d.WriteFile("CELL/other.cel", "a user's cell\r\n"); }},
        {"PDF on the help file", "quartz laue --pdf SYSTEM/lambro.hlp",
         "SYSTEM/lambro.hlp lies in SYSTEM, which holds the program's inputs",
         [](const TempWorkdir& d) { d.WriteFile("SYSTEM/lambro.hlp", "help\r\n"); }},
        // The errors the reading of cell files and tables has always had.
        {"missing cell file", "missing", "CELL\\missing.cel: file does not exist!",
         [](const TempWorkdir&) {}},
        {"no space-group line", "quartz", q + "input file error: 'SGNR' not found!",
         cell(QuartzWith("RGNR", "XXXX"))},
        {"space group 231", "quartz", q + "spacegroup number out of range!",
         cell(QuartzWith("154", "231"))},
        {"missing LB.SGR", "quartz", q + "file: LB.SGR  does not exist!",
         [](const TempWorkdir& d) { fs::remove(d.path() / "SYSTEM/lb.sgr"); }},
        {"missing LB.FFT", "quartz", q + "File LB.FFT does not exist!",
         [](const TempWorkdir& d) { fs::remove(d.path() / "SYSTEM/lb.fft"); }},
    };
}

TEST(BadInput, EveryRunEndsWithItsMessageAndChangesNoFile) {
    for (const BadInput& c : BadInputs()) {
        SCOPED_TRACE(c.what);
        TempWorkdir dir;
        PrepareWorkdir(dir);
        c.prepare(dir);
        const auto before = FileTree(dir.path());
        const auto r = RunBatch(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "lambro-batch: " + c.message + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(FileTree(dir.path()), before);
    }
}

// A device node named as an output (made by the test in its own folder, as root only) is
// refused, and stays the device it was.
TEST(BadInput, ADeviceIsNeverReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    TempWorkdir dir;
    PrepareWorkdir(dir);
    const fs::path node = dir.path() / "null.png";
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const auto r = RunBatch("quartz laue --png null.png");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lambro-batch: null.png is not a regular file (a device, pipe, socket or "
                     "folder is never replaced)\n");
    EXPECT_TRUE(fs::is_character_file(node));
}

TEST(BadInput, AFullDiskLeavesTheEarlierOutputs) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    const auto before = FileTree(dir.path());
    // Files may not grow beyond 1024 bytes (sh counts 512-byte blocks), far less than the
    // report of quartz; the limit stands in for a full disk.
    const auto r = RunBatch("quartz", "ulimit -f 2;");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lambro-batch: REPORT\\quartz.out could not be written\n");
    EXPECT_EQ(FileTree(dir.path()), before);

    // With room the same run writes both files.
    const auto ok = RunBatch("quartz");
    ASSERT_EQ(ok.status, 0) << ok.err;
    EXPECT_GT(dir.ReadFile("REPORT/quartz.out").size(), 2048u);
}

TEST(BadInput, OutputNamesComeFromTheFileNameOfTheCell) {
    // 4. The directory part of the cell name never shapes the output names.
    TempWorkdir dir;
    PrepareWorkdir(dir);
    fs::remove(dir.path() / "REPORT/quartz.out");
    fs::remove(dir.path() / "DIFF/quartz.hkl");
    dir.WriteFile("x.cel", Quartz);
    dir.WriteFile("CELL/sub/y.cel", Quartz);
    const auto before = FileTree(dir.path());
    const auto r = RunBatch("../x");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "CELL\\../x.cel: POWDER-METHOD, 896 reflections; written REPORT\\x.out, "
                     "DIFF\\x.hkl, ASCII\\diff_sim.asc, PS\\diff_sim.ps\n");
    ASSERT_EQ(RunBatch("sub/y").status, 0);
    auto after = FileTree(dir.path());
    for (const char* written : {"REPORT/x.out", "DIFF/x.hkl", "REPORT/y.out", "DIFF/y.hkl",
                                "ASCII/diff_sim.asc", "PS/diff_sim.ps"}) {
        EXPECT_NE(after[written], "") << written;
        after.erase(written);
    }
    EXPECT_EQ(after, before);
}

TEST(BadInput, TheProgramStopsWithTheSameMessageInTheErrorBox) {
    // A cell on the command line whose lattice makes no cell is a fatal stop at start-up.
    lambro::testing::StartScreenTest();
    TempWorkdir dir;
    lambro::testing::PrepareProgramWorkdir(dir);
    dir.WriteFile("SYSTEM/lambro.cfg", ConfigurationWith(0, {}));
    dir.WriteFile("CELL/quartz.cel", QuartzWith("90 90 120", "90 0 90"));
    try {
        StartUp("quartz");
        FAIL() << "no fatal stop";
    } catch (const FatalStop& stop) {
        const std::string message = stop.what();
        EXPECT_EQ(message, "quartz.cel line 1: beta not between 0 and 180");
        // The message fits the error box, which waits for a key or a click.
        SetIdleLimit(3000);
        EXPECT_THROW(ShowError(message), InputExhausted);
        SaveScreenshot("fatal_stop_bad_cell.png");
        EXPECT_TRUE(lambro::testing::ShowsText(
            lambro::testing::CentredShadowTextX(120, 520, message), 315, 11, message));
        lambro::testing::FreshScreen();
    }
    // In the file chooser the structure in use stays.
    ASSERT_EQ(lambro::testing::LoadCellFromText(dir, "good.cel", Quartz), "");
    EXPECT_EQ(
        lambro::testing::LoadCellFromText(dir, "bad.cel", QuartzWith("14  0.5303", "14  1e39")),
        "bad.cel line 3: x out of range");
    EXPECT_EQ(Crystal.CellFileName, "CELL\\good.cel");
    // A configuration holding a number beyond a Single stops the start as well.
    dir.WriteFile("SYSTEM/lambro.cfg", ConfigurationWith(6, {"1e39"}));
    try {
        StartUp("");
        FAIL() << "no fatal stop";
    } catch (const FatalStop& stop) {
        EXPECT_STREQ(stop.what(), "LAMBRO.CFG line 6: tt_max out of range");
    }
}

// What the progress line writes to standard error while the given time passes.
std::string ProgressShown(std::chrono::milliseconds work) {
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    std::FILE* capture = std::tmpfile();
    ::dup2(::fileno(capture), STDERR_FILENO);
    {
        BatchProgress progress(true);
        progress.Step("Calculating Structure Factors");
        std::this_thread::sleep_for(work);
        progress.Stop();
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text;
    std::rewind(capture);
    for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture))
        text += static_cast<char>(c);
    std::fclose(capture);
    return text;
}

TEST(BadInput, ProgressIsShownForWorkOverASecondAndClearedAtTheEnd) {
    EXPECT_EQ(ProgressShown(std::chrono::milliseconds(100)), "");
    const std::string shown = ProgressShown(std::chrono::milliseconds(2000));
    EXPECT_EQ(shown.rfind("\rlambro-batch: Calculating Structure Factors ... ", 0), 0u) << shown;
    EXPECT_NE(shown.find(" s\033[K"), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with("\r\033[K")) << shown; // the line is cleared
}

} // namespace
