// Benchmark of a measured powder pattern held against the diffractogram (not a test): for a
// 10,000-point measurement made from NaCl's own profile (scale 200, zero shift 0.05 degrees,
// background 500, Poisson noise from a fixed seed), the time of the fit (zero-shift search,
// scale and background, uncertainties) and of a redraw of the plot with the overlay, against
// the 16.7 ms of a frame at 60 Hz. Run from a prepared working directory (make bench).
//
// Usage: bench_measured [repeats]
#include "crystal/structure_loader.h"
#include "diffraction/intensity_model.h"
#include "diffraction/radiation.h"
#include "diffraction/reflections.h"
#include "patterns/diffractogram.h"
#include "patterns/exact_line_profiles.h"
#include "patterns/exact_powder_lines.h"
#include "patterns/measured_overlay.h"
#include "patterns/profile_fit.h"
#include "platform/canvas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace lambro;

namespace {

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <typename Work> double BestOf(int repeats, Work work) {
    double best = 1e300;
    for (int r = 0; r < repeats; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, Milliseconds(std::chrono::steady_clock::now() - start));
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const LoadedStructure s = LoadStructure("CELL\\nacl.cel");
    ExperimentSettings settings;
    MethodWavelengths wavelength{};
    SetWavelengths(wavelength, MakeRadiationTable(0, 0, 0), settings);
    const CrystalView crystal{s.structure, s.cell_atoms, s.space_group, s.form_factors};
    const ReflectionList reflections = ComputeReflections(crystal, 2, settings, wavelength);
    const PowderLines powder =
        ComputeModelPowderLines(reflections, settings, true, IntensityModel::Classic);
    ProfileOptions options;
    options.profile_display = 1;
    LineProfile profile = ComputeModelLineProfiles(powder.lines, options, IntensityModel::Classic);

    MeasuredPattern m;
    m.name = "made.xy";
    std::mt19937 random(21);
    for (int i = 0; i < 10000; ++i) {
        const double tt = 10.0 + 0.011 * i;
        m.two_theta.push_back(tt);
        m.counts.push_back(
            std::poisson_distribution<int>(200.0 * ProfileAt(profile, tt - 0.05) + 500.0)(random));
    }

    ProfileFit fit;
    const double fitMs = BestOf(repeats, [&] { fit = FitProfile(profile, m); });
    Canvas canvas = MakeCanvas(640, 480);
    const MeasuredOverlay overlay{&m, &fit};
    const double redrawMs = BestOf(repeats, [&] {
        DrawDiffractogram(false, powder.lines, options, profile, canvas, {}, overlay);
    });
    const double plainMs =
        BestOf(repeats, [&] { DrawDiffractogram(false, powder.lines, options, profile, canvas); });
    std::printf("measurement: %zu points, %s\n", m.size(), FitSummaryLine(fit).c_str());
    std::printf("fit (zero search, scale, background, uncertainties): %8.3f ms\n", fitMs);
    std::printf("redraw of the plot with the overlay:                 %8.3f ms\n", redrawMs);
    std::printf("redraw of the plot without it:                       %8.3f ms\n", plainMs);
    std::printf("fit + redraw: %.3f ms, a frame at 60 Hz: 16.667 ms\n", fitMs + redrawMs);
    return 0;
}
