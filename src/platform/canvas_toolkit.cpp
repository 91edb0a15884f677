/*
 * Builds composite widgets (shadowed panels, raised boxes, bevels and shadowed, vertical or
 * centred text) from the canvas's primitives, which draw with state held on the canvas: fill
 * colour, line colour, line thickness and text direction. Each helper sets the state it needs and
 * leaves the colours as it last set them, so callers set their own before drawing again. The
 * vertical helpers restore horizontal text. Centring relies on the font's fixed 8-pixel advance
 * per character.
 */
#include "platform/canvas_toolkit.h"

#include <cmath>

namespace lambro {

namespace {

int TextLength(const std::string& s) { return 8 * static_cast<int>(s.size()); }

} // namespace

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

int CentreOffset(int from, int to, const std::string& s) {
    // Example: from 0, to 100 and "OK" (16 pixels) gives (100 - 16) / 2 = 42. A 24-character text
    // (192 pixels) gives -46, so it starts left of from.
    return RoundHalfEven((to - from - TextLength(s)) / 2.0);
}

void RaisedBody(Canvas& c, int x, int y, int w, int h, int fillColour, int frameColour,
                int borderColour) {
    SetFillColour(c, 0);
    // The shadow goes down first, so the body drawn over it leaves only its bottom and right
    // fringe showing.
    Bar(c, x + 1, y + 1, x + w + 4, y + h + 4);
    SetFillColour(c, fillColour);
    SetLineThickness(c, 3);
    SetColour(c, borderColour);
    Rectangle(c, x, y, x + w, y + h);
    // The fill drawn after the thick border covers the border's inner part.
    Bar(c, x + 1, y + 1, x + w - 1, y + h - 1);
    SetLineThickness(c, 1);
    SetColour(c, frameColour);
    Rectangle(c, x - 2, y - 2, x + w + 2, y + h + 2);
}

void Bevel(Canvas& c, int x, int y, int w, int h, int lightColour, int darkColour) {
    SetLineThickness(c, 1);
    SetColour(c, lightColour);
    // The light stroke runs up the left side and along the top. The dark stroke continues from the
    // top-right corner down and back along the bottom to the starting point.
    MoveTo(c, x + 1, y + h - 1);
    LineTo(c, x + 1, y + 1);
    LineTo(c, x + w - 1, y + 1);
    SetColour(c, darkColour);
    LineTo(c, x + w - 1, y + h - 1);
    LineTo(c, x + 1, y + h - 1);
}

void FillBar(Canvas& c, int x1, int y1, int x2, int y2, int colour) {
    SetFillColour(c, colour);
    Bar(c, x1, y1, x2, y2);
}

void ShadowPanel(Canvas& c, int x, int y, int w, int h, int thickness, int frameColour,
                 int fillColour) {
    SetLineThickness(c, thickness);
    SetFillColour(c, 0);
    Bar(c, x + 3, y + 3, x + w + 3, y + h + 3);
    SetColour(c, frameColour);
    Rectangle(c, x, y, x + w, y + h);
    SetFillColour(c, fillColour);
    // The fill stops two pixels short of the right and bottom edges, where the black lines below
    // draw an inner shadow edge.
    Bar(c, x + 1, y + 1, x + w - 2, y + h - 2);
    SetColour(c, 0);
    MoveTo(c, x + 1, y + h - 1);
    LineTo(c, x + w - 1, y + h - 1);
    LineTo(c, x + w - 1, y + 1);
}

void RaisedBox(Canvas& c, int x, int y, int w, int h, int fillColour, int frameColour,
               int borderColour, int textColour, const std::string& caption) {
    // The caption sits 3 pixels above the rounded middle, about half the 8-pixel glyph height. The
    // bevel is drawn after it, so its lines stay on top.
    const int yc = RoundHalfEven(y + h / 2.0);
    RaisedBody(c, x, y, w, h, fillColour, frameColour, borderColour);
    CentredShadowText(c, x, x + w, yc - 3, textColour, caption);
    Bevel(c, x, y, w, h, frameColour, 0);
}

void GreyPanel(Canvas& c, int x, int y, int w, int h, int lightColour, int darkColour) {
    SetFillColour(c, 8);
    Bar(c, x, y, x + w, y + h);
    Bevel(c, x, y, w, h, lightColour, darkColour);
}

void ShadowText(Canvas& c, int x, int y, int colour, const std::string& s) {
    SetColour(c, 0);
    // The shadow is drawn first, so the main text covers it wherever the two overlap.
    OutTextXY(c, x + 1, y + 1, s);
    SetColour(c, colour);
    OutTextXY(c, x, y, s);
}

void VertShadowText(Canvas& c, int x, int y, int colour, const std::string& s) {
    SetTextDirection(c, TextDirection::Vertical);
    ShadowText(c, x, y, colour, s);
    // Restored because every other text call assumes horizontal direction.
    SetTextDirection(c, TextDirection::Horizontal);
}

void VertShadowTextUp(Canvas& c, int x, int y, int colour, const std::string& s) {
    // Vertical OutTextXY covers y to y + 8n - 1, so starting at y - 8n ends the text at y - 1.
    VertShadowText(c, x, y - TextLength(s), colour, s);
}

void VertTextUp(Canvas& c, int x, int y, int colour, const std::string& s) {
    SetTextDirection(c, TextDirection::Vertical);
    SetColour(c, colour);
    OutTextXY(c, x, y - TextLength(s), s);
    SetTextDirection(c, TextDirection::Horizontal);
}

void CentredShadowText2(Canvas& c, int x1, int x2, int y, int colour, int shadowColour,
                        const std::string& s) {
    const int off = CentreOffset(x1, x2, s);
    SetColour(c, shadowColour);
    // The text is set one pixel right of the centred position, and its shadow one further right
    // and one down.
    OutTextXY(c, x1 + off + 2, y + 1, s);
    SetColour(c, colour);
    OutTextXY(c, x1 + off + 1, y, s);
}

void CentredShadowText(Canvas& c, int x1, int x2, int y, int colour, const std::string& s) {
    CentredShadowText2(c, x1, x2, y, colour, 0, s);
}

void CentredText(Canvas& c, int x1, int x2, int y, int colour, const std::string& s) {
    SetColour(c, colour);
    OutTextXY(c, x1 + CentreOffset(x1, x2, s), y, s);
}

void CentredVertText(Canvas& c, int x, int y1, int y2, int colour, const std::string& s) {
    // The same centring offset is applied along y. The strip's text column is 10 pixels right of
    // x.
    VertShadowText(c, x + 10, y1 + CentreOffset(y1, y2, s), colour, s);
}

} // namespace lambro
