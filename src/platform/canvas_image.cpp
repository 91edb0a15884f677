// Captured images: capture of a rectangle and put-back copied or inverted.
#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace lambro {

namespace {

// Two pixels to a byte, rounded up: a row 5 pixels wide takes 3 bytes.
std::size_t RowBytes(int width) { return static_cast<std::size_t>(width + 1) / 2; }

} // namespace

// The corners may come in either order: (0,0)-(4,1) gives 5 x 2 pixels, 4 + 3 * 2 = 10 bytes.
std::size_t ImageSize(int x1, int y1, int x2, int y2) {
    const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    return 4 + RowBytes(w) * static_cast<std::size_t>(h);
}

std::vector<std::uint8_t> GetImage(const Canvas& c, int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const std::size_t size = ImageSize(x1, y1, x2, y2);
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    // The limit counts the 4 header bytes too.
    if (size > MaxImageBytes)
        throw std::logic_error("capture of " + std::to_string(w) + " x " + std::to_string(h) +
                               " pixels exceeds 64 KB");
    // Zero-filled, because the loop below ORs nibbles into each byte; the unused low nibble of an
    // odd-width row stays 0.
    std::vector<std::uint8_t> image(size, 0);
    image[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
    image[1] = static_cast<std::uint8_t>((w - 1) >> 8);
    image[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
    image[3] = static_cast<std::uint8_t>((h - 1) >> 8);
    // The corners are offset by the viewport origin but not clipped; PixelAt returns 0 beyond the
    // canvas.
    const int ax = c.viewport.x1 + x1, ay = c.viewport.y1 + y1;
    for (int row = 0; row < h; ++row) {
        std::uint8_t* out = &image[4 + RowBytes(w) * static_cast<std::size_t>(row)];
        for (int col = 0; col < w; ++col) {
            const auto p = static_cast<std::uint8_t>(PixelAt(c, ax + col, ay + row));
            // Even columns go to the high nibble, odd columns to the low one.
            out[col / 2] |= (col % 2 == 0) ? static_cast<std::uint8_t>(p << 4) : p;
        }
    }
    return image;
}

void PutImage(Canvas& c, int x, int y, const std::vector<std::uint8_t>& image, PutMode mode) {
    if (image.size() < 4) throw std::invalid_argument("image buffer without header");
    const int w = (image[0] | (image[1] << 8)) + 1, h = (image[2] | (image[3] << 8)) + 1;
    // Rejects a buffer shorter than its header's dimensions need before any pixel is read.
    if (image.size() < 4 + RowBytes(w) * static_cast<std::size_t>(h))
        throw std::invalid_argument("image buffer shorter than its header says");
    // The same limits as drawing: the canvas, narrowed to the viewport when clipping is on.
    int cx1 = 0, cy1 = 0, cx2 = c.width - 1, cy2 = c.height - 1;
    if (c.viewport.clip) {
        cx1 = std::max(cx1, c.viewport.x1);
        cy1 = std::max(cy1, c.viewport.y1);
        cx2 = std::min(cx2, c.viewport.x2);
        cy2 = std::min(cy2, c.viewport.y2);
    }
    const int ax = c.viewport.x1 + x, ay = c.viewport.y1 + y;
    for (int row = 0; row < h; ++row) {
        const int py = ay + row;
        if (py < cy1 || py > cy2) continue;
        const std::uint8_t* in = &image[4 + RowBytes(w) * static_cast<std::size_t>(row)];
        for (int col = 0; col < w; ++col) {
            const int px = ax + col;
            if (px < cx1 || px > cx2) continue;
            int p = (col % 2 == 0) ? (in[col / 2] >> 4) : (in[col / 2] & 15);
            // Invert maps colour index c to 15 - c, so 0 becomes 15.
            if (mode == PutMode::Invert) p = 15 - p;
            c.pixels[static_cast<std::size_t>(py) * c.width + px] = static_cast<std::uint8_t>(p);
        }
    }
}

} // namespace lambro
