// lambro-batch --timings: the time of every phase and the RESULT line on standard error,
// the files and standard output as without the option.
#include "support/batch_runner.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using lambro::testing::TempWorkdir;
namespace fs = std::filesystem;

namespace {

// Status -1 until a run fills it in; report and threeD hold quartz's output files, empty when they
// were not written.
struct BatchRun {
    int status = -1;
    std::string out, err, report, threeD;
};

// lambro-batch with the arguments in a fresh working directory holding the shipped tables
// and quartz.
BatchRun Batch(const std::string& args) {
    // The directory is removed when the function returns, so both output files are read into the
    // result before that.
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
    dir.CopyShipped("CELL", "quartz.cel");
    const lambro::testing::BatchResult run = lambro::testing::RunBatch(args);
    BatchRun r;
    r.status = run.status;
    r.out = run.out;
    r.err = run.err;
    r.report = dir.ReadFile("REPORT/quartz.out");
    r.threeD = dir.ReadFile("DIFF/quartz.hkl");
    return r;
}

// The report without its time stamp (line 4).
std::string WithoutTimeStamp(const std::string& report) {
    // Removes hour:minute, three spaces and a day/month/year stamp, leaving the rest of the report
    // to compare.
    return std::regex_replace(report, std::regex("\\d\\d:\\d\\d   \\d+/\\d+/\\d+"), "");
}

} // namespace

TEST(BatchTimings, EveryPhaseAndTheResultLineOnStandardError) {
    BatchRun timed = Batch("quartz powder --timings");
    ASSERT_EQ(timed.status, 0) << timed.err;
    BatchRun plain = Batch("quartz powder");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    // Standard output and the 3D file must be the same with or without --timings; only standard
    // error differs.
    EXPECT_EQ(timed.out, plain.out);
    EXPECT_EQ(timed.threeD, plain.threeD);
    EXPECT_EQ(WithoutTimeStamp(timed.report), WithoutTimeStamp(plain.report));

    // Every time has six decimals, and each phase line ends with the processor time in brackets.
    const std::string number = "[0-9]+\\.[0-9]{6}";
    const std::string phase = " s \\(processor " + number + " s\\)\n";
    // regex_match has to cover the whole of standard error, so the phases must come in exactly
    // this order with nothing else around them. Group 1 is the time of the reflections, group 2
    // the reflection count and group 3 t_sf.
    std::regex expected("time start-up: " + number + phase + "time structure: " + number + phase +
                        "time crystal report REPORT\\\\quartz\\.out: " + number + phase +
                        "time reflections: (" + number + ")" + phase +
                        "time reflection report REPORT\\\\quartz\\.out: " + number + phase +
                        "time 3D-file DIFF\\\\quartz\\.hkl: " + number + phase +
                        "time pattern, page, pattern file and exports: " + number + phase +
                        "time files put in place: " + number + phase + "time total: " + number +
                        phase + "RESULT n_refl=([0-9]+) atoms=9 t_sf=(" + number + ")\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(timed.err, m, expected)) << timed.err;
    EXPECT_EQ(m[1].str(), m[3].str()); // t_sf is the time of the reflections
    std::smatch count;
    // The reflection count in RESULT must match the one in the summary line on standard output.
    ASSERT_TRUE(std::regex_search(timed.out, count, std::regex(", ([0-9]+) reflections;")));
    EXPECT_EQ(m[2].str(), count[1].str());
}

TEST(BatchTimings, TheOptionStandsAnywhere) {
    // --timings placed before the cell name is still accepted, and the default powder method
    // applies.
    BatchRun first = Batch("--timings quartz");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("RESULT n_refl="), std::string::npos);
    EXPECT_NE(first.out.find("POWDER-METHOD"), std::string::npos);
    // --timings alone has no cell file, so the run fails before any RESULT line is written.
    BatchRun bad = Batch("--timings");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err.find("RESULT"), std::string::npos);
}
