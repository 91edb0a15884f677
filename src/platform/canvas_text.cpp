// Text in the 8 x 8 font, horizontal or rotated a quarter turn anticlockwise (reading upward).
#include "platform/canvas.h"
#include "platform/font8x8.h"

namespace lambro {

void OutTextXY(Canvas& c, int x, int y, const std::string& text) {
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        const auto& glyph = Font8x8[static_cast<unsigned char>(text[static_cast<std::size_t>(i)])];
        for (int gy = 0; gy < 8; ++gy) {
            for (int gx = 0; gx < 8; ++gx) {
                if (!(glyph[gy] & (0x80 >> gx))) continue;
                if (c.textDirection == TextDirection::Horizontal) {
                    PutPixel(c, x + 8 * i + gx, y + gy, c.colour);
                } else {
                    // The glyph's top row faces left; its first column is at the bottom of
                    // the character's cell; the first character sits at the bottom.
                    PutPixel(c, x + gy, y + 8 * n - 1 - 8 * i - gx, c.colour);
                }
            }
        }
    }
}

} // namespace lambro
