// Powder lines of the exact intensity model: lines merged only by spacing, intensities
// unrounded, the K-alpha doublet, the conventional labels; what crystallographers compare
// with (NaCl with B = 1.6, the quartz lines near 68 degrees).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "crystal/anomalous_dispersion.h"
#include "diffraction/exact_reflections.h"
#include "diffraction/intensities.h"
#include "patterns/exact_powder_lines.h"
#include "platform/dos_files.h"
#include "support/crystal_fixtures.h"
#include "support/temp_workdir.h"

namespace lambro {
namespace {

const char* NaClWithB = "CELL   5.6402  5.6402  5.6402  90 90 90\r\n"
                        "NATOM  2\r\n"
                        "Na      11  0  0  0  1.6\r\n"
                        "Cl      17  0.5  0.5  0.5  1.6\r\n"
                        "RGNR   225\r\n";

// Quartz of the samples with B of the literature (Si 0.5, O 1.0 A^2 at room temperature).
const char* Quartz = "CELL   4.9160  4.9160  5.4054  90 90 120\r\n"
                     "NATOM  2\r\n"
                     "Si      14  0.5303  0.5303  0  0.5\r\n"
                     "O       8  0.8534  0.5865  0.1191  1.0\r\n"
                     "RGNR   154\r\n";

PowderLines ExactLines(const LoadedStructure& s, bool kaSplit,
                       ExperimentSettings settings = DefaultExperimentSettings()) {
    Configuration config = DefaultConfiguration();
    config.settings = settings;
    SetWavelengths(config.wavelength, config.radiation, settings);
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadWholeTextLines(testing::SourcePath("data/SYSTEM/lb.ano"), lines));
    DispersionTable dispersion;
    EXPECT_TRUE(ReadDispersion(lines, s.asymmetric_atoms, dispersion).ok());
    const ReflectionList reflections =
        ComputeExactReflections(testing::ViewOf(s), PowderMethod, settings, config.radiation,
                                config.wavelength, dispersion, kaSplit);
    return ComputeExactPowderLines(reflections, settings, true);
}

std::string Label(const Spot& s) {
    return std::to_string(s.h) + std::to_string(s.k) + std::to_string(s.l);
}

std::map<std::string, const Spot*> ByLabel(const PowderLines& p, int line = MeanLine) {
    std::map<std::string, const Spot*> out;
    for (const Spot& s : p.lines.spots)
        if (s.line == line) out[Label(s)] = &s;
    return out;
}

TEST(ExactPowderLines, NaClWithATemperatureFactor) {
    const PowderLines p = ExactLines(testing::LoadCellText(NaClWithB), false);
    const auto lines = ByLabel(p);
    for (const char* label : {"111", "200", "220", "311", "222", "400", "331", "420", "422", "511"})
        ASSERT_TRUE(lines.count(label)) << label << " missing";
    EXPECT_EQ(lines.size(), p.lines.spots.size()); // every label conventional and distinct
    EXPECT_FLOAT_EQ(lines.at("200")->percent, 100.0f);
    // 59.5 % without f' f'' (gemmi), 60.01 % with them at the mean Cu wavelength (cctbx,
    // tools/check_exact_intensities.py); printed 60 %.
    EXPECT_NEAR(lines.at("220")->percent, 60.01f, 0.01f);
    EXPECT_EQ(lines.at("220")->intensity, 60);
    // The weak lines that rounding each reflection would lose.
    EXPECT_GT(lines.at("311")->percent, 1.0f);
    EXPECT_GT(lines.at("331")->percent, 0.5f);
    for (const Spot& s : p.lines.spots)
        EXPECT_EQ(s.intensity, static_cast<int>(std::nearbyint(s.percent))) << Label(s);
    // 333 and 511 coincide in d: one line, labelled by the larger first index.
    EXPECT_FALSE(lines.count("333"));
}

// Quartz 203 and 301 lie 0.15 degrees apart, closer than a film pixel: two lines.
TEST(ExactPowderLines, QuartzLinesCloserThanAPixelStayApart) {
    const PowderLines p = ExactLines(testing::LoadCellText(Quartz), false);
    const auto lines = ByLabel(p);
    ASSERT_TRUE(lines.count("203"));
    ASSERT_TRUE(lines.count("301"));
    EXPECT_NEAR(LineTwoTheta(*lines.at("203")), 68.19f, 0.03f);
    EXPECT_NEAR(LineTwoTheta(*lines.at("301")), 68.34f, 0.03f);
    EXPECT_EQ(lines.at("203")->x, lines.at("301")->x); // the same film pixel
    ASSERT_TRUE(lines.count("103"));
    ASSERT_TRUE(lines.count("202"));
    EXPECT_NE(LineTwoTheta(*lines.at("103")), LineTwoTheta(*lines.at("202")));
    // The strongest line of quartz is 101.
    EXPECT_FLOAT_EQ(lines.at("101")->percent, 100.0f);
}

TEST(ExactPowderLines, KAlphaDoubletGivesTwoLinesAtTheirOwnAngles) {
    const PowderLines mean = ExactLines(testing::LoadCellText(NaClWithB), false);
    const PowderLines split = ExactLines(testing::LoadCellText(NaClWithB), true);
    const auto one = ByLabel(split, KAlpha1Line), two = ByLabel(split, KAlpha2Line);
    EXPECT_EQ(one.size(), ByLabel(mean).size());
    EXPECT_EQ(two.size(), one.size());
    EXPECT_EQ(split.lines.spots.size(), 2 * mean.lines.spots.size());
    for (const auto& [label, a1] : one) {
        const Spot* a2 = two.at(label);
        EXPECT_NEAR(std::sin(a1->theta), 1.540562f / (2 * a1->d), 1e-6);
        EXPECT_NEAR(std::sin(a2->theta), 1.54439f / (2 * a2->d), 1e-6);
        EXPECT_GT(LineTwoTheta(*a2), LineTwoTheta(*a1));
        // K-alpha-2 about half of K-alpha-1: 0.497 times the change of LP (and of f' f'',
        // a few thousandths at most).
        const double lp1 = LorentzPolarisation(a1->theta, PowderMethod);
        const double lp2 = LorentzPolarisation(a2->theta, PowderMethod);
        EXPECT_NEAR(a2->percent / a1->percent / (0.497 * lp2 / lp1), 1.0, 0.005) << label;
    }
    EXPECT_FLOAT_EQ(one.at("200")->percent, 100.0f);
}

TEST(ExactPowderLines, ConventionalMemberOfAForm) {
    struct Case {
        int h, k, l, h2, k2, l2;
        bool more;
    };
    const Case cases[] = {
        {2, 0, 0, 0, 2, 0, true},    {0, 2, 0, 2, 0, 0, false}, {4, 2, 0, 2, 4, 0, true},
        {4, 2, 0, 4, 0, 2, true},    {4, 2, 2, 2, 4, 2, true},  {1, 0, 0, 1, -1, 0, true},
        {1, 0, -1, -1, 0, 1, true},  {0, 1, 1, 1, 0, -1, true}, {5, 1, 1, 3, 3, 3, true},
        {-2, 0, 0, 0, 0, -2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoreConventional(c.h, c.k, c.l, c.h2, c.k2, c.l2), c.more)
            << c.h << c.k << c.l << " vs " << c.h2 << c.k2 << c.l2;
}

// The classic model's lines through the switch are the classic lines, every field.
TEST(ExactPowderLines, TheClassicModelKeepsItsLines) {
    const LoadedStructure quartz = testing::LoadCellText(Quartz);
    const ExperimentSettings settings = DefaultExperimentSettings();
    const ReflectionList reflections = testing::ReflectionsOf(quartz, PowderMethod, settings);
    const PowderLines classic = ComputePowderLines(reflections, settings, true);
    const PowderLines model =
        ComputeModelPowderLines(reflections, settings, true, IntensityModel::Classic);
    ASSERT_EQ(model.lines.spots.size(), classic.lines.spots.size());
    for (std::size_t i = 0; i < model.lines.spots.size(); ++i) {
        const Spot &a = model.lines.spots[i], &b = classic.lines.spots[i];
        EXPECT_EQ(std::tie(a.x, a.y, a.h, a.k, a.l, a.intensity, a.d, a.theta, a.percent, a.line),
                  std::tie(b.x, b.y, b.h, b.k, b.l, b.intensity, b.d, b.theta, b.percent, b.line));
    }
    EXPECT_EQ(model.lines.maximum, classic.lines.maximum);
}

} // namespace
} // namespace lambro
