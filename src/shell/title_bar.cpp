// The title bar: three shadowed panels, 150 stars in the middle one, and the name.
#include "shell/title_bar.h"
#include "base/random_below.h"
#include "platform/platform.h"
#include "ui/toolkit.h"

namespace lambro {

void DrawTitleBar() {
    SetViewport(0, 0, MaxX(), MaxY(), true);
    MouseHide();
    SetFillColour(8);
    FloodFill(5, 5, 7);
    ShadowPanel(0, 0, 100, 15, 1, 2, 0);
    CentredShadowText(0, 100, 4, 2, "Sep./98");
    ShadowPanel(100, 0, 439, 15, 1, 2, 0);
    ShadowPanel(539, 0, 100, 15, 1, 2, 0);
    CentredShadowText(540, 640, 4, 2, "EXIT");
    SetViewport(101, 1, 537, 13, true);
    for (int i = 0; i < 150; ++i) {
        const int x = RandomBelow(437);
        const int y = RandomBelow(13);
        PutPixel(x, y, 1 + RandomBelow(14));
    }
    SetViewport(0, 0, MaxX(), MaxY(), true);
    CentredShadowText(100, 540, 4, 15, "- LAMBRO 1.1 -");
    SetViewport(0, 22, MaxX(), MaxY(), true);
    MouseShow();
}

} // namespace lambro
