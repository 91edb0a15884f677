// Two commands that work on the pattern already drawn: "reverse col." inverts the colours of
// the pattern area in place, and "indexing" shows the indices, spacing, Bragg angle and
// intensity of the spot or powder line the user points at in the status line.
#pragma once

#include <cstdint>

namespace lambro {

// What indexing found: position (for the powder film: distance from the hole and side),
// indices, intensity in per cent, Bragg angle (radians) and spacing (Angstrom).
struct SpotInfo {
    std::int16_t x = 0, y = 0;
    std::int16_t h = 0, k = 0, l = 0;
    std::int16_t intensity = 0;
    float theta = 0;
    float d = 0;
};

// "reverse col.": toggles ReverseColours and inverts every colour of the method's pattern
// area (the film, the film strip or the diffractogram) in two halves; the next drawing of a
// pattern takes its colours from the flag.
void InvertPattern(int method);

// The orientation, d, theta and intensity fields of the status line showing the spot.
void ShowSpotInfo(const SpotInfo& info);

// "indexing" (its tag already on): the pointer is held on the film (on the row of holes of
// the Debye-Scherrer film); every left click shows the nearest spot or line in the status
// line (a beep when there is none); any other click ends, the tag goes off.
void IndexingMode();

} // namespace lambro
