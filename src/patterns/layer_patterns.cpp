/*
 * Computes and draws the precession and Weissenberg photographs from the same reflection list.
 * Each method turns a reflection's reciprocal vector by its stored turn applied after
 * PhotographOrientation. Precession scales the unnormalised vector straight onto the film.
 * Weissenberg uses the unit normal's rotation angle and the reflection's stored theta to place two
 * spots per reflection. Only the first Weissenberg spots enter the spot store; the second spots
 * and the blue marks live in parallel vectors that the draw step walks by a shared index.
 */
#include "patterns/layer_patterns.h"

#include <cmath>
#include <cstdint>

#include "diffraction/orientation.h"
#include "diffraction/orientation_text.h"

namespace lambro {

namespace {

// nearbyint follows the current rounding mode; the default sends halves to even, so 2.5 gives 2.
int Round(float x) { return static_cast<int>(std::nearbyint(x)); }

// The size of the components a right angle leaves in a unit vector as a Single (cos 90
// degrees computed from 0.01745329 is about 2.4E-7, and the rotations add their own).
constexpr float RoundingOfRightAngles = 1e-6f;

// The plane normal of a reflection in the camera's frame, unnormalised.
Vector3 TurnedReciprocal(const Matrix3& orientation, const Matrix3& reciprocal,
                         const Reflection& r) {
    const Vector3 hkl{static_cast<float>(r.h), static_cast<float>(r.k), static_cast<float>(r.l)};
    // The reciprocal matrix goes first, then the orientation. The length is kept because
    // precession scales it directly, while Weissenberg normalises it.
    return MatrixTimesVector(orientation, MatrixTimesVector(reciprocal, hkl));
}

// Builds a Spot without the store, narrowing to 16 bits; it is used for the second Weissenberg
// spots.
Spot MakeSpot(int x, int y, const Reflection& r) {
    Spot s;
    s.x = static_cast<std::int16_t>(x);
    s.y = static_cast<std::int16_t>(y);
    s.h = static_cast<std::int16_t>(r.h);
    s.k = static_cast<std::int16_t>(r.k);
    s.l = static_cast<std::int16_t>(r.l);
    s.intensity = static_cast<std::int16_t>(r.rel_intensity);
    s.d = r.d;
    s.theta = r.theta;
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Precession
// ---------------------------------------------------------------------------------------

PrecessionPattern ComputePrecessionPattern(const CrystalStructure& structure,
                                           const ReflectionList& reflections,
                                           const ExperimentSettings& settings,
                                           const PatternOptions& options) {
    // The mirror negates x offsets only.
    const int m = options.MirrorPattern ? -1 : 1;
    const CellMatrices matrices = BuildCellMatrices(structure);
    const Matrix3 r = MatrixTimesMatrix(
        settings.prec_turn,
        PhotographOrientation(matrices, OrientationOf(settings.prec_orient_s), AxisUse::Camera));
    // D in drawing pixels per unit of reciprocal length.
    const float distance = static_cast<float>(settings.prec_fsd) / 10.0f * settings.centimeter;
    const float zoom = options.PatternZoom;

    PrecessionPattern pattern;
    ResetSpotList(pattern.spots);
    for (const Reflection& reflection : reflections) {
        const Vector3 g = TurnedReciprocal(r, matrices.reciprocal, reflection);
        // g_x = 0.25 with D 400 and zoom 1 gives 100 pixels, so x = 400, or 200 when mirrored.
        const int x = 300 + m * Round(g.x * distance * zoom);
        const int y = 200 - Round(g.y * distance * zoom);
        // Every reflection goes to the store, with no window, side or |F| test.
        AddSpot(pattern.spots, x, y, reflection.h, reflection.k, reflection.l,
                reflection.rel_intensity, reflection.d, reflection.theta);
    }
    return pattern;
}

void DrawPrecessionPattern(const PrecessionPattern& pattern, const PatternOptions& options,
                           const ExperimentSettings& settings, Canvas& canvas,
                           PostScriptWriter& ps) {
    SetFilmViewport(canvas);
    DrawAllSpots(canvas, ps, options, settings.with_intensity, pattern.spots);
}

// ---------------------------------------------------------------------------------------
// Weissenberg
// ---------------------------------------------------------------------------------------

WeissenbergPattern ComputeWeissenbergPattern(const CrystalStructure& structure,
                                             const ReflectionList& reflections,
                                             const ExperimentSettings& settings,
                                             const PatternOptions& options) {
    const CellMatrices matrices = BuildCellMatrices(structure);
    const Matrix3 r = MatrixTimesMatrix(
        settings.weiss_turn,
        PhotographOrientation(matrices, OrientationOf(settings.weiss_orient_s), AxisUse::Camera));
    // Pixels per radian of rotation: weiss_fsd 100 with centimeter 40 gives 100 / 2 / 1.178 / 10 *
    // 40, about 169.8.
    const float f = settings.weiss_fsd / 2.0f / 1.178f / 10.0f * settings.centimeter;
    const float zoom = options.PatternZoom;

    WeissenbergPattern pattern;
    // The axis covers a half turn, pi radians, from x 50: f 169.8 at zoom 1 ends it at 50 + 533 =
    // 583.
    pattern.axis_end = Round(Pi * f * zoom) + 50;
    // The page axis length depends on the zoom alone, not on f.
    pattern.page_axis_end = 510.0f * zoom + 50.0f;
    ResetSpotList(pattern.spots);
    for (const Reflection& reflection : reflections) {
        const Vector3 n = Normalise(TurnedReciprocal(r, matrices.reciprocal, reflection));
        // ArcCos gives omega in 0..pi. phi0 adds pi for normals with n_y < 0, so the layer's
        // directions span a full turn.
        const float omega = ArcCos(Dot(WeissenbergReference, n));
        // A normal along +A or -A has n_y = 0 but for the rounding of right angles, whose
        // sign must not put both on the same half turn.
        const float phi0 = n.y < -RoundingOfRightAngles ? Pi : 0.0f;
        const float theta = reflection.theta;
        // The first spot sits at rotation plus theta along x, with 2 theta above the axis. n = (0,
        // -1, 0) gives omega pi/2 and phi0 pi, so x1 = 50 + Round((3 pi/2 + theta) f S).
        const int x1 = 50 + Round((omega + phi0 + theta) * f * zoom);
        const int y1 = 200 - Round(2.0f * theta * f * zoom);
        // The second spot sits at pi - omega - theta on the same half turn, with 2 theta below the
        // axis.
        const int x2 = 50 + Round((Pi - omega + phi0 - theta) * f * zoom);
        const int y2 = 200 + Round(2.0f * theta * f * zoom);
        AddSpot(pattern.spots, x1, y1, reflection.h, reflection.k, reflection.l,
                reflection.rel_intensity, reflection.d, theta);
        // Both vectors gain one entry per reflection whatever the store accepts, so they stay
        // index-aligned.
        pattern.second_spots.push_back(MakeSpot(x2, y2, reflection));
        pattern.first_pixels.push_back({x1, y1, 1, false});
    }
    return pattern;
}

void DrawWeissenbergPattern(const WeissenbergPattern& pattern, const PatternOptions& options,
                            const ExperimentSettings& settings, Canvas& canvas,
                            PostScriptWriter& ps) {
    SetFilmViewport(canvas);
    SetColour(canvas, 4);
    // The axis runs to axis_end on the canvas and to page_axis_end on the page.
    Line(canvas, 50, 200, pattern.axis_end, 200);
    PsLine(ps, 50, 200, pattern.page_axis_end, 200, 1, 0.9f);
    // Indexes first_pixels with the same i; ComputeWeissenbergPattern gives both vectors one entry
    // per reflection.
    for (std::size_t i = 0; i < pattern.second_spots.size(); ++i) {
        const Spot& s = pattern.second_spots[i];
        DrawSpot(canvas, ps, options, settings.with_intensity, s.x, s.y, s.intensity, s.h, s.k,
                 s.l);
        DrawFilmPixel(canvas, ps, pattern.first_pixels[i]);
    }
    // The first spots come last, so they are drawn over the second spots and the blue pixels.
    DrawAllSpots(canvas, ps, options, settings.with_intensity, pattern.spots);
}

} // namespace lambro
