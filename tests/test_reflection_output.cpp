// The reflection block of the report and the 3D-file, character for character.
#include "output/reflection_report.h"
#include "output/three_d_file.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lambro;
using lambro::testing::TempWorkdir;

namespace {

// Returns the reflections in list order, with number 2 first and number 1 last, as in the lists
// ComputeReflections builds.
ReflectionList TwoReflections() {
    Reflection first; // listed first, so at the back of the list
    first.number = 1;
    first.h = 10;
    first.k = -10;
    first.l = -3;
    // -0.5 rad prints as 28.6479 degrees (0.5 × 57.2958).
    first.theta = -0.5f; // a Laue angle may be negative; its size is printed
    first.d = 0.98761f;
    first.f = 0.004f;
    first.intensity = 0.4f;
    first.rel_intensity = 0;
    Reflection second;
    second.number = 2;
    second.h = -1;
    second.k = 0;
    second.l = 2;
    second.theta = 0.2f;
    second.d = 2.3456f;
    second.f = 12.345f;
    second.intensity = 1234.4f;
    second.rel_intensity = 100;
    return {second, first};
}

// Every line ends in CR LF, the last one too, so a joined text is exactly what the files must
// contain.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// The 74 stars frame the title line and the 78 dashes frame the heading, as the expected blocks
// show.
const std::string Stars(74, '*');
const std::string Dashes(78, '-');
const char* Heading = " No    H     K     L      Theta   d-Value   F(HKL)   Int.[%]  intensity";

} // namespace

// The Laue block is the only one with the "MINIMUM WAVELENGTH" label, a trailing space after the
// number and the "(Theta for selective wavelength)" line. In the rows, theta 0.2 rad prints as
// 11.4592, |F| 12.345 as 12.35, intensity 1234.4 as 1234, d 0.98761 as 0.9876 and |F| 0.004 as
// 0.00.
TEST(ReflectionReport, LaueBlock) {
    std::vector<std::string> expected = {
        "",
        Stars,
        "INTENSITY DATA FOR THE  <LAUE-METHOD>",
        Stars,
        "",
        "MINIMUM WAVELENGTH: 0.41327 ",
        "",
        "",
        "DATA ON REFLECTIONS",
        "(Theta for selective wavelength)",
        Dashes,
        Heading,
        Dashes,
        "",
        "  2   -1     0     2     11.4592   2.3456    12.35   100         1234",
        "  1   10   -10    -3     28.6479   0.9876     0.00     0            0",
        "",
        "END OF <LAUE-METHOD> DATA",
    };
    // 12.398 / 30 = 0.413267, printed to five decimals as 0.41327.
    EXPECT_EQ(ReflectionReportLines(TwoReflections(), 1, 12.398f / 30), expected);
}

// Methods 2 to 5 print "WAVELENGTH:" with no trailing space and no theta line. For an empty list
// the block has only an empty line between the second dashes and the END line.
TEST(ReflectionReport, OtherMethodsPrintTheirWavelengthAndName) {
    struct Case {
        int method;
        const char* name;
    } cases[] = {{2, "POWDER-METHOD"},
                 {3, "WEISSENERG-METHOD"},
                 {4, "ROTATION-METHOD"},
                 {5, "PRECESSION-METHOD"}};
    for (const auto& c : cases) {
        auto lines = ReflectionReportLines({}, c.method, (2 * 1.540562f + 1.54439f) / 3);
        std::vector<std::string> expected = {
            "",     Stars,   std::string("INTENSITY DATA FOR THE  <") + c.name + ">",
            Stars,  "",      "WAVELENGTH: 1.54184",
            "",     "",      "DATA ON REFLECTIONS",
            Dashes, Heading, Dashes,
            "",     "",      std::string("END OF <") + c.name + "> DATA"};
        EXPECT_EQ(lines, expected);
    }
    // Five decimals are always printed, so 0.7093 becomes 0.70930.
    EXPECT_EQ(ReflectionReportLines({}, 2, 0.7093f)[5], "WAVELENGTH: 0.70930");
}

// The path is given with backslashes and in upper case, yet the block must land after the existing
// line of the lower-case file created here.
TEST(ReflectionReport, AppendedToTheReportFile) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    dir.WriteFile("REPORT/quartz.out", "crystal report\r\n");
    ASSERT_TRUE(AppendReflectionReport("REPORT\\QUARTZ.OUT", TwoReflections(), 2, 1.5f).ok());
    EXPECT_EQ(dir.ReadFile("REPORT/quartz.out"),
              "crystal report\r\n" + Joined(ReflectionReportLines(TwoReflections(), 2, 1.5f)));
    // Blocks accumulate.
    ASSERT_TRUE(AppendReflectionReport("REPORT\\quartz.out", {}, 5, 0.7093f).ok());
    // The second append goes after the first block, and nothing earlier is rewritten.
    EXPECT_EQ(dir.ReadFile("REPORT/quartz.out"),
              "crystal report\r\n" + Joined(ReflectionReportLines(TwoReflections(), 2, 1.5f)) +
                  Joined(ReflectionReportLines({}, 5, 0.7093f)));
}

// With no REPORT directory the call returns its failure text instead of stopping, and it does not
// create the directory.
TEST(ReflectionReport, MissingReportDirectoryIsReportedNotFatal) {
    TempWorkdir dir;
    EXPECT_EQ(AppendReflectionReport("REPORT\\quartz.out", TwoReflections(), 1, 0.4f).failure,
              "REPORT\\quartz.out could not be written");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "REPORT"));
}

TEST(ThreeDFile, PathFromTheCellFileName) {
    struct Case {
        const char* cell;
        const char* path;
    } cases[] = {
        {"CELL\\QUARTZ.cel", "DIFF\\QUARTZ.hkl"},
        {"CELL\\corundum_rhombohedral.cel", "DIFF\\corundum_rhombohedral.hkl"},
        {"CELL\\a.b.cel", "DIFF\\a.hkl"},
        {"CELL\\noext", "DIFF\\noext.hkl"},
    };
    for (const auto& c : cases) EXPECT_EQ(ThreeDFilePath(c.cell), c.path);
}

// The lattice parameters print with four decimals. Each data row prints h k l and then |F| with
// four decimals, in list order, so reflection 2 comes first.
TEST(ThreeDFile, WrittenLineByLine) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    CrystalStructure quartz;
    quartz.a = quartz.b = 4.9134f;
    quartz.c = 5.4052f;
    quartz.alpha = quartz.beta = 90;
    quartz.gamma = 120;
    ASSERT_TRUE(Write3dFile("CELL\\QUARTZ.cel", quartz, TwoReflections()).ok());
    EXPECT_EQ(dir.ReadFile("DIFF/QUARTZ.hkl"), "[DIMENSION]\r\n"
                                               "3\r\n"
                                               "[LATTICE PARAMETERS]\r\n"
                                               "4.9134 4.9134 5.4052 90.0000 90.0000 120.0000\r\n"
                                               "[DATA]\r\n"
                                               "-1 0 2    12.3450\r\n"
                                               "10 -10 -3     0.0040\r\n"
                                               "[END]\r\n");
    // Without a DIFF directory nothing is written and the caller hears of it.
    std::filesystem::remove_all(dir.path() / "DIFF");
    // After DIFF is removed, the write fails with a message rather than creating the directory.
    EXPECT_EQ(Write3dFile("CELL\\QUARTZ.cel", quartz, TwoReflections()).failure,
              "DIFF\\QUARTZ.hkl could not be written");
}

TEST(ReflectionOutput, WholeTextsAreTheJoinedLines) {
    // Numbers beyond their fields and every method: the one-block texts written to the files
    // hold exactly the lines.
    ReflectionList many; // files of several blocks
    // There are 12000 reflections, and their indices, |F| (up to 0.37 × 11999² ≈ 5.3e7) and
    // intensities (up to ≈ 2.2e11) overrun the printed field widths.
    for (int i = 0; i < 12000; ++i) {
        Reflection r;
        r.number = i + 1;
        r.h = i % 255 - 127;
        r.k = -(i % 17);
        r.l = i % 7;
        r.theta = 0.001f * static_cast<float>(i) - 0.5f;
        r.d = 100.0f / static_cast<float>(i + 1);
        r.f = 0.37f * static_cast<float>(i * i);
        r.intensity = 1.5e3f * static_cast<float>(i * i);
        r.rel_intensity = i % 101;
        // Inserting at the front leaves the numbers descending along the list, like a computed
        // list.
        many.insert(many.begin(), r);
    }
    for (int method = 1; method <= 5; ++method)
        EXPECT_EQ(ReflectionReportText(many, method, 1.5f),
                  Joined(ReflectionReportLines(many, method, 1.5f)));
    CrystalStructure cell;
    // 123456.7 and 0.00004 push the lattice line past its usual widths.
    cell.a = 123456.7f;
    cell.b = 0.00004f;
    cell.c = 5.4f;
    cell.alpha = cell.beta = 90;
    cell.gamma = 120;
    EXPECT_EQ(ThreeDFileText(cell, many), Joined(ThreeDFileLines(cell, many)));

    // The 3D-file is replaced, not added to; the report is added to.
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    // A fresh DIFF file holds exactly the lines.
    ASSERT_TRUE(Write3dFile("CELL\\big.cel", cell, many).ok());
    EXPECT_EQ(dir.ReadFile("DIFF/big.hkl"), Joined(ThreeDFileLines(cell, many)));
    dir.WriteFile("REPORT/big.out", "head\r\n");
    ASSERT_TRUE(AppendReflectionReport("REPORT\\big.out", many, 2, 1.5f).ok());
    EXPECT_EQ(dir.ReadFile("REPORT/big.out"),
              "head\r\n" + Joined(ReflectionReportLines(many, 2, 1.5f)));
    // Writing the short list over the long file must leave nothing of the old content.
    ASSERT_TRUE(Write3dFile("CELL\\big.cel", cell, TwoReflections()).ok());
    EXPECT_EQ(dir.ReadFile("DIFF/big.hkl"), Joined(ThreeDFileLines(cell, TwoReflections())));
}
