#include "patterns/profile_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace lambro {

namespace {

constexpr double GridStep = 0.025;
constexpr double GridEnd = 180.0;
constexpr double SearchStep = 0.01;

// The points the fit uses: within reach of the grid for every shift of the range.
struct FitPoints {
    std::vector<double> x, y, w;
};

FitPoints PointsInRange(const MeasuredPattern& p) {
    FitPoints f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double tt = p.two_theta[i];
        if (tt < ZeroShiftLimit || tt > GridEnd - ZeroShiftLimit) continue;
        f.x.push_back(tt);
        f.y.push_back(p.counts[i]);
        f.w.push_back(MeasuredWeight(p, i));
    }
    return f;
}

// Scale and background for one shift, and the weighted sum of squares they leave.
struct LinearFit {
    bool ok = false;
    double scale = 0, background = 0, chi2 = 0;
};

// The least weighted sum of squares of y ~ scale * P + background with the scale held at 0 or
// above: where the free solution's scale is negative, the background alone.

LinearFit SolveLinear(const LineProfile& profile, const FitPoints& f, double zero) {
    double sw = 0, swp = 0, swpp = 0, swy = 0, swpy = 0, swyy = 0;
    for (std::size_t i = 0; i < f.x.size(); ++i) {
        const double p = ProfileAt(profile, f.x[i] - zero);
        const double w = f.w[i], wy = w * f.y[i];
        sw += w;
        swp += w * p;
        swpp += w * p * p;
        swy += wy;
        swpy += wy * p;
        swyy += wy * f.y[i];
    }
    LinearFit r;
    const double det = swpp * sw - swp * swp;
    if (!(det > 1e-12 * swpp * sw)) return r;
    r.ok = true;
    r.scale = (swpy * sw - swp * swy) / det;
    r.background = (swpp * swy - swp * swpy) / det;
    if (r.scale < 0) {
        r.scale = 0;
        r.background = swy / sw;
    }
    // The weighted sum of squares from the same sums (one pass over the points).
    const double s = r.scale, b = r.background;
    r.chi2 = std::max(0.0, swyy - 2 * s * swpy - 2 * b * swy + s * s * swpp + 2 * s * b * swp +
                               b * b * sw);
    return r;
}

// The inverse of a symmetric 3 x 3 matrix; false when it is singular.
bool Invert3(const std::array<std::array<double, 3>, 3>& m,
             std::array<std::array<double, 3>, 3>& inv) {
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) return false;
    inv[0][0] = c00 / det;
    inv[1][0] = c01 / det;
    inv[2][0] = c02 / det;
    inv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    inv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    inv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return true;
}

// The uncertainties of scale, zero and background at the fit: the Jacobian columns are
// P(x - z), -scale * P'(x - z) and 1.
void Uncertainties(const LineProfile& profile, const FitPoints& f, ProfileFit& fit) {
    std::array<std::array<double, 3>, 3> m{};
    constexpr double h = GridStep / 2;
    for (std::size_t i = 0; i < f.x.size(); ++i) {
        const double x = f.x[i] - fit.zero;
        const double slope = (ProfileAt(profile, x + h) - ProfileAt(profile, x - h)) / (2 * h);
        const std::array<double, 3> j = {ProfileAt(profile, x), -fit.scale * slope, 1.0};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) m[a][b] += f.w[i] * j[a] * j[b];
    }
    std::array<std::array<double, 3>, 3> inv{};
    const double dof = static_cast<double>(f.x.size()) - 3.0;
    if (!Invert3(m, inv) || dof <= 0) return;
    double swyy = 0;
    for (std::size_t i = 0; i < f.x.size(); ++i) swyy += f.w[i] * f.y[i] * f.y[i];
    const double reduced = fit.rwp * fit.rwp * swyy / dof;
    fit.scale_error = std::sqrt(std::max(0.0, inv[0][0] * reduced));
    fit.zero_error = std::sqrt(std::max(0.0, inv[1][1] * reduced));
    fit.background_error = std::sqrt(std::max(0.0, inv[2][2] * reduced));
}

// The zero shift of the least weighted sum of squares within low..high: a 0.01 degree grid,
// then golden section between the neighbours of its best point. None when no shift has a
// solution.
std::optional<double> BestZero(const LineProfile& profile, const FitPoints& f, double low,
                               double high) {
    auto chi2 = [&](double zero) {
        const LinearFit l = SolveLinear(profile, f, zero);
        return l.ok ? l.chi2 : HUGE_VAL;
    };
    const int first = static_cast<int>(std::lround(low / SearchStep));
    const int last = static_cast<int>(std::lround(high / SearchStep));
    double best = 0, bestChi2 = HUGE_VAL;
    for (int k = first; k <= last; ++k) {
        const double z = k * SearchStep;
        const double c = chi2(z);
        if (c < bestChi2) bestChi2 = c, best = z;
    }
    if (!std::isfinite(bestChi2)) return std::nullopt;
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = std::max(best - SearchStep, -ZeroShiftLimit);
    double b = std::min(best + SearchStep, ZeroShiftLimit);
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = chi2(c), fd = chi2(d);
    while (b - a > 1e-6) {
        if (fc < fd) {
            b = d, d = c, fd = fc;
            c = b - ratio * (b - a);
            fc = chi2(c);
        } else {
            a = c, c = d, fc = fd;
            d = a + ratio * (b - a);
            fd = chi2(d);
        }
    }
    const double refined = (a + b) / 2;
    return chi2(refined) < bestChi2 ? refined : best;
}

} // namespace

double ProfileAt(const LineProfile& profile, double twoTheta) {
    const double at = twoTheta / GridStep;
    if (!(at >= 0.0) || at > static_cast<double>(ProfilePoints - 1)) return 0.0;
    const std::size_t i = std::min(static_cast<std::size_t>(at), std::size_t(ProfilePoints - 2));
    const double t = at - static_cast<double>(i);
    return (1.0 - t) * profile.points[i] + t * profile.points[i + 1];
}

double MeasuredWeight(const MeasuredPattern& p, std::size_t i) {
    if (p.has_sigma()) return 1.0 / (p.sigma[i] * p.sigma[i]);
    return 1.0 / std::max(p.counts[i], 1.0);
}

ProfileFit FitProfile(const LineProfile& profile, const MeasuredPattern& pattern) {
    ProfileFit fit;
    FitPoints f = PointsInRange(pattern);
    fit.points = f.x.size();
    if (f.x.size() < 4) {
        fit.why = NoFit::NoOverlap;
        fit.failure = pattern.name + ": no overlap with the simulated 2-theta range";
        return fit;
    }
    auto flat = [&] {
        fit.why = NoFit::FlatProfile;
        fit.failure = pattern.name + ": the simulated profile is flat where the measurement lies";
        return fit;
    };
    std::optional<double> zero = BestZero(profile, f, -ZeroShiftLimit, ZeroShiftLimit);
    if (!zero) return flat();
    LinearFit l = SolveLinear(profile, f, *zero);
    // Counts without uncertainties: weights 1 / y bias the fit low where counts are few (a
    // count below its mean weighs more); a second pass weighs each point by the model.
    if (!pattern.has_sigma() && l.ok) {
        for (std::size_t i = 0; i < f.x.size(); ++i)
            f.w[i] =
                1.0 / std::max(l.scale * ProfileAt(profile, f.x[i] - *zero) + l.background, 1.0);
        // The weights change the sum of squares little: the search stays near the first shift.
        zero = BestZero(profile, f, std::max(*zero - 0.05, -ZeroShiftLimit),
                        std::min(*zero + 0.05, ZeroShiftLimit));
        if (zero) l = SolveLinear(profile, f, *zero);
    }
    double swyy = 0;
    for (std::size_t i = 0; i < f.x.size(); ++i) swyy += f.w[i] * f.y[i] * f.y[i];
    if (!zero || !l.ok || !(swyy > 0)) return flat();
    if (!(l.scale > 0)) {
        // The measurement falls where the profile rises at every shift: nothing of the
        // simulated pattern is in it.
        fit.why = NoFit::NoPositiveScale;
        fit.failure = pattern.name + ": the simulated profile fits only with a negative scale";
        return fit;
    }
    fit.ok = true;
    fit.zero = *zero;
    fit.zero_at_limit = std::fabs(*zero) > ZeroShiftLimit - ZeroAtLimit;
    fit.scale = l.scale;
    fit.background = l.background;
    fit.rwp = std::sqrt(l.chi2 / swyy);
    fit.rexp = std::sqrt((static_cast<double>(f.x.size()) - 3.0) / swyy);
    Uncertainties(profile, f, fit);
    return fit;
}

double FittedValue(const LineProfile& profile, const ProfileFit& fit, double twoTheta) {
    return fit.scale * ProfileAt(profile, twoTheta - fit.zero) + fit.background;
}

std::string ValueWithError(double value, double error) {
    char text[64];
    if (!(error > 0.0) || !std::isfinite(error)) {
        std::snprintf(text, sizeof text, "%.4f", value);
        return text;
    }
    // Decimals that leave two significant digits of the uncertainty.
    int decimals = 1 - static_cast<int>(std::floor(std::log10(error)));
    decimals = std::clamp(decimals, 0, 6);
    const double unit = std::pow(10.0, decimals);
    const long digits = std::lround(error * unit);
    std::snprintf(text, sizeof text, "%.*f(%ld)", decimals, value, digits);
    return text;
}

std::string FitSummaryLine(const ProfileFit& fit) {
    char rwp[32];
    std::snprintf(rwp, sizeof rwp, "%.2f%%", 100.0 * fit.rwp);
    return "FIT scale=" + ValueWithError(fit.scale, fit.scale_error) +
           " zero=" + ValueWithError(fit.zero, fit.zero_error) +
           " background=" + ValueWithError(fit.background, fit.background_error) + " Rwp=" + rwp +
           (fit.zero_at_limit ? " (zero at the end of its range)" : "");
}

} // namespace lambro
