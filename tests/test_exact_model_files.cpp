// The files of the exact intensity model: the model setting system\lambro.int, the table
// of anomalous dispersion system\lb.ano with its interpolation, and the check of the atoms'
// temperature factors.
#include <gtest/gtest.h>

#include <cmath>

#include "crystal/anomalous_dispersion.h"
#include "crystal/form_factors.h"
#include "crystal/temperature_factors.h"
#include "diffraction/intensity_model.h"
#include "diffraction/radiation.h"
#include "platform/dos_files.h"
#include "support/temp_workdir.h"

namespace lambro {
namespace {

// Each case is parsed from scratch; the expected model shows that a successful read with no model
// line sets Classic, that a later model line overrides an earlier one, and that keyword and value
// are matched regardless of case and surrounding spaces.
TEST(IntensityModelFile, LinesReadBack) {
    // lines are the file's text lines, model is what the variable must hold afterwards, and
    // failure is the expected message, empty when the read succeeds.
    struct Case {
        std::vector<std::string> lines;
        IntensityModel model;
        std::string failure;
    };
    // Every failing case expects Exact, the starting value, so a refused file must not touch the
    // model; failure messages count lines from 1.
    const std::vector<Case> cases = {
        {{}, IntensityModel::Classic, ""},
        {{"model exact"}, IntensityModel::Exact, ""},
        {{"", "  MODEL   Exact  "}, IntensityModel::Exact, ""},
        {{"model exact", "model classic"}, IntensityModel::Classic, ""},
        {{"model"},
         IntensityModel::Exact,
         "LAMBRO.INT line 1: model needs one value, classic or exact"},
        {{"model exact", "mode exact"},
         IntensityModel::Exact,
         "LAMBRO.INT line 2: unknown setting \"mode\""},
        {{"model exact please"},
         IntensityModel::Exact,
         "LAMBRO.INT line 1: model needs one value, classic or exact"},
        {{"model 1.1"},
         IntensityModel::Exact,
         "LAMBRO.INT line 1: model \"1.1\" is neither classic nor exact"},
        {{"model " + std::string(300, 'x')},
         IntensityModel::Exact,
         "LAMBRO.INT line 1: longer than 255 characters"},
    };
    for (const Case& c : cases) {
        IntensityModel model = IntensityModel::Exact; // a failure leaves it as it was
        Outcome read = ParseIntensityModel(c.lines, model);
        EXPECT_EQ(read.failure, c.failure) << ::testing::PrintToString(c.lines);
        EXPECT_EQ(model, c.model) << ::testing::PrintToString(c.lines);
    }
}

// With no lambro.int present the read still succeeds and yields Classic; the file is written with
// a CRLF line end.
TEST(IntensityModelFile, SavedBesideTheConfigurationAndMissingMeansClassic) {
    testing::TempWorkdir dir;
    dir.MakeProgramDirectories();
    IntensityModel model = IntensityModel::Exact;
    ASSERT_TRUE(ReadIntensityModel(model).ok());
    EXPECT_EQ(model, IntensityModel::Classic);
    ASSERT_TRUE(SaveIntensityModel(IntensityModel::Exact).ok());
    EXPECT_EQ(dir.ReadFile("SYSTEM/lambro.int"), "model exact\r\n");
    ASSERT_TRUE(ReadIntensityModel(model).ok());
    EXPECT_EQ(model, IntensityModel::Exact);
    // A misspelled value is refused, and the model keeps the Exact read just before.
    dir.WriteFile("SYSTEM/lambro.int", "model exakt\r\n");
    Outcome broken = ReadIntensityModel(model);
    EXPECT_EQ(broken.failure, "LAMBRO.INT line 1: model \"exakt\" is neither classic nor exact");
    EXPECT_EQ(model, IntensityModel::Exact);
    EXPECT_STREQ(IntensityModelName(IntensityModel::Classic), "LAMBRO 1.1");
    EXPECT_STREQ(IntensityModelName(IntensityModel::Exact), "exact");
}

// ka_split follows the Ka_split setting in both states, and the model is passed through unchanged.
TEST(IntensityModelFile, KAlphaSplitComesFromTheConfiguration) {
    ExperimentSettings settings;
    settings.Ka_split = true;
    IntensitySettings s = IntensitySettingsOf(IntensityModel::Exact, settings);
    EXPECT_EQ(s.model, IntensityModel::Exact);
    EXPECT_TRUE(s.ka_split);
    settings.Ka_split = false;
    EXPECT_FALSE(IntensitySettingsOf(IntensityModel::Exact, settings).ka_split);
}

// A small table: iron with three points, oxygen with one.
std::vector<std::string> SmallTable() {
    // Each header gives the atomic number, a symbol, a source and the count of point lines that
    // follow; each point line is wavelength, f' and f''.
    return {"#26 Fe sasaki 3", "1.0 -1.0 2.0",  "1.5 -2.0 3.0",
            "2.0 -4.0 1.0",    "#8 O sasaki 1", "1.54 0.05 0.03"};
}

TEST(DispersionTable, PointsInterpolatedLinearlyAndHeldAtTheEnds) {
    DispersionTable table;
    AtomList atoms(2);
    atoms[0].atomic_number = 26;
    atoms[1].atomic_number = 8;
    ASSERT_TRUE(ReadDispersion(SmallTable(), atoms, table).ok());
    struct Case {
        int z;
        float lambda, fp, fdp;
    };
    const Case cases[] = {
        {26, 1.0f, -1.0f, 2.0f},   {26, 1.25f, -1.5f, 2.5f}, {26, 1.5f, -2.0f, 3.0f},
        {26, 1.875f, -3.5f, 1.5f}, {26, 2.0f, -4.0f, 1.0f},  {26, 0.5f, -1.0f, 2.0f},
        {26, 3.0f, -4.0f, 1.0f},   {8, 0.7f, 0.05f, 0.03f},  {8, 2.0f, 0.05f, 0.03f},
        {29, 1.5f, 0.0f, 0.0f}, // not read
    };
    for (const Case& c : cases) {
        DispersionTerms t = DispersionAt(table, c.z, c.lambda);
        EXPECT_NEAR(t.fp, c.fp, 1e-6) << c.z << " at " << c.lambda;
        EXPECT_NEAR(t.fdp, c.fdp, 1e-6) << c.z << " at " << c.lambda;
    }
    // A NaN wavelength falls on the first point's value.
    EXPECT_EQ(DispersionAt(table, 26, std::nanf("")).fp, -1.0f);
}

// An entry short of its declared points is reported at the last line read, the next header's line
// when one follows; a count of 0 is a broken header, and wavelengths must be above 0 and strictly
// increasing.
TEST(DispersionTable, BrokenEntriesAreRefusedWithTheirLine) {
    struct Case {
        std::vector<std::string> lines;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {{"#8 O sasaki 1", "1.54 0.05 0.03"}, "no f' f'' for element 26 in LB.ANO"},
        {{"#26 Fe sasaki"}, "LB.ANO line 1: header needs \"#Z symbol source points\""},
        {{"#26 Fe sasaki 0"}, "LB.ANO line 1: header needs \"#Z symbol source points\""},
        {{"#26 Fe sasaki 2", "1.0 -1.0 2.0"}, "LB.ANO line 2: element 26 has 1 of 2 points"},
        {{"#26 Fe sasaki 2", "1.0 -1.0 2.0", "#27 Co sasaki 1", "1 1 1"},
         "LB.ANO line 3: element 26 has 1 of 2 points"},
        {{"#26 Fe sasaki 1", "1.0 -1.0"}, "LB.ANO line 2: needs wavelength, f' and f''"},
        {{"#26 Fe sasaki 1", "1.0 -1.0 x"}, "LB.ANO line 2: broken number"},
        {{"#26 Fe sasaki 1", "1.0 -1.0 1E39"}, "LB.ANO line 2: number out of range"},
        {{"#26 Fe sasaki 1", "0 -1.0 2.0"}, "LB.ANO line 2: wavelength not above 0"},
        {{"#26 Fe sasaki 2", "1.0 -1.0 2.0", "1.0 -1.0 2.0"},
         "LB.ANO line 3: wavelength not above the one before"},
        {{"#26 Fe sasaki 1", "1.0 -1.0 2.0" + std::string(260, ' ')},
         "LB.ANO line 2: longer than 255 characters"},
        // "#260 " is not the key of 26; the entry of 26 comes later.
        {{"#260 Xx sasaki 1", "1 1 1", "#26 Fe sasaki 1", "1.0 -1.0 2.0"}, ""},
    };
    // Every case looks up element 26.
    for (const Case& c : cases) {
        DispersionPoints points;
        EXPECT_EQ(FindDispersionEntry(c.lines, 26, points).failure, c.failure)
            << ::testing::PrintToString(c.lines);
    }
}

// EXPECT rather than ASSERT lets the calling test go on with an empty list when the file cannot be
// read.
std::vector<std::string> ShippedLines(const std::string& name) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadWholeTextLines(testing::SourcePath("data/SYSTEM/" + name), lines));
    return lines;
}

// Every element with form factors up to uranium has f' and f''; the anode wavelengths of
// the radiation table are points of the table, so that no interpolation enters there.
TEST(DispersionTable, ShippedTableCoversTheElementsAndTheAnodes) {
    const std::vector<std::string> ano = ShippedLines("lb.ano");
    const std::vector<std::string> fft = ShippedLines("lb.fft");
    // Only the table's anode lines from index 1 up to UserRadiation are checked below.
    const RadiationTable radiation = MakeRadiationTable(0, 0, 0);
    // Form factors must exist up to 98, but dispersion only up to 92; beyond it the exact failure
    // message is required.
    for (int z = 1; z <= 98; ++z) {
        ASSERT_NO_THROW(FindFormFactorEntry(fft, z));
        DispersionPoints points;
        Outcome found = FindDispersionEntry(ano, z, points);
        if (z > 92) {
            EXPECT_EQ(found.failure, "no f' f'' for element " + std::to_string(z) + " in LB.ANO");
            continue;
        }
        ASSERT_TRUE(found.ok()) << found.failure;
        for (int i = 1; i < UserRadiation; ++i) {
            const RadiationLine& tube = radiation[static_cast<std::size_t>(i)];
            // binary_search relies on the wavelengths being ascending, which the reader enforces,
            // and an exact match means each anode wavelength is a table point.
            for (float lambda : {tube.ka1, tube.ka2, KAlphaWavelength(tube.ka1, tube.ka2)}) {
                if (lambda < points.wavelength.front()) continue; // Henke's table starts at 0.41 A
                EXPECT_TRUE(
                    std::binary_search(points.wavelength.begin(), points.wavelength.end(), lambda))
                    << "element " << z << ", " << tube.name << " " << lambda;
            }
        }
    }
    // Iron at Cu K-alpha-1 (Sasaki): f' -1.179, f'' 3.198.
    DispersionTable table;
    AtomList iron(1);
    iron[0].atomic_number = 26;
    ASSERT_TRUE(ReadDispersion(ano, iron, table).ok());
    EXPECT_NEAR(DispersionAt(table, 26, 1.540562f).fp, -1.1792, 1e-4);
    EXPECT_NEAR(DispersionAt(table, 26, 1.540562f).fdp, 3.1975, 1e-4);
}

// The failure names the first bad atom in file order, found by index rather than list order, at
// line index + 2, with the file name stripped of its directory; the range 0 to 100 is inclusive.
TEST(TemperatureFactors, BOutsideTheRangeIsRefusedWithFileAndLine) {
    AtomList atoms(3); // list order: the last atom of the file first
    atoms[0].index = 3, atoms[0].b_factor = 100.5f;
    atoms[1].index = 2, atoms[1].b_factor = -0.5f;
    atoms[2].index = 1, atoms[2].b_factor = 100.0f;
    // Both -0.5 and 100.5 are out of range, but index 2 comes before index 3 in the file, so -0.5
    // is reported.
    EXPECT_EQ(CheckTemperatureFactors(atoms, "CELL\\nacl.cel").failure,
              "nacl.cel line 4: B -0.50 not in 0-100 A^2");
    atoms[1].b_factor = 0.0f;
    EXPECT_EQ(CheckTemperatureFactors(atoms, "CELL\\nacl.cel").failure,
              "nacl.cel line 5: B 100.50 not in 0-100 A^2");
    atoms[0].b_factor = 1.6f;
    EXPECT_TRUE(CheckTemperatureFactors(atoms, "CELL\\nacl.cel").ok());
    // The factor is exp(-B * second argument) in double precision: 1.6 * 0.25 = 0.4 gives
    // exp(-0.4), about 0.670.
    EXPECT_DOUBLE_EQ(TemperatureFactor(1.6f, 0.25), std::exp(-static_cast<double>(1.6f) * 0.25));
}

} // namespace
} // namespace lambro
