// Canvas state and the line, outline, bar, circle, ellipse and fill primitives.
#include "platform/canvas.h"

#include "platform/memory_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace lambro {

namespace {

struct ClipRect {
    int x1, y1, x2, y2; // absolute, both included
};

// The absolute rectangle drawing may touch: the viewport when clipping, else the canvas.
ClipRect Clip(const Canvas& c) {
    ClipRect r{0, 0, c.width - 1, c.height - 1};
    if (c.viewport.clip) {
        r.x1 = std::max(r.x1, c.viewport.x1);
        r.y1 = std::max(r.y1, c.viewport.y1);
        r.x2 = std::min(r.x2, c.viewport.x2);
        r.y2 = std::min(r.y2, c.viewport.y2);
    }
    return r;
}

// Plots at an absolute position when it lies inside the clipping limits.
void PlotAbs(Canvas& c, const ClipRect& r, int ax, int ay, int colour) {
    if (ax < r.x1 || ax > r.x2 || ay < r.y1 || ay > r.y2) return;
    c.pixels[static_cast<std::size_t>(ay) * c.width + ax] = static_cast<std::uint8_t>(colour & 15);
}

// Horizontal span of absolute pixels, clipped.
void SpanAbs(Canvas& c, const ClipRect& r, int ax1, int ax2, int ay, int colour) {
    if (ay < r.y1 || ay > r.y2) return;
    if (ax1 > ax2) std::swap(ax1, ax2);
    ax1 = std::max(ax1, r.x1);
    ax2 = std::min(ax2, r.x2);
    if (ax1 > ax2) return;
    auto* row = &c.pixels[static_cast<std::size_t>(ay) * c.width];
    std::fill(row + ax1, row + ax2 + 1, static_cast<std::uint8_t>(colour & 15));
}

// Thin or thick line between viewport-relative points (thickness as in the canvas state).
void DrawLine(Canvas& c, int x1, int y1, int x2, int y2) {
    const ClipRect r = Clip(c);
    const int ox = c.viewport.x1, oy = c.viewport.y1;
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool thick = c.thickness == 3;
    const bool mostlyHorizontal = dx >= -dy;
    int err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
        if (!thick) {
            PlotAbs(c, r, ox + x, oy + y, c.colour);
        } else if (mostlyHorizontal) {
            for (int k = -1; k <= 1; ++k) PlotAbs(c, r, ox + x, oy + y + k, c.colour);
        } else {
            for (int k = -1; k <= 1; ++k) PlotAbs(c, r, ox + x + k, oy + y, c.colour);
        }
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Half-widths of an ellipse, row by row: w[d] is the largest dx >= 0 such that (dx, d) lies
// inside the ellipse with radii rx + 1/2 and ry + 1/2; -1 past the last row (d > ry).
// An ellipse with a negative radius has no rows.
std::vector<int> HalfWidths(int rx, int ry) {
    std::vector<int> w(static_cast<std::size_t>(std::max(ry, -1) + 3), -1);
    if (rx < 0 || ry < 0) return w;
    const long long a = 2LL * rx + 1, b = 2LL * ry + 1;
    for (int d = 0; d <= ry; ++d) {
        // 4 dx^2 b^2 + 4 d^2 a^2 <= a^2 b^2
        const long long rhs = a * a * b * b - 4LL * d * d * a * a;
        long long dx = static_cast<long long>(std::sqrt(static_cast<double>(rhs) / (4.0 * b * b)));
        while (dx > 0 && 4 * dx * dx * b * b > rhs) --dx;
        while (4 * (dx + 1) * (dx + 1) * b * b <= rhs) ++dx;
        w[static_cast<std::size_t>(d)] = static_cast<int>(dx);
    }
    return w;
}

int WidthAt(const std::vector<int>& w, int d) {
    d = std::abs(d);
    return d < static_cast<int>(w.size()) ? w[static_cast<std::size_t>(d)] : -1;
}

// Outline of an ellipse: the pixels inside `outer` that are not inside the interior of
// `inner` (a pixel whose four neighbours all lie inside `inner`). With inner == outer this
// is the one-pixel outline.
void DrawRing(Canvas& c, int cx, int cy, const std::vector<int>& outer,
              const std::vector<int>& inner, int ry, int colour) {
    const ClipRect r = Clip(c);
    const int ox = c.viewport.x1 + cx, oy = c.viewport.y1 + cy;
    for (int d = -ry; d <= ry; ++d) {
        const int wo = WidthAt(outer, d);
        if (wo < 0) continue;
        const int interior = std::min(WidthAt(inner, d) - 1, WidthAt(inner, std::abs(d) + 1));
        const int from = std::max(interior + 1, 0);
        if (from > wo) continue;
        SpanAbs(c, r, ox + from, ox + wo, oy + d, colour);
        SpanAbs(c, r, ox - wo, ox - from, oy + d, colour);
    }
}

} // namespace

Canvas MakeCanvas(int width, int height) {
    Canvas c;
    c.width = width;
    c.height = height;
    const std::size_t size = static_cast<std::size_t>(width) * height;
    // The screen's pages are mapped in one request, not one fault each as it is cleared.
    c.pixels.reserve(size);
    PrepareMemoryPages(c.pixels.data(), size);
    c.pixels.assign(size, 0);
    c.viewport = Viewport{0, 0, width - 1, height - 1, true};
    return c;
}

int PixelAt(const Canvas& c, int absX, int absY) {
    if (absX < 0 || absY < 0 || absX >= c.width || absY >= c.height) return 0;
    return c.pixels[static_cast<std::size_t>(absY) * c.width + absX];
}

void SetViewport(Canvas& c, int x1, int y1, int x2, int y2, bool clip) {
    c.viewport = Viewport{x1, y1, x2, y2, clip};
    c.cpX = 0;
    c.cpY = 0;
}

void ClearViewport(Canvas& c) {
    ClipRect r{std::max(0, c.viewport.x1), std::max(0, c.viewport.y1),
               std::min(c.width - 1, c.viewport.x2), std::min(c.height - 1, c.viewport.y2)};
    for (int y = r.y1; y <= r.y2; ++y) SpanAbs(c, r, r.x1, r.x2, y, 0);
    c.cpX = 0;
    c.cpY = 0;
}

void ClearScreen(Canvas& c) {
    std::fill(c.pixels.begin(), c.pixels.end(), 0);
    SetViewport(c, 0, 0, c.width - 1, c.height - 1, true);
}

void SetColour(Canvas& c, int colour) { c.colour = colour & 15; }
void SetFillColour(Canvas& c, int colour) { c.fillColour = colour & 15; }
void SetLineThickness(Canvas& c, int thickness) {
    if (thickness == 1 || thickness == 3) c.thickness = thickness;
}
void SetTextDirection(Canvas& c, TextDirection direction) { c.textDirection = direction; }
int MaxX(const Canvas& c) { return c.width - 1; }
int MaxY(const Canvas& c) { return c.height - 1; }

void PutPixel(Canvas& c, int x, int y, int colour) {
    PlotAbs(c, Clip(c), c.viewport.x1 + x, c.viewport.y1 + y, colour);
}

int GetPixel(const Canvas& c, int x, int y) {
    return PixelAt(c, c.viewport.x1 + x, c.viewport.y1 + y);
}

void MoveTo(Canvas& c, int x, int y) {
    c.cpX = x;
    c.cpY = y;
}

void LineRel(Canvas& c, int dx, int dy) { LineTo(c, c.cpX + dx, c.cpY + dy); }

void LineTo(Canvas& c, int x, int y) {
    DrawLine(c, c.cpX, c.cpY, x, y);
    c.cpX = x;
    c.cpY = y;
}

void Line(Canvas& c, int x1, int y1, int x2, int y2) { DrawLine(c, x1, y1, x2, y2); }

void Rectangle(Canvas& c, int x1, int y1, int x2, int y2) {
    if (c.thickness == 3) {
        // Thick sides meet in full corners: the horizontal sides reach over the vertical ones.
        const int l = std::min(x1, x2) - 1, r = std::max(x1, x2) + 1;
        DrawLine(c, l, y1, r, y1);
        DrawLine(c, x2, y1, x2, y2);
        DrawLine(c, r, y2, l, y2);
        DrawLine(c, x1, y2, x1, y1);
        return;
    }
    DrawLine(c, x1, y1, x2, y1);
    DrawLine(c, x2, y1, x2, y2);
    DrawLine(c, x2, y2, x1, y2);
    DrawLine(c, x1, y2, x1, y1);
}

void Bar(Canvas& c, int x1, int y1, int x2, int y2) {
    const ClipRect r = Clip(c);
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y)
        SpanAbs(c, r, c.viewport.x1 + x1, c.viewport.x1 + x2, c.viewport.y1 + y, c.fillColour);
}

void Circle(Canvas& c, int x, int y, int r) {
    if (r < 0) return;
    if (c.thickness == 3) {
        DrawRing(c, x, y, HalfWidths(r + 1, r + 1), HalfWidths(r - 1, r - 1), r + 1, c.colour);
    } else {
        const auto w = HalfWidths(r, r);
        DrawRing(c, x, y, w, w, r, c.colour);
    }
}

void FillEllipse(Canvas& c, int x, int y, int rx, int ry) {
    if (rx < 0 || ry < 0) return;
    const auto w = HalfWidths(rx, ry);
    const ClipRect r = Clip(c);
    const int ox = c.viewport.x1 + x, oy = c.viewport.y1 + y;
    for (int d = -ry; d <= ry; ++d)
        SpanAbs(c, r, ox - WidthAt(w, d), ox + WidthAt(w, d), oy + d, c.fillColour);
    DrawRing(c, x, y, w, w, ry, c.colour);
}

void FloodFill(Canvas& c, int x, int y, int border) {
    const ClipRect r = Clip(c);
    const int sx = c.viewport.x1 + x, sy = c.viewport.y1 + y;
    if (sx < r.x1 || sx > r.x2 || sy < r.y1 || sy > r.y2) return;
    border &= 15;
    const auto at = [&](int ax, int ay) { return static_cast<std::size_t>(ay) * c.width + ax; };
    std::uint8_t* const pixels = c.pixels.data();
    if (pixels[at(sx, sy)] == border) return;
    // Without a pixel of the border colour in the clipping rectangle the area is the whole
    // rectangle (a fresh screen filled from its corner): filled row by row, no search.
    bool bordered = false;
    for (int y = r.y1; y <= r.y2 && !bordered; ++y)
        bordered = std::memchr(pixels + at(r.x1, y), border,
                               static_cast<std::size_t>(r.x2 - r.x1 + 1)) != nullptr;
    if (!bordered) {
        const std::uint8_t fill = static_cast<std::uint8_t>(c.fillColour);
        for (int y = r.y1; y <= r.y2; ++y)
            std::memset(pixels + at(r.x1, y), fill, static_cast<std::size_t>(r.x2 - r.x1 + 1));
        return;
    }
    // A pixel is open while it is neither the border colour nor filled by this fill; the
    // filled ones are marked, as the fill colour may be a colour the area already holds.
    std::vector<bool> done(c.pixels.size(), false); // a bit each: a small block to clear
    const auto open = [&](std::size_t i) { return !done[i] && pixels[i] != border; };
    struct Seed {
        int x, y;
    };
    std::vector<Seed> stack{{sx, sy}};
    const std::uint8_t fill = static_cast<std::uint8_t>(c.fillColour);
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        const std::size_t row = at(0, s.y);
        if (!open(row + s.x)) continue;
        int left = s.x, right = s.x;
        while (left - 1 >= r.x1 && open(row + left - 1)) --left;
        while (right + 1 <= r.x2 && open(row + right + 1)) ++right;
        std::fill(done.begin() + row + left, done.begin() + row + right + 1, true);
        std::fill(pixels + row + left, pixels + row + right + 1, fill);
        // One seed per open run in the rows above and below.
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < r.y1 || ny > r.y2) continue;
            const std::size_t next = at(0, ny);
            bool inRun = false;
            for (int ax = left; ax <= right; ++ax) {
                const bool o = open(next + ax);
                if (o && !inRun) stack.push_back({ax, ny});
                inRun = o;
            }
        }
    }
}

} // namespace lambro
