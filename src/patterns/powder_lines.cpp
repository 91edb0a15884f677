#include "patterns/powder_lines.h"

#include <cmath>

namespace lambro {

namespace {

// Bragg angles up to this one (pi / 4 as stored) reflect to the front of the film.
constexpr float FrontLimit = 0.7853981635f;
constexpr float DegreeToRadian = 0.01745329f;

// nearbyint rounds in the current rounding mode, which is to nearest by default.
int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

// Sets the hole positions of a powder film strip for the chosen mounting.
FilmHoles PowderFilmHoles(bool debyeSymmetric) {
    FilmHoles holes;
    holes.symmetric = debyeSymmetric;
    if (debyeSymmetric) {
        holes.side[FrontSide] = {300, 38};
        // In the Symmetric mounting the entry hole appears at both ends of the strip, 0 and 600,
        // around the front hole at 300.
        holes.side[BackSide] = {0, 38};
        holes.side[SecondBackSide] = {600, 38};
    } else {
        holes.side[FrontSide] = {150, 38};
        holes.side[BackSide] = {450, 38};
    }
    return holes;
}

float CameraRadius(const ExperimentSettings& settings) {
    // debye_fsd is divided by 10 to give centimetres; for example 57.3 / 10 * 33.333333 / 2 = 95.5
    // pixels.
    return settings.debye_fsd / 10.0f * settings.centimeter / 2.0f;
}

// Converts a line's stored Bragg angle back to 2 theta in degrees, in the same single precision
// the other powder code uses.
float LineTwoTheta(const Spot& line) { return 2.0f * line.theta / DegreeToRadian; }

// Each reflection's Bragg angle becomes an arc distance from the front or the back hole. Lines of
// positive intensity are added to the spot list, where lines on one position merge, and the list
// is then scaled to per cent.
PowderLines ComputePowderLines(const ReflectionList& reflections,
                               const ExperimentSettings& settings, bool debyeSymmetric) {
    PowderLines result;
    result.holes = PowderFilmHoles(debyeSymmetric);
    ResetSpotList(result.lines);
    const float radius = CameraRadius(settings);
    for (const Reflection& r : reflections) {
        int p = 0;
        int side = FrontSide;
        if (r.theta <= FrontLimit) {
            // The distance along the film is the arc 2 theta R; for example, theta 0.3 with R 95.5
            // gives 57.3, which rounds to 57.
            p = RoundToInt(2.0f * r.theta * radius);
        } else {
            // Beyond pi / 4, 2 theta exceeds 90 degrees, and the line is measured from the back
            // hole as the arc (pi - 2 theta) R.
            p = RoundToInt((Pi - 2.0f * r.theta) * radius);
            side = BackSide;
        }
        // Reflections of intensity 0 or less are skipped, even though their position was computed
        // above.
        if (r.rel_intensity > 0)
            AddPowderLine(result.lines, p, side, r.h, r.k, r.l, r.rel_intensity, r.d, r.theta);
    }
    // Normalising after every line has been added makes the per cent relative to the strongest
    // merged line.
    NormaliseSpots(result.lines);
    return result;
}

} // namespace lambro
