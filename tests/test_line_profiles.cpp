// Line profiles: the 7201-point profile against a direct evaluation of the profile sum over
// the whole grid for every shape, FWHM model, slit and asymmetry; the default Gaussian in
// closed form; the profiles that must stay zero.
#include "patterns/line_profiles.h"
#include "support/powder_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace lambro;
using lambro::testing::Line;
using lambro::testing::ThetaAt;

namespace {

// The profile as the sum is written: for every grid point, every line in store order, with
// each quantity recomputed on the spot (k = 2.772 / H^2, tan = sin / cos).
std::vector<float> ReferenceProfile(const SpotListRecord& lines, const ProfileOptions& o) {
    auto tangent = [](float x) {
        float c = std::cos(x);
        return c == 0.0f ? 1.5707963267948966f : std::sin(x) / c;
    };
    std::vector<float> p(7201);
    for (int i = 0; i <= 7200; ++i) {
        float x = i * 0.025f;
        p[i] = 0;
        for (const Spot& s : lines.spots) {
            float thetaD = s.theta / 0.01745329f;
            float dx = 2 * thetaD - x;
            float h = o.fwhm_constant;
            if (o.fwhm_mode == 2)
                h = tangent(s.theta) / tangent(o.reference_angle / 2 * 0.01745329f) *
                    o.reference_fwhm;
            if (o.fwhm_mode == 3) {
                float t = tangent(s.theta);
                float radicand = o.u * (t * t) + o.v * t + o.w;
                h = radicand < 0 ? 0 : std::sqrt(radicand);
            }
            float cutOff = 1.5f * h;
            if (!(std::fabs(dx) < cutOff)) continue;
            float slit = o.fixed_slit ? 1.0f : std::sin(s.theta);
            float a = 1;
            if (o.asymmetry_on) {
                float sign = dx > 0 ? 1.0f : (dx < 0 ? -1.0f : 0.0f);
                a = 1 - sign * o.asymmetry * 4 * (dx * dx) * std::cos(s.theta) / std::sin(s.theta);
                a = std::max(0.0f, a); // no negative intensity
            }
            float in = s.intensity;
            float k = 2.772f / (h * h);
            float gauss = in * std::exp(-k * (dx * dx));
            float lorentz = in / (1 + k * (dx * dx));
            float shape = gauss;
            if (o.profile_function == 2) shape = lorentz;
            if (o.profile_function == 3) shape = o.eta * lorentz + (1 - o.eta) * gauss;
            if (o.profile_function == 4)
                shape = 0.75f * in * std::exp(-k * (dx * dx)) +
                        0.25f * in * std::exp(-0.15f * k * (dx * dx));
            p[i] += a * slit * shape;
        }
    }
    return p;
}

// Lines that test the edges: overlapping lines (their order matters to the sums), a line at
// 0.01 degrees and one at 179.99 (cut-offs beyond the grid), a line near 2 theta = 180 where
// f(theta) makes the FWHM huge, lines on grid points and between them, weak and strong ones.
SpotListRecord EdgeLines() {
    SpotListRecord lines;
    int n = 0;
    for (float tt : {30.0f, 30.01f, 30.3f, 0.01f, 179.99f, 45.0125f, 90.0f, 120.5f, 150.0f, 170.0f,
                     2.0f, 60.0f, 60.02f, 60.04f, 100.0f, 135.0f}) {
        int intensity = 100 - 6 * n;
        lines.spots.push_back(Line(0, 1, n, 1, 0, intensity, ThetaAt(tt)));
        ++n;
    }
    return lines;
}

void ExpectSameProfile(const std::vector<float>& got, const std::vector<float>& want,
                       const std::string& what) {
    ASSERT_EQ(got.size(), want.size());
    int differences = 0;
    for (std::size_t i = 0; i < want.size(); ++i)
        if (got[i] != want[i] && ++differences <= 3)
            ADD_FAILURE() << what << ": P[" << i << "] = " << got[i] << ", the sum gives "
                          << want[i];
}

} // namespace

TEST(LineProfiles, EveryOptionAgreesWithTheSumOverTheWholeGrid) {
    const SpotListRecord lines = EdgeLines();
    for (int shape = 1; shape <= 4; ++shape)
        for (int fwhm = 1; fwhm <= 3; ++fwhm)
            for (int fixed = 0; fixed <= 1; ++fixed)
                for (int asym = 0; asym <= 1; ++asym) {
                    ProfileOptions o;
                    LineProfile computed;
                    o.profile_function = static_cast<std::uint8_t>(shape);
                    o.fwhm_mode = static_cast<std::uint8_t>(fwhm);
                    o.fixed_slit = static_cast<std::uint8_t>(fixed);
                    o.asymmetry_on = static_cast<std::uint8_t>(asym);
                    o.eta = 0.3f;
                    o.asymmetry = 0.05f;
                    o.fwhm_constant = 0.35f;
                    o.reference_fwhm = 0.15f;
                    o.reference_angle = 60.0f;
                    o.u = 0.02f, o.v = -0.01f, o.w = 0.03f;
                    computed = ComputeLineProfiles(lines, o);
                    std::string what = "shape " + std::to_string(shape) + ", FWHM " +
                                       std::to_string(fwhm) + ", fixed slit " +
                                       std::to_string(fixed) + ", asymmetry " +
                                       std::to_string(asym);
                    ExpectSameProfile(computed.points, ReferenceProfile(lines, o), what);
                    // The record keeps the cut-off of the last line examined.
                    EXPECT_EQ(computed.cut_off, 1.5f * LineFwhm(o, lines.spots.back().theta))
                        << what;
                }
}

TEST(LineProfiles, DefaultGaussianInClosedForm) {
    SpotListRecord lines;
    lines.spots.push_back(Line(0, 1, 1, 1, 1, 80, ThetaAt(40.0f)));
    ProfileOptions o; // Gaussian, C = 0.2, fixed slit, no asymmetry
    LineProfile computed;
    computed = ComputeLineProfiles(lines, o);
    const float tt = LineTwoTheta(lines.spots[0]);
    int inside = 0;
    for (int i = 0; i <= 7200; ++i) {
        const float dx = tt - static_cast<float>(i) * 0.025f; // as the program subtracts
        const double d = dx;
        const double want = std::fabs(dx) < 0.3f ? 80 * std::exp(-2.772 * d * d / 0.04) : 0;
        EXPECT_NEAR(computed.points[i], want, 2e-5 * 80) << i;
        inside += std::fabs(dx) < 0.3f;
    }
    // 2 theta lies within a float's step of 40: the cut-off takes in the 12 points on
    // either side, and the 13th on one side only.
    EXPECT_GE(inside, 24);
    EXPECT_LE(inside, 25);
    EXPECT_NEAR(computed.points[1600], 80.0, 1e-3);
    EXPECT_EQ(computed.points[1587], 0.0f);
    EXPECT_EQ(computed.points[1613], 0.0f);
}

TEST(LineProfiles, ProfilesThatStayZero) {
    const SpotListRecord lines = EdgeLines();
    // C = 0 (and below): the cut-off is 0 and no line contributes.
    for (float c : {0.0f, -0.2f}) {
        ProfileOptions o;
        LineProfile computed;
        computed.points.assign(7201, 5.0f); // what was there before is cleared
        o.fwhm_constant = c;
        computed = ComputeLineProfiles(lines, o);
        EXPECT_EQ(computed.points, std::vector<float>(7201, 0.0f)) << c;
    }
    // f(theta, U, V, W) with a negative radicand for every line.
    ProfileOptions o;
    LineProfile computed;
    o.fwhm_mode = 3;
    o.u = 0, o.v = 0, o.w = -1;
    computed = ComputeLineProfiles(lines, o);
    EXPECT_EQ(computed.points, std::vector<float>(7201, 0.0f));
    EXPECT_EQ(LineFwhm(o, 0.5f), 0.0f);
    // A negative radicand for the low-angle lines only: U tan^2 - W changes sign at 45 deg.
    o.u = 1, o.v = 0, o.w = -1;
    SpotListRecord low, high;
    low.spots.push_back(Line(0, 1, 1, 0, 0, 100, ThetaAt(60.0f)));
    high.spots.push_back(Line(0, 1, 2, 0, 0, 100, ThetaAt(120.0f)));
    SpotListRecord both = low;
    both.spots.push_back(high.spots[0]);
    computed = ComputeLineProfiles(both, o);
    std::vector<float> together = computed.points;
    computed = ComputeLineProfiles(high, o);
    EXPECT_EQ(together, computed.points);
    EXPECT_GT(computed.points[4800], 50.0f);
    // Without lines the profile is flat zero.
    computed = ComputeLineProfiles(SpotListRecord{}, o);
    EXPECT_EQ(computed.points, std::vector<float>(7201, 0.0f));
}

TEST(LineProfiles, ShapesAndFwhmModels) {
    // At the half maximum offset H/2: exp(-2.772 / 4) = 0.50007 for the Gaussian, and
    // 1 / (1 + 0.693) = 0.59067 for the Lorentzian with the same k.
    struct Case {
        float value, want;
    } cases[] = {
        {GaussProfile(0.2f, 100, 0.1f), 50.0074f},
        {LorentzProfile(0.2f, 100, 0.1f), 59.0667f},
        {PseudoVoigtProfile(0.2f, 100, 0.1f, 0.25f), 0.25f * 59.0667f + 0.75f * 50.0074f},
        {BiGaussProfile(0.2f, 100, 0.1f), 0.75f * 50.0074f + 25 * 0.901272f},
        {GaussProfile(0.2f, 100, 0), 100},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.want, 2e-3);
    ProfileOptions o;
    LineProfile computed;
    EXPECT_EQ(LineFwhm(o, 0.4f), 0.2f);
    o.fwhm_mode = 2; // 0.2 at 2 theta = 90: tan theta / tan 45 * 0.2
    EXPECT_NEAR(LineFwhm(o, ThetaAt(90.0f)), 0.2f, 1e-6);
    EXPECT_NEAR(LineFwhm(o, ThetaAt(60.0f)), 0.2f * std::tan(M_PI / 6), 1e-6);
    o.fwhm_mode = 3; // sqrt(0.05 tan^2 + 0.05 tan + 0.05)
    EXPECT_NEAR(LineFwhm(o, ThetaAt(90.0f)), std::sqrt(0.15), 1e-6);
    EXPECT_EQ(ProfileTangent(0.0f), 0.0f);
    EXPECT_NEAR(ProfileTangent(0.7853982f), 1.0f, 1e-6f);
}
