// Finding the spot or powder line the user points at on a film: the nearest stored spot of
// a photograph, and the nearest film hole and line of the Debye-Scherrer film.
#pragma once

#include "patterns/powder_lines.h"
#include "patterns/spot_list.h"

namespace lambro {

// Index of the stored spot nearest to (x, y) (film coordinates) among those closer than 1000
// pixels, the earliest on equal distances; -1 when there is none.
int NearestSpot(const SpotListRecord& spots, int x, int y);

// What pointing at the film strip found: the nearest hole (side 1 to 3; the later one on
// equal distances), the distance from it, and the index of the line of that side (with the
// Symmetric mounting's side 3 also the lines of side 2) whose distance from its hole is
// nearest, the later one on equal distances; -1 when that side has no line.
struct FilmLineHit {
    int hole = 1;
    int distance = 0;
    int line = -1;
};
// p: position along the strip (strip coordinates).
FilmLineHit NearestFilmLine(const SpotListRecord& lines, const FilmHoles& holes, int p);

} // namespace lambro
