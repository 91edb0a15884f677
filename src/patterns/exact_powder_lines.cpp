/*
 * Groups reflections into powder lines for the exact intensity model and places them on the film.
 * Reflections with positive intensity are sorted by tube line and d, then cut into runs lying
 * within SameSpacing of each run's first member. Each run's intensities are summed and it is
 * labelled by MoreConventional. The lines are put back in the order of their earliest reflection,
 * weak remains are dropped, and each line becomes a Spot with film distance, side and percent of
 * the strongest. ComputeModelPowderLines chooses between this and the classic computation.
 */
#include "patterns/exact_powder_lines.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace lambro {

namespace {

constexpr float FrontLimit = 0.7853981635f; // as ComputePowderLines
constexpr double NoiseShare = 1e-6;

int Negatives(int h, int k, int l) { return (h < 0) + (k < 0) + (l < 0); }

} // namespace

// std::tie compares h, then k, then l. For example, 200 beats 020 (same number of negatives, 2 >
// 0), and 1-10 beats -110 (one negative each, 1 > −1).
bool MoreConventional(int h, int k, int l, int h2, int k2, int l2) {
    const int n = Negatives(h, k, l), n2 = Negatives(h2, k2, l2);
    if (n != n2) return n < n2;
    return std::tie(h, k, l) > std::tie(h2, k2, l2);
}

PowderLines ComputeExactPowderLines(const ReflectionList& reflections,
                                    const ExperimentSettings& settings, bool debyeSymmetric) {
    PowderLines result;
    result.holes = PowderFilmHoles(debyeSymmetric);
    ResetSpotList(result.lines);

    // The reflections that carry intensity, ordered by tube line and spacing: a line is a
    // run of them whose d lie within SameSpacing of the run's first.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < reflections.size(); ++i)
        if (reflections[i].intensity > 0) order.push_back(i);
    // Among reflections with equal tube line and d, the stable sort keeps list order, so ties are
    // labelled the same way on every run.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Reflection &x = reflections[a], &y = reflections[b];
        return std::tie(x.line, x.d) < std::tie(y.line, y.d);
    });
    struct Line {
        std::size_t first; // place in the list of its first reflection
        std::size_t label; // its most conventional reflection
        double intensity;
    };
    std::vector<Line> lines;
    // A reflection joins while its d lies within SameSpacing of the run's head, not of the
    // previous member, so a chain cannot drift. With d values 1.000000, 1.000004 and 1.000008, the
    // third starts a new line. The head always joins its own run, so next passes run and the loop
    // advances.
    for (std::size_t run = 0; run < order.size();) {
        const Reflection& head = reflections[order[run]];
        Line line{order[run], order[run], 0.0};
        std::size_t next = run;
        for (; next < order.size(); ++next) {
            const Reflection& r = reflections[order[next]];
            if (r.line != head.line || r.d - head.d > SameSpacing) break;
            // first keeps the smallest list index, which the sort below uses to restore list
            // order.
            line.first = std::min(line.first, order[next]);
            line.intensity += r.intensity;
            const Reflection& label = reflections[line.label];
            if (MoreConventional(r.h, r.k, r.l, label.h, label.k, label.l))
                line.label = order[next];
        }
        lines.push_back(line);
        run = next;
    }
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.first < b.first; });

    // The negated test also drops NaN sums. With no lines, strongest stays 0 and nothing is
    // removed.
    double strongest = 0;
    for (const Line& line : lines) strongest = std::max(strongest, line.intensity);
    // Lines below a millionth of the strongest are the rounding remains of absent
    // reflections (|F| about 1E-6 of F(000)), not lines.
    lines.erase(std::remove_if(
                    lines.begin(), lines.end(),
                    [&](const Line& line) { return !(line.intensity >= NoiseShare * strongest); }),
                lines.end());
    const float radius = CameraRadius(settings);
    for (const Line& line : lines) {
        // The check before the push stops at the cap; the check after it marks the list full once
        // the last place is taken.
        if (static_cast<int>(result.lines.spots.size()) >= MaxSpots) break;
        const Reflection& r = reflections[line.label];
        int p = 0;
        int side = FrontSide;
        // A front line is placed at 2θ·R and a back line at (π − 2θ)·R, both rounded to nearest.
        // With R = 57.3, θ = 0.5 gives 57 and θ = 1.0 gives 65.
        if (r.theta <= FrontLimit) {
            p = static_cast<int>(std::nearbyint(2.0f * r.theta * radius));
        } else {
            p = static_cast<int>(std::nearbyint((Pi - 2.0f * r.theta) * radius));
            side = BackSide;
        }
        // The strongest line gets exactly 100. The rounded value goes into the spot's intensity,
        // and the unrounded one into percent for the profile.
        const double percent = line.intensity / strongest * 100.0;
        Spot spot = MakeSpot(p, side, r.h, r.k, r.l, static_cast<int>(std::nearbyint(percent)), r.d,
                             r.theta);
        spot.percent = static_cast<float>(percent);
        spot.line = static_cast<std::int16_t>(r.line);
        result.lines.spots.push_back(spot);
        if (static_cast<int>(result.lines.spots.size()) == MaxSpots)
            result.lines.full_message = "> 1500 reflections! Too much for me!";
    }
    result.lines.maximum = 100;
    return result;
}

PowderLines ComputeModelPowderLines(const ReflectionList& reflections,
                                    const ExperimentSettings& settings, bool debyeSymmetric,
                                    IntensityModel model) {
    if (model == IntensityModel::Exact)
        return ComputeExactPowderLines(reflections, settings, debyeSymmetric);
    return ComputePowderLines(reflections, settings, debyeSymmetric);
}

} // namespace lambro
