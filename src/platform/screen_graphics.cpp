// The screen canvas and the program's graphics operations on it: each forwards to the
// canvas primitive and tells the backend that the screen changed.
#include "platform/platform.h"

namespace lambro {

namespace {

// The canvas is made on the first call to any operation below and lasts until the program ends;
// every screen operation draws into this one canvas, and the SDL backend reads its pixels to show
// a frame.
Canvas& TheScreen() {
    static Canvas screen = MakeCanvas(ScreenWidth, ScreenHeight);
    return screen;
}

} // namespace

Canvas& Screen() { return TheScreen(); }

void ClearScreen() {
    ClearScreen(TheScreen());
    ScreenChanged();
}
// Only drawing state changes here, no pixels, so the backend is not told; the setters, getters and
// MoveTo below follow the same rule.
void SetViewport(int x1, int y1, int x2, int y2, bool clip) {
    SetViewport(TheScreen(), x1, y1, x2, y2, clip);
}
void ClearViewport() {
    ClearViewport(TheScreen());
    ScreenChanged();
}
Viewport GetViewport() { return TheScreen().viewport; }
void SetColour(int colour) { SetColour(TheScreen(), colour); }
int GetColour() { return TheScreen().colour; }
void SetFillColour(int colour) { SetFillColour(TheScreen(), colour); }
void SetLineThickness(int thickness) { SetLineThickness(TheScreen(), thickness); }
int GetLineThickness() { return TheScreen().thickness; }
void SetTextDirection(TextDirection direction) { SetTextDirection(TheScreen(), direction); }
int MaxX() { return MaxX(TheScreen()); }
int MaxY() { return MaxY(TheScreen()); }
// Each changing operation marks the screen for redrawing; the SDL backend presents at most once
// per 16 ms, so drawing many single pixels in a row does not present a frame for each.
void PutPixel(int x, int y, int colour) {
    PutPixel(TheScreen(), x, y, colour);
    ScreenChanged();
}
int GetPixel(int x, int y) { return GetPixel(TheScreen(), x, y); }
void MoveTo(int x, int y) { MoveTo(TheScreen(), x, y); }
void LineRel(int dx, int dy) {
    LineRel(TheScreen(), dx, dy);
    ScreenChanged();
}
void LineTo(int x, int y) {
    LineTo(TheScreen(), x, y);
    ScreenChanged();
}
void Line(int x1, int y1, int x2, int y2) {
    Line(TheScreen(), x1, y1, x2, y2);
    ScreenChanged();
}
void Rectangle(int x1, int y1, int x2, int y2) {
    Rectangle(TheScreen(), x1, y1, x2, y2);
    ScreenChanged();
}
void Bar(int x1, int y1, int x2, int y2) {
    Bar(TheScreen(), x1, y1, x2, y2);
    ScreenChanged();
}
void Circle(int x, int y, int r) {
    Circle(TheScreen(), x, y, r);
    ScreenChanged();
}
void FillEllipse(int x, int y, int rx, int ry) {
    FillEllipse(TheScreen(), x, y, rx, ry);
    ScreenChanged();
}
void FloodFill(int x, int y, int border) {
    FloodFill(TheScreen(), x, y, border);
    ScreenChanged();
}
void OutTextXY(int x, int y, const std::string& text) {
    OutTextXY(TheScreen(), x, y, text);
    ScreenChanged();
}
// A capture only reads the canvas, so nothing is shown anew.
std::vector<std::uint8_t> GetImage(int x1, int y1, int x2, int y2) {
    return GetImage(TheScreen(), x1, y1, x2, y2);
}
// Putting an image back changes pixels, so unlike GetImage it tells the backend.
void PutImage(int x, int y, const std::vector<std::uint8_t>& image, PutMode mode) {
    PutImage(TheScreen(), x, y, image, mode);
    ScreenChanged();
}

} // namespace lambro
