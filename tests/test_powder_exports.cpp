// Exports of the powder pattern as whole texts: the PPF file (with the directory named by
// PPF\ppf_path.cfg), the 2TL line list and the 2TP profile file; the profile computed for
// them while the display shows Lines; files that cannot be written.
#include "output/powder_exports.h"
#include "patterns/line_profiles.h"
#include "support/powder_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lambro;
using lambro::testing::Line;
using lambro::testing::TempWorkdir;
using lambro::testing::ThetaAt;

namespace {

// Four lines at 2 theta = 25.01, 35.02, 45 and 15 degrees, in store order.
SpotListRecord FourLines() {
    SpotListRecord lines;
    lines.spots = {Line(0, 1, 1, 1, 1, 100, ThetaAt(25.01f)),
                   Line(0, 1, 2, 0, 0, 5, ThetaAt(35.02f)), Line(0, 1, 2, 2, 0, 50, ThetaAt(45.0f)),
                   Line(0, 1, 1, 0, -1, 50, ThetaAt(15.0f))};
    const float d[] = {3.5574f, 2.5601f, 2.0131f, 5.9015f};
    for (int i = 0; i < 4; ++i) lines.spots[i].d = d[i];
    return lines;
}

ProfileOptions Window(float start, float end) {
    ProfileOptions o;
    o.window_start = start;
    o.window_end = end;
    return o;
}

std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

const char* Cell = "CELL\\CORUNDUM_HEX.cel";

} // namespace

TEST(PowderExports, PpfFileWithATwentyToFortyDegreeWindow) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    SpotListRecord lines = FourLines();
    ProfileOptions o = Window(20, 40);
    // The profile is computed here with the same 20 to 40 degree window and handed to the writer
    // ready-made.
    ASSERT_TRUE(WritePpfFile(lines, o, ComputeLineProfiles(lines, o), Cell).ok());
    std::string text = dir.ReadFile("PPF/CORUNDUM_HEX.ppf");
    // The header gives 4 in the [nref] count even though only two lines fall inside the window,
    // and 7200 data rows under [ndata].
    const std::string head = "      ** KORVA v1.1 **\r\n"
                             "created by LAMBRO 1.1\r\n"
                             "SIMULATION IMPORTED FROM LAMBRO\r\n"
                             "\r\n"
                             "\r\n"
                             "[layout]\r\n"
                             "simulate.dsg\r\n"
                             "[nphase]\r\n"
                             "1\r\n"
                             "[nref]\r\n"
                             "4 0 0 0 0\r\n"
                             "[excluded regions]\r\n"
                             "0\r\n"
                             "[ndata]\r\n"
                             "7200\r\n"
                             "       0.025   0         0.00  0\r\n";
    // Only the lines whose 2 theta lies inside the window, 25.01 and 35.02, are listed under
    // [phase1]; the lines at 45 and 15 degrees are left out.
    const std::string tail = "     180.000   0         0.00  0\r\n"
                             "[phase1]\r\n"
                             "25.01000 3.55740   1 1 1\r\n"
                             "35.02000 2.56010   2 0 0\r\n"
                             "[title]\r\n"
                             "SIMULATION FOR CORUNDUM_HEX\r\n"
                             "[comment]\r\n"
                             "Fig. Data imported from LAMBRO.\r\n"
                             "[x-title]\r\n"
                             "2THETA\r\n"
                             "[y-title]\r\n"
                             "INTENSITY\r\n"
                             "[added text]\r\n"
                             "0\r\n";
    // Guards the substr calls below: the file must be longer than head and tail together, so the
    // two comparisons cannot overlap or run past the end.
    ASSERT_GT(text.size(), head.size() + tail.size());
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The profile around the lines: 100 exp(-69.3 dx^2) at dx = 0.01 and -0.015; 5 % at
    // dx = -0.005; one row per grid point from 0.025 to 180.
    for (const char* row :
         {"\r\n      25.000   0        99.31  0\r\n", "\r\n      25.025   0        98.45  0\r\n",
          "\r\n      35.025   0         4.99  0\r\n", "\r\n      45.000   0        50.00  0\r\n"})
        EXPECT_NE(text.find(row), std::string::npos) << row;
    // 15 header lines, 7200 rows (180 / 0.025 grid points), the [phase1] tag, its 2 listed lines
    // and 10 trailing title lines.
    std::vector<std::string> all = PpfFileLines(lines, o, ComputeLineProfiles(lines, o), Cell);
    EXPECT_EQ(all.size(), 15u + 7200u + 1u + 2u + 10u);
    // The lines joined with CR LF must equal the file byte for byte, so WritePpfFile writes
    // exactly what PpfFileLines returns.
    EXPECT_EQ(Text(all), text);
}

TEST(PowderExports, TwoThetaLineFileListsAllLinesWhateverTheWindow) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    // The 2TL export takes no profile options, so all four lines appear in store order; a negative
    // index keeps its sign, as in 1 0 -1.
    ASSERT_TRUE(Write2tlFile(FourLines(), Cell).ok());
    EXPECT_EQ(dir.ReadFile("ASCII/CORUNDUM_HEX.2tl"), "  25.010  100   1 1 1\r\n"
                                                      "  35.020    5   2 0 0\r\n"
                                                      "  45.000   50   2 2 0\r\n"
                                                      "  15.000   50   1 0 -1\r\n");
}

TEST(PowderExports, TwoThetaProfileFile) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    ProfileOptions o = Window(20, 40);
    // The cell name ends in .CEL, yet the file is NACL.2tp: the base keeps the name up to its
    // first dot and the export adds its own extension.
    ASSERT_TRUE(Write2tpFile(ComputeLineProfiles(FourLines(), o), "CELL\\NACL.CEL").ok());
    std::string text = dir.ReadFile("ASCII/NACL.2tp");
    // Each row is 22 bytes: a 7-character 2 theta with three decimals, a 13-character value and CR
    // LF, which is why the size is 7200 * 22.
    EXPECT_EQ(text.substr(0, 22), "  0.025        0.000\r\n");
    EXPECT_EQ(text.substr(text.size() - 22), "180.000        0.000\r\n");
    EXPECT_NE(text.find("\r\n 25.000       99.309\r\n"), std::string::npos);
    // The 15 degree line lies outside the 20 to 40 window but still appears at full height, so the
    // window does not drop it from the profile.
    EXPECT_NE(text.find("\r\n 15.000       50.000\r\n"), std::string::npos);
    EXPECT_EQ(text.size(), 7200u * 22u);
    // The profile given is written as it is, not recomputed.
    LineProfile shown;
    // Index 1000 is printed at 25.000, so point i stands at 0.025 i degrees and the rows run from
    // point 1 to point 7200.
    shown.points[1000] = 12.5f;
    ASSERT_TRUE(Write2tpFile(shown, "CELL\\NACL.CEL").ok());
    text = dir.ReadFile("ASCII/NACL.2tp");
    EXPECT_NE(text.find("\r\n 25.000       12.500\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n 15.000        0.000\r\n"), std::string::npos);
}

TEST(PowderExports, PpfDirectoryFromTheConfigurationFile) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    // OUT is created beforehand, so the cases that name it can actually be written.
    std::filesystem::create_directories(dir.path() / "OUT");
    struct Case {
        const char* config; // nullptr: no file
        const char* directory;
        const char* written;
    } cases[] = {
        {nullptr, "PPF\\", "PPF/QUARTZ.ppf"},
        {"\r\nOUT\r\n", "PPF\\", "PPF/QUARTZ.ppf"}, // only the first line counts
        {"   \r\n", "PPF\\", "PPF/QUARTZ.ppf"},
        {"  OUT  \r\n", "OUT\\", "OUT/QUARTZ.ppf"},
        {"OUT\\\r\n", "OUT\\", "OUT/QUARTZ.ppf"},
        {"OUT/", "OUT/", "OUT/QUARTZ.ppf"},
    };
    for (const Case& c : cases) {
        // Each case starts with no configuration file and no earlier output, so the exists check
        // can only pass because of this case's own write.
        std::filesystem::remove(dir.path() / "PPF" / "ppf_path.cfg");
        std::filesystem::remove(dir.path() / "PPF" / "QUARTZ.ppf");
        std::filesystem::remove(dir.path() / "OUT" / "QUARTZ.ppf");
        if (c.config) dir.WriteFile("PPF/ppf_path.cfg", c.config);
        // With no file, an empty first line or a blank one, the result is PPF\; spaces are
        // trimmed, a missing trailing separator becomes a backslash, and an existing one, back or
        // forward, is kept.
        EXPECT_EQ(PpfDirectory(), c.directory) << (c.config ? c.config : "(none)");
        ASSERT_TRUE(
            WritePpfFile(FourLines(), ProfileOptions{}, LineProfile{}, "CELL\\QUARTZ.cel").ok());
        EXPECT_TRUE(std::filesystem::exists(dir.path() / c.written)) << c.written;
    }
}

TEST(PowderExports, FilesThatCannotBeWrittenAreNamed) {
    // Without the PPF and ASCII directories every write fails, and the failure text names the
    // relative path with backslashes.
    TempWorkdir dir; // no PPF and no ASCII directory
    EXPECT_EQ(
        WritePpfFile(FourLines(), ProfileOptions{}, LineProfile{}, "CELL\\QUARTZ.cel").failure,
        "PPF\\QUARTZ.ppf cannot be written");
    EXPECT_EQ(Write2tlFile(FourLines(), "CELL\\QUARTZ.cel").failure,
              "ASCII\\QUARTZ.2tl cannot be written");
    EXPECT_EQ(Write2tpFile(LineProfile{}, "CELL\\QUARTZ.cel").failure,
              "ASCII\\QUARTZ.2tp cannot be written");
    // The base is the name after the last backslash, up to and including its first dot, so A.B.C
    // gives A. and each export appends its own extension.
    EXPECT_EQ(PowderExportBase("CELL\\QUARTZ.cel"), "QUARTZ.");
    EXPECT_EQ(PowderExportBase("CELL\\A.B.C"), "A.");
}
