// The Laue photograph: spot positions against the diffracted beams meeting the film, the
// film sides, merged harmonics, mirror, marks, the drawing of spots on the film and the page,
// and the pattern ASCII file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "crystal/structure_loader.h"
#include "diffraction/diffraction_method.h"
#include "diffraction/orientation.h"
#include "diffraction/reflections.h"
#include "patterns/laue_pattern.h"
#include "patterns/spot_drawing.h"
#include "support/crystal_fixtures.h"
#include "support/pattern_fixtures.h"
#include "support/temp_workdir.h"

namespace lambro {
namespace {

using testing::Cell;
using testing::CountColour;
using testing::MakeReflection;
using testing::PageCapture;

// Settings under which every reflection on a film's side with a wavelength from 0.124 A
// (100 kV) to the longest cell edge is recorded: the d window holds every spacing.
ExperimentSettings OpenSettings(const std::string& orientation) {
    ExperimentSettings s;
    s.laue_orient_s = orientation;
    s.voltage = 100;
    s.theta_or_d = 1;
    s.d_min = 0;
    s.d_max = 100;
    s.f_min = 0;
    s.laue_fsd = 30; // D = 3 cm = 100 pixels
    return s;
}

PatternOptions Geometry(bool transmission, float zoom = 1.0f, bool mirror = false) {
    PatternOptions o;
    o.LaueTransmission = transmission;
    o.PatternZoom = zoom;
    o.MirrorPattern = mirror;
    return o;
}

// The plane normal of a reflection on the beam frame, in double precision.
struct Normal {
    double x, y, z;
};
Normal BeamNormal(const CrystalStructure& cell, const std::string& orientation, int h, int k,
                  int l) {
    const Matrix3 rec = BuildCellMatrices(cell).reciprocal;
    const Matrix3 r = OrientationOfText(orientation);
    double g[3], n[3];
    for (int i = 0; i < 3; ++i)
        g[i] = double(rec.m[i][0]) * h + double(rec.m[i][1]) * k + double(rec.m[i][2]) * l;
    for (int i = 0; i < 3; ++i)
        n[i] = double(r.m[i][0]) * g[0] + double(r.m[i][1]) * g[1] + double(r.m[i][2]) * g[2];
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return {n[0] / len, n[1] / len, n[2] / len};
}

const CrystalStructure Cubic = Cell(5.0f, 5.0f, 5.0f, 90, 90, 90);
const CrystalStructure Triclinic = Cell(4.1f, 5.3f, 6.7f, 75, 85, 100);

// ---------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------

// Each spot lies where the diffracted beam k' = k - 2 (k.n) n meets the film at distance
// D (beam along +z; transmission film behind the crystal, back-reflection film before it),
// scaled by the zoom, on the side of +n across the beam (the picture's sign convention).
TEST(LaueGeometry, SpotsLieWhereTheDiffractedBeamsMeetTheFilm) {
    const std::string orientation = "1 2 3";
    const float zoom = 1.5f;
    for (const CrystalStructure* cell : {&Cubic, &Triclinic}) {
        for (bool transmission : {true, false}) {
            int checked = 0;
            for (int h = -4; h <= 4; ++h)
                for (int k = -4; k <= 4; ++k)
                    for (int l = -4; l <= 4; ++l) {
                        if (h == 0 && k == 0 && l == 0) continue;
                        SCOPED_TRACE(::testing::Message()
                                     << (cell == &Cubic ? "cubic " : "triclinic ") << h << " " << k
                                     << " " << l << (transmission ? " T" : " B"));
                        ReflectionList list = {MakeReflection(*cell, h, k, l)};
                        LauePattern p = ComputeLauePattern(*cell, list, OpenSettings(orientation),
                                                           Geometry(transmission, zoom));
                        const Normal n = BeamNormal(*cell, orientation, h, k, l);
                        // The stored angle is the Bragg angle of the plane with the beam.
                        EXPECT_NEAR(list[0].theta, std::asin(n.z), 2e-5);

                        const double kz = 1 - 2 * n.z * n.z; // k'_z
                        const double rho = std::hypot(n.x, n.y);
                        const double distance =
                            100.0 * zoom * std::hypot(2 * n.z * n.x, 2 * n.z * n.y) / std::fabs(kz);
                        const double ex = 300 + distance * n.x / rho;
                        const double ey = 200 - distance * n.y / rho;
                        const double lambda = 2 * n.z * list[0].d;
                        const bool onSide = n.z > 0 && (transmission ? kz > 0 : kz < 0);
                        // Clear of the edges of the store's bounds and the wavelength range.
                        const bool clear = std::fabs(kz) > 0.02 && ex > 2 && ex < 638 && ey > 2 &&
                                           ey < 1498 && lambda > 0.13 && lambda < 6.6;
                        if (!clear) continue;
                        const bool expected = onSide && lambda < (cell == &Cubic ? 5.0 : 6.7);
                        ASSERT_EQ(p.spots.spots.size(), expected ? 1u : 0u);
                        if (!expected) continue;
                        const Spot& s = p.spots.spots[0];
                        const double dx = s.x - 300, dy = 200 - s.y;
                        EXPECT_NEAR(std::hypot(dx, dy), distance, 1.0);
                        // Along (n_x, n_y): positive along it, within a pixel across it.
                        if (distance > 2) {
                            EXPECT_GT(dx * n.x + dy * n.y, 0);
                        }
                        EXPECT_LT(std::fabs(dx * n.y - dy * n.x) / rho, 1.0);
                        EXPECT_EQ(s.intensity, 100);
                        ++checked;
                    }
            EXPECT_GE(checked, 20) << (transmission ? "transmission" : "back reflection");
        }
    }
}

// A plane perpendicular to the beam reflects straight back: "1 0 0" brings a onto the beam,
// so 100 and 300 lie at the centre, marked only in back reflection; 300 is recorded there
// (lambda = 2 a / 3), 100 is not (lambda = 2 a is longer than the longest edge).
TEST(LaueGeometry, PlanesAcrossTheBeamReflectToTheCentreInBackReflectionOnly) {
    ExperimentSettings settings = OpenSettings("1 0 0");
    for (bool transmission : {true, false}) {
        ReflectionList list = {MakeReflection(Cubic, 1, 0, 0, 40),
                               MakeReflection(Cubic, 3, 0, 0, 40)};
        LauePattern p = ComputeLauePattern(Cubic, list, settings, Geometry(transmission));
        EXPECT_NEAR(list[0].theta, 1.570796327f, 1e-6);
        if (transmission) {
            EXPECT_TRUE(p.pixels.empty());
            EXPECT_TRUE(p.spots.spots.empty());
            continue;
        }
        ASSERT_EQ(p.pixels.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p.pixels[i].x, 300);
            EXPECT_EQ(p.pixels[i].y, 200);
        }
        EXPECT_EQ(p.pixels[0].colour, 9);
        EXPECT_TRUE(p.pixels[0].on_page);
        EXPECT_EQ(p.pixels[1].colour, 9);
        EXPECT_EQ(p.pixels[2].colour, 13);
        EXPECT_FALSE(p.pixels[2].on_page);
        ASSERT_EQ(p.spots.spots.size(), 1u);
        const Spot& s = p.spots.spots[0];
        EXPECT_EQ(std::make_tuple(s.x, s.y, s.h, s.k, s.l, s.intensity),
                  std::make_tuple(300, 200, 3, 0, 0, 100));
    }
}

// A plane at 45 degrees to the beam sends its beam along the film (2 theta = 90 degrees):
// the offset runs beyond any film, and nothing is marked, recorded or stored for it.
TEST(LaueGeometry, BeamAlongTheFilmLeavesNothing) {
    for (bool transmission : {true, false}) {
        ReflectionList list = {MakeReflection(Cubic, 1, 0, 1)};
        LauePattern p =
            ComputeLauePattern(Cubic, list, OpenSettings("0 0 1"), Geometry(transmission, 5.0f));
        EXPECT_NEAR(list[0].theta, 0.7853982f, 1e-6);
        EXPECT_TRUE(p.pixels.empty());
        EXPECT_TRUE(p.spots.spots.empty());
    }
}

// The 2-theta window with its default 0 to 180 degrees, |F| and the wavelength range decide
// which reflections are recorded; marks stay.
TEST(LaueGeometry, RecordingNeedsWindowStructureFactorAndWavelength) {
    ExperimentSettings settings = OpenSettings("1 2 3");
    // Find a reflection recorded in transmission under the open settings.
    Reflection chosen;
    bool found = false;
    for (int h = 1; h <= 4 && !found; ++h)
        for (int k = -4; k <= 4 && !found; ++k) {
            ReflectionList list = {MakeReflection(Cubic, h, k, 1)};
            if (ComputeLauePattern(Cubic, list, settings, Geometry(true)).spots.spots.size() == 1 &&
                list[0].theta > 0.2f) {
                chosen = list[0];
                found = true;
            }
        }
    ASSERT_TRUE(found);
    const float twoThetaDegrees = 2 * chosen.theta / 0.01745329f;
    auto recorded = [&](const ExperimentSettings& s) {
        ReflectionList list = {chosen};
        LauePattern p = ComputeLauePattern(Cubic, list, s, Geometry(true));
        EXPECT_EQ(p.pixels.size(), p.spots.spots.size() + 1) << "the mark stays";
        return p.spots.spots.size() == 1;
    };
    ExperimentSettings s = settings;
    s.theta_or_d = 0;
    EXPECT_TRUE(recorded(s));
    s.tt_max = twoThetaDegrees - 0.5f;
    EXPECT_FALSE(recorded(s));
    s = settings;
    s.d_max = chosen.d - 0.01f;
    EXPECT_FALSE(recorded(s));
    s = settings;
    s.f_min = 1.5f; // |F| is 1
    EXPECT_FALSE(recorded(s));
    s = settings;
    s.voltage = static_cast<int>(12.398f / (2 * chosen.d * std::sin(chosen.theta))) + 1;
    EXPECT_TRUE(recorded(s));
    s.voltage -= 2; // the shortest wavelength now lies above this one
    EXPECT_FALSE(recorded(s));
}

// Harmonics fall on one pixel: one spot with the summed intensity, labelled by the lowest
// indices whichever comes first in the list.
TEST(LaueSpots, HarmonicsMergeIntoOneSpotLabelledByTheLowestIndices) {
    const ExperimentSettings settings = OpenSettings("1 2 3");
    // A third spot of intensity 100 elsewhere keeps the maximum, so the merged per cent is
    // the plain sum 30 + 20.
    Reflection other;
    bool found = false;
    for (int l = -3; l <= 3 && !found; ++l) {
        ReflectionList list = {MakeReflection(Cubic, 1, 0, l, 100)};
        if (ComputeLauePattern(Cubic, list, settings, Geometry(true)).spots.spots.size() == 1) {
            other = list[0];
            found = true;
        }
    }
    ASSERT_TRUE(found);
    for (bool lowFirst : {true, false}) {
        ReflectionList list = {MakeReflection(Cubic, 2, 2, 0, 30),
                               MakeReflection(Cubic, 1, 1, 0, 20)};
        if (lowFirst) std::swap(list[0], list[1]);
        list.push_back(other);
        LauePattern p = ComputeLauePattern(Cubic, list, settings, Geometry(true));
        ASSERT_EQ(p.spots.spots.size(), 2u);
        const Spot& s = p.spots.spots[0];
        EXPECT_EQ(std::make_tuple(s.h, s.k, s.l, s.intensity), std::make_tuple(1, 1, 0, 50));
        const Reflection& r110 = lowFirst ? list[0] : list[1];
        EXPECT_FLOAT_EQ(s.d, r110.d);
        EXPECT_FLOAT_EQ(s.theta, r110.theta);
        EXPECT_EQ(p.spots.spots[1].intensity, 100);
        // Both harmonics were recorded on that pixel.
        EXPECT_EQ(std::count_if(p.pixels.begin(), p.pixels.end(),
                                [&](const FilmPixel& f) {
                                    return f.colour == 13 && f.x == s.x && f.y == s.y;
                                }),
                  2);
    }
}

TEST(LaueSpots, MirrorNegatesHorizontalOffsetsOnly) {
    ReflectionList list;
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k)
            for (int l = -3; l <= 3; ++l)
                if (h || k || l) list.push_back(MakeReflection(Triclinic, h, k, l));
    for (bool transmission : {true, false}) {
        ReflectionList a = list, b = list;
        LauePattern plain =
            ComputeLauePattern(Triclinic, a, OpenSettings("1 2 3"), Geometry(transmission));
        LauePattern mirrored = ComputeLauePattern(Triclinic, b, OpenSettings("1 2 3"),
                                                  Geometry(transmission, 1.0f, true));
        ASSERT_GT(plain.spots.spots.size(), 10u);
        std::set<std::tuple<int, int, int, int, int>> expected, actual;
        // Spots whose mirror image stays within the store's bounds (0 <= x < 640).
        for (const Spot& s : plain.spots.spots)
            if (s.x <= 600) expected.insert({600 - s.x, s.y, s.h, s.k, s.l});
        for (const Spot& s : mirrored.spots.spots)
            if (s.x <= 600) actual.insert({s.x, s.y, s.h, s.k, s.l});
        EXPECT_EQ(actual, expected);
    }
}

// A cubic crystal with a along the beam shows the fourfold axis: turned by 90 degrees about
// the centre, every spot meets a spot of the same intensity (within a pixel of rounding).
TEST(LaueSpots, CubicCrystalAlongItsFourfoldAxisGivesAFourfoldPattern) {
    testing::TempWorkdir dir;
    dir.MakeProgramDirectories();
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
    dir.CopyShipped("CELL", "nacl.cel");
    LoadedStructure nacl = LoadStructure("CELL\\nacl.cel");
    ExperimentSettings settings;
    settings.laue_orient_s = "1 0 0";
    settings.f_min = 0;
    CrystalView view{nacl.structure, nacl.cell_atoms, nacl.space_group, nacl.form_factors};
    ReflectionList list = ComputeReflections(view, 1, settings, MethodWavelengths{});
    for (bool transmission : {true, false}) {
        ReflectionList copy = list;
        LauePattern p = ComputeLauePattern(nacl.structure, copy, settings, Geometry(transmission));
        std::map<std::pair<int, int>, int> spots;
        int onFilm = 0;
        for (const Spot& s : p.spots.spots) {
            spots[{s.x, s.y}] = s.intensity;
            onFilm += s.x > 10 && s.x < 590 && s.y > 10 && s.y < 390;
        }
        EXPECT_GT(onFilm, 8) << transmission;
        for (const Spot& s : p.spots.spots) {
            if (std::abs(s.x - 300) > 190 || std::abs(s.y - 200) > 190) continue;
            const int tx = 300 - (s.y - 200), ty = 200 + (s.x - 300);
            bool met = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    auto it = spots.find({tx + dx, ty + dy});
                    met = met || (it != spots.end() && std::abs(it->second - s.intensity) <= 1);
                }
            EXPECT_TRUE(met) << s.h << " " << s.k << " " << s.l << " at " << s.x << "," << s.y;
        }
    }
}

// The spots of a Laue pattern that a turn about the film centre by a quarter or half turn
// (quarters 1 or 2) does not bring within a pixel of a spot of the same intensity (within 1
// per cent); only spots within the region where the turned place is inside the store's
// bounds (|x - 300| <= 200 and |y - 200| <= 200 for a quarter turn, |x - 300| <= 300 and
// 0 <= y <= 400 for a half turn) count.
std::vector<Spot> UnmatchedByTurn(const LauePattern& p, int quarters) {
    std::map<std::pair<int, int>, int> spots;
    for (const Spot& s : p.spots.spots) spots[{s.x, s.y}] = s.intensity;
    std::vector<Spot> unmatched;
    for (const Spot& s : p.spots.spots) {
        const int dx = s.x - 300, dy = s.y - 200;
        const int reachX = quarters == 1 ? 200 : 300;
        if (std::abs(dx) > reachX || std::abs(dy) > 200) continue;
        const int tx = quarters == 1 ? 300 - dy : 300 - dx;
        const int ty = quarters == 1 ? 200 + dx : 200 - dy;
        bool met = false;
        for (int ex = -1; ex <= 1; ++ex)
            for (int ey = -1; ey <= 1; ++ey) {
                auto it = spots.find({tx + ex, ty + ey});
                met = met || (it != spots.end() && std::abs(it->second - s.intensity) <= 1);
            }
        if (!met) unmatched.push_back(s);
    }
    return unmatched;
}

LoadedStructure RockSalt() {
    return testing::LoadCellText("CELL   5.64  5.64  5.64  90  90  90\r\n"
                                 "NATOM  2\r\n"
                                 "Na    11  0    0    0    0.5\r\n"
                                 "Cl    17  0.5  0.5  0.5  0.5\r\n"
                                 "RGNR   225\r\n");
}

LauePattern LaueOf(const LoadedStructure& crystal, const std::string& orientation,
                   bool transmission = true) {
    ExperimentSettings settings;
    settings.laue_orient_s = orientation;
    ReflectionList list = testing::ReflectionsOf(crystal, LaueMethod, settings);
    return ComputeLauePattern(crystal.structure, list, settings, Geometry(transmission));
}

// Rock salt along [100] with the default settings: the four strongest spots of the film
// lie on the corners of a square through the film's top and bottom rows (y = 0 and
// y = 400), and every one of them is stored, so the pattern is fourfold up to the film's
// edges. The three forms of the direction a give one picture for a cubic crystal.
TEST(LaueSpots, RockSaltAlongAStoresTheSpotsOnTheFilmEdges) {
    const LoadedStructure nacl = RockSalt();
    const LauePattern plain = LaueOf(nacl, "1 0 0");
    std::vector<std::pair<int, int>> strongest;
    for (const Spot& s : plain.spots.spots)
        if (s.intensity == 100) strongest.push_back({s.x, s.y});
    std::sort(strongest.begin(), strongest.end());
    EXPECT_EQ(strongest,
              (std::vector<std::pair<int, int>>{{100, 0}, {100, 400}, {500, 0}, {500, 400}}));
    EXPECT_TRUE(UnmatchedByTurn(plain, 1).empty());
    for (const char* text : {"[1 0 0]", "(1 0 0)", "2 0 0"}) {
        const LauePattern p = LaueOf(nacl, text);
        ASSERT_EQ(p.spots.spots.size(), plain.spots.spots.size()) << text;
        for (std::size_t i = 0; i < p.spots.spots.size(); ++i) {
            const Spot &a = p.spots.spots[i], &b = plain.spots.spots[i];
            EXPECT_EQ(std::make_tuple(a.x, a.y, a.h, a.k, a.l, a.intensity),
                      std::make_tuple(b.x, b.y, b.h, b.k, b.l, b.intensity))
                << text;
        }
    }
}

// The spot store takes the film's first row and column (x = 0, y = 0) and nothing beyond
// 639 and 1499.
TEST(LaueSpots, StoreBoundsIncludeTheFilmsFirstRowAndColumn) {
    const struct {
        int x, y;
        bool stored;
    } cases[] = {{0, 0, true},    {639, 1499, true}, {0, 1499, true},  {-1, 10, false},
                 {10, -1, false}, {640, 10, false},  {10, 1500, false}};
    for (const auto& c : cases) {
        SpotListRecord list;
        AddLaueSpot(list, c.x, c.y, 1, 0, 0, 50, 2.0f, 0.3f);
        EXPECT_EQ(list.spots.size(), c.stored ? 1u : 0u) << c.x << "," << c.y;
    }
}

// Quartz along its twofold axis [110] (the direction a + b): turned by half a turn about
// the film centre, every spot meets a spot of the same intensity. The Cartesian triple
// "1 1 0" is no axis of the crystal, and its picture has no such symmetry.
TEST(LaueSpots, QuartzAlongItsTwofoldAxisGivesATwofoldPattern) {
    const LoadedStructure quartz =
        testing::LoadCellText("CELL   4.9160  4.9160  5.4054  90 90 120\r\n"
                              "NATOM  2\r\n"
                              "Si      14  0.5303  0.5303  0\r\n"
                              "O       8  0.8534  0.5865  0.1191\r\n"
                              "RGNR   154\r\n");
    for (bool transmission : {true, false}) {
        SCOPED_TRACE(transmission ? "transmission" : "back reflection");
        const LauePattern axis = LaueOf(quartz, "[1 1 0]", transmission);
        EXPECT_GT(axis.spots.spots.size(), 20u);
        for (const Spot& s : UnmatchedByTurn(axis, 2))
            ADD_FAILURE() << s.h << " " << s.k << " " << s.l << " at " << s.x << "," << s.y;
        const LauePattern cartesian = LaueOf(quartz, "1 1 0", transmission);
        EXPECT_GT(UnmatchedByTurn(cartesian, 2).size(), 5u);
    }
}

// For a cubic crystal the normal of the plane (1 1 1) is the direction 1 1 1: the Laue
// photographs of both texts agree spot for spot within a pixel.
TEST(LaueSpots, PlaneNormalOfACubicCrystalIsItsCartesianTriple) {
    const LoadedStructure nacl = RockSalt();
    for (const char* normal : {"(1 1 1)", "(1 -1 0)", "(2 0 1)"}) {
        std::string cartesian = std::string(normal).substr(1);
        cartesian.pop_back();
        SCOPED_TRACE(normal);
        const LauePattern a = LaueOf(nacl, normal), b = LaueOf(nacl, cartesian);
        EXPECT_GT(a.spots.spots.size(), 10u);
        ASSERT_EQ(a.spots.spots.size(), b.spots.spots.size());
        for (std::size_t i = 0; i < a.spots.spots.size(); ++i) {
            const Spot &s = a.spots.spots[i], &t = b.spots.spots[i];
            EXPECT_LE(std::abs(s.x - t.x), 1);
            EXPECT_LE(std::abs(s.y - t.y), 1);
            EXPECT_EQ(std::make_tuple(s.h, s.k, s.l), std::make_tuple(t.h, t.k, t.l));
        }
    }
}

// ---------------------------------------------------------------------------------------
// Marks and drawing
// ---------------------------------------------------------------------------------------

// Near 2 theta = 90 degrees a transmission mark lies thousands of pixels off the film: it is
// neither drawn nor written; the mark on the film is both.
TEST(LaueDrawing, MarksOffTheFilmAreNeitherDrawnNorWritten) {
    ExperimentSettings settings = OpenSettings("1 2 3");
    settings.f_min = 1e9f; // nothing recorded: only the marks remain
    Reflection near, far;
    bool haveNear = false, haveFar = false;
    for (int h = -4; h <= 4; ++h)
        for (int k = -4; k <= 4; ++k)
            for (int l = -4; l <= 4; ++l) {
                if (!(h || k || l)) continue;
                ReflectionList one = {MakeReflection(Cubic, h, k, l)};
                ComputeLauePattern(Cubic, one, settings, Geometry(true));
                const float t = one[0].theta;
                if (!haveNear && t > 0.15f && t < 0.3f) near = one[0], haveNear = true;
                if (!haveFar && t > 0.72f && t < 0.78f) far = one[0], haveFar = true;
            }
    ASSERT_TRUE(haveNear && haveFar);
    ReflectionList list = {far, near};
    LauePattern p = ComputeLauePattern(Cubic, list, settings, Geometry(true));
    ASSERT_EQ(p.pixels.size(), 1u);
    const FilmPixel mark = p.pixels[0];
    EXPECT_TRUE(InFilmArea(mark.x, mark.y));

    Canvas canvas = MakeCanvas(ScreenWidth, ScreenHeight);
    PageCapture page;
    DrawLauePattern(p, Geometry(true), settings, canvas, page.ps);
    EXPECT_EQ(page.Take(),
              std::vector<std::string>{PsNumber(mark.x, 6, 3) + " " + PsNumber(400 - mark.y, 6, 3) +
                                       "  0.500  0.000 fdisc"});
    EXPECT_EQ(CountColour(canvas, 9), 1);
    EXPECT_EQ(PixelAt(canvas, FilmLeft + mark.x, FilmTop + mark.y), 9);
}

// The replay: marks and recorded reflections in order, then the spots over them; the page
// gets the marks' dots, then each spot's disc (with its label when asked for).
TEST(LaueDrawing, PageBodyOfMarksAndSpots) {
    LauePattern p;
    p.pixels = {{310, 190, 9, true}, {310, 190, 13, false}, {40, 30, 13, false}};
    p.spots.spots = {Spot{310, 190, 1, -1, 0, 100, 2.0f, 0.3f},
                     Spot{20, 450, 2, 0, -2, 5, 1.0f, 0.6f}};
    ExperimentSettings settings;
    settings.with_intensity = true;
    PatternOptions options;
    // The second spot lies below the film: the screen clips it, the page leaves it out.
    const std::vector<std::string> plain = {
        "310.000 210.000  0.500  0.000 fdisc",
        "310.000 210.000  6.000  0.000 fdisc",
    };
    {
        Canvas canvas = MakeCanvas(ScreenWidth, ScreenHeight);
        PageCapture page;
        DrawLauePattern(p, options, settings, canvas, page.ps);
        EXPECT_EQ(page.Take(), plain);
        EXPECT_EQ(GetPixel(canvas, 310, 190), 15); // the spot covers its mark
        EXPECT_EQ(GetPixel(canvas, 316, 190), 15);
        EXPECT_EQ(GetPixel(canvas, 40, 30), 13);
        EXPECT_EQ(CountColour(canvas, 9), 0);
        // The film viewport is left in force; the second spot lies below it.
        EXPECT_EQ(canvas.viewport.x1, 22);
        EXPECT_EQ(canvas.viewport.y1, 72);
        EXPECT_EQ(canvas.viewport.x2, 617);
        EXPECT_EQ(canvas.viewport.y2, 467);
    }
    options.PsWithIndices = true;
    PageCapture page;
    Canvas canvas = MakeCanvas(ScreenWidth, ScreenHeight);
    DrawLauePattern(p, options, settings, canvas, page.ps);
    EXPECT_EQ(page.Take(), (std::vector<std::string>{
                               plain[0],
                               plain[1],
                               "1.00 setgray",
                               "gsave",
                               // the label starts beside the disc of radius 6
                               "317.200 209.700 moveto (1 -1 0 ) show",
                               "grestore",
                               "0.00 setgray",
                               "gsave",
                               "317.500 210.000 moveto (1 -1 0 ) show",
                               "grestore",
                           }));
    // A closed writer takes nothing; the film is drawn all the same.
    PostScriptWriter closed;
    Canvas again = MakeCanvas(ScreenWidth, ScreenHeight);
    DrawLauePattern(p, options, settings, again, closed);
    EXPECT_EQ(again.pixels, canvas.pixels);
}

// DrawSpot: the radius follows the intensity class when with_intensity is set, else every
// spot is one pixel and a dot of 0.5 on the page.
TEST(LaueDrawing, SpotRadiusByIntensityClass) {
    struct Case {
        int intensity;
        bool with_intensity;
        int radius;
        const char* page;
    };
    const Case cases[] = {
        {100, true, 6, "100.000 300.000  6.000  0.000 fdisc"},
        {81, true, 5, "100.000 300.000  5.000  0.000 fdisc"},
        {80, true, 4, "100.000 300.000  4.000  0.000 fdisc"},
        {41, true, 3, "100.000 300.000  3.000  0.000 fdisc"},
        {40, true, 2, "100.000 300.000  2.000  0.000 fdisc"},
        {11, true, 1, "100.000 300.000  1.000  0.000 fdisc"},
        {10, true, 0, "100.000 300.000  0.500  0.000 fdisc"},
        {100, false, 0, "100.000 300.000  0.500  0.000 fdisc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intensity);
        for (int colour : {15, 0}) {
            Canvas canvas = MakeCanvas(ScreenWidth, ScreenHeight);
            SetFilmViewport(canvas);
            if (colour == 0) { // reversed colours: black spots on white
                SetFillColour(canvas, 15);
                Bar(canvas, 0, 0, 595, 395);
            }
            PatternOptions options;
            options.PatternColour = colour;
            PageCapture page;
            DrawSpot(canvas, page.ps, options, c.with_intensity, 100, 100, c.intensity, 1, 2, 3);
            EXPECT_EQ(page.Take(), std::vector<std::string>{c.page});
            EXPECT_EQ(GetPixel(canvas, 100, 100), colour);
            EXPECT_EQ(GetPixel(canvas, 100 + c.radius, 100), colour);
            EXPECT_EQ(GetPixel(canvas, 100, 100 - c.radius), colour);
            EXPECT_NE(GetPixel(canvas, 100 + c.radius + 1, 100), colour);
            EXPECT_NE(GetPixel(canvas, 100, 100 + c.radius + 1), colour);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The pattern ASCII file
// ---------------------------------------------------------------------------------------

TEST(LaueAsciiFile, HeaderAndOneRowPerSpot) {
    testing::TempWorkdir dir;
    dir.MakeProgramDirectories();
    SpotListRecord spots;
    spots.spots = {Spot{300, 200, 3, 0, 0, 100, 1.6f, 1.5f}, Spot{12, 1499, -1, 2, 0, 7, 1, 0.2f},
                   Spot{639, 1, 0, 0, 1, 0, 1, 0.1f}};
    ASSERT_TRUE(WriteLaueAsciiFile("CELL\\nacl.cel", spots).ok());
    EXPECT_EQ(dir.ReadFile("ASCII/diff_sim.asc"), "LAUE for CELL\\nacl.cel  (x,y,intensity)\r\n"
                                                  "       300       200       100\r\n"
                                                  "        12      1499         7\r\n"
                                                  "       639         1         0\r\n");
    // The file is recreated from its first line, under the name as it exists.
    dir.WriteFile("ASCII/DIFF_SIM.ASC", "old\r\nlines\r\nmore\r\nand more\r\nstill more\r\n");
    std::filesystem::remove(dir.path() / "ASCII" / "diff_sim.asc");
    spots.spots.resize(1);
    ASSERT_TRUE(WriteLaueAsciiFile("", spots).ok());
    EXPECT_EQ(dir.ReadFile("ASCII/DIFF_SIM.ASC"), "LAUE for   (x,y,intensity)\r\n"
                                                  "       300       200       100\r\n");
}

TEST(LaueAsciiFile, MissingDirectoryIsAFailureNamingTheFile) {
    testing::TempWorkdir dir; // no ASCII directory
    Outcome outcome = WriteLaueAsciiFile("CELL\\nacl.cel", SpotListRecord{});
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failure, "ASCII\\diff_sim.asc cannot be written");
}

} // namespace
} // namespace lambro
