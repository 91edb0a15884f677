// The versions of the structure-factor sums for each vector width give the very bits of one
// plain loop that adds the products in the documented order, for every number of
// reflections per call, l side by side or apart, and several element groups.
#include "diffraction/structure_factor.h"
#include "diffraction/structure_factor_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace lambro;

namespace {

// Row and l phase factors of random atoms in groups of 3, 8, 17 and 1 atoms (padded slots
// are zero, as the tables pad them).
struct RowFixture {
    // Each group starts at a multiple of 8 slots, and the last entry, 48, is the slot count:
    // groups of 3, 8, 17 and 1 atoms take 8, 8, 24 and 8 slots.
    std::vector<int> group_start = {0, 8, 16, 40, 48};
    std::vector<int> members = {3, 8, 17, 1};
    // The 23 l indices, 0..22, stand for l = -11..11; middle index 11 is l = 0.
    int l_count = 23;
    std::vector<float> row_re, row_im, z_re, z_im;

    RowFixture() {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> phase(0.0f, 6.2831853f), weight(0.5f, 1.5f);
        int slots = group_start.back();
        row_re.assign(slots, 0.0f);
        row_im.assign(slots, 0.0f);
        // z phase factors are stored in blocks of 8 slots, each block holding l_count rows of 8
        // floats.
        z_re.assign(static_cast<std::size_t>(slots) * l_count, 0.0f);
        z_im.assign(z_re.size(), 0.0f);
        for (std::size_t g = 0; g < members.size(); ++g)
            for (int slot = group_start[g]; slot < group_start[g] + members[g]; ++slot) {
                float p = phase(random), w = weight(random);
                row_re[slot] = w * std::cos(p);
                row_im[slot] = w * std::sin(p);
                // l index i stands for l = i - 11; -l has the exact conjugate, as the tables
                // hold it.
                for (int l = 0; l <= l_count / 2; ++l) {
                    float q = phase(random);
                    // Example: slot 17 with l = 3 gives (2 * 23 + 11 + 3) * 8 + 1 = 481, and its
                    // mirror is (2 * 23 + 8) * 8 + 1 = 433.
                    std::size_t at = (slot / 8 * l_count + l_count / 2 + l) * 8 + slot % 8;
                    std::size_t mirror = (slot / 8 * l_count + l_count / 2 - l) * 8 + slot % 8;
                    z_re[at] = z_re[mirror] = std::cos(q);
                    // l = 0 is its own mirror, so its imaginary part must be 0 for the conjugate
                    // to hold.
                    z_im[at] = l == 0 ? 0.0f : std::sin(q);
                    z_im[mirror] = -z_im[at];
                }
            }
    }

    // The input points into this fixture's vectors, so the fixture must outlive it.
    RowSumInput Input() const {
        RowSumInput in;
        in.row_re = row_re.data();
        in.row_im = row_im.data();
        in.z_re = z_re.data();
        in.z_im = z_im.data();
        in.l_count = l_count;
        in.group_start = group_start.data();
        in.groups = static_cast<int>(members.size());
        return in;
    }
};

// The order every version keeps, one float at a time.
void PlainSums(const RowSumInput& in, int lIndex, const double* factors, double& re, double& im) {
    re = im = 0.0;
    for (int g = 0; g < in.groups; ++g) {
        // The lanes restart at zero for every group, so groups never share a float sum.
        float sr[8] = {}, si[8] = {};
        for (int i = in.group_start[g]; i < in.group_start[g + 1]; i += 8)
            for (int j = 0; j < 8; ++j) {
                std::size_t at = (static_cast<std::size_t>(i / 8) * in.l_count + lIndex) * 8 + j;
                float pr = in.row_re[i + j], pi = in.row_im[i + j];
                float qr = in.z_re[at], qi = in.z_im[at];
                float a = pr * qr, b = pi * qi, c = pr * qi, d = pi * qr;
                sr[j] += a - b;
                si[j] += c + d;
            }
        float s = ((sr[0] + sr[4]) + (sr[1] + sr[5])) + ((sr[2] + sr[6]) + (sr[3] + sr[7]));
        float t = ((si[0] + si[4]) + (si[1] + si[5])) + ((si[2] + si[6]) + (si[3] + si[7]));
        re += factors[g] * s;
        im += factors[g] * t;
    }
}

} // namespace

// For 1..21 reflections per call, with l either consecutive (r % 23) or random, each version's
// outputs must equal PlainSums exactly, not within a tolerance.
TEST(StructureFactorKernels, EveryVersionGivesThePlainLoopsBits) {
    RowFixture fixture;
    RowSumInput in = fixture.Input();
    std::vector<RowSumVersion> versions = RowSumVersions();
    ASSERT_FALSE(versions.empty());
    EXPECT_EQ(versions.back().name, "sse2"); // the version every machine has
    // The first listed version is the one BestRowSumKernel picks.
    EXPECT_EQ(BestRowSumKernel(), versions.front().kernel);

    std::mt19937 random(5);
    std::uniform_real_distribution<double> factor(0.1, 30.0);
    for (int count = 1; count <= 21; ++count)
        for (bool apart : {false, true}) {
            std::vector<int> l(count);
            for (int r = 0; r < count; ++r)
                l[r] = apart ? static_cast<int>(random() % in.l_count) : r % in.l_count;
            std::vector<double> factors(static_cast<std::size_t>(count) * in.groups);
            for (double& f : factors) f = factor(random);
            for (const RowSumVersion& version : versions) {
                // Outputs start at -1, so a slot the kernel leaves unwritten fails.
                std::vector<double> re(count, -1.0), im(count, -1.0);
                version.kernel(in, l.data(), count, factors.data(), re.data(), im.data());
                for (int r = 0; r < count; ++r) {
                    double wantRe, wantIm;
                    // Factors are laid out reflection by reflection with the groups side by side,
                    // so reflection r's factors start at r * groups.
                    PlainSums(in, l[r], factors.data() + r * in.groups, wantRe, wantIm);
                    EXPECT_EQ(re[r], wantRe) << version.name << " count " << count << " r " << r;
                    EXPECT_EQ(im[r], wantIm) << version.name << " count " << count << " r " << r;
                }
            }
        }
}

TEST(StructureFactorKernels, MirroredUnitsGiveThePlainLoopsBits) {
    // Units l, l + 1, -l, -l - 1 summed from the phase factors of l and l + 1 alone.
    RowFixture fixture;
    RowSumInput in = fixture.Input();
    const int middle = in.l_count / 2;
    std::mt19937 random(9);
    std::uniform_real_distribution<double> factor(0.1, 30.0);
    int versionsWithUnits = 0;
    for (const RowSumVersion& version : RowSumVersions()) {
        if (!version.mirrored) continue;
        ++versionsWithUnits;
        for (int units = 1; units <= 6; ++units) {
            std::vector<int> l(units);
            // With middle 11, units 0..5 take l = 12, 15, 18, 21, 14, 17. The highest, 21, reaches
            // index 22 with l + 1, and its mirror index is 22 - 21 - 1 = 0, so all four rows stay
            // inside the 23.
            for (int u = 0; u < units; ++u) l[u] = middle + 1 + (u * 3) % (middle - 1);
            std::vector<double> factors(4 * static_cast<std::size_t>(units) * in.groups);
            for (double& f : factors) f = factor(random);
            std::vector<double> re(4 * units), im(4 * units);
            version.mirrored(in, l.data(), units, factors.data(), re.data(), im.data());
            for (int u = 0; u < units; ++u) {
                // For index i, 2 * middle - i is the index of -l, so these four are l, l + 1 and
                // their negatives.
                const int index[4] = {l[u], l[u] + 1, 2 * middle - l[u], 2 * middle - l[u] - 1};
                for (int j = 0; j < 4; ++j) {
                    int r = 4 * u + j;
                    double wantRe, wantIm;
                    PlainSums(in, index[j], factors.data() + r * in.groups, wantRe, wantIm);
                    EXPECT_EQ(re[r], wantRe) << version.name << " unit " << u << " j " << j;
                    EXPECT_EQ(im[r], wantIm) << version.name << " unit " << u << " j " << j;
                }
            }
        }
    }
    // Only a front version named avx512 is expected to carry the mirrored kernel; otherwise none
    // does.
    EXPECT_EQ(versionsWithUnits, RowSumVersions().front().name == "avx512" ? 1 : 0);
}

TEST(StructureFactorKernels, RowOfReflectionsEqualsOneAtATime) {
    // A cell of three elements: the |F| of a whole row at once are those of single calls,
    // and Friedel mates have the same bits.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    AtomList atoms;
    // The 37 atoms cycle through elements 6, 8 and 26.
    for (int i = 0; i < 37; ++i) {
        AtomSite a;
        a.atomic_number = i % 3 == 0 ? 6 : (i % 3 == 1 ? 8 : 26);
        a.x = unit(random), a.y = unit(random), a.z = unit(random);
        atoms.push_back(a);
    }
    FormFactorTable ff;
    for (int z : {6, 8, 26}) {
        ff.element[z].fa = {static_cast<float>(z) * 0.4f, 2.0f, 1.0f, 0.5f};
        ff.element[z].fb = {10.0f, 3.0f, 1.0f, 0.2f};
        ff.element[z].fc = 0.3f;
    }
    StructureFactorTables tables = PrepareStructureFactors(atoms, 4, 5, 9);
    std::vector<int> l;
    // l runs over -9..9 without multiples of 4: 14 values, with 0 among those left out.
    for (int i = -9; i <= 9; ++i)
        if (i % 4 != 0) l.push_back(i);
    const std::size_t groups = tables.element.size();
    std::vector<double> factors(l.size() * groups);
    std::vector<float> theta(l.size());
    for (std::size_t r = 0; r < l.size(); ++r) {
        // theta depends only on |l|, so l and -l share theta and factors, which the Friedel check
        // at (-3, 2, -l) relies on.
        theta[r] = 0.03f * static_cast<float>(std::abs(l[r]) + 1);
        GroupScatteringFactors(tables, ff, theta[r], 1.5f, factors.data() + r * groups);
    }
    std::vector<float> row(l.size());
    RowStructureFactors(tables, 3, -2, l.data(), static_cast<int>(l.size()), factors.data(),
                        row.data());
    for (std::size_t r = 0; r < l.size(); ++r) {
        EXPECT_EQ(row[r], StructureFactorAmplitude(tables, ff, 3, -2, l[r], theta[r], 1.5f));
        EXPECT_EQ(row[r], StructureFactorAmplitude(tables, ff, -3, 2, -l[r], theta[r], 1.5f));
        // The direct sum over atoms is computed another way, so it only has to agree within 1e-3.
        EXPECT_NEAR(row[r], StructureFactor(atoms, ff, 3, -2, l[r], theta[r], 1.5f), 1e-3f);
    }
}
