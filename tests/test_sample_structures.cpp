// The sample structures shipped in data/CELL: each loads with the program's own reader and
// the shipped tables, and fills its unit cell with as many atoms as independent libraries count.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "crystal/structure_error.h"
#include "crystal/structure_loader.h"
#include "support/temp_workdir.h"

namespace lambro {
namespace {

using testing::SourcePath;
using testing::TempWorkdir;

struct SampleCount {
    const char* file;
    int atoms;
};

// Atoms per unit cell as cctbx and gemmi count them: the rows printed by
// tools/cell_atom_counts.py --cpp (the test sample_test_counts_match_references keeps them equal).
constexpr SampleCount kSampleCounts[] = {
    {"alpha_fe.cel", 2},      // 229/1, Hall -I 4 2 3
    {"calcite.cel", 30},      // 167/1, Hall -R 3 2"c
    {"corundum_hex.cel", 30}, // 167/1, Hall -R 3 2"c
    {"corundum_rho.cel", 10}, // 167/2, Hall -P 3* 2n
    {"cscl.cel", 2},          // 221/1, Hall -P 4 2 3
    {"cu.cel", 4},            // 225/1, Hall -F 4 2 3
    {"diamond.cel", 8},       // 227/2, Hall -F 4vw 2vw 3
    {"graphite.cel", 4},      // 194/1, Hall -P 6c 2c
    {"mg.cel", 2},            // 194/1, Hall -P 6c 2c
    {"nacl.cel", 8},          // 225/1, Hall -F 4 2 3
    {"pyrite.cel", 12},       // 205/1, Hall -P 2ac 2ab 3
    {"quartz.cel", 9},        // 154/1, Hall P 32 2"
    {"rutile.cel", 6},        // 136/1, Hall -P 4n 2n
    {"si.cel", 8},            // 227/1, Hall F 4d 2 3 -1d
    {"sphalerite.cel", 8},    // 216/1, Hall F -4 2 3
    {"srtio3.cel", 5},        // 221/1, Hall -P 4 2 3
    {"wurtzite.cel", 4},      // 186/1, Hall P 6c -2c
};

// A working directory holding the shipped tables and one shipped cell file.
LoadedStructure LoadShipped(const TempWorkdir& dir, const std::string& file) {
    dir.MakeProgramDirectories();
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
    dir.CopyShipped("CELL", file);
    return LoadStructure("CELL\\" + file);
}

class SampleStructure : public ::testing::TestWithParam<SampleCount> {};

TEST_P(SampleStructure, FillsTheCellWithTheReferenceCount) {
    const SampleCount& sample = GetParam();
    TempWorkdir dir;
    LoadedStructure loaded;
    try {
        loaded = LoadShipped(dir, sample.file);
    } catch (const StructureError& e) {
        FAIL() << sample.file << " does not load: " << e.what();
    }
    EXPECT_EQ(loaded.structure.cell_atom_count, sample.atoms) << sample.file;
    EXPECT_EQ(static_cast<int>(loaded.cell_atoms.size()), sample.atoms) << sample.file;
    // Every atom of the cell lies in [0, 1) and is at least 0.001 from the others in some
    // coordinate, the program's test of a new position.
    for (std::size_t i = 0; i < loaded.cell_atoms.size(); ++i) {
        const AtomSite& p = loaded.cell_atoms[i];
        for (float v : {p.x, p.y, p.z}) {
            EXPECT_GE(v, 0.0f) << sample.file;
            EXPECT_LT(v, 1.0f) << sample.file;
        }
        for (std::size_t j = 0; j < i; ++j) {
            const AtomSite& q = loaded.cell_atoms[j];
            EXPECT_FALSE(std::fabs(p.x - q.x) < 0.001f && std::fabs(p.y - q.y) < 0.001f &&
                         std::fabs(p.z - q.z) < 0.001f)
                << sample.file << ": atoms " << p.index << " and " << q.index << " coincide";
        }
    }
    // A real crystal of light to heavy elements: between 1 and 25 g/cm^3.
    EXPECT_GT(loaded.structure.density, 1.0f) << sample.file;
    EXPECT_LT(loaded.structure.density, 25.0f) << sample.file;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleStructure, ::testing::ValuesIn(kSampleCounts),
                         [](const ::testing::TestParamInfo<SampleCount>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (ch == '_') ch = 'X';
                             return name;
                         });

TEST(SampleStructures, EveryShippedSampleHasAReferenceCount) {
    std::set<std::string> listed;
    for (const SampleCount& s : kSampleCounts) listed.insert(s.file);
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("data/CELL"))) {
        std::string name = entry.path().filename().string();
        if (name != "NEW.CEL") shipped.insert(name);
    }
    EXPECT_EQ(shipped, listed);
}

// Rock salt by hand: 4 Na (22.98977) and 4 Cl (35.453) in a cube of 5.6402 A give
// 233.77108 / (0.6022169 * 179.42523) = 2.16349 g/cm^3 (the measured density is 2.165).
TEST(SampleStructures, RockSaltMassAndDensity) {
    TempWorkdir dir;
    LoadedStructure nacl = LoadShipped(dir, "nacl.cel");
    EXPECT_NEAR(nacl.structure.volume, 179.42523f, 0.001f);
    EXPECT_NEAR(nacl.structure.cell_mass, 233.77108f, 0.0005f);
    EXPECT_NEAR(nacl.structure.density, 2.16349f, 0.00005f);
}

// The two corundum files describe one structure: on hexagonal axes with the obverse
// rhombohedral centring, on rhombohedral axes primitive; the hexagonal cell holds three
// rhombohedral ones.
TEST(SampleStructures, CorundumOnBothAxesHoldsTheSameContent) {
    TempWorkdir hexDir;
    LoadedStructure hex = LoadShipped(hexDir, "corundum_hex.cel");
    TempWorkdir rhoDir;
    LoadedStructure rho = LoadShipped(rhoDir, "corundum_rho.cel");
    EXPECT_EQ(hex.space_group.conditions[6], 14);
    EXPECT_EQ(rho.space_group.conditions[6], 0);
    EXPECT_EQ(hex.structure.cell_atom_count, 3 * rho.structure.cell_atom_count);
    EXPECT_NEAR(hex.structure.volume, 3 * rho.structure.volume, 0.01f);
    EXPECT_NEAR(hex.structure.density, rho.structure.density, 0.001f);
    EXPECT_NEAR(hex.structure.density, 3.984f, 0.001f); // 510.70 / (0.6022169 * 254.977)
}

// The template the editor writes reads back as one hydrogen atom in a 1 A cube.
TEST(SampleStructures, TemplateIsOneHydrogenAtomInSpaceGroupOne) {
    TempWorkdir dir;
    LoadedStructure tmpl = LoadShipped(dir, "NEW.CEL");
    EXPECT_EQ(tmpl.structure.space_group, 1);
    EXPECT_EQ(tmpl.space_group.setting, 1);
    EXPECT_FLOAT_EQ(tmpl.structure.volume, 1.0f);
    ASSERT_EQ(tmpl.cell_atoms.size(), 1u);
    EXPECT_EQ(tmpl.cell_atoms[0].label, "atom");
    EXPECT_EQ(tmpl.cell_atoms[0].atomic_number, 1);
    EXPECT_EQ(dir.ReadFile("CELL/NEW.CEL"),
              "CELL    1  1  1  90  90  90\r\nNATOM    1\r\natom   1   0   0   0\r\nRGNR   1");
}

} // namespace
} // namespace lambro
