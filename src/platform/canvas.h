// The canvas: a rectangle of palette indices (0-15) with the drawing state the program's
// graphics operations work with (viewport, colours, line thickness, text direction, current
// point), and the primitives that draw on it. No window system is involved; the screen is one
// 640 x 480 canvas (platform.h), tests draw on small ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lambro {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// Largest number of bytes one captured image may take (header included).
constexpr std::size_t MaxImageBytes = 65535;

enum class TextDirection { Horizontal, Vertical };

// Put-back modes of a captured image: copied, or every colour index inverted (15 - c).
enum class PutMode { Copy, Invert };

struct Viewport {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // absolute corners, both included
    bool clip = true;
};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // row by row, one palette index per pixel
    Viewport viewport;                // origin and (when clip) the limit of all drawing
    int colour = 15;                  // lines, outlines, text
    int fillColour = 15;              // bars, fills (always solid)
    int thickness = 1;                // 1 or 3
    TextDirection textDirection = TextDirection::Horizontal;
    int cpX = 0, cpY = 0; // current point, viewport-relative
};

// A cleared canvas of the given size with default state (viewport = whole canvas).
Canvas MakeCanvas(int width, int height);

// Palette index at absolute canvas position; 0 outside the canvas.
int PixelAt(const Canvas& c, int absX, int absY);

// ---- Drawing state (coordinates everywhere below are viewport-relative) -------------------

// Sets the viewport to the absolute corners (x1, y1)-(x2, y2) and moves the current point to
// its origin; clip = false lets drawing leave the viewport (the canvas edge still clips).
void SetViewport(Canvas& c, int x1, int y1, int x2, int y2, bool clip);
// Fills the viewport with colour 0 and moves the current point to its origin.
void ClearViewport(Canvas& c);
// Fills the whole canvas with colour 0, resets the viewport to the whole canvas.
void ClearScreen(Canvas& c);
void SetColour(Canvas& c, int colour);     // colour of lines, outlines and text
void SetFillColour(Canvas& c, int colour); // colour of bars, filled ellipses and flood fills
// Line thickness 1 or 3; any other value leaves the thickness in force.
void SetLineThickness(Canvas& c, int thickness);
void SetTextDirection(Canvas& c, TextDirection direction);
int MaxX(const Canvas& c); // largest x of the canvas (639 on the screen)
int MaxY(const Canvas& c); // largest y of the canvas (479 on the screen)

// ---- Primitives ---------------------------------------------------------------------------

void PutPixel(Canvas& c, int x, int y, int colour); // one pixel in the given colour
int GetPixel(const Canvas& c, int x, int y);        // viewport-relative read; 0 off-canvas
void MoveTo(Canvas& c, int x, int y);               // sets the current point
// Line from the current point by (dx, dy) in the current colour; moves the current point.
void LineRel(Canvas& c, int dx, int dy);
// Line from the current point to (x, y); moves the current point.
void LineTo(Canvas& c, int x, int y);
// Line (Bresenham) between two points in the current colour and thickness; with thickness 3 a
// mostly horizontal line is three pixels tall, a mostly vertical one three pixels wide.
void Line(Canvas& c, int x1, int y1, int x2, int y2);
// Outline through the two corners in the current colour and thickness.
void Rectangle(Canvas& c, int x1, int y1, int x2, int y2);
// Solid bar in the fill colour, both corners included.
void Bar(Canvas& c, int x1, int y1, int x2, int y2);
// Circle outline of radius r (midpoint algorithm) in the current colour and thickness.
void Circle(Canvas& c, int x, int y, int r);
// Ellipse with radii rx, ry filled in the fill colour and outlined in the current colour.
void FillEllipse(Canvas& c, int x, int y, int rx, int ry);
// Fills with the fill colour every pixel connected to (x, y) (4-neighbours) that is not of
// the border colour, inside the clipping limits. Nothing when the seed is of border colour.
void FloodFill(Canvas& c, int x, int y, int border);
// Text in the 8 x 8 font at (x, y) in the current colour and text direction: horizontal text
// has (x, y) as its top-left corner; vertical text reads upward, its bounding box (8 wide,
// 8 per character tall, first character at the bottom) has (x, y) as its top-left corner.
void OutTextXY(Canvas& c, int x, int y, const std::string& text);

// ---- Captured images ----------------------------------------------------------------------
// Format: two 16-bit little-endian words (width - 1, height - 1), then the pixels row by row,
// two to a byte (first pixel in the high nibble), each row padded to a whole byte.

// Bytes a capture of the rectangle takes, header included.
std::size_t ImageSize(int x1, int y1, int x2, int y2);
// Captures the rectangle (viewport-relative corners, not clipped; pixels beyond the canvas
// read as 0). Throws std::logic_error when it would exceed MaxImageBytes.
std::vector<std::uint8_t> GetImage(const Canvas& c, int x1, int y1, int x2, int y2);
// Puts an image back with its top-left corner at (x, y), clipped to the viewport (when
// clipping) and the canvas. Throws std::invalid_argument on a malformed buffer.
void PutImage(Canvas& c, int x, int y, const std::vector<std::uint8_t>& image, PutMode mode);

} // namespace lambro
