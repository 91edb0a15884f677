// The reflection list computed row by row (Friedel mates taken from their mates, terms kept
// per spacing, rows cut to the diffracting range) holds, bit for bit, what the plain
// enumeration of every triple with EvaluateReflection and ComputeIntensities gives.
#include "diffraction/intensities.h"
#include "diffraction/reflection_conditions.h"
#include "diffraction/reflections.h"
#include "support/crystal_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

using namespace lambro;
using lambro::testing::LoadCellText;
using lambro::testing::ViewOf;

namespace {

// Laue (1) and powder (2) as one triple after the other, the list's order and numbers, and
// the intensities of ComputeIntensities.
ReflectionList PlainEnumeration(const CrystalView& crystal, int method, const ExperimentSettings& s,
                                float lambda) {
    // The tables are prepared for the whole index box, so EvaluateReflection can take every triple
    // from them.
    StructureFactorTables tables =
        PrepareStructureFactors(crystal.cell_atoms, s.h_max, s.k_max, s.l_max);
    SpacingMetric metric = PrepareSpacingMetric(crystal.structure);
    const float toRadian = 0.01745329252f;
    ReflectionList list;
    int count = 0;
    // The enumeration runs h, then k, then l in ascending order, and numbers are handed out in
    // that order.
    for (int h = -s.h_max; h <= s.h_max; ++h)
        for (int k = -s.k_max; k <= s.k_max; ++k)
            for (int l = -s.l_max; l <= s.l_max; ++l) {
                // 0 0 0 is never listed.
                if (h == 0 && k == 0 && l == 0) continue;
                EvaluatedReflection e =
                    EvaluateReflection(crystal, metric, tables, h, k, l, lambda);
                // A triple marked NoReflection is dropped for every method.
                if (e.f == NoReflection) continue;
                // Powder keeps a triple only if 2θ lies in the window, with the degree limits
                // turned into radians. The test !(f >= f_min) also drops a NaN |F|.
                if (method == 2 && (2 * e.theta < s.tt_min * toRadian ||
                                    2 * e.theta > s.tt_max * toRadian || !(e.f >= s.f_min)))
                    continue;
                Reflection r;
                r.number = ++count;
                r.h = h, r.k = k, r.l = l;
                r.theta = e.theta, r.d = e.d, r.f = e.f;
                list.push_back(r);
            }
    // Reversing puts number 1 at the back, the order ComputeReflections gives. Intensities are
    // computed after the reversal.
    std::reverse(list.begin(), list.end());
    ComputeIntensities(list, method);
    return list;
}

// Every field is compared with exact ==, with no tolerance. A size mismatch stops the check, and
// at most five differing reflections are reported to keep the output short.
void ExpectSameBits(const ReflectionList& got, const ReflectionList& want,
                    const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    int differences = 0;
    for (std::size_t i = 0; i < got.size() && differences < 5; ++i) {
        const Reflection &a = got[i], &b = want[i];
        bool same = a.number == b.number && a.h == b.h && a.k == b.k && a.l == b.l &&
                    a.theta == b.theta && a.d == b.d && a.f == b.f && a.intensity == b.intensity &&
                    a.rel_intensity == b.rel_intensity;
        if (!same) {
            ++differences;
            ADD_FAILURE() << what << ": reflection " << i << " (" << a.h << " " << a.k << " " << a.l
                          << ") f " << a.f << " / " << b.f << ", theta " << a.theta << " / "
                          << b.theta << ", intensity " << a.intensity << " / " << b.intensity;
        }
    }
}

std::string RandomP1Cell(int atoms) {
    // The fixed seed 77 makes the random cell the same on every run.
    std::mt19937 random(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const char* names[4] = {"C", "N", "O", "Fe"};
    const int numbers[4] = {6, 7, 8, 26};
    // A triclinic cell with space group 1 is used, so no lattice or class condition removes any
    // triple.
    std::string text =
        "CELL 9.1 10.3 11.7 83.0 97.5 104.2\r\nNATOM " + std::to_string(atoms) + "\r\n";
    for (int i = 0; i < atoms; ++i) {
        char line[80];
        // Each atom line holds the symbol padded to four characters, the atomic number and three
        // fractional coordinates with four decimals.
        std::snprintf(line, sizeof line, "%-4s %d %.4f %.4f %.4f\r\n", names[i % 4], numbers[i % 4],
                      unit(random), unit(random), unit(random));
        text += line;
    }
    return text + "RGNR 1\r\n";
}

} // namespace

// Every structure is run with every setting, and the computed list must equal the plain
// enumeration in every field.
TEST(ReflectionRows, EqualThePlainEnumerationBitForBit) {
    struct Case {
        const char* name;
        std::string cell;
    } cases[] = {
        {"P1, 37 atoms of four elements", RandomP1Cell(37)},
        {"rock salt (F lattice)",
         "CELL 5.6402 5.6402 5.6402 90 90 90\r\nNATOM 2\r\nNa  11 0 0 0\r\nCl  17 0.5 0.5 "
         "0.5\r\nRGNR 225\r\n"},
        {"quartz (P 32 2 1)",
         "CELL 4.9160 4.9160 5.4054 90 90 120\r\nNATOM 2\r\nSi  14 0.4697 0 0\r\nO   8 0.4135 "
         "0.2669 0.1191\r\nRGNR 154\r\n"},
        {"rhombohedral corundum (R -3 c, hexagonal axes)",
         "CELL 4.7589 4.7589 12.991 90 90 120\r\nNATOM 2\r\nAl  13 0 0 0.35216\r\nO   8 0.30624 0 "
         "0.25\r\nRGNR 167\r\n"},
    };
    struct Settings {
        int method;
        int h, k, l;
        float lambda;
        float tt_min, tt_max, f_min;
    } settings[] = {
        {1, 6, 5, 7, 0, 0, 180, 0},             // Laue at 30 kV: the whole box diffracts
        {2, 9, 8, 10, 1.5418f, 0, 180, 0},      // powder over the sphere, limits beyond it
        {2, 4, 6, 3, 0.7107f, 20, 60, 5.0f},    // powder window and |F| threshold
        {2, 12, 12, 12, 2.2909f, 0, 180, 0.5f}, // a small sphere in a large box
    };
    for (const Case& c : cases) {
        LoadedStructure loaded = LoadCellText(c.cell);
        CrystalView crystal = ViewOf(loaded);
        for (const Settings& s : settings) {
            ExperimentSettings e;
            e.h_max = s.h, e.k_max = s.k, e.l_max = s.l;
            e.tt_min = s.tt_min, e.tt_max = s.tt_max, e.f_min = s.f_min;
            // 0 selects the 2θ window rather than the d window.
            e.theta_or_d = 0;
            e.voltage = 30;
            MethodWavelengths w{};
            // Every method slot gets the same λ, so the method number alone decides which one is
            // used.
            w.fill(s.lambda);
            ReflectionList list = ComputeReflections(crystal, s.method, e, w);
            // The wavelength the computation actually used (for Laue, the one from the voltage) is
            // fed to the plain enumeration, so both sides see the same λ.
            float lambda = ReflectionWavelength(s.method, e, w);
            ExpectSameBits(list, PlainEnumeration(crystal, s.method, e, lambda),
                           std::string(c.name) + ", method " + std::to_string(s.method) +
                               ", lambda " + std::to_string(s.lambda));
        }
    }
}
