/*
 * Builds the exact model's line profile on a grid of ProfilePoints values 0.025 degrees 2θ apart.
 * Each line adds its shape, scaled by slit and asymmetry factors, to the grid points within its
 * tail cut-off. ProfileTailCutOff gives that cut-off in closed form for the Gaussian and
 * Lorentzian and by halving for the other shapes. ComputeModelLineProfiles chooses between this
 * profile and the classic one by intensity model.
 */
#include "patterns/exact_line_profiles.h"

#include <algorithm>
#include <cmath>

namespace lambro {

namespace {

constexpr float DegreeToRadian = 0.01745329f;
constexpr float GridStep = 0.025f;
constexpr int LastPoint = ProfilePoints - 1;
constexpr float WidestTail = 100.0f; // in FWHM

// Unknown function codes fall through to the Gaussian, as they do in ProfileTailCutOff, so shape
// and cut-off agree for any code.
float Shape(int function, float h, float i, float dx, float eta) {
    switch (function) {
    case 2: return LorentzProfile(h, i, dx);
    case 3: return PseudoVoigtProfile(h, i, dx, eta);
    case 4: return BiGaussProfile(h, i, dx);
    default: return GaussProfile(h, i, dx);
    }
}

} // namespace

// For the Gaussian the cut-off is about 1.58 h. A NaN, zero or negative h gives 0, and the caller
// then skips the line. In the halving, hi always stays on the side already below the share, and 60
// halvings of 100 h shrink the interval far below float resolution.
float ProfileTailCutOff(int function, float h, float eta) {
    if (!(h > 0) || !std::isfinite(h)) return 0.0f;
    if (function != 2 && function != 3 && function != 4)
        return h * std::sqrt(std::log(1.0f / TailShare) / 2.772f);
    if (function == 2) return h * std::sqrt((1.0f / TailShare - 1.0f) / 2.772f);
    // The shape falls from its peak at 0; halve the interval in which it crosses the share.
    const double peak = Shape(function, h, 1.0f, 0.0f, eta);
    auto below = [&](double x) {
        return std::fabs(Shape(function, h, 1.0f, static_cast<float>(x), eta)) <
               TailShare * std::fabs(peak);
    };
    double lo = 0.0, hi = WidestTail * h;
    if (!below(hi)) return static_cast<float>(hi);
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (below(mid) ? hi : lo) = mid;
    }
    return static_cast<float>(hi);
}

LineProfile ComputeExactLineProfiles(const SpotListRecord& lines, const ProfileOptions& options) {
    LineProfile result;
    std::vector<float>& profile = result.points;
    profile.assign(ProfilePoints, 0.0f);
    for (const Spot& line : lines.spots) {
        const float twoTheta = 2.0f * (line.theta / DegreeToRadian);
        const float fwhm = LineFwhm(options, line.theta);
        const float cutOff = ProfileTailCutOff(options.profile_function, fwhm, options.eta);
        result.cut_off = cutOff;
        if (!(cutOff > 0.0f)) continue;
        const float slit = options.fixed_slit ? 1.0f : std::sin(line.theta);
        const float cotangent = std::cos(line.theta) / std::sin(line.theta);
        // Two extra grid points are taken on each side of the cut-off. For 2θ = 30 and a cut-off
        // of 1, the range is about 1158 to 1242. A range wholly outside the grid skips the line.
        const double lo = std::floor((static_cast<double>(twoTheta) - cutOff) / GridStep) - 2;
        const double hi = std::ceil((static_cast<double>(twoTheta) + cutOff) / GridStep) + 2;
        if (!(hi >= 0.0) || !(lo <= LastPoint)) continue;
        const int first = lo < 0.0 ? 0 : static_cast<int>(lo);
        const int last = hi > LastPoint ? LastPoint : static_cast<int>(hi);
        for (int i = first; i <= last; ++i) {
            const float dx = twoTheta - static_cast<float>(i) * GridStep;
            if (!(std::fabs(dx) < cutOff)) continue;
            float a = 1.0f;
            if (options.asymmetry_on) {
                const float sign = dx > 0.0f ? 1.0f : (dx < 0.0f ? -1.0f : 0.0f);
                // dx is the line's 2θ minus the point's, so positive dx is the low-angle side. For
                // A = 0.1, dx = 0.5 and θ = 15° (cotangent about 3.732), a is 1 − 0.373 = 0.627 on
                // the low side and 1.373 on the high side.
                a = std::max(0.0f, 1.0f - sign * options.asymmetry * 4.0f * (dx * dx) * cotangent);
            }
            profile[static_cast<std::size_t>(i)] +=
                a * slit * Shape(options.profile_function, fwhm, line.percent, dx, options.eta);
        }
    }
    return result;
}

LineProfile ComputeModelLineProfiles(const SpotListRecord& lines, const ProfileOptions& options,
                                     IntensityModel model) {
    if (model == IntensityModel::Exact) return ComputeExactLineProfiles(lines, options);
    return ComputeLineProfiles(lines, options);
}

} // namespace lambro
