// Line profiles of the exact intensity model: tails carried to 0.1 % of the peak (no step at
// their feet), the unrounded line intensities, the quartz quintuplet at 68 degrees resolved
// with the K-alpha doublet, and the classic profile untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "crystal/anomalous_dispersion.h"
#include "diffraction/exact_reflections.h"
#include "patterns/exact_line_profiles.h"
#include "patterns/exact_powder_lines.h"
#include "platform/dos_files.h"
#include "support/crystal_fixtures.h"
#include "support/temp_workdir.h"

namespace lambro {
namespace {

constexpr float DegreeToRadian = 0.01745329f;

// One line of unrounded intensity percent at 2 theta (degrees).
SpotListRecord OneLine(float twoTheta, float percent) {
    SpotListRecord lines;
    Spot s = MakeSpot(100, 1, 1, 0, 0, static_cast<int>(std::nearbyint(percent)), 2.0f,
                      twoTheta / 2.0f * DegreeToRadian);
    s.percent = percent;
    lines.spots.push_back(s);
    return lines;
}

TEST(ExactLineProfiles, TailCutOffWhereTheShapeFallsToATenthOfAPerCent) {
    for (int function : {1, 2, 3, 4})
        for (float h : {0.05f, 0.2f, 1.0f}) {
            const float cut = ProfileTailCutOff(function, h, 0.5f);
            auto shape = [&](float dx) {
                switch (function) {
                case 2: return LorentzProfile(h, 1.0f, dx);
                case 3: return PseudoVoigtProfile(h, 1.0f, dx, 0.5f);
                case 4: return BiGaussProfile(h, 1.0f, dx);
                default: return GaussProfile(h, 1.0f, dx);
                }
            };
            EXPECT_NEAR(shape(cut) / shape(0), 0.001, 2e-5) << function << " " << h;
        }
    EXPECT_NEAR(ProfileTailCutOff(1, 0.2f, 0.5f) / 0.2f, 1.5786f, 1e-3);
    EXPECT_NEAR(ProfileTailCutOff(2, 0.2f, 0.5f) / 0.2f, 18.984f, 1e-2);
    EXPECT_EQ(ProfileTailCutOff(2, 0.0f, 0.5f), 0.0f);
}

// A Lorentzian falls without a step to its cut-off: every point of the profile lies at or
// below its neighbour towards the peak, the last point it reaches holds about 0.1 % of the peak,
// and beyond them nothing. The classic profile ends at 1.5 FWHM in a step of 14 %.
TEST(ExactLineProfiles, LorentzianTailsEndWithoutAStep) {
    for (int function : {2, 3, 4}) {
        ProfileOptions options;
        options.profile_function = static_cast<std::uint8_t>(function);
        const SpotListRecord lines = OneLine(60.0f, 100.0f);
        const LineProfile profile = ComputeExactLineProfiles(lines, options);
        const std::vector<float>& p = profile.points;
        const int centre = 2400; // 60 degrees
        EXPECT_NEAR(p[centre], 100.0f, 1e-3);
        float largestStep = 0;
        int reach = 0;
        for (int i = centre + 1; i < ProfilePoints; ++i) {
            EXPECT_LE(p[i], p[i - 1] + 1e-6f) << function << " at " << i;
            if (p[i] > 0) reach = i;
            largestStep = std::max(largestStep, p[i - 1] - p[i]);
        }
        EXPECT_LE(p[reach], 0.11f) << function; // within a grid step of 0.1 %
        EXPECT_GE(p[reach], 0.09f) << function;
        if (function == 2) {
            EXPECT_NEAR((reach - centre) * 0.025f, 18.98f * 0.2f, 0.03f);
        }
        // the foot is lower than any step on the way down
        EXPECT_LT(p[reach], largestStep);
        const LineProfile classic = ComputeLineProfiles(lines, options);
        int classicReach = centre;
        while (classic.points[static_cast<std::size_t>(classicReach + 1)] > 0) ++classicReach;
        if (function == 2) {
            EXPECT_GT(classic.points[static_cast<std::size_t>(classicReach)], 13.0f);
        }
    }
}

TEST(ExactLineProfiles, LinesEnterWithTheirUnroundedIntensity) {
    const ProfileOptions options;
    EXPECT_NEAR(ComputeExactLineProfiles(OneLine(40.0f, 2.4f), options).points[1600], 2.4f, 1e-5);
    EXPECT_NEAR(ComputeLineProfiles(OneLine(40.0f, 2.4f), options).points[1600], 2.0f, 1e-5);
}

// Far in the tails the asymmetry term 1 - A 4 dx^2 cot(theta) would turn negative; the exact
// profile holds it at 0, so a line never digs below the background.
TEST(ExactLineProfiles, AsymmetryNeverMakesALineNegative) {
    ProfileOptions options;
    options.profile_function = 2;
    options.asymmetry_on = 1;
    options.asymmetry = 0.3f;
    for (float v : ComputeExactLineProfiles(OneLine(20.0f, 100.0f), options).points)
        EXPECT_GE(v, 0.0f);
}

TEST(ExactLineProfiles, TheClassicModelKeepsItsProfile) {
    SpotListRecord lines = OneLine(30.0f, 55.4f);
    Spot second = lines.spots[0];
    second.theta = 31.0f / 2.0f * DegreeToRadian;
    lines.spots.push_back(second);
    for (int function : {1, 2, 3, 4}) {
        ProfileOptions options;
        options.profile_function = static_cast<std::uint8_t>(function);
        options.asymmetry_on = 1;
        const LineProfile a = ComputeLineProfiles(lines, options);
        const LineProfile b = ComputeModelLineProfiles(lines, options, IntensityModel::Classic);
        EXPECT_EQ(std::memcmp(a.points.data(), b.points.data(), ProfilePoints * sizeof(float)), 0);
        EXPECT_EQ(a.cut_off, b.cut_off);
    }
}

// The quartz quintuplet: 212, 203 and 301 with their K-alpha-2 lines make five peaks between
// 67.5 and 68.5 degrees when the doublet is split and the lines are narrow.
TEST(ExactLineProfiles, QuartzFiveFingers) {
    const LoadedStructure quartz = testing::LoadCellText(
        "CELL   4.9160  4.9160  5.4054  90 90 120\r\nNATOM  2\r\n"
        "Si      14  0.5303  0.5303  0  0.5\r\nO       8  0.8534  0.5865  0.1191  1.0\r\n"
        "RGNR   154\r\n");
    const ExperimentSettings settings = DefaultExperimentSettings();
    Configuration config = DefaultConfiguration();
    std::vector<std::string> ano;
    ASSERT_TRUE(ReadWholeTextLines(testing::SourcePath("data/SYSTEM/lb.ano"), ano));
    DispersionTable dispersion;
    ASSERT_TRUE(ReadDispersion(ano, quartz.asymmetric_atoms, dispersion).ok());
    auto peaks = [&](bool split) {
        const ReflectionList reflections =
            ComputeExactReflections(testing::ViewOf(quartz), PowderMethod, settings,
                                    config.radiation, config.wavelength, dispersion, split);
        const PowderLines lines = ComputeExactPowderLines(reflections, settings, true);
        ProfileOptions options;
        options.profile_function = 3;
        options.fwhm_constant = 0.08f;
        const std::vector<float> p = ComputeExactLineProfiles(lines.lines, options).points;
        int count = 0;
        for (int i = 2700; i <= 2740; ++i) // 67.5 to 68.5 degrees
            if (p[i] > p[i - 1] && p[i] >= p[i + 1]) ++count;
        return count;
    };
    EXPECT_EQ(peaks(true), 5);
    EXPECT_EQ(peaks(false), 3);
}

} // namespace
} // namespace lambro
