// The form-factor table: finding an element's entry, its mass and coefficients, the
// scattering factor, and the mass and density of a cell.
#include <gtest/gtest.h>

#include <random>

#include "crystal/form_factors.h"
#include "crystal/structure_error.h"
#include "platform/dos_files.h"
#include "support/temp_workdir.h"

namespace lambro {
namespace {

std::vector<std::string> MiniTable() {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextLines(testing::SourcePath("tests/data/crystal/mini.fft"), lines));
    return lines;
}

std::string ErrorOf(const std::vector<std::string>& table, int z) {
    try {
        FindFormFactorEntry(table, z);
    } catch (const StructureError& e) {
        return e.what();
    }
    return "";
}

TEST(FormFactors, EntriesInAnyOrderAndAcrossLines) {
    auto table = MiniTable();
    // "#1 " is the key of hydrogen, not the start of "#11 " (sodium stands first).
    FormFactorEntry h = FindFormFactorEntry(table, 1);
    EXPECT_FLOAT_EQ(h.mass, 1.008f);
    EXPECT_FLOAT_EQ(h.fa[0], 0.493002f);
    EXPECT_FLOAT_EQ(h.fb[0], 10.5109f);
    EXPECT_FLOAT_EQ(h.fa[2], 0.140191f); // on the second line
    EXPECT_FLOAT_EQ(h.fb[3], 57.7997f);
    EXPECT_FLOAT_EQ(h.fc, 0.003038f); // the rest of its line is ignored
    FormFactorEntry na = FindFormFactorEntry(table, 11);
    EXPECT_FLOAT_EQ(na.mass, 22.990f);
    EXPECT_FLOAT_EQ(na.fa[3], 1.1128f);
    EXPECT_FLOAT_EQ(na.fb[3], 129.424f);
    EXPECT_FLOAT_EQ(FindFormFactorEntry(table, 17).fc, -9.5574f);
}

TEST(FormFactors, MassOfTheHeaderLine) {
    const char* coefficients = "1 2 3 4 5 6 7 8 9";
    struct Case {
        const char* header;
        float mass;
    } cases[] = {
        {"#26 Fe  55.847", 55.847f},
        {"#26 Fe 155.847", 155.847f},
        {"#26 Fe55.847", 0.0f}, // the three characters before the point are "e55"
        {"#26 iron, mass 55.847", 55.847f},
        {"#26 Fe  55.847  ", 0.0f}, // the mass must end the line
        {"#26 Fe", 0.0f},           // no point
        {"#26 .5", 0.0f},           // "26 .5" is no number
        {"#26 Fe  55.8a", 0.0f},
    };
    for (const auto& c : cases) {
        std::vector<std::string> table = {c.header, coefficients};
        EXPECT_FLOAT_EQ(FindFormFactorEntry(table, 26).mass, c.mass) << c.header;
    }
}

TEST(FormFactors, MissingAndBrokenEntriesStop) {
    auto table = MiniTable();
    EXPECT_EQ(ErrorOf(table, 99), "LB.FFT has no entry for atomic number 99");
    EXPECT_EQ(ErrorOf(table, 2), "LB.FFT has no entry for atomic number 2");
    struct Case {
        std::vector<std::string> table;
        const char* message;
    } cases[] = {
        {{"#6 C 12.011", "1 2 3 4 5 6 7 8"}, "LB.FFT line 1: fewer than 9 coefficients"},
        {{"#6 C 12.011", "1 2 3 4", "#7 N  14.007", "1 2 3 4 5 6 7 8 9"},
         "LB.FFT line 3: broken coefficient"},
        // Numbers beyond a Single, and coefficients whose sum (f at s = 0) is beyond one.
        {{"#6 C  1.0E39", "1 2 3 4 5 6 7 8 9"}, "LB.FFT line 1: mass of element 6 out of range"},
        {{"#6 C 12.011", "1 2 3 4", "5 6 7 -2e39 9"}, "LB.FFT line 3: coefficient out of range"},
        {{"#6 C 12.011", "1 2 3 4 5 6 7 8 1e999"}, "LB.FFT line 2: coefficient out of range"},
        {{"#6 C 12.011", "3e38 2 3e38 4 5 6 7 8 9"},
         "LB.FFT line 1: sum of coefficients out of range"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.table, 6), c.message);

    testing::TempWorkdir dir;
    try {
        ReadFormFactorTableFile();
        FAIL() << "no error";
    } catch (const StructureError& e) {
        EXPECT_STREQ(e.what(), "File LB.FFT does not exist!");
    }
}

TEST(FormFactors, ALineLongerThanATextIsRefused) {
    std::vector<std::string> lines = MiniTable();
    lines.push_back("#99 " + std::string(300, 'x'));
    AtomList atoms(1);
    atoms[0].atomic_number = 11; // found before the long line: the whole table is refused
    FormFactorTable table;
    try {
        ReadFormFactors(lines, atoms, table);
        FAIL() << "no error";
    } catch (const StructureError& e) {
        EXPECT_EQ(e.what(),
                  "LB.FFT line " + std::to_string(lines.size()) + ": longer than 255 characters");
    }
}

TEST(FormFactors, ScatteringFactorAgainstGemmi) {
    // gemmi.Element(...).it92.calculate_sf(s2), International Tables 1992 coefficients.
    auto lines = MiniTable();
    FormFactorTable table;
    AtomList atoms(3);
    atoms[0].atomic_number = 11;
    atoms[1].atomic_number = 17;
    atoms[2].atomic_number = 14;
    ReadFormFactors(lines, atoms, table);
    struct Case {
        int z;
        float s2;
        double f;
    } cases[] = {
        {11, 0.0f, 10.9924}, {11, 0.25f, 4.290765}, {17, 0.1f, 9.290883}, {14, 0.5f, 4.416286}};
    for (const auto& c : cases)
        EXPECT_NEAR(ScatteringFactor(table, c.z, c.s2), c.f, 2e-5) << c.z << " " << c.s2;
    EXPECT_EQ(ScatteringFactor(table, 8, 0.1f), 0.0f);   // not read for this structure
    EXPECT_EQ(ScatteringFactor(table, 107, 0.1f), 0.0f); // outside the table
    EXPECT_EQ(ScatteringFactor(table, 0, 0.1f), 0.0f);
}

TEST(FormFactors, CellMassAndDensity) {
    FormFactorTable table;
    table.element[11].mass = 22.99f;
    table.element[17].mass = 35.453f;
    AtomList cell(8);
    for (std::size_t i = 0; i < 8; ++i) cell[i].atomic_number = i < 4 ? 11 : 17;
    CellMass m = ComputeCellMass(table, cell, 179.4252f);
    EXPECT_FLOAT_EQ(m.cell_mass, 233.772f);
    // M / (0.6022169 V): 233.772 / (0.6022169 * 179.4252) = 2.163496
    EXPECT_NEAR(m.density, 2.163496f, 1e-5);

    // Masses that fit a Single can still sum beyond it; so can the density of a tiny cell.
    table.element[11].mass = 1e38f;
    auto errorOf = [&](float volume) -> std::string {
        try {
            ComputeCellMass(table, cell, volume);
        } catch (const StructureError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(errorOf(179.4252f), "cell mass out of range");
    table.element[11].mass = 1e33f;
    EXPECT_EQ(errorOf(179.4252f), "");
    EXPECT_EQ(errorOf(1e-6f), "density out of range");
}

TEST(FormFactors, ScrambledTablesNeverReadOutside) {
    auto table = MiniTable();
    std::mt19937 random(5);
    for (int round = 0; round < 5000; ++round) {
        std::vector<std::string> lines = table;
        lines.resize(random() % (table.size() + 1));
        for (int k = 0; k < 3 && !lines.empty(); ++k) {
            std::string& line = lines[random() % lines.size()];
            line.resize(line.empty() ? 0 : random() % line.size());
            if (random() % 2) line += ".#1 x";
        }
        for (int z : {1, 8, 11, 14, 17, 26}) {
            try {
                FindFormFactorEntry(lines, z);
            } catch (const StructureError&) {
            }
        }
    }
}

} // namespace
} // namespace lambro
