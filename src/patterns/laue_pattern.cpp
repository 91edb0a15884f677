/*
 * Projects every reflection onto a flat film perpendicular to the beam and builds two outputs:
 * coloured film pixels and the merged spot store. ComputeLauePattern turns each plane normal into
 * the beam frame and writes its Bragg angle back into the reflection. It places the spot along the
 * normal's direction across the beam and records it only when the reflection passes the side,
 * window, wavelength and |F| tests. NormaliseSpots runs once after all reflections.
 * DrawLauePattern replays the pixels in scan order before the spots, and the ASCII functions write
 * the spot list as text.
 */
#include "patterns/laue_pattern.h"

#include <algorithm>
#include <cmath>

#include "base/text_format.h"
#include "diffraction/orientation.h"
#include "diffraction/orientation_text.h"
#include "platform/dos_files.h"

namespace lambro {

namespace {

// Bragg angle that divides the two films: below it the diffracted beam goes forward.
constexpr float FilmDivide = 0.785f;
constexpr float DegreesToRadians = 0.01745329f;

// Film centre of the Laue photograph.
constexpr int CentreX = 300;
constexpr int CentreY = 200;

// A film offset in whole pixels; false when it lies beyond the 32-bit range (2 theta
// within rounding distance of 90 degrees), which puts the reflection off the film.
bool FilmOffset(float offset, long long& pixels) {
    // The negated test also rejects NaN and infinite offsets, which tan(2 theta) gives near 90
    // degrees.
    const float rounded = std::nearbyint(offset);
    if (!(std::fabs(rounded) < 2147483648.0f)) return false;
    pixels = static_cast<long long>(rounded);
    return true;
}

bool InWindow(const ExperimentSettings& settings, float twoTheta, float d) {
    // theta_or_d 0 uses an open 2-theta window (degrees, converted to radians); 1 uses a closed d
    // window; any other value passes nothing.
    if (settings.theta_or_d == 0)
        return settings.tt_min * DegreesToRadians < twoTheta &&
               twoTheta < settings.tt_max * DegreesToRadians;
    if (settings.theta_or_d == 1) return settings.d_min <= d && d <= settings.d_max;
    return false;
}

} // namespace

LauePattern ComputeLauePattern(const CrystalStructure& structure, ReflectionList& reflections,
                               const ExperimentSettings& settings, const PatternOptions& options) {
    const bool transmission = options.LaueTransmission;
    // The mirror negates x offsets only, never y.
    const int m = options.MirrorPattern ? -1 : 1;
    const CellMatrices matrices = BuildCellMatrices(structure);
    const Matrix3 r = MatrixTimesMatrix(
        settings.laue_turn,
        PhotographOrientation(matrices, OrientationOf(settings.laue_orient_s), AxisUse::Beam));
    // The short-wavelength limit for the tube voltage: voltage 40 gives about 0.31.
    const float lambdaMin = 12.398f / static_cast<float>(settings.voltage);
    const float longestEdge = std::max({structure.a, structure.b, structure.c});
    // The film distance in drawing pixels: laue_fsd 100 with centimeter 40 gives 400.
    const float distance = static_cast<float>(settings.laue_fsd) / 10.0f * settings.centimeter;
    const float zoom = options.PatternZoom;

    LauePattern pattern;
    ResetSpotList(pattern.spots);
    for (Reflection& reflection : reflections) {
        const Vector3 hkl{static_cast<float>(reflection.h), static_cast<float>(reflection.k),
                          static_cast<float>(reflection.l)};
        const Vector3 n =
            Normalise(MatrixTimesVector(r, MatrixTimesVector(matrices.reciprocal, hkl)));
        // n.z = 1 gives theta = pi/2, n.z = 0 gives 0, and a negative n.z gives a negative theta.
        const float theta = HalfPi - ArcCos(n.z);
        // Written back into the list, so later users of the reflections see this orientation's
        // theta.
        reflection.theta = theta;

        const float twoTheta = 2.0f * theta;
        // Back reflection uses tan(pi - 2 theta) = -tan(2 theta), which puts the spot on the far
        // side of the centre. For theta 0.3, D 400 and zoom 1, tan 0.6 is about 0.684, an offset
        // of about 274 pixels.
        const float t = transmission ? std::sin(twoTheta) / std::cos(twoTheta)
                                     : std::sin(Pi - twoTheta) / std::cos(Pi - twoTheta);
        // The spot lies along the normal's direction across the beam; a plane perpendicular
        // to the beam reflects straight back to the centre.
        const float rho = std::sqrt(n.x * n.x + n.y * n.y);
        long long offsetX = 0, offsetY = 0;
        if (rho != 0.0f) {
            // An offset out of range drops the reflection entirely: no mark and no spot.
            if (!FilmOffset(t * (n.x / rho) * distance * zoom, offsetX)) continue;
            if (!FilmOffset(t * (n.y / rho) * distance * zoom, offsetY)) continue;
        }
        const long long x = CentreX + m * offsetX;
        // Film y grows downward, so the upward offset is subtracted.
        const long long y = CentreY - offsetY;

        // Transmission takes 0 < theta < 0.785 and back reflection theta > 0.785. The colour-9
        // mark goes down before any selection test.
        const bool onThisSide =
            transmission ? (0.0f < theta && theta < FilmDivide) : theta > FilmDivide;
        if (onThisSide && InFilmArea(x, y))
            pattern.pixels.push_back({static_cast<int>(x), static_cast<int>(y), 9, true});

        bool window = InWindow(settings, twoTheta, reflection.d);
        // A window match that belongs to the other film is cancelled.
        if (transmission ? theta > FilmDivide : theta < FilmDivide) window = false;
        // The first-order Bragg wavelength. It must lie strictly between lambdaMin and the longest
        // cell edge.
        const float lambda = 2.0f * reflection.d * std::sin(theta);
        if (!(lambda < longestEdge && lambda > lambdaMin && window &&
              reflection.f >= settings.f_min))
            continue;
        // Beyond these bounds the store takes nothing and nothing is stored there to merge.
        if (x >= 0 && x < 640 && y >= 0 && y < MaxSpots)
            AddLaueSpot(pattern.spots, static_cast<int>(x), static_cast<int>(y), reflection.h,
                        reflection.k, reflection.l, reflection.rel_intensity, reflection.d, theta);
        // The colour-13 pixel is added for every selected reflection on the film area, even when
        // the bounds above kept it out of the store.
        if (InFilmArea(x, y))
            pattern.pixels.push_back({static_cast<int>(x), static_cast<int>(y), 13, false});
    }
    // Scales the merged intensities only after every reflection has been added.
    NormaliseSpots(pattern.spots);
    return pattern;
}

void DrawLauePattern(const LauePattern& pattern, const PatternOptions& options,
                     const ExperimentSettings& settings, Canvas& canvas, PostScriptWriter& ps) {
    SetFilmViewport(canvas);
    // Pixels go first, in scan order, so the spots drawn after them lie on top.
    for (const FilmPixel& pixel : pattern.pixels) DrawFilmPixel(canvas, ps, pixel);
    DrawAllSpots(canvas, ps, options, settings.with_intensity, pattern.spots);
}

std::vector<std::string> LaueAsciiLines(const std::string& cellFileName,
                                        const SpotListRecord& spots) {
    std::vector<std::string> lines = {"LAUE for " + cellFileName + "  (x,y,intensity)"};
    // Lines follow store order; an empty store gives the title line alone.
    for (const Spot& s : spots.spots)
        lines.push_back(IntFieldText(s.x, 10) + IntFieldText(s.y, 10) +
                        IntFieldText(s.intensity, 10));
    return lines;
}

Outcome WriteLaueAsciiFile(const std::string& cellFileName, const SpotListRecord& spots) {
    if (!WriteTextLines(PatternAsciiFile, LaueAsciiLines(cellFileName, spots)))
        return Failed(std::string(PatternAsciiFile) + " cannot be written");
    return Succeeded();
}

} // namespace lambro
