// The two rectangle tests of the screens' hit maps: inclusive ranges, and strictly inside
// (border excluded). Every position is an absolute screen position.
#pragma once

namespace lambro {

// x1 <= x <= x2 and y1 <= y <= y2.
inline bool Within(int x, int y, int x1, int x2, int y1, int y2) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// Strictly inside the rectangle with corners (x1, y1), (x2, y2).
inline bool Inside(int x, int y, int x1, int y1, int x2, int y2) {
    return x1 < x && x < x2 && y1 < y && y < y2;
}

} // namespace lambro
