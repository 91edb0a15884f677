// Bars, panels, boxes, bevels and frames.
#include "platform/canvas_toolkit.h"
#include "platform/platform.h"
#include "ui/mouse.h"
#include "ui/toolkit.h"

namespace lambro {

namespace {

// Steps 1 to 4 of the raised box: shadow, thick border with the fill, thin outer frame.
void RaisedBody(int x, int y, int w, int h, int fillColour, int frameColour, int borderColour) {
    // Draws through the canvas overload and reports the change but takes no CursorHidden of its
    // own, so every caller must already hold one while it runs.
    RaisedBody(Screen(), x, y, w, h, fillColour, frameColour, borderColour);
    ScreenChanged();
}

} // namespace

// The CursorHidden guard keeps the cursor off the screen until the end of the function, so
// ScreenChanged reports the new pixels while the cursor is still hidden.
void FillBar(int x1, int y1, int x2, int y2, int colour) {
    CursorHidden hidden;
    FillBar(Screen(), x1, y1, x2, y2, colour);
    ScreenChanged();
}

void FillGreyBar(int x1, int y1, int x2, int y2) { FillBar(x1, y1, x2, y2, 8); }

void ShadowPanel(int x, int y, int w, int h, int thickness, int frameColour, int fillColour) {
    CursorHidden hidden;
    ShadowPanel(Screen(), x, y, w, h, thickness, frameColour, fillColour);
    ScreenChanged();
}

void RaisedBox(int x, int y, int w, int h, int fillColour, int frameColour, int borderColour,
               int textColour, const std::string& caption) {
    CursorHidden hidden;
    RaisedBox(Screen(), x, y, w, h, fillColour, frameColour, borderColour, textColour, caption);
    ScreenChanged();
}

void TwoLineBox(int x, int y, int w, int h, int fillColour, int frameColour, int borderColour,
                int textColour, const std::string& caption1, const std::string& caption2) {
    CursorHidden hidden;
    // The captions are placed around the rounded middle row. For example, y = 100 and h = 45 give
    // 122.5, which rounds to 122; the first 8-pixel line then ends at that row and the second
    // starts 2 pixels below it.
    const int yc = RoundHalfEven(y + h / 2.0);
    RaisedBody(x, y, w, h, fillColour, frameColour, borderColour);
    CentredShadowText(x, x + w, yc - 8, textColour, caption1);
    CentredShadowText(x, x + w, yc + 2, textColour, caption2);
    // The bevel comes after the captions, and its wrapper calls ScreenChanged, so the captions are
    // reported as changed too.
    Bevel(x, y, w, h, frameColour, 0);
}

void UnfoldPanel(int x, int y, int w, int h, int fillColour, int frameColour, int borderColour,
                 int textColour, const std::string& caption) {
    CursorHidden hidden;
    const int yc = RoundHalfEven(y + h / 2.0);
    // The final half-height is 21 whole steps. For example, h = 80 gives a step of 2 and a panel
    // from yc - 42 to yc + 42; an h under 40 gives a step of 0.
    const int step = h / 40;
    SetFillColour(fillColour);
    SetLineThickness(3);
    SetColour(borderColour);
    // Each pass draws a larger thick-bordered rectangle with a fresh fill, so the panel appears to
    // open outward from its middle row.
    for (int i = 1; i <= 21; ++i) {
        Rectangle(x, yc - i * step, x + w, yc + i * step);
        Bar(x + 1, yc - i * step + 1, x + w - 1, yc + i * step - 1);
    }
    SetLineThickness(1);
    SetColour(frameColour);
    // These frames sit 2 pixels outside and 1 pixel inside the largest bordered rectangle.
    Rectangle(x - 2, yc - 21 * step - 2, x + w + 2, yc + 21 * step + 2);
    Rectangle(x + 1, yc - 21 * step + 1, x + w - 1, yc + 21 * step - 1);
    SetColour(textColour);
    OutTextXY(x + 20, yc - 4, caption);
}

void InputBox(int x, int y, int w, int h, int frameColour) {
    CursorHidden hidden;
    SetFillColour(0);
    // This black bar reaches 4 pixels past the right and bottom edges; the grey box drawn next
    // leaves only that strip showing, as a shadow.
    Bar(x + 1, y + 1, x + w + 4, y + h + 4);
    SetFillColour(8);
    SetLineThickness(3);
    SetColour(8);
    Rectangle(x, y, x + w, y + h);
    Bar(x + 1, y + 1, x + w - 1, y + h - 1);
    SetLineThickness(1);
    SetColour(frameColour);
    Rectangle(x - 2, y - 2, x + w + 2, y + h + 2);
    Bevel(x, y, w, h, 7, 0);
    SunkenFrame(x + 3, y + 3, w - 6, h - 6, 1);
}

void Bevel(int x, int y, int w, int h, int lightColour, int darkColour) {
    CursorHidden hidden;
    Bevel(Screen(), x, y, w, h, lightColour, darkColour);
    ScreenChanged();
}

void GreyPanel(int x, int y, int w, int h, int lightColour, int darkColour) {
    CursorHidden hidden;
    GreyPanel(Screen(), x, y, w, h, lightColour, darkColour);
    ScreenChanged();
}

// The thickness set here applies to all four lines. LineTo continues from the current position, so
// the left and top edges are drawn black first, then the right and bottom edges in light grey.
void SunkenFrame(int x, int y, int w, int h, int thickness) {
    CursorHidden hidden;
    SetLineThickness(thickness);
    SetColour(0);
    MoveTo(x, y + h);
    LineTo(x, y);
    LineTo(x + w, y);
    SetColour(7);
    LineTo(x + w, y + h);
    LineTo(x, y + h);
}

} // namespace lambro
