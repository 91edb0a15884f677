#include "patterns/powder_canvas.h"

namespace lambro {

void SetWorkingViewport(Canvas& c) {
    SetViewport(c, WorkingX1, WorkingY1, WorkingX2, WorkingY2, true);
}

void PatternBox(Canvas& c, int x, int y, int w, int h) {
    // The raised box of the screens with a black fill and frame and an empty caption.
    RaisedBody(c, x, y, w, h, 0, 0, 7);
    Bevel(c, x, y, w, h, 0, 0);
}

} // namespace lambro
