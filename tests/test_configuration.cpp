// The configuration file: the default file byte for byte, the save format, reading back,
// the user radiation, malformed lines, and the wavelengths of the methods.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "base/fatal_stop.h"
#include "base/text_format.h"
#include "diffraction/configuration.h"
#include "diffraction/radiation.h"
#include "support/temp_workdir.h"

namespace lambro {
namespace {

// The wavelength expected for a Cu anode: two parts of the first line, 1.540562, to one of the
// second, 1.54439, which gives about 1.541838.
const float CuWavelength = (2 * 1.540562f + 1.54439f) / 3;

// The default file is written as fixed text with CRLF endings. Each setting line pads its value to
// eleven characters before the name; the four anode lines carry only the name. The Ka_split line
// keeps a trailing space, so the comparison must stay byte exact.
TEST(Configuration, DefaultFileByteForByte) {
    testing::TempWorkdir dir;
    // Creates the SYSTEM directory; without it creating the file fails, as the last reading test
    // below shows.
    dir.MakeProgramDirectories();
    ASSERT_TRUE(WriteDefaultConfiguration().ok());
    EXPECT_EQ(dir.ReadFile("SYSTEM/lambro.cfg"), "5          h\r\n"
                                                 "5          k\r\n"
                                                 "5          l\r\n"
                                                 "0.5        f_min\r\n"
                                                 "0          tt_min\r\n"
                                                 "180        tt_max\r\n"
                                                 "0          d_min\r\n"
                                                 "20         d_max\r\n"
                                                 "0          theta_or_d\r\n"
                                                 "30         voltage\r\n"
                                                 "30         laue_fsd\r\n"
                                                 "57.3       debye_fsd\r\n"
                                                 "57.3       osc_fsd\r\n"
                                                 "60         weiss_fsd\r\n"
                                                 "30         prec_fsd\r\n"
                                                 "1 0 0      laue_orient_s\r\n"
                                                 "1 0 0      osc_orient_s\r\n"
                                                 "1 0 0      weiss_orient_s\r\n"
                                                 "1 0 0      prec_orient_s\r\n"
                                                 "180        osc_angle\r\n"
                                                 "30         prec_angle\r\n"
                                                 "0          weiss_ord\r\n"
                                                 "0          prec_ord\r\n"
                                                 "1          with_intensity\r\n"
                                                 "0          Ka_split \r\n"
                                                 "Cu\r\n"
                                                 "Cu\r\n"
                                                 "Cu\r\n"
                                                 "Cu\r\n"
                                                 "33.333333  centimeter\r\n");
}

// Compares these thirty settings with exact equality, floats included, so a value read back must
// have the same bits as the value written.
void ExpectSameSettings(const ExperimentSettings& a, const ExperimentSettings& b) {
    EXPECT_EQ(a.h_max, b.h_max);
    EXPECT_EQ(a.k_max, b.k_max);
    EXPECT_EQ(a.l_max, b.l_max);
    EXPECT_EQ(a.f_min, b.f_min);
    EXPECT_EQ(a.tt_min, b.tt_min);
    EXPECT_EQ(a.tt_max, b.tt_max);
    EXPECT_EQ(a.d_min, b.d_min);
    EXPECT_EQ(a.d_max, b.d_max);
    EXPECT_EQ(a.theta_or_d, b.theta_or_d);
    EXPECT_EQ(a.voltage, b.voltage);
    EXPECT_EQ(a.laue_fsd, b.laue_fsd);
    EXPECT_EQ(a.debye_fsd, b.debye_fsd);
    EXPECT_EQ(a.osc_fsd, b.osc_fsd);
    EXPECT_EQ(a.weiss_fsd, b.weiss_fsd);
    EXPECT_EQ(a.prec_fsd, b.prec_fsd);
    EXPECT_EQ(a.laue_orient_s, b.laue_orient_s);
    EXPECT_EQ(a.osc_orient_s, b.osc_orient_s);
    EXPECT_EQ(a.weiss_orient_s, b.weiss_orient_s);
    EXPECT_EQ(a.prec_orient_s, b.prec_orient_s);
    EXPECT_EQ(a.osc_angle, b.osc_angle);
    EXPECT_EQ(a.prec_angle, b.prec_angle);
    EXPECT_EQ(a.weiss_ord, b.weiss_ord);
    EXPECT_EQ(a.prec_ord, b.prec_ord);
    EXPECT_EQ(a.with_intensity, b.with_intensity);
    EXPECT_EQ(a.Ka_split, b.Ka_split);
    EXPECT_EQ(a.anode, b.anode);
    EXPECT_EQ(a.user_ka1, b.user_ka1);
    EXPECT_EQ(a.user_ka2, b.user_ka2);
    EXPECT_EQ(a.user_ratio, b.user_ratio);
    EXPECT_EQ(a.centimeter, b.centimeter);
}

// With no file present, reading writes the default file, calls the announcement callback, and then
// reads the defaults it wrote.
TEST(Configuration, FirstStartWritesAndReadsTheDefaults) {
    testing::TempWorkdir dir;
    dir.MakeProgramDirectories();
    int announced = 0;
    Configuration config;
    ASSERT_TRUE(ReadConfiguration(config, [&] { ++announced; }).ok());
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(dir.ReadFile("SYSTEM/lambro.cfg").empty());
    ExpectSameSettings(config.settings, DefaultExperimentSettings());
    // Wavelengths are indexed by method number, and methods 2 to 5 all default to Cu.
    for (int m = 2; m <= 5; ++m)
        EXPECT_FLOAT_EQ(config.wavelength[static_cast<std::size_t>(m)], CuWavelength);

    // The second start finds the file and announces nothing.
    ASSERT_TRUE(ReadConfiguration(config, [&] { ++announced; }).ok());
    // The count stays at 1, so the callback runs only when the file had to be created.
    EXPECT_EQ(announced, 1);
}

// Saved lines differ from the default file: they carry no names, and float settings appear in
// 23-character scientific form. The default 57.3 and 33.333333 show their float values widened,
// 57.2999992370605 and 33.3333320617676.
TEST(Configuration, SaveFormat) {
    std::vector<std::string> lines = SavedConfigurationLines(DefaultExperimentSettings());
    const std::vector<std::string> expected = {
        "5",
        "5",
        "5",
        " 5.00000000000000E-0001",
        " 0.00000000000000E+0000",
        " 1.80000000000000E+0002",
        " 0.00000000000000E+0000",
        " 2.00000000000000E+0001",
        "0",
        "30",
        "30",
        " 5.72999992370605E+0001",
        " 5.72999992370605E+0001",
        " 6.00000000000000E+0001",
        "30",
        "1 0 0",
        "1 0 0",
        "1 0 0",
        "1 0 0",
        "180",
        "30",
        "0",
        "0",
        "1",
        "0",
        "Cu",
        "Cu",
        "Cu",
        "Cu",
        " 3.33333320617676E+0001",
    };
    // Thirty lines, because no anode is "User" and so no user line follows any anode.
    EXPECT_EQ(lines, expected);
    // Indices 3, 4, 5 and 29 are f_min, tt_min, tt_max and centimeter. Each is sign or space, one
    // digit, point, fourteen digits, "E", exponent sign and four exponent digits: 1+1+1+14+1+1+4 =
    // 23.
    for (std::size_t i : {3u, 4u, 5u, 29u}) EXPECT_EQ(lines[i].size(), 23u);
}

// Float inputs are widened to double first, so their rounding shows in the fourteen decimals, as
// in 1.6f giving 1.60000002384186. A negative value takes "-" in place of the leading space, and
// zero gets exponent +0000.
TEST(Configuration, ScientificForm) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {0.5, " 5.00000000000000E-0001"},        {-2.5, "-2.50000000000000E+0000"},
        {1.6f, " 1.60000002384186E+0000"},       {1e-30f, " 1.00000000317108E-0030"},
        {12345.678f, " 1.23456777343750E+0004"}, {0.0, " 0.00000000000000E+0000"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScientificText(c.x), c.text) << c.x;
}

// Every setting is set away from its default so that each line of the save is tested when read
// back.
TEST(Configuration, SaveAndReadBack) {
    testing::TempWorkdir dir;
    dir.MakeProgramDirectories();
    ExperimentSettings s;
    s.h_max = 7;
    s.k_max = -3;
    s.l_max = 12;
    s.f_min = 0.125f;
    s.tt_min = 10.5f;
    s.tt_max = 95.25f;
    s.d_min = 0.7f;
    s.d_max = 13.1f;
    s.theta_or_d = 1;
    s.voltage = 45;
    s.laue_fsd = 42;
    s.debye_fsd = 114.6f;
    // A value this small tests a four-digit negative exponent on the way out and back.
    s.osc_fsd = 1e-7f;
    s.weiss_fsd = 57.3f;
    s.prec_fsd = 60;
    s.laue_orient_s = "1 1 1";
    s.osc_orient_s = "0 1 0";
    s.weiss_orient_s = "0 0 1";
    s.prec_orient_s = "1 -1 0";
    s.osc_angle = 15;
    s.prec_angle = 20;
    s.weiss_ord = 2;
    s.prec_ord = -1;
    s.with_intensity = false;
    s.Ka_split = true;
    // The anode array is indexed by method. Entries 0 and 1 are not written, and methods 3 and 5
    // use the user radiation.
    s.anode = {"", "", "Mo", "User", "Ag", "User"};
    s.user_ka1 = 1.5f;
    s.user_ka2 = 1.6f;
    s.user_ratio = 0.5f;
    s.centimeter = 21.7f;
    ASSERT_TRUE(SaveConfiguration(s).ok());
    // A successful save leaves no file named lambro.cfg.new beside the configuration.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "SYSTEM" / "lambro.cfg.new"));
    // Thirty setting lines plus one user line for each of the two "User" anodes gives 32.
    EXPECT_EQ(SavedConfigurationLines(s).size(), 32u); // a user line after each "User"

    Configuration back;
    ASSERT_TRUE(ReadConfiguration(back).ok());
    ExpectSameSettings(back.settings, s);
    // Method 2 uses Mo, table entry 9, whose two lines are 0.7093 and 0.71359.
    EXPECT_FLOAT_EQ(back.wavelength[2], (2 * 0.7093f + 0.71359f) / 3);
    EXPECT_FLOAT_EQ(back.wavelength[3], (2 * 1.5f + 1.6f) / 3);
    EXPECT_FLOAT_EQ(back.wavelength[4], (2 * 0.5594075f + 0.563798f) / 3);
    EXPECT_FLOAT_EQ(back.wavelength[5], (2 * 1.5f + 1.6f) / 3);
    // The user values read from the file also fill the user entry of the radiation table.
    EXPECT_EQ(back.radiation[UserRadiation].ka1, 1.5f);

    // Saving again gives the same file.
    const std::string first = dir.ReadFile("SYSTEM/lambro.cfg");
    // Saving what was read back must reproduce the file byte for byte, which works only because
    // the scientific form keeps enough digits to restore each float exactly.
    ASSERT_TRUE(SaveConfiguration(back.settings).ok());
    EXPECT_EQ(dir.ReadFile("SYSTEM/lambro.cfg"), first);
}

// The line number is 1-based as in the failure messages; it must lie between 1 and the default
// line count.
std::vector<std::string> DefaultLinesWith(std::size_t line, const std::string& text) {
    std::vector<std::string> lines = DefaultConfigurationLines();
    lines[line - 1] = text;
    return lines;
}

// The configuration of lines that must be readable.
Configuration Parsed(const std::vector<std::string>& lines) {
    // A parse failure is reported as a test failure, but the configuration is still returned.
    Configuration config;
    Outcome read = ParseConfiguration(lines, config);
    EXPECT_TRUE(read.ok()) << read.failure;
    return config;
}

// A "User" anode line must be followed by a line of first wavelength, second wavelength and ratio,
// and that line shifts every later line down by one.
TEST(Configuration, UserAnodeLine) {
    std::vector<std::string> lines = DefaultConfigurationLines();
    lines[26] = "User"; // method 3
    lines.insert(lines.begin() + 27, "1.5 1.6 0.5");
    Configuration config = Parsed(lines);
    EXPECT_EQ(config.settings.anode[3], "User");
    EXPECT_FLOAT_EQ(config.wavelength[3], (2 * 1.5f + 1.6f) / 3);
    EXPECT_FLOAT_EQ(config.wavelength[2], CuWavelength);
    EXPECT_FLOAT_EQ(config.wavelength[4], CuWavelength);
    EXPECT_FLOAT_EQ(config.settings.user_ratio, 0.5f);
    EXPECT_FLOAT_EQ(config.settings.centimeter, 33.333333f); // read after the user line

    // A user radiation without a wavelength above 0 names no radiation: "Cu", as for an
    // anode line that names none.
    for (const char* values : {"0 0 0.5", "-1.5 1 0.5", "x"}) {
        // These cover a zero first wavelength, a negative one, and text that is not a number.
        lines[27] = values;
        Configuration zero = Parsed(lines);
        EXPECT_EQ(zero.settings.anode[3], "Cu") << values;
        EXPECT_FLOAT_EQ(zero.wavelength[3], CuWavelength) << values;
    }

    // The same from the settings dialog.
    MethodWavelengths w{};
    // The three arguments fill the user entry of the table: first wavelength, second wavelength
    // and ratio.
    RadiationTable table = MakeRadiationTable(1.5f, 1.6f, 0.5f);
    SetMethodWavelength(w, table, 5, UserRadiation);
    EXPECT_FLOAT_EQ(w[5], (2 * 1.5f + 1.6f) / 3);
    // Entry 9 is Mo, so method 5 now takes the Mo weighted mean.
    SetMethodWavelength(w, table, 5, 9);
    EXPECT_FLOAT_EQ(w[5], (2 * 0.7093f + 0.71359f) / 3);
    SetMethodWavelength(w, table, 6, 9);  // no such method: nothing changes
    // Valid methods are 2 to 5 and valid entries 1 to 11; out-of-range calls leave w untouched, so
    // w[2] keeps its zero from value initialization.
    SetMethodWavelength(w, table, 2, 12); // no such entry
    EXPECT_EQ(w[2], 0.0f);
}

// Each case replaces one default line and checks the field it feeds. A malformed or out-of-range
// value falls back to the default rather than failing.
TEST(Configuration, LinesAsRead) {
    struct Case {
        std::size_t line;
        const char* text;
        // A plain function pointer is enough, since none of the lambdas captures anything.
        void (*check)(const ExperimentSettings&);
    } cases[] = {
        {24, "2          with_intensity",
         [](const ExperimentSettings& s) { EXPECT_FALSE(s.with_intensity); }},
        {24, "1", [](const ExperimentSettings& s) { EXPECT_TRUE(s.with_intensity); }},
        {24, "x",
         [](const ExperimentSettings& s) { EXPECT_TRUE(s.with_intensity); }}, // malformed: default
        {25, "1          Ka_split ", [](const ExperimentSettings& s) { EXPECT_TRUE(s.Ka_split); }},
        {16, "1 0 0      laue_orient_s",
         [](const ExperimentSettings& s) { EXPECT_EQ(s.laue_orient_s, "1 0 0"); }},
        {16, "  0 0 1   x",
         [](const ExperimentSettings& s) { EXPECT_EQ(s.laue_orient_s, "0 0 1"); }},
        {16, "1.5 -2 0.530",
         [](const ExperimentSettings& s) { EXPECT_EQ(s.laue_orient_s, "1.5 -2 0.5"); }},
        {18, "[1 1 0]    weiss_orient_s",
         [](const ExperimentSettings& s) { EXPECT_EQ(s.weiss_orient_s, "[1 1 0]"); }},
        {19, " (1 -1 2)",
         [](const ExperimentSettings& s) { EXPECT_EQ(s.prec_orient_s, "(1 -1 2)"); }},
        {1, " 9", [](const ExperimentSettings& s) { EXPECT_EQ(s.h_max, 9); }},
        {1, "9.5", [](const ExperimentSettings& s) { EXPECT_EQ(s.h_max, 5); }},
        {1, "99999", [](const ExperimentSettings& s) { EXPECT_EQ(s.h_max, 5); }},
        {1, "", [](const ExperimentSettings& s) { EXPECT_EQ(s.h_max, 5); }},
        {4, " 2.50000000000000E-0001",
         [](const ExperimentSettings& s) { EXPECT_EQ(s.f_min, 0.25f); }},
        {4, "abc", [](const ExperimentSettings& s) { EXPECT_EQ(s.f_min, 0.5f); }},
        {9, "300", [](const ExperimentSettings& s) { EXPECT_EQ(s.theta_or_d, 0); }},
        {10, "0", [](const ExperimentSettings& s) { EXPECT_EQ(s.voltage, 30); }},
        {10, "50 kV", [](const ExperimentSettings& s) { EXPECT_EQ(s.voltage, 50); }},
        {26, "Xx", [](const ExperimentSettings& s) { EXPECT_EQ(s.anode[2], "Cu"); }},
        {26, "Mo anode", [](const ExperimentSettings& s) { EXPECT_EQ(s.anode[2], "Mo a"); }},
        {29, "Users", [](const ExperimentSettings& s) { EXPECT_EQ(s.anode[5], "User"); }},
        {30, "21.5", [](const ExperimentSettings& s) { EXPECT_EQ(s.centimeter, 21.5f); }},
    };
    // A value followed by spaces and text is still read, as in "50 kV". Orientation and anode
    // fields, however, are cut to their first ten and four characters: "1.5 -2 0.530" becomes "1.5
    // -2 0.5", and "Mo anode" becomes "Mo a".
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ": " + c.text);
        c.check(Parsed(DefaultLinesWith(c.line, c.text)).settings);
    }
}

// An orientation line the orientation reader refuses ends the reading with the file, the
// line and the field named; the configuration is left as it was.
TEST(Configuration, BadOrientationLinesAreRefused) {
    // Unlike other malformed lines, an orientation line the orientation reader rejects fails the
    // whole parse, with the message "LAMBRO.CFG line N: field: reason".
    struct Case {
        std::size_t line;
        const char* text;
        const char* failure;
    } cases[] = {
        {16, "1 1 10 15 20",
         "LAMBRO.CFG line 16: laue_orient_s: not 3 numbers, [u v w] or (h k l)"},
        {17, "1 x 0", "LAMBRO.CFG line 17: osc_orient_s: \"x\" is not a number"},
        {18, "0 0 0      weiss_orient_s",
         "LAMBRO.CFG line 18: weiss_orient_s: all three numbers are zero"},
        {19, "[1 0 0", "LAMBRO.CFG line 19: prec_orient_s: \"[\" without \"]\""},
        {19, "1E39 0 0", "LAMBRO.CFG line 19: prec_orient_s: \"1E39\" is too large"},
        {16, "", "LAMBRO.CFG line 16: laue_orient_s: not 3 numbers, [u v w] or (h k l)"},
    };
    for (const Case& c : cases) {
        Configuration config;
        // A value no default has; if it survives the failed parse, nothing was copied into the
        // configuration.
        config.settings.h_max = -7;
        EXPECT_EQ(ParseConfiguration(DefaultLinesWith(c.line, c.text), config).failure, c.failure)
            << c.text;
        EXPECT_EQ(config.settings.h_max, -7);
    }
}

// A shorter file is accepted: lines past its end take their defaults, and the malformed second
// line falls back to k_max 5.
TEST(Configuration, MissingLinesTakeTheirDefaults) {
    Configuration config = Parsed({"7", "x", "9"});
    EXPECT_EQ(config.settings.h_max, 7);
    EXPECT_EQ(config.settings.k_max, 5);
    EXPECT_EQ(config.settings.l_max, 9);
    ExperimentSettings expected = DefaultExperimentSettings();
    expected.h_max = 7;
    expected.l_max = 9;
    ExpectSameSettings(config.settings, expected);
    for (int m = 2; m <= 5; ++m)
        EXPECT_FLOAT_EQ(config.wavelength[static_cast<std::size_t>(m)], CuWavelength);
    // An empty list of lines gives exactly the default settings.
    ExpectSameSettings(Parsed({}).settings, DefaultExperimentSettings());
}

TEST(Configuration, AFileThatCannotBeCreatedFailsWithItsMessage) {
    // Without the SYSTEM directory the default file cannot be written, and the message uses the
    // DOS-style path in capitals.
    testing::TempWorkdir dir; // no SYSTEM directory
    Configuration config;
    config.settings.h_max = 3;
    EXPECT_EQ(ReadConfiguration(config).failure, "cannot create SYSTEM\\LAMBRO.CFG!");
    EXPECT_EQ(config.settings.h_max, 3); // left as it was
}

// Runs 5000 randomly damaged default files. Every one must either parse into sane values or fail
// with a line-numbered message and no change.
TEST(Configuration, RandomFilesNeverCrash) {
    const std::vector<std::string> base = DefaultConfigurationLines();
    // The fixed seed makes every round reproducible.
    std::mt19937 random(9);
    const std::string alphabet = "0123456789 .-+eEUserCuMo\t";
    for (int round = 0; round < 5000; ++round) {
        std::vector<std::string> lines = base;
        // Keeps between 0 and the default count plus two lines; extra lines come in empty.
        lines.resize(random() % (base.size() + 3));
        for (std::string& line : lines)
            if (random() % 4 == 0) {
                // About one line in four is cut to a random prefix and gets one character from the
                // alphabet appended. The alphabet includes the letters of "User", "Cu" and "Mo".
                line.resize(random() % (line.size() + 1));
                line += alphabet[random() % alphabet.size()];
            }
        Configuration config;
        config.settings.h_max = -7;
        if (Outcome read = ParseConfiguration(lines, config); !read.ok()) {
            // A number beyond a Single ("1e99") is refused with the line that holds it.
            EXPECT_EQ(read.failure.rfind("LAMBRO.CFG line ", 0), 0u) << read.failure;
            EXPECT_EQ(config.settings.h_max, -7); // left as it was
            continue;
        }
        for (float v : {config.settings.f_min, config.settings.tt_max, config.settings.centimeter,
                        config.wavelength[2], config.wavelength[5]})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(config.settings.voltage, 1);
        // The orientation keeps at most ten characters, whatever the line holds.
        EXPECT_LE(config.settings.laue_orient_s.size(), 10u);
        for (int m = 2; m <= 5; ++m)
            EXPECT_NE(RadiationEntryOf(config.settings.anode[static_cast<std::size_t>(m)]), 0);
    }
}

// Table entries run from 1 to 11 in the order of names. RadiationEntryOf is their inverse and
// gives 0 for an unknown name.
TEST(Radiation, TableAndLaueWavelength) {
    RadiationTable table = MakeRadiationTable(0, 0, 0);
    const char* names[] = {"Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zr", "Nb", "Mo", "Ag", "User"};
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(table[static_cast<std::size_t>(i)].name, names[i - 1]);
        EXPECT_EQ(RadiationEntryOf(names[i - 1]), i);
    }
    EXPECT_EQ(table[6].ka1, 1.540562f);
    EXPECT_EQ(table[10].ka1, 0.5594075f);
    EXPECT_EQ(table[1].ratio, 0.515f);
    EXPECT_EQ(RadiationEntryOf("Pb"), 0);
    // The Laue wavelength is 12.398 divided by the voltage: about 0.41327 for 30.
    EXPECT_FLOAT_EQ(LaueWavelength(30), 12.398f / 30);
}

} // namespace
} // namespace lambro
