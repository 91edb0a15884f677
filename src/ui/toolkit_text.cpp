// Shadowed, vertical and centred texts.
#include "platform/platform.h"
#include "ui/mouse.h"
#include "ui/toolkit.h"

#include <cmath>

namespace lambro {

namespace {

int TextLength(const std::string& s) { return 8 * static_cast<int>(s.size()); }

// Offset that centres a text of the given pixel length in a span.
int CentreOffset(int from, int to, const std::string& s) {
    return RoundHalfEven((to - from - TextLength(s)) / 2.0);
}

} // namespace

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

void ShadowText(int x, int y, int colour, const std::string& s) {
    CursorHidden hidden;
    SetColour(0);
    OutTextXY(x + 1, y + 1, s);
    SetColour(colour);
    OutTextXY(x, y, s);
}

void VertShadowText(int x, int y, int colour, const std::string& s) {
    CursorHidden hidden;
    SetTextDirection(TextDirection::Vertical);
    SetColour(0);
    OutTextXY(x + 1, y + 1, s);
    SetColour(colour);
    OutTextXY(x, y, s);
    SetTextDirection(TextDirection::Horizontal);
}

void VertShadowTextUp(int x, int y, int colour, const std::string& s) {
    VertShadowText(x, y - TextLength(s), colour, s);
}

void VertTextUp(int x, int y, int colour, const std::string& s) {
    CursorHidden hidden;
    SetTextDirection(TextDirection::Vertical);
    SetColour(colour);
    OutTextXY(x, y - TextLength(s), s);
    SetTextDirection(TextDirection::Horizontal);
}

void CentredShadowText(int x1, int x2, int y, int colour, const std::string& s) {
    CentredShadowText2(x1, x2, y, colour, 0, s);
}

void CentredShadowText2(int x1, int x2, int y, int colour, int shadowColour, const std::string& s) {
    CursorHidden hidden;
    const int off = CentreOffset(x1, x2, s);
    SetColour(shadowColour);
    OutTextXY(x1 + off + 2, y + 1, s);
    SetColour(colour);
    OutTextXY(x1 + off + 1, y, s);
}

void CentredText(int x1, int x2, int y, int colour, const std::string& s) {
    CursorHidden hidden;
    SetColour(colour);
    OutTextXY(x1 + CentreOffset(x1, x2, s), y, s);
}

void CentredVertText(int x, int y1, int y2, int colour, const std::string& s) {
    VertShadowText(x + 10, y1 + CentreOffset(y1, y2, s), colour, s);
}

} // namespace lambro
