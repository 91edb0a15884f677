/*
 * Finds what the user points at. NearestSpot scans a photograph's stored spots for the smallest
 * squared distance to the pointer. NearestFilmLine first picks the film hole nearest to p, then
 * the stored line of that hole's side whose distance from its hole is nearest to the pointer's.
 * Both only read the spot list.
 */
#include "patterns/spot_search.h"

#include <cstdlib>

namespace lambro {

int NearestSpot(const SpotListRecord& spots, int x, int y) {
    // Squared distances order the spots as the distances do, and stay exact.
    long best = 1000L * 1000L;
    // Stays -1 unless some spot lies closer than 1000 pixels; the strict < below keeps the
    // earliest spot on a tie.
    int found = -1;
    for (std::size_t i = 0; i < spots.spots.size(); ++i) {
        const long dx = spots.spots[i].x - x;
        const long dy = spots.spots[i].y - y;
        const long d2 = dx * dx + dy * dy;
        if (d2 < best) {
            best = d2;
            found = static_cast<int>(i);
        }
    }
    return found;
}

FilmLineHit NearestFilmLine(const SpotListRecord& lines, const FilmHoles& holes, int p) {
    FilmLineHit hit;
    const int holeCount = holes.symmetric ? 3 : 2;
    int best = -1;
    for (int k = 1; k <= holeCount; ++k) {
        const int d = std::abs(p - holes.side[static_cast<std::size_t>(k)].x);
        // The <= lets a later hole take over on equal distances.
        if (best < 0 || d <= best) {
            best = d;
            hit.hole = k;
        }
    }
    hit.distance = best;
    // Side 3 of the symmetric mounting also searches the lines stored with side 2.
    const bool alsoSecondImage = hit.hole == SecondBackSide && holes.symmetric;
    int nearest = -1;
    for (std::size_t i = 0; i < lines.spots.size(); ++i) {
        const Spot& line = lines.spots[i];
        if (line.y != hit.hole && !(alsoSecondImage && line.y == BackSide)) continue;
        // The line's x holds its distance from its hole, so it is compared with the pointer's
        // distance from the chosen hole.
        const int d = std::abs(line.x - hit.distance);
        if (nearest < 0 || d <= nearest) {
            nearest = d;
            hit.line = static_cast<int>(i);
        }
    }
    return hit;
}

} // namespace lambro
