// lambro-batch run as a program in a temporary working directory, and the computation of
// the current structure's reflections that it shares with the simulation screen.
#include "crystal/structure_loader.h"
#include "diffraction/configuration.h"
#include "output/reflection_report.h"
#include "output/three_d_file.h"
#include "shell/batch_options.h"
#include "shell/batch_pattern_run.h"
#include "state/current_reflections.h"
#include "state/current_structure.h"
#include "state/program_state.h"
#include "support/batch_runner.h"
#include "support/page_text.h"
#include "support/screen_fixture.h"
#include "support/temp_workdir.h"
#include "ui/screen_pattern.h"
#include "ui/simulation_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace lambro;
using lambro::testing::BatchResult;
using lambro::testing::FileTree;
using lambro::testing::RunBatch;
using lambro::testing::TempWorkdir;
using lambro::testing::WithoutTimeStamps;
namespace fs = std::filesystem;

namespace {

// Every test run needs the program directories, both shipped tables in SYSTEM and the two sample
// cells in CELL; the error cases below remove single pieces of this layout to provoke their
// messages.
void PrepareWorkdir(const TempWorkdir& dir) {
    dir.MakeProgramDirectories();
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
    dir.CopyShipped("CELL", "quartz.cel");
    dir.CopyShipped("CELL", "nacl.cel");
}

// Each line gets a CRLF ending, so the joined text can be compared byte for byte with the files
// the batch writes, whose lines end the same way.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

} // namespace

TEST(Batch, HelpExplainsTheCommand) {
    // RunBatch gives the exit status and both output streams; help must succeed without writing
    // anything on standard error.
    BatchResult r = RunBatch("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Usage: lambro-batch CELL [METHOD] [OPTIONS]"), std::string::npos);
    EXPECT_NE(r.out.find("--import-cif"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

// The batch run is checked against the same computation done in this process, so the reflection
// count, the 3D file and the report's reflection block must all agree.
TEST(Batch, WritesReportAndThreeDFileOfASampleStructure) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    BatchResult r = RunBatch("quartz powder");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string report = dir.ReadFile("REPORT/quartz.out");
    const std::string threeD = dir.ReadFile("DIFF/quartz.hkl");
    // The configuration is read, never written.
    EXPECT_FALSE(fs::exists(dir.path() / "SYSTEM" / "lambro.cfg"));

    // The same computation in this process, with the default settings.
    ResetProgramState();
    ASSERT_TRUE(InstallStructure(LoadStructure("CELL\\quartz.cel")).ok());
    Simulation.Method = PowderMethod;
    // fill puts the same value into every entry of the wavelength array: the 2:1 weighted mean of
    // the two values, (2 × 1.540562 + 1.54439) / 3 ≈ 1.541838.
    Experiment.Wavelength.fill((2 * 1.540562f + 1.54439f) / 3);
    ComputeCurrentReflections();
    ASSERT_FALSE(Experiment.Reflections.empty());

    // The count in the expected line comes from the in-process list, so a difference in the
    // reflections shows up as a different standard output.
    EXPECT_EQ(r.out, "CELL\\quartz.cel: POWDER-METHOD, " +
                         std::to_string(Experiment.Reflections.size()) +
                         " reflections; written REPORT\\quartz.out, DIFF\\quartz.hkl, "
                         "ASCII\\diff_sim.asc, PS\\diff_sim.ps\n");
    EXPECT_EQ(threeD, Joined(ThreeDFileLines(*Crystal.Structure, Experiment.Reflections)));
    std::string block = Joined(
        ReflectionReportLines(Experiment.Reflections, PowderMethod, CurrentReflectionWavelength()));
    // The report must be longer than the reflection block, so that the block can be its tail and
    // something comes before it.
    ASSERT_GT(report.size(), block.size());
    EXPECT_EQ(report.substr(report.size() - block.size()), block);
    // The crystal report, as loading the structure writes it, comes first (its time stamp
    // may differ from the one of the batch run by a minute, its length does not).
    const std::string crystalReport = dir.ReadFile("REPORT/quartz.out");
    ASSERT_EQ(report.size(), crystalReport.size() + block.size());
    EXPECT_EQ(report.substr(crystalReport.size()), block);
    // Program state is global, so it is reset before the next test.
    ResetProgramState();
}

TEST(Batch, TakesTheConfiguredSettings) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    // Limits 1 1 1, Laue at 30 kV.
    std::string config =
        "1\r\n1\r\n1\r\n0.5\r\n0\r\n180\r\n0\r\n20\r\n0\r\n30\r\n30\r\n57.3\r\n57.3\r\n60\r\n"
        "30\r\n1 0 0\r\n1 0 0\r\n1 0 0\r\n1 0 0\r\n180\r\n30\r\n0\r\n0\r\n1\r\n0\r\n"
        "Cu\r\nCu\r\nCu\r\nCu\r\n33.333333\r\n";
    dir.WriteFile("SYSTEM/lambro.cfg", config);
    BatchResult r = RunBatch("nacl.cel laue");
    ASSERT_EQ(r.status, 0) << r.err;
    // F lattice within |h|, |k|, |l| <= 1: the eight 1 1 1 reflections.
    EXPECT_EQ(r.out, "CELL\\nacl.cel: LAUE-METHOD, 8 reflections; written REPORT\\nacl.out, "
                     "DIFF\\nacl.hkl, ASCII\\diff_sim.asc, PS\\diff_sim.ps\n");
    // The configured voltage reaches the report through the minimum wavelength line.
    EXPECT_NE(dir.ReadFile("REPORT/nacl.out").find("MINIMUM WAVELENGTH: 0.41327 "),
              std::string::npos);
    // The configuration file must come out unchanged, byte for byte.
    EXPECT_EQ(dir.ReadFile("SYSTEM/lambro.cfg"), config);
}

TEST(Batch, ErrorsGoToStandardErrorAndWriteNothing) {
    // Each case gives the arguments, a part of the expected message, and a step that damages a
    // fresh working directory before the run.
    struct Case {
        std::string args;
        std::string message; // part of the message on standard error
        std::function<void(const TempWorkdir&)> prepare;
    } cases[] = {
        {"broken", "input file error: 'SGNR' not found!",
         [](const TempWorkdir& d) {
             // The fourth line has XXXX where the space group line belongs, so loading stops at
             // the missing SGNR key.
             d.WriteFile("CELL/broken.cel", "CELL 4 4 4 90 90 90\r\nNATOM 1\r\nNa   11 0 0 0\r\n"
                                            "XXXX 225\r\n");
         }},
        {"missing", "file does not exist!", [](const TempWorkdir&) {}},
        {"quartz", "LB.SGR", [](const TempWorkdir& d) { fs::remove(d.path() / "SYSTEM/lb.sgr"); }},
        {"quartz", "LB.FFT", [](const TempWorkdir& d) { fs::remove(d.path() / "SYSTEM/lb.fft"); }},
        {"quartz rotation", "unknown method", [](const TempWorkdir&) {}},
        {"", "expects a cell file", [](const TempWorkdir&) {}},
        {"quartz laue extra", "unknown option \"extra\"", [](const TempWorkdir&) {}},
        {"quartz", "directory PS does not exist",
         [](const TempWorkdir& d) { fs::remove_all(d.path() / "PS"); }},
        {"quartz", "directory DIFF does not exist",
         [](const TempWorkdir& d) { fs::remove_all(d.path() / "DIFF"); }},
        {"quartz", "directory REPORT does not exist",
         [](const TempWorkdir& d) { fs::remove_all(d.path() / "REPORT"); }},
    };
    for (const auto& c : cases) {
        TempWorkdir dir;
        PrepareWorkdir(dir);
        c.prepare(dir);
        // A snapshot of every file before the run; an equal snapshot afterwards shows that a
        // failing run leaves no partial output, including when the failure is a missing output
        // directory.
        auto before = FileTree(dir.path());
        BatchResult r = RunBatch(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(FileTree(dir.path()), before) << c.args;
    }
}

// Each pattern of the batch is the one the simulation screen draws with the same settings:
// the same PostScript page and pattern ASCII file, and a PNG of the whole screen.
TEST(Batch, PatternsAreTheScreensPatterns) {
    // Each case gives the batch arguments and the screen settings that should draw the same view;
    // ascii says whether the method writes a pattern ASCII file.
    struct Case {
        std::string args;
        DiffractionMethod method;
        int view;
        bool transmission;
        bool ascii;
    } cases[] = {
        {"laue", LaueMethod, PowderViewFilm, true, true},
        {"laue --back", LaueMethod, PowderViewFilm, false, true},
        {"precession", PrecessionMethod, PowderViewFilm, true, false},
        {"weissenberg", WeissenbergMethod, PowderViewFilm, true, false},
        {"powder", PowderMethod, PowderViewFilm, true, true},
        {"diffractogram", PowderMethod, PowderViewDiffractogram, true, true},
    };
    for (const Case& c : cases) {
        TempWorkdir dir;
        PrepareWorkdir(dir);
        BatchResult r = RunBatch("quartz " + c.args + " --png screen.png");
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_NE(r.out.find("PS\\diff_sim.ps"), std::string::npos) << c.args;
        EXPECT_TRUE(fs::exists(dir.path() / "screen.png")) << c.args;
        const std::string page = dir.ReadFile("PS/diff_sim.ps");
        const std::string ascii = dir.ReadFile("ASCII/diff_sim.asc");
        // ReadFile gives an empty string for a file that was not written, so the precession and
        // Weissenberg cases expect no ASCII file.
        EXPECT_EQ(ascii.empty(), !c.ascii) << c.args;
        // Both files are removed so that the screen run below has to write them again, and the
        // comparison cannot pass on the batch run's leftovers.
        fs::remove(dir.path() / "PS/diff_sim.ps");
        fs::remove(dir.path() / "ASCII/diff_sim.asc");

        // The same view drawn by the simulation screen of this process.
        lambro::testing::StartScreenTest();
        ASSERT_TRUE(InstallStructure(LoadStructure("CELL\\quartz.cel")).ok());
        Simulation.Options.LaueTransmission = c.transmission;
        ProfileBuffer.view.view_mode = c.view;
        // The diffractogram case needs both the view mode and the shown flag set, as the screen
        // holds them.
        ProfileBuffer.view.diffractogram_shown = c.view == PowderViewDiffractogram;
        RunSimulation(c.method, false);
        // For the diffractogram the page comes from this explicit export; for the other views
        // RunSimulation writes it.
        if (c.view == PowderViewDiffractogram) WriteScreenExport(PatternExport::DiffractogramPage);
        // The pages are compared without their time stamps, because the two runs can fall in
        // different minutes.
        EXPECT_EQ(WithoutTimeStamps(dir.ReadFile("PS/diff_sim.ps")), WithoutTimeStamps(page))
            << c.args;
        EXPECT_EQ(dir.ReadFile("ASCII/diff_sim.asc"), ascii) << c.args;
        ResetProgramState();
    }
}

// The (h k l) of the reflection rows of the last block of a report.
std::vector<std::array<int, 3>> ReportedIndices(const std::string& report) {
    // The report may hold several reflection blocks, so parsing starts at the last heading found
    // by rfind.
    std::vector<std::array<int, 3>> rows;
    std::istringstream in(report.substr(report.rfind("DATA ON REFLECTIONS")));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int no = 0;
        std::array<int, 3> hkl{};
        // Only lines that begin with four integers (row number and h k l) are taken; headings and
        // text lines fail the extraction and are skipped.
        if (row >> no >> hkl[0] >> hkl[1] >> hkl[2]) rows.push_back(hkl);
    }
    return rows;
}

// --orient decides which reflections the layer photographs need: the zero layer of "0 0 1"
// is the hk0 net, as with "0 0 1" in the configuration.
TEST(Batch, OrientationGivenForTheRunChoosesTheLayer) {
    // Each method is run twice in the same directory: first with --orient, then with the same
    // orientation set in the configuration. The second run's files replace the first's.
    for (const char* method : {"precession", "weissenberg"}) {
        TempWorkdir dir;
        PrepareWorkdir(dir);
        BatchResult given = RunBatch(std::string("nacl ") + method + " --orient \"0 0 1\"");
        ASSERT_EQ(given.status, 0) << given.err;
        const std::string report = dir.ReadFile("REPORT/nacl.out");
        const std::string page = dir.ReadFile("PS/diff_sim.ps");
        const auto rows = ReportedIndices(report);
        // More than ten rows ensures that the all-zero l check below is made on a real list, not
        // on an empty or nearly empty one.
        ASSERT_GT(rows.size(), 10u) << method;
        for (const auto& hkl : rows) EXPECT_EQ(hkl[2], 0) << method << " " << hkl[0] << hkl[1];

        std::string config;
        for (std::string line : DefaultConfigurationLines()) {
            // The configuration line to replace is found by its key: prec_orient_s for precession,
            // weiss_orient_s for Weissenberg.
            const std::string key = std::string(method) == "precession" ? "prec" : "weiss";
            if (line.find(key + "_orient_s") != std::string::npos) line = "0 0 1";
            config += line + "\r\n";
        }
        dir.WriteFile("SYSTEM/lambro.cfg", config);
        BatchResult configured = RunBatch(std::string("nacl ") + method);
        ASSERT_EQ(configured.status, 0) << configured.err;
        // Both ways must give the same summary line, the same reported indices and the same page
        // once the time stamps are removed.
        EXPECT_EQ(configured.out, given.out) << method;
        EXPECT_EQ(ReportedIndices(dir.ReadFile("REPORT/nacl.out")), rows) << method;
        EXPECT_EQ(WithoutTimeStamps(dir.ReadFile("PS/diff_sim.ps")), WithoutTimeStamps(page))
            << method;
    }
}

TEST(CurrentReflections, ListIsInPlaceBeforeTheGraphIsDrawn) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    ResetProgramState();
    ASSERT_TRUE(InstallStructure(LoadStructure("CELL\\nacl.cel")).ok());
    Simulation.Method = LaueMethod;
    std::size_t seenCount = 0;
    bool seenKey = false;
    ReflectionProgress progress;
    // The callback records the list size and whether its key is current at the moment the graph is
    // drawn, so the test can show that the list is complete before drawing, not only after the
    // call returns.
    progress.draw_reflection_graph = [&] {
        seenCount = Experiment.Reflections.size();
        seenKey = Experiment.ReflectionsFrom == CurrentReflectionsKey();
    };
    ComputeCurrentReflections(progress);
    EXPECT_TRUE(Experiment.ReflectionsFrom == CurrentReflectionsKey());
    EXPECT_GT(seenCount, 0u);
    EXPECT_EQ(seenCount, Experiment.Reflections.size());
    EXPECT_TRUE(seenKey);
    // Without a structure nothing is listed and the list has no key.
    ResetProgramState();
    // The same progress callbacks are reused; with no structure installed the list must stay empty
    // and ReflectionsFrom must test false.
    ComputeCurrentReflections(progress);
    EXPECT_TRUE(Experiment.Reflections.empty());
    EXPECT_FALSE(Experiment.ReflectionsFrom);
}

// Every file a run names as written is one of the run's output names (the names the checks
// of inputs against outputs and the held writes work with), for each method and export.
TEST(Batch, EveryFileWrittenIsAnOutputName) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    // The runs cover every method and every export option, so each kind of written file appears at
    // least once.
    const char* runs[] = {
        "laue --png a.png",
        "laue --back",
        "precession --orient \"0 0 1\"",
        "weissenberg --png a.png",
        "powder --ppf --2tl --2tp --png a.png",
        "diffractogram --ppf --2tl --2tp --png a.png",
        "diffractogram --display profile",
    };
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        BatchResult r = RunBatch(std::string("quartz ") + run);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string marker = "; written ";
        // The file list runs from after "; written " to the end of the summary line.
        const std::size_t at = r.out.find(marker);
        ASSERT_NE(at, std::string::npos) << r.out;
        std::string list = r.out.substr(at + marker.size());
        list = list.substr(0, list.find('\n'));
        std::vector<std::string> args;
        std::istringstream words(run);
        for (std::string w; words >> w;) {
            // A quoted orientation spans several words: for --orient "0 0 1" the word "0 starts
            // it, getline reads " 0 1" up to the closing quote, and the rebuilt argument is 0 0 1.
            if (w.front() == '"') { // a quoted orientation is one argument
                std::string rest;
                std::getline(words, rest, '"');
                w = w.substr(1) + rest;
            }
            args.push_back(w);
        }
        BatchOptions options;
        // The cell name is put in front so the argument vector looks like the command line
        // ParseBatchOptions expects.
        args.insert(args.begin(), "quartz");
        ASSERT_TRUE(ParseBatchOptions(args, options).ok());
        const std::vector<std::string> names = BatchOutputNames(options, "CELL\\quartz.cel");
        std::istringstream written(list);
        int count = 0;
        // The list is comma-separated with a space after each comma; the leading space is dropped
        // before the name is looked up.
        for (std::string file; std::getline(written, file, ',');) {
            if (file.front() == ' ') file.erase(0, 1);
            EXPECT_NE(std::find(names.begin(), names.end(), file), names.end()) << file;
            ++count;
        }
        // The file count must match the number of output names, so a listed name may not be
        // missing from the run's output names, and an output name may not be absent from the list.
        EXPECT_EQ(count, static_cast<int>(names.size())) << list;
    }
}

// Every view's PDF document keeps the page upright as the PostScript page sets it, whatever
// way its labels run (pdfinfo reads the page's rotation).
TEST(Batch, PdfPagesAreNeverTurned) {
    // std::system returns nonzero when either tool cannot be found, and the test is skipped
    // instead of failing.
    if (std::system("command -v ps2pdf > /dev/null 2>&1 && command -v pdfinfo > /dev/null 2>&1"))
        GTEST_SKIP() << "ps2pdf or pdfinfo is not installed";
    TempWorkdir dir;
    PrepareWorkdir(dir);
    for (const char* view : {"laue", "laue --back", "precession", "weissenberg", "powder",
                             "diffractogram", "diffractogram --display profile"}) {
        SCOPED_TRACE(view);
        BatchResult r = RunBatch(std::string("quartz ") + view + " --pdf page.pdf");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string info = (dir.path() / "info.txt").string();
        // pdfinfo runs with a relative path, so it reads the page.pdf that the batch run wrote in
        // the temporary working directory.
        ASSERT_EQ(std::system(("pdfinfo page.pdf > " + info).c_str()), 0);
        std::ifstream in(info);
        std::string line, rotation;
        while (std::getline(in, line))
            if (line.rfind("Page rot:", 0) == 0) rotation = line;
        EXPECT_EQ(rotation, "Page rot:        0");
    }
}
