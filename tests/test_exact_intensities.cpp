// The exact intensity model's structure factors and reflections: temperature factors,
// anomalous dispersion at each reflection's wavelength, the K-alpha doublet, and the classic
// model left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "crystal/anomalous_dispersion.h"
#include "diffraction/exact_reflections.h"
#include "diffraction/exact_structure_factor.h"
#include "diffraction/intensities.h"
#include "diffraction/orientation.h"
#include "diffraction/orientation_text.h"
#include "output/reflection_report.h"
#include "platform/dos_files.h"
#include "support/crystal_fixtures.h"
#include "support/temp_workdir.h"

namespace lambro {
namespace {

// Quartz, with a B factor as the last column of each atom line. Lines end in CR LF, as they would
// in a file on disk.
const char* QuartzWithB = "CELL  4.9160  4.9160  5.4054  90  90  120\r\n"
                          "NATOM  2\r\n"
                          "Si    14  0.5303  0.5303  0  0.45\r\n"
                          "O      8  0.8534  0.5865  0.1191  0.9\r\n"
                          "RGNR   154\r\n";

// NaCl has a centre of symmetry, so the Friedel-law checks below use it. Both atoms have B 1.6.
const char* NaClWithB = "CELL   5.6402  5.6402  5.6402  90 90 90\r\n"
                        "NATOM  2\r\n"
                        "Na      11  0  0  0  1.6\r\n"
                        "Cl      17  0.5  0.5  0.5  1.6\r\n"
                        "RGNR   225\r\n";

// Reads the shipped lb.ano and keeps the dispersion terms for the given atoms. Failures only mark
// the test through EXPECT, so the caller still gets a table back.
DispersionTable ShippedDispersion(const AtomList& atoms) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadWholeTextLines(testing::SourcePath("data/SYSTEM/lb.ano"), lines));
    DispersionTable table;
    EXPECT_TRUE(ReadDispersion(lines, atoms, table).ok());
    return table;
}

// Starts from the default configuration and derives the wavelengths and radiation from the given
// settings, so each test's wavelengths agree with its settings.
Configuration ConfigurationWith(const ExperimentSettings& settings) {
    Configuration config = DefaultConfiguration();
    config.settings = settings;
    SetWavelengths(config.wavelength, config.radiation, settings);
    return config;
}

// Runs the exact model with the shipped dispersion table for the structure's asymmetric atoms.
// kaSplit asks for the K-alpha doublet instead of the mean line.
ReflectionList ExactOf(const LoadedStructure& s, int method, const ExperimentSettings& settings,
                       bool kaSplit) {
    const Configuration config = ConfigurationWith(settings);
    return ComputeExactReflections(testing::ViewOf(s), method, settings, config.radiation,
                                   config.wavelength, ShippedDispersion(s.asymmetric_atoms),
                                   kaSplit);
}

using Triple = std::tuple<int, int, int>;

// The table-based structure factor must equal the direct sum over the cell atoms at three
// wavelengths, for indices inside and outside the prepared range.
TEST(ExactStructureFactor, TablesGiveTheDirectSumWithBAndDispersion) {
    const LoadedStructure quartz = testing::LoadCellText(QuartzWithB);
    // The two asymmetric atom lines expand to nine atoms in the cell.
    ASSERT_EQ(quartz.cell_atoms.size(), 9u);
    const DispersionTable dispersion = ShippedDispersion(quartz.asymmetric_atoms);
    // The tables are prepared for indices up to 3 in each direction, so index 4 takes the direct
    // path inside ExactStructureFactor.
    ExactStructureFactorTables tables = PrepareExactStructureFactors(quartz.cell_atoms, 3, 3, 3);
    // There is one table entry per element with its B.
    ASSERT_EQ(tables.element.size(), 2u); // Si with its B, O with its B
    double largestMiss = 0;
    for (float lambda : {0.7093f, 1.540562f, 2.2897f})
        for (int h = -4; h <= 4; ++h) // 4 lies beyond the tables: summed directly
            for (int k = -4; k <= 4; ++k)
                for (int l = -4; l <= 4; ++l) {
                    const float d = DSpacing(quartz.structure, static_cast<float>(h),
                                             static_cast<float>(k), static_cast<float>(l));
                    // s = 1/(2d), so s² = 0.25/d². The 000 reflection has d of 0 and gets s² of 0.
                    const double s2 = d > 0 ? 0.25 / (static_cast<double>(d) * d) : 0.0;
                    const auto factors =
                        ExactGroupFactors(tables, quartz.form_factors, dispersion, s2, lambda);
                    const std::complex<double> fast =
                        ExactStructureFactor(tables, h, k, l, factors);
                    const std::complex<double> direct = ExactStructureFactorDirect(
                        quartz.cell_atoms, quartz.form_factors, dispersion, h, k, l, s2, lambda);
                    largestMiss = std::max(largestMiss, std::abs(fast - direct));
                }
    // The 1e-9 bound is absolute on the complex amplitude, so the two methods must agree to
    // rounding error.
    EXPECT_LT(largestMiss, 1e-9);
}

// One atom at the origin: F = (f0 + f' + i f'') exp(-B s^2) at every reflection.
TEST(ExactStructureFactor, OneAtomScattersWithItsOwnTerms) {
    AtomList atoms(1);
    atoms[0].atomic_number = 26;
    atoms[0].b_factor = 2.5f;
    FormFactorTable formFactors;
    std::vector<std::string> fft;
    ASSERT_TRUE(ReadWholeTextLines(testing::SourcePath("data/SYSTEM/lb.fft"), fft));
    ReadFormFactors(fft, atoms, formFactors);
    const DispersionTable dispersion = ShippedDispersion(atoms);
    ExactStructureFactorTables tables = PrepareExactStructureFactors(atoms, 2, 2, 2);
    // With B 2.5 and s² 0.1, the damping factor is exp(-0.25), about 0.7788.
    const double s2 = 0.1;
    const float lambda = 1.540562f;
    const std::complex<double> f = ExactStructureFactor(
        tables, 1, -2, 2, ExactGroupFactors(tables, formFactors, dispersion, s2, lambda));
    const double f0 = ScatteringFactor(formFactors, 26, 0.1f);
    const double damping = std::exp(-2.5 * 0.1);
    // -1.1792 and 3.1975 are the f' and f'' this test expects from lb.ano for element 26 at
    // 1.540562 Å. An atom at the origin has phase 0, so the real part is (f0 + f') times the
    // damping and the imaginary part is f'' times the damping.
    EXPECT_NEAR(f.real(), (f0 - 1.1792) * damping, 1e-4);
    EXPECT_NEAR(f.imag(), 3.1975 * damping, 1e-4);
}

// The classic model is untouched by the switch: every field of every reflection as before.
TEST(ExactReflections, TheClassicModelGivesTheClassicList) {
    const LoadedStructure quartz = testing::LoadCellText(QuartzWithB);
    const Configuration config = ConfigurationWith(DefaultExperimentSettings());
    // For each listed method, the model entry point with default inputs must reproduce
    // ComputeReflections exactly.
    for (int method : {1, 2, 3, 5}) {
        IntensityInputs inputs;          // Classic
        // ka_split is turned on to show that the classic path ignores it.
        inputs.settings.ka_split = true; // only the exact model splits
        const ReflectionList classic =
            ComputeReflections(testing::ViewOf(quartz), method, config.settings, config.wavelength);
        const ReflectionList model = ComputeModelReflections(
            testing::ViewOf(quartz), method, config.settings, config.wavelength, inputs);
        ASSERT_EQ(model.size(), classic.size()) << method;
        // memcmp compares each Reflection byte for byte, so a change in any field fails the test.
        for (std::size_t i = 0; i < model.size(); ++i)
            EXPECT_EQ(std::memcmp(&model[i], &classic[i], sizeof(Reflection)), 0)
                << "method " << method << " reflection " << i;
    }
}

// Exact powder reflections of quartz: the classic triples and order; |F| with B and the
// dispersion at the mean wavelength; Friedel mates differ by f'' (no centre of symmetry);
// the intensity unrounded. (f_min 0: with B some |F| fall below the default 0.5, and the exact
// list then leaves them out.)
TEST(ExactReflections, PowderQuartzAgainstTheDirectSum) {
    const LoadedStructure quartz = testing::LoadCellText(QuartzWithB);
    ExperimentSettings settings = DefaultExperimentSettings();
    // Without f_min 0, weak reflections would be dropped and the exact list would be shorter than
    // the classic one.
    settings.f_min = 0;
    const Configuration config = ConfigurationWith(settings);
    const ReflectionList classic = testing::ReflectionsOf(quartz, PowderMethod, settings);
    const ReflectionList exact = ExactOf(quartz, PowderMethod, settings, false);
    ASSERT_EQ(exact.size(), classic.size());
    const DispersionTable dispersion = ShippedDispersion(quartz.asymmetric_atoms);
    const float lambda = config.wavelength[PowderMethod];
    std::map<Triple, float> amplitude;
    int friedelDiffer = 0;
    float strongest = 0;
    for (std::size_t i = 0; i < exact.size(); ++i) {
        const Reflection& r = exact[i];
        EXPECT_EQ(std::tie(r.number, r.h, r.k, r.l),
                  std::tie(classic[i].number, classic[i].h, classic[i].k, classic[i].l));
        // d may differ from the classic value only by a relative 1e-6.
        EXPECT_NEAR(r.d, classic[i].d, 1e-6 * classic[i].d); // exact degree, double precision
        // theta must be exactly the float of asin(λ/2d) computed in double.
        EXPECT_EQ(r.theta, static_cast<float>(std::asin(lambda / (2.0 * r.d))));
        EXPECT_EQ(r.lambda, lambda);
        EXPECT_EQ(r.line, MeanLine);
        const double s2 = 0.25 / (static_cast<double>(r.d) * r.d);
        const double direct = std::abs(ExactStructureFactorDirect(
            quartz.cell_atoms, quartz.form_factors, dispersion, r.h, r.k, r.l, s2, lambda));
        EXPECT_NEAR(r.f, direct, 1e-4);
        // The intensity is |F|² times the Lorentz-polarisation factor, with no rounding.
        EXPECT_FLOAT_EQ(r.intensity, r.f * r.f * LorentzPolarisation(r.theta, PowderMethod));
        strongest = std::max(strongest, r.intensity);
        // amplitude records each triple. When the opposite triple came earlier in the list, the
        // pair counts once if the two |F| differ by more than 1e-3.
        amplitude[{r.h, r.k, r.l}] = r.f;
        auto mate = amplitude.find({-r.h, -r.k, -r.l});
        if (mate != amplitude.end() && std::fabs(mate->second - r.f) > 1e-3) ++friedelDiffer;
    }
    // More than ten Friedel pairs must split, which f'' causes in a structure without a centre of
    // symmetry.
    EXPECT_GT(friedelDiffer, 10);
    for (const Reflection& r : exact)
        EXPECT_EQ(r.rel_intensity, static_cast<int>(std::nearbyint(r.intensity / strongest * 100)));
}

// With the K-alpha split every triple gives a K-alpha-1 reflection and, after it in the
// enumeration, a K-alpha-2 one at its own Bragg angle, weighted by the table's I1/I2 (0.497
// for copper, K-alpha-2 over K-alpha-1).
TEST(ExactReflections, KAlphaDoubletOfEveryPowderTriple) {
    const LoadedStructure nacl = testing::LoadCellText(NaClWithB);
    ExperimentSettings settings = DefaultExperimentSettings();
    const ReflectionList split = ExactOf(nacl, PowderMethod, settings, true);
    const ReflectionList mean = ExactOf(nacl, PowderMethod, settings, false);
    // The split list holds exactly two entries for every triple of the mean list.
    ASSERT_EQ(split.size(), 2 * mean.size());
    for (std::size_t i = 0; i < split.size(); i += 2) {
        // In each pair the K-alpha-2 entry sits at the even index and the K-alpha-1 entry follows
        // it.
        const Reflection& a2 = split[i]; // the list runs from the last listed
        const Reflection& a1 = split[i + 1];
        ASSERT_EQ(std::tie(a1.h, a1.k, a1.l), std::tie(a2.h, a2.k, a2.l));
        EXPECT_EQ(a1.line, KAlpha1Line);
        EXPECT_EQ(a2.line, KAlpha2Line);
        EXPECT_EQ(a1.lambda, 1.540562f);
        EXPECT_EQ(a2.lambda, 1.54439f);
        EXPECT_FLOAT_EQ(std::sin(a1.theta), 1.540562f / (2 * a1.d));
        EXPECT_FLOAT_EQ(std::sin(a2.theta), 1.54439f / (2 * a2.d));
        const float lp1 = LorentzPolarisation(a1.theta, PowderMethod);
        const float lp2 = LorentzPolarisation(a2.theta, PowderMethod);
        // Besides the table's 0.497, the ratio carries the Lorentz-polarisation ratio and the |F|²
        // ratio, because each line has its own angle and its own dispersion terms.
        EXPECT_NEAR(a2.intensity / a1.intensity, 0.497 * lp2 / lp1 * (a2.f * a2.f) / (a1.f * a1.f),
                    1e-5);
    }
    // A centrosymmetric structure keeps Friedel's law with f''.
    std::map<Triple, float> f;
    for (const Reflection& r : mean) f[{r.h, r.k, r.l}] = r.f;
    // Every triple's amplitude must equal that of its opposite within 1e-4. Because f[] inserts 0
    // for a missing triple, the list also has to contain every opposite triple.
    for (const Reflection& r : mean) EXPECT_NEAR(r.f, (f[{-r.h, -r.k, -r.l}]), 1e-4);
}

// Laue: each reflection at the wavelength of its own spot, 2 d sin theta with theta the
// angle of its plane with the beam.
TEST(ExactReflections, LaueSpotsAtTheirOwnWavelength) {
    const LoadedStructure quartz = testing::LoadCellText(QuartzWithB);
    ExperimentSettings settings = DefaultExperimentSettings();
    settings.laue_orient_s = "1 1 0";
    const ReflectionList exact = ExactOf(quartz, LaueMethod, settings, false);
    const ReflectionList classic = testing::ReflectionsOf(quartz, LaueMethod, settings);
    ASSERT_EQ(exact.size(), classic.size());
    const DispersionTable dispersion = ShippedDispersion(quartz.asymmetric_atoms);
    const CellMatrices m = BuildCellMatrices(quartz.structure);
    const Matrix3 r =
        PhotographOrientation(m, OrientationOf(settings.laue_orient_s), AxisUse::Beam);
    // The shortest wavelength, 12.398/30 ≈ 0.4133 Å, is used when a spot's own wavelength is not
    // positive.
    const float lambdaMin = 12.398f / 30;
    int recorded = 0;
    for (const Reflection& x : exact) {
        // The plane normal is the reciprocal-lattice vector of hkl turned into the photograph's
        // frame and normalised.
        const Vector3 n = Normalise(MatrixTimesVector(
            r, MatrixTimesVector(m.reciprocal,
                                 Vector3{static_cast<float>(x.h), static_cast<float>(x.k),
                                         static_cast<float>(x.l)})));
        // theta is 90° minus the angle between the plane normal and the beam along z.
        const float theta = HalfPi - ArcCos(n.z);
        EXPECT_EQ(x.theta, theta);
        const float lambda = 2.0f * x.d * std::sin(theta);
        EXPECT_EQ(x.lambda, lambda > 0 ? lambda : lambdaMin);
        const double s2 = 0.25 / (static_cast<double>(x.d) * x.d);
        EXPECT_NEAR(x.f,
                    std::abs(ExactStructureFactorDirect(quartz.cell_atoms, quartz.form_factors,
                                                        dispersion, x.h, x.k, x.l, s2, x.lambda)),
                    1e-4);
        // A spot is recorded only when theta is positive and its wavelength lies strictly between
        // lambdaMin and 5.4054.
        const bool onFilm = theta > 0 && lambda > lambdaMin && lambda < 5.4054f;
        if (onFilm) {
            ++recorded;
            EXPECT_FLOAT_EQ(x.intensity, x.f * x.f * LorentzPolarisation(theta, LaueMethod));
        } else {
            // Spots that are not recorded keep their |F| but get zero intensity.
            EXPECT_EQ(x.intensity, 0.0f);
        }
    }
    // More than 50 spots must be recorded for the orientation "1 1 0".
    EXPECT_GT(recorded, 50);
}

TEST(ExactReflections, PreparingReadsTheTableAndChecksB) {
    testing::TempWorkdir dir;
    dir.MakeProgramDirectories();
    const LoadedStructure nacl = testing::LoadCellText(NaClWithB, "nacl.cel");
    DispersionTable dispersion;
    // With no lb.ano in the work directory, preparation fails with this exact message.
    EXPECT_EQ(PrepareExactModel("CELL\\nacl.cel", nacl.asymmetric_atoms, dispersion).failure,
              "File LB.ANO does not exist!");
    dir.CopyShipped("SYSTEM", "lb.ano");
    ASSERT_TRUE(PrepareExactModel("CELL\\nacl.cel", nacl.asymmetric_atoms, dispersion).ok());
    // The table is indexed by atomic number, and only the elements of the structure (11 and 17)
    // are filled. Element 26 stays empty.
    EXPECT_FALSE(dispersion.element[11].wavelength.empty());
    EXPECT_FALSE(dispersion.element[17].wavelength.empty());
    EXPECT_TRUE(dispersion.element[26].wavelength.empty());
    AtomList hot = nacl.asymmetric_atoms;
    hot[0].b_factor = 120.0f; // Cl, the second atom line
    EXPECT_EQ(PrepareExactModel("CELL\\nacl.cel", hot, dispersion).failure,
              "nacl.cel line 4: B 120.00 not in 0-100 A^2");
    AtomList plutonium = nacl.asymmetric_atoms;
    plutonium[0].atomic_number = 94;
    // An element that has no entry in lb.ano fails with its atomic number in the message.
    EXPECT_EQ(PrepareExactModel("CELL\\nacl.cel", plutonium, dispersion).failure,
              "no f' f'' for element 94 in LB.ANO");
}

// The reflection report of the exact model names the model and its conventions and gives
// each reflection's wavelength; the classic report is the program's own.
TEST(ExactReflections, ReportStatesTheModel) {
    const LoadedStructure nacl = testing::LoadCellText(NaClWithB);
    const ExperimentSettings settings = DefaultExperimentSettings();
    const ReflectionList split = ExactOf(nacl, PowderMethod, settings, true);
    const float lambda = ConfigurationWith(settings).wavelength[PowderMethod];
    // The exact model with its ka split flag on, so the report covers both K-alpha lines.
    const IntensitySettings exact{IntensityModel::Exact, true};
    const std::vector<std::string> lines =
        ReflectionReportLines(split, PowderMethod, lambda, exact);
    const std::vector<std::string> classic = ReflectionReportLines(split, PowderMethod, lambda);
    // A default IntensitySettings gives the same lines as the overload without settings.
    EXPECT_EQ(classic, ReflectionReportLines(split, PowderMethod, lambda, IntensitySettings{}));
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // Each phrase has to appear somewhere in the exact report's lines.
    EXPECT_TRUE(has("INTENSITY MODEL: exact"));
    EXPECT_TRUE(has("exp(-B s^2)"));
    EXPECT_TRUE(has("(1 + cos^2 2Theta) / (sin^2 Theta cos Theta)"));
    EXPECT_TRUE(has("I1/I2 (K-alpha-2 over K-alpha-1)"));
    EXPECT_TRUE(has("d agree to 5 decimals"));
    EXPECT_FALSE(std::any_of(classic.begin(), classic.end(), [](const std::string& l) {
        return l.find("INTENSITY MODEL") != std::string::npos ||
               l.find("lambda") != std::string::npos;
    }));
    // The reflections' lines: the classic line and the wavelength in 10:5.
    const std::size_t firstExact = lines.size() - split.size() - 2;
    // Both reports are expected to end with the reflection lines followed by two more lines.
    const std::size_t firstClassic = classic.size() - split.size() - 2;
    for (std::size_t i = 0; i < split.size(); ++i) {
        const std::string& line = lines[firstExact + i];
        // Each exact reflection line is the classic line with a 10-character wavelength field
        // (width 10, 5 decimals) appended.
        EXPECT_EQ(line.substr(0, line.size() - 10), classic[firstClassic + i]);
        EXPECT_EQ(line.substr(line.size() - 10),
                  split[i].line == KAlpha1Line ? "   1.54056" : "   1.54439");
    }
    // The single-string form of the report also names the model.
    EXPECT_TRUE(ReflectionReportText(split, PowderMethod, lambda, exact).find("INTENSITY MODEL") !=
                std::string::npos);
}

} // namespace
} // namespace lambro
