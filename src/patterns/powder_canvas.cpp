#include "patterns/powder_canvas.h"

#include <cmath>

namespace lambro {

namespace {

int TextLength(const std::string& s) { return 8 * static_cast<int>(s.size()); }

} // namespace

void SetWorkingViewport(Canvas& c) {
    SetViewport(c, WorkingX1, WorkingY1, WorkingX2, WorkingY2, true);
}

void PatternBox(Canvas& c, int x, int y, int w, int h) {
    // Shadow, thick light-grey border round a black fill, thin black frame outside, and
    // the box's black bevel (its caption is empty).
    SetFillColour(c, 0);
    Bar(c, x + 1, y + 1, x + w + 4, y + h + 4);
    SetLineThickness(c, 3);
    SetColour(c, 7);
    Rectangle(c, x, y, x + w, y + h);
    Bar(c, x + 1, y + 1, x + w - 1, y + h - 1);
    SetLineThickness(c, 1);
    SetColour(c, 0);
    Rectangle(c, x - 2, y - 2, x + w + 2, y + h + 2);
    MoveTo(c, x + 1, y + h - 1);
    LineTo(c, x + 1, y + 1);
    LineTo(c, x + w - 1, y + 1);
    LineTo(c, x + w - 1, y + h - 1);
    LineTo(c, x + 1, y + h - 1);
}

void VertShadowTextUp(Canvas& c, int x, int y, int colour, const std::string& s) {
    const int top = y - TextLength(s);
    SetTextDirection(c, TextDirection::Vertical);
    SetColour(c, 0);
    OutTextXY(c, x + 1, top + 1, s);
    SetColour(c, colour);
    OutTextXY(c, x, top, s);
    SetTextDirection(c, TextDirection::Horizontal);
}

void VertTextUp(Canvas& c, int x, int y, int colour, const std::string& s) {
    SetTextDirection(c, TextDirection::Vertical);
    SetColour(c, colour);
    OutTextXY(c, x, y - TextLength(s), s);
    SetTextDirection(c, TextDirection::Horizontal);
}

void CentredText(Canvas& c, int x1, int x2, int y, int colour, const std::string& s) {
    const int off = static_cast<int>(std::nearbyint((x2 - x1 - TextLength(s)) / 2.0));
    SetColour(c, colour);
    OutTextXY(c, x1 + off, y, s);
}

} // namespace lambro
