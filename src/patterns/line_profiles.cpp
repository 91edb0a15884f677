#include "patterns/line_profiles.h"

#include <algorithm>
#include <cmath>

namespace lambro {

namespace {

constexpr float DegreeToRadian = 0.01745329f;
constexpr float GridStep = 0.025f;
constexpr int LastPoint = ProfilePoints - 1;

float Sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

float Shape(const ProfileOptions& options, float h, float i, float dx) {
    switch (options.profile_function) {
    case 2: return LorentzProfile(h, i, dx);
    case 3: return PseudoVoigtProfile(h, i, dx, options.eta);
    case 4: return BiGaussProfile(h, i, dx);
    default: return GaussProfile(h, i, dx);
    }
}

// What the profile sum needs of one line, the same at every grid point.
struct LineTerms {
    float two_theta = 0; // 2 theta in degrees
    float fwhm = 0;
    float cut_off = 0;
    float slit = 1;
    float cos_theta = 0, sin_theta = 0;
    float intensity = 0;
};

LineTerms TermsOf(const ProfileOptions& options, const Spot& line) {
    LineTerms t;
    const float thetaDegrees = line.theta / DegreeToRadian;
    t.two_theta = 2.0f * thetaDegrees;
    t.fwhm = LineFwhm(options, line.theta);
    t.cut_off = 1.5f * t.fwhm;
    t.slit = options.fixed_slit ? 1.0f : std::sin(line.theta);
    t.cos_theta = std::cos(line.theta);
    t.sin_theta = std::sin(line.theta);
    t.intensity = static_cast<float>(line.intensity);
    return t;
}

// The contribution of a line at offset dx inside its cut-off. The asymmetry correction is
// held at 0 where it would turn the line negative: a profile has no negative intensity.
float Contribution(const ProfileOptions& options, const LineTerms& t, float dx) {
    float a = 1.0f;
    if (options.asymmetry_on)
        a = std::max(0.0f, 1.0f - Sign(dx) * options.asymmetry * 4.0f * (dx * dx) * t.cos_theta /
                                      t.sin_theta);
    return a * t.slit * Shape(options, t.fwhm, t.intensity, dx);
}

// First and last grid point that may lie inside the cut-off; the exact test is made at each
// point. A margin of two points covers the rounding of i * 0.025. False when none can.
bool CandidateRange(const LineTerms& t, int& first, int& last) {
    if (!(t.cut_off > 0.0f)) return false;
    const double lo = std::floor((static_cast<double>(t.two_theta) - t.cut_off) / GridStep) - 2;
    const double hi = std::ceil((static_cast<double>(t.two_theta) + t.cut_off) / GridStep) + 2;
    if (!(hi >= 0.0) || !(lo <= LastPoint)) return false;
    first = lo < 0.0 ? 0 : static_cast<int>(lo);
    last = hi > LastPoint ? LastPoint : static_cast<int>(hi);
    return true;
}

} // namespace

float GaussProfile(float h, float i, float dx) {
    const float k = 2.772f / (h * h);
    return i * std::exp(-k * (dx * dx));
}

float LorentzProfile(float h, float i, float dx) {
    const float k = 2.772f / (h * h);
    return i / (1.0f + k * (dx * dx));
}

float PseudoVoigtProfile(float h, float i, float dx, float eta) {
    return eta * LorentzProfile(h, i, dx) + (1.0f - eta) * GaussProfile(h, i, dx);
}

float BiGaussProfile(float h, float i, float dx) {
    const float k = 2.772f / (h * h);
    return 0.75f * i * std::exp(-k * (dx * dx)) + 0.25f * i * std::exp(-0.15f * k * (dx * dx));
}

float ProfileTangent(float x) {
    const float c = std::cos(x);
    if (c == 0.0f) return 1.5707963267948966f;
    return std::sin(x) / c;
}

float LineFwhm(const ProfileOptions& options, float theta) {
    switch (options.fwhm_mode) {
    case 2:
        return ProfileTangent(theta) /
               ProfileTangent(options.reference_angle / 2.0f * DegreeToRadian) *
               options.reference_fwhm;
    case 3: {
        const float t = ProfileTangent(theta);
        const float radicand = options.u * (t * t) + options.v * t + options.w;
        return radicand < 0.0f ? 0.0f : std::sqrt(radicand);
    }
    default: return options.fwhm_constant;
    }
}

LineProfile ComputeLineProfiles(const SpotListRecord& lines, const ProfileOptions& options) {
    LineProfile result;
    std::vector<float>& profile = result.points;
    // Lines in store order, each adding to the points of its cut-off: every point receives
    // its terms in the order of the lines, as a sum over the lines at each point would.
    for (const Spot& line : lines.spots) {
        const LineTerms t = TermsOf(options, line);
        result.cut_off = t.cut_off;
        int first = 0, last = -1;
        if (!CandidateRange(t, first, last)) continue;
        for (int i = first; i <= last; ++i) {
            const float x = static_cast<float>(i) * GridStep;
            const float dx = t.two_theta - x;
            if (std::fabs(dx) < t.cut_off)
                profile[static_cast<std::size_t>(i)] += Contribution(options, t, dx);
        }
    }
    return result;
}

} // namespace lambro
