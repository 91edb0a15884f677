// The photographs of one reciprocal-lattice layer: the precession photograph as an undistorted
// net, the Weissenberg photograph spread by rotation angle and Bragg angle, their reference
// direction, the full store, and their drawings on the film and the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "diffraction/diffraction_method.h"
#include "patterns/layer_patterns.h"
#include "patterns/spot_drawing.h"
#include "support/crystal_fixtures.h"
#include "support/lattice_reference.h"
#include "support/pattern_fixtures.h"

namespace lambro {
namespace {

using testing::Cell;
using testing::CountColour;
using testing::MakeReflection;
using testing::PageCapture;

const CrystalStructure Orthorhombic = Cell(4.0f, 5.0f, 6.0f, 90, 90, 90);
constexpr double PiD = 3.14159265358979;

// Bragg angle of a reflection for copper radiation (0 when it does not diffract).
float CopperTheta(const Reflection& r) {
    const double s = 1.5418 / (2 * r.d);
    return s < 1 ? static_cast<float>(std::asin(s)) : 0.0f;
}

// The zero layer about an axis: the triples with index `axis` zero, |indices| <= 3.
ReflectionList ZeroLayer(int axis) {
    ReflectionList list;
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) {
            if (!i && !j) continue;
            int hkl[3];
            hkl[axis] = 0;
            hkl[(axis + 1) % 3] = i;
            hkl[(axis + 2) % 3] = j;
            Reflection r = MakeReflection(Orthorhombic, hkl[0], hkl[1], hkl[2]);
            r.theta = CopperTheta(r);
            list.push_back(r);
        }
    return list;
}

ExperimentSettings Camera(const std::string& orientation) {
    ExperimentSettings s;
    s.prec_orient_s = orientation;
    s.weiss_orient_s = orientation;
    s.prec_fsd = 30;  // D = 100 pixels per reciprocal Angstrom
    s.weiss_fsd = 60; // F = 84.9 pixels per radian
    return s;
}

double PixelsPerRadian(const ExperimentSettings& s) {
    return s.weiss_fsd / 2.0 / 1.178 / 10.0 * s.centimeter;
}

PatternOptions Zoom(float zoom, bool mirror = false) {
    PatternOptions o;
    o.PatternZoom = zoom;
    o.MirrorPattern = mirror;
    return o;
}

// ---------------------------------------------------------------------------------------
// Precession
// ---------------------------------------------------------------------------------------

// "0 0 1" puts c on the camera axis: the hk0 layer is the undistorted net with spacings
// D S / a across and D S / b up, mirrored left-right on request; intensities as listed.
TEST(PrecessionPattern, LayerIsTheUndistortedNet) {
    ReflectionList list;
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k)
            if (h || k)
                list.push_back(MakeReflection(Orthorhombic, h, k, 0, 10 * (h + 4), 0.1f * k));
    const double step = 100.0 * 1.5;
    for (bool mirror : {false, true}) {
        PrecessionPattern p =
            ComputePrecessionPattern(Orthorhombic, list, Camera("0 0 1"), Zoom(1.5f, mirror));
        ASSERT_EQ(p.spots.spots.size(), list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Reflection& r = list[i];
            const Spot& s = p.spots.spots[i];
            SCOPED_TRACE(::testing::Message() << r.h << " " << r.k << " mirror " << mirror);
            EXPECT_LE(std::fabs(s.x - (300 + (mirror ? -1 : 1) * r.h * step / 4.0)), 0.5001);
            EXPECT_LE(std::fabs(s.y - (200 - r.k * step / 5.0)), 0.5001);
            EXPECT_EQ(s.intensity, r.rel_intensity);
            EXPECT_EQ(s.h, r.h);
            EXPECT_FLOAT_EQ(s.d, r.d);
            EXPECT_FLOAT_EQ(s.theta, r.theta);
        }
    }
}

const CrystalStructure Quartz = Cell(4.916f, 4.916f, 5.4054f, 90, 90, 120);
const CrystalStructure Monoclinic = Cell(5.6f, 7.9f, 6.3f, 90, 104.5f, 90);
const CrystalStructure Triclinic = Cell(5.1f, 6.2f, 7.3f, 81.2f, 95.4f, 103.7f);

// The layer L across the lattice row [u v w]: the triples with h u + k v + l w = L and
// |indices| <= 3.
ReflectionList LayerAcross(const CrystalStructure& cell, int u, int v, int w, int layer) {
    ReflectionList list;
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k)
            for (int l = -3; l <= 3; ++l)
                if ((h || k || l) && h * u + k * v + l * w == layer)
                    list.push_back(MakeReflection(cell, h, k, l));
    return list;
}

// The precession photograph is the layer itself, scaled by D S: each spot lies
// sqrt(1/d^2 - (L / |t|)^2) D S from the centre (t = u a + v b + w c, the row the camera
// axis runs along), and two spots lie |g1 - g2| D S apart, against the lattice built in
// double precision. For "1 0 0" on quartz the old camera axis a* tilted the 0kl layer by 30
// degrees: 010 lay at 102 pixels instead of 117.
TEST(PrecessionPattern, LayersLieFlatOnTheFilmForEveryCell) {
    const struct {
        const CrystalStructure* cell;
        const char* name;
        const char* orientation;
        int u, v, w, layer;
    } cases[] = {
        {&Quartz, "quartz", "1 0 0", 1, 0, 0, 0},
        {&Quartz, "quartz", "0 0 1", 0, 0, 1, 0},
        {&Quartz, "quartz", "0 1 0", 0, 1, 0, 1},
        {&Monoclinic, "monoclinic", "1 0 0", 1, 0, 0, 0},
        {&Monoclinic, "monoclinic", "-1 0 0", -1, 0, 0, 0},
        {&Monoclinic, "monoclinic", "1 0 0", 1, 0, 0, 1},
        {&Monoclinic, "monoclinic", "0 0 1", 0, 0, 1, 0},
        {&Triclinic, "triclinic", "0 1 0", 0, 1, 0, 0},
        {&Triclinic, "triclinic", "2 0 0", 1, 0, 0, -1},
        {&Triclinic, "triclinic", "[1 1 0]", 1, 1, 0, 0},
        {&Triclinic, "triclinic", "[1 -1 1]", 1, -1, 1, 1},
    };
    const double scale = 100.0 * 5; // D = 100 pixels per reciprocal Angstrom, zoom 5
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << c.orientation << " L " << c.layer);
        const ReflectionList list = LayerAcross(*c.cell, c.u, c.v, c.w, c.layer);
        const PrecessionPattern p =
            ComputePrecessionPattern(*c.cell, list, Camera(c.orientation), Zoom(5));
        ASSERT_EQ(p.spots.spots.size(), list.size());
        const testing::ReferenceLattice lattice = testing::ReferenceLatticeOf(*c.cell);
        const double height = c.layer / testing::Norm(lattice.Direction(c.u, c.v, c.w));
        std::vector<testing::Vec> g;
        for (const Reflection& r : list) g.push_back(lattice.Reciprocal(r.h, r.k, r.l));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Spot& s = p.spots.spots[i];
            const double radius = std::sqrt(testing::DotOf(g[i], g[i]) - height * height);
            EXPECT_NEAR(std::hypot(s.x - 300, s.y - 200), radius * scale, 1.0)
                << list[i].h << " " << list[i].k << " " << list[i].l;
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                const Spot& t = p.spots.spots[j];
                const double apart = testing::Norm(testing::Add(g[i], testing::Scale(-1, g[j])));
                ASSERT_NEAR(std::hypot(s.x - t.x, s.y - t.y), apart * scale, 1.5)
                    << list[i].h << " " << list[i].k << " " << list[i].l << " to " << list[j].h
                    << " " << list[j].k << " " << list[j].l;
            }
        }
    }
}

// Quartz along c: the hk0 layer is the hexagonal net, its six nearest spots D S / (a sin 60)
// from the centre and 60 degrees apart.
TEST(PrecessionPattern, QuartzAlongCIsTheHexagonalNet) {
    const float zoom = 5.0f;
    const double spacing = 100.0 * zoom / (4.916 * std::sin(PiD / 3));
    ReflectionList list;
    const int nearest[6][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};
    for (const auto& hk : nearest) list.push_back(MakeReflection(Quartz, hk[0], hk[1], 0));
    const PrecessionPattern p = ComputePrecessionPattern(Quartz, list, Camera("0 0 1"), Zoom(zoom));
    ASSERT_EQ(p.spots.spots.size(), 6u);
    std::vector<double> angles;
    for (const Spot& s : p.spots.spots) {
        EXPECT_NEAR(std::hypot(s.x - 300, s.y - 200), spacing, 1.0) << s.h << " " << s.k;
        angles.push_back(std::atan2(200 - s.y, s.x - 300) * 180 / PiD);
    }
    for (std::size_t i = 0; i < 6; ++i) {
        double step = std::fabs(angles[(i + 1) % 6] - angles[i]);
        if (step > 180) step = 360 - step;
        EXPECT_NEAR(step, 60, 0.7) << i; // a pixel of rounding at 117 pixels: 0.5 degrees
    }
}

// For a cubic crystal the normal of the plane (1 1 1) is the direction 1 1 1: both texts
// take the same zero layer and draw it at the same places within a pixel.
TEST(PrecessionPattern, PlaneNormalOfACubicCrystalIsItsCartesianTriple) {
    const LoadedStructure nacl = testing::LoadCellText("CELL   5.64  5.64  5.64  90  90  90\r\n"
                                                       "NATOM  2\r\n"
                                                       "Na    11  0    0    0    0.5\r\n"
                                                       "Cl    17  0.5  0.5  0.5  0.5\r\n"
                                                       "RGNR   225\r\n");
    for (const char* normal : {"(1 1 1)", "(1 -1 0)", "(2 0 1)"}) {
        std::string cartesian = std::string(normal).substr(1);
        cartesian.pop_back();
        SCOPED_TRACE(normal);
        const ExperimentSettings a = Camera(normal), b = Camera(cartesian);
        const ReflectionList listA = testing::ReflectionsOf(nacl, PrecessionMethod, a);
        const ReflectionList listB = testing::ReflectionsOf(nacl, PrecessionMethod, b);
        ASSERT_EQ(listA.size(), listB.size());
        EXPECT_GE(listA.size(), 6u);
        const PrecessionPattern p = ComputePrecessionPattern(nacl.structure, listA, a, Zoom(2));
        const PrecessionPattern q = ComputePrecessionPattern(nacl.structure, listB, b, Zoom(2));
        for (std::size_t i = 0; i < listA.size(); ++i) {
            const Spot &s = p.spots.spots[i], &t = q.spots.spots[i];
            EXPECT_EQ(std::make_tuple(s.h, s.k, s.l), std::make_tuple(t.h, t.k, t.l));
            EXPECT_LE(std::abs(s.x - t.x), 1);
            EXPECT_LE(std::abs(s.y - t.y), 1);
        }
    }
}

// Every reflection gives a spot, without merging or bounds; the 1500th fills the store and
// sets its message, and later ones are not stored.
TEST(PrecessionPattern, StoreHoldsFifteenHundredSpots) {
    ReflectionList list(1600, MakeReflection(Orthorhombic, 1, 1, 0));
    list[1].h = 30; // far off the film: stored all the same
    PrecessionPattern p = ComputePrecessionPattern(Orthorhombic, list, Camera("0 0 1"), Zoom(1));
    EXPECT_EQ(p.spots.spots.size(), 1500u);
    EXPECT_EQ(p.spots.spots[1].x, 300 + 750);
    EXPECT_EQ(p.spots.full_message, "More than 1500 reflections! Too much for me!");
    list.resize(1499);
    EXPECT_EQ(
        ComputePrecessionPattern(Orthorhombic, list, Camera("0 0 1"), Zoom(1)).spots.full_message,
        "");
}

TEST(PrecessionPattern, DrawingOnFilmAndPage) {
    PrecessionPattern p;
    p.spots.spots = {Spot{300, 200, 0, 0, 1, 100, 6, 0}, Spot{337, 180, 1, 1, 0, 30, 3, 0.2f}};
    ExperimentSettings settings;
    PatternOptions options;
    options.PsWithIndices = false;
    Canvas canvas = MakeCanvas(ScreenWidth, ScreenHeight);
    PageCapture page;
    DrawPrecessionPattern(p, options, settings, canvas, page.ps);
    EXPECT_EQ(page.Take(), (std::vector<std::string>{"300.000 200.000  6.000  0.000 fdisc",
                                                     "337.000 220.000  2.000  0.000 fdisc"}));
    EXPECT_EQ(PixelAt(canvas, FilmLeft + 306, FilmTop + 200), 15);
    EXPECT_EQ(PixelAt(canvas, FilmLeft + 307, FilmTop + 200), 0);
    EXPECT_EQ(PixelAt(canvas, FilmLeft + 339, FilmTop + 180), 15);
    EXPECT_EQ(canvas.viewport.x1, FilmLeft);
    EXPECT_EQ(canvas.viewport.y2, FilmTop + FilmHeight - 1);
}

// ---------------------------------------------------------------------------------------
// Weissenberg
// ---------------------------------------------------------------------------------------

// Rock salt about any axis: the reference direction A = (1, 0, 0) with the half turn from
// the sign of n_y gives every reflection of the zero layer a spot of its own, and the
// rotation angles omega + phi0 = (x1 - 50) / (F S) - theta fill all four quarter turns.
TEST(WeissenbergPattern, RockSaltZeroLayerSpreadsOverTheWholeFilm) {
    const LoadedStructure nacl = testing::LoadCellText("CELL   5.64  5.64  5.64  90  90  90\r\n"
                                                       "NATOM  2\r\n"
                                                       "Na    11  0    0    0    0.5\r\n"
                                                       "Cl    17  0.5  0.5  0.5  0.5\r\n"
                                                       "RGNR   225\r\n");
    for (const char* orientation :
         {"1 0 0", "0 1 0", "0 0 1", "0 -2 0", "1 1 0", "1 1 1", "[0 1 1]", "[1 1 1]", "(1 1 1)"}) {
        SCOPED_TRACE(orientation);
        ExperimentSettings settings = Camera(orientation);
        const ReflectionList list = testing::ReflectionsOf(nacl, WeissenbergMethod, settings);
        ASSERT_GE(list.size(), 12u);
        const WeissenbergPattern p =
            ComputeWeissenbergPattern(nacl.structure, list, settings, Zoom(1));
        ASSERT_EQ(p.spots.spots.size(), list.size());
        const double fs = PixelsPerRadian(settings);
        std::set<std::pair<int, int>> firsts;
        std::set<int> quarters;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Spot& s = p.spots.spots[i];
            firsts.insert({s.x, s.y});
            const double angle = (s.x - 50) / fs - list[i].theta;
            quarters.insert(std::clamp(static_cast<int>(std::floor(angle / (PiD / 2))), 0, 3));
        }
        EXPECT_EQ(firsts.size(), list.size());
        EXPECT_EQ(quarters.size(), 4u);
    }
}

// The zero layer spreads over the rotation angle omega about each axis, "0 1 0" as well as
// "0 0 1" and "1 0 0". Omega is read back from the two spots of each reflection:
// x1 - x2 = (2 omega - pi + 2 theta) F S.
TEST(WeissenbergPattern, ZeroLayerSpreadsOverTheRotationAngleAboutEachAxis) {
    const struct {
        const char* orientation;
        int axis;
    } cases[] = {{"1 0 0", 0}, {"0 1 0", 1}, {"0 0 1", 2}};
    for (const auto& c : cases) {
        ExperimentSettings settings = Camera(c.orientation);
        ReflectionList list = ZeroLayer(c.axis);
        WeissenbergPattern p = ComputeWeissenbergPattern(Orthorhombic, list, settings, Zoom(1));
        ASSERT_EQ(p.spots.spots.size(), list.size());
        ASSERT_EQ(p.second_spots.size(), list.size());
        const double fs = PixelsPerRadian(settings);
        std::set<int> distinct;
        double low = 10, high = -10;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const double omega =
                ((p.spots.spots[i].x - p.second_spots[i].x) / fs + PiD - 2 * list[i].theta) / 2;
            low = std::min(low, omega);
            high = std::max(high, omega);
            distinct.insert(static_cast<int>(std::lround(omega * 20)));
        }
        EXPECT_GT(high - low, 2.5) << c.orientation;
        EXPECT_GE(distinct.size(), 12u) << c.orientation;
    }
}

// Spots at (50 + (omega + phi0 + theta) F S, 200 - 2 theta F S) and
// (50 + (pi - omega + phi0 - theta) F S, 200 + 2 theta F S): with theta = 0 both lie on
// the centre line; a normal pointing to -y adds pi (phi0); the mirror does nothing.
TEST(WeissenbergPattern, SpotsByRotationAngleAndBraggAngle) {
    ExperimentSettings settings = Camera("0 0 1");
    const double fs = PixelsPerRadian(settings) * 1.25;
    for (float theta : {0.0f, 0.3f}) {
        for (int k : {1, -1}) {
            ReflectionList list = {MakeReflection(Orthorhombic, 2, k, 0, 40, theta)};
            SCOPED_TRACE(::testing::Message() << "theta " << theta << " k " << k);
            const double omega = std::acos(0.5 / std::hypot(0.5, 0.2)); // n_x of 2 k 0
            const double phi0 = k < 0 ? PiD : 0;
            WeissenbergPattern plain =
                ComputeWeissenbergPattern(Orthorhombic, list, settings, Zoom(1.25f));
            WeissenbergPattern mirrored =
                ComputeWeissenbergPattern(Orthorhombic, list, settings, Zoom(1.25f, true));
            const Spot& first = plain.spots.spots.at(0);
            const Spot& second = plain.second_spots.at(0);
            EXPECT_NEAR(first.x, 50 + (omega + phi0 + theta) * fs, 0.5001);
            EXPECT_NEAR(first.y, 200 - 2 * theta * fs, 0.5001);
            EXPECT_NEAR(second.x, 50 + (PiD - omega + phi0 - theta) * fs, 0.5001);
            EXPECT_NEAR(second.y, 200 + 2 * theta * fs, 0.5001);
            if (theta == 0) {
                EXPECT_EQ(first.y, 200);
                EXPECT_EQ(second.y, 200);
            }
            EXPECT_EQ(std::make_tuple(second.h, second.k, second.l, second.intensity),
                      std::make_tuple(2, k, 0, 40));
            EXPECT_EQ(plain.first_pixels.at(0).x, first.x);
            EXPECT_EQ(plain.first_pixels.at(0).y, first.y);
            EXPECT_EQ(plain.first_pixels.at(0).colour, 1);
            EXPECT_EQ(mirrored.spots.spots.at(0).x, first.x);
            EXPECT_EQ(mirrored.second_spots.at(0).x, second.x);
        }
    }
}

// The pair h k 0 and h -k 0 differ only in the sign of n_y: the second lies pi F S further
// right, at the same height.
TEST(WeissenbergPattern, NormalsTowardsMinusYAreShiftedByHalfATurn) {
    ExperimentSettings settings = Camera("0 0 1");
    const double shift = PiD * PixelsPerRadian(settings) * 0.8;
    for (int h = -3; h <= 3; ++h)
        for (int k = 1; k <= 3; ++k) {
            ReflectionList list = {MakeReflection(Orthorhombic, h, k, 0),
                                   MakeReflection(Orthorhombic, h, -k, 0)};
            list[0].theta = list[1].theta = CopperTheta(list[0]);
            WeissenbergPattern p =
                ComputeWeissenbergPattern(Orthorhombic, list, settings, Zoom(0.8f));
            const auto& s = p.spots.spots;
            EXPECT_NEAR(s[1].x - s[0].x, shift, 1.0) << h << " " << k;
            EXPECT_EQ(s[1].y, s[0].y);
            EXPECT_NEAR(p.second_spots[1].x - p.second_spots[0].x, shift, 1.0) << h << " " << k;
        }
}

// Beyond 1500 reflections the first spots are no longer stored; every reflection still has
// its second spot and its blue pixel.
TEST(WeissenbergPattern, FullStoreKeepsSecondSpotsAndPixels) {
    ReflectionList list(1600, MakeReflection(Orthorhombic, 1, 2, 0, 50, 0.2f));
    WeissenbergPattern p = ComputeWeissenbergPattern(Orthorhombic, list, Camera("0 0 1"), Zoom(1));
    EXPECT_EQ(p.spots.spots.size(), 1500u);
    EXPECT_EQ(p.second_spots.size(), 1600u);
    EXPECT_EQ(p.first_pixels.size(), 1600u);
    EXPECT_EQ(p.spots.full_message, "More than 1500 reflections! Too much for me!");
}

// The axis, then per reflection its second spot and the blue pixel of its first, then the
// first spots; the page gets the axis line and the discs in that order.
TEST(WeissenbergPattern, DrawingOnFilmAndPage) {
    ExperimentSettings settings = Camera("0 0 1");
    settings.with_intensity = false;
    ReflectionList list = {MakeReflection(Orthorhombic, 2, 1, 0, 70, 0.25f)};
    WeissenbergPattern p = ComputeWeissenbergPattern(Orthorhombic, list, settings, Zoom(1));
    EXPECT_NEAR(p.axis_end, 50 + PiD * PixelsPerRadian(settings), 0.5001);
    EXPECT_FLOAT_EQ(p.page_axis_end, 560.0f);
    // A reflection beyond the store: its blue pixel stays uncovered.
    p.second_spots.push_back(Spot{400, 300, 3, 1, 0, 20, 1, 0.1f});
    p.first_pixels.push_back({420, 100, 1, false});
    const Spot first = p.spots.spots.at(0), second = p.second_spots.at(0);

    Canvas canvas = MakeCanvas(ScreenWidth, ScreenHeight);
    PageCapture page;
    PatternOptions options;
    options.PsWithIndices = true;
    DrawWeissenbergPattern(p, options, settings, canvas, page.ps);
    auto disc = [](const Spot& s) {
        return PsNumber(s.x, 6, 3) + " " + PsNumber(400 - s.y, 6, 3) + "  0.500  0.000 fdisc";
    };
    // A label starts beside its disc (radius 0.5 here), not at its centre.
    auto label = [](const Spot& s, const std::string& text) {
        const float x = s.x, y = 400.0f - s.y;
        return std::vector<std::string>{"1.00 setgray",
                                        "gsave",
                                        PsNumber(x + 1.2f, 6, 3) + " " + PsNumber(y - 0.3f, 6, 3) +
                                            " moveto (" + text + ") show",
                                        "grestore",
                                        "0.00 setgray",
                                        "gsave",
                                        PsNumber(x + 1.5f, 6, 3) + " " + PsNumber(y, 6, 3) +
                                            " moveto (" + text + ") show",
                                        "grestore"};
    };
    std::vector<std::string> expected = {"  50  200  560  200 1.0 0.900  doline", disc(second)};
    for (const auto& l : label(second, "2 1 0 ")) expected.push_back(l);
    expected.push_back("400.000 100.000  0.500  0.000 fdisc");
    for (const auto& l : label(p.second_spots[1], "3 1 0 ")) expected.push_back(l);
    expected.push_back(disc(first));
    for (const auto& l : label(first, "2 1 0 ")) expected.push_back(l);
    EXPECT_EQ(page.Take(), expected);

    EXPECT_EQ(GetPixel(canvas, 50, 200), 4);
    EXPECT_EQ(GetPixel(canvas, p.axis_end, 200), 4);
    EXPECT_EQ(GetPixel(canvas, p.axis_end + 1, 200), 0);
    EXPECT_EQ(GetPixel(canvas, first.x, first.y), 15); // the first spot covers its pixel
    EXPECT_EQ(GetPixel(canvas, second.x, second.y), 15);
    EXPECT_EQ(GetPixel(canvas, 420, 100), 1);
    EXPECT_EQ(CountColour(canvas, 15), 3);
}

} // namespace
} // namespace lambro
