// SpotList: the spots or powder lines of the pattern last computed (at most 1500), with the
// merging of Laue harmonics and powder lines, the plain store of the layer photographs and
// the scaling of intensities to per cent. Read by the drawings, the exports and indexing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lambro {

inline constexpr int MaxSpots = 1500;

// One spot of a photograph, or one powder line (x: distance from its hole in pixels,
// y: film side 1 or 2). Intensity in per cent after NormaliseSpots.
struct Spot {
    std::int16_t x = 0, y = 0;
    std::int16_t h = 0, k = 0, l = 0;
    std::int16_t intensity = 0;
    float d = 0.0f;     // spacing of the reflection that labels the spot, Angstrom
    float theta = 0.0f; // its Bragg angle, radians
    // Exact intensity model: the intensity in per cent of the strongest, unrounded (what
    // intensity holds rounded, for printing and drawing), and the tube line (0 the mean
    // wavelength, 1 K-alpha-1, 2 K-alpha-2). The classic model leaves both 0.
    float percent = 0.0f;
    std::int16_t line = 0;
};

struct SpotListRecord {
    std::vector<Spot> spots;  // in storing order; never more than MaxSpots
    std::int16_t maximum = 1; // largest intensity stored so far
    // The message of the store being full, set when the 1500th spot is stored ("" until
    // then); the screen shows it once in the message box, the batch on standard error.
    std::string full_message;
};

// A spot (a powder line: x the distance, y the side) with its indices, intensity, spacing
// and Bragg angle.
Spot MakeSpot(int x, int y, int h, int k, int l, int intensity, float d, float theta);

// Empties the store: no spots, maximum 1, no message.
void ResetSpotList(SpotListRecord& list);

// Laue: merges the spot into every stored spot at the same (x, y) (summed intensity; the
// lower indices label the spot); otherwise stores it when 0 <= x < 640 and 0 <= y < 1500
// and there is room.
void AddLaueSpot(SpotListRecord& list, int x, int y, int h, int k, int l, int intensity, float d,
                 float theta);
// Precession and Weissenberg: stores the spot without merging and without bounds test
// while there is room.
void AddSpot(SpotListRecord& list, int x, int y, int h, int k, int l, int intensity, float d,
             float theta);
// Powder: merges the line into every stored line of the same side and distance p (summed
// intensity; indices replaced when |h| is strictly smaller and h²+k²+l² not larger);
// otherwise stores it while there is room.
void AddPowderLine(SpotListRecord& list, int p, int side, int h, int k, int l, int intensity,
                   float d, float theta);
// Every stored intensity becomes Round(I / maximum * 100), halves to even.
void NormaliseSpots(SpotListRecord& list);

// Radius in pixels of a spot of intensity I per cent: 100 -> 6, 81-99 -> 5, 61-80 -> 4,
// 41-60 -> 3, 21-40 -> 2, 11-20 -> 1, 0-10 -> 0.
int SpotSizeClass(int intensity);

} // namespace lambro
