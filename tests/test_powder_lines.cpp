// Powder lines: where reflections land on the Debye-Scherrer film, how lines on one position
// merge and which indices label them, the scaling to per cent and the store's limit.
#include "patterns/powder_lines.h"
#include "support/powder_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace lambro;
using lambro::testing::PowderReflectionsOf;
using lambro::testing::TempWorkdir;

namespace {

Reflection Refl(int h, int k, int l, float theta, int intensity, float d = 2.0f) {
    Reflection r;
    r.h = h, r.k = k, r.l = l;
    r.theta = theta;
    r.rel_intensity = intensity;
    r.d = d;
    return r;
}

PowderLines LinesOf(const ReflectionList& list, bool symmetric = true) {
    return ComputePowderLines(list, ExperimentSettings{}, symmetric);
}

} // namespace

TEST(PowderLines, DefaultCameraPlacesLinesOnTheFilm) {
    ExperimentSettings settings;
    EXPECT_FLOAT_EQ(CameraRadius(settings), 95.5f);
    struct Case {
        float theta;
        int p, side;
    } cases[] = {
        {0.7853981635f, 150, FrontSide}, // 2 theta = 90 degrees, exactly the front limit
        {std::nextafter(0.7853981635f, 1.0f), 150, BackSide}, // just beyond: a back line
        {0.2617994f, 50, FrontSide},                          // 30 degrees: Round(50.0037)
        {1.2f, 71, BackSide},       // Round((3.141592654 - 2.4) * 95.5) = Round(70.82)
        {1.5707963f, 0, BackSide},  // 180 degrees: on the entry hole
        {0.0052356f, 1, FrontSide}, // Round(0.99999) at 0.6 degrees
    };
    for (const Case& c : cases) {
        PowderLines powder = LinesOf({Refl(1, 0, 0, c.theta, 40)});
        ASSERT_EQ(powder.lines.spots.size(), 1u) << c.theta;
        EXPECT_EQ(powder.lines.spots[0].x, c.p) << c.theta;
        EXPECT_EQ(powder.lines.spots[0].y, c.side) << c.theta;
        EXPECT_EQ(powder.lines.spots[0].intensity, 100) << c.theta; // the only line is 100 %
    }
}

TEST(PowderLines, HolesOfBothMountings) {
    FilmHoles symmetric = PowderFilmHoles(true);
    EXPECT_EQ(symmetric.side[FrontSide].x, 300);
    EXPECT_EQ(symmetric.side[BackSide].x, 0);
    EXPECT_EQ(symmetric.side[SecondBackSide].x, 600);
    FilmHoles straumanis = PowderFilmHoles(false);
    EXPECT_FALSE(straumanis.symmetric);
    EXPECT_EQ(straumanis.side[FrontSide].x, 150);
    EXPECT_EQ(straumanis.side[BackSide].x, 450);
    for (int side : {FrontSide, BackSide}) {
        EXPECT_EQ(symmetric.side[side].y, 38);
        EXPECT_EQ(straumanis.side[side].y, 38);
    }
    // The computation hands back the holes of the mounting it was asked for.
    EXPECT_EQ(LinesOf({Refl(1, 1, 1, 0.3f, 10)}, false).holes.side[BackSide].x, 450);
    EXPECT_EQ(LinesOf({Refl(1, 1, 1, 0.3f, 10)}, true).holes.side[BackSide].x, 0);
}

// Two reflections on one rounded position (0.3 and 0.3001 rad both give p = 57): one line of
// the summed intensity, labelled by the first unless the newcomer has a strictly smaller |h|
// and a sum of squared indices that is not larger.
TEST(PowderLines, ReflectionsOnOnePositionMergeWithTheLabelRule) {
    struct Case {
        int first[3], second[3], label[3];
    } cases[] = {
        {{1, 1, 1}, {0, 0, 2}, {1, 1, 1}},  // |h| smaller but 4 > 3: keeps 111
        {{2, 0, 0}, {0, 0, 2}, {0, 0, 2}},  // |h| smaller and 4 <= 4: takes 002
        {{2, 0, 0}, {1, 1, 1}, {1, 1, 1}},  // 1 < 2 and 3 <= 4
        {{-2, 0, 0}, {1, 0, 0}, {1, 0, 0}}, // |h| compares magnitudes
        {{1, 0, 0}, {-1, 0, 0}, {1, 0, 0}}, // equal |h| is not smaller
        {{0, 2, 0}, {0, 0, 2}, {0, 2, 0}},  // h = 0 on both
        {{2, 2, 0}, {1, 1, 3}, {2, 2, 0}},  // 11 > 8
        {{3, 0, 0}, {2, 2, 1}, {2, 2, 1}},  // 9 <= 9
    };
    for (const Case& c : cases) {
        PowderLines powder =
            LinesOf({Refl(c.first[0], c.first[1], c.first[2], 0.3f, 30, 1.0f),
                     Refl(c.second[0], c.second[1], c.second[2], 0.3001f, 50, 2.0f)});
        ASSERT_EQ(powder.lines.spots.size(), 1u);
        const Spot& s = powder.lines.spots[0];
        EXPECT_EQ(s.x, 57);
        EXPECT_EQ(s.h, c.label[0]);
        EXPECT_EQ(s.k, c.label[1]);
        EXPECT_EQ(s.l, c.label[2]);
        const bool relabelled = s.h == c.second[0] && s.k == c.second[1] && s.l == c.second[2];
        EXPECT_EQ(s.d, relabelled ? 2.0f : 1.0f) << "d and theta go with the label";
        EXPECT_EQ(s.theta, relabelled ? 0.3001f : 0.3f);
        EXPECT_EQ(s.intensity, 100); // 30 + 50 is the maximum
    }
}

TEST(PowderLines, SidesAndPositionsKeepLinesApart) {
    // p = 57 on both sides: two lines; zero intensity: no line at all.
    float back = (3.141592654f - 57.0f / 95.5f) / 2.0f;
    PowderLines powder = LinesOf({Refl(1, 0, 0, 0.3f, 20), Refl(2, 0, 0, back, 80),
                                  Refl(3, 0, 0, 0.31f, 0), Refl(4, 0, 0, 0.35f, 40)});
    ASSERT_EQ(powder.lines.spots.size(), 3u);
    EXPECT_EQ(powder.lines.spots[0].x, 57);
    EXPECT_EQ(powder.lines.spots[1].x, 57);
    EXPECT_EQ(powder.lines.spots[1].y, BackSide);
    // Per cent of the strongest: 20 / 80 -> 25, 40 / 80 -> 50.
    EXPECT_EQ(powder.lines.spots[0].intensity, 25);
    EXPECT_EQ(powder.lines.spots[1].intensity, 100);
    EXPECT_EQ(powder.lines.spots[2].h, 4);
    EXPECT_EQ(powder.lines.spots[2].intensity, 50);
}

TEST(PowderLines, WeakLineScalesToZeroPercent) {
    // Three reflections of 100 on one position make 300; a line of 1 is 0.33 % -> 0, and
    // one of 3 is exactly 1 %. A half per cent rounds to even: 3 of 600 -> 0.
    PowderLines powder =
        LinesOf({Refl(1, 1, 1, 0.3f, 100), Refl(1, 1, 1, 0.3f, 100), Refl(1, 1, 1, 0.3f, 100),
                 Refl(2, 0, 0, 0.5f, 1), Refl(2, 2, 0, 0.6f, 3)});
    ASSERT_EQ(powder.lines.spots.size(), 3u);
    EXPECT_EQ(powder.lines.spots[0].intensity, 100);
    EXPECT_EQ(powder.lines.spots[1].intensity, 0);
    EXPECT_EQ(powder.lines.spots[2].intensity, 1);
    PowderLines half =
        LinesOf({Refl(1, 1, 1, 0.3f, 100), Refl(1, 1, 1, 0.3f, 100), Refl(1, 1, 1, 0.3f, 100),
                 Refl(1, 1, 1, 0.3f, 100), Refl(1, 1, 1, 0.3f, 100), Refl(1, 1, 1, 0.3f, 100),
                 Refl(2, 0, 0, 0.5f, 3), Refl(2, 2, 0, 0.6f, 9)});
    EXPECT_EQ(half.lines.spots[1].intensity, 0); // 0.5 -> 0
    EXPECT_EQ(half.lines.spots[2].intensity, 2); // 1.5 -> 2
}

TEST(PowderLines, BeyondFifteenHundredLinesNothingIsStored) {
    // A camera of 10 m puts 1600 reflections on 1600 positions.
    ExperimentSettings settings;
    settings.debye_fsd = 10000.0f;
    ReflectionList list;
    for (int i = 0; i < 1600; ++i) list.push_back(Refl(i % 7, 1, 0, 0.0001f * (i + 1), 10));
    list.push_back(Refl(9, 9, 9, 0.0001f * 1601, 100)); // the strongest, not stored
    PowderLines powder = ComputePowderLines(list, settings, true);
    ASSERT_EQ(powder.lines.spots.size(), 1500u);
    EXPECT_EQ(powder.lines.full_message, "> 1500 reflections! Too much for me!");
    std::set<int> positions;
    for (const Spot& s : powder.lines.spots) positions.insert(s.x);
    EXPECT_EQ(positions.size(), 1500u);
    EXPECT_EQ(powder.lines.spots.back().x,
              static_cast<int>(std::nearbyint(2.0f * 0.0001f * 1500 * CameraRadius(settings))));
    EXPECT_EQ(powder.lines.spots[0].intensity, 100); // 10 of a maximum of 10
    // A reflection on a stored position still merges into it.
    list.push_back(Refl(0, 0, 1, 0.0001f, 30));
    PowderLines merged = ComputePowderLines(list, settings, true);
    EXPECT_EQ(merged.lines.spots[0].intensity, 100); // 40 is the maximum now
    EXPECT_EQ(merged.lines.spots[1].intensity, 25);
}

TEST(PowderLines, RockSaltLinesStandAtTheirBraggAngles) {
    TempWorkdir dir;
    ReflectionList list = PowderReflectionsOf(dir, "nacl.cel");
    ASSERT_FALSE(list.empty());
    PowderLines powder = LinesOf(list);
    const double lambda = (2 * 1.540562 + 1.54439) / 3;
    const double a = 5.6402;
    // Every line is labelled by a reflection of its own family, lies where Bragg's law puts
    // it, and the families that coincide on the film differ by less than half a pixel.
    int strongest = 0;
    for (const Spot& s : powder.lines.spots) {
        const double d = a / std::sqrt(double(s.h * s.h + s.k * s.k + s.l * s.l));
        const double twoTheta = 2 * std::asin(lambda / (2 * d)) * 180 / M_PI;
        EXPECT_NEAR(LineTwoTheta(s), twoTheta, 0.01) << s.h << s.k << s.l;
        EXPECT_NEAR(s.d, d, 1e-3);
        const double p =
            twoTheta <= 90 ? twoTheta * M_PI / 180 * 95.5 : (180 - twoTheta) * M_PI / 180 * 95.5;
        EXPECT_NEAR(s.x, p, 0.51) << s.h << s.k << s.l;
        EXPECT_EQ(s.y, twoTheta <= 90 ? FrontSide : BackSide);
        if (s.intensity == 100) strongest = s.h * s.h + s.k * s.k + s.l * s.l;
    }
    EXPECT_EQ(strongest, 4); // the 200 line
}
