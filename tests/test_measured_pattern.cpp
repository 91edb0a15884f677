// Measured powder patterns: files made from a simulated NaCl profile (known scale, zero shift
// of 0.05 degrees, flat background, Poisson noise from a fixed seed) read back through xylib
// in two formats give the parameters back within their uncertainties and R_wp near the R
// expected from the counts; another structure's profile fits far worse; broken files give
// their messages and leave the pattern as it was.
#include "diffraction/intensity_model.h"
#include "patterns/exact_line_profiles.h"
#include "patterns/exact_powder_lines.h"
#include "patterns/measured_file.h"
#include "patterns/measured_overlay.h"
#include "patterns/profile_fit.h"
#include "support/powder_fixtures.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace lambro {
namespace {

constexpr double TrueScale = 200.0, TrueZero = 0.05, TrueBackground = 500.0;
constexpr double Start = 10.0, Step = 0.02;
constexpr int Points = 5501; // 10..120 degrees

LineProfile ProfileOf(const testing::TempWorkdir& dir, const std::string& cell) {
    const ReflectionList reflections = testing::PowderReflectionsOf(dir, cell);
    const PowderLines powder =
        ComputeModelPowderLines(reflections, ExperimentSettings{}, true, IntensityModel::Classic);
    return ComputeModelLineProfiles(powder.lines, ProfileOptions{}, IntensityModel::Classic);
}

// The mean counts of the made measurement: the profile shifted, scaled and lifted.
std::vector<double> MeanCounts(const LineProfile& profile) {
    std::vector<double> means;
    for (int i = 0; i < Points; ++i)
        means.push_back(TrueScale * ProfileAt(profile, Start + Step * i - TrueZero) +
                        TrueBackground);
    return means;
}

// The counts: Poisson noise about the means from a fixed seed.
std::vector<double> MadeCounts(const LineProfile& profile) {
    std::mt19937 random(21);
    std::vector<double> counts;
    for (double mean : MeanCounts(profile))
        counts.push_back(std::poisson_distribution<int>(mean)(random));
    return counts;
}

// Three columns: 2 theta, counts and their counting uncertainty, the root of the mean.
std::string XyText(const std::vector<double>& counts, const std::vector<double>& means) {
    std::string text = "# NaCl made from its own profile\n";
    char line[80];
    for (int i = 0; i < Points; ++i) {
        std::snprintf(line, sizeof line, "%.3f %.0f %.4f\n", Start + Step * i, counts[i],
                      std::sqrt(means[i]));
        text += line;
    }
    return text;
}

// The DBWS data file: START, STEP, STOP and a title in (3F8.2, A48), then the counts eight to
// a line.
std::string DbwsText(const std::vector<double>& counts) {
    char line[120];
    std::snprintf(line, sizeof line, "%8.2f%8.2f%8.2f  NaCl made from its own profile\n", Start,
                  Step, Start + Step * (Points - 1));
    std::string text = line;
    for (int i = 0; i < Points; ++i) {
        std::snprintf(line, sizeof line, "%7.0f ", counts[i]);
        text += line;
        if (i % 8 == 7 || i == Points - 1) text += "\n";
    }
    return text;
}

class MeasuredPatternFit : public ::testing::Test {
  protected:
    testing::TempWorkdir dir;
};

TEST_F(MeasuredPatternFit, MadeMeasurementGivesItsParametersBackInTwoFormats) {
    const LineProfile nacl = ProfileOf(dir, "nacl.cel");
    const std::vector<double> counts = MadeCounts(nacl);
    dir.WriteFile("nacl.xy", XyText(counts, MeanCounts(nacl)));
    dir.WriteFile("nacl.rit", DbwsText(counts));
    struct Case {
        const char* file;
        const char* format;
        bool sigma;
    };
    for (const Case& c : {Case{"nacl.xy", "", true}, Case{"nacl.rit", "dbws", false}}) {
        SCOPED_TRACE(c.file);
        MeasuredPattern pattern;
        const Outcome read =
            ReadMeasuredFile((dir.path() / c.file).string(), c.file, c.format, pattern);
        ASSERT_TRUE(read.ok()) << read.failure;
        ASSERT_EQ(pattern.size(), std::size_t(Points));
        EXPECT_EQ(pattern.has_sigma(), c.sigma);
        EXPECT_NEAR(pattern.two_theta.back(), Start + Step * (Points - 1), 1e-6);

        const ProfileFit fit = FitProfile(nacl, pattern);
        ASSERT_TRUE(fit.ok) << fit.failure;
        EXPECT_EQ(fit.points, std::size_t(Points));
        // Each parameter within three of its uncertainties, and the uncertainties small.
        EXPECT_NEAR(fit.scale, TrueScale, 3 * fit.scale_error);
        EXPECT_NEAR(fit.zero, TrueZero, 3 * fit.zero_error);
        EXPECT_NEAR(fit.background, TrueBackground, 3 * fit.background_error);
        EXPECT_GT(fit.scale_error, 0.0);
        EXPECT_LT(fit.scale_error, 0.01 * TrueScale);
        EXPECT_LT(fit.zero_error, 0.002);
        EXPECT_LT(fit.background_error, 2.0);
        // Poisson noise alone: R_wp at the expected R.
        EXPECT_NEAR(fit.rwp / fit.rexp, 1.0, 0.05) << fit.rwp << " " << fit.rexp;
    }
}

TEST_F(MeasuredPatternFit, AnotherStructureFitsFarWorseOrNotAtAll) {
    const LineProfile nacl = ProfileOf(dir, "nacl.cel");
    dir.WriteFile("nacl.xy", XyText(MadeCounts(nacl), MeanCounts(nacl)));
    MeasuredPattern pattern;
    ASSERT_TRUE(ReadMeasuredFile((dir.path() / "nacl.xy").string(), "nacl.xy", "", pattern).ok());
    const ProfileFit own = FitProfile(nacl, pattern);
    for (const char* other : {"si.cel", "cscl.cel", "quartz.cel"}) {
        // A wrong structure fits far worse, or (CsCl: its lines fall between those of NaCl)
        // only with a negative scale, which is no fit.
        const ProfileFit fit = FitProfile(ProfileOf(dir, other), pattern);
        if (std::string(other) == "cscl.cel") {
            EXPECT_EQ(fit.why, NoFit::NoPositiveScale);
            continue;
        }
        ASSERT_TRUE(fit.ok) << other;
        EXPECT_GT(fit.rwp, 5 * own.rwp) << other;
    }
}

TEST(MeasuredPatternFitting, ZeroShiftFoundAcrossItsRange) {
    // A noiseless profile of three lines, shifted by each zero: the search finds it exactly.
    LineProfile profile;
    for (int i = 0; i < ProfilePoints; ++i) {
        const double tt = i * 0.025;
        double p = 0;
        for (double centre : {30.0, 47.3, 81.9})
            p += 100 * std::exp(-(tt - centre) * (tt - centre) / 0.02);
        profile.points[std::size_t(i)] = static_cast<float>(p);
    }
    // The profile shifted by zero, scaled by 3 and lifted by 7.
    auto madeWith = [&](double zero) {
        MeasuredPattern m;
        m.name = "made";
        for (double tt = 20; tt < 90; tt += 0.01) {
            m.two_theta.push_back(tt);
            m.counts.push_back(3.0 * ProfileAt(profile, tt - zero) + 7.0);
        }
        return m;
    };
    for (double zero : {-0.45, -0.2, 0.0, 0.013, 0.3, 0.49}) {
        const ProfileFit fit = FitProfile(profile, madeWith(zero));
        ASSERT_TRUE(fit.ok);
        EXPECT_NEAR(fit.zero, zero, 2e-4) << zero;
        EXPECT_NEAR(fit.scale, 3.0, 1e-3) << zero;
        EXPECT_NEAR(fit.background, 7.0, 1e-2) << zero;
        EXPECT_LT(fit.rwp, 1e-3) << zero;
        EXPECT_FALSE(fit.zero_at_limit) << zero;
        EXPECT_EQ(FitSummaryLine(fit).find("end of its range"), std::string::npos);
    }
    // A shift beyond the range is found at its end, and flagged as such.
    for (double zero : {-0.8, 0.7}) {
        const ProfileFit fit = FitProfile(profile, madeWith(zero));
        ASSERT_TRUE(fit.ok);
        EXPECT_NEAR(std::fabs(fit.zero), ZeroShiftLimit, 1e-3) << zero;
        EXPECT_TRUE(fit.zero_at_limit) << zero;
        const std::string line = FitSummaryLine(fit);
        EXPECT_EQ(line.substr(line.size() - 31), " (zero at the end of its range)") << line;
        EXPECT_NE(FitTexts(fit)[1].find(" at limit"), std::string::npos);
    }
}

TEST(MeasuredPatternFitting, AScaleBelowZeroIsNoFit) {
    // A measurement with dips where the profile has its lines: the free fit's scale would be
    // negative at every shift.
    LineProfile profile;
    for (int i = 0; i < ProfilePoints; ++i) {
        const double tt = i * 0.025;
        profile.points[std::size_t(i)] =
            static_cast<float>(100 * std::exp(-(tt - 40) * (tt - 40) / 2.0));
    }
    MeasuredPattern m;
    m.name = "dips.xy";
    for (double tt = 30; tt < 50; tt += 0.02) {
        m.two_theta.push_back(tt);
        m.counts.push_back(500.0 - 2.0 * ProfileAt(profile, tt));
    }
    const ProfileFit fit = FitProfile(profile, m);
    EXPECT_FALSE(fit.ok);
    EXPECT_EQ(fit.why, NoFit::NoPositiveScale);
    EXPECT_EQ(fit.failure, "dips.xy: the simulated profile fits only with a negative scale");
}

TEST(MeasuredPatternFitting, NoOverlapAndFlatProfilesAreSaid) {
    LineProfile profile;
    profile.points[2000] = 100;
    MeasuredPattern outside{"far.xy", {190, 191, 192, 193, 194}, {1, 2, 3, 4, 5}, {}};
    EXPECT_FALSE(FitProfile(profile, outside).ok);
    EXPECT_EQ(FitProfile(profile, outside).failure,
              "far.xy: no overlap with the simulated 2-theta range");
    MeasuredPattern flat{"flat.xy", {100, 101, 102, 103, 104}, {1, 2, 3, 4, 5}, {}};
    EXPECT_EQ(FitProfile(profile, flat).failure,
              "flat.xy: the simulated profile is flat where the measurement lies");
}

TEST(MeasuredPatternFitting, ValuesWithTheirUncertainties) {
    EXPECT_EQ(ValueWithError(20.0312, 0.0123), "20.031(12)");
    EXPECT_EQ(ValueWithError(0.05012, 0.00031), "0.05012(31)");
    EXPECT_EQ(ValueWithError(49.7, 3.4), "49.7(34)");
    EXPECT_EQ(ValueWithError(1234.5, 56.0), "1234(56)");
    ProfileFit fit;
    fit.scale = 20.0312, fit.scale_error = 0.0123, fit.zero = 0.05012, fit.zero_error = 0.00031;
    fit.background = 49.7, fit.background_error = 3.4, fit.rwp = 0.04567;
    EXPECT_EQ(FitSummaryLine(fit),
              "FIT scale=20.031(12) zero=0.05012(31) background=49.7(34) Rwp=4.57%");
}

// ---- Broken files ---------------------------------------------------------------------------

TEST_F(MeasuredPatternFit, BrokenFilesAreNamedAndLeaveThePatternAsItWas) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* format;
        std::string message;
    };
    const Case cases[] = {
        {"empty.xy", "", "", "empty.xy: the file is empty"},
        {"words.xy", "two theta\ncounts here\n", "",
         "words.xy: Unexpected format for filetype: text"},
        {"falling.xy", "10 5\n11 3\n10.5 4\n", "", "falling.xy: point 3: 2-theta not increasing"},
        {"same.xy", "10 5\n10 3\n", "", "same.xy: point 2: 2-theta not increasing"},
        {"negative.xy", "10 5\n11 -3\n12 4\n", "", "negative.xy: point 2: negative counts"},
        {"nan.xy", "10 5\n11 nan\n12 4\n", "", "nan.xy: point 2: not a finite number"},
        {"sigma.xy", "10 5 1\n11 3 0\n12 4 2\n", "", "sigma.xy: point 2: uncertainty not above 0"},
        {"noise.raw", std::string(300, '\x07'), "bruker_raw",
         "noise.raw: Unexpected format for filetype: bruker_raw"},
        {"plain.xy", "10 5\n11 3\n", "nosuch", "plain.xy: unknown data format \"nosuch\""},
        // xylib's text reader would never return from this one
        {"log.xy", "# run\nLAMMPS (\n10 5\n", "", "log.xy: a LAMMPS log, not a powder pattern"},
    };
    for (const Case& c : cases) {
        dir.WriteFile(c.file, c.bytes);
        MeasuredPattern pattern{"kept.xy", {1}, {2}, {}};
        const Outcome read =
            ReadMeasuredFile((dir.path() / c.file).string(), c.file, c.format, pattern);
        EXPECT_EQ(read.failure.substr(0, c.message.size()), c.message) << c.file;
        EXPECT_EQ(pattern.name, "kept.xy") << c.file;
        EXPECT_EQ(pattern.size(), 1u) << c.file;
    }
    MeasuredPattern pattern;
    EXPECT_EQ(
        ReadMeasuredFile((dir.path() / "missing.xy").string(), "missing.xy", "", pattern).failure,
        "missing.xy: cannot be opened (No such file or directory)");
}

TEST(MeasuredPatternChecks, TooManyPointsAreRefused) {
    MeasuredPattern p;
    p.name = "long.xy";
    for (std::size_t i = 0; i <= MaxMeasuredPoints; ++i) {
        p.two_theta.push_back(0.0005 * static_cast<double>(i));
        p.counts.push_back(1);
    }
    EXPECT_EQ(CheckMeasuredPattern(p).failure, "long.xy: 200001 points, more than 200000");
    p.two_theta.pop_back();
    p.counts.pop_back();
    EXPECT_TRUE(CheckMeasuredPattern(p).ok());
}

} // namespace
} // namespace lambro
