// Shadowed, vertical and centred texts on the screen.
#include "platform/canvas_toolkit.h"
#include "platform/platform.h"
#include "ui/mouse.h"
#include "ui/toolkit.h"

namespace lambro {

void ShadowText(int x, int y, int colour, const std::string& s) {
    CursorHidden hidden;
    ShadowText(Screen(), x, y, colour, s);
    ScreenChanged();
}

void VertShadowText(int x, int y, int colour, const std::string& s) {
    CursorHidden hidden;
    VertShadowText(Screen(), x, y, colour, s);
    ScreenChanged();
}

void VertShadowTextUp(int x, int y, int colour, const std::string& s) {
    CursorHidden hidden;
    VertShadowTextUp(Screen(), x, y, colour, s);
    ScreenChanged();
}

void VertTextUp(int x, int y, int colour, const std::string& s) {
    CursorHidden hidden;
    VertTextUp(Screen(), x, y, colour, s);
    ScreenChanged();
}

// The black shadow (colour 0) is passed on, and the cursor is hidden inside CentredShadowText2.
void CentredShadowText(int x1, int x2, int y, int colour, const std::string& s) {
    CentredShadowText2(x1, x2, y, colour, 0, s);
}

// Like every wrapper in this file, it hides the cursor for the whole call, draws onto Screen()
// through the canvas overload of the same name, and reports the change with ScreenChanged before
// the cursor comes back.
void CentredShadowText2(int x1, int x2, int y, int colour, int shadowColour, const std::string& s) {
    CursorHidden hidden;
    CentredShadowText2(Screen(), x1, x2, y, colour, shadowColour, s);
    ScreenChanged();
}

void CentredText(int x1, int x2, int y, int colour, const std::string& s) {
    CursorHidden hidden;
    CentredText(Screen(), x1, x2, y, colour, s);
    ScreenChanged();
}

void CentredVertText(int x, int y1, int y2, int colour, const std::string& s) {
    CursorHidden hidden;
    CentredVertText(Screen(), x, y1, y2, colour, s);
    ScreenChanged();
}

} // namespace lambro
