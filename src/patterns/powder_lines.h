// Powder lines: the reflections placed on the film of a cylindrical Debye-Scherrer camera,
// merged where they land on the same film position and scaled to per cent of the strongest
// line; with the film holes of the Symmetric and the Straumanis mounting. Both powder views
// (film and diffractogram) and the exports draw on these lines.
#pragma once

#include "diffraction/experiment_settings.h"
#include "diffraction/reflection.h"
#include "patterns/spot_list.h"

#include <array>

namespace lambro {

// Film sides of a powder line: 1 front (the beam's exit), 2 back (the beam's entry), 3 the
// second image of the entry in the Symmetric mounting.
inline constexpr int FrontSide = 1;
inline constexpr int BackSide = 2;
inline constexpr int SecondBackSide = 3;

// A hole of the film strip, in the coordinates of the strip's drawing area.
struct FilmHole {
    int x = 0;
    int y = 0;
};

// The holes by side (index 1 to 3; index 0 unused). Symmetric: (300, 38), (0, 38),
// (600, 38); Straumanis: (150, 38), (450, 38), side 3 unused (0, 0).
struct FilmHoles {
    bool symmetric = true;
    std::array<FilmHole, 4> side{};
};

FilmHoles PowderFilmHoles(bool debyeSymmetric);

// Camera radius in pixels: debye_fsd / 10 * centimeter / 2 (95.5 for 57.3 mm, 33.333333).
float CameraRadius(const ExperimentSettings& settings);

// The 2 theta of a powder line in degrees, 2 * theta / 0.01745329 in single precision, as it
// is drawn, written and compared everywhere.
float LineTwoTheta(const Spot& line);

// The powder lines of a reflection list and the holes of the mounting they belong to.
struct PowderLines {
    SpotListRecord lines; // x: distance from the hole in pixels, y: side 1 or 2
    FilmHoles holes;
};

// ComputePowderLines: every reflection of relative intensity above 0, in list order, goes to
// distance Round(2 theta R) from the front hole when theta <= 0.7853981635, else
// Round((pi - 2 theta) R) from the back hole; lines on one position merge (AddPowderLine);
// then intensities become per cent of the strongest. The status box "Calculating Powder
// Intensities!" and the store-full message (lines.full_message) are the caller's to show.
PowderLines ComputePowderLines(const ReflectionList& reflections,
                               const ExperimentSettings& settings, bool debyeSymmetric);

} // namespace lambro
